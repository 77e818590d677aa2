#include "message_box_port.h"

#include "window.h"
#include "window_placement.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace ui {
namespace {

// A box as wide as its caption: a short question under a long caption shows it
// whole, not cut by the window manager. (The box lays itself out again whenever
// its text, icon or buttons change: this comes last.)
void fitCaption(QMessageBox& box)
{
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth(&box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

QString boxText(const QString& messageText)
{
    QStringList lines = messageText.split(QLatin1Char('|'));
    for (QString& line : lines) {
        if (!QDir::isAbsolutePath(line) || line.contains(QLatin1Char('\n')))
            continue;
        // no break after a separator (a word joiner follows it) nor at a blank
        line.replace(QLatin1Char('/'), QStringLiteral("/\u2060"));
        line.replace(QLatin1Char('\\'), QStringLiteral("\\\u2060"));
        line.replace(QLatin1Char(' '), QChar(0x00A0));
    }
    return lines.join(QLatin1Char('\n'));
}

sys::Answer MessageBoxPort::show(const sys::Message& message)
{
    QWidget* caller = callingWindow();
    QMessageBox box(caller);
    // Qt centres a box over the caller's frame; over the caller itself once it is up
    // and laid out (a window of the frame may stand anywhere in it).
    QTimer::singleShot(0, &box, [&box, caller = QPointer<QWidget>(caller)] { centreOver(&box, caller); });
    box.setText(boxText(message.text));
    box.setWindowTitle(message.caption);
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
        fitCaption(box);
        return box.exec() == QMessageBox::Yes ? sys::Answer::Yes : sys::Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    fitCaption(box);
    box.exec();
    return sys::Answer::Ok;
}

void titleBoxesByTheirWindow()
{
    sys::setCaptionSource(&titleOfWindowInFront);
}

} // namespace ui
