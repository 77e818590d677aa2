// The names the program keeps in its data folder: every path it opens there is one
// of them (a tracer of file opens watches the programs at work), and each stands as
// what it is or is taken away before anything opens it, never followed through a
// link, never a pipe that holds a start for ever.
#include "shell_test_data.h"
#include "testsupport/version_now.h"
#include "shell_test_windows.h"
#include "testsupport/patience.h"
#include "testsupport/replacement_journal.h"
#include "testsupport/test_main.h"

#include "shell/backup_locations.h"
#include "shell/data_copy.h"
#include "shell/data_folder_start.h"
#include "shell/program.h"
#include "voyages/folder_attach.h"
#include "expenses/cost_listings.h"
#include "places/gps_waypoints.h"

#include "data/dictionary.h"
#include "platform/sys/ini_manager.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/own_files.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/print_port.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_export.h"
#include "platform/ui/report_preview.h"
#include "testsupport/file_bytes.h"
#include "testsupport/file_opens.h"
#include "testsupport/fake_desktop.h"
#include "testsupport/fixture.h"
#include "testsupport/modal_dialogs.h"
#include "testsupport/print_dialog.h"
#include "testsupport/window_script.h"
#include "testsupport/write_opens.h"
#include "writes_declared.h"

#include <QAction>
#include <QDirIterator>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolBar>

#include <sys/stat.h>
#include <unistd.h>

using namespace shelltest;

namespace {

// The paths of `seen`, relative to the data folder, that are neither the program's
// own (a declared name, or inside a folder of its own a name of the shape it gives
// there) nor inside a folder where the user keeps files for the program to read.
QStringList undeclared(const QStringList& seen)
{
    QStringList out;
    for (const QString& path : seen) {
        bool users = false;
        for (const QString& folder : sys::usersFolders())
            users = users || path == folder || path.startsWith(folder + u'/') || folder.startsWith(path + u'/');
        if (!users && !sys::isOwnPath(path))
            out << path;
    }
    return out;
}

// What a folder holds now, every level down, links not followed.
QStringList everything(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    return paths;
}

// A folder of a victim's files that a link in the data folder reaches.
struct Victim {
    QTemporaryDir dir;
    Victim()
    {
        test::writeFileBytes(dir.filePath(QStringLiteral("a")), "a");
        test::writeFileBytes(dir.filePath(QStringLiteral("b")), "b");
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
};

} // namespace

class OwnFilesTest : public QObject {
    Q_OBJECT
private slots:
    void everyPathTheProgramOpensIsDeclared();
    void startClearsTheWayAtEveryOwnName_data();
    void startClearsTheWayAtEveryOwnName();
    void replacementFolderLeadsNowhereElse();
    void insideTheOwnFoldersNothingLeadsOut_data();
    void insideTheOwnFoldersNothingLeadsOut();
    void aJournalNamesOnlyTheProgramsFiles_data();
    void aJournalNamesOnlyTheProgramsFiles();
    void noProgramHangsOnALockThatIsNoLock_data();
    void noProgramHangsOnALockThatIsNoLock();
    void aBatchRecordMovesNothingOutside_data();
    void aBatchRecordMovesNothingOutside();
};

namespace {

// A listing of the current boat in its preview: "Guardar PDF", then "Imprimir" to
// a file, each into `out`.
void saveAndPrintToFiles(test::Fixture& fixture, const QDir& out)
{
    ui::callProcedure(QStringLiteral("ListadodelBarco"));
    QVERIFY(!fixture.printing().previews().isEmpty());
    fixture.port().clear();   // the sample's boat has no accessories to list, say
    const ui::ReportDocument document = fixture.printing().lastPreview();
    ui::setFileChooser([&out](const ui::FileRequest&) { return out.filePath(QStringLiteral("listado.pdf")); });
    test::whenShown<ui::ReportPreview>([&](ui::ReportPreview& preview) {
        for (QAction* action : preview.toolBar()->actions())
            if (action->text() == QLatin1String("Guardar PDF"))
                action->trigger();
        test::whenShown<QPrintDialog>(
            [&](QPrintDialog& dialog) { test::printToFileFrom(dialog, out.filePath(QStringLiteral("impreso.pdf"))); });
        preview.printAction()->trigger();
    });
    ui::DialogPrintPort().preview(document, {});
    ui::setFileChooser({});
    ui::printer().setOutputFileName(QString());
    ui::printer().setOutputFormat(QPrinter::NativeFormat);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join(u'\n')));
    for (const char* name : {"listado.pdf", "impreso.pdf"})
        QVERIFY2(QFileInfo(out.filePath(QLatin1String(name))).size() > 0, name);
}

