/*
 * A window that links two 8-bit pictures by hand, left-right or top-bottom, together with the pane
 * that shows each picture. Each side has a pane and two scroll bars. The bar across the seam sets
 * where the picture meets the seam, and the bar along it slides the picture parallel to the seam.
 * OpenPicture loads a side, sets both sides' bar ranges and places the pictures. Every bar change,
 * resize or Reposition goes through placePictures, which turns the bar values into pane offsets.
 * StartLink asks how to combine the palettes, joins the pictures using the first picture's across
 * value as the cut, and ends the window through finish().
 */
#include "shell/ui/linkpicturewindow.h"

#include "core/decode/pictureload.h"
#include "core/palette/palettejoin.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "editor/ui/setpalettedialog.h"
#include "shell/documentquestions.h"
#include "shell/pictureformats.h"
#include "shell/ui/openpicturedialog.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The smallest size of each picture pane, before its scroll bars are added.
constexpr QSize PaneSize(320, 360);

} // namespace

TLinkPicturePane::TLinkPicturePane(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(PaneSize);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TLinkPicturePane::SetPicture(const QImage &picture)
{
    // Drawn often while the bars move: kept in the screen's format once.
    m_shown = picture.convertToFormat(QImage::Format_RGB32);
    update();
}

void TLinkPicturePane::SetOffset(QPoint offset)
{
    m_offset = offset;
    update();
}

void TLinkPicturePane::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().dark());
    if (m_shown.isNull())
        return;
    // Only the part of the exposed area that the placed picture covers is drawn; the source
    // rectangle is the same area moved back by the offset. With offset (-50, 10), a 400×300
    // picture and exposed area (0,0 320×360), the target is x 0–319, y 10–309, taken from the
    // picture at (50, 0).
    const QRect target = event->rect() & QRect(m_offset, m_shown.size());
    if (!target.isEmpty())
        painter.drawImage(target, m_shown, target.translated(-m_offset));
}

