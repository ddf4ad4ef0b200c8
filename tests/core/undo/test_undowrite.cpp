// Whole-picture steps and packed cells too large for memory, written to their files in the
// background: the step replays from memory while the write runs, lands in its files, and
// whatever becomes of the write (the folder gone, the step freed, the process killed), the
// picture and the earlier steps stay usable and nothing half written is taken for a step.
#include "core/base/filewrite.h"
#include "core/settings/sharedstate.h"
#include "core/undo/undo.h"
#include "core/undo/undowrite.h"
#include "testutil.h"
#include "undo_fakegrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class UndoFileWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitSharedState());
        StartSettings().MaxUndoCount = 20;
        ASSERT_TRUE(folder.isValid());
        savedFolder = Folders().ScanImgPath;
        Folders().ScanImgPath = folder.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        SetSaveStepHook(nullptr);
        Folders().ScanImgPath = savedFolder;
    }

    // 40 x 30 cells numbered from seed, so that each picture is told apart.
    static QImage numbered(int seed)
    {
        QImage img = NewPicture(40, 30, GreyPalette());
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                img.scanLine(y)[x] = std::uint8_t(seed + x * 3 + y * 7);
        return img;
    }
    // A grid showing picture, with RefBitmap equal to it.
    static void show(FakeGrid &g, const QImage &picture)
    {
        g.pic = picture.copy();
        g.ref = picture.copy();
        g.pal = g.displayPal = GreyPalette();
    }
    // The grid's picture becomes next, as a whole-picture command leaves it, and the step
    // is recorded (in files: the store keeps nothing in memory).
    static bool command(FakeGrid &g, TUndo &u, const QImage &next)
    {
        g.pic = next.copy();
        const bool ok = u.SaveImageStep();
        g.ref = g.pic.copy();
        return ok;
    }
    QStringList stepFiles() const { return QDir(folder.path()).entryList({ "*.tmp" }, QDir::Files); }

    QTemporaryDir folder;
    QString savedFolder;
};

// The hooks below act in the writer's thread only, not on the empty files the command
// makes first in the GUI thread.
std::thread::id g_mainThread;
bool inWriter()
{
    return std::this_thread::get_id() != g_mainThread;
}

// The disk fills up as the write starts: no file may grow beyond a few bytes.
rlimit g_fileSize {};
void fillTheDisk(TSaveStep step)
{
    if (step == TSaveStep::TempCreated && inWriter()) {
        const rlimit full { 64, g_fileSize.rlim_max };
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
}

void killProcess(TSaveStep step)
{
    if (step == TSaveStep::HalfWritten && inWriter())
        ::raise(SIGKILL);
}

} // namespace

// A written step lets its pictures go and replays from its files; one whose disk filled
// up during the write stays in memory with no file, and it and the step before it still
// replay exactly.
TEST_F(UndoFileWrite, StepLandsInItsFilesOrStaysInMemory)
{
    g_mainThread = std::this_thread::get_id();
    for (const bool diskFull : { false, true }) {
        SCOPED_TRACE(diskFull ? "disk full" : "written");
        FakeGrid g;
        show(g, numbered(0));
        TUndo u(g);
        u.MemoryStepBytes = 0;
        ASSERT_TRUE(command(g, u, numbered(1)));
        u.FinishFileWrites();
        const QStringList earlier = stepFiles();
        ASSERT_EQ(earlier.size(), 2);

        // A write past the limit fails with EFBIG instead of ending the process.
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &g_fileSize), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (diskFull)
            SetSaveStepHook(fillTheDisk);
        ASSERT_TRUE(command(g, u, numbered(2)));
        // The step is packed straight into its files, or, when they cannot be written whole,
        // packed again into memory: it has one form or the other as the command ends.
        ASSERT_NE(u.GetTopStep()->AfterPicture != nullptr, !u.GetTopStep()->AfterFile.isEmpty());
        u.FinishFileWrites();
        SetSaveStepHook(nullptr);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &g_fileSize), 0);
        std::signal(SIGXFSZ, oldHandler);

        const TUndoData &top = *u.GetTopStep();
        EXPECT_EQ(top.AfterPicture != nullptr, diskFull);
        EXPECT_EQ(top.AfterFile.isEmpty(), diskFull);
        EXPECT_EQ(stepFiles().size(), diskFull ? 2 : 4);
        EXPECT_EQ(u.PackedByteCount() != 0, diskFull);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(u.Undo());
            EXPECT_EQ(PictureRows(g.pic), PictureRows(numbered(1)));
            ASSERT_TRUE(u.Undo());
            EXPECT_EQ(PictureRows(g.pic), PictureRows(numbered(0)));
            ASSERT_TRUE(u.Redo());
            ASSERT_TRUE(u.Redo());
            EXPECT_EQ(PictureRows(g.pic), PictureRows(numbered(2)));
        }
    }
}