// The boat's costs listed, and exported from their preview in every format the
// exporter writes, into `out`.
void exportInEveryFormat(test::Fixture& fixture, qint32 boat, const QDir& out)
{
    stats::CostRunParameters parameters;
    parameters.from = 1;
    parameters.to = 999999;
    parameters.boat = boat;
    parameters.title = QStringLiteral("Listado completo de gastos");
    expenses::printCostListing(expenses::CostListing::ByDate, stats::CostRun(parameters));
    const ui::ReportDocument document = fixture.printing().lastPreview();
    QCOMPARE(fixture.printing().lastCommands().size(), 1);
    const ui::PreviewCommand exportCommand = fixture.printing().lastCommands().first();
    // the listing's own command, and the same exporter offering plain text too
    ui::ExportSite site;
    site.columns = {{QStringLiteral("Texto"), QStringLiteral("@s80")}};
    site.offersText = true;
    ui::ReportExport withText(site);
    const QList<std::pair<ui::ExportFormat, std::function<void()>>> exports{
        {ui::ExportFormat::Excel, [&] { exportCommand.run(document); }},
        {ui::ExportFormat::Word, [&] { exportCommand.run(document); }},
        {ui::ExportFormat::Text, [&] { withText.run(document); }},
    };
    for (const auto& [format, run] : exports) {
        const QString file = out.filePath(QStringLiteral("gastos.") + ui::formatExtension(format));
        ui::setExportFormatChooser([format](const QList<ui::ExportFormat>&) { return format; });
        ui::setFileChooser([file](const ui::FileRequest&) { return file; });
        run();
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    }
    ui::setExportFormatChooser({});
    ui::setFileChooser({});
}

// The sample's GPS file loaded into places, as its import window loads it.
void importTheSamplesGpsFile()
{
    using namespace places::gps;
    GLO::ASCI2 = QStringLiteral("bitacora/waypoints.txt");
    Mode mode = Mode::Separated;
    QCOMPARE(openSettings(waypointHalf(), &mode), sys::Benign);
    const std::unique_ptr<Load> load = places::waypointLoad(*formatOf(standardFormats(), u'2'));
    LoadCounts counts;
    // from its second line: the first names its columns
    QCOMPARE(runLoad(*load, {.half = &waypointHalf(), .mode = mode, .first = 2, .settings = test::versionNow(Access::GPSWPOIN)}, &counts), LoadOutcome::Kept);
    QVERIFY(counts.added > 0);
}

// A page of the astronomy course, put in its folder by the user.
void putACoursePage(const test::Fixture& fixture)
{
    QImage page(8, 8, QImage::Format_RGB32);
    page.fill(Qt::blue);
    QVERIFY(QDir().mkpath(fixture.path(QString::fromLatin1(sys::kCoursePagesFolder))));
    QVERIFY(page.save(fixture.path(QStringLiteral("imagenes/py/curso_astro_p_001.jpg"))));
}

// That page opened from the course, with the desktop's program.
void openACoursePage(const test::FakeDesktop& desktop)
{
    test::WindowScript script;
    script.then(QStringLiteral("BrowseScanLibroAstro"), [](ui::Window& w) { test::click(w, QStringLiteral("Ver hoja entera")); });
    ui::callProcedure(QStringLiteral("BrowseScanLibroAstro"));
    KELN_VERIFY_WINDOWS(script);
    QTRY_VERIFY(desktop.asked().endsWith(QLatin1String("curso_astro_p_001.jpg")));
}

} // namespace

