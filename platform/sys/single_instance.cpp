#include "single_instance.h"

#include "instance_channel.h"
#include "module.h"
#include "own_files.h"

#include <QCryptographicHash>
#include <QDir>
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
    if (!takeLock(waitMs))
        return false;
    listen();
    return true;
}

bool SingleInstance::takeLock(int waitMs)
{
    if (held_)
        return true;
    if (!lock_->tryLock(waitMs))
        return false;
    held_ = true;
    return true;
}

bool SingleInstance::listen()
{
    if (!held_)
        return false;
    if (server_)
        return true;
    QString reason;
    auto* listener = moduleFunction<InstanceListener>(kInstanceModule, kInstanceListener, &reason);
    if (listener)
        server_ = listener(serverName(), this, [this](const QByteArray& message) {
            if (message == "show")
                emit showRequested();
        });
    if (!server_)
        qWarning("Dalmora: a later start cannot reach this program: %s", qPrintable(reason.isEmpty() ? serverName() : reason));
    return server_ != nullptr;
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
    auto* sender = moduleFunction<InstanceSender>(kInstanceModule, kInstanceSender);
    return sender && sender(serverName(), message);
}

bool SingleInstance::askRunningToShow()
{
    return send("show");
}

} // namespace sys
