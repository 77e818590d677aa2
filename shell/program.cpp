#include "program.h"

#include "command_line.h"
#include "frame.h"

#include "boats/keln2.h"
#include "data/keln1.h"
#include "plan/keln6.h"
#include "routes/keln5.h"
#include "underway/keln7.h"
#include "voyages/keln3.h"
#include "works/keln4.h"

#include "platform/db/relation_manager.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/single_instance.h"
#include "platform/ui/message_box_port.h"
#include "platform/ui/translations.h"

#include <QApplication>
#include <QIcon>

namespace shell {

Program& program()
{
    static Program p;
    return p;
}

sys::IniManager& versionIni()
{
    static sys::IniManager ini(QStringLiteral("Kelnmain.ini"));
    return ini;
}

int ProgramaPrincipal(int argc, char** argv, const Edition& edition)
{
    const CommandLine options = readCommandLine(argc, argv, QString::fromUtf8(edition.description));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dalmora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/dalmora/timon.png")));
    ui::installSpanishTexts();
    ui::MessageBoxPort port;
    sys::setMessagePort(&port);
    if (!enterDataFolder(options.dataFolder))
        return 1;
    sys::ErrorManager errors;
    sys::IniManager ini(QString::fromLatin1(edition.iniFile));

    // A program already works on this data folder: it comes to the front, and this
    // start touches nothing.
    sys::SingleInstance instance(sys::dataFolder());
    if (!instance.acquire()) {
        instance.askRunningToShow();
        sys::setMessagePort(nullptr);
        return 0;
    }

    KELN1::INIT(&errors, &ini);
    KELN2::INIT(&errors, &ini);
    KELN3::INIT(&errors, &ini);
    KELN4::INIT(&errors, &ini);
    KELN5::INIT(&errors, &ini);
    KELN6::INIT(&errors, &ini);
    KELN7::INIT(&errors, &ini);
    // Forms that a program ended before they completed left their new records behind.
    db::removePreAddedLeftovers();
    program() = Program{&ini, edition.keepsPositions};

    int result = 0;
    {
        const std::unique_ptr<Frame> frame = edition.frame();
        if (!frame->startUp()) {
            sys::setMessagePort(nullptr);
            return 1;
        }
        QObject::connect(&instance, &sys::SingleInstance::showRequested, frame.get(), &Frame::comeToFront);
        QObject::connect(&instance, &sys::SingleInstance::quitRequested, frame.get(), &QWidget::close);
        frame->showMaximized();
        result = app.exec();
    }

    ini.updateHook();
    KELN1::KILL();
    KELN2::KILL();
    KELN3::KILL();
    KELN4::KILL();
    KELN5::KILL();
    KELN6::KILL();
    KELN7::KILL();
    program() = Program{};
    sys::setMessagePort(nullptr);
    return result;
}

} // namespace shell
