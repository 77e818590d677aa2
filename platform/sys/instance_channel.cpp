/*
 * Carries a message from a second start to the running program over a local socket and brings back
 * an acknowledgement. The listener works through signals, on the event loop of its thread, while
 * the sender blocks within time limits and needs no event loop. Both are exported under C names,
 * so that the loaded module can be searched for them by plain name.
 */
#include "instance_channel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <type_traits>

extern "C" Q_DECL_EXPORT QObject* dalmora_listen(const QString& name, QObject* parent,
                                                 const std::function<void(const QByteArray&)>& onMessage)
{
    auto* server = new QLocalServer(parent);
    // A socket left by a program that died would refuse the name.
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        delete server;
        return nullptr;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server, onMessage] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, onMessage] {
                const QByteArray message = socket->readAll().trimmed();
                // Answered before onMessage runs, since the sender waits no more than 2 seconds
                // for the reply.
                socket->write("ok\n");
                socket->flush();
                socket->disconnectFromServer();
                onMessage(message);
            });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return server;
}

// the type its loader calls it by
static_assert(std::is_same_v<decltype(dalmora_listen), sys::InstanceListener>);

extern "C" Q_DECL_EXPORT bool dalmora_send(const QString& name, const QByteArray& message)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(message + '\n');
    socket.flush();
    // A peer that connects but stays silent counts as a failure, as does any other reply.
    return socket.waitForReadyRead(2000) && socket.readAll().startsWith("ok");
}

// the type its loader calls it by
static_assert(std::is_same_v<decltype(dalmora_send), sys::InstanceSender>);
