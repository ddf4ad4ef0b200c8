// The clipboard of the pattern grid: copying and cutting the selection as a floating
// picture, and pasting what the clipboard holds as one.
#include "editor/grid/patterngrid.h"

#include "core/base/error.h"
#include "core/palette/palettejoin.h"
#include "core/palette/regions.h"
#include "core/picture/clipboardpicture.h"
#include "core/picture/floatingblock.h"
#include "core/picture/imageproc.h"
#include "core/picture/picturelimits.h"
#include "core/picture/wordblock.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "editor/floating/floatingpicture.h"
#include "editor/floating/gridclipboard.h"
#include "editor/floating/insertword.h"
#include "editor/grid/palettechoice.h"
#include "editor/shapes/customline.h"
#include "editor/tools/toolbox.h"

#include <QCoreApplication>
#include <QMimeData>

#include <algorithm>
#include <array>
#include <functional>

namespace {

// The box of a non-empty area, inclusive, or false.
bool inclusiveBox(const TRect &exclusive, TRect &box)
{
    // An empty or inverted area gives false and leaves box untouched, so Cut fills nothing when
    // the clamped selection is empty.
    if (exclusive.Right <= exclusive.Left || exclusive.Bottom <= exclusive.Top)
        return false;
    // Right and bottom are exclusive here and inclusive in box: {2, 3, 5, 7} becomes {2, 3, 4, 6}.
    box = { exclusive.Left, exclusive.Top, exclusive.Right - 1, exclusive.Bottom - 1 };
    return true;
}

// The paste steps use this helper when they refuse a piece: the message goes to error, and Stopped
// ends PasteFromClipboard's format loop without trying the next format.
TPatternGrid::TPasteStep stopped(QString *error, const QString &message)
{
    Fail(error, message);
    return TPatternGrid::TPasteStep::Stopped;
}

} // namespace

// --- Clipboard -----------------------------------------------------------------------------

TGridClipboard &TPatternGrid::Clipboard() const
{
    // A grid given its own clipboard uses it; every other grid shares the system one.
    return m_clipboard ? *m_clipboard : SystemGridClipboard();
}

// The token reads as "pid:gridId", for example "4120:3". askPastePalette compares it byte for
// byte, so only pieces this grid wrote skip the palette question.
QByteArray TPatternGrid::ClipboardOwnerToken() const
{
    // A window handle of another time may name a newer window: the process and the grid's
    // own number name this grid alone.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(m_gridId);
}

bool TPatternGrid::ClipboardHasPiece() const
{
    // With no mime data there is nothing to paste.
    const QMimeData *data = Clipboard().MimeData();
    if (!data)
        return false;
    // Only the presence of a format is checked, not whether it decodes. The answer can be true
    // while PasteFromClipboard still finds nothing it can read.
    return data->hasImage() || data->hasFormat(ClipboardMimeType(CF_BMP))
        || data->hasFormat(ClipboardMimeType(CF_WORD)) || data->hasFormat(ClipboardMimeType(CF_256Bitmap));
}

void TPatternGrid::writeFloatingToClipboard(TBmp &piece)
{
    QByteArray block, shape;
    // WriteBlock fills block with the cells and shape with the piece's outline, if it has one.
    piece.WriteBlock(block, shape);
    // An empty block writes nothing, and the clipboard keeps what it held.
    if (block.isEmpty())
        return;
    auto *data = new QMimeData;
    data->setData(ClipboardMimeType(CF_BMP), block);
    if (!shape.isEmpty())
        data->setData(ClipboardMimeType(CF_BMP_Shape), shape);
    // The owner token goes with every piece written here. Pasting it back into this grid then asks
    // no palette question.
    data->setData(ClipboardMimeType(CF_Owner), ClipboardOwnerToken());
    Clipboard().SetMimeData(data);
}

