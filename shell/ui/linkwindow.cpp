/*
 * Shared groundwork for the windows that link two scans of one design. The base dialog keeps the
 * join direction, the two side pictures and the result. It builds the tool bar whose first two
 * actions open side 0 and side 1. Opening asks the test chooser set through SetFileChooser, or
 * else the open-picture dialog, and passes a chosen file to the subclass's OpenPicture.
 * loadPicture and showError report failures through the document questions. finish stores the
 * result and accepts; GetPalette then reads the result's palette.
 */
#include "shell/ui/linkwindow.h"

#include "core/decode/pictureload.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "shell/documentquestions.h"
#include "shell/pictureformats.h"
#include "shell/ui/openpicturedialog.h"

#include <QAction>
#include <QIcon>
#include <QLayout>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

int WholeBarWidth(const QToolBar *bar)
{
    // The buttons side by side, with the bar's spacing, margins, frame and handle; the bar's
    // own size hint comes out short before the window is shown.
    const QList<QAction *> actions = bar->actions();
    int width = 0;
    // An action without a widget adds no width, but it still counts in the spacing below.
    for (QAction *action : actions)
        if (const QWidget *button = bar->widgetForAction(action))
            width += button->sizeHint().width();
    const QLayout *layout = bar->layout();
    const int spacing = layout ? layout->spacing() : 0;
    const QMargins margins = bar->contentsMargins() + (layout ? layout->contentsMargins() : QMargins());
    const QStyle *style = bar->style();
    // Example: five buttons 80 wide, spacing 6, no margins, handle 10, item margin 1 and frame 2
    // give 400 + 24 + 10 + 2 × 3 = 440.
    return width + spacing * std::max(0, int(actions.size()) - 1) + margins.left() + margins.right()
        + style->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, bar)
        + 2
        * (style->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, bar)
            + style->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, bar));
}

QString ChooseLinkPictureFile(QWidget *parent)
{
    TOpenPictureDialog dialog(parent);
    dialog.SetPipeFilter(OpenPictureFilterShown());
    dialog.setDirectory(Folders().PictureDir);
    // A cancelled dialog or an empty selection returns an empty text, and open() then does
    // nothing.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return QString();
}

TLinkWindow::TLinkWindow(TJoinDirection direction, const std::array<const char *, 2> &names,
    TDocumentQuestions &questions, QWidget *parent)
    : QDialog(parent)
    , m_direction(direction)
    , m_questions(questions)
{
    // directionIndex picks the top-bottom name (index 0) or the left-right name (index 1).
    setObjectName(QLatin1String(names.at(directionIndex())));
}

QAction *TLinkWindow::newAction(const char *name, const QString &text, const char *icon)
{
    auto *action = NewNamed<QAction>(QLatin1String(name), QIcon::fromTheme(QLatin1String(icon)), text, this);
    action->setToolTip(text);
    // The action is also added to the window itself, so it is one of the window's actions as well
    // as a bar button.
    addAction(action);
    return action;
}

QToolBar *TLinkWindow::buildBar(
    const std::array<const char *, 2> &openFirst, const std::array<const char *, 2> &openSecond)
{
    const bool lr = leftRight();
    const std::size_t d = directionIndex();
    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *first = newAction(openFirst.at(d),
        lr ? GetUiString(UiKey::LinkPicture::Open_Left) : GetUiString(UiKey::LinkPicture::Open_Top),
        "document-open");
    QAction *second = newAction(openSecond.at(d),
        lr ? GetUiString(UiKey::LinkPicture::Open_Right) : GetUiString(UiKey::LinkPicture::Open_Bottom),
        "document-open");
    tools->addActions({ first, second });
    // The first open action loads side 0 (left or top), the second loads side 1 (right or bottom).
    connect(first, &QAction::triggered, this, [this] { open(0); });
    connect(second, &QAction::triggered, this, [this] { open(1); });
    return tools;
}

void TLinkWindow::placeBar(QVBoxLayout *layout, QToolBar *bar)
{
    layout->setMenuBar(bar);
    // The window is at least as wide as the whole bar: a narrower one would hide the
    // commands at its end (starting and cancelling) behind the bar's overflow button. The
    // bar is measured with its buttons in their final style and font.
    // (The bar sits above the layout, which does not count its width.)
    ensurePolished();
    setMinimumWidth(std::max(minimumWidth(), WholeBarWidth(bar)));
}

void TLinkWindow::open(int side)
{
    // An empty file name, whether from the test chooser or from a cancelled dialog, leaves both
    // sides unchanged.
    const QString file = m_choose ? m_choose(side) : ChooseLinkPictureFile(this);
    if (!file.isEmpty())
        OpenPicture(side, file);
}

bool TLinkWindow::loadPicture(const QString &fileName, QImage &picture) const
{
    QString error;
    if (LoadPictureAs8Bit(fileName, picture, &error))
        return true;
    // The loader's error text is shown as an error, under the error caption.
    showError(error, GetUiMessage(UiKey::String::ErrorHint));
    return false;
}

void TLinkWindow::showError(const QString &text, const QString &caption) const
{
    m_questions.ShowMessage(text, caption, TMessageKind::Error);
}

void TLinkWindow::finish(const QImage &result)
{
    m_result = result;
    accept();
}

TPalette256 TLinkWindow::GetPalette() const
{
    // Without a result the palette stays zero-filled.
    TPalette256 palette {};
    if (!m_result.isNull())
        GetBitmapPalette(m_result, palette);
    return palette;
}
