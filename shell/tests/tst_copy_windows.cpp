#include "copy_test_data.h"
#include "testsupport/test_main.h"

#include "shell/copy_window.h"
#include "shell/data_copy.h"
#include "shell/program_control.h"

#include "data/dictionary.h"
#include "data/keln1.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/requests.h"
#include "platform/sys/single_instance.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QTest>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace copytest;

namespace {

// Two offered volumes in temporary folders, the removable one listed after the
// other by the system; programs started and folders chosen are only recorded.
class Setting {
public:
    Setting()
    {
        disk_ = makeFolder(root_.path(), QStringLiteral("DISCO"));
        pen_ = makeFolder(root_.path(), QStringLiteral("PEN"));
        shell::setVolumeSource([this] {
            return QList<shell::Volume>{{disk_, QStringLiteral("DISCO"), false}, {pen_, QStringLiteral("PEN"), true}};
        });
        shell::setProgramStarter([this](const QString& program, const QStringList& arguments) {
            started << QStringList{program} + arguments;
            return startWorks;
        });
        shell::LocationField::setFolderChooser([this](QWidget*) { return chosen; });
        frame.setWindowTitle(QStringLiteral("Dalmora - Bitácora electrónica"));
        frame.show();
    }
    ~Setting()
    {
        // A utility's window asks its program to end as it closes: that happens here,
        // not in the next test.
        test::runQueuedWork();
        shell::setVolumeSource({});
        shell::setProgramStarter({});
        shell::LocationField::setFolderChooser({});
    }

    QString pen() const { return pen_; }       // letter A: removable ones come first
    QString disk() const { return disk_; }     // letter B
    QString root() const { return root_.path(); }

    test::Fixture fixture;
    QList<QStringList> started;
    bool startWorks = true;
    QString chosen;
    QMainWindow frame;   // stands for the main program's frame

private:
    QTemporaryDir root_;
    QString pen_;
    QString disk_;
};

shell::LocationField& field(ui::Window& w)
{
    return *w.findChild<shell::LocationField*>();
}

void typeLetter(ui::Window& w, const QString& letter)
{
    QLineEdit* entry = field(w).entry();
    entry->setFocus();
    entry->clear();
    QTest::keyClicks(entry, letter);
}

QStringList program(const QString& name, const QString& folder)
{
    return {shell::siblingProgram(name), QStringLiteral("--data"), folder};
}

// A main program that has the data folder open, for as long as the test runs it.
bool startMainProgram(QProcess& program, const QString& folder)
{
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lock_holder_worker"), {folder});
    return program.waitForReadyRead(10000) && program.readLine().trimmed() == "holding";
}

void endMainProgram(QProcess& program)
{
    program.kill();
    program.waitForFinished();
}

} // namespace

class CopyWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void onlyOfferedLettersAreTaken_data();
    void onlyOfferedLettersAreTaken();
    void titlesOfTheEditions_data();
    void titlesOfTheEditions();
    void backupWindow();
    void backupWindowFailureKeepsItOpen();
    void backupWindowTellsADiskError();
    void aChosenFolderGetsTheNextLetter();
    void confirmationHandsOverToTheUtility_data();
    void confirmationHandsOverToTheUtility();
    void utilityCopiesAndStartsTheMainProgram_data();
    void utilityCopiesAndStartsTheMainProgram();
    void utilityRefusesADamagedBackup_data();
    void utilityRefusesADamagedBackup();
    void utilityLeavesAnOpenMainProgramAlone_data();
    void utilityLeavesAnOpenMainProgramAlone();
    void cancelledUtilityStartsNothing();
};

void CopyWindowsTest::onlyOfferedLettersAreTaken_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("blank");
    QTest::newRow("backup") << "resguardo" << "Hacer resguardo"
                            << "Debe ingresar una letra asignada a la unidad para el resguardo!";
    QTest::newRow("restore") << "RecuperarBases" << "Recuperar bases"
                             << "Debe ingresar una letra asignada a la unidad para la restauración de las bases!";
    QTest::newRow("replication") << "ReplicarBases" << "Copiar bases"
                                 << "Debe ingresar una letra asignada a la unidad para copiar las bases!";
}