bool TPatternGrid::copyRegion(const QRegion &region, const std::vector<std::uint8_t> &colors, bool withColor)
{
    // A null picture or an empty region copies nothing and returns false. Copy then goes on to the
    // floating objects.
    if (m_picture.isNull() || region.isEmpty())
        return false;
    // The region is clipped to the picture first. On a 100×80 picture, the rect (90, 70, 20, 20)
    // becomes (90, 70, 10, 10). A region wholly outside the picture gives false.
    const QRegion inside = region.intersected(QRect(0, 0, m_picture.width(), m_picture.height()));
    QImage box;
    TBmp piece;
    if (inside.isEmpty() || !CopyRegionBoxToBitmap(m_picture, box, inside) || !piece.Assign(box)
        || !piece.UpdateRegion(inside))
        return false;
    const QRect r = inside.boundingRect();
    // The frame sits at the corner of the region's bounding box, so the piece remembers where it
    // was taken from.
    piece.UpdateFrame({ r.x(), r.y() });
    if (withColor) {
        // Only the colour indices in colors are kept. The transparency is then worked out again
        // from the colours the piece uses.
        piece.SetColorFilter(true);
        for (std::uint8_t c : colors)
            piece.IncludeKeptColor(c);
        piece.UpdateTransparentFromUsage();
    }
    writeFloatingToClipboard(piece);
    NotifyEditState();
    return true;
}

bool TPatternGrid::CopyWholePicture()
{
    // checkFloatingObjects runs before the copy.
    checkFloatingObjects();
    // The whole picture is copied with no colour filter.
    return !m_picture.isNull() && copyRegion(QRegion(0, 0, m_picture.width(), m_picture.height()), {}, false);
}

bool TPatternGrid::Copy(const std::vector<std::uint8_t> &colors, bool withColor)
{
    checkFloatingObjects();
    // The order of sources is: the selected cells, then the floating text, then the floating
    // picture. Each one is tried only when the one before it copied nothing.
    if (copyRegion(SelectionRegion(), colors, withColor))
        return true;
    if (m_floatingText) {
        // A text GBK cannot hold is not copied: the person is told why.
        QByteArray block;
        QString why;
        // EncodeWordBlock fills why when it refuses. The reason is shown through the toolbox, and
        // the clipboard is left untouched.
        if (!EncodeWordBlock(m_floatingText->ToBlock(), block, &why)) {
            m_tools->ReportPickedTool(nullptr, GetUiMessage(UiKey::String::WordCopyRefused).arg(why));
            return false;
        }
        auto *data = new QMimeData;
        data->setData(ClipboardMimeType(CF_WORD), block);
        data->setData(ClipboardMimeType(CF_Owner), ClipboardOwnerToken());
        Clipboard().SetMimeData(data);
        NotifyEditState();
        return true;
    }
    if (m_floatingBitmap) {
        writeFloatingToClipboard(*m_floatingBitmap);
        NotifyEditState();
        return true;
    }
    return false;
}

bool TPatternGrid::Cut()
{
    // Copy runs with its default arguments. A failed copy cuts nothing.
    if (!Copy())
        return false;
    TRect box;
    // When the copy came from a floating object and the selection is empty, the box is empty.
    // Nothing is filled and no step is kept, but the cut still reports success.
    if (!m_picture.isNull()
        && inclusiveBox(ClampedRegionBox(SelectionRegion(), m_picture.width(), m_picture.height()), box)) {
        // The selected cells take the back colour index, and the step covers their inclusive box.
        FillRegionWithIndex(m_picture, SelectionRegion(), std::uint8_t(m_backIndex));
        RecordRectUndoStep(box, false, false);
        m_view.RebuildReducedView();
    }
    Repaint();
    NotifyEditState();
    return true;
}

TPoint TPatternGrid::defaultPastePos() const
{
    // The piece's corner at the middle of the view, in picture cells.
    const bool reduced = m_view.ZoomLevel() < BaseZoomLevel;
    // With LeftCol 10 and PaintColCount 40, col is 30. At reduced zoom, view columns and rows are
    // mapped back to picture cells.
    const int col = m_view.LeftCol() + m_view.PaintColCount() / 2,
              row = m_view.TopRow() + m_view.PaintRowCount() / 2;
    return { reduced ? m_view.ReducedSourceCol(col) : col, reduced ? m_view.ReducedSourceRow(row) : row };
}

bool TPatternGrid::askPastePalette(const QMimeData &data, QString *)
{
    // A piece this grid wrote shares its palette, so mode 0 is used and no palette joining
    // happens.
    if (data.data(ClipboardMimeType(CF_Owner)) == ClipboardOwnerToken()) {
        m_pasteMode = 0;
        return true;
    }
    TPaletteChoice choice = TPaletteChoice::Combine;
    // Combine is the default. Without an asker it is used silently, and a cancelled question stops
    // the paste.
    if (m_paletteAsker && !m_paletteAsker->AskPaletteChoice(TPaletteChoiceKind::Paste, choice))
        return false;
    // The choice is stored as its number, and joinPastedPalette acts only on 3 to 5.
    m_pasteMode = std::uint8_t(choice);
    return true;
}

