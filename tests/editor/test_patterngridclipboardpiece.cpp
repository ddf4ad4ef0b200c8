// A piece copied in the pattern grid stays on the clipboard as itself: a paste in this
// program takes it as it is, and what that paste makes (the floating piece, its shape,
// key and transparent colours, the cells it stamps and the steps of the drop) is what a
// paste of its bytes makes; the bytes are written only when someone reads them.
#include "fakeclipboard.h"
#include "patterngridfixture.h"
#include "testutil.h"

#include "core/picture/clipboardpicture.h"
#include "core/picture/floatingblock.h"
#include "editor/floating/floatingpicture.h"
#include "editor/floating/gridclipboard.h"
#include "editor/floating/piecemimedata.h"

#include <QMimeData>

#include <functional>
#include <memory>
#include <numbers>
#include <string>

namespace {

using TRows = std::vector<std::vector<int>>;

TRows rowsOf(const QImage &picture)
{
    return picture.isNull() ? TRows() : PictureRows(picture);
}

// What one paste and drop made: the floating piece, then the picture dropped, undone (the
// piece floating again) and redone.
struct TPasteOutcome {
    TRows Companion, CompanionMask, Image, ImageMask;
    int Key = -1;
    std::string Transparent;
    TRect Bounds;
    TPalette256 Palette {};
    TRows Dropped, Undone, Redone;
};

void expectSame(const TPasteOutcome &own, const TPasteOutcome &bytes)
{
    EXPECT_EQ(own.Companion, bytes.Companion);
    EXPECT_EQ(own.CompanionMask, bytes.CompanionMask);
    EXPECT_EQ(own.Image, bytes.Image);
    EXPECT_EQ(own.ImageMask, bytes.ImageMask);
    EXPECT_EQ(own.Key, bytes.Key);
    EXPECT_EQ(own.Transparent, bytes.Transparent);
    EXPECT_EQ(own.Bounds, bytes.Bounds);
    EXPECT_EQ(own.Palette, bytes.Palette);
    EXPECT_EQ(own.Dropped, bytes.Dropped);
    EXPECT_EQ(own.Undone, bytes.Undone);
    EXPECT_EQ(own.Redone, bytes.Redone);
}

// w x h cells of every index in turn, on a palette of 256 colours none black.
QImage everyEntry(int w, int h)
{
    QImage p = NewPicture(w, h, FullPaletteWithoutBlack());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.scanLine(y)[x] = std::uint8_t(x + 7 * y);
    return p;
}

class ClipboardPieceFixture : public TPatternGridFixture {
protected:
    // The piece on the clipboard pasted at (2, 3) and dropped, the drop undone and redone,
    // then both steps undone.
    TPasteOutcome pasteAndDrop(TPatternGrid &g)
    {
        TPasteOutcome out;
        EXPECT_TRUE(g.Floating().PasteFromClipboard({ 2, 3 }, true));
        const TBmp *piece = g.Floating().FloatingBitmap();
        if (!piece) {
            ADD_FAILURE() << "nothing floats";
            return out;
        }
        out.Companion = rowsOf(piece->Companion());
        out.CompanionMask = rowsOf(piece->CompanionMask());
        out.Image = rowsOf(piece->Image());
        out.ImageMask = rowsOf(piece->ImageMask());
        out.Key = piece->KeyIndex();
        out.Transparent = piece->TransparentColors().to_string();
        out.Bounds = piece->Bounds();
        out.Palette = piece->Palette();
        g.Floating().DropFloatingObjects();
        out.Dropped = rowsOf(g.Picture());
        EXPECT_TRUE(g.Undo());
        EXPECT_TRUE(g.Floating().HasFloatingBitmap()) << "the undone drop floats again";
        out.Undone = rowsOf(g.Picture());
        EXPECT_TRUE(g.Redo());
        out.Redone = rowsOf(g.Picture());
        EXPECT_TRUE(g.Undo());
        EXPECT_TRUE(g.Undo());
        return out;
    }
    TFakeClipboard clip;
};

} // namespace

TEST_F(ClipboardPieceFixture, OwnPiecePastesAsItsBytesDoAndWritesNone)
{
    const auto selectBox = [](TPatternGrid &g) {
        g.Selection().SetSelectionRegion(QRegion(1, 1, 4, 3));
        return g.Floating().Copy();
    };
    struct Case {
        const char *Name;
        QImage Picture;
        std::function<bool(TPatternGrid &)> Copy;
    } cases[] = {
        { "box, grey palette", NumberedPicture(10, 8), selectBox },
        { "ellipse: a shaped piece", NumberedPicture(10, 8),
            [](TPatternGrid &g) {
                g.Selection().SetSelectionRegion(QRegion(1, 1, 6, 5, QRegion::Ellipse));
                return g.Floating().Copy();
            } },
        { "only colours 3 and 5 kept", NumberedPicture(10, 8),
            [](TPatternGrid &g) {
                g.Selection().SetSelectionRegion(QRegion(0, 0, 6, 4));
                return g.Floating().Copy({ 3, 5 }, true);
            } },
        { "a transparent colour of the grid", NumberedPicture(10, 8),
            [&selectBox](TPatternGrid &g) {
                g.Floating().IncludeTransColor(4);
                return selectBox(g);
            } },
        { "every palette entry used: no key", everyEntry(40, 8), selectBox },
        { "a floating piece turned and moved", NumberedPicture(10, 8),
            [&selectBox](TPatternGrid &g) {
                if (!selectBox(g) || !g.Floating().PasteFromClipboard({ 5, 2 }, true))
                    return false;
                g.Floating().TurnFloatingBitmap(std::numbers::pi / 6);
                g.Floating().MoveFloatingObject(1, 1);
                return g.Floating().Copy();
            } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TPatternGrid g;
        g.UndoStore().MaxCount = 20;
        g.Floating().SetClipboard(&clip);
        show(g, c.Picture);
        ASSERT_TRUE(c.Copy(g));
        const auto *own = qobject_cast<const TPieceMimeData *>(clip.Data.get());
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->hasFormat(ClipboardMimeType(CF_BMP)));
        EXPECT_EQ(own->hasFormat(ClipboardMimeType(CF_BMP_Shape)), !own->Shape().isNull());
        const TPasteOutcome taken = pasteAndDrop(g);
        ASSERT_EQ(clip.Data.get(), own);
        EXPECT_FALSE(own->BlockWritten()) << "neither the copy nor a paste here writes the bytes";
        // What another program reads, with this grid's mark.
        auto *bytes = new QMimeData;
        for (const QString &format : own->formats())
            bytes->setData(format, own->data(format));
        EXPECT_TRUE(own->BlockWritten());
        EXPECT_EQ(own->data(ClipboardMimeType(CF_BMP)), bytes->data(ClipboardMimeType(CF_BMP)))
            << "written once, the same bytes every time";
        clip.SetMimeData(bytes);
        expectSame(taken, pasteAndDrop(g));
    }
}
