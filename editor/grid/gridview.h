#pragma once
// TGridView: how one pattern grid is shown, without widgets. The grid (patterngrid.h) holds
// the document: picture, palette, pens, undo history, tools. Its view holds what only the
// screen needs: the layout of the cells (counts, scroll position, cell sizes, grid lines and
// their colours), the zoom level with the reduced view below one pixel per cell, the
// off-screen painting, the navigator's link to another grid's picture and its frame, the
// colour flash and the cross-hair. The window that shows the grid (editor/ui/
// patterngridview.h) hands the view the client size, the scroll position and the pointer,
// and puts the painted image on screen.
//
// Zoom: level 9 shows one screen pixel per cell; from 9 to 24 the horizontal cell pitch
// is level - 8 pixels and the vertical pitch follows the ratio of warp density to weft
// density (the document's, read from the grid); below 9 a nearest-neighbour reduced view
// of the picture is shown, scaled by (level + 1) / 10 across and by that times the density
// ratio down. The reduced view is never stored whole: painting maps each visible reduced
// cell to its picture cell, so that neither memory nor time depends on the picture's size.

#include "core/palette/palette.h"
#include "core/settings/settings.h"
#include "editor/grid/cellgridlayout.h"

#include <QImage>

#include <vector>

class TPatternGrid;

// What the model asks of the window that shows it.
class TPatternGridViewport {
public:
    virtual ~TPatternGridViewport() = default;
    // The cell sizes, counts or scroll position changed: scroll ranges follow.
    virtual void LayoutChanged() = 0;
    virtual void Repaint() = 0;
    // The tool wants the 250 ms tool timer (a held spray) on or off; each tick calls
    // TGridToolBox::TimerTick.
    virtual void SetToolTimer(bool) { }
    // The pointer cursor of the tool changed (TGridToolBox::Cursor).
    virtual void ToolCursorChanged() { }
    // Whether the window follows the pointer out of its cells while a button is held.
    virtual void SetAutoScroll(bool) { }
};

class TGridView {
public:
    static constexpr int BaseZoomLevel = 9; // one screen pixel per cell
    static constexpr int MaxZoomLevel = 24;

    // The view of grid, which owns it; only reads and notifies the grid.
    explicit TGridView(TPatternGrid &grid);
    TGridView(const TGridView &) = delete;
    TGridView &operator=(const TGridView &) = delete;

    void SetViewport(TPatternGridViewport *viewport) { m_viewport = viewport; }
    TPatternGridViewport *Viewport() const { return m_viewport; }
    // The window's two calls: new scroll ranges, and a paint.
    void LayoutChanged();
    void Repaint();

    // --- The cell layout (the fields of the cell grid control) ----------------------
    // The counts are the view's: the picture's size from level 9 up, the reduced view's
    // below.
    TIDrawGridLayout &Grid() { return m_grid; }
    const TIDrawGridLayout &Grid() const { return m_grid; }
    int ColCount() const { return m_grid.ColCount(); }
    int RowCount() const { return m_grid.RowCount(); }
    int LeftCol() const { return m_grid.LeftCol(); }
    int TopRow() const { return m_grid.TopRow(); }
    int GridLineWidth() const { return m_grid.GridLineWidth; }
    int DefaultColWidth() const { return m_grid.DefaultColWidth; }
    int DefaultRowHeight() const { return m_grid.DefaultRowHeight; }
    // Ignored at levels up to 9 while the width is already 0.
    void SetGridLineWidth(int value);
    // Scrolling; the refresh notification follows a change.
    void SetLeftCol(int value);
    void SetTopRow(int value);
    void SetClientSize(int width, int height);
    void TopLeftChanged();
    // The line colours are the cell layout's, so that the window that shows the grid and
    // the painting read one and the same colour. The setters repaint.
    TColor LineColor() const { return m_grid.LineColor(); } // silver is kept as grey
    TColor CompartLineColor() const { return m_grid.CompartLineColor(); }
    void SetLineColor(TColor value);
    void SetCompartLineColor(TColor value);

    // --- Zoom (gridviewzoom.cpp) ------------------------------------------------------
    int ZoomLevel() const { return m_zoomLevel; }
    int PrevZoomLevel() const { return m_prevZoomLevel; }
    // The reduced-view factors (1.0 from level 9 up), as the last SetZoom worked them out.
    double ScaleX() const { return m_scaleX; }
    double ScaleY() const { return m_scaleY; }
    // The level (kept within 0 .. MaxZoomLevel) with the cell sizes, grid lines, scale
    // factors and counts that follow from it.
    void SetZoom(int level);
    // The zoom commands: SetZoom telling the main window only what a zoom changes (the
    // zoom state and the cell size), so that a step costs about one paint of the view.
    void ZoomTo(int level);
    void ZoomIn();
    void ZoomOut();
    // The factors of the current level and densities; stored as ScaleX and ScaleY.
    double CalcReducedScaleX();
    double CalcReducedScaleY();
    // The counts follow the shown picture at the current level (below level 9 the reduced
    // view); tells nobody.
    void ApplyZoomCounts();
    // Below level 9: the reduced view follows the picture and the counts; else nothing.
    void RebuildReducedView();
    // The picture cell that reduced cell (x, y) shows (nearest neighbour, never blended).
    int ReducedSourceCol(int x) const;
    int ReducedSourceRow(int y) const;
    // The reduced view as a picture (ColCount x RowCount below level 9), for readers
    // that need it whole.
    QImage ReducedBitmap() const;