// The piece and the document meet on one palette as PasteMode says; a document palette
// that changes is one whole-picture step.
bool TPatternGrid::joinPastedPalette(TBmp &piece, QString *error)
{
    // Modes outside 3 to 5 leave both palettes as they are.
    if (m_pasteMode < 3 || m_pasteMode > 5)
        return true;
    DropFloatingObjects();
    // Mode 4 maps the piece onto the document palette. The document itself is not touched.
    if (m_pasteMode == 4)
        return piece.MapToPalette(m_palette, error);
    // The work is done on a copy, so m_picture changes only when the palette or the cells really
    // differ.
    QImage document = m_picture;
    if (m_pasteMode == 3) {
        QImage companion = piece.Companion();
        // Mode 3 merges both palettes and maps the piece onto the merged one. Mode 5 makes the
        // document take the piece's palette.
        MergeTwoPicturePalettes(document, companion);
        TPalette256 joint;
        GetBitmapPalette(companion, joint);
        if (!piece.MapToPalette(joint, error))
            return false;
    } else {
        AdoptPalette(piece.Companion(), document);
    }
    TPalette256 now;
    GetBitmapPalette(document, now);
    // When nothing changed, no undo step is kept and nothing is redrawn.
    if (now == m_palette && document == m_picture)
        return true;
    m_picture = document;
    ReadPaletteFromPicture();
    notifyPalette();
    SaveImageUndoStep(error);
    RebuildDisplayBitmap();
    ApplyPalette(true);
    return true;
}

TPatternGrid::TPasteStep TPatternGrid::pasteFloatingBlock(
    const QMimeData &data, TPoint pos, bool atPos, QString *error)
{
    const QString type = ClipboardMimeType(CF_BMP);
    // A missing format returns Absent, and the next format is tried.
    if (!data.hasFormat(type))
        return TPasteStep::Absent;
    auto piece = std::make_unique<TBmp>();
    const QString shapeType = ClipboardMimeType(CF_BMP_Shape);
    // The shape is read whatever happens, but it is passed on only when its format is present.
    const QByteArray shape = data.data(shapeType);
    // A block that does not read counts as absent: the next format is tried.
    if (!piece->ReadBlock(data.data(type), data.hasFormat(shapeType) ? &shape : nullptr)
        || !piece->RebuildAll())
        return TPasteStep::Absent;
    if (!askPastePalette(data, error))
        return TPasteStep::Stopped;
    if (!joinPastedPalette(*piece, error))
        return TPasteStep::Stopped;
    // Only modes 3 and 4 change the piece's own palette, so only they need its colour key rebuilt.
    if (m_pasteMode == 3 || m_pasteMode == 4)
        piece->UpdateColorKey();
    if (atPos)
        m_selection.CancelRegionObject();
    // Without atPos, the piece lands at the middle of the view.
    AttachFloatingBitmap(std::move(piece), atPos ? pos : defaultPastePos());
    return TPasteStep::Pasted;
}

TPatternGrid::TPasteStep TPatternGrid::pastePlainImage(const QMimeData &data, QString *error)
{
    if (!data.hasImage())
        return TPasteStep::Absent;
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull())
        return TPasteStep::Absent;
    // Pictures above MaxPictureSide are refused with a message, not passed over, so no other
    // format is tried.
    if (image.width() > MaxPictureSide || image.height() > MaxPictureSide)
        return stopped(
            error, GetUiMessage(UiKey::String::PasteImageTooLarge).arg(image.width()).arg(image.height()));
    if (!CheckPictureBudget(image.width(), image.height(), 1, error))
        return TPasteStep::Stopped;
    auto piece = std::make_unique<TBmp>();
    // A picture that cannot be assigned counts as absent, and the next format is tried.
    if (!piece->Assign(image, error))
        return TPasteStep::Absent;
    // A plain image is never asked about: its palette is always merged (mode 3).
    m_pasteMode = 3;
    if (!joinPastedPalette(*piece, error))
        return TPasteStep::Stopped;
    piece->UpdateColorKey();
    if (!piece->UpdateTransformedImage(error))
        return TPasteStep::Stopped;
    const QRect r = SelectionRegion().boundingRect();
    // The pos and atPos arguments are not used here. The piece goes to the corner of the
    // selection's box, or to the view's top-left cell when nothing is selected.
    const TPoint at = SelectionRegion().isEmpty() ? TPoint { m_view.LeftCol(), m_view.TopRow() }
                                                  : TPoint { r.x(), r.y() };
    TBmp *shown = piece.get();
    AttachFloatingBitmap(std::move(piece), at);
    // The piece is written back as a block only if AttachFloatingBitmap kept it. A later paste
    // then finds the block first and, carrying this grid's token, skips the palette question.
    if (m_floatingBitmap == shown)
        writeFloatingToClipboard(*shown);
    return TPasteStep::Pasted;
}

