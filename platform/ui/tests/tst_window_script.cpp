// The window script fails a test by itself: a scripted window that never opens,
// a window that opens out of turn, and one that opens when nothing is left in the
// script each fail the test that scripted them, saying what was expected and what
// came; a window called with no script fails the test that called it, naming the
// window, and so do Qt's file dialog and the export format window reached with
// no chooser set. The scripted tests are run in a process of their own, as a test
// program would run them, and what that process reports is read back.
#include "platform/ui/export_format_window.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"
#include "testsupport/fixture.h"
#include "testsupport/patience.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QProcess>
#include <QTest>
#include <QVBoxLayout>

namespace {

class PlainWindow : public ui::Window {
public:
    explicit PlainWindow(const QString& procedure) : Window(procedure)
    {
        setWindowTitle(QStringLiteral("Título de ") + procedure);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(procedure));
    }
};

void VentanaUno() { ui::run<PlainWindow>(QStringLiteral("VentanaUno")); }
void VentanaDos() { ui::run<PlainWindow>(QStringLiteral("VentanaDos")); }

const QString one = QStringLiteral("VentanaUno");
const QString two = QStringLiteral("VentanaDos");

// Scripted tests, each of which the script must fail but one; not a test of the
// suite of its own: only the test below runs them.
class ScriptedCases : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ui::registerProcedure("VentanaUno", &VentanaUno);
        ui::registerProcedure("VentanaDos", &VentanaDos);
    }

    void asScripted()
    {
        test::Fixture fixture;
        test::WindowScript script;
        script.then(one, [](ui::Window&) {});
        script.thenCancel(two);
        ui::callProcedure(one);
        ui::callProcedure(two);
    }

    // A script made while another lasts takes the windows until it ends.
    void innerScript()
    {
        test::Fixture fixture;
        test::WindowScript outer;
        outer.then(one, [](ui::Window&) {});
        {
            test::WindowScript inner;
            inner.then(two, [](ui::Window&) {});
            ui::callProcedure(two);
        }
        ui::callProcedure(one);
    }

    void neverOpens()
    {
        test::Fixture fixture;
        test::WindowScript script;
        script.then(one, [](ui::Window&) {});
        script.then(two, [](ui::Window&) {});
        ui::callProcedure(one);
    }

    // Checked before the script ends, the window that never opened is named there,
    // and the test goes no further.
    void checkedBeforeTheEnd()
    {
        test::Fixture fixture;
        test::WindowScript script;
        script.then(one, [](ui::Window&) {});
        script.then(two, [](ui::Window&) {});
        ui::callProcedure(one);
        KELN_VERIFY_WINDOWS(script);
        QFAIL("past the check");
    }

    // Called with no script, the window is closed at once.
    void noScript()
    {
        test::Fixture fixture;
        ui::callProcedure(one);
    }

    // A window of a frame keeps no test waiting: the frame's tests look for it there.
    void frameWindowWithNoScript()
    {
        test::Fixture fixture;
        QMdiArea area;
        ui::startProcedure(one, &area);
        test::runQueuedWork();
        QCOMPARE(area.subWindowList().size(), 1);
    }

    void outOfTurn()
    {
        test::Fixture fixture;
        test::WindowScript script;
        script.then(one, [](ui::Window&) {});
        ui::callProcedure(two);
        ui::callProcedure(one);
    }

    void afterTheLast()
    {
        test::Fixture fixture;
        test::WindowScript script;
        script.then(one, [](ui::Window&) {});
        ui::callProcedure(one);
        ui::callProcedure(two);
    }

    // A test that failed by its own check is not failed again for the windows it
    // never reached.
    void failedActionLeavesTheRestUnreported()
    {
        test::Fixture fixture;
        test::WindowScript script;
        script.then(one, [](ui::Window&) { QFAIL("the action's own check"); });
        script.then(two, [](ui::Window&) {});
        ui::callProcedure(one);
    }

    // Qt's file dialog with no chooser set is answered as a cancel at once.
    void fileDialogWithNoChooser()
    {
        test::Fixture fixture;
        ui::FileRequest request;
        request.kind = ui::FileRequest::Kind::Save;
        request.title = QStringLiteral("Exportar a");
        QCOMPARE(ui::chooseFile(request), QString());
    }

    void exportFormatWithNoChooser()
    {
        test::Fixture fixture;
        QCOMPARE(ui::chooseExportFormat({ui::ExportFormat::Excel, ui::ExportFormat::Text}), std::nullopt);
    }

    void fileDialogAChooserAnswers()
    {
        test::Fixture fixture;
        ui::setFileChooser([](const ui::FileRequest&) { return QStringLiteral("/tmp/carta.pdf"); });
        QCOMPARE(ui::chooseFile({}), QStringLiteral("/tmp/carta.pdf"));
        ui::setFileChooser({});
    }
};

