/*
 * Card generation dialog. It shows a fixed 400 x 200 preview of the pattern with a red circle in
 * the quadrant of the scan start corner. A mouse release on the preview moves the circle to
 * another corner and stores that corner as a setting. The start button runs the caller's Build
 * through the inherited runBuild, passing the corner chosen at that moment. Preview clicks are
 * ignored while the panel reports a running build. The dialog ends with ResultGenerated only when
 * the build succeeded, otherwise with ResultCancelled, the same value handed to the base
 * constructor.
 */
#include "card/ui/cardgeneratedialog.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"

#include "card/cardmaking.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kPreviewWidth = 400;
constexpr int kPreviewHeight = 200;
} // namespace

TfrmPutOut::TfrmPutOut(QWidget *owner, const QImage &picture)
    : TCardBuildDialog(owner, ResultCancelled)
    , m_picture(picture)
{
    setObjectName(QStringLiteral("frmPutOut"));
    setWindowTitle(GetUiString(UiKey::CardGenerate::Caption));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    Image = NewNamed<QLabel>(QStringLiteral("Image"), this);
    Image->setFixedSize(kPreviewWidth, kPreviewHeight);
    // The filter lets eventFilter turn mouse releases on the preview label into corner choices.
    Image->installEventFilter(this);
    layout->addWidget(Image);
    auto *hint = new QLabel(GetUiString(UiKey::CardGenerate::Scan_Hint), this);
    hint->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(hint);
    PanelGuage = NewNamed<TCardBuildPanel>(QStringLiteral("PanelGuage"), this);
    PanelGuage->hide();
    layout->addWidget(PanelGuage);
    DispEWenBanCheckBox = NewNamed<QCheckBox>(
        QStringLiteral("DispEWenBanCheckBox"), GetUiString(UiKey::CardGenerate::Show_Electronic_Card), this);
    DispEWenBanCheckBox->setChecked(true);
    DispEWenBanCheckBox->hide();
    layout->addWidget(DispEWenBanCheckBox);
    BitBtnGenerateWenBan = NewNamed<QPushButton>(
        QStringLiteral("BitBtnGenerateWenBan"), GetUiString(UiKey::CardGenerate::Start), this);
    BitBtnGenerateWenBan->setDefault(true);
    BitBtn2 = NewNamed<QPushButton>(QStringLiteral("BitBtn2"), GetUiString(UiKey::General::BtnCancel), this);
    auto *buttons = NewButtonRow({ BitBtnGenerateWenBan, BitBtn2 });
    layout->addLayout(buttons);
    connect(BitBtnGenerateWenBan, &QPushButton::clicked, this, &TfrmPutOut::Generate);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmPutOut::reject);
    // The stored corner is read before drawPreview, because drawPreview places the marker from
    // m_scanStart.
    m_scanStart = ReadScanStartSetting();
    drawPreview();
}

bool TfrmPutOut::ShowElectronicCard() const
{
    return DispEWenBanCheckBox->isChecked();
}

void TfrmPutOut::drawPreview()
{
    QImage canvas(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is scaled into a rectangle inset by 2 pixels, so the 2-pixel black frame drawn
    // next does not cover it.
    const QRect inner(2, 2, kPreviewWidth - 4, kPreviewHeight - 4);
    if (!m_picture.isNull())
        p.drawImage(inner, m_picture);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(QRectF(1, 1, kPreviewWidth - 2, kPreviewHeight - 2));
    p.setPen(QPen(Qt::red, 2));
    // The red cross splits the preview into the four quadrants the marker can occupy.
    p.drawLine(kPreviewWidth / 2, 0, kPreviewWidth / 2, kPreviewHeight);
    p.drawLine(0, kPreviewHeight / 2, kPreviewWidth, kPreviewHeight / 2);
    // The marker sits in the quadrant of the corner: 0 bottom left, 1 bottom right,
    // 2 top left, 3 top right.
    const bool right = m_scanStart == 1 || m_scanStart == 3;
    const bool top = m_scanStart >= 2;
    const int r = 12;
    // For corner 3 (top right) the centre is (400 - 4 - 12, 4 + 12) = (384, 16). For corner 0
    // (bottom left) it is (16, 200 - 4 - 12) = (16, 184).
    const QPoint centre(right ? kPreviewWidth - 4 - r : 4 + r, top ? 4 + r : kPreviewHeight - 4 - r);
    p.setPen(QPen(Qt::red, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, r, r);
    p.end();
    Image->setPixmap(QPixmap::fromImage(canvas));
}

void TfrmPutOut::ChooseCorner(QPoint point)
{
    const int corner = PreviewScanStart(point, Image->size());
    // The preview is redrawn only when the quadrant changes, but the setting is written on every
    // release.
    if (corner != m_scanStart) {
        m_scanStart = corner;
        drawPreview();
    }
    WriteScanStartSetting(m_scanStart);
}

bool TfrmPutOut::eventFilter(QObject *watched, QEvent *event)
{
    // Clicks are ignored while a build runs, so the corner cannot change under it. A handled
    // release is consumed and never reaches the label.
    if (watched == Image && event->type() == QEvent::MouseButtonRelease && !PanelGuage->Running()) {
        ChooseCorner(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPutOut::Generate()
{
    // Prevents a second start while the gauge runs and does nothing for a dialog whose caller
    // never set Build.
    if (PanelGuage->Running() || !Build)
        return;
    // The corner is copied so the build uses the value it had when the start button was pressed.
    const int corner = m_scanStart;
    const bool ok = runBuild([this, corner](TMultiByteArray &rows, TCardBuildResult &r,
                                 const TCardProgress &progress) { return Build(corner, rows, r, progress); },
        BitBtnGenerateWenBan, false);
    // The dialog closes in every case; a failed or cancelled build closes it with ResultCancelled.
    done(ok ? ResultGenerated : ResultCancelled);
}
