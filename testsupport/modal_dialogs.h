#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace test {

// Modal dialogs (the print preview, Qt's printer and file dialogs, a question Qt
// asks by itself) used from inside their event loop, as a user would.
//
// Runs `act` on the next dialog of this type shown modally; a dialog that `act`
// leaves open is then closed as cancelled. The answer is the watch, which the
// caller may delete while that dialog has not come.
template <class Dialog>
QPointer<QTimer> whenShown(std::function<void(Dialog&)> act)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start(10);
    return poll;
}

} // namespace test
