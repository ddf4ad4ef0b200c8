/*
 * Builds the tool windows where a straight line, rectangle, circle, copy area or paste position is
 * typed as numbers. The base window puts a body layout above its OK and Cancel buttons; OK asks
 * the subclass's place to act on the current grid, and only when that succeeds does it write the
 * settings record, emit applied and close. Each window links its spin boxes and check boxes to the
 * fields of its settings record, so the stored record fills the boxes when they are linked and
 * Info reads them back. The rectangle and circle windows share TRectangleFields, which enables
 * either the top-right corner or the width and height, as its check box says.
 */
#include "editor/ui/numericshapewindows.h"

#include "core/base/geometry.h"
#include "core/settings/uitexts.h"
#include "core/ui/helpkey.h"
#include "core/ui/namedwidget.h"
#include "core/ui/taborder.h"
#include "editor/grid/patterngrid.h"
#include "editor/shapes/numericshapes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

namespace Shape = UiKey::DigitalShape;

// A number box of 1 .. 65,535: five digits.
QSpinBox *numberBox(QWidget *parent, const char *name)
{
    // Every box has the same range, from 1 to MaxNumericShapeValue, so a typed coordinate or size
    // is never zero or negative.
    auto *box = NewNamed<QSpinBox>(QLatin1String(name), parent);
    box->setRange(1, MaxNumericShapeValue);
    // The box is wide enough for six zero digits plus a 40-pixel margin, so any value in the range
    // shows in full.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 40);
    return box;
}

QLabel *label(QWidget *parent, const QString &text)
{
    return new QLabel(text, parent);
}

// A row of the coordinate grid: its caption, then X and Y.
void coordinateRow(
    QWidget *parent, QGridLayout &grid, int row, const QString &caption, QSpinBox *x, QSpinBox *y)
{
    grid.addWidget(label(parent, caption), row, 0);
    grid.addWidget(x, row, 1);
    grid.addWidget(y, row, 2);
}

// The heading row of a coordinate grid.
void headingRow(QWidget *parent, QGridLayout &grid, int row, bool fromTop)
{
    // Column 0 stays empty above the captions. The second axis reads "from top" only for the copy
    // and paste windows, which pass true; the line, rectangle and circle windows count from the
    // bottom.
    grid.addWidget(label(parent, GetUiString(Shape::From_Left)), row, 1);
    grid.addWidget(label(parent, GetUiString(fromTop ? Shape::From_Top : Shape::From_Bottom)), row, 2);
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = NewNamed<QCheckBox>(QLatin1String(name), text, parent);
    return box;
}

} // namespace

// ---- The window ---------------------------------------------------------------------------

TNumericShapeWindow::TNumericShapeWindow(const char *objectName, QWidget *parent)
    : TDocumentToolWindow(objectName, parent, TOwnerEnd::LeavesWindow)
{
    // The body is a nested layout added before the buttons, so rows a subclass adds after this
    // constructor still sit above OK and Cancel.
    auto *layout = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);
    // Enter in a number box is OK, as the default button of a dialog; Escape closes.
    addOkCancel(layout, [this] { Ok(); }, { .OkName = "BtnOK" });
    ApplyLanguage();
}

bool TNumericShapeWindow::Ok()
{
    // With no active document there is no grid: Ok refuses without a message and the window stays
    // open.
    TPatternGrid *grid = Grid();
    if (!grid)
        return false;
    QString error;
    // A refusal with an empty error shows nothing but still leaves the window open.
    if (!place(*grid, error)) {
        if (!error.isEmpty())
            showMessage(error);
        return false;
    }
    // The settings are written only after place succeeded, so a refused set of values is never
    // stored.
    store();
    Q_EMIT applied();
    close();
    return true;
}

void TNumericShapeWindow::showEvent(QShowEvent *event)
{
    // Tab order is rebuilt on each show, because a subclass creates its boxes after the base
    // created the buttons.
    OrderTabsAsLaidOut(*this);
    TDocumentToolWindow::showEvent(event);
}

// ---- Rectangle fields ---------------------------------------------------------------------

