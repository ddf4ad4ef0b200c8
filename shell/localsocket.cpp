#include "shell/localsocket.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The address of path; false when the path does not fit into one.
bool addressOf(const QString &path, sockaddr_un &address)
{
    const QByteArray local = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (local.isEmpty() || local.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, local.constData(), std::size_t(local.size()));
    return true;
}

TLocalSocket newSocket()
{
    return TLocalSocket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

// Waits for events on the socket until the deadline: false when the time ran out.
bool waitFor(const TLocalSocket &socket, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd fd { socket.Fd(), events, 0 };
        const int ms = int(std::min<qint64>(deadline.remainingTime(), 1 << 30));
        const int ready = ::poll(&fd, 1, ms);
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

TLocalSocket &TLocalSocket::operator=(TLocalSocket &&other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = other.Release();
    }
    return *this;
}

int TLocalSocket::Release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void TLocalSocket::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

TLocalSocket ListenAt(const QString &path)
{
    sockaddr_un address;
    if (!addressOf(path, address))
        return {};
    ::unlink(address.sun_path);
    TLocalSocket server = newSocket();
    if (!server.IsOpen())
        return {};
    // On Linux the mode of the descriptor before bind becomes the mode of the file bind
    // makes, so there is no moment in which others could connect; the file's mode is set
    // after bind all the same, where that does not hold.
    (void)::fchmod(server.Fd(), S_IRUSR | S_IWUSR);
    if (::bind(server.Fd(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return {};
    if (::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(server.Fd(), SOMAXCONN) != 0) {
        ::unlink(address.sun_path);
        return {};
    }
    return server;
}

TLocalSocket AcceptNext(const TLocalSocket &server)
{
    for (;;) {
        const int fd = ::accept4(server.Fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        // A connection its sender dropped before it was taken is passed over.
        if (fd >= 0 || (errno != EINTR && errno != ECONNABORTED))
            return TLocalSocket(fd);
    }
}

TLocalSocket ConnectTo(const QString &path)
{
    sockaddr_un address;
    if (!addressOf(path, address))
        return {};
    TLocalSocket socket = newSocket();
    if (!socket.IsOpen()
        || ::connect(socket.Fd(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return {};
    return socket;
}

bool WriteAll(const TLocalSocket &socket, const QByteArray &bytes, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t sent
            = ::send(socket.Fd(), bytes.constData() + done, std::size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (sent > 0)
            done += sent;
        else if (sent < 0 && errno == EINTR)
            continue;
        else if (sent == 0 || errno != EAGAIN || !waitFor(socket, POLLOUT, deadline))
            return false;
    }
    return true;
}

QByteArray ReadAvailable(const TLocalSocket &socket, qsizetype maxBytes, bool &open)
{
    QByteArray bytes(maxBytes, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(socket.Fd(), bytes.data(), std::size_t(maxBytes));
        if (got < 0 && errno == EINTR)
            continue;
        open = got > 0 || (got < 0 && errno == EAGAIN);
        bytes.resize(std::max<qsizetype>(got, 0));
        return bytes;
    }
}

void WaitForClose(const TLocalSocket &socket, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    bool open = true;
    while (open && waitFor(socket, POLLIN, deadline))
        ReadAvailable(socket, 4096, open);
}
