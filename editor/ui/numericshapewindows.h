#pragma once
// The numeric-shape windows: a straight line (设定直线点), rectangle (设置矩形), circle
// (设置圆), copy area (设置拷贝区域) or paste position (粘贴到) typed as numbers.
// Tool windows on top of the main window that act on the grid of the active document and
// follow it (SetGrid); each opens with its settings section, and OK places the shape (or
// copies, or pastes), writes the section and closes the window. Escape and Cancel close it
// without either. Coordinates are those of editor/shapes/numericshapes.h.

#include "core/settings/settings.h"
#include "core/ui/fieldlinks.h"
#include "editor/ui/documenttoolwindow.h"

#include <QRect>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class TPatternGrid;
struct TPoint;

class TNumericShapeWindow : public TDocumentToolWindow {
    Q_OBJECT
public:
    // OK: false when there is no document or the values are refused (the reason is shown);
    // the window then stays open.
    bool Ok();

protected:
    TNumericShapeWindow(const char *objectName, QWidget *parent);
    // The body's rows go here; the buttons follow.
    QVBoxLayout *body() const { return m_body; }
    // Acts on grid with the values; false (with error) when refused.
    virtual bool place(TPatternGrid &grid, QString &error) = 0;
    // Writes the settings section.
    virtual void store() const = 0;
    // Tab goes through the fields as they stand, the buttons last: the buttons are made
    // before the body that a window adds.
    void showEvent(QShowEvent *event) override;

private:
    QVBoxLayout *m_body = nullptr;
};

// A numeric-shape window whose values are the settings record TInfo: it opens with the
// record as stored (Read) and OK stores it again (Write). Its boxes are linked to the
// record's fields, which give Info and SetInfo.
template <class TInfo, void (*Read)(TInfo &), void (*Write)(const TInfo &)>
class TStoredShapeWindow : public TNumericShapeWindow {
public:
    TInfo Info() const
    {
        TInfo info;
        ReadFields(m_links, info);
        return info;
    }
    void SetInfo(const TInfo &info) { ShowFields(m_links, info); }

protected:
    using TNumericShapeWindow::TNumericShapeWindow;
    // The boxes' links to every field of the record; the boxes then show the stored record.
    void linkStored(TFieldLinks<TInfo> links)
    {
        m_links = std::move(links);
        TInfo info;
        Read(info);
        SetInfo(info);
    }
    void store() const override { Write(Info()); }

private:
    TFieldLinks<TInfo> m_links;
};

// The rectangle fields the rectangle and circle windows share: the bottom-left and top-right
// corners, or the bottom-left corner with a width and height (CbxWdAndHi).
class TRectangleFields : public QObject {
    Q_OBJECT
public:
    // The fields in rows from firstRow of grid.
    TRectangleFields(QWidget &window, QGridLayout &grid, int firstRow);
    QSpinBox *LeftX = nullptr, *LeftY = nullptr, *RightX = nullptr, *RightY = nullptr;
    QSpinBox *Width = nullptr, *Height = nullptr;
    QCheckBox *WidthAndHeight = nullptr;
    // The top-right corner or the size is offered, as the check box says; off: none.
    void SetEnabled(bool enabled);
    // The links of the fields to a record that names them as the rectangle's record does.
    template <class TInfo> TFieldLinks<TInfo> Links() const
    {
        return { { LeftX, &TInfo::LeftBottomX }, { LeftY, &TInfo::LeftBottomY },
            { RightX, &TInfo::RightTopX }, { RightY, &TInfo::RightTopY }, { Width, &TInfo::Width },
            { Height, &TInfo::Height }, { WidthAndHeight, &TInfo::IsSetWidthAndHeight } };
    }

private:
    void follow();
    bool m_enabled = true;
};

class TFrmDigitalBeeLine : public TStoredShapeWindow<TBeeLineInfo, ReadBeeLineInfo, WriteBeeLineInfo> {
    Q_OBJECT
public:
    explicit TFrmDigitalBeeLine(QWidget *parent = nullptr);

protected:
    bool place(TPatternGrid &grid, QString &error) override;
};

class TFrmDigitalRectangle
    : public TStoredShapeWindow<TRectangleInfo, ReadRectangleInfo, WriteRectangleInfo> {
    Q_OBJECT
public:
    explicit TFrmDigitalRectangle(QWidget *parent = nullptr);

protected:
    bool place(TPatternGrid &grid, QString &error) override;
};

class TFrmDigitalCircle : public TStoredShapeWindow<TCircleInfo, ReadCircleInfo, WriteCircleInfo> {
    Q_OBJECT
public:
    explicit TFrmDigitalCircle(QWidget *parent = nullptr);

protected:
    bool place(TPatternGrid &grid, QString &error) override;

private:
    void follow();
    QRadioButton *m_outRectangle, *m_centre;
    TRectangleFields *m_fields;
    QSpinBox *m_centreX, *m_centreY, *m_radius;
};

class TFrmDigitalCopy : public TStoredShapeWindow<TCopyAreaInfo, ReadCopyAreaInfo, WriteCopyAreaInfo> {
    Q_OBJECT
public:
    // What selects and copies an area of the grid (cells, clipped to the picture); false
    // with a reason when it cannot.
    using TCopier = std::function<bool(TPatternGrid &, const QRect &, QString *)>;
    explicit TFrmDigitalCopy(TCopier copier, QWidget *parent = nullptr);

protected:
    bool place(TPatternGrid &grid, QString &error) override;

private:
    TCopier m_copier;
};

class TFrmPasteTo : public TStoredShapeWindow<TPasteInfo, ReadPasteInfo, WritePasteInfo> {
    Q_OBJECT
public:
    // What pastes the clipboard as a floating piece with its top-left at a cell; false with
    // a reason when it cannot.
    using TPaster = std::function<bool(TPatternGrid &, TPoint, QString *)>;
    explicit TFrmPasteTo(TPaster paster, QWidget *parent = nullptr);

protected:
    bool place(TPatternGrid &grid, QString &error) override;

private:
    TPaster m_paster;
};