// A step freed while its write runs (the document closed, the step pushed out) stops the
// write and leaves no file behind, neither a step file nor a save's temporary file.
TEST_F(UndoFileWrite, FreedStepLeavesNoFile)
{
    FakeGrid g;
    g.pic = NewPicture(1500, 1000, GreyPalette());
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1500; ++x)
            g.pic.scanLine(y)[x] = std::uint8_t((x * 13) ^ (y * 7));
    show(g, g.pic);
    {
        TUndo u(g);
        u.MemoryStepBytes = 0;
        ASSERT_TRUE(command(g, u, g.pic.mirrored(true, false)));
        u.Clear();
        EXPECT_EQ(u.UndoCount(), 0);
        ASSERT_TRUE(command(g, u, g.pic.mirrored(false, true)));
    } // the store goes with its write running
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A process killed in the middle of a background write leaves the earlier step's files
// whole and readable, and no file under a step's name that holds part of a picture: the
// killed step's own names hold at most the empty files made before the write.
TEST_F(UndoFileWrite, KillDuringTheWriteLeavesEarlierStepsWhole)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        g_mainThread = std::this_thread::get_id();
        FakeGrid g;
        show(g, numbered(0));
        TUndo u(g);
        u.MemoryStepBytes = 0;
        if (!command(g, u, numbered(1)))
            ::_exit(1);
        u.FinishFileWrites();
        SetSaveStepHook(killProcess);
        command(g, u, numbered(2));
        u.FinishFileWrites();
        ::_exit(2); // not reached: the hook kills the process
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);

    int whole = 0;
    for (const QString &name : stepFiles()) {
        const QString path = folder.filePath(name);
        if (QFileInfo(path).size() == 0)
            continue;
        QImage picture;
        QString error;
        ASSERT_TRUE(ReadUndoPicture(path, picture, &error)) << error.toStdString();
        const bool before = name.endsWith(QStringLiteral("1.tmp"));
        EXPECT_EQ(PictureRows(picture), PictureRows(numbered(before ? 0 : 1))) << name.toStdString();
        ++whole;
    }
    EXPECT_EQ(whole, 2);
    // The killed write's temporary file goes with the next look at the folder.
    RemoveStaleSaveFiles(folder.path());
    EXPECT_EQ(
        QDir(folder.path()).entryList({ ".dorwen-cad-save-*" }, QDir::Files | QDir::Hidden), QStringList());
}

namespace {

// 300 x 200 cells that pack to some kilobytes, and the same with every row turned about,
// so that the step's cells differ almost everywhere.
QImage noisy(std::uint32_t seed)
{
    QImage img = NewPicture(300, 200, GreyPalette());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            img.scanLine(y)[x] = std::uint8_t(seed >> 24);
        }
    return img;
}

enum class TCellsStep { WholePicture, Area };

// Records the grid's change of every cell as a step of the given kind.
void recordCells(FakeGrid &g, TUndo &u, TCellsStep kind)
{
    if (kind == TCellsStep::WholePicture) {
        ASSERT_TRUE(u.SaveWholePictureStep());
        g.ref = g.pic.copy();
    } else {
        u.SaveAreaStep(TRect { 0, 0, g.pic.width() - 1, g.pic.height() - 1 }, true, true);
    }
}

} // namespace

