// The clipboard of the pattern grid: copying and cutting the selection or the floating
// object, and pasting what the clipboard holds as a floating picture or text.
#include "editor/floating/gridfloating.h"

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
#include "editor/floating/piecemimedata.h"
#include "editor/grid/palettechoice.h"
#include "editor/grid/patterngrid.h"
#include "editor/shapes/customline.h"
#include "editor/tools/toolbox.h"

#include <QCoreApplication>
#include <QMimeData>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

namespace {

// The clipboard may change under a modal question: a paste reads from a copy. A piece of
// this program's is copied as it stands (its cells shared), anything else format by format.
std::unique_ptr<QMimeData> heldCopy(const QMimeData &data)
{
    // A TPieceMimeData makes its own copy through Clone. Other data is rebuilt from each listed
    // format's bytes, and the image is set again from imageData so the copy still answers
    // hasImage.
    if (const auto *own = qobject_cast<const TPieceMimeData *>(&data))
        return own->Clone();
    auto held = std::make_unique<QMimeData>();
    for (const QString &format : data.formats())
        held->setData(format, data.data(format));
    if (data.hasImage())
        held->setImageData(data.imageData());
    return held;
}

} // namespace

// Records the message through Fail and ends the paste chain: the loop in PasteFromClipboard breaks
// on Stopped, so no later format is tried.
TGridFloating::TPasteStep TGridFloating::stopped(QString *error, const QString &message)
{
    Fail(error, message);
    return TPasteStep::Stopped;
}

TGridClipboard &TGridFloating::Clipboard() const
{
    // A clipboard given through SetClipboard wins over the system one. The pointer is not owned
    // here, so the clipboard must outlive its use by this grid.
    return m_clipboard ? *m_clipboard : SystemGridClipboard();
}

// For process id 4120 and the third grid made in it, the token is "4120:3". askPastePalette
// compares it byte for byte with a block's CF_Owner data.
QByteArray TGridFloating::ClipboardOwnerToken() const
{
    // A window handle of another time may name a newer window: the process and the grid's
    // own number name this grid alone.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(m_gridId);
}

bool TGridFloating::ClipboardHasPiece() const
{
    // Null data means nothing can be read. Only the presence of a format is checked, not whether
    // it decodes, so a paste can still end in NothingToPaste after this answers true.
    const QMimeData *data = Clipboard().MimeData();
    if (!data)
        return false;
    return data->hasImage() || data->hasFormat(ClipboardMimeType(CF_BMP))
        || data->hasFormat(ClipboardMimeType(CF_WORD)) || data->hasFormat(ClipboardMimeType(CF_256Bitmap));
}

void TGridFloating::writeFloatingToClipboard(TBmp &piece)
{
    // The clipboard holds the piece itself; its bytes are written when someone reads them.
    TFloatingBlock block;
    QImage shape;
    // A piece that gives no block leaves the clipboard as it was.
    if (!piece.ToBlock(block, shape))
        return;
    // SetMimeData takes ownership of data. The owner mark lets a later paste by this same grid
    // skip the palette question.
    auto *data = new TPieceMimeData(std::move(block), std::move(shape));
    data->setData(ClipboardMimeType(CF_Owner), ClipboardOwnerToken());
    Clipboard().SetMimeData(data);
}

bool TGridFloating::copyRegion(const QRegion &region, const std::vector<std::uint8_t> &colors, bool withColor)
{
    // False here lets Copy fall back to the floating text, then the floating picture.
    if (m_grid.Picture().isNull() || region.isEmpty())
        return false;
    // Cells outside the picture are clipped off. A selection from (-2,-2) to (5,5) on a 4 by 4
    // picture keeps (0,0) to (3,3).
    const QRegion inside
        = region.intersected(QRect(0, 0, m_grid.Picture().width(), m_grid.Picture().height()));
    QImage box;
    TBmp piece;
    if (inside.isEmpty() || !CopyRegionBoxToBitmap(m_grid.Picture(), box, inside) || !piece.Assign(box))
        return false;
    // The piece alone holds the cells, so that giving them a key colour copies nothing.
    box = QImage();
    // If this fails, nothing reaches the clipboard.
    if (!piece.UpdateRegion(inside))
        return false;
    const QRect r = inside.boundingRect();
    // The frame corner is the top-left cell of the clipped region.
    piece.UpdateFrame({ r.x(), r.y() });
    // With withColor, the piece filters colours and keeps the listed indexes, and its transparent
    // colours are then rebuilt from that filter.
    if (withColor) {
        piece.SetColorFilter(true);
        for (std::uint8_t c : colors)
            piece.IncludeKeptColor(c);
        piece.UpdateTransparentFromUsage();
    }
    writeFloatingToClipboard(piece);
    m_grid.NotifyEditState();
    return true;
}