    // --- Painting (gridviewpaint.cpp) -------------------------------------------------
    // Paints the client area into buffer (resized to the client size when needed).
    // Painting changes nothing of the grid (the unit outline only learns where the view
    // starts).
    void Paint(QImage &buffer) const;
    // Number of visible columns and rows painted (one partly visible cell included).
    int PaintColCount() const;
    int PaintRowCount() const;
    // The image of the visible cells at one pixel per cell, on which the drawing objects,
    // the floating objects and the unit outline draw their shapes while the view paints.
    QImage *CellImage() const { return &m_viewBitmap; }

    // --- The navigator (gridviewnavigator.cpp) ----------------------------------------
    // A navigator grid shows another grid's picture and palette without holding them: no
    // copy is made, so the source's next cell write never copies a large picture because
    // of the navigator. The grid stops owning a picture (it tells the main window
    // nothing) and shows one pixel per cell. The source must outlive the reference;
    // ShowPictureOf(nullptr) drops it and shows nothing.
    void ShowPictureOf(const TPatternGrid *source);
    const TPatternGrid *PictureSource() const { return m_pictureSource; }
    // (LeftCol, TopRow, last fully visible column, last fully visible row), in grid cells.
    TRect GetVisibleCellRect() const;
    // Scrolls so that r (grid cells; right and bottom one past the last cell) is shown: a
    // rectangle against the last column or row scrolls as far as the grid goes, any other
    // to its left column and top row (a top or left of 1 counts as 0).
    void SetVisibleCellRect(const TRect &r);
    // The refresh notification with 0: the navigator's frame follows the view.
    void NotifyViewChanged();
    // Drawn over a navigator grid, in the pixels of the paint buffer before scrolling;
    // empty = none. Repaints.
    const TRect &NavigatorFrame() const { return m_navigatorFrame; }
    void SetNavigatorFrame(const TRect &frame);

    // --- Colour flash (gridviewflash.cpp) ---------------------------------------------
    // The cells of the fore colour blink white and black on screen, one colour per tick,
    // for FlashTime seconds of FlashFrequence-millisecond ticks; the main window is
    // disabled meanwhile. Only the colours painted change: the palette and the picture's
    // colour table are never written, so nothing of the document can be left blinking.
    // A flash asked for during a flash is ignored. The caller drives the ticks.
    void StartFlash(int tag);
    // One tick; true when the flash ended with it (the colour is shown as it was).
    bool FlashTick();
    // Ends a running flash at once; nothing without one.
    void StopFlash();
    bool Flashing() const { return m_flash.Active; }
    int FlashTag() const { return m_flash.Tag; }
    // The palette index that blinks (the fore index at the start).
    int FlashIndex() const { return m_flash.Index; }
    // The colour painted for index: the palette's, or the blink colour during a flash.
    QRgb PaintedColor(int index) const;

    // --- Cross-hair ---------------------------------------------------------------------
    // The cross-hair over the cell under the pointer, from the "CursorStyle" settings.
    void SetCrossHair(const TCursorStyleOption &style);
    const TCursorStyleOption &CrossHair() const { return m_crossHair; }
    // The last cell reported under the pointer; (-1, -1) once a repaint has wiped out
    // what was drawn for it.
    TPoint LastCell() const { return m_lastCell; }
    void SetLastCell(TPoint cell) { m_lastCell = cell; }

private:
    void calcCellSize();
    // The level with its cell sizes, grid lines, scale factors and counts; tells nobody.
    void applyZoomLevel(int level);
    void buildReducedMaps();
    // What is painted: the source's picture and palette for a navigator, else the grid's.
    const QImage &shownPicture() const;
    const TPalette256 &shownPalette() const;
    // The steps of Paint (gridviewpaint.cpp), in their order.
    struct TPaintLayout;
    TPaintLayout paintLayout() const;
    bool paintVisibleCells(const QImage &picture, const TPaintLayout &layout) const;
    void paintRepeatOutline() const;
    void paintShapes() const;
    void prepareGridLines(const TPaintLayout &layout) const;
    void stretchCells(QImage &buffer, const TPaintLayout &layout) const;
    void paintCompartLines(QImage &buffer, const TPaintLayout &layout) const;
    void paintVertexMarkers(QImage &buffer) const;
    void paintNavigatorFrame(QImage &buffer) const;
    void paintCrossHair(QImage &buffer, const TPaintLayout &layout) const;

    TPatternGrid &m_owner;
    TIDrawGridLayout m_grid;
    TPatternGridViewport *m_viewport = nullptr;

    std::uint8_t m_zoomLevel = BaseZoomLevel;
    std::uint8_t m_prevZoomLevel = 16;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;

    TRect m_navigatorFrame;
    TPoint m_lastCell { -1, -1 };
    TCursorStyleOption m_crossHair;
    const TPatternGrid *m_pictureSource = nullptr; // a navigator's picture, not owned
    struct TFlashState {
        bool Active = false;
        int Index = 0;
        int Ticks = 0;
        int Tag = 0;
        QRgb Shown = 0;
    } m_flash;

    // Reduced view: picture column of each reduced column, picture row of each reduced row.
    std::vector<int> m_reducedCols;
    std::vector<int> m_reducedRows;
    // Painting scratch, kept between paints so that a paint allocates nothing; it holds
    // nothing of the grid's state.
    // m_viewBitmap is a view of m_viewStore's cells, which never shrinks.
    mutable QImage m_viewBitmap;
    mutable std::vector<QRgb> m_viewStore;
    mutable std::vector<int> m_stretchMap;
};
