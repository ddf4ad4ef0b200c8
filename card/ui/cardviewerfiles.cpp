/*
 * File commands of the card viewer. They ask about saving before a card is replaced or the viewer
 * closes, load a card file and rebuild the sample-card layout from its header, save through
 * WriteCardFile, and open the splitter. m_saved is the shared flag: showsFile sets it after every
 * load or save, LoadCard clears it, and querySave and ActSave read it. Loading and saving both end
 * in showsFile, which also refreshes the recent-files menu; each entry in that menu reloads
 * through LoadCardFile.
 */
#include "card/ui/cardviewerwindow.h"

#include "card/builtcard.h"
#include "card/cardformats.h"
#include "card/cardwrite.h"
#include "card/samplecardpicture.h"
#include "card/ui/cardsavedialog.h"
#include "card/ui/cardsplitdialog.h"
#include "core/base/wheelturn.h"
#include "core/settings/recentfiles.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/numberedit.h"
#include "core/ui/recentmenu.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

// The card viewer's file commands: loading, saving in the card formats and splitting.

bool TFrmWenBan::querySave()
{
    // There is nothing to lose when the card is already saved or there is no card, so the caller
    // goes on without a question.
    if (m_saved || m_card.isEmpty())
        return true;
    switch (AskSave(GetUiString(UiKey::CardViewer::Ask_Save), GetUiString(UiKey::CardViewer::Save_Caption))) {
    case TSaveAnswer::No:
        return true;
    case TSaveAnswer::Cancel:
        return false;
    case TSaveAnswer::Yes:
        break;
    }
    // Go on only when the card was saved.
    return ActSave() && m_saved;
}

bool TFrmWenBan::LoadCardFile(const QString &fileName)
{
    // The current card is offered for saving before it is replaced; Cancel stops the load and
    // leaves the viewer unchanged.
    if (!querySave())
        return false;
    TWenBanIO io;
    QString error;
    const bool read = io.LoadFromFile(fileName, &error);
    // A file that reads but holds no card gets this warning first and then the open error below,
    // so two messages are shown.
    if (read && (io.Content != TWenBanIO::CardContent || io.Card.isEmpty()))
        ShowMessage(GetUiString(UiKey::CardViewer::No_Data), GetUiString(UiKey::CardViewer::Open_Caption), 1);
    // Every failure returns before m_card or any other member changes, so the viewer keeps its
    // previous card.
    if (!read || io.Content != TWenBanIO::CardContent || io.Card.isEmpty()) {
        QString text = GetUiString(UiKey::CardViewer::Open_Error);
        // The reader's own error text is appended only when reading itself failed.
        if (!read && !error.isEmpty())
            text += QLatin1Char('\n') + error;
        ShowMessage(text, GetUiString(UiKey::CardViewer::Open_Caption), 2);
        return false;
    }
    m_card = io.Card;
    // The layout of a file's card: its counts, all jacquard, its holes and picture height.
    TYangkaImage sample;
    sample.SetColCount(io.ColCount);
    sample.SetRowCount(io.RowCount);
    // Every needle of the file counts as jacquard; for example 8 columns by 12 rows gives 96.
    sample.SetJacquardCount(int(io.ColCount) * io.RowCount);
    sample.SetPositionHoles(io.Holes);
    sample.Height = io.YKHeight;
    // A QS card is numbered from the other end; every other file from its own start, so
    // that the start flag of one file does not stay for the next.
    sample.SetStartFlag(io.Extension == QLatin1String(".QS") ? 1 : 0);
    m_sampleCard.Assign(sample);
    m_extension = io.Extension;
    m_jacquardCount = io.JacquardCount;
    m_statedNeedles = io.StatedNeedles;
    m_ykStyle = io.YKStyle;
    // m_fromFile makes fileData keep the file's jacquard and needle counts, and makes StatusText
    // use the file wording.
    m_fromFile = true;
    // showsFile sets the name and marks the card as saved before cardChanged redraws the caption
    // and resets the scroll bars.
    showsFile(fileName);
    cardChanged();
    return true;
}

void TFrmWenBan::showsFile(const QString &fileName)
{
    m_fileName = fileName;
    m_saved = true;
    RefreshRecentMenu(
        fileName, m_fileMenu, QLatin1String(WenBanRecentSection), false,
        [this](const QString &f) { LoadCardFile(f); }, int(m_fileMenu->actions().size()));
}

TWenBanIO TFrmWenBan::fileData() const
{
    TWenBanIO io;
    // The card and its layout fill io first. Only a card loaded from a file then overrides the
    // jacquard and needle counts; a built card keeps what SetBuiltCard set.
    SetBuiltCard(io, m_card, m_sampleCard);
    io.YKStyle = m_ykStyle;
    if (m_fromFile) {
        io.JacquardCount = m_jacquardCount;
        io.StatedNeedles = m_statedNeedles;
    }
    io.Extension = m_extension;
    return io;
}

QImage TFrmWenBan::cardPicture() const
{
    TWenBanIO io = fileData();
    // A card that cannot be rendered yields a null image.
    if (!io.RenderCard())
        return QImage();
    return io.Bitmap;
}

bool TFrmWenBan::SaveCardFile(const QString &fileName, int filterIndex)
{
    if (m_card.isEmpty())
        return false;
    // Only a name with a BMP suffix, in any case, pays for rendering the picture; every other
    // format gets a null image.
    const bool bmp = QFileInfo(fileName).suffix().compare(QLatin1String("BMP"), Qt::CaseInsensitive) == 0;
    QString error;
    if (!WriteCardFile(fileData(), bmp ? cardPicture() : QImage(), fileName, filterIndex, &error)) {
        ShowMessage(GetUiMessage(UiKey::String::StringWriteFileError) + QLatin1Char('\n') + error,
            GetUiMessage(UiKey::String::ErrorCaption), 2);
        return false;
    }
    // After a successful write the card counts as saved under the new name, which updateCaption
    // then shows.
    showsFile(fileName);
    updateCaption();
    return true;
}

bool TFrmWenBan::ActLoad()
{
    const QString fileName = ChooseOpenFile();
    // An empty name from a cancelled chooser loads nothing and returns false.
    return !fileName.isEmpty() && LoadCardFile(fileName);
}

bool TFrmWenBan::ActSave()
{
    if (m_card.isEmpty())
        return false;
    // The viewer never changes a card: one with a file is saved as it is.
    if (m_saved)
        return true;
    // A card that is not yet in a file, such as one given through LoadCard, is saved through Save
    // As.
    return ActSaveAs();
}

bool TFrmWenBan::ActSaveAs()
{
    if (m_card.isEmpty())
        return false;
    QString fileName;
    int filterIndex = 0;
    // Cancelling the chooser returns false, so querySave does not go on.
    if (!ChooseSaveFile(fileName, filterIndex))
        return false;
    return SaveCardFile(fileName, filterIndex);
}

void TFrmWenBan::ActSplit()
{
    TFrmSplit split(this);
    // The splitter works on files only and never touches the viewer's card.
    split.exec();
}
