/*
 * Builds the add-cloth-side window: two matching columns, left and right, each with a colour
 * image, a warp count and a weave panel. Clicking an image or panel makes that side the colour or
 * weave target. ColorPicked stores a palette index in the colour target's side, and TakeWeaveFile
 * loads a weave into the weave target's side. showSide redraws one side from its stored TClothSide
 * and the grid's palette, and both sides are redrawn whenever a target changes. OK passes both
 * sides to AddClothSides; on success it emits applied and closes.
 */
#include "editor/ui/clothsidewindow.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "editor/grid/patterngrid.h"
#include "editor/ui/colorswatch.h"
#include "weave/weavefile.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmAddClothSide::TFrmAddClothSide(TPatternGrid *grid, QObject *gridOwner, QWidget *parent)
    : TDocumentToolWindow("FrmAddClothSide", parent, TOwnerEnd::ClosesWindow)
{
    auto *layout = new QVBoxLayout(this);
    auto *sides = new QHBoxLayout;
    sides->addWidget(buildSide(Left));
    sides->addWidget(buildSide(Right));
    layout->addLayout(sides);
    addOkCancel(layout, [this] { Ok(); });
    // The grid is set before ApplyLanguage, so showSide reads colours from this grid's palette.
    SetGrid(grid, gridOwner);
    ApplyLanguage();
    // Left is the first colour target; this call also draws both sides.
    ChooseColorTarget(Left);
}

QWidget *TFrmAddClothSide::buildSide(TSideId side)
{
    TSideControls &c = m_sides[side];
    // The suffix gives each side distinct object names, such as "RdtWarpLeft" and "RdtWarpRight".
    const QString suffix = side == Left ? QStringLiteral("Left") : QStringLiteral("Right");
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    c.Caption = new QLabel(box);
    c.ColorLabel = new QLabel(box);
    c.WarpLabel = new QLabel(box);
    c.WeaveLabel = new QLabel(box);
    c.Swatch = new TColorSwatch(QStringLiteral("ImgColor") + suffix, box);
    c.Warps = NewNamed<QSpinBox>(QStringLiteral("RdtWarp") + suffix, box);
    c.Warps->setRange(0, 65535);
    c.WeavePanel = NewNamed<QPushButton>(QStringLiteral("PalWeave") + suffix, box);
    c.WeavePanel->setFlat(true);
    // The fill is needed so the Button colour that showSide sets in the palette is actually
    // painted.
    c.WeavePanel->setAutoFillBackground(true);
    grid->addWidget(c.Caption, 0, 0, 1, 2);
    grid->addWidget(c.ColorLabel, 1, 0);
    grid->addWidget(c.Swatch, 1, 1);
    grid->addWidget(c.WarpLabel, 2, 0);
    grid->addWidget(c.Warps, 2, 1);
    grid->addWidget(c.WeaveLabel, 3, 0);
    grid->addWidget(c.WeavePanel, 3, 1);
    connect(c.Swatch, &TColorSwatch::clicked, this, [this, side] { ChooseColorTarget(side); });
    connect(c.WeavePanel, &QPushButton::clicked, this, [this, side] { ChooseWeaveTarget(side); });
    return box;
}

void TFrmAddClothSide::ApplyLanguage()
{
    setWindowTitle(GetUiString(UiKey::MainMenu::Add_Side));
    for (TSideId side : { Left, Right }) {
        TSideControls &c = m_sides[side];
        c.Caption->setText(GetUiMessage(side == Left ? UiKey::String::Left_Side : UiKey::String::Right_Side));
        c.ColorLabel->setText(GetUiMessage(UiKey::String::Color));
        c.WarpLabel->setText(GetUiMessage(UiKey::String::WarpCount));
        c.WeaveLabel->setText(GetUiMessage(UiKey::String::Weave));
        // Redraws the side so a panel without a weave shows its text in the new language.
        showSide(side);
    }
    TDocumentToolWindow::ApplyLanguage();
}

TClothSide TFrmAddClothSide::Side(TSideId side) const
{
    // The warp count is read from the spin box, and the colour and weave come from the stored
    // side.
    TClothSide s = m_sides[side].Side;
    s.Warps = m_sides[side].Warps->value();
    return s;
}

QString TFrmAddClothSide::WeaveName(TSideId side) const
{
    return m_sides[side].WeaveName;
}

void TFrmAddClothSide::SetWarps(TSideId side, int warps)
{
    m_sides[side].Warps->setValue(warps);
}

// A side without a colour shows black; the weave target is blue with white text.
void TFrmAddClothSide::showSide(TSideId side)
{
    TSideControls &c = m_sides[side];
    const TPatternGrid *grid = Grid();
    const int index = c.Side.ColorIndex;
    QColor color = Qt::black;
    // A colour index outside 0 to 255, or having no grid, shows black.
    if (grid && index >= 0 && index <= 255) {
        const TPaletteEntry &e = grid->Palette()[index];
        color = QColor(e.Red, e.Green, e.Blue);
    }
    c.Swatch->SetColor(color);
    c.Swatch->SetTarget(m_colorTarget == side);
    c.WeavePanel->setText(
        c.WeaveName.isEmpty() ? GetUiMessage(UiKey::String::ClothSideNoWeave) : c.WeaveName);
    // Through the palette, which the panel's own background fill uses: a style sheet's
    // background is not drawn on a flat button, and its white text then stood on grey.
    QPalette colors = palette();
    if (m_weaveTarget == side) {
        colors.setColor(QPalette::Button, Qt::blue);
        colors.setColor(QPalette::ButtonText, Qt::white);
    }
    c.WeavePanel->setPalette(colors);
}

void TFrmAddClothSide::ChooseColorTarget(TSideId side)
{
    m_colorTarget = side;
    showSide(Left);
    showSide(Right);
}

void TFrmAddClothSide::ChooseWeaveTarget(TSideId side)
{
    m_weaveTarget = side;
    showSide(Left);
    showSide(Right);
}

void TFrmAddClothSide::ColorPicked(int index)
{
    // Indices outside 0 to 255 are ignored rather than cut to a byte.
    if (index < 0 || index > 255)
        return;
    m_sides[m_colorTarget].Side.ColorIndex = index;
    showSide(Left);
    showSide(Right);
}

bool TFrmAddClothSide::TakeWeaveFile(const QString &fileName)
{
    // A negative weave target means no panel has been chosen yet.
    if (m_weaveTarget < 0 || fileName.isEmpty())
        return false;
    TWeaveArray weave;
    QString error;
    // On a failed load, the error is shown and the side keeps its previous weave.
    if (!LoadWeaveFile(fileName, weave, &error)) {
        showMessage(error);
        return false;
    }
    TSideControls &c = m_sides[m_weaveTarget];
    c.Side.Weave = weave;
    // The panel shows the file name without its last extension; for example, "a.b.wvf" shows as
    // "a.b".
    c.WeaveName = QFileInfo(fileName).completeBaseName();
    showSide(TSideId(m_weaveTarget));
    return true;
}

bool TFrmAddClothSide::Ok()
{
    TPatternGrid *grid = Grid();
    if (!grid)
        return false;
    QString error;
    if (!AddClothSides(*grid, Side(Left), Side(Right), &error)) {
        // An empty error means the failure has nothing to report, so no message is shown.
        if (!error.isEmpty())
            showMessage(error);
        return false;
    }
    Q_EMIT applied();
    // The window closes only after a successful add; on failure it stays open for changes.
    close();
    return true;
}
