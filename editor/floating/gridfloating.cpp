// The floating objects of the pattern grid: taking a piece up, moving it, stamping it where
// it lies, and following the undo store, which owns every piece as the step that made it.
#include "editor/floating/gridfloating.h"

#include "editor/grid/patterngrid.h"

#include "core/base/cursors.h"
#include "editor/floating/floatingpicture.h"
#include "editor/floating/insertword.h"
#include "editor/shapes/customline.h"
#include "editor/tools/toolbox.h"

#include <QCursor>

#include <algorithm>
#include <atomic>

namespace {

// The pointer over a frame handle: the size cursor of its direction (Qt shapes are given
// as negative cursor ids), the turning cursor for the rotation handle.
int handleCursor(int handle)
{
    switch (handle) {
    case 0:
    case 4:
        return -int(Qt::SizeFDiagCursor);
    case 2:
    case 6:
        return -int(Qt::SizeBDiagCursor);
    case 1:
    case 5:
        return -int(Qt::SizeVerCursor);
    case 3:
    case 7:
        return -int(Qt::SizeHorCursor);
    case 8:
        return crRotate;
    default:
        return crMovingArea;
    }
}

// The newest step of the undo side that is not a settings-only step.
const TUndoData *newestEditStep(const TUndo &store)
{
    for (auto it = store.UndoSteps.rbegin(); it != store.UndoSteps.rend(); ++it)
        if ((*it)->Kind != TUndoKind::State)
            return it->get();
    return nullptr;
}

// Moves the step that made object, and the object with it, to the top of the undo side;
// false when the store holds no such object. Objects pair with their steps in order: the
// k-th object of the list belongs to the k-th step of its kind.
bool bringObjectStepToTop(TUndo &store, TUndoObjectList &objects, TUndoKind kind, const void *object)
{
    auto held
        = std::find_if(objects.begin(), objects.end(), [object](const auto &o) { return o.get() == object; });
    if (held == objects.end())
        return false;
    const auto k = std::distance(objects.begin(), held);
    std::ptrdiff_t seen = -1;
    auto step = std::find_if(store.UndoSteps.begin(), store.UndoSteps.end(),
        [&seen, k, kind](const TUndoStep &s) { return s->Kind == kind && ++seen == k; });
    if (step == store.UndoSteps.end())
        return false;
    std::rotate(step, step + 1, store.UndoSteps.end());
    std::rotate(held, held + 1, objects.end());
    return true;
}

} // namespace

TGridFloating::TGridFloating(TPatternGrid &grid)
    : m_grid(grid)
{
    // The clipboard mark tells this grid from every other one of the process.
    static std::atomic<std::uint64_t> gridCount { 0 };
    m_gridId = ++gridCount;
}

TUndo *TGridFloating::store() const
{
    return m_grid.m_undoStore.get();
}

bool TGridFloating::HasFloatingObject()
{
    checkFloatingObjects();
    return m_floatingBitmap || m_floatingText;
}

void TGridFloating::forgetFloatingObjects()
{
    m_floatingBitmap = nullptr;
    m_floatingText = nullptr;
    m_floatingHidden = false;
    m_floatingTaken = false;
    m_floatingDragged = false;
}

// A piece lives in the undo side's list; once its step left that side (undone, or dropped
// as the oldest step) the next step may free it, so the grid lets go of it at once.
void TGridFloating::checkFloatingObjects()
{
    if (!store()) {
        forgetFloatingObjects();
        return;
    }
    const auto held = [](const TUndoObjectList &list, const void *object) {
        return std::any_of(list.begin(), list.end(), [object](const auto &o) { return o.get() == object; });
    };
    if (m_floatingBitmap && !held(store()->UndoBitmaps, m_floatingBitmap))
        m_floatingBitmap = nullptr;
    if (m_floatingText && !held(store()->UndoTexts, m_floatingText))
        m_floatingText = nullptr;
}

void TGridFloating::AttachFloatingBitmap(std::unique_ptr<TBmp> bitmap, TPoint pos)
{
    if (!bitmap)
        return;
    DropFloatingObjects();
    TBmp *piece = bitmap.get();
    piece->SetOnHandleChange([this](TBmp &, int handle) { m_grid.Tools().SetCursor(handleCursor(handle)); });
    piece->SetOnActivate([this](TBmp &) { m_grid.Repaint(); });
    piece->SetOnDeactivate([this](TBmp &) { m_grid.Repaint(); });
    piece->SetPictureCanvas(&m_grid.Picture());
    if (piece->ColorFilter()) {
        piece->UpdateTransparentFromUsage();
    } else {
        TColorSet transparent = m_grid.Colors().TransColorSet();
        if (piece->KeyIndex() >= 0)
            transparent.set(std::size_t(piece->KeyIndex()));
        piece->SetTransparentColors(transparent);
    }
    piece->SetHorzScale(m_grid.View().ScaleX());
    piece->SetVertScale(m_grid.View().ScaleY());
    if (m_grid.SelectionRegion().isEmpty())
        piece->UpdateFrame(pos);
    piece->SetActive(true);
    piece->SetShowFrame(true);
    store()->PushObjectStep(TUndoKind::Bitmap, std::move(bitmap));
    m_floatingBitmap = piece;
    showAttached();
}

