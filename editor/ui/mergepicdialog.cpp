/*
 * Builds a dialog that lays out one unit of a picture in a repeat: counts across and down, one of
 * three styles, and for the stepped styles an offset set by ratio or by typed pixels. m_composer
 * holds the layout, works out the result size and offsets, and feeds the TRepeatPreview canvas.
 * The handlers for style, ratio, pixels and counts update m_composer and the size boxes, while
 * m_starting keeps them idle during construction. Preview resizes are deferred by a single-shot
 * timer. accept checks the counts and the offset, lays out counts not yet applied, then builds the
 * result.
 */
#include "editor/ui/mergepicdialog.h"

#include "core/base/error.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "editor/ui/digitsbox.h"
#include "editor/ui/repeatpreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// How long the typing pauses before the preview follows it.
constexpr int PreviewPauseMs = 150;

// The unit the dialog lays out: the whole picture without a layout, else its top-left
// unit block (held inside the picture).
QImage unitOf(const QImage &picture, const TRepeatPic &layout)
{
    // With no repeat, or a null picture, the whole picture is the unit. Otherwise a layout of 3×2
    // with a 40×30 unit on a 120×60 picture gives the 40×30 top-left block, and a unit larger than
    // the picture is cut to the picture.
    if (picture.isNull() || (layout.HorzCount <= 1 && layout.VertCount <= 1))
        return picture;
    const int w = std::clamp(int(layout.UnitWidth), 1, picture.width());
    const int h = std::clamp(int(layout.UnitHeight), 1, picture.height());
    return picture.copy(0, 0, w, h);
}
} // namespace

