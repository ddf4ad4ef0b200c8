#include "shell/ui/singleinstance.h"

#include "shell/handover.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

// One second start's connection: its bytes are read as they come, until the message is
// whole or malformed, the sender goes, or the read's time is up; the connection is closed
// then and the object goes with it.
class TSingleInstance::TConnection : public QObject {
public:
    TConnection(TLocalSocket socket, TSingleInstance &instance)
        : QObject(&instance)
        , m_instance(instance)
        , m_socket(std::move(socket))
        , m_notifier(m_socket.Fd(), QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &TConnection::read);
        QTimer::singleShot(instance.m_readTimeoutMs, this, &TConnection::close);
    }
    void read();

private:
    void close()
    {
        m_notifier.setEnabled(false);
        m_socket.Close();
        deleteLater();
    }

    TSingleInstance &m_instance;
    TLocalSocket m_socket;
    QSocketNotifier m_notifier;
    QByteArray m_bytes;
};

void TSingleInstance::TConnection::read()
{
    if (!m_socket.IsOpen())
        return;
    // Never more than one message's worth: a longer stream is malformed anyway.
    bool open = true;
    m_bytes += ReadAvailable(m_socket, 4 + MaxHandOverPathBytes + 1 - m_bytes.size(), open);
    QString path;
    switch (DecodeHandOver(m_bytes, path)) {
    case THandOverState::Incomplete:
        // A sender gone before its message was whole is dropped.
        if (!open)
            close();
        return;
    case THandOverState::Malformed:
        close();
        return;
    case THandOverState::Complete:
        break;
    }
    // The sender waits for this: the message was taken. Opening the file may show a modal
    // box for as long as the person likes; the connection must not wait for it.
    close();
    TSingleInstance *instance = &m_instance;
    QMetaObject::invokeMethod(
        instance, [instance, path] { Q_EMIT instance->FileHandedOver(path); }, Qt::QueuedConnection);
}

TSingleInstance::TSingleInstance(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
    if (m_folder.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty() && QDir(runtime).exists()) {
            m_folder = runtime;
        } else {
            // Never the shared temporary folder itself: another user could make the lock
            // and the socket there first and take every path handed over.
            m_folder = UserTempFolder(QDir::tempPath());
            m_defaultFolder = true;
        }
    }
}

TSingleInstance::~TSingleInstance()
{
    delete m_serverNotifier;
    // The socket file goes with the listener, so that no start finds it and waits for an
    // answer.
    if (m_server.IsOpen())
        QFile::remove(SocketPath());
}

QString TSingleInstance::SocketPath() const
{
    return QDir(m_folder).filePath(SingleInstanceKey() + QStringLiteral(".socket"));
}

QString TSingleInstance::LockPath() const
{
    return QDir(m_folder).filePath(SingleInstanceKey() + QStringLiteral(".lock"));
}

bool TSingleInstance::folderIsOurs()
{
    return IsOwnPrivateFolder(m_folder, m_defaultFolder);
}

TSingleInstance::TRole TSingleInstance::Start()
{
    // Anything another user owns is left alone: this start runs on as the first instance.
    if (!folderIsOurs() || FileOwner(LockPath()) == TFileOwner::Foreign)
        return Unavailable;
    m_lock = std::make_unique<QLockFile>(LockPath());
    // Never stale by age: only a lock whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        const bool held = m_lock->error() == QLockFile::LockFailedError;
        m_lock.reset();
        return held ? Secondary : Unavailable;
    }
    if (FileOwner(SocketPath()) == TFileOwner::Foreign)
        return Unavailable;
    // A socket file left by a crashed instance is removed before listening.
    m_server = ListenAt(SocketPath());
    if (!m_server.IsOpen())
        return Unavailable;
    m_serverNotifier = new QSocketNotifier(m_server.Fd(), QSocketNotifier::Read, this);
    connect(m_serverNotifier, &QSocketNotifier::activated, this, &TSingleInstance::accept);
    return Primary;
}

void TSingleInstance::accept()
{
    for (TLocalSocket socket = AcceptNext(m_server); socket.IsOpen(); socket = AcceptNext(m_server)) {
        // Another user's connection is closed unread.
        if (PeerIsThisUser(socket.Fd()))
            (new TConnection(std::move(socket), *this))->read();
    }
}

bool TSingleInstance::SendToRunning(const QString &absolutePath, int timeoutMs)
{
    if (!folderIsOurs() || FileOwner(SocketPath()) != TFileOwner::ThisUser)
        return false;
    TLocalSocket socket;
    // The running instance may be starting and not listen yet: try for a few seconds.
    for (int attempt = 0; attempt < 50 && !socket.IsOpen(); ++attempt) {
        socket = ConnectTo(SocketPath());
        if (!socket.IsOpen())
            QThread::msleep(100);
    }
    if (!socket.IsOpen())
        return false;
    // Whoever listens must be this user: a path is never handed to anyone else.
    if (!PeerIsThisUser(socket.Fd()))
        return false;
    if (!WriteAll(socket, EncodeHandOver(absolutePath), 5000))
        return false;
    WaitForClose(socket, timeoutMs);
    return true;
}