bool TGridFloating::stampFloatingBitmap(bool record)
{
    TBmp *piece = m_floatingBitmap;
    if (!piece || m_floatingHidden || m_grid.Picture().isNull())
        return false;
    piece->SetShowFrame(true); // a drag still under way ends where it is
    piece->SetPictureCanvas(&m_grid.Picture());
    if (!piece->StampOntoPicture())
        return false;
    if (record)
        recordStampedBox(piece->Bounds());
    return true;
}

void TGridFloating::recordStampedBox(const TRect &bounds)
{
    const TRect box { std::max(0, bounds.Left), std::max(0, bounds.Top),
        std::min(m_grid.Picture().width() - 1, bounds.Right),
        std::min(m_grid.Picture().height() - 1, bounds.Bottom) };
    // The grid lets go of the floating object before the step is recorded: a store at its
    // step limit frees the oldest step, which may be the object's own.
    forgetFloatingObjects();
    if (box.Left <= box.Right && box.Top <= box.Bottom)
        m_grid.RecordRectUndoStep(box, false, false);
    m_grid.View().RebuildReducedView();
}

void TGridFloating::DropFloatingObjects()
{
    ++m_grid.m_wholePictureChanges;
    checkFloatingObjects();
    if (!m_floatingBitmap && !m_floatingText)
        return;
    // While a step is replayed the pieces only follow the store: nothing is stamped.
    if (!m_replayingFloating && !stampFloatingText(true))
        stampFloatingBitmap(true);
    forgetFloatingObjects();
    m_grid.Repaint();
    m_grid.NotifyEditState();
}

void TGridFloating::ReleaseFloatingObjects()
{
    checkFloatingObjects();
    if (m_floatingText)
        m_floatingText->SetFontColor(
            GetPaletteColor(m_grid.Palette(), m_grid.Colors().TextIndex()), m_grid.Colors().TextIndex());
    DropFloatingObjects();
}

bool TGridFloating::DropShownObject()
{
    if (!HasFloatingObject() || m_floatingHidden)
        return false;
    DropFloatingObjects();
    m_grid.Repaint();
    return true;
}

void TGridFloating::takeUpFloatingText(TInsertWord &text)
{
    text.SetOnHandleHit(
        [this](TInsertWord &, int handle) { m_grid.Tools().SetCursor(handleCursor(handle)); });
    text.SetOnStateChange([this](TInsertWord &) { m_grid.Repaint(); });
    text.SetPictureCanvas(&m_grid.Picture());
    text.SetWorkCanvas(m_grid.View().CellImage());
    text.SetScaleX(m_grid.View().ScaleX());
    text.SetScaleY(m_grid.View().ScaleY());
    text.SetActive(true);
    text.SetShowHandles(1);
    text.CancelDrag();
}

void TGridFloating::AttachFloatingText(std::unique_ptr<TInsertWord> text)
{
    if (!text)
        return;
    DropFloatingObjects();
    TInsertWord *shown = text.get();
    takeUpFloatingText(*shown);
    store()->PushObjectStep(TUndoKind::Text, std::move(text));
    m_floatingText = shown;
    showAttached();
}

void TGridFloating::showAttached()
{
    m_floatingHidden = false;
    checkFloatingObjects();
    m_grid.Selection().ClearRegion();
    m_grid.NotifyEditState();
}

void TGridFloating::FollowReplay(int mode)
{
    switch (mode) {
    case 1:
    case 2:
        // Before a replay: shown or hidden, the piece is not stamped meanwhile.
        m_replayingFloating = true;
        checkFloatingObjects();
        m_floatingHidden = mode == 1 && (m_floatingBitmap || m_floatingText);
        break;
    case 3:
        checkFloatingObjects();
        if (!stampFloatingText(false))
            stampFloatingBitmap(false);
        break;
    default: {
        // After a replay: the piece of the newest step floats again; any other is let go.
        m_replayingFloating = false;
        forgetFloatingObjects();
        const TUndoData *top = store() ? newestEditStep(*store()) : nullptr;
        if (top && top->Kind == TUndoKind::Bitmap && !store()->UndoBitmaps.empty()) {
            m_floatingBitmap = dynamic_cast<TBmp *>(store()->UndoBitmaps.back().get());
            if (m_floatingBitmap) {
                m_floatingBitmap->SetPictureCanvas(&m_grid.Picture());
                m_floatingBitmap->SetActive(true);
                m_floatingBitmap->SetShowFrame(true);
            }
        }
        if (top && top->Kind == TUndoKind::Text && !store()->UndoTexts.empty()) {
            m_floatingText = dynamic_cast<TInsertWord *>(store()->UndoTexts.back().get());
            if (m_floatingText) {
                takeUpFloatingText(*m_floatingText);
                m_floatingText->SetFontColor(GetPaletteColor(m_grid.Palette(), m_grid.Colors().TextIndex()),
                    m_grid.Colors().TextIndex());
            }
        }
        m_grid.Repaint();
        break;
    }
    }
}