TFrmMergePic::TFrmMergePic(const QImage &picture, const TRepeatPic &layout, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmMergePic"));
    m_showMessage = [this](const QString &text) {
        QMessageBox::critical(this, GetUiMessage(UiKey::String::ErrorCaption), text);
    };
    m_composer.SetUnitPicture(unitOf(picture, layout));
    m_previewPause.setObjectName(QStringLiteral("TmrPreview"));
    m_previewPause.setParent(this);
    m_previewPause.setSingleShot(true);
    m_previewPause.setInterval(PreviewPauseMs);
    // Each resize request restarts the 150 ms timer, so a burst of requests ends in one
    // LayoutChanged.
    m_composer.OnPreviewResize = [this] { m_previewPause.start(); };

    // The layout style: three buttons, each beside a sketch that checks it when clicked.
    auto *styleGroup = NewNamed<QGroupBox>(QStringLiteral("GbxStyle"), this);
    auto *styleRow = new QHBoxLayout(styleGroup);
    const char *names[] = { "RbnOneStyle", "RbnTwoStyle", "RbnThreeStyle" };
    for (int i = 0; i < 3; ++i) {
        auto *column = new QVBoxLayout;
        // Styles are numbered from 1, so button and panel i stand for style i + 1.
        m_panels[i] = stylePanel(i + 1);
        m_styles[i] = NewNamed<QRadioButton>(QLatin1String(names[i]), styleGroup);
        column->addWidget(m_panels[i]);
        column->addWidget(m_styles[i]);
        styleRow->addLayout(column);
        connect(m_styles[i], &QRadioButton::clicked, this, [this, i] { styleChosen(i + 1); });
    }

    m_offsetGroup = NewNamed<QGroupBox>(QStringLiteral("GbxOffSet"), this);
    m_ratio = NewNamed<QComboBox>(QStringLiteral("CbxOffSetRatio"), m_offsetGroup);
    // Item index i means 1/(i + 2): index 0 is 1/2 and index 8 is 1/10, as ratioChosen takes it.
    for (int d = 2; d <= 10; ++d)
        m_ratio->addItem(QStringLiteral("1/%1").arg(d));
    m_pixels = NewDigitsBox("NdtOffSetPixels", 65535, 5, m_offsetGroup);
    auto *offsetForm = new QFormLayout(m_offsetGroup);
    offsetForm->addRow(QStringLiteral("Ratio"), m_ratio);
    offsetForm->addRow(QStringLiteral("Pixels"), m_pixels);

    auto *pictureGroup = NewNamed<QGroupBox>(QStringLiteral("GbxPicture"), this);
    m_across = NewDigitsBox("RdtHNum", 99, 2, pictureGroup);
    m_down = NewDigitsBox("RdtVNum", 99, 2, pictureGroup);
    m_width = NewNamed<QLineEdit>(QStringLiteral("NdtPicWidth"), pictureGroup);
    m_width->setReadOnly(true);
    m_height = NewNamed<QLineEdit>(QStringLiteral("NdtPicHeight"), pictureGroup);
    m_height->setReadOnly(true);
    auto *pictureForm = new QFormLayout(pictureGroup);
    pictureForm->addRow(QStringLiteral("Across"), m_across);
    pictureForm->addRow(QStringLiteral("Down"), m_down);
    pictureForm->addRow(QStringLiteral("Warps"), m_width);
    pictureForm->addRow(QStringLiteral("Wefts"), m_height);

    m_canvas = NewNamed<TRepeatPreview>(QStringLiteral("ImgDrawWay"), m_composer);
    // A click on the preview goes to ClickPreview.
    m_canvas->OnClick = [this](QPoint p) { ClickPreview(p); };
    m_scroll = NewNamed<QScrollArea>(QStringLiteral("ScrollBox"), this);
    m_scroll->setWidget(m_canvas);
    // Centred while it is smaller than the box.
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setMinimumSize(320, 160);

    m_info = NewNamed<QLabel>(QStringLiteral("LblPicInfo"), this);
    m_createNew = NewNamed<QCheckBox>(QStringLiteral("CbxCreateNewPic"), this);
    // Making a new picture is the default.
    m_createNew->setChecked(true);

    auto *layoutBox = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(styleGroup);
    left->addWidget(m_offsetGroup);
    top->addLayout(left);
    top->addWidget(pictureGroup);
    layoutBox->addLayout(top);
    layoutBox->addWidget(m_scroll, 1);
    layoutBox->addWidget(m_info);
    layoutBox->addWidget(m_createNew);
    layoutBox->addWidget(NewNamedOkCancelButtons(this));

    connect(m_ratio, &QComboBox::currentIndexChanged, this, [this] { ratioChosen(); });
    connect(m_pixels, &QLineEdit::textEdited, this, &TFrmMergePic::pixelsTyped);
    connect(m_across, &QLineEdit::textEdited, this, &TFrmMergePic::countsTyped);
    connect(m_down, &QLineEdit::textEdited, this, &TFrmMergePic::countsTyped);

    // The stored layout: counts, style, offset and flips.
    m_composer.SetRepeatInfo(layout);
    // While m_starting is set, the index-change signal reaches ratioChosen but does nothing, so
    // the stored offset is not recomputed.
    m_ratio->setCurrentIndex(0);
    const int style = m_composer.Style();
    // The composer's style (1 .. 3) selects its button; the plain grid has no offset, so its
    // offset group is disabled.
    m_styles[style - 1]->setChecked(true);
    m_offsetGroup->setEnabled(style != TMergePic::PlainGrid);
    m_pixels->setText(QString::number(m_composer.Offset()));
    m_across->setText(QString::number(m_composer.Across()));
    m_down->setText(QString::number(m_composer.Down()));
    showSizes();
    m_canvas->LayoutChanged();
    // Drops a timer started by resizes during setup, and the timeout is connected only afterwards,
    // so setup redraws the preview once.
    m_previewPause.stop();
    connect(&m_previewPause, &QTimer::timeout, m_canvas, &TRepeatPreview::LayoutChanged);
    ApplyLanguage();
    // From here on the handlers act on changes.
    m_starting = false;
}

