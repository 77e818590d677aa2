#include "copy_test_data.h"
#include "testsupport/patience.h"
#include "testsupport/replacement_journal.h"
#include "testsupport/test_main.h"

#include "shell/copy_question.h"
#include "shell/copy_window.h"
#include "shell/data_copy.h"
#include "shell/data_folder_start.h"
#include "shell/data_versions.h"
#include "shell/program_control.h"
#include "shell/work_progress.h"

#include "data/dictionary.h"
#include "data/keln1.h"
#include "platform/db/calendar.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/requests.h"
#include "platform/sys/single_instance.h"
#include "platform/sys/termination.h"
#include "platform/ui/procedures.h"
#include "platform/ui/process.h"
#include "platform/ui/program_end.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "testsupport/full_disk.h"
#include "testsupport/file_bytes.h"
#include "platform/sys/own_files.h"
#include "testsupport/window_script.h"
#include "testsupport/write_opens.h"
#include "writes_declared.h"

#include <QTest>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <future>
#include <sqlite3.h>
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
    return program.waitForReadyRead(test::kPatienceWithAnotherProgramMs) && program.readLine().trimmed() == "holding";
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
    void everyLocationInSight();
    void titlesOfTheEditions_data();
    void titlesOfTheEditions();
    void backupWindow();
    void progressWindowSaysWhatIsCopied_data();
    void progressWindowSaysWhatIsCopied();
    void backupWindowFailureKeepsItOpen_data();
    void backupWindowFailureKeepsItOpen();
    void backupWindowTellsADiskError();
    void aChosenFolderGetsTheNextLetter();
    void aChosenFolderNotKeptSaysWhatIsLost();
    void confirmationHandsOverToTheUtility_data();
    void confirmationHandsOverToTheUtility();
    void utilityCopiesAndStartsTheMainProgram_data();
    void utilityCopiesAndStartsTheMainProgram();
    void replicationNamesWhatGoesAndKeepsIt();
    void twoPcsCopyingBothWays();
    void aCopyCutShortIsUndoneBeforeTheQuestion();
    void aCopyCutShortFoundAtYesStopsTheCopy_data();
    void aCopyCutShortFoundAtYesStopsTheCopy();
    void aFullDataDiskIsSaidBeforeTheQuestion_data();
    void aFullDataDiskIsSaidBeforeTheQuestion();
    void utilityAskedToEndAtItsMessageStartsNothing();
    void copyOntoDamagedDataPromisesNoWayBack();
    void utilityRefusesADamagedBackup_data();
    void utilityRefusesADamagedBackup();
    void questionHeedsTheBackupsCheckWheneverItEnds();
    void utilityLeavesAnOpenMainProgramAlone_data();
    void utilityLeavesAnOpenMainProgramAlone();
    void cancelledUtilityStartsNothing();
    void aFolderLeftByACrashIsOnlyRead();
    void restoreNamesTheFilesItReplacesAndMisses();
};

void CopyWindowsTest::onlyOfferedLettersAreTaken_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("blank");
    QTest::addColumn<QString>("title");
    QTest::newRow("backup") << "resguardo" << "Hacer resguardo"
                            << "Debe ingresar una letra asignada a la unidad para el resguardo!" << "Resguardo de datos";
    QTest::newRow("restore") << "RecuperarBases" << "Recuperar bases"
                             << "Debe ingresar una letra asignada a la unidad para la restauración de las bases!"
                             << "Restarurar bases del último resguardo";
    QTest::newRow("replication") << "ReplicarBases" << "Copiar bases"
                                 << "Debe ingresar una letra asignada a la unidad para copiar las bases!"
                                 << "Replicación de datos desde otra PC";
}

// The offered locations are listed beside the field, removable ones first, then the
// home folder; a blank letter or one not listed is refused before anything happens,
// in a box that bears the window's title.
void CopyWindowsTest::onlyOfferedLettersAreTaken()
{
    QFETCH(QString, procedure);
    QFETCH(QString, ok);
    QFETCH(QString, blank);
    QFETCH(QString, title);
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
    QCOMPARE(setting.fixture.port().captions(), QStringList(4, title));
    QVERIFY(setting.started.isEmpty());
    QVERIFY(!QFile::exists(shell::backupFolderIn(setting.pen())));
}

// A list that grows (a folder chosen with "...") grows its window too, inside the
// utility's frame as well: the button below never covers the last location.
void CopyWindowsTest::everyLocationInSight()
{
    Setting setting;
    shell::setVolumeSource([&] {
        QList<shell::Volume> volumes;
        for (const char* name : {"UNO", "DOS", "TRES", "CUATRO"})
            volumes.append({makeFolder(setting.root(), QString::fromLatin1(name)), QString::fromLatin1(name), true});
        return volumes;
    });
    setting.chosen = makeFolder(setting.root(), QStringLiteral("elegida"));
    QMdiArea area;
    setting.frame.setCentralWidget(&area);
    setting.frame.resize(1200, 900);
    ui::startProcedure(QStringLiteral("RecuperarBases"), &area);
    QTRY_VERIFY(area.activeSubWindow());
    auto* w = qobject_cast<ui::Window*>(area.activeSubWindow()->widget());
    QVERIFY(w);
    QListWidget* list = field(*w).list();
    QCOMPARE(list->count(), 5);
    // its size given, as when its place is kept from the last time
    area.activeSubWindow()->resize(area.activeSubWindow()->size());
    test::click(*w, QStringLiteral("..."));
    test::runQueuedWork();
    QCOMPARE(list->count(), 6);
    QPushButton* more = nullptr;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("..."))
            more = b;
    QVERIFY(more);
    QVERIFY2(more->y() > list->geometry().bottom(),
             qPrintable(QStringLiteral("the button at %1, the list down to %2").arg(more->y()).arg(list->geometry().bottom())));
    QVERIFY(w->height() >= w->minimumSizeHint().height());
    w->finish(sys::RequestCancelled);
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
    const test::WriteOpens written;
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
    // the process wrote nothing anywhere but the backup's folder and the program's own files
    const QString backup = shell::backupFolderIn(setting.pen());
    QVERIFY(written.paths().contains(QDir(backup).filePath(QStringLiteral("dalmora.db.partial"))));
    const QStringList strays = shelltest::writtenUndeclared(written.paths(), setting.fixture.folder(), {backup});
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join(u'\n')));
}

