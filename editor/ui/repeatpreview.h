#pragma once
// TRepeatPreview: the repeat-layout dialog's preview of direction glyphs (回位模式).
// The composer lays the glyphs out; this widget takes the composer's preview size and paints
// only the glyphs in the part of it that is exposed, so that a layout of many repeats costs
// no more to show than the box it is seen through.

#include <QImage>
#include <QWidget>

#include <functional>

class QPainter;
class TMergePic;

class TRepeatPreview : public QWidget {
public:
    TRepeatPreview(const TMergePic &composer, QWidget *parent = nullptr);

    // The composer's layout changed: the widget takes its size and paints anew.
    void LayoutChanged();
    // The glyphs of area (preview pixels) on white, as they are painted.
    QImage Render(const QRect &area) const;

    // A press at a point of the preview.
    std::function<void(QPoint)> OnClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintArea(QPainter &painter, const QRect &area) const;

    const TMergePic &m_composer;
};