void TFrmMergePic::ApplyLanguage()
{
    setWindowTitle(GetUiString(UiKey::MergePic::Caption));
    if (auto *g = findChild<QGroupBox *>(QStringLiteral("GbxStyle")))
        g->setTitle(GetUiString(UiKey::MergePic::Layout_Style));
    m_offsetGroup->setTitle(GetUiString(UiKey::MergePic::OffSet));
    if (auto *g = findChild<QGroupBox *>(QStringLiteral("GbxPicture")))
        g->setTitle(GetUiString(UiKey::MergePic::Picture));
    m_styles[0]->setText(GetUiString(UiKey::MergePic::Style_Plain));
    m_styles[1]->setText(GetUiString(UiKey::MergePic::Style_Rows));
    m_styles[2]->setText(GetUiString(UiKey::MergePic::Style_Columns));
    const std::pair<QLineEdit *, QString> labels[] = {
        { m_across, GetUiString(UiKey::MergePic::Across) },
        { m_down, GetUiString(UiKey::MergePic::Down) },
        { m_width, GetUiString(UiKey::MergePic::Result_Warps) },
        { m_height, GetUiString(UiKey::MergePic::Result_Wefts) },
        { m_pixels, GetUiString(UiKey::MergePic::Offset_Pixels) },
    };
    // Each box's label is found through its form layout and replaces the placeholder label given
    // when the row was added.
    for (const auto &[box, text] : labels)
        if (auto *form = qobject_cast<QFormLayout *>(box->parentWidget()->layout()))
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(box)))
                label->setText(text);
    if (auto *form = qobject_cast<QFormLayout *>(m_offsetGroup->layout()))
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(m_ratio)))
            label->setText(GetUiString(UiKey::MergePic::Ratio));
    // The unit size follows the message, for example " 40 × 30".
    m_info->setText(GetUiMessage(UiKey::String::PicInfo)
        + QStringLiteral(" %1 × %2").arg(m_composer.UnitWidth()).arg(m_composer.UnitHeight()));
    m_createNew->setText(GetUiString(UiKey::MergePic::Create_New_Picture));
}

// A sketch of a layout style: six bricks, laid out as the style steps them.
QWidget *TFrmMergePic::stylePanel(int style)
{
    QImage sketch(48, 32, QImage::Format_RGB32);
    sketch.fill(Qt::white);
    QPainter p(&sketch);
    p.setPen(Qt::black);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // Rows stepped shift the second row 8 pixels right, and its third brick is moved back
            // by 48 pixels to sit at x = -8, at the left edge. Columns stepped lower the middle
            // column by 8.
            const int dx = style == TMergePic::RowsStepped && r == 1 ? 8 : 0;
            const int dy = style == TMergePic::ColumnsStepped && c == 1 ? 8 : 0;
            p.drawRect(c * 16 + dx - (dx && c == 2 ? 48 : 0), r * 16 + dy, 15, 15);
        }
    p.end();
    auto *panel = NewNamed<QLabel>(QStringLiteral("Panel%1").arg(style + 1), this);
    panel->setPixmap(QPixmap::fromImage(sketch));
    // The dialog watches the sketch so that a press on it chooses its style.
    panel->installEventFilter(this);
    return panel;
}

