#include "single_instance.h"

#include "own_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace sys {

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent), folder_(QDir(dataFolder).absolutePath())
{
    const QString lockFile = QDir(folder_).filePath(QStringLiteral("dalmora.lock"));
    registerOwnFile(lockFile);
    lock_ = std::make_unique<QLockFile>(lockFile);
    // A lock left by a program that died is taken over (the lock file knows its process).
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::serverName() const
{
    const QByteArray hash = QCryptographicHash::hash(folder_.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("dalmora-") + QString::fromLatin1(hash);
}

bool SingleInstance::acquire(int waitMs)
{
    if (held_)
        return true;
    if (!lock_->tryLock(waitMs))
        return false;
    held_ = true;
    server_ = new QLocalServer(this);
    QLocalServer::removeServer(serverName());
    server_->listen(serverName());
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                const QByteArray message = socket->readAll().trimmed();
                socket->write("ok\n");
                socket->flush();
                socket->disconnectFromServer();
                if (message == "show")
                    emit showRequested();
                else if (message == "quit")
                    emit quitRequested();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}

bool SingleInstance::heldByAnother() const
{
    return lock_->error() == QLockFile::LockFailedError;
}

void SingleInstance::release()
{
    if (!held_)
        return;
    delete server_;
    server_ = nullptr;
    lock_->unlock();
    held_ = false;
}

bool SingleInstance::send(const QByteArray& message)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(message + '\n');
    socket.flush();
    return socket.waitForReadyRead(2000) && socket.readAll().startsWith("ok");
}

bool SingleInstance::askRunningToShow()
{
    return send("show");
}

bool SingleInstance::askRunningToQuit()
{
    return send("quit");
}

} // namespace sys