// The offered locations are listed beside the field, removable ones first, then the
// home folder; a blank letter or one not listed is refused before anything happens.
void CopyWindowsTest::onlyOfferedLettersAreTaken()
{
    QFETCH(QString, procedure);
    QFETCH(QString, ok);
    QFETCH(QString, blank);
    Setting setting;
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        QListWidget* list = field(w).list();
        QCOMPARE(list->count(), 3);
        QVERIFY2(list->item(0)->text().startsWith(QStringLiteral("A   PEN (%1) - extraíble").arg(setting.pen())),
                 qPrintable(list->item(0)->text()));
        QVERIFY(list->item(1)->text().startsWith(QLatin1String("B   DISCO")));
        QVERIFY(list->item(2)->text().startsWith(QLatin1String("C   Carpeta personal")));
        test::click(w, ok);
        QCOMPARE(setting.fixture.port().texts(), QStringList{blank});
        for (const QString& letter : {QStringLiteral("z"), QStringLiteral("D"), QStringLiteral("1")}) {
            typeLetter(w, letter);
            test::click(w, ok);
            QCOMPARE(setting.fixture.port().last().text,
                     QStringLiteral("La letra %1 no es ninguna de las ubicaciones de la lista|Ingrese una letra de la "
                                    "lista, o elija una carpeta con el botón ...").arg(letter.toUpper()));
        }
        QVERIFY(w.isVisible());
    });
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(setting.fixture.port().unexpectedQuestions(), 0);
    QVERIFY(setting.started.isEmpty());
    QVERIFY(!QFile::exists(shell::backupFolderIn(setting.pen())));
}

void CopyWindowsTest::titlesOfTheEditions_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("backup, menus") << "kelnmain.INI" << "resguardo" << "Resguardo de datos"
                                   << "La base de datos se copiará a la carpeta KELNBACK de la siguiente unidad:";
    QTest::newRow("backup, panels") << "kelndesk.INI" << "resguardo" << "Resguardo de datos del sistema"
                                    << "La base de datos se copiará a la carpeta KELNBACK de la unidad que se asigne";
    QTest::newRow("restore, menus") << "kelnmain.INI" << "RestaurarBases" << "Restarurar bases del último resguardo"
                                    << "Este proceso cerrará el programa y reemplazará la base de datos existente !!";
    QTest::newRow("restore, panels") << "kelndesk.INI" << "RestaurarBases" << "Restarurar bases del último resguardo"
                                     << "Este proceso cerrará el programa y reemplazará la base de datos existente !!";
    QTest::newRow("replication, menus") << "kelnmain.INI" << "TraerBaseDeOtraPC" << "Replicar mis datos desde otra PC "
                                        << "Este proceso copiará los datos desde otra PC.";
    QTest::newRow("replication, panels") << "kelndesk.INI" << "TraerBaseDeOtraPC" << "Replicar mi DALMORA desde otra PC"
                                         << "Este proceso copiará los datos desde otra PC.";
}

// Each edition titles the windows its own way; only the menu edition keeps their place.
void CopyWindowsTest::titlesOfTheEditions()
{
    QFETCH(QString, ini);
    QFETCH(QString, procedure);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Setting setting;
    sys::IniManager programIni(ini);
    KELN1::INIT(nullptr, &programIni);
    const auto reset = qScopeGuard([] { KELN1::frame().reset(); });
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), title);
        QStringList texts;
        for (QLabel* label : w.findChildren<QLabel*>())
            texts << label->text();
        QVERIFY2(texts.contains(text), qPrintable(texts.join(QLatin1Char('\n'))));
        w.move(40, 50);
    });
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(programIni.contains(procedure, QStringLiteral("XPos")), ini == QLatin1String("kelnmain.INI"));
}