TRectangleFields::TRectangleFields(QWidget &window, QGridLayout &grid, int firstRow)
    : QObject(&window)
{
    LeftX = numberBox(&window, "RdtLeftX");
    LeftY = numberBox(&window, "RdtLeftY");
    RightX = numberBox(&window, "RdtRightX");
    RightY = numberBox(&window, "RdtRightY");
    Width = numberBox(&window, "RdtWidth");
    Height = numberBox(&window, "RdtHeight");
    // These two boxes start at 8; linkStored, called later by the window, then shows the stored
    // record in them.
    Width->setValue(8);
    Height->setValue(8);
    WidthAndHeight = checkBox(&window, "CbxWdAndHi", GetUiString(Shape::CbxWdAndHi));
    // The rows from firstRow down are: the heading, the bottom-left corner, the top-right corner,
    // the check box across three columns, the warp and weft captions, and then the size boxes.
    headingRow(&window, grid, firstRow, false);
    coordinateRow(&window, grid, firstRow + 1, GetUiString(Shape::Left_Bottom), LeftX, LeftY);
    coordinateRow(&window, grid, firstRow + 2, GetUiString(Shape::Right_Top), RightX, RightY);
    grid.addWidget(WidthAndHeight, firstRow + 3, 0, 1, 3);
    grid.addWidget(label(&window, GetUiString(Shape::Warp_Count)), firstRow + 4, 1);
    grid.addWidget(label(&window, GetUiString(Shape::Weft_Count)), firstRow + 4, 2);
    grid.addWidget(Width, firstRow + 5, 1);
    grid.addWidget(Height, firstRow + 5, 2);
    connect(WidthAndHeight, &QCheckBox::toggled, this, &TRectangleFields::follow);
    // Called once here so the enabled state matches the check box before it is ever toggled.
    follow();
}

void TRectangleFields::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    follow();
}

// The size is offered only when checked, and then the top-right corner is not.
void TRectangleFields::follow()
{
    // When enabled and unchecked, the two corners and the check box are on and the size is off;
    // when checked, the size replaces the top-right corner. When disabled, every field is off.
    const bool sized = WidthAndHeight->isChecked();
    LeftX->setEnabled(m_enabled);
    LeftY->setEnabled(m_enabled);
    WidthAndHeight->setEnabled(m_enabled);
    RightX->setEnabled(m_enabled && !sized);
    RightY->setEnabled(m_enabled && !sized);
    Width->setEnabled(m_enabled && sized);
    Height->setEnabled(m_enabled && sized);
}

// ---- Straight line ------------------------------------------------------------------------

TFrmDigitalBeeLine::TFrmDigitalBeeLine(QWidget *parent)
    : TStoredShapeWindow("FrmDigitalBeeLine", parent)
{
    setWindowTitle(GetUiString(Shape::Line_Caption));
    SetHelpKey(this, THelpContext::StraightLine);
    QSpinBox *oneX = numberBox(this, "RdtOneX"), *oneY = numberBox(this, "RdtOneY");
    QSpinBox *twoX = numberBox(this, "RdtTwoX"), *twoY = numberBox(this, "RdtTwoY");
    auto *grid = new QGridLayout;
    headingRow(this, *grid, 0, false);
    coordinateRow(this, *grid, 1, GetUiString(Shape::Start_Point), oneX, oneY);
    coordinateRow(this, *grid, 2, GetUiString(Shape::End_Point), twoX, twoY);
    body()->addLayout(grid);
    // linkStored comes after every box exists, because it reads the stored record and shows it in
    // the linked boxes at once.
    linkStored({ { oneX, &TBeeLineInfo::OnePointX }, { oneY, &TBeeLineInfo::OnePointY },
        { twoX, &TBeeLineInfo::TwoPointX }, { twoY, &TBeeLineInfo::TwoPointY } });
}

bool TFrmDigitalBeeLine::place(TPatternGrid &grid, QString &)
{
    // The line is placed whatever its values, so this window never refuses.
    PlaceBeeLine(grid, Info());
    return true;
}

// ---- Rectangle ----------------------------------------------------------------------------