// The programs at work on a data folder, watched from the moment it is made empty:
// the sample logbook written into it by its own program; the four programs started
// and ended on it; the sample's GPS file imported; a page of the astronomy course
// opened; a camera's folder attached to a voyage, copied elsewhere; a listing saved
// as PDF and printed to a file, and the costs exported in every format; a backup, a
// copy from another PC and a restore of the safety copy it kept; a folder chosen
// for backups. Every path they open, make or move into the data folder, and all it
// holds after, is the program's own (inside its own folders, of the shape it gives
// there), or in a folder where the user keeps files for the program to read.
void OwnFilesTest::everyPathTheProgramOpensIsDeclared()
{
    test::Fixture fixture;
    QTemporaryDir elsewhere;
    const QDir out(elsewhere.path());
    const QString disk = out.filePath(QStringLiteral("pendrive"));
    const QString photos = out.filePath(QStringLiteral("camara"));
    QVERIFY(QDir().mkpath(disk) && QDir().mkpath(photos));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(QDir(photos).filePath(QStringLiteral("IMG_0001.jpg"))));
    test::FolderOpens opens(fixture.folder());

    QProcess sample;
    sample.start(programPath("make_sample_logbook"), {fixture.folder()});
    QVERIFY(sample.waitForFinished(test::kPatienceWithAnotherProgramMs));
    QCOMPARE(sample.exitCode(), 0);
    for (const char* program : {"kelnmain", "kelndesk", "kelnrest", "kelncopy"})
        QVERIFY2(startsAndEndsWhenAsked(program, fixture.folder()), program);

    // from here the program runs in this process: every file it writes, anywhere, is watched
    putACoursePage(fixture);
    const test::FakeDesktop desktop("");
    QVERIFY2(test::WriteOpens::works(), "the watch of the process's writes sees nothing");
    const test::WriteOpens written;
    std::unique_ptr<sys::SingleInstance> lock;
    QCOMPARE(shell::takeDataFolder({fixture.folder(), true}, lock), std::nullopt);
    BARCOS.clear();
    Access::BARCOS.SetRecordOrder();
    QCOMPARE(Access::BARCOS.Next(), sys::Benign);
    const qint32 boat = qint32(BAR::CODIDENT.get());
    GLO::NROINTERNO = boat;
    VIAJESCAB.clear();
    Access::VIAJESCAB.SetRecordOrder();
    QCOMPARE(Access::VIAJESCAB.Next(), sys::Benign);
    const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());

    importTheSamplesGpsFile();
    openACoursePage(desktop);
    VIAJESFOT.clear();
    voyages::FolderFiles files =
        voyages::prepareFolderFiles(voyage, photos, QStringLiteral("jpg"), out.filePath(QStringLiteral("fotos/mayo")));
    QCOMPARE(files.paths.size(), 1);
    QVERIFY2(voyages::writeFolderRows(voyage, files), qPrintable(fixture.port().texts().join(u'\n')));
    saveAndPrintToFiles(fixture, out);
    exportInEveryFormat(fixture, boat, out);
    if (QTest::currentTestFailed())
        return;

    const shell::CopyReport backup = shell::makeBackup(disk);
    QVERIFY2(backup.ok(), qPrintable(backup.problem));
    const shell::CopyReport copy = shell::bringBackup(shell::backupFolderIn(disk), shell::Bring::AllButSettings);
    QVERIFY2(copy.ok(), qPrintable(copy.problem));
    shell::copyToldOf();
    const shell::CopyReport restore = shell::bringBackup(shell::backupFolderIn(copy.kept.location), shell::Bring::Everything);
    QVERIFY2(restore.ok(), qPrintable(restore.problem));
    shell::copyToldOf();
    QVERIFY(!shell::BackupLocations().addFolder(disk).isNull());

    db::Store::instance().close();
    lock.reset();

    // Written anywhere: only the program's own files of the data folder, and what the
    // user chose (the PDFs, the exports, the backup's folder, the folder the voyage's
    // files were copied to, made under a temporary name of its outermost new folder).
    QStringList chosen{shell::backupFolderIn(disk), out.filePath(QStringLiteral("fotos"))};
    for (const char* name : {"listado.pdf", "impreso.pdf", "gastos.xlsx", "gastos.docx", "gastos.txt"})
        chosen << out.filePath(QLatin1String(name));
    const QStringList writtenAnywhere = written.paths();
    const QStringList strayWrites = shelltest::writtenUndeclared(writtenAnywhere, fixture.folder(), chosen);
    QVERIFY2(strayWrites.isEmpty(), qPrintable(QStringLiteral("written, not declared: ") + strayWrites.join(QStringLiteral(", "))));
    for (const QString& file : chosen.mid(2))   // the watch saw them
        QVERIFY2(writtenAnywhere.contains(file), qPrintable(file));

    const QStringList seen = opens.names();
    qInfo().noquote() << "opened in the data folder:" << seen.join(QStringLiteral(", "));
    const QStringList strays = undeclared(seen) + undeclared(everything(fixture.folder()));
    QVERIFY2(strays.isEmpty(), qPrintable(QStringLiteral("not declared: ") + strays.join(QStringLiteral(", "))));
    // the watch saw the program at work: its database, settings and records, the
    // copies' folders, the user's files it read
    for (const char* name : {"dalmora.db", "dalmora.lock", "kelnmain.INI", "resguardo.cfg", ".dalmora-attach",
                             ".dalmora-replace/journal", "Datos reemplazados",
                             "bitacora/waypoints.txt", "imagenes/py/curso_astro_p_001.jpg"})
        QVERIFY2(seen.contains(QLatin1String(name), Qt::CaseInsensitive), name);
}