void CopyWindowsTest::backupWindow()
{
    Setting setting;
    writeData(QStringLiteral("mine"));
    test::WindowScript script;
    script.then(QStringLiteral("resguardo"), [&](ui::Window& w) {
        typeLetter(w, QStringLiteral("a"));
        QCOMPARE(field(w).entry()->text(), QStringLiteral("A"));
        setting.fixture.port().answerNo();
        test::click(w, QStringLiteral("Hacer resguardo"));
        QVERIFY(w.isVisible());
        QVERIFY(!QFile::exists(shell::backupFolderIn(setting.pen())));
        setting.fixture.port().answerYes();
        test::click(w, QStringLiteral("Hacer resguardo"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(QStringLiteral("resguardo"));
    QCOMPARE(GLOBALRESPONSE, int(sys::RequestCompleted));
    const QList<sys::Message>& messages = setting.fixture.port().messages();
    QCOMPARE(messages.size(), 3);
    for (int i : {0, 1}) {
        QCOMPARE(messages[i].text, QStringLiteral("Está lista la unidad donde se realizará el resguardo ?"));
        QCOMPARE(messages[i].caption, QStringLiteral("Resguardo de datos"));
        QCOMPARE(messages[i].icon, sys::Icon::Exclamation);
        QCOMPARE(messages[i].buttons, sys::Buttons::YesNo);
    }
    QCOMPARE(messages[2].text, QStringLiteral("Datos copiados satisfactoriamente"));
    QVERIFY(shell::holdsBackup(shell::backupFolderIn(setting.pen())));
    QVERIFY(setting.started.isEmpty());
    QVERIFY(setting.frame.isVisible());
}

void CopyWindowsTest::backupWindowFailureKeepsItOpen()
{
    Setting setting;
    writeData(QStringLiteral("mine"));
    writeFile(shell::backupFolderIn(setting.disk()), "in the way");
    test::WindowScript script;
    script.then(QStringLiteral("resguardo"), [&](ui::Window& w) {
        typeLetter(w, QStringLiteral("B"));
        setting.fixture.port().answerYes();
        test::click(w, QStringLiteral("Hacer resguardo"));
        QVERIFY(w.isVisible());
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^backup not made: ")));
    ui::callProcedure(QStringLiteral("resguardo"));
    QCOMPARE(setting.fixture.port().last().text,
             QStringLiteral("Se ha producido un error al realizar el resguardo, verifique si la letra de la unidad es "
                            "correcta|Vuelva a realizar el resguardo|Resguardo no realizado!"));
    QCOMPARE(GLOBALRESPONSE, int(sys::RequestCancelled));
}

// A disk that fails while the backup is written (here: files may grow no larger than
// a few pages, and a write beyond fails as on a full or failing disk) is no wrong
// letter: the message tells what failed.
void CopyWindowsTest::backupWindowTellsADiskError()
{
    Setting setting;
    writeData(QStringLiteral("mine"));
    rlimit usual;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &usual), 0);
    const auto signalAction = std::signal(SIGXFSZ, SIG_IGN);
    const auto restore = qScopeGuard([&] {
        ::setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, signalAction);
    });
    test::WindowScript script;
    script.then(QStringLiteral("resguardo"), [&](ui::Window& w) {
        typeLetter(w, QStringLiteral("A"));
        setting.fixture.port().answerYes();
        rlimit small = usual;
        small.rlim_cur = 8192;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        test::click(w, QStringLiteral("Hacer resguardo"));
        ::setrlimit(RLIMIT_FSIZE, &usual);
        QVERIFY(w.isVisible());
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^backup not made: ")));
    ui::callProcedure(QStringLiteral("resguardo"));
    // the folder the user chose, never the copy's working name
    QCOMPARE(setting.fixture.port().last().text,
             QStringLiteral("Se ha producido un error al realizar el resguardo|No se pudo grabar en la carpeta %1: Falló "
                            "la lectura o la escritura en el disco [disk I/O error]|Vuelva a realizar el resguardo|"
                            "Resguardo no realizado!")
                 .arg(QDir::toNativeSeparators(shell::backupFolderIn(setting.pen()))));
    QVERIFY(!shell::holdsBackup(shell::backupFolderIn(setting.pen())));
    QCOMPARE(GLOBALRESPONSE, int(sys::RequestCancelled));
}

// "..." adds the chosen folder to the list under the next letter and puts that
// letter in the field.
void CopyWindowsTest::aChosenFolderGetsTheNextLetter()
{
    Setting setting;
    writeData(QStringLiteral("mine"));
    setting.chosen = makeFolder(setting.root(), QStringLiteral("elegida"));
    test::WindowScript script;
    script.then(QStringLiteral("resguardo"), [&](ui::Window& w) {
        test::click(w, QStringLiteral("..."));
        QCOMPARE(field(w).entry()->text(), QStringLiteral("D"));
        QCOMPARE(field(w).list()->count(), 4);
        QCOMPARE(field(w).list()->currentRow(), 3);
        setting.fixture.port().answerYes();
        test::click(w, QStringLiteral("Hacer resguardo"));
    });
    ui::callProcedure(QStringLiteral("resguardo"));
    QVERIFY(shell::holdsBackup(shell::backupFolderIn(setting.chosen)));
}

void CopyWindowsTest::confirmationHandsOverToTheUtility_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("utility");
    QTest::addColumn<bool>("askFirst");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("notice");
    QTest::newRow("restore") << "RestaurarBases" << "Recuperar bases" << "kelnrest" << true
                             << "Confirma realizar el proceso de restauración de datos ?"
                             << "Tenga lista la unidad donde se realizó el último resguardo|El programa se cerrará para "
                                "realizar la copia, luego de finalizada, se ejecutará nuevamente";
    QTest::newRow("replication") << "TraerBaseDeOtraPC" << "Replicar bases" << "kelncopy" << false
                                 << "Confirma realizar el copiado de los datos desde otra PC ?"
                                 << "Tenga lista la unidad donde se realizó el último resguardo de los datos a replicar!|"
                                    "El programa se cerrará para realizar la copia, luego de finalizada, se ejecutará "
                                    "nuevamente";
}

// No keeps the main program as it is; Yes starts the utility from the program's own
// folder on the same data folder and closes the main program. A utility that
// cannot be started leaves the program open.
void CopyWindowsTest::confirmationHandsOverToTheUtility()
{
    QFETCH(QString, procedure);
    QFETCH(QString, ok);
    QFETCH(QString, utility);
    QFETCH(bool, askFirst);
    QFETCH(QString, question);
    QFETCH(QString, notice);
    Setting setting;
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        setting.fixture.port().answerNo();
        test::click(w, ok);
        QVERIFY(w.isVisible());
        QVERIFY(setting.started.isEmpty());
        setting.startWorks = false;
        setting.fixture.port().answerYes();
        test::click(w, ok);
        QVERIFY(w.isVisible());
        QCOMPARE(setting.fixture.port().last().text,
                 QStringLiteral("No se pudo iniciar el programa %1|Los datos no se han modificado")
                     .arg(shell::siblingProgram(utility)));
        test::runQueuedWork();   // the frame would be closing by now
        QVERIFY(setting.frame.isVisible());
        setting.startWorks = true;
        setting.fixture.port().clear();
        setting.fixture.port().answerYes();
        test::click(w, ok);
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(setting.started.size(), 2);
    QCOMPARE(setting.started.last(), program(utility, setting.fixture.folder()));
    const QList<sys::Message>& messages = setting.fixture.port().messages();
    QCOMPARE(messages.size(), 2);
    const sys::Message& asked = messages[askFirst ? 0 : 1];
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.caption, QStringLiteral("ATENCION !!!"));
    QCOMPARE(asked.icon, sys::Icon::Exclamation);
    QCOMPARE(asked.buttons, sys::Buttons::YesNo);
    QCOMPARE(messages[askFirst ? 1 : 0].text, notice);
    QTRY_VERIFY(!setting.frame.isVisible());
}

void CopyWindowsTest::utilityCopiesAndStartsTheMainProgram_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("settings");
    QTest::newRow("restore") << "RecuperarBases" << "Recuperar bases"
                             << "Confirma la restauración de datos desde la unidad B ?" << "backed-up";
    QTest::newRow("replication") << "ReplicarBases" << "Copiar bases"
                                 << "Confirma realizar la copia de datos desde la unidad B ?" << "mine";
}

// The utility copies after its question, says so, lets the data lock go and starts
// the menu edition from its own folder on the same data folder; the utility ends.
void CopyWindowsTest::utilityCopiesAndStartsTheMainProgram()
{
    QFETCH(QString, procedure);
    QFETCH(QString, ok);
    QFETCH(QString, question);
    QFETCH(QString, settings);
    Setting setting;
    writeData(QStringLiteral("backed-up"));
    QVERIFY(shell::makeBackup(setting.disk()).ok());
    writeData(QStringLiteral("mine"), 5);
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        typeLetter(w, QStringLiteral("B"));
        setting.fixture.port().answerNo();
        test::click(w, ok);
        QVERIFY(w.isVisible());
        setting.fixture.port().answerYes();
        test::click(w, ok);
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(setting.fixture.port().texts(),
             (QStringList{question, question, QStringLiteral("Datos copiados satisfactoriamente")}));
    QCOMPARE(setting.fixture.port().messages()[0].caption, QStringLiteral("ATENCION !!!"));
    QCOMPARE(setting.started, QList<QStringList>{program(QStringLiteral("kelnmain"), setting.fixture.folder())});
    QVERIFY(!shell::dataLock().isHeld());
    QTRY_VERIFY(!setting.frame.isVisible());

    Access::INICIAL.SetRecordOrder();
    QCOMPARE(Access::INICIAL.Next(), sys::Benign);
    QCOMPARE(INI::PROPIETARIO.get(), settings);
    QCOMPARE(Access::BARCOS.Records(), 2);
    QCOMPARE(iniMark(sys::dataPath(QStringLiteral("kelnmain.INI"))), QStringLiteral("backed-up"));
}

void CopyWindowsTest::utilityRefusesADamagedBackup_data()
{
    QTest::addColumn<bool>("mainProgramOpen");
    QTest::newRow("no program on the data") << false;
    QTest::newRow("a main program on the data") << true;
}

// A backup is checked whole before anything else: one that is missing or damaged
// is refused with its cause, before the question and before anything is asked of
// a main program that has the data open.
void CopyWindowsTest::utilityRefusesADamagedBackup()
{
    QFETCH(bool, mainProgramOpen);
    Setting setting;
    writeData(QStringLiteral("backed-up"));
    QVERIFY(shell::makeBackup(setting.pen()).ok());
    const QString damaged = QDir(shell::backupFolderIn(setting.pen())).filePath(QStringLiteral("dalmora.db"));
    writeFile(damaged, QByteArray(int(QFileInfo(damaged).size()), '\x5a'));
    writeData(QStringLiteral("mine"));
    db::Store::instance().close();
    QProcess holder;
    const auto stop = qScopeGuard([&] { endMainProgram(holder); });
    if (mainProgramOpen)
        QVERIFY(startMainProgram(holder, setting.fixture.folder()));

    test::WindowScript script;
    script.then(QStringLiteral("RecuperarBases"), [&](ui::Window& w) {
        typeLetter(w, QStringLiteral("B"));
        test::click(w, QStringLiteral("Recuperar bases"));
        typeLetter(w, QStringLiteral("A"));
        test::click(w, QStringLiteral("Recuperar bases"));
        QVERIFY(w.isVisible());
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^data not copied: ")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^data not copied: ")));
    ui::callProcedure(QStringLiteral("RecuperarBases"));
    const QString noBackup = QStringLiteral("La unidad ingresada no contiene a la carpeta KELNBACK ó la carpeta no está "
                                            "con las bases completas|Verifique y vuelva a intentar!");
    QCOMPARE(setting.fixture.port().texts(),
             (QStringList{noBackup, QStringLiteral("El resguardo de la carpeta KELNBACK no se puede usar|La base de datos "
                                                   "%1 no es una base de datos: el archivo está dañado o es de otra "
                                                   "clase|Verifique y vuelva a intentar!")
                                        .arg(damaged)}));
    QCOMPARE(setting.fixture.port().unexpectedQuestions(), 0);
    QVERIFY(setting.started.isEmpty());
    if (mainProgramOpen)
        QCOMPARE(holder.state(), QProcess::Running);
    QCOMPARE(dataMark(), QStringLiteral("mine"));
}

void CopyWindowsTest::utilityLeavesAnOpenMainProgramAlone_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("ok");
    QTest::newRow("restore") << "RecuperarBases" << "Recuperar bases";
    QTest::newRow("replication") << "ReplicarBases" << "Copiar bases";
}