bool TFrmMergePic::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 3; ++i)
            if (watched == m_panels[i]) {
                m_styles[i]->setChecked(true);
                styleChosen(i + 1);
                // The press is consumed once it has chosen a style.
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmMergePic::styleChosen(int style)
{
    if (m_starting)
        return;
    m_composer.SetStyle(style);
    m_offsetGroup->setEnabled(style != TMergePic::PlainGrid);
    // The largest offset depends on the style, so the offset is worked out again from the current
    // ratio.
    ratioChosen();
}

void TFrmMergePic::ratioChosen()
{
    if (m_starting)
        return;
    // Index 0 gives 0.5, which OffsetFromRatio turns into a pixel offset for the style.
    const double ratio = 1.0 / (m_ratio->currentIndex() + 2);
    const int offset = m_composer.OffsetFromRatio(m_composer.Style(), ratio);
    m_pixels->setText(QString::number(offset));
    applyOffset(offset);
}

void TFrmMergePic::pixelsTyped(const QString &text)
{
    if (m_starting)
        return;
    // A value outside the unit is not used: the preview keeps the offset in use, and OK
    // says why.
    bool ok = false;
    const int value = text.toInt(&ok);
    // Only 1 .. MaxOffset of the style is applied; for example, with a largest offset of 40, "55"
    // is ignored here and refused by offsetTaken at OK.
    if (ok && value >= 1 && value <= m_composer.MaxOffset(m_composer.Style()))
        applyOffset(value);
}

bool TFrmMergePic::offsetTaken(QString *error) const
{
    const int most = m_composer.MaxOffset(m_composer.Style());
    // A largest offset of 0 means the style takes no offset, so any text passes.
    if (most == 0)
        return true;
    bool ok = false;
    const int value = m_pixels->text().toInt(&ok);
    if (ok && value >= 1 && value <= most)
        return true;
    // The message carries the allowed maximum and the text as typed.
    return Fail(error, GetUiMessage(UiKey::String::RepeatOffsetRange).arg(most).arg(m_pixels->text()));
}

void TFrmMergePic::applyOffset(int offset)
{
    // Counts typed but not yet applied go in before the offset, so the offset is set on the
    // current counts.
    countsTyped();
    m_composer.SetOffset(offset);
    showSizes();
}

void TFrmMergePic::countsTyped()
{
    if (m_starting)
        return;
    bool okA = false, okD = false;
    const int across = m_across->text().toInt(&okA);
    const int down = m_down->text().toInt(&okD);
    // Empty, non-numeric or zero counts are ignored while typing; accept reports them.
    if (!okA || !okD || across < 1 || down < 1)
        return;
    m_composer.SetAcross(across);
    m_composer.SetDown(down);
    showSizes();
    m_composer.LayoutPreview(true);
}

void TFrmMergePic::showSizes()
{
    m_width->setText(QString::number(m_composer.GetResultWidth()));
    m_height->setText(QString::number(m_composer.GetResultHeight()));
}

void TFrmMergePic::ClickPreview(QPoint p)
{
    // The canvas is redrawn only when the composer reports that the click changed something.
    if (m_composer.ClickPreview({ p.x(), p.y() }))
        m_canvas->update();
}

QImage TFrmMergePic::PreviewImage() const
{
    // Renders the whole preview area, whatever part the scroll box shows.
    return m_canvas->Render(QRect(0, 0, m_composer.PreviewWidth(), m_composer.PreviewHeight()));
}

TRepeatPic TFrmMergePic::ResultLayout() const
{
    TRepeatPic info;
    m_composer.GetRepeatInfo(info);
    return info;
}

bool TFrmMergePic::CreateNewPicture() const
{
    return m_createNew->isChecked();
}

void TFrmMergePic::accept()
{
    bool okA = false, okD = false;
    const int across = m_across->text().toInt(&okA);
    const int down = m_down->text().toInt(&okD);
    // Counts are checked first, then the offset, and the result is built last.
    if (!okA || !okD || across < 1 || down < 1) {
        m_showMessage(GetUiMessage(UiKey::String::InputDateError));
        return;
    }
    // One across and one down is no repeat, so the dialog closes as cancelled.
    if (across == 1 && down == 1) {
        reject();
        return;
    }
    QString error;
    if (!offsetTaken(&error)) {
        m_showMessage(error);
        return;
    }
    if (across != m_composer.Across() || down != m_composer.Down()) {
        // Counts typed but not yet laid out: the flips go with the new layout.
        m_composer.SetAcross(across);
        m_composer.SetDown(down);
        m_composer.LayoutPreview(true);
    }
    // A failed build shows its reason and keeps the dialog open.
    if (!m_composer.BuildResult(&error)) {
        m_showMessage(error);
        return;
    }
    QDialog::accept();
}