void CopyWindowsTest::progressWindowSaysWhatIsCopied_data()
{
    QTest::addColumn<bool>("placing");
    QTest::newRow("while the files are copied: Cancelar stops the copy") << false;
    QTest::newRow("as the files take their places: no Cancelar") << true;
}

// The progress window of a copy (shown at once here, past a second in the
// program) names the file copied, its number among them and the bytes copied so
// far, how far it has gone in Spanish; a stop is taken until the files take their places, and then no longer
// offered nor heeded.
void CopyWindowsTest::progressWindowSaysWhatIsCopied()
{
    QFETCH(bool, placing);
    test::Fixture fixture;
    shell::WorkProgress progress(QStringLiteral("Preparando el resguardo..."), 0);
    const shell::CopyProgress follow = shell::followedIn(progress);
    constexpr qint64 mb = 1024 * 1024;
    QVERIFY(follow({shell::CopyStage::Files, QStringLiteral("fotos/IMG_0002.JPG"), 2, 4, 3 * mb, 12 * mb}));
    ui::ProgressWindow* window = progress.window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->userText()->text(), QStringLiteral("Copiando fotos/IMG_0002.JPG\nArchivo 2 de 4 (3 de 12 MB)"));
    QCOMPARE(window->bar()->value(), 25);
    // in the program's words, as every window of the copy speaks
    QCOMPARE(window->percentText()->text(), QStringLiteral("25% completado"));
    QVERIFY(window->cancelButton()->isEnabled());
    if (placing)
        QVERIFY(follow(shell::stepOf(shell::CopyStage::Placing)));
    QCOMPARE(window->cancelButton()->isEnabled(), !placing);
    window->close();   // the user's close of a progress window is its Cancelar
    QCOMPARE(progress.cancelled(), !placing);
    QCOMPARE(progress.goOn(), placing);
}

void CopyWindowsTest::backupWindowFailureKeepsItOpen_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("told");   // %1: the disk's KelnBack
    QTest::newRow("KelnBack is a file")
        << "file"
        << "Se ha producido un error al realizar el resguardo, verifique si la letra de la unidad es correcta|No se "
           "pudo crear la carpeta %1|Vuelva a realizar el resguardo|Resguardo no realizado!";
    QTest::newRow("KelnBack is the data folder")
        << "data folder"
        << "Se ha producido un error al realizar el resguardo|La carpeta %1 es la carpeta de datos del programa: el "
           "resguardo no puede ir sobre los mismos datos que copia|Vuelva a realizar el resguardo|Resguardo no realizado!";
}

// A backup refused says why, and the window stays open for another letter.
void CopyWindowsTest::backupWindowFailureKeepsItOpen()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, told);
    Setting setting;
    writeData(QStringLiteral("mine"));
    const QString folder = shell::backupFolderIn(setting.disk());
    if (obstacle == QLatin1String("file"))
        writeFile(folder, "in the way");
    else
        QVERIFY(QFile::link(setting.fixture.folder(), folder));
    test::WindowScript script;
    script.then(QStringLiteral("resguardo"), [&](ui::Window& w) {
        typeLetter(w, QStringLiteral("B"));
        setting.fixture.port().answerYes();
        test::click(w, QStringLiteral("Hacer resguardo"));
        QVERIFY(w.isVisible());
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^backup not made: ")));
    ui::callProcedure(QStringLiteral("resguardo"));
    QCOMPARE(setting.fixture.port().last().text, told.arg(QDir::toNativeSeparators(folder)));
    QCOMPARE(setting.fixture.port().last().caption, QStringLiteral("Resguardo de datos"));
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
                            "la lectura o la escritura en el disco|Vuelva a realizar el resguardo|"
                            "Resguardo no realizado!")
                 .arg(QDir::toNativeSeparators(shell::backupFolderIn(setting.pen()))));
    QVERIFY(!shell::holdsBackup(shell::backupFolderIn(setting.pen())));
    QCOMPARE(GLOBALRESPONSE, int(sys::RequestCancelled));
}