TFrmDigitalRectangle::TFrmDigitalRectangle(QWidget *parent)
    : TStoredShapeWindow("FrmDigitalRectangle", parent)
{
    setWindowTitle(GetUiString(Shape::Rectangle_Caption));
    auto *grid = new QGridLayout;
    auto *fields = new TRectangleFields(*this, *grid, 0);
    auto *filled = checkBox(this, "CbxFilledRectangle", GetUiString(Shape::CbxFilledRectangle));
    auto *defineArea = checkBox(this, "CbxDefineArea", GetUiString(Shape::CbxDefineArea));
    body()->addLayout(grid);
    body()->addWidget(filled);
    body()->addWidget(defineArea);
    // The shared rectangle links come first; the filled and define-area check boxes are appended,
    // so one list covers the whole TRectangleInfo record.
    TFieldLinks<TRectangleInfo> links = fields->Links<TRectangleInfo>();
    links.insert(links.end(),
        { { filled, &TRectangleInfo::IsFilled }, { defineArea, &TRectangleInfo::IsDefineArea } });
    linkStored(std::move(links));
}

bool TFrmDigitalRectangle::place(TPatternGrid &grid, QString &)
{
    PlaceRectangle(grid, Info());
    return true;
}

// ---- Circle -------------------------------------------------------------------------------

TFrmDigitalCircle::TFrmDigitalCircle(QWidget *parent)
    : TStoredShapeWindow("FrmDigitalCircle", parent)
{
    setWindowTitle(GetUiString(Shape::Circle_Caption));
    m_outRectangle = NewNamed<QRadioButton>(
        QStringLiteral("RbnOutRectangle"), GetUiString(Shape::RbnOutRectangle), this);
    m_centre = NewNamed<QRadioButton>(QStringLiteral("RbnCircel"), GetUiString(Shape::RbnCircel), this);
    // The bounding rectangle is the default choice; the stored record can switch it to the centre
    // when linkStored runs showOutRectangle.
    m_outRectangle->setChecked(true);
    auto *rectangle = new QGridLayout;
    m_fields = new TRectangleFields(*this, *rectangle, 0);
    m_centreX = numberBox(this, "RdtCircleX");
    m_centreY = numberBox(this, "RdtCircleY");
    m_radius = numberBox(this, "RdtRadius");
    auto *centre = new QGridLayout;
    headingRow(this, *centre, 0, false);
    coordinateRow(this, *centre, 1, GetUiString(Shape::Centre), m_centreX, m_centreY);
    centre->addWidget(label(this, GetUiString(Shape::RdtRadius)), 2, 0);
    centre->addWidget(m_radius, 2, 1);
    auto *filled = checkBox(this, "CbxFilledCircle", GetUiString(Shape::CbxFilledCircle));
    auto *defineArea = checkBox(this, "CbxDefineArea", GetUiString(Shape::CbxDefineArea));
    body()->addWidget(m_outRectangle);
    body()->addLayout(rectangle);
    body()->addWidget(m_centre);
    body()->addLayout(centre);
    body()->addWidget(filled);
    body()->addWidget(defineArea);
    // Only one button is connected: checking either one unchecks the other, so this toggled signal
    // fires on every switch.
    connect(m_outRectangle, &QRadioButton::toggled, this, &TFrmDigitalCircle::follow);
    TFieldLinks<TCircleInfo> links = m_fields->Links<TCircleInfo>();
    // Unchecking a radio button leaves it checked: the other one is checked instead.
    auto showOutRectangle = [this](bool out) { (out ? m_outRectangle : m_centre)->setChecked(true); };
    auto readOutRectangle = [this] { return m_outRectangle->isChecked(); };
    // IsSetOutRectangle has no single box of its own, so it is linked through the show and read
    // lambdas above.
    links.insert(links.end(),
        { { m_centreX, &TCircleInfo::CenterPointX }, { m_centreY, &TCircleInfo::CenterPointY },
            { m_radius, &TCircleInfo::Radius },
            { &TCircleInfo::IsSetOutRectangle, showOutRectangle, readOutRectangle },
            { filled, &TCircleInfo::IsFilled }, { defineArea, &TCircleInfo::IsDefineArea } });
    linkStored(std::move(links));
    // Called after linkStored so the enabled fields match the stored choice as well as the default
    // one.
    follow();
}