TPatternGrid::TPasteStep TPatternGrid::paste256Bitmap(
    const QMimeData &data, TPoint pos, bool atPos, QString *error)
{
    const QString type = ClipboardMimeType(CF_256Bitmap);
    QImage picture;
    if (!data.hasFormat(type) || !DecodeClipboardPicture(data.data(type), picture))
        return TPasteStep::Absent;
    auto piece = std::make_unique<TBmp>();
    if (!piece->Assign(picture, error))
        return TPasteStep::Absent;
    if (!askPastePalette(data, error))
        return TPasteStep::Stopped;
    // The selection gives the piece its shape before the palettes are joined.
    if (!SelectionRegion().isEmpty())
        piece->UpdateRegion(SelectionRegion());
    if (!joinPastedPalette(*piece, error))
        return TPasteStep::Stopped;
    piece->UpdateColorKey();
    if (!piece->UpdateTransformedImage(error))
        return TPasteStep::Stopped;
    if (atPos)
        m_selection.CancelRegionObject();
    TBmp *shown = piece.get();
    AttachFloatingBitmap(std::move(piece), atPos ? pos : defaultPastePos());
    if (m_floatingBitmap == shown)
        writeFloatingToClipboard(*shown);
    return TPasteStep::Pasted;
}

TPatternGrid::TPasteStep TPatternGrid::pasteFloatingText(
    const QMimeData &data, TPoint pos, bool atPos, QString *error)
{
    const QString type = ClipboardMimeType(CF_WORD);
    if (!data.hasFormat(type))
        return TPasteStep::Absent;
    TWordBlock block;
    if (!DecodeWordBlock(data.data(type), block, error))
        return TPasteStep::Absent;
    auto text = std::make_unique<TInsertWord>();
    text->FromBlock(block);
    // Without atPos, the text keeps the position FromBlock gave it.
    if (atPos)
        text->SetPosition(pos);
    AttachFloatingText(std::move(text));
    return TPasteStep::Pasted;
}

bool TPatternGrid::PasteFromClipboard(TPoint pos, bool atPos, QString *error)
{
    if (m_picture.isNull())
        return Fail(error, GetUiMessage(UiKey::String::NothingToPaste));
    const QMimeData *data = Clipboard().MimeData();
    if (!data)
        return Fail(error, GetUiMessage(UiKey::String::NothingToPaste));
    // The clipboard may change under a modal question: the formats are read from a copy.
    QMimeData held;
    // Every format is copied, so a change to the clipboard during a palette question cannot change
    // this paste.
    for (const QString &format : data->formats())
        held.setData(format, data->data(format));
    if (data->hasImage())
        held.setImageData(data->imageData());
    // The formats in their order; a block that does not read counts as absent.
    const std::array<std::function<TPasteStep(QString *)>, 4> formats { {
        [&](QString *e) { return pasteFloatingBlock(held, pos, atPos, e); },
        [&](QString *e) { return pastePlainImage(held, e); },
        [&](QString *e) { return paste256Bitmap(held, pos, atPos, e); },
        [&](QString *e) { return pasteFloatingText(held, pos, atPos, e); },
    } };
    TPasteStep step = TPasteStep::Absent;
    // The first format not absent decides. A clipboard holding both a block and an image pastes
    // the block.
    for (const auto &format : formats)
        if ((step = format(error)) != TPasteStep::Absent)
            break;
    if (step == TPasteStep::Absent)
        return Fail(error, GetUiMessage(UiKey::String::NothingToPaste));
    if (step == TPasteStep::Stopped)
        return false;
    // A paste at the default place switches to the Move tool. A paste at a given position keeps
    // the current tool.
    if (!atPos)
        m_tools->SetDrawTool(TToolId::Move);
    // Every successful paste cancels the region object.
    m_selection.CancelRegionObject();
    Repaint();
    NotifyEditState();
    return true;
}
