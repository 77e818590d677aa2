#include "command_line.h"

#include "boats/keln2.h"
#include "data/keln1.h"
#include "plan/keln6.h"
#include "routes/keln5.h"
#include "underway/keln7.h"
#include "voyages/keln3.h"
#include "works/keln4.h"

#include "platform/ui/message_box_port.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    const shell::CommandLine options = shell::readCommandLine(
        argc, argv, QStringLiteral("Dalmora - Bitácora electrónica (menu edition)."));
    QApplication app(argc, argv);
    ui::MessageBoxPort port;
    sys::setMessagePort(&port);
    if (!shell::enterDataFolder(options.dataFolder)) {
        sys::notify(QStringLiteral("No se puede usar la carpeta de datos|%1").arg(options.dataFolder));
        return 1;
    }
    sys::ErrorManager errors;
    sys::IniManager ini(QStringLiteral("kelnmain.INI"));
    KELN1::INIT(&errors, &ini);
    KELN2::INIT(&errors, &ini);
    KELN3::INIT(&errors, &ini);
    KELN4::INIT(&errors, &ini);
    KELN5::INIT(&errors, &ini);
    KELN6::INIT(&errors, &ini);
    KELN7::INIT(&errors, &ini);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Dalmora - Bitácora electrónica"));
    frame.resize(1024, 700);
    frame.show();
    const int result = app.exec();
    ini.updateHook();
    KELN1::KILL();
    KELN2::KILL();
    KELN3::KILL();
    KELN4::KILL();
    KELN5::KILL();
    KELN6::KILL();
    KELN7::KILL();
    sys::setMessagePort(nullptr);
    return result;
}
