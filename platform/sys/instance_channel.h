#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;

// The local socket by which a second start talks to the program that holds a data
// folder. It lives in a module of its own (sys::moduleFunction), loaded once the
// program has shown its window or when a start finds the folder taken, so that
// a start does not load the network libraries the socket needs.

namespace sys {

inline constexpr char kInstanceModule[] = "dalmora_instance";
inline constexpr char kInstanceListener[] = "dalmora_listen";
inline constexpr char kInstanceSender[] = "dalmora_send";

// Listens on the socket `name`, passing every message received to `onMessage`
// (on the thread of `parent`) once it has answered "ok". The server is a child of
// `parent`; null when it cannot listen.
using InstanceListener = QObject*(const QString& name, QObject* parent, const std::function<void(const QByteArray&)>& onMessage);
// Sends `message` to the program listening on `name`: true when it answered "ok".
using InstanceSender = bool(const QString& name, const QByteArray& message);

} // namespace sys
