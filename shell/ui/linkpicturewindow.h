#pragma once
// TFrmManualLinkPic: two scans of one design linked by hand (左右拼接, 上下拼接).
// One window with a direction: the first picture (left or top) sits against the seam side
// of its pane, the second against the other; the bar across the seam moves each picture
// towards or away from the seam, the bar along it moves it along the seam on screen only.
// The first picture's bar across the seam is how much of it the seam cuts off (0 to its
// size - 1). Start asks how the two palettes become one, joins the pictures and ends
// with OK; the caller takes the result and its palette.

#include "editor/grid/palettechoice.h"
#include "shell/ui/linkwindow.h"

#include <array>

class QScrollBar;

// A pane that shows one picture at an offset, clipped to the pane.
class TLinkPicturePane : public QWidget {
    Q_OBJECT
public:
    explicit TLinkPicturePane(QWidget *parent = nullptr);
    void SetPicture(const QImage &picture);
    void SetOffset(QPoint offset);
    QPoint Offset() const { return m_offset; }
    bool HasPicture() const { return !m_shown.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_shown;
    QPoint m_offset;
};

class TFrmManualLinkPic : public TLinkWindow {
    Q_OBJECT
public:
    TFrmManualLinkPic(TJoinDirection direction, TDocumentQuestions &questions, QWidget *parent = nullptr);

    bool OpenPicture(int side, const QString &fileName) override;
    // The bars back where opening put them.
    void Reposition();
    // Nothing without both pictures; otherwise the palette question, the join and OK.
    bool StartLink();

    // The bar across the seam (true) or along it of a side.
    QScrollBar *Bar(int side, bool across) const;
    TLinkPicturePane *Pane(int side) const { return m_panes.at(std::size_t(side)); }
    // Who answers the palette question (tests); null: the palette choice dialog.
    void SetPaletteAsker(TPaletteChoiceAsker *ask) { m_askPalette = ask; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePictures();

    std::array<TLinkPicturePane *, 2> m_panes {};
    std::array<QScrollBar *, 2> m_across {}, m_along {};
    TPaletteChoiceAsker *m_askPalette = nullptr;
};