void OwnFilesTest::startClearsTheWayAtEveryOwnName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what");     // what stands at the name
    QTest::addColumn<bool>("goesOn");      // the start goes on, having taken it away
    const auto row = [](const char* name, const char* what, bool goesOn) {
        QTest::addRow("%s at %s", what, name) << QString::fromUtf8(name) << QString::fromLatin1(what) << goesOn;
    };
    row(".dalmora-replace", "link to a folder", true);
    row(".dalmora-replace", "file", true);
    row("Datos reemplazados", "link to a folder", true);
    row("kelnmain.INI", "link to a file", true);
    row("kelnmain.INI.lock", "pipe", true);
    row("resguardo.cfg", "pipe", true);
    row(".dalmora-temporaries", "pipe", true);
    row(".dalmora-attach", "pipe", true);
    row("temporal.tps", "empty folder", true);
    row("dalmora.db-wal", "link to a file", true);
    row("dalmora.db", "pipe", true);
    // a second name of a file outside: what the program would write there lands in it
    row("dalmora.db-shm", "hard link", true);
    row("dalmora.db-wal", "hard link", true);
    row("kelnmain.INI", "hard link", true);
    row(".dalmora-attach", "hard link", true);
    row("temporal.tps", "folder with a file", false);
    row("dalmora.db", "link to a file", false);
    row("dalmora.db", "empty folder", false);
}

// A thing that is not of its kind at a name the program keeps is taken away as the
// program starts (never what a link reaches) and said; one that cannot be, or may
// lead to the user's data, is named, and the start goes no further. No start hangs.
void OwnFilesTest::startClearsTheWayAtEveryOwnName()
{
    QFETCH(QString, name);
    QFETCH(QString, what);
    QFETCH(bool, goesOn);
    test::Fixture fixture;
    addSettings(0, false);
    db::Store::instance().close();
    Victim victim;
    const QString at = fixture.path(name);
    const QByteArray native = QFile::encodeName(at);
    QFile::remove(at);   // the database the settings went into
    if (what == QLatin1String("link to a folder"))
        QVERIFY(QFile::link(victim.dir.path(), at));
    else if (what == QLatin1String("link to a file"))
        QVERIFY(QFile::link(victim.dir.filePath(QStringLiteral("a")), at));
    else if (what == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    else if (what == QLatin1String("file"))
        test::writeFileBytes(at, "x");
    else if (what == QLatin1String("hard link"))
        QCOMPARE(::link(QFile::encodeName(victim.dir.filePath(QStringLiteral("a"))).constData(), native.constData()), 0);
    else
        QVERIFY(QDir().mkpath(at));
    if (what == QLatin1String("folder with a file"))
        test::writeFileBytes(QDir(at).filePath(QStringLiteral("mio.txt")), "mio");

    std::unique_ptr<sys::SingleInstance> lock;
    const std::optional<int> ended = shell::takeDataFolder({fixture.folder(), true}, lock);
    QCOMPARE(ended.has_value(), !goesOn);
    QCOMPARE(victim.files(), (QStringList{"a", "b"}));
    QCOMPARE(test::fileBytes(victim.dir.filePath(QStringLiteral("a"))), QByteArray("a"));
    // said when it stood at a folder of the program's, or blocks
    const bool folder = name == QLatin1String(".dalmora-replace") || name == QLatin1String("Datos reemplazados");
    const QStringList texts = fixture.port().texts();
    QCOMPARE(texts.size(), int(folder || !goesOn));
    if (!texts.isEmpty()) {
        QVERIFY2(texts[0].contains(name), qPrintable(texts[0]));
        QVERIFY2(!texts[0].contains(QLatin1String("Press")), qPrintable(texts[0]));
    }
    if (goesOn) {
        // the program at work writes nothing outside either: records, settings, a batch's record
        addBoat(QStringLiteral("Otra"));
        shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QStringLiteral("5.5"));
        QVERIFY(sys::appendToRecord(fixture.path(QStringLiteral(".dalmora-attach")), "voyage 1", true));
        QCOMPARE(test::fileBytes(victim.dir.filePath(QStringLiteral("a"))), QByteArray("a"));
        if (folder)
            QVERIFY2(texts[0].startsWith(QStringLiteral("En la carpeta de datos había algo que no era del programa")),
                     qPrintable(texts[0]));
        const QFileInfo now(at);
        QVERIFY(!now.isSymLink());
        QVERIFY(!now.exists() || now.isFile() == !folder);
        QVERIFY(db::Store::instance().isOpen());
    } else {
        QVERIFY2(texts[0].startsWith(QStringLiteral("No se puede usar la carpeta de datos|")), qPrintable(texts[0]));
        QVERIFY(!db::Store::instance().isOpen());
        QVERIFY(QFileInfo(at).isSymLink() || QFileInfo(at).isDir());   // left as it was
    }
}