bool TGridFloating::CopyWholePicture()
{
    // The whole picture's rectangle is passed as the region, so neither the selection nor the
    // floating objects are touched.
    checkFloatingObjects();
    return !m_grid.Picture().isNull()
        && copyRegion(QRegion(0, 0, m_grid.Picture().width(), m_grid.Picture().height()), {}, false);
}

bool TGridFloating::Copy(const std::vector<std::uint8_t> &colors, bool withColor)
{
    // The selection wins over the floating text, and the text over the floating picture; the first
    // that copies ends the call.
    checkFloatingObjects();
    if (copyRegion(m_grid.SelectionRegion(), colors, withColor))
        return true;
    if (m_floatingText) {
        // A text GBK cannot hold is not copied: the person is told why.
        QByteArray block;
        QString why;
        // The encoder's reason is shown through the tool report, and the clipboard keeps what it
        // held.
        if (!EncodeWordBlock(m_floatingText->ToBlock(), block, &why)) {
            m_grid.Tools().ReportPickedTool(nullptr, GetUiMessage(UiKey::String::WordCopyRefused).arg(why));
            return false;
        }
        // A text block is written as plain QMimeData with the same owner mark a picture block
        // gets.
        auto *data = new QMimeData;
        data->setData(ClipboardMimeType(CF_WORD), block);
        data->setData(ClipboardMimeType(CF_Owner), ClipboardOwnerToken());
        Clipboard().SetMimeData(data);
        m_grid.NotifyEditState();
        return true;
    }
    if (m_floatingBitmap) {
        writeFloatingToClipboard(*m_floatingBitmap);
        m_grid.NotifyEditState();
        return true;
    }
    return false;
}

bool TGridFloating::Cut()
{
    // Copy is called with no colours. When it took a floating object rather than selection cells,
    // the box test below normally skips the fill, so only the copy happens.
    if (!Copy())
        return false;
    QImage &picture = m_grid.Picture();
    const QRegion selection = m_grid.SelectionRegion();
    // The box's right and bottom lie one past the last cell, as the step below takes one off them:
    // cells 2 to 4 give Right 5 and a step ending at 4.
    const TRect box = ClampedRegionBox(selection, picture.width(), picture.height());
    if (!picture.isNull() && box.Right > box.Left && box.Bottom > box.Top) {
        FillRegionWithIndex(picture, selection, std::uint8_t(m_grid.Colors().BackIndex()));
        m_grid.RecordRectUndoStep({ box.Left, box.Top, box.Right - 1, box.Bottom - 1 }, false, false);
        m_grid.View().RebuildReducedView();
    }
    m_grid.Repaint();
    m_grid.NotifyEditState();
    return true;
}

TPoint TGridFloating::defaultPastePos() const
{
    // The piece's corner at the middle of the view, in picture cells.
    const TGridView &view = m_grid.View();
    // Below the base zoom the view shows a reduced picture, so the middle view cell is turned back
    // into a source cell. With LeftCol 10 and 40 painted columns, view column 30 is mapped.
    const bool reduced = view.ZoomLevel() < TGridView::BaseZoomLevel;
    const int col = view.LeftCol() + view.PaintColCount() / 2, row = view.TopRow() + view.PaintRowCount() / 2;
    return { reduced ? view.ReducedSourceCol(col) : col, reduced ? view.ReducedSourceRow(row) : row };
}

bool TGridFloating::askPastePalette(const QMimeData &data, QString *)
{
    // A block this grid wrote carries its token and pastes with mode 0, which leaves both palettes
    // alone.
    if (data.data(ClipboardMimeType(CF_Owner)) == ClipboardOwnerToken()) {
        m_pasteMode = 0;
        return true;
    }
    // Without an asker the choice stays Combine. An asker that returns false cancels the paste,
    // and PasteMode keeps the choice's value.
    TPaletteChoice choice = TPaletteChoice::Combine;
    if (m_paletteAsker && !m_paletteAsker->AskPaletteChoice(TPaletteChoiceKind::Paste, choice))
        return false;
    m_pasteMode = std::uint8_t(choice);
    return true;
}

