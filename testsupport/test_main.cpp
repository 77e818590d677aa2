// The entry point of every test program: it runs the one test class named by its
// first argument, as that class's own QtTest program would, so that each class
// keeps its own CTest entry, its own process and its own globals.
#include "test_main.h"
#include "window_script.h"

#include "platform/ui/message_box_port.h"
#include "platform/ui/plain_labels.h"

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

// Headless, the screen becomes one of 800 x 600 (the offscreen platform reads its
// screens from a file); a screen chosen otherwise is left as it is.
void useASmallScreen(const QTemporaryDir& folder)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    const QString config = folder.filePath(QStringLiteral("pantalla.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(R"({"screens": [{"name": "Pantalla", "x": 0, "y": 0, "width": 800, "height": 600,)"
                      R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
               < 0
        || !file.flush())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
}

int run(const TestClass& testClass, int argc, char** argv)
{
    std::unique_ptr<QCoreApplication> application;
    std::optional<QTemporaryDir> screenFolder;
    if (testClass.application == test::Application::WidgetsOnASmallScreen)
        useASmallScreen(screenFolder.emplace());
    if (testClass.application != test::Application::Core) {
        application = std::make_unique<QApplication>(argc, argv);
        test::guardUnscriptedWindows();
        test::guardUnansweredDialogs();
        ui::showLabelsAsWritten();   // as every program does
        ui::titleBoxesByTheirWindow();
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
                             std::unique_ptr<QObject> (*make)())
{
    const std::string name = QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName().toStdString();
    registry()[name] = TestClass{sourceFile, application, make};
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