bool TGridFloating::MoveFloatingObject(int dx, int dy)
{
    checkFloatingObjects();
    if ((m_floatingBitmap || m_floatingText) && !m_floatingHidden && store() && !store()->RedoSteps.empty()) {
        // As for a drag: what was undone before the piece moved can no longer be redone
        // onto it.
        store()->ClearRedoSide();
        m_grid.NotifyUndoState();
    }
    if (!m_floatingBitmap && m_floatingText) {
        const TPoint p = m_floatingText->Position();
        m_floatingText->SetPosition({ p.X + dx, p.Y + dy });
        m_grid.Repaint();
        return true;
    }
    if (!m_floatingBitmap)
        return false;
    const TRect r = m_floatingBitmap->SelRect();
    m_floatingBitmap->UpdateFrame({ r.Left + dx, r.Top + dy });
    m_grid.Repaint();
    return true;
}

// The piece's step is brought to the top of the undo side and undone: the piece goes with
// it, and Redo brings it back.
void TGridFloating::RemoveFloatingObject()
{
    checkFloatingObjects();
    TUndo *undo = store();
    if (!undo)
        return;
    bool onTop = false;
    if (m_floatingText && !m_floatingHidden)
        onTop = bringObjectStepToTop(*undo, undo->UndoTexts, TUndoKind::Text, m_floatingText);
    else if (m_floatingBitmap)
        onTop = bringObjectStepToTop(*undo, undo->UndoBitmaps, TUndoKind::Bitmap, m_floatingBitmap);
    if (!onTop)
        return;
    m_grid.Undo();
    m_grid.NotifyEditState();
}

bool TGridFloating::TakeFloatingAt(TPoint cell)
{
    checkFloatingObjects();
    m_floatingTaken = false;
    m_floatingDragged = false;
    if (!m_floatingBitmap && m_floatingText && !m_floatingHidden) {
        m_floatingTaken = m_floatingText->HitTest(cell) != nullptr;
        m_floatingDragLast = cell;
        m_grid.Repaint();
        return m_floatingTaken;
    }
    if (!m_floatingBitmap || m_floatingHidden)
        return false;
    m_floatingTaken = m_floatingBitmap->SelectAt(cell) != nullptr;
    m_floatingDragLast = cell;
    m_grid.Repaint();
    return m_floatingTaken;
}

bool TGridFloating::TakeFloatingInside(TPoint cell)
{
    checkFloatingObjects();
    m_floatingTaken = false;
    m_floatingDragged = false;
    if (!m_floatingBitmap || m_floatingHidden)
        return false;
    m_floatingBitmap->GrabInside();
    m_floatingTaken = true;
    m_floatingDragLast = cell;
    return true;
}

void TGridFloating::DragFloatingTo(TPoint cell, bool shift, bool ctrl)
{
    checkFloatingObjects();
    if (!m_floatingTaken || (!m_floatingBitmap && !m_floatingText))
        return;
    if (!m_floatingDragged) {
        // What was undone before the piece moved can no longer be redone onto it.
        store()->ClearRedoSide();
        m_floatingDragged = true;
        m_grid.NotifyUndoState();
    }
    const int dx = shift ? 0 : cell.X - m_floatingDragLast.X;
    const int dy = ctrl ? 0 : cell.Y - m_floatingDragLast.Y;
    if (!m_floatingBitmap) {
        // The text moves its own idea of the pointer on: a side stretched by whole
        // characters went a little less far than the pointer.
        if (dx != 0 || dy != 0)
            m_floatingText->Drag(dx, dy, m_floatingDragLast);
        m_grid.Repaint();
        return;
    }
    m_floatingDragLast = cell;
    if (dx == 0 && dy == 0)
        return;
    m_floatingBitmap->DragHandleTo(dx, dy, cell);
    m_grid.Repaint();
}