// The piece and the document meet on one palette as PasteMode says; a document palette
// that changes is one whole-picture step.
bool TGridFloating::joinPastedPalette(TBmp &piece, QString *error)
{
    // Modes outside 3 to 5, such as 0 for an own block, change neither palette.
    if (m_pasteMode < 3 || m_pasteMode > 5)
        return true;
    // Any floating object is stamped before the document's picture or palette can change under it.
    DropFloatingObjects();
    // Mode 4 maps the piece onto the document palette and leaves the document as it is.
    if (m_pasteMode == 4)
        return piece.MapToPalette(m_grid.Palette(), error);
    QImage document = m_grid.Picture();
    // Mode 3 merges both palettes into a copy of the document and into the piece's companion, then
    // maps the piece onto the joint palette. Mode 5 gives the document the piece's palette.
    if (m_pasteMode == 3) {
        QImage companion = piece.Companion();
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
    // A join that changed neither the palette nor the cells records no step.
    if (now == m_grid.Palette() && document == m_grid.Picture())
        return true;
    // The changed copy becomes the picture and its palette is read back. One whole-picture step is
    // saved before the display and palette are rebuilt.
    m_grid.Picture() = document;
    m_grid.ReadPaletteFromPicture();
    m_grid.notifyPalette();
    m_grid.SaveImageUndoStep(error);
    m_grid.RebuildDisplayBitmap();
    m_grid.ApplyPalette(true);
    return true;
}

bool TGridFloating::adoptForeignPiece(TBmp &piece, QString *error)
{
    // A failed join stops the paste. After a join, the colour key is updated and the transformed
    // image rebuilt, and a failure there stops it too.
    if (!joinPastedPalette(piece, error))
        return false;
    piece.UpdateColorKey();
    return piece.UpdateTransformedImage(error);
}

void TGridFloating::attachAsOwnBlock(std::unique_ptr<TBmp> piece, TPoint pos)
{
    TBmp *shown = piece.get();
    AttachFloatingBitmap(std::move(piece), pos);
    // Only a piece that floats now is written back. The clipboard then holds this grid's own
    // block, so a later paste asks nothing.
    if (m_floatingBitmap == shown)
        writeFloatingToClipboard(*shown);
}

TGridFloating::TPasteStep TGridFloating::pasteFloatingBlock(
    const QMimeData &data, TPoint pos, bool atPos, QString *error)
{
    // Without CF_BMP the next format is tried.
    const QString type = ClipboardMimeType(CF_BMP);
    if (!data.hasFormat(type))
        return TPasteStep::Absent;
    auto piece = std::make_unique<TBmp>();
    // A block that does not read counts as absent: the next format is tried. A piece of
    // this program's is taken as it is, as its bytes would read.
    if (const auto *own = qobject_cast<const TPieceMimeData *>(&data)) {
        // A piece of this program's is taken from its block and shape directly, without reading
        // any bytes.
        if (!piece->TakeBlock(own->Block(), own->Shape()) || !piece->RebuildAll())
            return TPasteStep::Absent;
    } else {
        // Other sources give the shape as a separate, optional format; without it, null is passed
        // to ReadBlock.
        const QString shapeType = ClipboardMimeType(CF_BMP_Shape);
        const QByteArray shape = data.data(shapeType);
        if (!piece->ReadBlock(data.data(type), data.hasFormat(shapeType) ? &shape : nullptr)
            || !piece->RebuildAll())
            return TPasteStep::Absent;
    }
    // The palette question comes only after the block has read, so a broken block never asks.
    if (!askPastePalette(data, error))
        return TPasteStep::Stopped;
    if (!joinPastedPalette(*piece, error))
        return TPasteStep::Stopped;
    // After a join onto the document's palette or a merged one, the piece's colour key is redone.
    // Modes 0 and 5 keep the key the piece had.
    if (m_pasteMode == 3 || m_pasteMode == 4)
        piece->UpdateColorKey();
    if (atPos)
        m_grid.Selection().CancelRegionObject();
    AttachFloatingBitmap(std::move(piece), atPos ? pos : defaultPastePos());
    return TPasteStep::Pasted;
}

TGridFloating::TPasteStep TGridFloating::pastePlainImage(const QMimeData &data, QString *error)
{
    if (!data.hasImage())
        return TPasteStep::Absent;
    // A null image counts as absent, so the next format gets its turn.
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull())
        return TPasteStep::Absent;
    // An image too large in a side, or over the picture budget, stops the chain with a message
    // instead of falling through to another format.
    if (image.width() > MaxPictureSide || image.height() > MaxPictureSide)
        return stopped(
            error, GetUiMessage(UiKey::String::PasteImageTooLarge).arg(image.width()).arg(image.height()));
    if (!CheckPictureBudget(image.width(), image.height(), 1, error))
        return TPasteStep::Stopped;
    auto piece = std::make_unique<TBmp>();
    if (!piece->Assign(image, error))
        return TPasteStep::Absent;
    // A plain image always merges palettes as mode 3, and no question is asked.
    m_pasteMode = 3;
    if (!adoptForeignPiece(*piece, error))
        return TPasteStep::Stopped;
    // The piece goes at the selection's top-left cell, or else at the view's top-left cell; pos
    // and atPos play no part here.
    const QRect r = m_grid.SelectionRegion().boundingRect();
    const TPoint at = m_grid.SelectionRegion().isEmpty()
        ? TPoint { m_grid.View().LeftCol(), m_grid.View().TopRow() }
        : TPoint { r.x(), r.y() };
    attachAsOwnBlock(std::move(piece), at);
    return TPasteStep::Pasted;
}