// The working folder of a replacement is the program's own: one whose parts lead
// elsewhere (its set-aside files a link to another folder) puts back nothing of
// that folder and empties none of it, at the start and before a copy.
void OwnFilesTest::replacementFolderLeadsNowhereElse()
{
    test::Fixture fixture;
    addSettings(0, false);
    db::Store::instance().close();
    Victim victim;
    const QString work = fixture.path(QString::fromLatin1(sys::kReplacementFolder));
    QVERIFY(QDir().mkpath(work));
    test::writeFileBytes(QDir(work).filePath(QStringLiteral("journal")), "state aside\nname a\n");
    QVERIFY(QFile::link(victim.dir.path(), QDir(work).filePath(QStringLiteral("previous"))));
    QVERIFY(QFile::link(victim.dir.path(), QDir(work).filePath(QStringLiteral("new"))));

    std::unique_ptr<sys::SingleInstance> lock;
    QCOMPARE(shell::takeDataFolder({fixture.folder(), true}, lock), std::nullopt);
    QCOMPARE(victim.files(), (QStringList{"a", "b"}));
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("a"))));
    QVERIFY(!QFileInfo::exists(work));

    // a copy begins by clearing what an earlier one left
    QVERIFY(QFile::link(victim.dir.path(), work));
    QTemporaryDir disk;
    QVERIFY(shell::makeBackup(disk.path()).ok());
    QVERIFY(shell::bringBackup(shell::backupFolderIn(disk.path()), shell::Bring::Everything).ok());
    QCOMPARE(victim.files(), (QStringList{"a", "b"}));
}

namespace {

// The moment a safety copy of the tests was kept at, as its folder is named.
const QString kMoment = QStringLiteral("2026-01-02 10.00.00");

// Everything a folder holds, every level down, links not followed: path=bytes.
QStringList snapshot(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString at = it.next();
        const QFileInfo info(at);
        out << QDir(folder).relativeFilePath(at) + u'='
                + (info.isSymLink() ? QStringLiteral("link") : info.isDir() ? QStringLiteral("folder")
                                                                            : QString::number(qHash(test::fileBytes(at))));
    }
    out.sort();
    return out;
}

void copyFile(const QString& from, const QString& to)
{
    QVERIFY(QDir().mkpath(QFileInfo(to).absolutePath()));
    QFile::remove(to);
    QVERIFY(QFile::copy(from, to));
}

// What a restore or a copy from another PC cut short left in the data folder, in
// the state its journal names: "placing" (the new database in place, the user's
// set aside), "aside" (the user's set aside, none in place), "staged" (the new one
// still staged), "done" (the new one in place, the safety copy to be kept); or
// "kept" (no copy under way, a safety copy kept). `backup` is a backup's folder to
// take the files from.
void leaveCopy(const QString& data, const QString& state, const QString& backup)
{
    const QDir work(QDir(data).filePath(QString::fromLatin1(sys::kReplacementFolder)));
    const QString database = QDir(data).filePath(QStringLiteral("dalmora.db"));
    const QString kept = QStringLiteral("Datos reemplazados/%1").arg(kMoment);
    if (state == QLatin1String("kept")) {
        for (const char* name : {"dalmora.db", "kelnmain.INI"})
            copyFile(QDir(backup).filePath(QLatin1String(name)),
                     QDir(data).filePath(kept + QStringLiteral("/KelnBack/") + QLatin1String(name)));
        return;
    }
    QByteArray journal = "state " + state.toLatin1() + "\nname dalmora.db\ncompanion dalmora.db-wal\n";
    if (state == QLatin1String("staged"))
        journal = "state placing\nname dalmora.db\ncompanion dalmora.db-wal\n";
    if (state == QLatin1String("done")) {
        journal = "state done\nname dalmora.db\nkeep " + kept.toUtf8() + '\n';
        for (const char* name : {"dalmora.db", "kelnmain.INI"})
            copyFile(QDir(backup).filePath(QLatin1String(name)), work.filePath(QStringLiteral("kept/KelnBack/") + QLatin1String(name)));
    } else {
        QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("previous"))));
        QVERIFY(QFile::rename(database, work.filePath(QStringLiteral("previous/dalmora.db"))));
        test::writeFileBytes(work.filePath(QStringLiteral("previous/dalmora.db-wal")), "");
        if (state == QLatin1String("placing"))
            copyFile(QDir(backup).filePath(QStringLiteral("dalmora.db")), database);
        if (state == QLatin1String("staged"))
            copyFile(QDir(backup).filePath(QStringLiteral("dalmora.db")), work.filePath(QStringLiteral("new/dalmora.db")));
    }
    test::writeFileBytes(work.filePath(QStringLiteral("journal")), test::withMarks(data, journal));
}

// Puts `what` at `at` in place of whatever stands there: a link to `target`, a
// pipe, or a second name of `target`.
void putOddity(const QString& at, const QString& what, const QString& target)
{
    QVERIFY(QDir().mkpath(QFileInfo(at).absolutePath()));
    QVERIFY(sys::removeOwnTree(at));
    const QByteArray native = QFile::encodeName(at);
    if (what == QLatin1String("link"))
        QVERIFY(QFile::link(target, at));
    else if (what == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    else
        QCOMPARE(::link(QFile::encodeName(target).constData(), native.constData()), 0);
}

} // namespace