TFrmManualLinkPic::TFrmManualLinkPic(TJoinDirection direction, TDocumentQuestions &questions, QWidget *parent)
    : TLinkWindow(direction, { "FrmTopBottomLinkPic", "FrmLeftRightLinkPic" }, questions, parent)
{
    const bool lr = leftRight();
    // The name tables below hold top-bottom names at index 0 and left-right names at index 1, the
    // order of the names passed to the base class.
    const std::size_t d = directionIndex();
    setWindowTitle(lr ? GetUiString(UiKey::LinkPicture::Left_Right_Link_Caption)
                      : GetUiString(UiKey::LinkPicture::Top_Bottom_Link_Caption));

    QToolBar *tools = buildBar({ "ActOpenTop", "ActOpenLeft" }, { "ActOpenBottom", "ActOpenRight" });
    QAction *reposition
        = newAction("ActReposition", GetUiString(UiKey::LinkPicture::Reposition), "view-refresh");
    QAction *start
        = newAction("ActStartLink", GetUiString(UiKey::LinkPicture::Start_Link), "dialog-ok-apply");
    QAction *cancel = newAction("ActCancel", GetUiString(UiKey::LinkPicture::Cancel_Link), "dialog-cancel");
    tools->addActions({ reposition, start, cancel });
    connect(reposition, &QAction::triggered, this, &TFrmManualLinkPic::Reposition);
    connect(start, &QAction::triggered, this, &TFrmManualLinkPic::StartLink);
    connect(cancel, &QAction::triggered, this, &QDialog::reject);

    // Each pane with its two bars; the names follow the side and the bar's orientation.
    static const char *const names[2][2][2] = {
        // top-bottom: { first { across, along }, second { across, along } }
        { { "SbrTopVert", "SbrTopHorz" }, { "SbrBottomVert", "SbrBottomHorz" } },
        { { "SbrLeftHorz", "SbrLeftVert" }, { "SbrRightHorz", "SbrRightVert" } },
    };
    static const char *const paneNames[2][2] = { { "ImgTop", "ImgBottom" }, { "ImgLeft", "ImgRight" } };
    // The panes sit side by side for a left-right link and one above the other for top-bottom.
    auto *panes = lr ? static_cast<QBoxLayout *>(new QHBoxLayout) : new QVBoxLayout;
    for (int side = 0; side < 2; ++side) {
        auto *pane = NewNamed<TLinkPicturePane>(QLatin1String(paneNames[d][side]), this);
        // The across bar moves perpendicular to the seam: horizontal when the seam is vertical
        // (left-right), vertical otherwise.
        auto *across = new QScrollBar(lr ? Qt::Horizontal : Qt::Vertical, this);
        auto *along = new QScrollBar(lr ? Qt::Vertical : Qt::Horizontal, this);
        across->setObjectName(QLatin1String(names[d][side][0]));
        along->setObjectName(QLatin1String(names[d][side][1]));
        for (QScrollBar *bar : { across, along }) {
            // An empty range keeps the bars inert until a picture opens and gives them real
            // ranges.
            bar->setRange(0, 0);
            connect(bar, &QScrollBar::valueChanged, this, &TFrmManualLinkPic::placePictures);
        }
        // Whichever bar is across, the horizontal one goes under the pane and the vertical one to
        // its right.
        QScrollBar *horz = lr ? across : along, *vert = lr ? along : across;
        auto *grid = new QGridLayout;
        grid->setSpacing(0);
        grid->addWidget(pane, 0, 0);
        grid->addWidget(vert, 0, 1);
        grid->addWidget(horz, 1, 0);
        panes->addLayout(grid);
        m_panes[std::size_t(side)] = pane;
        m_across[std::size_t(side)] = across;
        m_along[std::size_t(side)] = along;
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    placeBar(layout, tools);
}

QScrollBar *TFrmManualLinkPic::Bar(int side, bool across) const
{
    return (across ? m_across : m_along).at(std::size_t(side));
}

bool TFrmManualLinkPic::OpenPicture(int side, const QString &fileName)
{
    QImage picture;
    if (!loadPicture(fileName, picture))
        return false;
    // Any side other than 0 is treated as side 1.
    const std::size_t s = std::size_t(side == 0 ? 0 : 1);
    setPicture(int(s), picture);
    m_panes[s]->SetPicture(picture);
    const bool lr = leftRight();
    const int across = lr ? picture.width() : picture.height();
    // The first picture's bar is the cut at the seam: at most all but one line of it.
    QSignalBlocker block(m_across[s]);
    m_across[s]->setRange(0, s == 0 ? across - 1 : across);
    m_across[s]->setValue(s == 0 ? 0 : m_across[s]->maximum());
    // Both along bars span ± the longer picture's extent along the seam. With heights 300 and 420
    // that is −420 to 420, so either picture can slide its whole length past the other.
    int larger = 0;
    for (int side : { 0, 1 })
        if (const QImage &p = Picture(side); !p.isNull())
            larger = std::max(larger, lr ? p.height() : p.width());
    for (QScrollBar *bar : m_along) {
        QSignalBlocker blockAlong(bar);
        bar->setRange(-larger, larger);
    }
    // Only the newly opened side's along bar goes back to 0; the other side keeps its value, which
    // the new range may have clamped.
    QSignalBlocker blockOwn(m_along[s]);
    m_along[s]->setValue(0);
    placePictures();
    return true;
}

void TFrmManualLinkPic::placePictures()
{
    const bool lr = leftRight();
    for (std::size_t s = 0; s < 2; ++s) {
        const QImage &p = Picture(int(s));
        if (p.isNull())
            continue;
        const QSize pane = m_panes[s]->size();
        // The first picture meets the seam at its pane's far edge, the second at the near
        // one; the bar across moves it from there, the bar along moves it along the seam.
        const int acrossPos = s == 0
            ? (lr ? pane.width() - p.width() : pane.height() - p.height()) + m_across[s]->value()
            : m_across[s]->value() - m_across[s]->maximum();
        const int alongPos = m_along[s]->value();
        m_panes[s]->SetOffset(lr ? QPoint(acrossPos, alongPos) : QPoint(alongPos, acrossPos));
    }
}

void TFrmManualLinkPic::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The first picture's position depends on the pane size, so a resize has to place the pictures
    // again.
    placePictures();
}

void TFrmManualLinkPic::Reposition()
{
    for (std::size_t s = 0; s < 2; ++s) {
        // Both bars of a side are reset without signals, and the pictures are placed once
        // afterwards.
        QSignalBlocker blockAcross(m_across[s]), blockAlong(m_along[s]);
        m_along[s]->setValue(0);
        m_across[s]->setValue(s == 0 ? 0 : m_across[s]->maximum());
    }
    placePictures();
}

bool TFrmManualLinkPic::StartLink()
{
    const QImage &first = Picture(0), &second = Picture(1);
    if (first.isNull() || second.isNull())
        return false;
    TPaletteChoice choice = TPaletteChoice::Combine;
    const TPaletteChoiceKind kind
        = leftRight() ? TPaletteChoiceKind::LeftRight : TPaletteChoiceKind::TopBottom;
    TDialogPaletteChoice dialogAsker(this);
    // An asker set through SetPaletteAsker takes precedence; otherwise the palette choice dialog
    // made above answers.
    TPaletteChoiceAsker &ask = m_askPalette ? *m_askPalette : dialogAsker;
    if (!ask.AskPaletteChoice(kind, choice))
        return false;
    // The first picture stays first whichever palette is kept.
    const int offset = m_across[0]->value();
    QImage result;
    QString error;
    // Combine merges the two palettes; any other choice keeps one palette, the first picture's
    // when the choice is First.
    const bool ok = choice == TPaletteChoice::Combine
        ? UnitePicturePalettes(first, second, Direction(), offset, result, &error)
        : UnitePalettesByChoice(
            first, second, Direction(), offset, choice == TPaletteChoice::First, result, &error);
    if (!ok) {
        showError(error, GetUiMessage(UiKey::String::ErrorHint));
        return false;
    }
    // finish stores the joined picture and closes the window with Accepted, and the caller reads
    // the result and its palette.
    finish(result);
    return true;
}
