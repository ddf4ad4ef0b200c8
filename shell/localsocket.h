#pragma once
// Local (Unix domain) stream sockets for the hand-over of a second start, on the system's
// own calls rather than a network library: the library and the libraries it brings
// (Kerberos, proxy lookup, name resolution) would cost every start their loading for one
// socket. Descriptors are non-blocking and closed on exec; a TLocalSocket closes its own.

#include <QByteArray>
#include <QString>

class TLocalSocket {
public:
    TLocalSocket() = default;
    explicit TLocalSocket(int fd)
        : m_fd(fd)
    {
    }
    ~TLocalSocket() { Close(); }
    TLocalSocket(TLocalSocket &&other) noexcept
        : m_fd(other.Release())
    {
    }
    TLocalSocket &operator=(TLocalSocket &&other) noexcept;
    TLocalSocket(const TLocalSocket &) = delete;
    TLocalSocket &operator=(const TLocalSocket &) = delete;

    int Fd() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    int Release();
    void Close();

private:
    int m_fd = -1;
};

// Listens at path, which only this user may connect to: whatever is at path is removed
// first (a socket left by a crashed process would make binding fail). Closed when it fails.
TLocalSocket ListenAt(const QString &path);
// The next waiting connection, or none when no one waits.
TLocalSocket AcceptNext(const TLocalSocket &server);
// Connects to path: closed when nobody listens there or the listener's queue is full.
TLocalSocket ConnectTo(const QString &path);

// Writes all bytes within timeoutMs; false when they could not be written.
bool WriteAll(const TLocalSocket &socket, const QByteArray &bytes, int timeoutMs);
// Up to maxBytes the socket holds now: empty with open true when nothing has come yet,
// open false when the other end closed the connection (or it failed).
QByteArray ReadAvailable(const TLocalSocket &socket, qsizetype maxBytes, bool &open);
// Waits until the other end closes the connection, or timeoutMs passes; what comes
// meanwhile is dropped.
void WaitForClose(const TLocalSocket &socket, int timeoutMs);