void OwnFilesTest::insideTheOwnFoldersNothingLeadsOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what");     // what stands there: a link, a pipe or a hard link
    QTest::addColumn<QString>("copy");     // what the copy left (see leaveCopy)
    QTest::addColumn<bool>("goesOn");      // the start goes on
    QTest::addColumn<bool>("offered");     // a safety copy is offered to a restore
    const QString replace = QString::fromLatin1(sys::kReplacementFolder) + u'/';
    const QString kept = QStringLiteral("Datos reemplazados/%1").arg(kMoment);
    const auto row = [](const QString& name, const char* what, const char* copy, bool goesOn, bool offered) {
        QTest::addRow("%s at %s", what, qPrintable(name)) << name << QString::fromLatin1(what) << QString::fromLatin1(copy)
                                                          << goesOn << offered;
    };
    for (const char* what : {"link", "pipe", "hard link"}) {
        row(replace + QStringLiteral("journal.next"), what, "placing", true, false);
        row(replace + QStringLiteral("journal"), what, "aside", false, false);
        // a file set aside that is not the one the copy set aside stops the start
        row(replace + QStringLiteral("previous/dalmora.db-wal"), what, "aside", false, false);
        row(replace + QStringLiteral("new/dalmora.db"), what, "staged", true, false);
        row(replace + QStringLiteral("kept/KelnBack/dalmora.db"), what, "done", true, false);
        row(kept + QStringLiteral("/KelnBack/dalmora.db"), what, "kept", true, false);
        row(kept + QStringLiteral("/KelnBack/kelnmain.INI"), what, "kept", true, true);
    }
    for (const char* what : {"link", "pipe"}) {
        row(replace + QStringLiteral("previous/dalmora.db"), what, "aside", false, false);
        row(kept + QStringLiteral("/KelnBack"), what, "kept", true, false);
        row(kept, what, "kept", true, false);
    }
}

// Whatever stands at a name inside the program's own folders and is no making of
// the program's (a link, a pipe, a second name of a file outside) is never
// followed, written or read through, nor hangs a start: a copy cut short is put
// right or, when what it left cannot be trusted, the start stops and says what
// stands where; a safety copy reached through one is never offered to a restore,
// nor restored from; a settings file reached through one is never brought back.
void OwnFilesTest::insideTheOwnFoldersNothingLeadsOut()
{
    QFETCH(QString, name);
    QFETCH(QString, what);
    QFETCH(QString, copy);
    QFETCH(bool, goesOn);
    QFETCH(bool, offered);
    test::Fixture fixture;
    addSettings(0, false);
    addBoat(QStringLiteral("Mía"));
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    // a backup outside the data folder, the files a link or a hard link reaches
    QTemporaryDir outside;
    QVERIFY(shell::makeBackup(outside.path()).ok());
    const QString backup = shell::backupFolderIn(outside.path());
    test::writeFileBytes(QDir(backup).filePath(QStringLiteral("kelnmain.INI")), "[Sistema]\nVersion=ajena\n");
    db::Store::instance().close();
    leaveCopy(fixture.folder(), copy, backup);
    const QString at = fixture.path(name);
    const bool folder = name.endsWith(QLatin1String("KelnBack")) || name.endsWith(kMoment);
    const QString target = folder ? (name.endsWith(kMoment) ? outside.path() : backup)
                                  : QDir(backup).filePath(name.endsWith(QLatin1String(".INI")) ? QStringLiteral("kelnmain.INI")
                                                                                               : QStringLiteral("dalmora.db"));
    putOddity(at, what, target);
    const QStringList before = snapshot(outside.path());

    std::unique_ptr<sys::SingleInstance> lock;
    std::optional<int> ended;
    QString fatal;
    try {
        ended = shell::takeDataFolder({fixture.folder(), true}, lock);
    } catch (const sys::FatalError& error) {
        fatal = QString::fromUtf8(error.what());
    }
    const QString said = fixture.port().texts().join(u'\n') + fatal;
    QCOMPARE(snapshot(outside.path()), before);
    QVERIFY2(goesOn == (fatal.isEmpty() && !ended), qPrintable(said));
    QVERIFY2(!said.contains(QLatin1String("desde un resguardo")), qPrintable(said));
    if (!goesOn) {
        // said: what stands where the program keeps what it was copying
        QVERIFY2(said.contains(QDir::toNativeSeparators(at)), qPrintable(said));
        QVERIFY2(said.contains(sys::whatStandsAt(at)), qPrintable(said));
        return;
    }
    QVERIFY(!QFileInfo(fixture.path(QStringLiteral("dalmora.db"))).isSymLink());
    // the program at work writes nothing outside either
    QVERIFY(addBoat(QStringLiteral("Otra")) != 0);
    QCOMPARE(snapshot(outside.path()), before);
    const QList<shell::SafetyCopy> copies = shell::safetyCopies();
    QCOMPARE(copies.size(), int(offered));
    // chosen by its folder all the same, it is brought back only as the program's
    const QString keptBackup =
        fixture.path(QStringLiteral("Datos reemplazados/%1/KelnBack").arg(kMoment));
    if (QFileInfo::exists(keptBackup) || QFileInfo(keptBackup).isSymLink()) {
        const shell::CopyReport restore = shell::bringBackup(keptBackup, shell::Bring::Everything);
        QCOMPARE(restore.ok(), offered);
        QCOMPARE(snapshot(outside.path()), before);
        QVERIFY(!QFileInfo(fixture.path(QStringLiteral("kelnmain.INI"))).isSymLink());
        QVERIFY(!test::fileBytes(fixture.path(QStringLiteral("kelnmain.INI"))).contains("ajena"));
    }
}