void TGridFloating::EndFloatingDrag()
{
    checkFloatingObjects();
    if (m_floatingTaken && m_floatingBitmap)
        m_floatingBitmap->SetShowFrame(true);
    if (m_floatingText) {
        m_floatingText->SetShowHandles(1);
        m_floatingText->CancelDrag();
    }
    m_floatingTaken = false;
    m_floatingDragged = false;
    m_grid.Tools().SetCursor(crMovingArea);
    m_grid.Repaint();
    m_grid.NotifyUndoState();
}

void TGridFloating::HoverFloatingCursor(TPoint cell)
{
    checkFloatingObjects();
    if (m_floatingBitmap && !m_floatingHidden && m_floatingBitmap->HitTestHandle(cell, false))
        return; // the handle's cursor is set by the piece
    if (!m_floatingBitmap && m_floatingText && !m_floatingHidden) {
        m_grid.Tools().SetCursor(handleCursor(m_floatingText->HandleAt(cell)));
        return;
    }
    m_grid.Tools().SetCursor(crMovingArea);
}

void TGridFloating::IncludeTransColor(std::uint8_t index)
{
    TColorSet colors = m_grid.Colors().TransColorSet();
    colors.set(index);
    m_grid.Colors().SetTransColorSet(colors);
}

void TGridFloating::ExcludeTransColor(std::uint8_t index)
{
    TColorSet colors = m_grid.Colors().TransColorSet();
    colors.reset(index);
    m_grid.Colors().SetTransColorSet(colors);
}

// Every piece the store keeps, shown or waiting on either side, takes the change: one taken
// up again by undo or redo shows the colours the grid has now.
void TGridFloating::FollowTransColors(const TColorSet &changed, const TColorSet &colors)
{
    if (changed.none() || !store())
        return;
    for (const TUndoObjectList *list : { &store()->UndoBitmaps, &store()->RedoBitmaps })
        for (const auto &o : *list)
            if (auto *piece = dynamic_cast<TBmp *>(o.get()))
                for (int i = 0; i < 256; ++i)
                    if (changed.test(std::size_t(i)))
                        colors.test(std::size_t(i)) ? piece->AddTransparentColor(std::uint8_t(i))
                                                    : piece->RemoveTransparentColor(std::uint8_t(i));
    m_grid.Repaint();
}

// The floating text takes the chosen colour as its font colour, and the index it is
// stamped in: the text index when the colour is the text colour just chosen, else the
// first entry of that colour.
void TGridFloating::FollowColorChoice(TColor color)
{
    checkFloatingObjects();
    if (!m_floatingText)
        return;
    const TPalette256 &palette = m_grid.Palette();
    const int textIndex = m_grid.Colors().TextIndex();
    const int index
        = GetPaletteColor(palette, textIndex) == color ? textIndex : FindPaletteColorIndex(color, palette);
    m_floatingText->SetFontColor(color, index);
}

void TGridFloating::ApplyViewScales()
{
    if (!store())
        return;
    for (const TUndoObjectList *list : { &store()->UndoBitmaps, &store()->RedoBitmaps })
        for (const auto &o : *list)
            if (auto *piece = dynamic_cast<TBmp *>(o.get())) {
                piece->SetHorzScale(m_grid.View().ScaleX());
                piece->SetVertScale(m_grid.View().ScaleY());
            }
    for (const TUndoObjectList *list : { &store()->UndoTexts, &store()->RedoTexts })
        for (const auto &o : *list)
            if (auto *text = dynamic_cast<TInsertWord *>(o.get())) {
                text->SetScaleX(m_grid.View().ScaleX());
                text->SetScaleY(m_grid.View().ScaleY());
            }
}

bool TGridFloating::FlipFloatingBitmap(bool horizontal)
{
    checkFloatingObjects();
    if (!m_floatingBitmap)
        return false;
    horizontal ? m_floatingBitmap->FlipHorizontal() : m_floatingBitmap->FlipVertical();
    m_grid.Repaint();
    return true;
}

bool TGridFloating::TurnFloatingBitmap(double delta)
{
    checkFloatingObjects();
    if (!m_floatingBitmap)
        return false;
    m_floatingBitmap->TurnBy(delta);
    m_grid.Repaint();
    return true;
}

void TGridFloating::paintFloatingBitmap() const
{
    if (!m_floatingBitmap || m_floatingHidden || m_grid.View().PictureSource())
        return;
    m_floatingBitmap->SetFrameCanvas(m_grid.View().CellImage());
    m_floatingBitmap->SetViewMapping(-m_grid.View().LeftCol(), -m_grid.View().TopRow());
    m_floatingBitmap->DrawWithFrame();
}

void TGridFloating::PaintFloatingObjects() const
{
    paintFloatingBitmap();
    paintFloatingText();
}