// Packed cells above the limit go to a file of their own: once written the step keeps only
// the plane's sides and replays from the file; when the disk fills up or there is no
// temporary folder it stays in memory. Either way it replays exactly, both ways, and its
// file goes with it when it drops off the history or the history is cleared.
TEST_F(UndoFileWrite, LargePackedCellsGoToTheirFileOrStayInMemory)
{
    g_mainThread = std::this_thread::get_id();
    enum class TEnd { Written, DiskFull, NoFolder };
    for (const TCellsStep kind : { TCellsStep::WholePicture, TCellsStep::Area })
        for (const TEnd end : { TEnd::Written, TEnd::DiskFull, TEnd::NoFolder }) {
            SCOPED_TRACE(int(end) + 10 * int(kind));
            FakeGrid g;
            show(g, noisy(1));
            TUndo u(g);
            u.MaxCount = 2;
            u.MemoryStepBytes = 0;
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &g_fileSize), 0);
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            if (end == TEnd::DiskFull)
                SetSaveStepHook(fillTheDisk);
            if (end == TEnd::NoFolder)
                Folders().ScanImgPath.clear();
            g.pic = noisy(2);
            recordCells(g, u, kind);
            u.FinishFileWrites();
            SetSaveStepHook(nullptr);
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &g_fileSize), 0);
            std::signal(SIGXFSZ, oldHandler);
            Folders().ScanImgPath = folder.path() + QLatin1Char('/');

            const TUndoData &step = *u.GetTopStep();
            ASSERT_TRUE(step.Packed);
            EXPECT_EQ(step.Packed->Width, 300);
            EXPECT_EQ(step.Packed->Height, 200);
            EXPECT_EQ(step.Packed->Bands.empty(), end == TEnd::Written);
            EXPECT_EQ(QFileInfo::exists(step.PackedFile), end == TEnd::Written);
            EXPECT_EQ(stepFiles().size(), end == TEnd::Written ? 1 : 0);
            EXPECT_EQ(u.PackedByteCount() == 0, end == TEnd::Written);
            for (int round = 0; round < 2; ++round) {
                ASSERT_TRUE(u.Undo());
                EXPECT_EQ(PictureRows(g.pic), PictureRows(noisy(1)));
                EXPECT_EQ(PictureRows(g.ref), PictureRows(noisy(1)));
                ASSERT_TRUE(u.Redo());
                EXPECT_EQ(PictureRows(g.pic), PictureRows(noisy(2)));
                EXPECT_EQ(PictureRows(g.ref), PictureRows(noisy(2)));
            }
            // Two more steps push this one out of the history, then the history is cleared.
            g.pic = noisy(3);
            recordCells(g, u, kind);
            g.pic = noisy(4);
            recordCells(g, u, kind);
            u.FinishFileWrites();
            EXPECT_EQ(u.UndoCount(), 2);
            EXPECT_EQ(stepFiles().size(), 2);
            u.Clear();
            EXPECT_EQ(stepFiles(), QStringList());
        }
}

// A file of packed cells that went missing, was cut short or holds another plane refuses
// the replay with a message: the picture, RefBitmap and both lists stay as they were.
TEST_F(UndoFileWrite, DamagedCellsFileRefusesTheReplay)
{
    enum class TDamage { Missing, Cut, OtherPlane };
    for (const TDamage damage : { TDamage::Missing, TDamage::Cut, TDamage::OtherPlane }) {
        SCOPED_TRACE(int(damage));
        FakeGrid g;
        show(g, noisy(1));
        TUndo u(g);
        u.MemoryStepBytes = 0;
        g.pic = noisy(2);
        recordCells(g, u, TCellsStep::WholePicture);
        u.FinishFileWrites();
        const QString file = u.GetTopStep()->PackedFile;
        ASSERT_TRUE(QFileInfo::exists(file));
        QFile f(file);
        if (damage == TDamage::Missing) {
            ASSERT_TRUE(f.remove());
        } else if (damage == TDamage::Cut) {
            ASSERT_TRUE(f.resize(f.size() - 1));
        } else {
            const QImage other = NewPicture(200, 300, GreyPalette());
            ASSERT_TRUE(WriteUndoPlane(PackPlane(other, nullptr, other.rect()), file, nullptr));
        }
        QString error;
        EXPECT_FALSE(u.Undo(&error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(PictureRows(g.pic), PictureRows(noisy(2)));
        EXPECT_EQ(PictureRows(g.ref), PictureRows(noisy(2)));
        EXPECT_EQ(u.UndoCount(), 1);
        EXPECT_EQ(u.RedoCount(), 0);
    }
}