void OwnFilesTest::aJournalNamesOnlyTheProgramsFiles_data()
{
    QTest::addColumn<QByteArray>("journal");
    QTest::newRow("a file of the user's as a companion") << QByteArray("state placing\nname dalmora.db\ncompanion notas.txt\n");
    QTest::newRow("a file of the user's as one of the set") << QByteArray("state placing\nname notas.txt\n");
    QTest::newRow("a folder of the user's to keep the replaced data at") << QByteArray("state done\nname dalmora.db\nkeep bitacora\n");
}

// A copy's journal that names files of the user's in the data folder (to take
// away, or to put the replaced data over) is no journal of the program's: the
// start moves nothing by it, and says which journal it stopped at, the user's data
// set aside kept where they are.
void OwnFilesTest::aJournalNamesOnlyTheProgramsFiles()
{
    QFETCH(QByteArray, journal);
    test::Fixture fixture;
    addSettings(0, false);
    db::Store::instance().close();
    test::writeFileBytes(fixture.path(QStringLiteral("notas.txt")), "mis notas");
    QVERIFY(QDir().mkpath(fixture.path(QStringLiteral("bitacora"))));
    test::writeFileBytes(fixture.path(QStringLiteral("bitacora/ruta.txt")), "mi ruta");
    const QDir work(fixture.path(QString::fromLatin1(sys::kReplacementFolder)));
    QVERIFY(work.mkpath(QStringLiteral("kept/KelnBack")) && work.mkpath(QStringLiteral("previous")));
    test::writeFileBytes(work.filePath(QStringLiteral("kept/KelnBack/dalmora.db")), "kept");
    QVERIFY(QFile::rename(fixture.path(QStringLiteral("dalmora.db")), work.filePath(QStringLiteral("previous/dalmora.db"))));
    test::writeFileBytes(work.filePath(QStringLiteral("journal")), journal);
    const QStringList before = snapshot(fixture.folder());

    std::unique_ptr<sys::SingleInstance> lock;
    QCOMPARE(shell::takeDataFolder({fixture.folder(), true}, lock), std::optional<int>(1));
    const QString said = fixture.port().texts().join(u'\n');
    QVERIFY2(said.contains(QDir::toNativeSeparators(work.filePath(QStringLiteral("journal")))), qPrintable(said));
    lock.reset();
    QStringList after = snapshot(fixture.folder());
    after.removeIf([](const QString& entry) { return entry.startsWith(QLatin1String("dalmora.lock")); });
    QCOMPARE(after, before);
}

void OwnFilesTest::noProgramHangsOnALockThatIsNoLock_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what");
    for (const char* program : {"kelnmain", "kelndesk", "kelnrest", "kelncopy"})
        QTest::addRow("%s, a pipe", program) << program << "dalmora.lock" << "pipe";
    QTest::newRow("kelnmain, a link to /dev/zero") << "kelnmain" << "dalmora.lock" << "zeros";
    QTest::newRow("kelnmain, 400 MB") << "kelnmain" << "dalmora.lock" << "huge";
    QTest::newRow("kelnmain, a pipe at its take-over") << "kelnmain" << "dalmora.lock.rmlock" << "pipe";
    QTest::newRow("kelnmain, a pipe at the temporaries") << "kelnmain" << ".dalmora-temporaries" << "pipe";
    QTest::newRow("kelnmain, a pipe at the attach") << "kelnmain" << ".dalmora-attach" << "pipe";
    // a lock no writer holds, left at a settings file's: windows' places are written at the end
    QTest::newRow("kelnmain, a small file at its settings' lock") << "kelnmain" << "Kelnmain.ini.lock" << "small";
    QTest::newRow("kelndesk, a small file at its settings' lock") << "kelndesk" << "kelndesk.INI.lock" << "small";
}

