/*
 * A view paints the two-picture arrangement with the guide lines over it and feeds mouse presses,
 * drags and releases to the TGuideLines object the window owns. The window opens the pictures,
 * merges their palettes into one arrangement, and turns keys and toolbar actions into taking,
 * dropping or redefining lines and into the join. Data runs from OpenPicture, which gives the
 * lines the two picture rectangles, through the view's drawing to StartMerge, which passes the
 * lines' picture points to AutoLinkByLines and ends the window with the result. After each change
 * updateActions enables Redefine only with points and Merge only when the lines allow it.
 */
#include "shell/ui/autolinkpicturewindow.h"

#include "core/decode/pictureload.h"
#include "core/palette/palettejoin.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "shell/documentquestions.h"
#include "shell/ui/linkpicturewindow.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

TPoint cellAt(const QMouseEvent *event)
{
    // Rounded to whole pixels; the view draws one pixel per cell with no scale or offset, so a
    // widget pixel is an arrangement cell.
    const QPoint p = event->position().toPoint();
    return TPoint { p.x(), p.y() };
}

// A vertex marker: a small plus over the cell.
void drawMarker(QPainter &painter, TPoint p)
{
    // The half-pixel offset puts the marker through the cell's centre; each arm reaches 4 pixels
    // either way.
    const QPointF c(p.X + 0.5, p.Y + 0.5);
    painter.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
    painter.drawLine(c - QPointF(0, 4), c + QPointF(0, 4));
}

} // namespace

// The view keeps a reference to the window's guide lines, so what it draws and what the window
// checks are the same object.
TLinkMergeView::TLinkMergeView(TGuideLines &lines, QWidget *parent)
    : QWidget(parent)
    , m_lines(lines)
{
    setObjectName(QStringLiteral("ImgMerge"));
    setCursor(Qt::CrossCursor);
}

void TLinkMergeView::SetArrangement(const QImage &arrangement)
{
    // The shown copy is RGB32 whatever the arrangement's format; the widget takes the picture's
    // exact size, or 1 by 1 for a null picture, so the scroll area scrolls over it.
    m_shown = arrangement.convertToFormat(QImage::Format_RGB32);
    setFixedSize(m_shown.isNull() ? QSize(1, 1) : m_shown.size());
    update();
}

void TLinkMergeView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_shown.isNull())
        return;
    // Only the exposed rectangle is copied, from the same rectangle of the picture, since one
    // pixel is one cell.
    painter.drawImage(event->rect(), m_shown, event->rect());
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto line = [&](TPoint a, TPoint b, const QColor &colour) {
        painter.setPen(QPen(colour, 1));
        painter.drawLine(QPointF(a.X + 0.5, a.Y + 0.5), QPointF(b.X + 0.5, b.Y + 0.5));
        drawMarker(painter, a);
        drawMarker(painter, b);
    };
    // Finished lines are stored as pairs: with 5 points the pairs (0,1) and (2,3) are drawn red
    // and point 4 is not drawn.
    const std::vector<TPoint> &points = m_lines.Points();
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        line(points[i], points[i + 1], Qt::red);
    // The line being drawn is shown in blue only once it has both ends.
    const std::vector<TPoint> drawn = m_lines.LinePoints();
    if (drawn.size() == 2)
        line(drawn[0], drawn[1], Qt::blue);
}

void TLinkMergeView::mousePressEvent(QMouseEvent *event)
{
    // LinesChanged goes out only when Press reports a change, and on every left release, so the
    // window can re-enable its actions.
    if (event->button() == Qt::LeftButton && m_lines.Press(cellAt(event))) {
        update();
        Q_EMIT LinesChanged();
    }
}

void TLinkMergeView::mouseMoveEvent(QMouseEvent *event)
{
    // buttons() is the held state during a drag; button() would be none on a move.
    if (event->buttons() & Qt::LeftButton) {
        m_lines.Move(cellAt(event));
        update();
    }
}

void TLinkMergeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_lines.Release();
        update();
        Q_EMIT LinesChanged();
    }
}