void TFrmDigitalCircle::follow()
{
    const bool rectangle = m_outRectangle->isChecked();
    // In rectangle mode the shared fields follow their own check box and the centre and radius are
    // off; in centre mode the whole rectangle group is off and the centre and radius are on.
    m_fields->SetEnabled(rectangle);
    m_centreX->setEnabled(!rectangle);
    m_centreY->setEnabled(!rectangle);
    m_radius->setEnabled(!rectangle);
}

bool TFrmDigitalCircle::place(TPatternGrid &grid, QString &)
{
    PlaceCircle(grid, Info());
    return true;
}

// ---- Copy area ----------------------------------------------------------------------------

// The section keeps its key names "LeftBottomX/Y" for the top-left corner: settings files
// written before read the same.
TFrmDigitalCopy::TFrmDigitalCopy(TCopier copier, QWidget *parent)
    : TStoredShapeWindow("FrmDigitalCopy", parent)
    , m_copier(std::move(copier))
{
    setWindowTitle(GetUiString(Shape::Copy_Caption));
    QSpinBox *startX = numberBox(this, "RdtStartX"), *startY = numberBox(this, "RdtStartY");
    QSpinBox *width = numberBox(this, "RdtWidth"), *height = numberBox(this, "RdtHeight");
    auto *grid = new QGridLayout;
    headingRow(this, *grid, 0, true);
    coordinateRow(this, *grid, 1, GetUiString(Shape::Copy_Start), startX, startY);
    grid->addWidget(label(this, GetUiString(Shape::Warp_Count)), 2, 1);
    grid->addWidget(label(this, GetUiString(Shape::Weft_Count)), 2, 2);
    grid->addWidget(width, 3, 1);
    grid->addWidget(height, 3, 2);
    body()->addLayout(grid);
    linkStored({ { startX, &TCopyAreaInfo::LeftBottomX }, { startY, &TCopyAreaInfo::LeftBottomY },
        { width, &TCopyAreaInfo::Width }, { height, &TCopyAreaInfo::Height } });
}

bool TFrmDigitalCopy::place(TPatternGrid &grid, QString &error)
{
    QRect area;
    // CopyAreaCells turns the typed corner and size into a cell rectangle measured against the
    // picture's width and height, and fails with a reason when it cannot.
    if (!CopyAreaCells(Info(), grid.Picture().width(), grid.Picture().height(), area, &error))
        return false;
    // Without a copier the copy is refused and the window stays open.
    return m_copier && m_copier(grid, area, &error);
}

// ---- Paste to -----------------------------------------------------------------------------

TFrmPasteTo::TFrmPasteTo(TPaster paster, QWidget *parent)
    : TStoredShapeWindow("FrmPasteTo", parent)
    , m_paster(std::move(paster))
{
    setWindowTitle(GetUiString(Shape::PasteTo_Caption));
    QSpinBox *pasteX = numberBox(this, "RdtPasteX"), *pasteY = numberBox(this, "RdtPasteY");
    auto *grid = new QGridLayout;
    headingRow(this, *grid, 0, true);
    coordinateRow(this, *grid, 1, GetUiString(Shape::Paste_Position), pasteX, pasteY);
    body()->addLayout(grid);
    linkStored({ { pasteX, &TPasteInfo::LeftTopX }, { pasteY, &TPasteInfo::LeftTopY } });
}

bool TFrmPasteTo::place(TPatternGrid &grid, QString &error)
{
    TPoint cell;
    // PasteToCell checks the typed position against the picture's size and gives the cell for the
    // pasted piece's top-left.
    if (!PasteToCell(Info(), grid.Picture().width(), grid.Picture().height(), cell, &error))
        return false;
    // Without a paster the paste is refused and the window stays open.
    return m_paster && m_paster(grid, cell, &error);
}
