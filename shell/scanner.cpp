/*
 * Drives one scan through the scanner library's entry table. A session gets the table and runs
 * Init, lists the devices, opens one, and Acquire reads frames into a TScanPicture until the
 * scanner marks one as the last, then ends the scan. Impl holds the table, the load message, the
 * Init status and the open device handle. The public calls check IsReady first, and Open has to
 * come before Acquire. The destructor closes the device and calls Exit only after a good Init.
 * WriteScanBitmap stores a finished picture as a bitmap through the atomic file write.
 */
#include "shell/scanner.h"

#include "core/base/error.h"
#include "core/base/filewrite.h"
#include "core/picture/bmpfile.h"
#include "core/settings/uitexts.h"
#include "shell/sanelibrary.h"
#include "shell/scanpicture.h"

#include <QBuffer>

#include <vector>

QString TScanDevice::Label() const
{
    // Vendor and model joined and trimmed; vendor "A", model "B" and name "x" give "A B (x)", and
    // when both are empty the label is the bare name.
    QString label = (Vendor + QLatin1Char(' ') + Model).trimmed();
    return label.isEmpty() ? Name : label + QStringLiteral(" (") + Name + QLatin1Char(')');
}

struct TScanSession::Impl {
    const TSaneLibrary *sane = nullptr; // null: the library could not be opened (loadError)
    QString loadError;
    SANE_Status initStatus = SANE_STATUS_GOOD;
    SANE_Handle handle = nullptr;

    // Puts the library's own text for the status into the scan-failed message and returns what
    // Fail returns, which the bool callers pass on as their false.
    bool failStatus(SANE_Status status, QString *error) const
    {
        return Fail(error,
            GetUiMessage(UiKey::String::ScanFailed).arg(QString::fromLocal8Bit(sane->StatusText(status))));
    }

    // One frame, read to its end; last tells whether the scanner said it was the last.
    TScanResult readFrame(
        TScanPicture &picture, const std::function<bool(int)> &progress, bool &last, QString *error);
    static TScanResult fail(QString *error, const QString &text)
    {
        Fail(error, text);
        return TScanResult::Failed;
    }
    TScanResult fail(QString *error, SANE_Status status) const
    {
        failStatus(status, error);
        return TScanResult::Failed;
    }
};

TScanSession::TScanSession()
    : m_impl(new Impl)
{
    // The library is loaded once per run, but each session runs Init again; initStatus records the
    // result, so the destructor calls Exit only for a good Init.
    m_impl->sane = SaneLibrary(&m_impl->loadError);
    SANE_Int version = 0;
    if (m_impl->sane)
        m_impl->initStatus = m_impl->sane->Init(&version, nullptr);
}

TScanSession::~TScanSession()
{
    Close();
    if (m_impl->sane && m_impl->initStatus == SANE_STATUS_GOOD)
        m_impl->sane->Exit();
    delete m_impl;
}

bool TScanSession::IsReady(QString *error) const
{
    if (!m_impl->sane)
        return Fail(error, GetUiMessage(UiKey::String::ScanFailed).arg(m_impl->loadError));
    // A failed Init makes every later call report its status as the reason.
    return m_impl->initStatus == SANE_STATUS_GOOD || m_impl->failStatus(m_impl->initStatus, error);
}

bool TScanSession::Devices(QList<TScanDevice> &devices, QString *error)
{
    devices.clear();
    if (!IsReady(error))
        return false;
    const SANE_Device **list = nullptr;
    // SANE_FALSE asks for network devices as well as local ones.
    const SANE_Status status = m_impl->sane->GetDevices(&list, SANE_FALSE);
    if (status != SANE_STATUS_GOOD)
        return m_impl->failStatus(status, error);
    // The device array ends with a null entry; a null array gives an empty list.
    for (; list && *list; ++list) {
        const SANE_Device &d = **list;
        devices.append({ QString::fromLocal8Bit(d.name), QString::fromLocal8Bit(d.vendor),
            QString::fromLocal8Bit(d.model), QString::fromLocal8Bit(d.type) });
    }
    return true;
}

bool TScanSession::Open(const QString &name, QString *error)
{
    Close();
    if (!IsReady(error))
        return false;
    // The handle is reset on failure, so that Close and Acquire both see no open device.
    const SANE_Status status = m_impl->sane->Open(name.toLocal8Bit().constData(), &m_impl->handle);
    if (status != SANE_STATUS_GOOD) {
        m_impl->handle = nullptr;
        return m_impl->failStatus(status, error);
    }
    return true;
}

