#include "message_box_port.h"

#include "window_placement.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace ui {

sys::Answer MessageBoxPort::show(const sys::Message& message)
{
    QWidget* caller = callingWindow();
    QMessageBox box(caller);
    // Qt centres a box over the caller's frame; over the caller itself once it is up
    // and laid out (a window of the frame may stand anywhere in it).
    QTimer::singleShot(0, &box, [&box, caller = QPointer<QWidget>(caller)] { centreOver(&box, caller); });
    QString text = message.text;
    text.replace(QLatin1Char('|'), QLatin1Char('\n'));
    box.setText(text);
    box.setWindowTitle(message.caption.isEmpty() ? QStringLiteral(" ") : message.caption);
    box.setWindowModality(Qt::ApplicationModal);
    switch (message.icon) {
    case sys::Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case sys::Icon::Information: box.setIcon(QMessageBox::Information); break;
    case sys::Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case sys::Icon::Warning: box.setIcon(QMessageBox::Critical); break;
    case sys::Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    if (message.buttons == sys::Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(message.defaultsToNo ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? sys::Answer::Yes : sys::Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return sys::Answer::Ok;
}

} // namespace ui