TFrmGuidedLinkPic::TFrmGuidedLinkPic(TJoinDirection direction, TDocumentQuestions &questions, QWidget *parent)
    : TLinkWindow(direction, { "FrmAutoTopBottomLinkPic", "FrmAutoLeftRightLinkPic" }, questions, parent)
{
    const bool lr = leftRight();
    setWindowTitle(lr ? GetUiString(UiKey::LinkPicture::Auto_Left_Right_Link_Caption)
                      : GetUiString(UiKey::LinkPicture::Auto_Top_Bottom_Link_Caption));
    QToolBar *tools
        = buildBar({ "ActOpenTopPic", "ActOpenLeftPic" }, { "ActOpenBottomPic", "ActOpenRightPic" });
    m_reDefine = newAction("ActReDefine", GetUiString(UiKey::LinkPicture::ReDefine), "edit-undo");
    m_startMerge
        = newAction("ActStartMerge", GetUiString(UiKey::LinkPicture::Start_Merge), "dialog-ok-apply");
    QAction *close = newAction("ActClose", GetUiString(UiKey::LinkPicture::Close_Link), "window-close");
    tools->addActions({ m_reDefine, m_startMerge, close });
    connect(m_reDefine, &QAction::triggered, this, &TFrmGuidedLinkPic::ReDefine);
    connect(m_startMerge, &QAction::triggered, this, &TFrmGuidedLinkPic::StartMerge);
    connect(close, &QAction::triggered, this, &QDialog::reject);

    // Made after the lines exist, since the view binds to them.
    m_view = new TLinkMergeView(m_lines, this);
    connect(m_view, &TLinkMergeView::LinesChanged, this, &TFrmGuidedLinkPic::updateActions);
    m_scroll = NewNamed<QScrollArea>(QStringLiteral("ScrollBox"), this);
    m_scroll->setWidget(m_view);
    m_scroll->setMinimumSize(480, 360);
    auto *hint = new QLabel(GetUiString(UiKey::LinkPicture::Guide_Line_Hint), this);
    hint->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(hint);
    placeBar(layout, tools);
    // No points yet, so Redefine and Merge both start disabled.
    updateActions();
}

bool TFrmGuidedLinkPic::OpenPicture(int side, const QString &fileName)
{
    QImage picture;
    if (!loadPicture(fileName, picture))
        return false;
    // Side 0 is the first picture and any other value the second; the picture on the other side is
    // 1 - s.
    const std::size_t s = std::size_t(side == 0 ? 0 : 1);
    const QImage other = Picture(int(1 - s));
    if (!other.isNull()) {
        // Both pictures: arranged for linking with one palette, each keeping its place.
        QImage a = s == 0 ? picture : other, b = s == 0 ? other : picture;
        QImage arrangement;
        TRect rectA, rectB;
        QString error;
        if (!MergePalettesForLink(a, b, Direction(), arrangement, rectA, rectB, &error)) {
            showError(error, GetUiMessage(UiKey::String::ErrorHint));
            // On failure the new picture is not stored and the arrangement, rectangles and lines
            // stay as they were.
            return false;
        }
        m_arrangement = arrangement;
        m_rectA = rectA;
        m_rectB = rectB;
        m_lines.SetPictures(rectA, rectB);
    } else {
        // With one picture the arrangement is that picture alone and every line is cleared.
        m_arrangement = picture;
        m_lines.Reset();
    }
    // The picture is stored only once the arrangement is made; clearResult drops any earlier join.
    setPicture(int(s), picture);
    clearResult();
    m_view->SetArrangement(m_arrangement);
    updateActions();
    return true;
}

TGuideLines::TAccept TFrmGuidedLinkPic::AcceptLine()
{
    const TGuideLines::TAccept answer = m_lines.Accept();
    // Lines with ends in two pictures, or a second line in the picture that already has one, get
    // an error; any other answer shows nothing.
    if (answer == TGuideLines::TAccept::AcrossPictures)
        showError(
            GetUiMessage(UiKey::String::TwoPoitnNotInOneRect), GetUiMessage(UiKey::String::ErrorCaption));
    else if (answer == TGuideLines::TAccept::SamePicture)
        showError(
            GetUiMessage(UiKey::String::GuideLineSamePicture), GetUiMessage(UiKey::String::ErrorCaption));
    m_view->update();
    updateActions();
    return answer;
}

void TFrmGuidedLinkPic::DropLine()
{
    m_lines.DropLine();
    m_view->update();
    updateActions();
}

bool TFrmGuidedLinkPic::ReDefine()
{
    const bool done = m_lines.ReDefine();
    m_view->update();
    updateActions();
    return done;
}

bool TFrmGuidedLinkPic::StartMerge()
{
    // The same test that enables the Merge action, so a direct call without usable lines returns
    // false with no message.
    if (!m_lines.CanMerge())
        return false;
    QImage result;
    QString error;
    // Joins the two pictures as loaded, not the arrangement, using the line points in the
    // pictures' own coordinates.
    if (!AutoLinkByLines(Picture(0), Picture(1), Direction(), m_lines.PicturePoints(), result, &error)) {
        showError(
            GetUiMessage(UiKey::String::LinkNoResult).arg(error), GetUiMessage(UiKey::String::ErrorHint));
        return false;
    }
    finish(result);
    return true;
}

void TFrmGuidedLinkPic::updateActions()
{
    m_reDefine->setEnabled(!m_lines.Points().empty());
    m_startMerge->setEnabled(m_lines.CanMerge());
}

void TFrmGuidedLinkPic::keyPressEvent(QKeyEvent *event)
{
    // These keys are handled here and not passed on, so Enter does not also press a default
    // button; other keys go to QDialog, where Escape rejects.
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        AcceptLine();
        return;
    case Qt::Key_Delete:
        DropLine();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