// What stands at the lock's name, or at a record the start reads, or at the lock of
// a settings file, and is no file of the program's never holds a program's start or
// its end: each of the four takes the folder, answers a later start and ends when
// asked, the lock a plain file of its own.
void OwnFilesTest::noProgramHangsOnALockThatIsNoLock()
{
    QFETCH(QString, program);
    QFETCH(QString, name);
    QFETCH(QString, what);
    test::Fixture fixture;
    addSettings(0, false);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    db::Store::instance().close();
    const QString at = fixture.path(name);
    const QByteArray native = QFile::encodeName(at);
    if (what == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (what == QLatin1String("small")) {
        test::writeFileBytes(at, "x");
    } else if (what == QLatin1String("zeros")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), at));
    } else {
        QFile huge(at);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(400LL * 1024 * 1024));   // sparse: no room taken
    }
    QVERIFY(startsAndEndsWhenAsked(qPrintable(program), fixture.folder()));
    const QFileInfo lock(fixture.path(QStringLiteral("dalmora.lock")));
    QVERIFY(!lock.isSymLink());
    QVERIFY(!lock.exists() || (lock.isFile() && lock.size() < 1024));
    QVERIFY(!QFileInfo(at).isSymLink());
}

void OwnFilesTest::aBatchRecordMovesNothingOutside_data()
{
    QTest::addColumn<QString>("program");
    for (const char* program : {"kelnmain", "kelndesk"})
        QTest::newRow(program) << program;
}

// A record of a folder attach that the program did not write (by hand, or brought
// with a data folder from elsewhere) naming files and a folder of the user's,
// outside the data folder, under temporary names beside their real names: without
// their marks, with the marks of other files, or a second name of a file with its
// own mark. The programs that sweep such records as they start move and remove
// none of them, and the record goes.
void OwnFilesTest::aBatchRecordMovesNothingOutside()
{
    QFETCH(QString, program);
    test::Fixture fixture;
    addSettings(0, false);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    VIAJESFOT.clear();
    QVERIFY(voyages::writeFolderRows(1, {.paths = {"fotos/a"}}));   // a copy it names would take its name
    db::Store::instance().close();
    QTemporaryDir user;
    const QDir e(user.path());
    test::writeFileBytes(e.filePath(QStringLiteral("centinela")), "centinela");
    test::writeFileBytes(e.filePath(QStringLiteral(".centinela.0123abcd.part")), "mine too");
    test::writeFileBytes(e.filePath(QStringLiteral(".nueva.0123abcd.part")), "mine as well");
    QVERIFY(e.mkpath(QStringLiteral(".hecha.0123abcd.part")));
    QCOMPARE(::link(QFile::encodeName(e.filePath(QStringLiteral("centinela"))).constData(),
                    QFile::encodeName(e.filePath(QStringLiteral(".duro.0123abcd.part"))).constData()),
             0);
    const auto state = [&e] {
        QStringList out;
        for (const QString& name : everything(e.path())) {
            struct stat info {};
            ::lstat(QFile::encodeName(e.filePath(name)).constData(), &info);
            out << name + u'=' + QString::number(info.st_ino) + u'=' + QString::fromLatin1(test::fileBytes(e.filePath(name)));
        }
        out.sort();
        return out;
    };
    const auto mark = [&e](const char* name) {
        struct stat info {};
        ::lstat(QFile::encodeName(e.filePath(QString::fromLatin1(name))).constData(), &info);
        return QByteArray::number(quint64(info.st_dev)) + ' ' + QByteArray::number(quint64(info.st_ino)) + ' ';
    };
    const auto at = [&e](const char* name) { return QFile::encodeName(e.filePath(QString::fromLatin1(name))); };
    const QStringList before = state();
    const QByteArray record = "voyage 1\n"
        "copy fotos/a\t" + at(".nueva.0123abcd.part") + '\t' + at("nueva") + "\n"
        "copy fotos/z\t" + at(".centinela.0123abcd.part") + '\t' + at("centinela") + "\n"
        "folder " + at(".hecha.0123abcd.part") + '\t' + at("hecha") + "\n"
        "copy " + mark("centinela") + "fotos/a\t" + at(".nueva.0123abcd.part") + '\t' + at("nueva") + "\n"
        "copy " + mark(".nueva.0123abcd.part") + "fotos/z\t" + at(".centinela.0123abcd.part") + '\t' + at("centinela") + "\n"
        "folder " + mark("centinela") + at(".hecha.0123abcd.part") + '\t' + at("hecha") + "\n"
        "copy " + mark(".duro.0123abcd.part") + "fotos/z\t" + at(".duro.0123abcd.part") + '\t' + at("duro") + "\n";
    test::writeFileBytes(fixture.path(QString::fromLatin1(sys::kAttachRecord)), record);

    QVERIFY(startsAndEndsWhenAsked(qPrintable(program), fixture.folder()));
    QCOMPARE(state(), before);
    QVERIFY(!QFileInfo::exists(fixture.path(QString::fromLatin1(sys::kAttachRecord))));   // it was read
}

KELN_TEST_MAIN(OwnFilesTest)
#include "tst_own_files.moc"
