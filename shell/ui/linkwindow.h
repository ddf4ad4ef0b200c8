#pragma once
// TLinkWindow: what the windows that link two scans of one design share (by hand or along
// guide lines, left-right or top-bottom): the direction, the two pictures and how a side's
// file is chosen and loaded, the bar of commands above the window (opening each side first),
// the result and its palette. Errors are shown through the document questions.

#include "core/palette/palette.h"
#include "core/palette/palettejoin.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <functional>

class QAction;
class QToolBar;
class QVBoxLayout;
class TDocumentQuestions;

class TLinkWindow : public QDialog {
    Q_OBJECT
public:
    TJoinDirection Direction() const { return m_direction; }
    // Loads a picture file into side 0 (left or top) or 1 (right or bottom). A file that
    // does not load is reported and leaves that side as it was.
    virtual bool OpenPicture(int side, const QString &fileName) = 0;
    const QImage &Picture(int side) const { return m_pictures.at(std::size_t(side)); }
    QImage Result() const { return m_result; }
    // The result's 256 colours.
    TPalette256 GetPalette() const;
    // Who picks the file of a side (tests); empty: the open-picture dialog at the picture
    // folder.
    void SetFileChooser(std::function<QString(int side)> choose) { m_choose = std::move(choose); }

protected:
    // names: the window's object name for top-bottom and for left-right.
    TLinkWindow(TJoinDirection direction, const std::array<const char *, 2> &names,
        TDocumentQuestions &questions, QWidget *parent);
    bool leftRight() const { return m_direction == TJoinDirection::LeftRight; }
    // Where the direction's entry stands in a pair of names kept per direction.
    std::size_t directionIndex() const { return std::size_t(m_direction); }

    // An action of the window with a theme icon, its text also its tooltip.
    QAction *newAction(const char *name, const QString &text, const char *icon);
    // The bar with opening the first and the second side (their action names for top-bottom
    // and for left-right); the window's own commands follow.
    QToolBar *buildBar(
        const std::array<const char *, 2> &openFirst, const std::array<const char *, 2> &openSecond);
    // The bar over layout, the window at least as wide as the whole bar.
    void placeBar(QVBoxLayout *layout, QToolBar *bar);

    // The file as an 8-bit picture; false, with the reason shown, when it does not load.
    bool loadPicture(const QString &fileName, QImage &picture) const;
    void showError(const QString &text, const QString &caption) const;
    void setPicture(int side, const QImage &picture) { m_pictures.at(std::size_t(side)) = picture; }
    // The join's result: kept, and the window ends with OK.
    void finish(const QImage &result);
    void clearResult() { m_result = QImage(); }

private:
    void open(int side);

    TJoinDirection m_direction;
    TDocumentQuestions &m_questions;
    std::array<QImage, 2> m_pictures;
    QImage m_result;
    std::function<QString(int)> m_choose;
};

// The open-picture dialog at the picture folder; the chosen file or an empty text.
QString ChooseLinkPictureFile(QWidget *parent);

// The width a link window's bar needs to show every command, none behind its overflow button.
int WholeBarWidth(const QToolBar *bar);
