#include "command_line.h"

#include "platform/ui/message_box_port.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    const shell::CommandLine options = shell::readCommandLine(
        argc, argv, QStringLiteral("Dalmora: restores the data folder from the last backup."));
    QApplication app(argc, argv);
    ui::MessageBoxPort port;
    sys::setMessagePort(&port);
    if (!shell::enterDataFolder(options.dataFolder))
        return 1;
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Dalmora"));
    frame.show();
    return app.exec();
}