void TScanSession::Close()
{
    if (m_impl->handle) {
        m_impl->sane->Close(m_impl->handle);
        m_impl->handle = nullptr;
    }
}

TScanResult TScanSession::Impl::readFrame(
    TScanPicture &picture, const std::function<bool(int)> &progress, bool &last, QString *error)
{
    SANE_Status status = sane->Start(handle);
    if (status == SANE_STATUS_CANCELLED)
        return TScanResult::Cancelled;
    if (status != SANE_STATUS_GOOD)
        return fail(error, status);
    SANE_Parameters p {};
    status = sane->GetParameters(handle, &p);
    if (status != SANE_STATUS_GOOD)
        return fail(error, status);
    // The grey, RGB, red, green and blue frame kinds are the only values in this range; any other
    // kind fails with its number and depth.
    if (int(p.format) < int(SANE_FRAME_GRAY) || int(p.format) > int(SANE_FRAME_BLUE))
        return fail(error, GetUiMessage(UiKey::String::ScanUnknownFrame).arg(int(p.format)).arg(p.depth));
    last = p.last_frame != SANE_FALSE;
    const TScanFrameParams params { TScanFrame(int(p.format)), last, p.bytes_per_line, p.pixels_per_line,
        p.lines, p.depth };
    if (!picture.BeginFrame(params, error))
        return TScanResult::Failed;
    // Each read asks for at most ReadChunk bytes, and the progress callback runs after every
    // chunk, so a cancel takes effect within one chunk.
    std::vector<SANE_Byte> buffer(ReadChunk);
    for (;;) {
        SANE_Int length = 0;
        status = sane->Read(handle, buffer.data(), SANE_Int(buffer.size()), &length);
        if (status == SANE_STATUS_EOF)
            break;
        if (status == SANE_STATUS_CANCELLED)
            return TScanResult::Cancelled;
        if (status != SANE_STATUS_GOOD)
            return fail(error, status);
        if (!picture.Append(reinterpret_cast<const char *>(buffer.data()), length, error))
            return TScanResult::Failed;
        if (progress && !progress(picture.Percent()))
            return TScanResult::Cancelled;
    }
    // The frame counts as Done only when the picture accepts its end.
    return picture.EndFrame(error) ? TScanResult::Done : TScanResult::Failed;
}

TScanResult TScanSession::Acquire(QImage &picture, const std::function<bool(int)> &progress, QString *error)
{
    if (!m_impl->handle)
        return m_impl->fail(error, GetUiMessage(UiKey::String::ScanNoScanner));
    TScanPicture scan;
    TScanResult result = TScanResult::Done;
    // Reads frame by frame: a scanner that sends red, green and blue separately gives three
    // frames, and only the last one has last_frame set. Any result other than Done stops the loop.
    for (bool last = false; !last && result == TScanResult::Done;)
        result = m_impl->readFrame(scan, progress, last, error);
    // Ends the scan after its last frame, and stops one cancelled or failed half-way.
    m_impl->sane->Cancel(m_impl->handle);
    if (result != TScanResult::Done)
        return result;
    // Even when every frame ends as Done, the picture can still be null; that case is reported as
    // a short read.
    const QImage image = scan.Picture();
    if (image.isNull())
        return m_impl->fail(error, GetUiMessage(UiKey::String::ScanShortRead));
    picture = image;
    return TScanResult::Done;
}

bool WriteScanBitmap(const QImage &picture, const QString &fileName, QString *error)
{
    QByteArray bytes;
    // Grey scans, held as Indexed8, go through EncodeBmp8. Every other format is converted to
    // RGB32 and written by Qt's BMP writer. A failed save clears the bytes, so the empty check
    // below reports it.
    if (picture.format() == QImage::Format_Indexed8) {
        bytes = EncodeBmp8(picture);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
            bytes.clear();
    }
    QString why;
    // why holds the write's own reason; for empty bytes it stays empty, and the message then ends
    // with a bare line break.
    if (bytes.isEmpty() || !WriteFileAtomically(fileName, bytes, &why))
        return Fail(
            error, GetUiMessage(UiKey::String::ScanCannotWrite).arg(fileName) + QLatin1Char('\n') + why);
    return true;
}
