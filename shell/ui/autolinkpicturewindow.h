#pragma once
// TFrmGuidedLinkPic: two scans of one design linked along guide lines (左右自动拼接,
// 上下自动拼接).
// One window with a direction: both pictures are shown in their link arrangement; on each
// the user draws a straight line along the same feature of the design (Space or Enter takes
// it, Delete drops it). With both lines the second picture is turned until its line runs as
// the first's does and the pictures are joined where the lines meet; the window ends with
// OK only with a result.

#include "editor/technique/picturejoin.h"
#include "shell/ui/linkwindow.h"

class QScrollArea;

// The arrangement of both pictures with the guide lines over it, one pixel per cell.
class TLinkMergeView : public QWidget {
    Q_OBJECT
public:
    TLinkMergeView(TGuideLines &lines, QWidget *parent = nullptr);
    void SetArrangement(const QImage &arrangement);

Q_SIGNALS:
    void LinesChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TGuideLines &m_lines;
    QImage m_shown;
};

class TFrmGuidedLinkPic : public TLinkWindow {
    Q_OBJECT
public:
    TFrmGuidedLinkPic(TJoinDirection direction, TDocumentQuestions &questions, QWidget *parent = nullptr);

    // With both pictures the arrangement is made and every line cleared.
    bool OpenPicture(int side, const QString &fileName) override;
    // The arrangement shown (8-bit, one palette), and the places of the two pictures in it.
    const QImage &Arrangement() const { return m_arrangement; }
    TRect PictureRect(int side) const { return side == 0 ? m_rectA : m_rectB; }

    // Space or Enter: the line being drawn is taken, or refused with a message.
    TGuideLines::TAccept AcceptLine();
    void DropLine();
    bool ReDefine();
    // The join; false, with a message and the window open, when it gives no picture.
    bool StartMerge();

    TGuideLines &Lines() { return m_lines; }
    TLinkMergeView *View() const { return m_view; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateActions();

    QImage m_arrangement;
    TRect m_rectA, m_rectB;
    TGuideLines m_lines;
    TLinkMergeView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QAction *m_reDefine = nullptr, *m_startMerge = nullptr;
};