// A utility started by itself while a main program has the data open never closes
// that program (with whatever was typed in it): it says so and copies nothing, and
// copies once the program has been closed.
void CopyWindowsTest::utilityLeavesAnOpenMainProgramAlone()
{
    QFETCH(QString, procedure);
    QFETCH(QString, ok);
    Setting setting;
    writeData(QStringLiteral("backed-up"));
    QVERIFY(shell::makeBackup(setting.pen()).ok());
    writeData(QStringLiteral("mine"), 5);
    db::Store::instance().close();
    QProcess holder;
    const auto stop = qScopeGuard([&] { endMainProgram(holder); });
    QVERIFY(startMainProgram(holder, setting.fixture.folder()));
    const QString stillOpen = QStringLiteral("El programa Dalmora sigue abierto y no libera los datos|Ciérrelo y vuelva a "
                                             "intentar: no se ha copiado nada");

    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        typeLetter(w, QStringLiteral("A"));
        test::click(w, ok);
        QVERIFY(w.isVisible());
        QCOMPARE(setting.fixture.port().texts(), QStringList{stillOpen});
        QCOMPARE(holder.state(), QProcess::Running);
        QCOMPARE(Access::BARCOS.Records(), 5);
        db::Store::instance().close();
        // the user closes the main program and tries again
        endMainProgram(holder);
        setting.fixture.port().answerYes();
        test::click(w, ok);
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(setting.fixture.port().texts().first(), stillOpen);
    QCOMPARE(setting.fixture.port().last().text, QStringLiteral("Datos copiados satisfactoriamente"));
    QCOMPARE(setting.fixture.port().unexpectedQuestions(), 0);
    QCOMPARE(Access::BARCOS.Records(), 2);
    QCOMPARE(setting.started, QList<QStringList>{program(QStringLiteral("kelnmain"), setting.fixture.folder())});
}

// "Cancelar" ends the utility without copying and without starting a main program.
void CopyWindowsTest::cancelledUtilityStartsNothing()
{
    Setting setting;
    test::WindowScript script;
    script.then(QStringLiteral("ReplicarBases"), [&](ui::Window& w) { test::click(w, QStringLiteral("Cancelar")); });
    ui::callProcedure(QStringLiteral("ReplicarBases"));
    QCOMPARE(GLOBALRESPONSE, int(sys::RequestCancelled));
    QVERIFY(setting.started.isEmpty());
    QTRY_VERIFY(!setting.frame.isVisible());
}

KELN_TEST_MAIN(CopyWindowsTest)
#include "tst_copy_windows.moc"