const bool casesRegistered = test::registerTestClass(
    "window_script_cases.cpp", test::Application::Widgets,
    []() -> std::unique_ptr<QObject> { return std::make_unique<ScriptedCases>(); });

} // namespace

class WindowScriptTest : public QObject {
    Q_OBJECT
private slots:
    void scriptFailsTheTest_data();
    void scriptFailsTheTest();
};

void WindowScriptTest::scriptFailsTheTest_data()
{
    QTest::addColumn<QString>("scripted");
    QTest::addColumn<QStringList>("failures");   // how the FAIL! lines start
    QTest::newRow("as scripted") << "asScripted" << QStringList();
    QTest::newRow("a script inside another") << "innerScript" << QStringList();
    QTest::newRow("never opens") << "neverOpens"
                                 << QStringList{"FAIL!  : ScriptedCases::neverOpens() window script: \"VentanaDos\" was "
                                                "scripted here but never opened by the script's end (opened: "
                                                "VentanaUno)"};
    QTest::newRow("checked before the end")
        << "checkedBeforeTheEnd"
        << QStringList{"FAIL!  : ScriptedCases::checkedBeforeTheEnd() window script: \"VentanaDos\" was scripted here "
                       "but never opened by tst_window_script.cpp:"};
    QTest::newRow("no script") << "noScript"
                               << QStringList{"FAIL!  : ScriptedCases::noScript() window \"VentanaUno\" (\"Título de "
                                              "VentanaUno\") opened with no window script to drive it"};
    QTest::newRow("a frame's window, no script") << "frameWindowWithNoScript" << QStringList();
    QTest::newRow("out of turn") << "outOfTurn"
                                 << QStringList{"FAIL!  : ScriptedCases::outOfTurn() window script: \"VentanaDos\" "
                                                "opened out of turn: \"VentanaUno\", scripted here, was to open next"};
    QTest::newRow("after the last") << "afterTheLast"
                                    << QStringList{"FAIL!  : ScriptedCases::afterTheLast() window script: "
                                                   "\"VentanaDos\" opened after the last scripted window (script "
                                                   "made at tst_window_script.cpp:"};
    QTest::newRow("failed by its action") << "failedActionLeavesTheRestUnreported"
                                          << QStringList{"FAIL!  : ScriptedCases::failedActionLeavesTheRestUnreported() "
                                                         "the action's own check"};
    QTest::newRow("a file dialog, no chooser")
        << "fileDialogWithNoChooser"
        << QStringList{"FAIL!  : ScriptedCases::fileDialogWithNoChooser() file dialog \"Exportar a\" (to save a file) "
                       "opened with no chooser to answer it"};
    QTest::newRow("a file dialog a chooser answers") << "fileDialogAChooserAnswers" << QStringList();
    QTest::newRow("the export format window, no chooser")
        << "exportFormatWithNoChooser"
        << QStringList{"FAIL!  : ScriptedCases::exportFormatWithNoChooser() export format window \"Exportar "
                       "listado\" opened with no chooser to answer it"};
}

void WindowScriptTest::scriptFailsTheTest()
{
    QFETCH(QString, scripted);
    QFETCH(QStringList, failures);
    QVERIFY(casesRegistered);
    QProcess cases;
    cases.start(QCoreApplication::applicationFilePath(), {QStringLiteral("window_script_cases"), scripted});
    QVERIFY(cases.waitForFinished(test::kPatienceWithAnotherProgramMs));
    const QString output = QString::fromUtf8(cases.readAllStandardOutput());
    QStringList failed;
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("FAIL!")))
            failed << line.trimmed();
    QCOMPARE(failed.size(), failures.size());
    for (qsizetype i = 0; i < failed.size(); ++i)
        QVERIFY2(failed[i].startsWith(failures[i]), qPrintable(failed[i]));
    QCOMPARE(cases.exitCode(), int(failures.size()));
    QVERIFY2(output.contains(QStringLiteral("PASS   : ScriptedCases::%1()").arg(scripted)) == failures.isEmpty(),
             qPrintable(output));
}

KELN_TEST_MAIN(WindowScriptTest)
#include "tst_window_script.moc"