TGridFloating::TPasteStep TGridFloating::paste256Bitmap(
    const QMimeData &data, TPoint pos, bool atPos, QString *error)
{
    const QString type = ClipboardMimeType(CF_256Bitmap);
    QImage picture;
    // A missing format and undecodable bytes both count as absent.
    if (!data.hasFormat(type) || !DecodeClipboardPicture(data.data(type), picture))
        return TPasteStep::Absent;
    auto piece = std::make_unique<TBmp>();
    if (!piece->Assign(picture, error))
        return TPasteStep::Absent;
    if (!askPastePalette(data, error))
        return TPasteStep::Stopped;
    if (!m_grid.SelectionRegion().isEmpty())
        piece->UpdateRegion(m_grid.SelectionRegion());
    if (!adoptForeignPiece(*piece, error))
        return TPasteStep::Stopped;
    if (atPos)
        m_grid.Selection().CancelRegionObject();
    attachAsOwnBlock(std::move(piece), atPos ? pos : defaultPastePos());
    return TPasteStep::Pasted;
}

TGridFloating::TPasteStep TGridFloating::pasteFloatingText(
    const QMimeData &data, TPoint pos, bool atPos, QString *error)
{
    const QString type = ClipboardMimeType(CF_WORD);
    if (!data.hasFormat(type))
        return TPasteStep::Absent;
    TWordBlock block;
    // An undecodable block counts as absent. Since this is the last format, that ends in
    // NothingToPaste.
    if (!DecodeWordBlock(data.data(type), block, error))
        return TPasteStep::Absent;
    auto text = std::make_unique<TInsertWord>();
    text->FromBlock(block);
    // Without atPos the text keeps whatever position FromBlock gave it. No palette question is
    // asked for text.
    if (atPos)
        text->SetPosition(pos);
    AttachFloatingText(std::move(text));
    return TPasteStep::Pasted;
}

bool TGridFloating::PasteFromClipboard(TPoint pos, bool atPos, QString *error)
{
    if (m_grid.Picture().isNull())
        return Fail(error, GetUiMessage(UiKey::String::NothingToPaste));
    const QMimeData *data = Clipboard().MimeData();
    if (!data)
        return Fail(error, GetUiMessage(UiKey::String::NothingToPaste));
    // held lives until the call returns, and the lambdas below capture it by reference.
    const std::unique_ptr<QMimeData> held = heldCopy(*data);
    // The formats in their order; a block that does not read counts as absent.
    const std::array<std::function<TPasteStep(QString *)>, 4> formats { {
        [&](QString *e) { return pasteFloatingBlock(*held, pos, atPos, e); },
        [&](QString *e) { return pastePlainImage(*held, e); },
        [&](QString *e) { return paste256Bitmap(*held, pos, atPos, e); },
        [&](QString *e) { return pasteFloatingText(*held, pos, atPos, e); },
    } };
    // Formats are tried in order until one is not Absent. Data holding both an image and CF_WORD,
    // but no CF_BMP, pastes the image.
    TPasteStep step = TPasteStep::Absent;
    for (const auto &format : formats)
        if ((step = format(error)) != TPasteStep::Absent)
            break;
    // All four formats were absent: nothing here can be pasted.
    if (step == TPasteStep::Absent)
        return Fail(error, GetUiMessage(UiKey::String::NothingToPaste));
    // Stopped: the message was already set by the step or by what it called.
    if (step == TPasteStep::Stopped)
        return false;
    // A paste into the middle of the view switches to the move tool so the piece can be placed. A
    // paste at a clicked cell keeps the current tool.
    if (!atPos)
        m_grid.Tools().SetDrawTool(TToolId::Move);
    m_grid.Selection().CancelRegionObject();
    m_grid.Repaint();
    m_grid.NotifyEditState();
    return true;
}
