// The entry point of every test program: it runs the one test class named by its
// first argument, as that class's own QtTest program would, so that each class
// keeps its own CTest entry, its own process and its own globals.
#include "test_main.h"
#include "window_script.h"

#include "platform/ui/own_records.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct TestClass {
    std::string file;
    test::Application application;
    std::unique_ptr<QObject> (*make)();
    test::TestScreen screen;
};

std::map<std::string, TestClass>& registry()
{
    static std::map<std::string, TestClass> classes;
    return classes;
}

int listClasses(const char* program, const char* unknown)
{
    if (unknown)
        std::fprintf(stderr, "%s: no test class named %s\n", program, unknown);
    std::fprintf(stderr, "usage: %s TEST [QtTest options]; its tests:\n", program);
    for (const auto& [name, ignored] : registry())
        std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
}

// Headless, the screen becomes one of the size asked (the offscreen platform reads
// its screens from a file), its windows drawn at the scale asked; a screen chosen
// otherwise is left as it is.
void useAScreen(const QTemporaryDir& folder, const test::TestScreen& screen)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    const QString config = folder.filePath(QStringLiteral("pantalla.json"));
    QFile file(config);
    const QByteArray text = QStringLiteral(R"({"screens": [{"name": "Pantalla", "x": 0, "y": 0, "width": %1,)"
                                           R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                .arg(screen.width)
                                .arg(screen.height)
                                .toLatin1();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.flush())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    if (screen.scale != 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(screen.scale));
}

// Headless, the letters come from the fonts the set-up installs and from no other:
// what a window needs to show itself whole, and where a report breaks its lines,
// then do not depend on what else a machine happens to have installed (a second
// family taking the place of "Sans" or "Arial" makes some windows a few pixels
// taller). The usual rules of which family stands for which stay the system's.
void useTheSetUpFonts(const QTemporaryDir& folder)
{
    const QByteArray fonts = "/usr/share/fonts/truetype/dejavu";
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen") || qEnvironmentVariableIsSet("FONTCONFIG_FILE")
        || !QFileInfo(QString::fromLatin1(fonts)).isDir())
        return;
    const QString config = folder.filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    const QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                            "  <dir>" + fonts + "</dir>\n"
                            "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
                            "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                            "</fontconfig>\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.flush())
        return;
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
}

int run(const TestClass& testClass, int argc, char** argv)
{
    std::unique_ptr<QCoreApplication> application;
    std::optional<QTemporaryDir> screenFolder;
    const QTemporaryDir fontsFolder;
    useTheSetUpFonts(fontsFolder);
    if (testClass.application == test::Application::WidgetsOnASmallScreen)
        useAScreen(screenFolder.emplace(), {800, 600, 1});
    else if (testClass.application == test::Application::WidgetsOnAScreen)
        useAScreen(screenFolder.emplace(), testClass.screen);
    if (testClass.application != test::Application::Core) {
        application = std::make_unique<ui::Application>(argc, argv);
        test::guardUnscriptedWindows();
        test::guardUnansweredDialogs();
        test::guardStrayDelayedWork();
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    application->setAttribute(Qt::AA_Use96Dpi, true);
    const std::unique_ptr<QObject> object = testClass.make();
    QTest::setMainSourcePath(testClass.file.c_str());
    return QTest::qExec(object.get(), argc, argv);
}

} // namespace

bool test::registerTestClass(const char* sourceFile, Application application,
                             std::unique_ptr<QObject> (*make)(), TestScreen screen)
{
    const std::string name = QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName().toStdString();
    registry()[name] = TestClass{sourceFile, application, make, screen};
    return true;
}

int main(int argc, char* argv[])
{
    if (argc < 2 || argv[1][0] == '-')
        return listClasses(argv[0], nullptr);
    const auto found = registry().find(argv[1]);
    if (found == registry().end())
        return listClasses(argv[0], argv[1]);
    // QtTest sees the program name and its own options, as in a program of one class.
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    int count = argc - 1;
    return run(found->second, count, arguments.data());
}