// "..." adds the chosen folder to the list under the next letter and puts that
// letter in the field; the folder is offered again under that letter by every
// window of the data copy, the restore's too, for as long as it is there.
void CopyWindowsTest::aChosenFolderGetsTheNextLetter()
{
    Setting setting;
    writeData(QStringLiteral("mine"));
    QVERIFY(shell::makeBackup(setting.pen()).ok());   // from before the folder was chosen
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
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(shell::holdsBackup(shell::backupFolderIn(setting.chosen)));

    script.then(QStringLiteral("RecuperarBases"), [&](ui::Window& w) {
        QCOMPARE(field(w).list()->count(), 4);
        QCOMPARE(field(w).list()->item(3)->text(), QStringLiteral("D   %1").arg(QDir::toNativeSeparators(setting.chosen)));
        typeLetter(w, QStringLiteral("A"));
        setting.fixture.port().answerYes();
        test::click(w, QStringLiteral("Recuperar bases"));
    });
    ui::callProcedure(QStringLiteral("RecuperarBases"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(setting.started.size(), 1);
    // this PC's folder stays offered after the data came back from an older backup
    QCOMPARE(shell::LocationField().list()->count(), 4);
    // a folder that is gone is not offered
    QVERIFY(QDir(setting.chosen).removeRecursively());
    QCOMPARE(shell::LocationField().list()->count(), 3);
}

// A folder chosen with "..." that cannot be kept for the next time (the disk of the
// data folder full) is still offered now; the message names what is lost, the
// folders chosen for backups, not the windows' positions.
void CopyWindowsTest::aChosenFolderNotKeptSaysWhatIsLost()
{
    Setting setting;
    setting.chosen = makeFolder(setting.root(), QStringLiteral("elegida"));
    // what stands at the file's name is replaced through a new file, which the full
    // disk refuses
    QVERIFY(QDir(setting.fixture.folder()).mkdir(QString::fromLatin1(sys::kBackupLocationsFile)));
    const test::FullDisk full;
    test::WindowScript script;
    script.then(QStringLiteral("resguardo"), [&](ui::Window& w) {
        test::click(w, QStringLiteral("..."));
        QCOMPARE(field(w).entry()->text(), QStringLiteral("D"));
        w.finish(sys::RequestCancelled);
    });
    ui::callProcedure(QStringLiteral("resguardo"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(setting.fixture.port().texts(),
             QStringList{QStringLiteral("No se puede grabar el archivo de configuración %1: El disco está lleno|Las "
                                        "carpetas elegidas con «...» para los resguardos se perderán al salir.|"
                                        "Verifique que el archivo y la carpeta de datos admitan escritura.")
                             .arg(setting.fixture.path(QString::fromLatin1(sys::kBackupLocationsFile)))});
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
    QString title;
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        title = w.windowTitle();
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
        QCOMPARE(setting.fixture.port().last().caption, title);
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
    // the notice bears the title of the window it comes from
    QCOMPARE(messages[askFirst ? 1 : 0].caption, title);
    QTRY_VERIFY(!setting.frame.isVisible());
}

void CopyWindowsTest::utilityCopiesAndStartsTheMainProgram_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("earlier");   // the backup of the version before
    for (const bool earlier : {false, true}) {
        const char* of = earlier ? ", a backup of the version before" : "";
        QTest::addRow("restore%s", of) << "RecuperarBases" << "Recuperar bases"
                                       << "Confirma la restauración de datos desde la unidad B ?" << "backed-up"
                                       << "Restarurar bases del último resguardo" << earlier;
        QTest::addRow("replication%s", of) << "ReplicarBases" << "Copiar bases"
                                           << "Confirma realizar la copia de datos desde la unidad B ?" << "mine"
                                           << "Replicación de datos desde otra PC" << earlier;
    }
}

// The utility copies after its question, says so, lets the data lock go and starts
// the menu edition from its own folder on the same data folder; the utility ends.
// Data of the version before are upgraded as they come, and the message says, once,
// that earlier versions must not open them again.
void CopyWindowsTest::utilityCopiesAndStartsTheMainProgram()
{
    QFETCH(QString, procedure);
    QFETCH(QString, ok);
    QFETCH(QString, question);
    QFETCH(QString, settings);
    QFETCH(QString, title);
    QFETCH(bool, earlier);
    Setting setting;
    const auto clock = qScopeGuard([] { db::setNowForTests({}); });
    db::setNowForTests(QDateTime(QDate(2027, 3, 1), QTime(9, 0)));
    writeData(QStringLiteral("backed-up"));
    QVERIFY(shell::makeBackup(setting.disk()).ok());
    if (earlier) {
        sqlite3* backup = nullptr;
        const QString database = QDir(shell::backupFolderIn(setting.disk())).filePath(QStringLiteral("dalmora.db"));
        QCOMPARE(sqlite3_open(database.toUtf8().constData(), &backup), SQLITE_OK);
        QCOMPARE(sqlite3_exec(backup, "PRAGMA user_version=1", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(backup);
    }
    db::setNowForTests(QDateTime(QDate(2027, 3, 1), QTime(10, 0)));
    writeData(QStringLiteral("mine"), 5);
    const test::WriteOpens written;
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
    const QStringList texts = setting.fixture.port().texts();
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[0], texts[1]);
    QStringList lines{QStringLiteral("Se reemplazarán todos los datos de esta PC: 5 embarcaciones (mine 1, mine 2, "
                                     "mine 3, mine 4 y mine 5)."),
                      QStringLiteral("Esta PC tiene cambios que el resguardo no tiene: 5 embarcaciones (la embarcación "
                                     "mine 5 y la embarcación mine 4…), el último del 01/03/2027 a las 10:00:00; lo "
                                     "último del resguardo es del 01/03/2027 a las 09:00:00."),
                      // the backup's boats went here as the new ones came
                      QStringLiteral("En esta PC se borraron registros que el resguardo todavía tiene y volverían "
                                     "con él: 2 embarcaciones (la embarcación backed-up 1 y la embarcación "
                                     "backed-up 2)."),
                      QStringLiteral("Quedarán en su lugar los del resguardo: 2 embarcaciones (backed-up 1 y "
                                     "backed-up 2)."),
                      QStringLiteral("Antes se guardará una copia de los datos de esta PC en su carpeta de datos, "
                                     "que %1 puede traer de vuelta.")
                          .arg(QString::fromUtf8(shell::kRestoreEntry)),
                      question};
    // a restore brings the backup's settings back in place of this PC's
    if (procedure == QLatin1String("RecuperarBases"))
        lines.insert(3, QStringLiteral("Los valores por defecto de esta PC se reemplazarán por los del resguardo: "
                                       "Propietario (mine)."));
    QCOMPARE(texts[0].split(QLatin1Char('|')), lines);
    QCOMPARE(setting.fixture.port().messages()[0].caption, QStringLiteral("ATENCION !!!"));
    QVERIFY(setting.fixture.port().messages()[0].defaultsToNo);
    const QList<shell::SafetyCopy> kept = shell::safetyCopies();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(texts[2], QStringLiteral("Datos copiados satisfactoriamente|") + shell::whereTheReplacedDataWent(kept[0])
                           + (earlier ? QLatin1Char('|') + shell::upgradeNotice(1) : QString()));
    // said once: the start that follows says nothing of it again
    QVERIFY(db::Store::instance().open() == db::Store::OpenResult::Opened);
    QCOMPARE(db::Store::instance().pendingUpgrade(), std::nullopt);
    db::Store::instance().close();
    QCOMPARE(setting.fixture.port().messages()[2].caption, title);
    QCOMPARE(setting.started, QList<QStringList>{program(QStringLiteral("kelnmain"), setting.fixture.folder())});
    QVERIFY(!shell::dataLock().isHeld());
    QTRY_VERIFY(!setting.frame.isVisible());

    Access::INICIAL.SetRecordOrder();
    QCOMPARE(Access::INICIAL.Next(), sys::Benign);
    QCOMPARE(INI::PROPIETARIO.get(), settings);
    QCOMPARE(Access::BARCOS.Records(), 2);
    QCOMPARE(iniMark(sys::dataPath(QStringLiteral("kelnmain.INI"))).section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("backed-up"));
    // the upgrade said with the copy is noted, so that the start says nothing of it again
    if (earlier)
        QCOMPARE(sys::IniManager(QStringLiteral("Kelnmain.ini")).fetch(QStringLiteral("Sistema"), QStringLiteral("Version")),
                 QString::fromLatin1(shell::kVersion));
    // the process wrote nothing anywhere but the program's own files of the data folder
    QVERIFY(written.paths().contains(setting.fixture.path(QStringLiteral(".dalmora-replace/journal"))));
    // the backup chosen to copy from is opened as the database engine opens one, for reading and writing
    const QStringList strays =
        shelltest::writtenUndeclared(written.paths(), setting.fixture.folder(), {shell::backupFolderIn(setting.disk())});
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join(u'\n')));
}

// Another PC's data in place of a season of this one: the question names what
// goes, the message where it went, and the restore offers it to bring it back.
// A copy cut short that had set this PC's data aside is undone, and said, before
// the question looks at what this PC holds: the question names the data that came
// back, and nothing is copied over them unasked.
void CopyWindowsTest::aCopyCutShortIsUndoneBeforeTheQuestion()
{
    Setting setting;
    writeData(QStringLiteral("Beta"), 1);
    QVERIFY(shell::makeBackup(setting.pen()).ok());
    writeData(QStringLiteral("Alfa"), 1);
    db::Store::instance().close();
    const QDir work(setting.fixture.path(QString::fromLatin1(sys::kReplacementFolder)));
    QVERIFY(work.mkpath(QStringLiteral("previous")));
    QVERIFY(QFile::rename(setting.fixture.path(QStringLiteral("dalmora.db")), work.filePath(QStringLiteral("previous/dalmora.db"))));
    test::writeFileBytes(work.filePath(QStringLiteral("journal")),
                         test::withMarks(setting.fixture.folder(), "state aside\nname dalmora.db\n"));

    test::WindowScript script;
    script.then(QStringLiteral("ReplicarBases"), [&](ui::Window& w) {
        typeLetter(w, QStringLiteral("A"));
        setting.fixture.port().answerNo();
        test::click(w, QStringLiteral("Copiar bases"));
        w.close();
    });
    ui::callProcedure(QStringLiteral("ReplicarBases"));
    KELN_VERIFY_WINDOWS(script);
    const QList<sys::Message> said = setting.fixture.port().messages();
    QCOMPARE(said.size(), 2);
    QVERIFY2(said[0].text.startsWith(QStringLiteral("La última copia de datos no llegó a terminar y se deshizo")),
             qPrintable(said[0].text));
    QVERIFY2(said[1].text.startsWith(QStringLiteral("Se reemplazarán todos los datos de esta PC: 1 embarcación (Alfa 1)")),
             qPrintable(said[1].text));
    QVERIFY(!work.exists());
    Access::BARCOS.SetRecordOrder();
    QCOMPARE(Access::BARCOS.Next(), sys::Benign);
    QCOMPARE(BAR::NOMBRE.get().trimmed(), QStringLiteral("Alfa 1"));
    shell::dataLock().release();   // taken for the copy the user declined
}

void CopyWindowsTest::aCopyCutShortFoundAtYesStopsTheCopy_data()
{
    QTest::addColumn<QString>("left");   // what the copy cut short left
    QTest::addColumn<QString>("told");   // what its recovery did, as told
    QTest::newRow("undone, this PC's logbook put back")
        << "aside" << "se deshizo: volvieron a su lugar los archivos que había antes: dalmora.db";
    QTest::newRow("undone, a photo it had put in place taken away")
        << "placing" << "se deshizo: se quitaron los archivos que había puesto: fotos/x.jpg";
    QTest::newRow("finished, what it had set aside taken away")
        << "done" << "se completó: se quitaron los archivos que había apartado: dalmora.db";
}

// A copy cut short that is found only as another begins, once the user has read the
// question and said "Sí" (the utility held the data from its start, so nobody put
// it right before): whatever its recovery moves, brings back or takes away stops
// the copy asked for, which is told, with what moved; never that the data stayed
// as they were.
void CopyWindowsTest::aCopyCutShortFoundAtYesStopsTheCopy()
{
    QFETCH(QString, left);
    QFETCH(QString, told);
    Setting setting;
    writeData(QStringLiteral("Beta"), 1);
    QVERIFY(shell::makeBackup(setting.pen()).ok());
    writeData(QStringLiteral("Alfa"), 1);
    db::Store::instance().close();
    const QDir work(setting.fixture.path(QString::fromLatin1(sys::kReplacementFolder)));
    QVERIFY(work.mkpath(QStringLiteral("previous")));
    const QString database = setting.fixture.path(QStringLiteral("dalmora.db"));
    if (left == QLatin1String("aside")) {
        QVERIFY(QFile::rename(database, work.filePath(QStringLiteral("previous/dalmora.db"))));
        test::writeFileBytes(work.filePath(QStringLiteral("journal")),
                             test::withMarks(setting.fixture.folder(), "state aside\nname dalmora.db\n"));
    } else if (left == QLatin1String("placing")) {
        QVERIFY(QDir(setting.fixture.folder()).mkpath(QStringLiteral("fotos")));
        test::writeFileBytes(setting.fixture.path(QStringLiteral("fotos/x.jpg")), "placed");
        test::writeFileBytes(work.filePath(QStringLiteral("journal")),
                             test::withMarks(setting.fixture.folder(), "state placing\nname fotos/x.jpg\n"));
    } else {
        QVERIFY(QFile::copy(database, work.filePath(QStringLiteral("previous/dalmora.db"))));
        test::writeFileBytes(work.filePath(QStringLiteral("journal")),
                             test::withMarks(setting.fixture.folder(), "state done\nname dalmora.db\n"));
    }
    QVERIFY(shell::dataLock().acquire(0));   // as the utility holds the data from its start
    test::WindowScript script;
    script.then(QStringLiteral("ReplicarBases"), [&](ui::Window& w) {
        typeLetter(w, QStringLiteral("A"));
        setting.fixture.port().answerYes();
        test::click(w, QStringLiteral("Copiar bases"));
        w.close();
    });
    ui::callProcedure(QStringLiteral("ReplicarBases"));
    KELN_VERIFY_WINDOWS(script);
    const QString said = setting.fixture.port().last().text;
    QVERIFY2(said.startsWith(QStringLiteral("No se copiaron los datos|")) && said.contains(told)
                 && said.contains(QLatin1String("Este no se hizo")),
             qPrintable(said));
    QVERIFY2(!said.contains(QLatin1String("quedaron como estaban")), qPrintable(said));
    QVERIFY(!setting.fixture.port().texts().join(u'|').contains(QLatin1String("Datos copiados satisfactoriamente")));
    QVERIFY(!work.exists());
    QVERIFY(setting.started.isEmpty());
    shell::dataLock().release();
}

void CopyWindowsTest::aFullDataDiskIsSaidBeforeTheQuestion_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("ok");
    QTest::newRow("restore") << "RecuperarBases" << "Recuperar bases";
    QTest::newRow("copy from another PC") << "ReplicarBases" << "Copiar bases";
}

// A data folder on a disk that has filled up is said as the main programs say it at
// their start, before the question: nothing is asked, nothing copied, and the
// backup is never blamed.
void CopyWindowsTest::aFullDataDiskIsSaidBeforeTheQuestion()
{
    QFETCH(QString, procedure);
    QFETCH(QString, ok);
    Setting setting;
    writeData(QStringLiteral("Beta"), 1);
    QVERIFY(shell::makeBackup(setting.pen()).ok());
    writeData(QStringLiteral("Alfa"), 1);
    db::Store::instance().close();
    const QMap<QString, QByteArray> before = contents(setting.fixture.folder());
    {
        const test::FullDisk full;
        test::WindowScript script;
        script.then(procedure, [&](ui::Window& w) {
            typeLetter(w, QStringLiteral("A"));
            test::click(w, ok);
            w.close();
        });
        ui::callProcedure(procedure);
        KELN_VERIFY_WINDOWS(script);
    }
    QCOMPARE(setting.fixture.port().texts().size(), 1);
    QVERIFY2(setting.fixture.port().last().text.startsWith(
                 QStringLiteral("El disco de la carpeta de datos está lleno|%1|")
                     .arg(QDir::toNativeSeparators(setting.fixture.folder()))),
             qPrintable(setting.fixture.port().last().text));
    QCOMPARE(setting.fixture.port().unexpectedQuestions(), 0);
    QCOMPARE(contents(setting.fixture.folder()), before);
    QVERIFY(setting.started.isEmpty());
}

void CopyWindowsTest::replicationNamesWhatGoesAndKeepsIt()
{
    Setting setting;
    const auto clock = qScopeGuard([] { db::setNowForTests({}); });
    db::setNowForTests(QDateTime(QDate(2027, 3, 1), QTime(9, 0)));
    writeData(QStringLiteral("Beta"), 1);
    QVERIFY(shell::makeBackup(setting.pen()).ok());
    db::setNowForTests(QDateTime(QDate(2027, 3, 1), QTime(10, 0)));
    writeData(QStringLiteral("Alfa"), 1);
    Access::BARCOS.SetRecordOrder();
    QCOMPARE(Access::BARCOS.Next(), sys::Benign);
    const qint32 boat = BAR::CODIDENT.get();
    {
        db::Transaction t;
        for (int day = 1; day <= 2; ++day) {
            VIAJESCAB.clear();
            VCB::CODIDENT = boat;
            VCB::FECHA = 80000 + day;
            QCOMPARE(Access::VIAJESCAB.Insert(), sys::Benign);
        }
        GASTOS.clear();
        GSA::CODIDENT = boat;
        GSA::TIPOGASTO = 1;
        GSA::FECHA = 80003;
        QCOMPARE(Access::GASTOS.Insert(), sys::Benign);
        QVERIFY(t.commit());
    }
    db::Store::instance().close();

    test::WindowScript script;
    script.then(QStringLiteral("ReplicarBases"), [&](ui::Window& w) {
        typeLetter(w, QStringLiteral("A"));
        setting.fixture.port().answerYes();
        test::click(w, QStringLiteral("Copiar bases"));
    });
    ui::callProcedure(QStringLiteral("ReplicarBases"));
    KELN_VERIFY_WINDOWS(script);
    const QStringList question = setting.fixture.port().messages().first().text.split(QLatin1Char('|'));
    // the expense's concept, fuel, came with the data as the expense named it
    QCOMPARE(question[0], QStringLiteral("Se reemplazarán todos los datos de esta PC: 1 embarcación (Alfa 1), 1 gasto, "
                                         "2 travesías y 1 concepto."));
    // all of it made after the backup, by this PC, but the concept the program
    // delivered; one boat on each side: which one goes is named
    QCOMPARE(question[1], QStringLiteral("Esta PC tiene cambios que el resguardo no tiene: 1 embarcación (la "
                                         "embarcación Alfa 1), 1 gasto (el gasto del %1) y 2 travesías (la travesía "
                                         "del %2 y la travesía del %3), el último del 01/03/2027 a las 10:00:00; lo "
                                         "último del resguardo es del 01/03/2027 a las 09:00:00.")
                              .arg(db::dateOf(80003).toString(QStringLiteral("dd/MM/yyyy")),
                                   db::dateOf(80002).toString(QStringLiteral("dd/MM/yyyy")),
                                   db::dateOf(80001).toString(QStringLiteral("dd/MM/yyyy"))));
    QCOMPARE(question[2], QStringLiteral("En esta PC se borraron registros que el resguardo todavía tiene y volverían "
                                         "con él: 1 embarcación (la embarcación Beta 1)."));
    QCOMPARE(question[3], QStringLiteral("Quedarán en su lugar los del resguardo: 1 embarcación (Beta 1)."));
    QCOMPARE(Access::VIAJESCAB.Records(), 0);
    const QList<shell::SafetyCopy> kept = shell::safetyCopies();
    QCOMPARE(kept.size(), 1);
    QVERIFY(setting.fixture.port().last().text.contains(kept[0].location));
    QVERIFY(setting.fixture.port().last().text.contains(shell::describe(kept[0])));
    db::Store::instance().close();
    setting.fixture.port().clear();
    // the utility has ended; later the user starts the restore
    QTRY_VERIFY(!setting.frame.isVisible());
    setting.frame.show();

    script.then(QStringLiteral("RecuperarBases"), [&](ui::Window& w) {
        QListWidget* list = field(w).list();
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(3)->text(), QStringLiteral("D   ") + shell::describe(kept[0]));
        list->setCurrentRow(3);
        QCOMPARE(field(w).entry()->text(), QStringLiteral("D"));
        setting.fixture.port().answerYes();
        test::click(w, QStringLiteral("Recuperar bases"));
    });
    ui::callProcedure(QStringLiteral("RecuperarBases"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(setting.fixture.port().last().text.section(QLatin1Char('|'), 0, 0),
             QStringLiteral("Datos copiados satisfactoriamente"));
    QCOMPARE(dataMark(), QStringLiteral("Alfa"));
    QCOMPARE(Access::VIAJESCAB.Records(), 2);
    QCOMPARE(Access::GASTOS.Records(), 1);
}

namespace {

qint32 firstBoat()
{
    Access::BARCOS.SetRecordOrder();
    return Access::BARCOS.Next() == sys::Benign ? qint32(BAR::CODIDENT.get()) : 0;
}

void addWork(qint32 boat, const QString& description)
{
    TRABAJOS.clear();
    TRA::CODIDENT = boat;
    TRA::FECHA = db::today();
    TRA::DESCRIPCION = description;
    QCOMPARE(Access::TRABAJOS.Insert(), sys::Benign);
}

// A work whose form is still open: added as the form opened, no record yet.
void startAWork()
{
    QCOMPARE(Access::TRABAJOS.PrimeRecord(), sys::Benign);
    Access::TRABAJOS.Close();
}

// The question the copy window asks before it copies from the letter given,
// answered as told, in its lines.
void askCopy(Setting& setting, const QString& letter, bool yes, QStringList* question)
{
    test::Fixture& fixture = setting.fixture;
    fixture.port().clear();
    test::WindowScript script;
    script.then(QStringLiteral("ReplicarBases"), [&](ui::Window& w) {
        typeLetter(w, letter);
        fixture.port().answer({yes});
        test::click(w, QStringLiteral("Copiar bases"));
        if (!yes)
            test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("ReplicarBases"));
    KELN_VERIFY_WINDOWS(script);
    *question = fixture.port().messages().value(0).text.split(QLatin1Char('|'));
    // the utility ends with its window, the frame with it; the next one has its own
    QTRY_VERIFY(!setting.frame.isVisible());
    setting.frame.show();
}

} // namespace

// One boat on two PCs, the logbook carried between them on a pen drive both ways:
// the question before a copy names what this PC holds that the backup lacks, the
// newer work of each PC counted by kind with the latest moment of each side, and a
// voyage under way by name; a work whose form is still open on either PC is no
// record on either side.
void CopyWindowsTest::twoPcsCopyingBothWays()
{
    Setting setting;
    QTemporaryDir home;   // the other PC's data folder
    const QString aboard = setting.fixture.folder();
    const auto useThePcOf = [](const QString& folder) {
        db::Store::instance().close();
        sys::setDataFolder(folder);
    };
    const auto onDay = [](int day) { db::setNowForTests(QDateTime(QDate(2027, 3, day), QTime(10, 0))); };
    const auto back = qScopeGuard([&] {
        useThePcOf(aboard);
        db::setNowForTests({});
    });

    // Aboard: a work, then a backup on the pen; then a second work, a voyage set
    // under way with its first leg, and a work being typed.
    onDay(1);
    writeData(QStringLiteral("Alfa"), 1);
    const qint32 boat = firstBoat();
    addWork(boat, QStringLiteral("Cambio de aceite"));
    QVERIFY(shell::makeBackup(setting.pen()).ok());
    onDay(2);
    addWork(boat, QStringLiteral("Pintura de fondo"));
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = db::today();
    VCB::DESCRIPCION = "Costa Brava";
    VCB::MARACTU = "A";
    QCOMPARE(Access::VIAJESCAB.Insert(), sys::Benign);
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = VCB::CODIDENTVIAJE.get();
    VIA::FECHAPARTIDA = db::today();
    VIA::HORAPARTIDA = db::timeOf(10, 0);
    QCOMPARE(Access::VIAJESTRA.Insert(), sys::Benign);
    startAWork();

    // At home the next day: the pen's data brought in, a work of its own and one
    // being typed, and a backup on the pen over the first.
    useThePcOf(home.path());
    onDay(3);
    QVERIFY(shell::bringBackup(shell::backupFolderIn(setting.pen()), shell::Bring::AllButSettings).ok());
    addWork(firstBoat(), QStringLiteral("Service generador"));
    startAWork();
    QVERIFY(shell::makeBackup(setting.pen()).ok());

    // Aboard, the home PC's backup offered in place of the data: the question
    // names the two works, the voyage and its leg the backup lacks, and the voyage.
    useThePcOf(aboard);
    onDay(4);
    QStringList question;
    askCopy(setting, QStringLiteral("A"), false, &question);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(question.size() == 6, qPrintable(question.join(QLatin1Char('\n'))));
    QVERIFY2(question[0].contains(QLatin1String(" 2 trabajos de mantenimiento")), qPrintable(question[0]));
    QCOMPARE(question[1], QStringLiteral("Esta PC tiene cambios que el resguardo no tiene: 1 travesía (la travesía "
                                         "Costa Brava), 1 tramo (el tramo del 02/03/2027 a las 10:00 de la travesía "
                                         "Costa Brava) y 1 trabajo de mantenimiento (el trabajo de mantenimiento %1 del "
                                         "02/03/2027), el último del 02/03/2027 a las 10:00:00; lo último del resguardo "
                                         "es del 03/03/2027 a las 10:00:00.").arg(QStringLiteral("Pintura de fondo")));
    QCOMPARE(question[2], QStringLiteral("En esta PC está en curso la travesía \"Costa Brava\" del 02/03/2027 (Alfa 1), "
                                         "que en el resguardo no está en curso."));
    QVERIFY2(question[3].startsWith(QStringLiteral("Quedarán en su lugar los del resguardo: "))
                 && question[3].contains(QLatin1String(" 2 trabajos de mantenimiento")),
             qPrintable(question[3]));
    QCOMPARE(Access::TRABAJOS.Records(), 3);   // answered No: nothing copied (the open form's row included)

    // The other way: aboard backs up on the pen, and home is offered it.
    QVERIFY(shell::makeBackup(setting.pen()).ok());
    useThePcOf(home.path());
    onDay(5);
    askCopy(setting, QStringLiteral("A"), true, &question);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(question[1], QStringLiteral("Esta PC tiene cambios que el resguardo no tiene: 1 trabajo de mantenimiento (el "
                                         "trabajo de mantenimiento Service generador del 03/03/2027), el último del "
                                         "03/03/2027 a las 10:00:00; lo último del resguardo es del 02/03/2027 a las "
                                         "10:00:00."));
    QVERIFY2(question[2].startsWith(QStringLiteral("Quedarán en su lugar los del resguardo: ")), qPrintable(question[2]));
    QCOMPARE(Access::VIAJESCAB.Records(), 1);

    // Home now holds what aboard held: offered aboard's backup again, it lacks nothing.
    askCopy(setting, QStringLiteral("A"), false, &question);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(question[1].startsWith(QStringLiteral("Quedarán en su lugar los del resguardo: ")), qPrintable(question[1]));
}

// Asked to end while its message shows (SIGTERM as the session closes), the
// utility has copied, but starts no main program: nobody answered the message.
void CopyWindowsTest::utilityAskedToEndAtItsMessageStartsNothing()
{
    Setting setting;
    writeData(QStringLiteral("backed-up"));
    QVERIFY(shell::makeBackup(setting.disk()).ok());
    writeData(QStringLiteral("mine"), 5);
    db::Store::instance().close();
    sys::TerminationRequests termination;
    connect(&termination, &sys::TerminationRequests::requested, &setting.frame,
            [&setting] { ui::endProgram(&setting.frame); });
    // the message stays up, as for a person reading it, and the request comes
    setting.fixture.port().onMessage = [](const sys::Message& message) {
        if (!message.text.startsWith(QLatin1String("Datos copiados satisfactoriamente")))
            return;
        QDialog box;
        box.setWindowModality(Qt::ApplicationModal);
        QTimer::singleShot(0, &box, [] { ::raise(SIGTERM); });
        box.exec();
    };
    test::WindowScript script;
    script.then(QStringLiteral("ReplicarBases"), [&](ui::Window& w) {
        typeLetter(w, QStringLiteral("B"));
        setting.fixture.port().answerYes();
        test::click(w, QStringLiteral("Copiar bases"));
    });
    QTimer::singleShot(0, &setting.frame, [] { ui::callProcedure(QStringLiteral("ReplicarBases")); });
    // The frame closing inside the loop would quit a loop that is no longer there,
    // and with it every loop of the tests that follow.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const auto quitting = qScopeGuard([] { QGuiApplication::setQuitOnLastWindowClosed(true); });
    // a request that is lost leaves the program running: the run is ended with 1
    QTimer lost;
    lost.setSingleShot(true);
    connect(&lost, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    lost.start(60000);
    QCOMPARE(QCoreApplication::exec(), 0);   // the utility's own event loop, which the request ends
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(!setting.frame.isVisible());
    QVERIFY(setting.started.isEmpty());
    QVERIFY(!shell::dataLock().isHeld());
    // the next start tells of the copy nobody read about
    setting.fixture.port().clear();
    db::Store::instance().close();
    sys::setLeaving(false);   // a start of its own
    std::unique_ptr<sys::SingleInstance> lock;
    QCOMPARE(shell::takeDataFolder({setting.fixture.folder(), true}, lock), std::nullopt);
    const QList<shell::SafetyCopy> kept = shell::safetyCopies();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(setting.fixture.port().texts(), QStringList{QStringLiteral("La copia de datos desde otra PC se completó|")
                                                         + shell::whereTheReplacedDataWent(kept[0])});
    QCOMPARE(Access::BARCOS.Records(), 2);
}

// Data of this PC that fail the checks of a restore are kept as they are, but the
// question says before the copy that the program cannot take them back, and the
// message after it promises no way back.
void CopyWindowsTest::copyOntoDamagedDataPromisesNoWayBack()
{
    Setting setting;
    writeData(QStringLiteral("backed-up"));
    QVERIFY(shell::makeBackup(setting.disk()).ok());
    writeData(QStringLiteral("mine"), 3);
    db::Store::instance().close();
    test::damageTable(BARCOS);
    db::Store::instance().close();
    test::WindowScript script;
    script.then(QStringLiteral("RecuperarBases"), [&](ui::Window& w) {
        typeLetter(w, QStringLiteral("B"));
        setting.fixture.port().answerYes();
        test::click(w, QStringLiteral("Recuperar bases"));
    });
    ui::callProcedure(QStringLiteral("RecuperarBases"));
    KELN_VERIFY_WINDOWS(script);
    const QStringList texts = setting.fixture.port().texts();
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].contains(QStringLiteral("La base de datos de esta PC está dañada: no pasa la verificación de "
                                              "integridad.|Se guardará una copia de los datos tal como están en su "
                                              "carpeta de datos, pero el programa no podrá traerlos de vuelta.")),
             qPrintable(texts[0]));
    QVERIFY2(!texts[0].contains(QStringLiteral("puede traer de vuelta")), qPrintable(texts[0]));
    QVERIFY2(texts[1].startsWith(QStringLiteral("Datos copiados satisfactoriamente|")), qPrintable(texts[1]));
    QVERIFY2(texts[1].contains(QStringLiteral("El programa no puede traerlos de vuelta")), qPrintable(texts[1]));
    QVERIFY2(!texts[1].contains(QStringLiteral("Para traerlos de vuelta")), qPrintable(texts[1]));
    QCOMPARE(dataMark(), QStringLiteral("backed-up"));
}

void CopyWindowsTest::utilityRefusesADamagedBackup_data()
{
    QTest::addColumn<bool>("mainProgramOpen");
    QTest::addColumn<bool>("heldFromTheStart");   // as the utility holds data nobody had as it started
    QTest::newRow("no program on the data") << false << false;
    QTest::newRow("the utility holding the data") << false << true;
    QTest::newRow("a main program on the data") << true << false;
}

// A backup is checked whole before anything else: one that is missing or damaged
// is refused with its cause, before the question and before anything is asked of
// a main program that has the data open.
void CopyWindowsTest::utilityRefusesADamagedBackup()
{
    QFETCH(bool, mainProgramOpen);
    QFETCH(bool, heldFromTheStart);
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
    if (heldFromTheStart)
        QVERIFY(shell::dataLock().acquire(0));
    const auto release = qScopeGuard([] { shell::dataLock().release(); });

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

// The backup's check read beside the question decides, whenever it ends: one that
// finds the backup unusable as the account still reads (and so stops it) is told
// as what it found, never taken for the user's stop; one that ends after every
// other part is waited for. The backup itself reads well: only its check finds it
// unusable.
void CopyWindowsTest::questionHeedsTheBackupsCheckWheneverItEnds()
{
    Setting setting;
    writeData(QStringLiteral("backed-up"));
    QVERIFY(shell::makeBackup(setting.pen()).ok());
    writeData(QStringLiteral("mine"));
    db::Store::instance().close();
    const QString backup = shell::backupFolderIn(setting.pen());
    shell::CopyReport unusable;
    unusable.result = shell::CopyResult::BackupDamaged;
    unusable.problem = QStringLiteral("no pasa la verificación");
    // at once: the account then asks to go on with the check already ended
    const shell::CopyQuestion early =
        shell::readCopyQuestion(QStringLiteral("¿Copiar?"), backup, false, [&unusable] { return unusable; });
    QVERIFY(!early.stopped);
    QCOMPARE(early.backupCheck.result, shell::CopyResult::BackupDamaged);
    QCOMPARE(early.backupCheck.problem, unusable.problem);
    QVERIFY(early.text.isEmpty());
    // last: it ends only once the question was read whole without it
    std::promise<void> readWhole;
    std::shared_future<void> released = readWhole.get_future().share();
    const shell::CopyQuestion late = shell::readCopyQuestion(QStringLiteral("¿Copiar?"), backup, false, [&] {
        released.wait();
        return unusable;
    }, [&readWhole] { readWhole.set_value(); });
    QVERIFY(!late.stopped);
    QCOMPARE(late.backupCheck.result, shell::CopyResult::BackupDamaged);
    QVERIFY(late.text.isEmpty());
    // and a usable backup gives the question
    const shell::CopyQuestion usable = shell::readCopyQuestion(QStringLiteral("¿Copiar?"), backup, false, [] {
        shell::CopyReport whole;
        whole.result = shell::CopyResult::Done;
        return whole;
    });
    QVERIFY(usable.backupCheck.ok());
    QVERIFY(usable.text.endsWith(QStringLiteral("¿Copiar?")));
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
    QCOMPARE(setting.fixture.port().last().text.section(QLatin1Char('|'), 0, 0),
             QStringLiteral("Datos copiados satisfactoriamente"));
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

// Another PC's data folder, left as its program died: its latest rows wait in the
// log beside the database. The question reads them, the copy brings them, and the
// folder's files stay byte for byte as they were, its log included.
void CopyWindowsTest::aFolderLeftByACrashIsOnlyRead()
{
    Setting setting;
    const auto clock = qScopeGuard([] { db::setNowForTests({}); });
    db::setNowForTests(QDateTime(QDate(2027, 3, 1), QTime(9, 0)));
    writeData(QStringLiteral("otra"), 1);
    Access::BARCOS.SetRecordOrder();
    QCOMPARE(Access::BARCOS.Next(), sys::Benign);
    GASTOS.clear();
    GSA::CODIDENT = BAR::CODIDENT.get();
    GSA::TIPOGASTO = 1;
    GSA::FECHA = db::today();
    QCOMPARE(Access::GASTOS.Insert(), sys::Benign);
    // the other PC's folder as its program left it, the store still open
    const QString folder = shell::backupFolderIn(setting.pen());
    QVERIFY(QDir().mkpath(folder));
    QStringList names;
    for (const char* name : {"dalmora.db", "dalmora.db-wal", "dalmora.db-shm"}) {
        QVERIFY2(QFile::exists(setting.fixture.path(QLatin1String(name))), name);
        QVERIFY(QFile::copy(setting.fixture.path(QLatin1String(name)), QDir(folder).filePath(QLatin1String(name))));
        names << QLatin1String(name);
    }
    QVERIFY(QFileInfo(QDir(folder).filePath(QStringLiteral("dalmora.db-wal"))).size() > 0);
    const auto bytes = [&] {
        QStringList all;
        for (const QString& name : names)
            all << QString::fromLatin1(test::fileBytes(QDir(folder).filePath(name)).toBase64());
        return all;
    };
    const QStringList before = bytes();
    db::Store::instance().close();
    writeData(QStringLiteral("mine"), 1);
    db::Store::instance().close();

    QStringList question;
    askCopy(setting, QStringLiteral("A"), false, &question);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(question.join(QLatin1Char('|')).contains(QStringLiteral("Quedarán en su lugar los del resguardo: 1 embarcación "
                                                                        "(otra 1), 1 gasto")),
             qPrintable(question.join(QLatin1Char('\n'))));
    QVERIFY(bytes() == before);
    askCopy(setting, QStringLiteral("A"), true, &question);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Access::GASTOS.Records(), 1);
    QVERIFY(bytes() == before);
}

// The files the records name travel with the restore: the question names the file
// of this PC that the backup holds otherwise, and the message the one neither has.
void CopyWindowsTest::restoreNamesTheFilesItReplacesAndMisses()
{
    Setting setting;
    writeData(QStringLiteral("ours"));
    const QString a = QStringLiteral("fotos/a.jpg");
    const QString b = QStringLiteral("fotos/b.jpg");
    QVERIFY(QDir().mkpath(setting.fixture.path(QStringLiteral("fotos"))));
    writeFile(setting.fixture.path(a), "backed up");
    writeFile(setting.fixture.path(b), "b");
    // and a photo the records name outside the data folder, gone from this PC since
    QTemporaryDir elsewhere;
    const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("c.jpg"));
    writeFile(outside, "c");
    db::Store::instance().prepareTable(VIAJESFOT);
    {
        const db::Connection c(sys::dataPath(QStringLiteral("dalmora.db")), SQLITE_OPEN_READWRITE);
        QCOMPARE(db::execute(c.get(), QStringLiteral("INSERT INTO VIAJESFOT (CODIDENTVIAJE, FOTO) VALUES (1, '%1'), (1, "
                                                     "'%2'), (1, '%3')").arg(a, b, outside)),
                 SQLITE_OK);
    }
    QVERIFY(shell::makeBackup(setting.disk()).ok());
    QVERIFY(QFile::remove(outside));
    QVERIFY(QFile::remove(QDir(shell::backupFolderIn(setting.disk())).filePath(QStringLiteral("archivos/") + b)));
    QVERIFY(QFile::remove(setting.fixture.path(b)));
    writeFile(setting.fixture.path(a), "edited here");
    db::Store::instance().close();

    test::WindowScript script;
    script.then(QStringLiteral("RecuperarBases"), [&](ui::Window& w) {
        typeLetter(w, QStringLiteral("B"));
        setting.fixture.port().answerYes();
        test::click(w, QStringLiteral("Recuperar bases"));
    });
    ui::callProcedure(QStringLiteral("RecuperarBases"));
    KELN_VERIFY_WINDOWS(script);
    const QStringList texts = setting.fixture.port().texts();
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].split(QLatin1Char('|')).contains(
                 QStringLiteral("Se reemplazará un archivo de esta PC por otro distinto del resguardo: fotos/a.jpg.")),
             qPrintable(texts[0]));
    QVERIFY2(texts[1].endsWith(QStringLiteral("|Falta un archivo que nombran los registros: fotos/b.jpg|No está en el "
                                              "resguardo ni en la carpeta de datos, y no se copió.|No se trajo un archivo "
                                              "que nombran los registros: %1|Estaba fuera de la carpeta de datos de donde "
                                              "se hizo el resguardo, y no está en esta PC.")
                                   .arg(outside)),
             qPrintable(texts[1]));
    QCOMPARE(test::fileBytes(setting.fixture.path(a)), QByteArray("backed up"));
    QTRY_VERIFY(!setting.frame.isVisible());
}

KELN_TEST_MAIN(CopyWindowsTest)
#include "tst_copy_windows.moc"
