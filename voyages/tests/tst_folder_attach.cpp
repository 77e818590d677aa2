// Attaching a whole folder to a voyage: what a picked file says, which files of a
// folder are taken, copies that never overwrite, the rows written together, and
// the form driven as a user drives it.
#include "testsupport/test_main.h"
#include "voyage_data.h"

#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/data_probe.h"
#include "testsupport/disk_under_test.h"
#include "testsupport/fixture.h"
#include "testsupport/full_disk.h"
#include "testsupport/kill_steps.h"
#include "testsupport/window_script.h"
#include "voyages/folder_attach.h"
#include "voyages/keln3.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace voyagetest;

namespace {

const QString folderForm = QStringLiteral("UpdateViajesFotVarias");

void write(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

// A camera's folder: three .jpg, one .JPG, a text, a subfolder and a hidden file.
QString camera(const test::Fixture& fixture, const QString& name = QStringLiteral("camara"))
{
    const QDir dir(fixture.path(name));
    for (const char* file : {"b.jpg", "a.jpg", "c.jpg", "IMG_0001.JPG", "notas.txt", "sub/d.jpg", ".oculta.jpg"})
        write(dir.filePath(QString::fromLatin1(file)), QByteArray("bytes of ") + file);
    return dir.path();
}

// The path a row keeps of a file: relative to the data folder when it lies inside it.
QString path(const QString& folder, const QString& name)
{
    const QString whole = QDir(folder).filePath(name);
    const QString data = sys::dataFolder() + u'/';
    return QDir::toNativeSeparators(whole.startsWith(data) ? whole.mid(data.size()) : whole);
}

QStringList storedPaths()
{
    QStringList out;
    countWhere(VIAJESFOT, [&] {
        out << VFT::FOTO.get().trimmed();
        return true;
    });
    return out;
}

QLineEdit* field(ui::Window& w, const char* name)
{
    return w.findChild<QLineEdit*>(QString::fromLatin1(name));
}

void typeInto(ui::Window& w, const char* name, const QString& text)
{
    QLineEdit* e = field(w, name);
    QVERIFY2(e, name);
    e->setFocus();
    e->selectAll();
    test::typeText(e, text);
}

// Another program (a camera's sync, a second station) puts its own file at a name
// just as a copy is about to take it: at the file step "rename" of that very name.
QString rivalAt;
void putRivalFile(const char* step, const QString& path)
{
    if (qstrcmp(step, "rename") == 0 && !rivalAt.isEmpty() && QDir::cleanPath(path) == QDir::cleanPath(rivalAt)) {
        QFile f(rivalAt);
        if (f.open(QIODevice::NewOnly))
            f.write("the user's own");
        rivalAt.clear();
    }
}

// What a batch into `destination` left, once a file of the user's took the name
// `taken` from the copy of `camera`'s file of that name: that file as it was,
// every other copy attached by a row that names it with its camera file's bytes,
// no row naming the taken name, and nothing of the batch left (no temporary copy,
// no record of it).
void checkNameKept(const test::Fixture& fixture, const QString& camera, const QString& destination,
                   const QString& taken)
{
    const QDir there(destination);
    QCOMPARE(read(there.filePath(taken)), QByteArray("the user's own"));
    QStringList expected;
    for (const QString& name : QDir(camera).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (name != taken)
            expected << path(destination, name);
    QStringList rows = storedPaths();
    rows.sort(Qt::CaseInsensitive);
    QCOMPARE(rows, expected);
    for (const QString& row : std::as_const(rows)) {
        const QString name = QFileInfo(QDir::fromNativeSeparators(row)).fileName();
        QCOMPARE(read(there.filePath(name)), read(QDir(camera).filePath(name)));
    }
    QStringList left = there.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    left.removeOne(taken);
    QStringList copies;
    for (const QString& row : std::as_const(rows))
        copies << QFileInfo(QDir::fromNativeSeparators(row)).fileName();
    QCOMPARE(left, copies);
    QCOMPARE(QDir(fixture.folder()).entryList({QStringLiteral(".*")}, QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

struct Chooser {
    QList<ui::FileRequest> asked;
    explicit Chooser(QString answer)
    {
        ui::setFileChooser([this, answer](const ui::FileRequest& r) {
            asked << r;
            return answer;
        });
    }
    ~Chooser() { ui::setFileChooser({}); }
};

// A voyage of the boat "Gaviota" to Colonia from 10/05/2026 09:00, the boat
// current, with no leg yet.
struct ToColonia {
    qint32 boat = 0, place = 0, voyage = 0;
};
ToColonia voyageToColonia()
{
    ToColonia v;
    v.boat = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
    GLO::NROINTERNO = v.boat;
    v.place = addPlace(QStringLiteral("Colonia"));
    v.voyage = addVoyage(v.boat, day(10, 5, 2026), hour(9), QStringLiteral("A Colonia"));
    return v;
}

} // namespace

class FolderAttachTest : public QObject {
    Q_OBJECT
private slots:
    void pickedFile_data();
    void pickedFile();
    void filesOfTheFolder_data();
    void filesOfTheFolder();
    void copiesNeverOverwrite();
    void copiesIntoTheDataFolder();
    void copiesOntoEveryDisk_data();
    void copiesOntoEveryDisk();
    void aFilePutAtACopysNameKeepsIt_data();
    void aFilePutAtACopysNameKeepsIt();
    void theNextStartKeepsAFilePutAtACopysName_data();
    void theNextStartKeepsAFilePutAtACopysName();
    void unreadableFilesAreCounted();
    void fullDiskSaysWhy();
    void everyFileIsCounted_data();
    void everyFileIsCounted();
    void killedBatchLeavesNothing_data();
    void killedBatchLeavesNothing();
    void aRecordMovesNothingElsewhere_data();
    void aRecordMovesNothingElsewhere();
    void aRecordLargerThanABatchWrites_data();
    void aRecordLargerThanABatchWrites();
    void message_data();
    void message();
    void rowsAreWrittenTogether();
    void refusedRowsLeaveNoCopies();
    void theForm();
    void defaultMomentOfAVoyageUnderWay();
    void pickersOfTheForm();
};

void FolderAttachTest::pickedFile_data()
{
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("extension");
    QTest::newRow("a point in the folder") << "/fotos/viajes.2009/img001.jpg" << "/fotos/viajes.2009/" << "jpg";
    QTest::newRow("upper case") << "/fotos/IMG_0001.JPG" << "/fotos/" << "JPG";
    QTest::newRow("two points") << "/fotos/track.log.gpx" << "/fotos/" << "gpx";
    QTest::newRow("no extension") << "/fotos/LEAME" << "/fotos/" << "";
    QTest::newRow("windows path") << "C:\\fotos\\img001.jpg" << "C:\\fotos\\" << "jpg";
    QTest::newRow("cancelled") << "" << "" << "";
}

void FolderAttachTest::pickedFile()
{
    QFETCH(QString, picked);
    QFETCH(QString, folder);
    QFETCH(QString, extension);
    const voyages::FolderPick pick = voyages::folderOfPickedFile(picked);
    QCOMPARE(pick.folder, folder);
    QCOMPARE(pick.extension, extension);
}

void FolderAttachTest::filesOfTheFolder_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("finalSeparator");
    QTest::addColumn<QStringList>("files");
    const QStringList jpg{"a.jpg", "b.jpg", "c.jpg", "IMG_0001.JPG"};
    QTest::newRow("jpg") << "jpg" << true << jpg;
    QTest::newRow("jpg, folder without its separator") << "jpg" << false << jpg;
    QTest::newRow("JPG") << "JPG" << true << jpg;
    QTest::newRow("*.jpg") << "*.jpg" << true << jpg;
    QTest::newRow("every file") << "*.*" << true << QStringList{"a.jpg", "b.jpg", "c.jpg", "IMG_0001.JPG", "notas.txt"};
    QTest::newRow("txt") << "txt" << true << QStringList{"notas.txt"};
    QTest::newRow("none of them") << "wav" << true << QStringList();
    QTest::newRow("blank") << "" << true << QStringList();
}

// Plain, visible files in name order, the extension in any letter case.
void FolderAttachTest::filesOfTheFolder()
{
    QFETCH(QString, extension);
    QFETCH(bool, finalSeparator);
    QFETCH(QStringList, files);
    test::Fixture fixture;
    const QString folder = camera(fixture);
    QCOMPARE(voyages::filesToAttach(finalSeparator ? folder + u'/' : folder, extension), files);
}

// A missing destination is made; a same-named file with other bytes is never
// overwritten (the copy takes a free name), one with the same bytes is used.
void FolderAttachTest::copiesNeverOverwrite()
{
    test::Fixture fixture;
    const QString folder = camera(fixture);
    const QString destination = fixture.path(QStringLiteral("viaje/fotos"));
    write(QDir(destination).filePath("b.jpg"), "another picture");
    write(QDir(destination).filePath("b (2).jpg"), "yet another");
    write(QDir(destination).filePath("c.jpg"), "bytes of c.jpg");
    const QDateTime cTime = QFileInfo(QDir(destination).filePath("c.jpg")).lastModified();
    int steps = 0;
    voyages::FolderFiles files =
        voyages::prepareFolderFiles(7, folder, QStringLiteral("jpg"), destination, [&] { ++steps; });
    QCOMPARE(steps, 4);
    QCOMPARE(files.refused, 0);
    QCOMPARE(files.paths, (QStringList{path(destination, "a.jpg"), path(destination, "b (3).jpg"),
                                       path(destination, "c.jpg"), path(destination, "IMG_0001.JPG")}));
    QCOMPARE(Access::VIAJESFOT.Records(), 0);   // the table is open, as the form has it
    VIAJESFOT.clear();
    QVERIFY(voyages::writeFolderRows(7, files));   // the copies take their names with their rows
    QCOMPARE(read(QDir(destination).filePath("b.jpg")), QByteArray("another picture"));
    QCOMPARE(read(QDir(destination).filePath("b (3).jpg")), QByteArray("bytes of b.jpg"));
    QCOMPARE(read(QDir(destination).filePath("IMG_0001.JPG")), QByteArray("bytes of IMG_0001.JPG"));
    QCOMPARE(QFileInfo(QDir(destination).filePath("c.jpg")).lastModified(), cTime);

    // again: everything is there with the same bytes, nothing is copied twice
    const voyages::FolderFiles again = voyages::prepareFolderFiles(7, folder + u'/', QStringLiteral("jpg"), destination);
    QCOMPARE(again.paths, (QStringList{path(destination, "a.jpg"), path(destination, "b (3).jpg"),
                                       path(destination, "c.jpg"), path(destination, "IMG_0001.JPG")}));
    QCOMPARE(QDir(destination).entryList(QDir::Files).size(), 6);

    // without a destination the rows name the files where they are
    const voyages::FolderFiles inPlace = voyages::prepareFolderFiles(7, folder, QStringLiteral("txt"), QString());
    QCOMPARE(inPlace.paths, QStringList{path(folder, "notas.txt")});
}

// Copies sent into the data folder never touch the program's own files: a file of
// the same name as the database goes in under a free name, and the database is not
// even opened to compare it (closing it would drop the program's locks on it).
void FolderAttachTest::copiesIntoTheDataFolder()
{
    test::Fixture fixture;
    QCOMPARE(Access::VIAJESFOT.Records(), 0);   // the database is open
    QTemporaryDir camera;
    write(QDir(camera.path()).filePath("dalmora.db"), "not a database");
    const voyages::FolderFiles files = voyages::prepareFolderFiles(7, camera.path(), QStringLiteral("db"), fixture.folder());
    QCOMPARE(files.paths, QStringList{path(fixture.folder(), "dalmora (2).db")});
    QCOMPARE(test::locksOnData(fixture.folder()), QStringLiteral("held held"));
}

void FolderAttachTest::copiesOntoEveryDisk_data()
{
    test::DiskUnderTest::addRows();
}

// Copies into a folder on every disk a user mounts take their names once their rows
// are written, never in place of anything: where the disk refuses a rename that may
// not replace, and where two names of the camera's that differ only in letter case
// are one name on the disk (the second copy takes a free name of its own).
void FolderAttachTest::copiesOntoEveryDisk()
{
    KELN_DISK_UNDER_TEST(disk);
    test::Fixture fixture;
    const QString folder = camera(fixture);
    write(QDir(folder).filePath("img_0001.jpg"), "bytes of img_0001.jpg");
    const QString destination = QDir(disk.folder()).filePath(QStringLiteral("viaje/fotos"));
    write(QDir(destination).filePath("b.jpg"), "another picture");
    voyages::FolderFiles files = voyages::prepareFolderFiles(7, folder, QStringLiteral("jpg"), destination);
    QCOMPARE(files.refused, 0);
    QCOMPARE(Access::VIAJESFOT.Records(), 0);
    VIAJESFOT.clear();
    QVERIFY(voyages::writeFolderRows(7, files));
    const QStringList rows = storedPaths();
    QCOMPARE(rows.size(), 5);
    QCOMPARE(read(QDir(destination).filePath("b.jpg")), QByteArray("another picture"));
    // each row names a copy of its own, with its camera file's bytes
    QStringList held;
    for (const QString& row : rows) {
        const QByteArray bytes = read(QDir::fromNativeSeparators(row));
        QVERIFY2(bytes.startsWith("bytes of "), qPrintable(row));
        held << QString::fromLatin1(bytes);
    }
    held.sort();
    QCOMPARE(held, (QStringList{"bytes of IMG_0001.JPG", "bytes of a.jpg", "bytes of b.jpg", "bytes of c.jpg",
                                "bytes of img_0001.jpg"}));
    QCOMPARE(QDir(destination).entryList(QDir::Files | QDir::Hidden).size(), 6);
}

void FolderAttachTest::aFilePutAtACopysNameKeepsIt_data()
{
    test::DiskUnderTest::addRows();
}

// A file put at a copy's name after the name was found free and before the copy
// takes it keeps its name and its bytes, on every disk: the copy is not attached,
// no row names the file, and the closing message counts it and says why.
void FolderAttachTest::aFilePutAtACopysNameKeepsIt()
{
    KELN_DISK_UNDER_TEST(disk);
    test::Fixture fixture;
    const QString folder = camera(fixture);
    const QString destination = QDir(disk.folder()).filePath(QStringLiteral("viaje/fotos"));
    QVERIFY(QDir().mkpath(destination));
    voyages::FolderFiles files = voyages::prepareFolderFiles(7, folder, QStringLiteral("jpg"), destination);
    QCOMPARE(files.paths.size(), 4);
    QCOMPARE(Access::VIAJESFOT.Records(), 0);
    VIAJESFOT.clear();
    rivalAt = QDir(destination).filePath(QStringLiteral("b.jpg"));
    sys::setFileStepListener(putRivalFile);
    const auto quiet = qScopeGuard([] {
        sys::setFileStepListener(nullptr);
        rivalAt.clear();
    });
    QVERIFY(voyages::writeFolderRows(7, files));
    QVERIFY2(rivalAt.isEmpty(), "the copy of b.jpg never took its name");
    checkNameKept(fixture, folder, destination, QStringLiteral("b.jpg"));
    const QString said = voyages::folderAttachMessage(int(files.paths.size()), files.refused, files.cause);
    QVERIFY2(said.startsWith(QStringLiteral("Se han asociado 3 archivos satisfactoriamente!|No se pudieron asociar 1 "
                                            "archivos.|No se pudo poner %1 en su lugar: ")
                                 .arg(QDir::toNativeSeparators(QDir(destination).filePath(QStringLiteral("b.jpg"))))),
             qPrintable(said));
}

void FolderAttachTest::theNextStartKeepsAFilePutAtACopysName_data()
{
    test::DiskUnderTest::addRows();
}

// Copies whose rows were written but that could not take their names (the disk
// refused the renames) take them at the next start: one whose name a file of the
// user's took meanwhile leaves it as it is, and goes with its row.
void FolderAttachTest::theNextStartKeepsAFilePutAtACopysName()
{
    KELN_DISK_UNDER_TEST(disk);
    test::Fixture fixture;
    const QString folder = camera(fixture);
    const QString destination = QDir(disk.folder()).filePath(QStringLiteral("viaje/fotos"));
    QVERIFY(QDir().mkpath(destination));
    voyages::FolderFiles files = voyages::prepareFolderFiles(7, folder, QStringLiteral("jpg"), destination);
    QCOMPARE(Access::VIAJESFOT.Records(), 0);
    VIAJESFOT.clear();
    {
        sys::setFileFailure([](const char* step, const QString&) { return qstrcmp(step, "rename") == 0 ? EIO : 0; });
        const auto healed = qScopeGuard([] { sys::setFileFailure(nullptr); });
        QVERIFY(voyages::writeFolderRows(7, files));
    }
    QCOMPARE(storedPaths().size(), 4);   // left to the next start
    write(QDir(destination).filePath(QStringLiteral("b.jpg")), "the user's own");
    // the next start
    sys::removeLeftoverTemporaries();
    voyages::removeUnclaimedCopies();
    checkNameKept(fixture, folder, destination, QStringLiteral("b.jpg"));
}

// A file that cannot be read is neither copied nor attached, and is counted.
void FolderAttachTest::unreadableFilesAreCounted()
{
#ifndef Q_OS_LINUX
    QSKIP("an unreadable file is made through /proc");
#else
    test::Fixture fixture;
    const QString folder = camera(fixture);
    // opens, then fails its first read, whoever runs the test
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), QDir(folder).filePath("roto.jpg")));
    const QString destination = fixture.path(QStringLiteral("copias"));
    const voyages::FolderFiles copied = voyages::prepareFolderFiles(7, folder, QStringLiteral("jpg"), destination);
    QCOMPARE(copied.paths.size(), 4);
    QCOMPARE(copied.refused, 1);
    QVERIFY(!QFileInfo::exists(QDir(destination).filePath("roto.jpg")));
    const voyages::FolderFiles inPlace = voyages::prepareFolderFiles(7, folder, QStringLiteral("jpg"), QString());
    QCOMPARE(inPlace.paths.size(), 4);
    QCOMPARE(inPlace.refused, 1);
    // a path longer than a row keeps is not attached either
    const QString longName = QString(250, u'x') + QStringLiteral(".jpg");
    write(QDir(folder).filePath(longName), "long");
    QCOMPARE(voyages::prepareFolderFiles(7, folder, QStringLiteral("jpg"), QString()).refused, 2);
#endif
}

// Copies refused by a full disk are counted, and the closing message gives the
// disk's cause once.
void FolderAttachTest::fullDiskSaysWhy()
{
    test::Fixture fixture;
    const QString folder = camera(fixture);
    const QString destination = fixture.path(QStringLiteral("copias"));
    voyages::FolderFiles files;
    {
        const test::FullDisk full;
        files = voyages::prepareFolderFiles(7, folder, QStringLiteral("jpg"), destination);
    }
    QCOMPARE(files.paths, QStringList());
    QCOMPARE(files.refused, 4);
    const QString said = voyages::folderAttachMessage(0, files.refused, files.cause);
    QVERIFY2(said.startsWith(QStringLiteral("Se han asociado 0 archivos satisfactoriamente!|No se pudieron asociar 4 "
                                            "archivos.|No se puede escribir en la carpeta %1: El disco está lleno")
                                 .arg(QDir::toNativeSeparators(destination))),
             qPrintable(said));
    QCOMPARE(said.count(QStringLiteral("El disco está lleno")), 1);
    QCOMPARE(QDir(destination).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void FolderAttachTest::everyFileIsCounted_data()
{
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QStringList>("names");   // of the files the rows name, in the destination when copied
    QTest::addColumn<int>("refused");
    // where they are, a row names a file only by the name it keeps as it is
    QTest::newRow("in place") << false << QStringList{"a.jpg", "final espacio.jpg"} << 2;
    // copied, every file goes under a name a row keeps, and its row names it
    QTest::newRow("copied") << true
                            << QStringList{"a.jpg", "final espacio.jpg", "final espacio (2).jpg", "Pe\u00f1a.jpg"} << 0;
}

// Every file of the folder is attached or counted as not attached: one named in
// Latin-1 bytes (no text in the system's encoding) and one whose name ends in a
// blank (which a row drops, naming another file) among them; a row names the very
// file it was copied as.
void FolderAttachTest::everyFileIsCounted()
{
    QFETCH(bool, copied);
    QFETCH(QStringList, names);
    QFETCH(int, refused);
    test::Fixture fixture;
    const QString folder = fixture.path(QStringLiteral("camara"));
    write(QDir(folder).filePath("a.jpg"), "a");
    write(QDir(folder).filePath("final espacio.jpg"), "without the blank");
    write(QDir(folder).filePath("final espacio.jpg "), "with the blank");
    const QByteArray latin1 = QFile::encodeName(folder) + "/Pe\xf1" "a.jpg";
    const int fd = ::open(latin1.constData(), O_CREAT | O_WRONLY, 0644);
    QVERIFY(fd >= 0 && ::write(fd, "latin-1", 7) == 7 && ::close(fd) == 0);

    // the folder's own cleaning does not see a name that is no text
    const auto removeLatin1 = qScopeGuard([&latin1] { ::unlink(latin1.constData()); });
    const QString destination = copied ? fixture.path(QStringLiteral("viaje")) : QString();
    voyages::FolderFiles files = voyages::prepareFolderFiles(7, folder, QStringLiteral("*.*"), destination);
    QCOMPARE(files.paths.size() + files.refused, 4);
    QCOMPARE(files.refused, refused);
    QStringList stored;
    for (const QString& name : names)
        stored << path(copied ? destination : folder, name);
    QCOMPARE(files.paths, stored);
    QCOMPARE(Access::VIAJESFOT.Records(), 0);   // the table is open, as the form has it
    VIAJESFOT.clear();
    VFT::FECHA = day(10, 5, 2026);
    QVERIFY(voyages::writeFolderRows(7, files));
    QCOMPARE(storedPaths(), stored);
    if (copied) {
        const QDir there(destination);
        QCOMPARE(read(there.filePath("final espacio.jpg")), QByteArray("without the blank"));
        QCOMPARE(read(there.filePath("final espacio (2).jpg")), QByteArray("with the blank"));
        QCOMPARE(read(there.filePath(QStringLiteral("Pe\u00f1a.jpg"))), QByteArray("latin-1"));
    }
}

// A program killed at any step of a batch (a copy, a flush, a rename, a row, the
// commit) leaves, once started again, every file of the batch attached, or none
// attached and no copy, no folder made for them and no temporary file.
void FolderAttachTest::killedBatchLeavesNothing_data()
{
    QTest::addColumn<bool>("destinationThere");
    QTest::newRow("into a folder the batch makes") << false;
    QTest::newRow("into the user's folder") << true;   // where a copy is made beside the user's files
}

void FolderAttachTest::killedBatchLeavesNothing()
{
    QFETCH(bool, destinationThere);
    constexpr int kFiles = 3;
    qint32 voyage = 0;
    QString destination;
    int none = 0;
    const auto prepare = [&](test::Fixture& fixture) {
        const qint32 boat = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
        voyage = addVoyage(boat, day(10, 5, 2026), hour(9), QStringLiteral("A Colonia"));
        const QDir camera(fixture.path(QStringLiteral("camara")));
        for (int i = 1; i <= kFiles; ++i)
            write(camera.filePath(QStringLiteral("IMG_%1.jpg").arg(i)), QByteArray("picture ") + QByteArray::number(i));
        destination = fixture.path(QStringLiteral("viaje/fotos"));
        if (destinationThere)
            write(QDir(destination).filePath(QStringLiteral("notas.txt")), "the user's");
        return QStringList{fixture.folder(), QString::number(voyage), camera.path(), destination};
    };
    const auto check = [&](test::Fixture& fixture, bool finished) {
        // the next start
        sys::removeLeftoverTemporaries();
        voyages::removeUnclaimedCopies();
        const QStringList rows = storedPaths();
        QStringList copies;
        for (const QString& name : QDir(destination).entryList(QDir::Files | QDir::Hidden))
            if (name != QLatin1String("notas.txt"))
                copies << path(destination, name);
        QCOMPARE(copies, rows);
        if (rows.isEmpty()) {
            QVERIFY(!finished);
            ++none;
            QCOMPARE(QFileInfo::exists(fixture.path(QStringLiteral("viaje"))), destinationThere);
        } else {
            QCOMPARE(rows.size(), kFiles);
        }
        // neither a record of the batch nor of temporary files, nor one of them, nor
        // the folder made for the copies under its temporary name
        QCOMPARE(QDir(fixture.folder()).entryList({QStringLiteral(".*")}, QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    };
    QVERIFY(test::runKilledAtEveryStep(QStringLiteral("folder_attach_kill_worker"), prepare, check, 200));
    QVERIFY(none >= kFiles * 3);
}

void FolderAttachTest::aRecordMovesNothingElsewhere_data()
{
    // Lines of a batch's record as found in the data folder, after its voyage's
    // line: {E} is a folder of the user's outside the data folder, {D} the data
    // folder, {M:path} the mark (device and number on the disk) of what stands at
    // the path now, {LONG} a path longer than any. A row of the voyage names
    // "fotos/a": its copy would take its real name, any other copy would go.
    QTest::addColumn<QString>("lines");
    QTest::newRow("copies and a folder anywhere")
        << "copy {M:{E}a} fotos/a\t{E}a\ncopy {M:{E}b} fotos/b\t{E}b\nfolder {M:{E}vacia} {E}vacia\n";
    QTest::newRow("a file outside as a copy's temporary")
        << "copy {M:{E}a} fotos/c\t{E}a\t{E}c\ncopy {M:{E}b} fotos/a\t{E}b\t{E}nueva\n";
    QTest::newRow("the open database as a copy")
        << "copy {M:{D}dalmora.db} fotos/c\t{D}dalmora.db\ncopy {M:{D}dalmora.db} fotos/c\t{D}dalmora.db\t{D}c.db\n";
    QTest::newRow("a folder outside as a folder made")
        << "folder {M:{E}vacia} {E}vacia\t{E}otra\nfolder {M:{E}llena} {E}llena\t{E}otra\n";
    QTest::newRow("a link under a temporary name")
        << "copy {M:{E}.a.0123abcd.part} fotos/c\t{E}.a.0123abcd.part\t{E}a\n"
           "copy {M:{E}.b.0123abcd.part} fotos/a\t{E}.b.0123abcd.part\t{E}b\n";
    QTest::newRow("a temporary a row names, to take a name that is there")
        << "copy {M:{E}.a.89abcdef.part} fotos/a\t{E}.a.89abcdef.part\t{E}a\n";
    QTest::newRow("a folder under a temporary name, with a file in it")
        << "folder {M:{E}.llena.0123abcd.part} {E}.llena.0123abcd.part\t{E}llena\n";
    // Of the temporary shape, beside their real names, but never marked as made:
    // a record written by hand, or brought from elsewhere.
    QTest::newRow("temporaries named without their marks")
        << "copy fotos/a\t{E}.nueva.0123abcd.part\t{E}nueva\ncopy fotos/z\t{E}.centinela.0123abcd.part\t{E}centinela\n"
           "folder {E}.hecha.0123abcd.part\t{E}hecha\n";
    QTest::newRow("temporaries marked as other files")
        << "copy {M:{E}centinela} fotos/a\t{E}.nueva.0123abcd.part\t{E}nueva\n"
           "copy {M:{E}.nueva.0123abcd.part} fotos/z\t{E}.centinela.0123abcd.part\t{E}centinela\n"
           "folder {M:{E}vacia} {E}.hecha.0123abcd.part\t{E}hecha\n";
    QTest::newRow("a second name of a file, with its mark")
        << "copy {M:{E}.duro.0123abcd.part} fotos/z\t{E}.duro.0123abcd.part\t{E}duro\n"
           "copy {M:{E}.duro.0123abcd.part} fotos/a\t{E}.duro.0123abcd.part\t{E}duro\n";
    QTest::newRow("marked as made, in a record with a line longer than a batch writes")
        << "copy {M:{E}.nueva.0123abcd.part} fotos/a\t{E}.nueva.0123abcd.part\t{E}nueva\n"
           "folder {M:{E}.hecha.0123abcd.part} {E}.hecha.0123abcd.part\t{E}hecha\n"
           "copy {M:{E}.centinela.0123abcd.part} fotos/z\t{E}.centinela.0123abcd.part\t{E}{LONG}\n";
}

// Whatever a batch's record says, the files and folders of the user's outside the
// data folder and the program's own stay as they were: only what a batch made,
// marked as it made it, under a temporary name of its shape, is ever moved or
// taken away, never through a link or a second name, never in place of anything.
void FolderAttachTest::aRecordMovesNothingElsewhere()
{
    QFETCH(QString, lines);
    test::Fixture fixture;
    const ToColonia v = voyageToColonia();
    VIAJESFOT.clear();
    VFT::FECHA = day(10, 5, 2026);
    QVERIFY(voyages::writeFolderRows(v.voyage, {.paths = {"fotos/a"}}));
    QTemporaryDir user;
    const QDir e(user.path());
    write(e.filePath("a"), "a");
    write(e.filePath("b"), "b");
    write(e.filePath("llena/mia.txt"), "mia");
    write(e.filePath(".a.89abcdef.part"), "a copy of another's");
    write(e.filePath(".llena.0123abcd.part/mia.txt"), "mia");
    QVERIFY(QDir().mkpath(e.filePath("vacia")));
    QVERIFY(QFile::link(e.filePath("a"), e.filePath(".a.0123abcd.part")));
    QVERIFY(QFile::link(e.filePath("b"), e.filePath(".b.0123abcd.part")));
    // the user's own, in the shape of a batch's: beside a real name, or where the
    // real name is free; an empty folder; a second name of the user's file
    write(e.filePath("centinela"), "centinela");
    write(e.filePath(".centinela.0123abcd.part"), "mine too");
    write(e.filePath(".nueva.0123abcd.part"), "mine as well");
    QVERIFY(QDir().mkpath(e.filePath(".hecha.0123abcd.part")));
    QCOMPARE(::link(QFile::encodeName(e.filePath("centinela")).constData(),
                    QFile::encodeName(e.filePath(".duro.0123abcd.part")).constData()),
             0);
    const auto everything = [&e] {
        QStringList out;
        QDirIterator it(e.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString at = it.next();
            const QFileInfo info(at);
            struct stat status {};
            ::lstat(QFile::encodeName(at).constData(), &status);   // the same file, not only the same bytes
            out << e.relativeFilePath(at) + u'=' + QString::number(status.st_ino) + u'='
                    + (info.isSymLink() ? QStringLiteral("link") : info.isDir() ? QStringLiteral("folder")
                                                                                : QString::fromLatin1(read(at)));
        }
        out.sort();
        return out;
    };
    const QStringList before = everything();
    QString record = QStringLiteral("voyage %1\n").arg(v.voyage)
        + QString(lines).replace(QStringLiteral("{E}"), user.path() + u'/').replace(QStringLiteral("{D}"), fixture.folder() + u'/');
    record.replace(QStringLiteral("{LONG}"), QString(20000, u'x'));
    static const QRegularExpression markOf(QStringLiteral("\\{M:([^}]*)\\}"));
    for (QRegularExpressionMatch m = markOf.match(record); m.hasMatch(); m = markOf.match(record)) {
        struct stat status;
        QVERIFY2(::lstat(QFile::encodeName(m.captured(1)).constData(), &status) == 0, qPrintable(m.captured(1)));
        record.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("%1 %2").arg(status.st_dev).arg(status.st_ino));
    }
    write(fixture.path(QStringLiteral(".dalmora-attach")), record.toUtf8());

    voyages::removeUnclaimedCopies();
    QCOMPARE(everything(), before);
    QVERIFY(!QFileInfo::exists(fixture.path(QStringLiteral(".dalmora-attach"))));
    QVERIFY(QFileInfo(fixture.path(QStringLiteral("dalmora.db"))).isFile());
    QCOMPARE(storedPaths(), QStringList{"fotos/a"});
}

void FolderAttachTest::aRecordLargerThanABatchWrites_data()
{
    QTest::addColumn<int>("folders");   // folder lines, each marking the one folder made
    QTest::addColumn<bool>("oneFolder");   // every copy into that folder, as a batch makes them
    QTest::newRow("20,000 folders") << 20000 << true;
    QTest::newRow("copies into 20,000 folders") << 1 << false;
    QTest::newRow("one folder, 20,000 copies") << 1 << true;
}

// A record of more folders than a batch makes (one, the outermost), or of copies
// into several folders, is none of the program's: it goes, and nothing it names is
// moved, so that 20,000 folders and 20,000 copies a row claims cost no more than a
// batch's record. One of a batch's shape is swept: the folder its copies went
// into, claimed by the voyage's row, takes its name.
void FolderAttachTest::aRecordLargerThanABatchWrites()
{
    QFETCH(int, folders);
    QFETCH(bool, oneFolder);
    test::Fixture fixture;
    const ToColonia v = voyageToColonia();
    VIAJESFOT.clear();
    VFT::FECHA = day(10, 5, 2026);
    QVERIFY(voyages::writeFolderRows(v.voyage, {.paths = {"fotos/a"}}));
    QTemporaryDir user;
    const QDir e(user.path());
    const QString made = QStringLiteral(".viaje.0123abcd.part");   // as a batch makes the folder "viaje"
    QVERIFY(e.mkpath(made));
    struct stat status;
    QCOMPARE(::lstat(QFile::encodeName(e.filePath(made)).constData(), &status), 0);
    const QByteArray mark = QByteArray::number(quint64(status.st_dev)) + ' ' + QByteArray::number(quint64(status.st_ino));
    const QByteArray where = QFile::encodeName(user.path()) + '/';
    QByteArray record = "voyage " + QByteArray::number(v.voyage) + '\n';
    for (int i = 0; i < folders; ++i)
        record += "folder " + mark + ' ' + where + made.toUtf8() + '\t' + where + "viaje\n";
    // each claimed by the row, none standing as made
    for (int i = 0; i < 20000; ++i) {
        const QByteArray into = where + made.toUtf8() + '/' + (oneFolder ? QByteArray() : QByteArray::number(i) + '/');
        record += "copy " + mark + " fotos/a\t" + into + ".a.0123abcd.part\t" + into + "a\n";
    }
    write(fixture.path(QStringLiteral(".dalmora-attach")), record);

    voyages::removeUnclaimedCopies();
    QVERIFY(!QFileInfo::exists(fixture.path(QStringLiteral(".dalmora-attach"))));
    const bool ofABatch = folders == 1 && oneFolder;
    QCOMPARE(e.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{ofABatch ? QStringLiteral("viaje") : made});
    QCOMPARE(storedPaths(), QStringList{"fotos/a"});
}

void FolderAttachTest::message_data()
{
    QTest::addColumn<int>("attached");
    QTest::addColumn<int>("refused");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("text");
    QTest::newRow("twelve") << 12 << 0 << "" << "Se han asociado 12 archivos satisfactoriamente!";
    QTest::newRow("none") << 0 << 0 << "" << "Se han asociado 0 archivos satisfactoriamente!";
    QTest::newRow("some refused") << 4 << 1 << ""
                                  << "Se han asociado 4 archivos satisfactoriamente!|No se pudieron asociar 1 archivos.";
    QTest::newRow("refused by the disk") << 0 << 3 << "El disco está lleno"
                                         << "Se han asociado 0 archivos satisfactoriamente!|No se pudieron asociar 3 "
                                            "archivos.|El disco está lleno";
}

void FolderAttachTest::message()
{
    QFETCH(int, attached);
    QFETCH(int, refused);
    QFETCH(QString, cause);
    QFETCH(QString, text);
    QCOMPARE(voyages::folderAttachMessage(attached, refused, cause), text);
}

// One row refused by the store: none of the batch is written, and the buffer keeps
// what the form holds.
void FolderAttachTest::rowsAreWrittenTogether()
{
    test::Fixture fixture;
    const char* trigger = "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.VIAJESFOT"
                          " WHEN NEW.FOTO LIKE '%c.jpg' BEGIN SELECT RAISE(ABORT, 'refused'); END";
    QCOMPARE(Access::VIAJESFOT.Records(), 0);   // the table is there before the trigger
    QCOMPARE(sqlite3_exec(db::Store::instance().handle(), trigger, nullptr, nullptr, nullptr), SQLITE_OK);
    VIAJESFOT.clear();
    VFT::FECHA = day(10, 5, 2026);
    VFT::NOTA = QStringLiteral("Nota");
    QVERIFY(!voyages::writeFolderRows(7, {.paths = {"a.jpg", "b.jpg", "c.jpg"}}));
    QCOMPARE(Access::VIAJESFOT.Records(), 0);
    QVERIFY(!fixture.port().isEmpty());   // the data layer said why
    QCOMPARE(VFT::FOTO.get(), QString());
    QCOMPARE(VFT::NOTA.get(), QStringLiteral("Nota"));
    QVERIFY(voyages::writeFolderRows(7, {.paths = {"a.jpg", "b.jpg"}}));
    QCOMPARE(storedPaths(), (QStringList{"a.jpg", "b.jpg"}));
}

// Rows refused by the store take back the copies made for them, and the folders
// made to hold them; a file that was already there with the same bytes stays, and
// so do the originals.
void FolderAttachTest::refusedRowsLeaveNoCopies()
{
    test::Fixture fixture;
    const QString folder = camera(fixture);
    const QString viaje = fixture.path(QStringLiteral("viaje"));
    const QString destination = QDir(viaje).filePath(QStringLiteral("fotos/mayo"));
    QVERIFY(QDir().mkpath(viaje));
    write(QDir(viaje).filePath("anterior.jpg"), "kept");
    const char* trigger = "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.VIAJESFOT"
                          " WHEN NEW.FOTO LIKE '%c.jpg' BEGIN SELECT RAISE(ABORT, 'refused'); END";
    QCOMPARE(Access::VIAJESFOT.Records(), 0);
    QCOMPARE(sqlite3_exec(db::Store::instance().handle(), trigger, nullptr, nullptr, nullptr), SQLITE_OK);
    VIAJESFOT.clear();

    voyages::FolderFiles files = voyages::prepareFolderFiles(7, folder, QStringLiteral("jpg"), destination);
    QCOMPARE(files.paths.size(), 4);
    QVERIFY(!voyages::writeFolderRows(7, files));
    QCOMPARE(Access::VIAJESFOT.Records(), 0);
    QCOMPARE(QDir(viaje).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"anterior.jpg"});
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 5);

    // A file already in the destination with the same bytes was not copied: it stays.
    write(QDir(viaje).filePath("c.jpg"), "bytes of c.jpg");
    files = voyages::prepareFolderFiles(7, folder, QStringLiteral("jpg"), viaje);
    QVERIFY(!voyages::writeFolderRows(7, files));
    QCOMPARE(QDir(viaje).entryList(QDir::Files), (QStringList{"anterior.jpg", "c.jpg"}));
    QCOMPARE(read(QDir(viaje).filePath("c.jpg")), QByteArray("bytes of c.jpg"));
}

// A moment outside the voyage attaches nothing, says why and keeps the window; within it,
// every file gets a row of the form's moment, place and note, the destination is
// made and the message counts them.
void FolderAttachTest::theForm()
{
    test::Fixture fixture;
    const auto [boat, place, voyage] = voyageToColonia();
    addLeg({{voyage, place, day(10, 5, 2026), hour(9)}, place, day(12, 5, 2026), hour(18, 30)}, false);
    const QString folder = camera(fixture);
    const QString destination = fixture.path(QStringLiteral("viaje"));
    QVERIFY(readVoyage(voyage));
    KELN3::MOD::ULTFECHA = day(10, 5, 2026);
    KELN3::MOD::ULTHORA = hour(9);
    test::WindowScript script;
    bool stayed = false;
    script.then(folderForm, [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        w.activateWindow();   // the destination is completed as the focus leaves it
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Recuerdos de A Colonia"));
        QCOMPARE(test::entry(form, VFT::FECHA)->text(), QStringLiteral("10/05/2026"));
        QCOMPARE(test::entry(form, VFT::HORA)->text(), QStringLiteral("09:00"));
        typeInto(w, "folder", folder);   // without its final separator
        typeInto(w, "extension", QStringLiteral("jpg"));
        typeInto(w, "destination", destination);
        test::type(form, VFT::CODLUGAR, QString::number(place));
        test::type(form, VFT::FECHA, QStringLiteral("12/05/2026"));
        test::type(form, VFT::HORA, QStringLiteral("18:31"));
        QCOMPARE(field(w, "destination")->text(), destination + u'/');
        test::click(w, QStringLiteral("OK"));
        stayed = w.isVisible();
        QCOMPARE(w.focusWidget(), test::entry(form, VFT::FECHA));
        QCOMPARE(fixture.port().texts(),
                 QStringList{"El 12/05/2026 18:31 es posterior al último arribo de la travesía."
                             "|La travesía va del 10/05/2026 09:00 al 12/05/2026 18:30."});
        fixture.port().clear();
        QCOMPARE(Access::VIAJESFOT.Records(), 0);
        QVERIFY(!QFileInfo::exists(destination));
        test::type(form, VFT::HORA, QStringLiteral("18:30"));
        static_cast<QPlainTextEdit*>(form.control(VFT::NOTA)->widget())->setPlainText(QStringLiteral("Al llegar"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(folderForm);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(stayed);
    QCOMPARE(fixture.port().texts(), QStringList{"Se han asociado 4 archivos satisfactoriamente!"});
    QCOMPARE(storedPaths(), (QStringList{path(destination, "a.jpg"), path(destination, "b.jpg"),
                                         path(destination, "c.jpg"), path(destination, "IMG_0001.JPG")}));
    const int same = countWhere(VIAJESFOT, [&] {
        return VFT::CODIDENTVIAJE.get() == voyage && VFT::FECHA.get() == day(12, 5, 2026) &&
               VFT::HORA.get() == hour(18, 30) && VFT::CODLUGAR.get() == place &&
               VFT::NOTA.get() == QLatin1String("Al llegar");
    });
    QCOMPARE(same, 4);
}

// The form's own moment, the voyage's start, is refused in a voyage whose only leg
// is still under way: OK says why (the leg not arrived named) instead of doing
// nothing, and attaches nothing.
void FolderAttachTest::defaultMomentOfAVoyageUnderWay()
{
    test::Fixture fixture;
    const auto [boat, place, voyage] = voyageToColonia();
    addLeg({{voyage, place, day(10, 5, 2026), hour(9, 15)}}, false);
    const QString folder = camera(fixture);
    QVERIFY(readVoyage(voyage));
    KELN3::MOD::ULTFECHA = day(10, 5, 2026);
    KELN3::MOD::ULTHORA = hour(9);
    test::WindowScript script;
    script.then(folderForm, [&](ui::Window& w) {
        typeInto(w, "folder", folder);
        typeInto(w, "extension", QStringLiteral("jpg"));
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.focusWidget(), test::entry(static_cast<ui::FormWindow&>(w), VFT::FECHA));
    });
    ui::callProcedure(folderForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts(),
             QStringList{"Ningún tramo de esta travesía arribó todavía: un archivo se agrega con un momento entre el "
                         "embarque y el último arribo.|El tramo que partió el 10/05/2026 09:15 todavía no arribó: los "
                         "archivos de ese tramo se agregan una vez que arribe."});
    QCOMPARE(Access::VIAJESFOT.Records(), 0);
}

// One file picked tells the folder and the extension; a cancelled picker keeps
// what was there; the destination is a folder, picked or typed.
void FolderAttachTest::pickersOfTheForm()
{
    test::Fixture fixture;
    const qint32 boat = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
    const qint32 voyage = addVoyage(boat, day(10, 5, 2026), hour(9), QStringLiteral("A Colonia"));
    QVERIFY(readVoyage(voyage));
    const QString folder = fixture.path(QStringLiteral("viajes.2009"));
    test::WindowScript script;
    script.then(folderForm, [&](ui::Window& w) {
        {
            Chooser picked{QDir(folder).filePath(QStringLiteral("img001.jpg"))};
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("pickFolder")), Qt::LeftButton);
            QCOMPARE(picked.asked.first().startFolder, QStringLiteral("bitacora/"));
            QCOMPARE(picked.asked.first().filters.size(), 8);
        }
        QCOMPARE(field(w, "folder")->text(), QStringLiteral("viajes.2009/"));
        QCOMPARE(field(w, "extension")->text(), QStringLiteral("jpg"));
        {
            Chooser picked{fixture.path(QStringLiteral("destino"))};
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("pickDestination")), Qt::LeftButton);
            QCOMPARE(picked.asked.first().kind, ui::FileRequest::Kind::Folder);
        }
        QCOMPARE(field(w, "destination")->text(), QStringLiteral("destino/"));
        Chooser cancelled{QString()};
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("pickFolder")), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("pickDestination")), Qt::LeftButton);
        QCOMPARE(cancelled.asked.size(), 2);
        QCOMPARE(field(w, "folder")->text(), QStringLiteral("viajes.2009/"));
        QCOMPARE(field(w, "extension")->text(), QStringLiteral("jpg"));
        QCOMPARE(field(w, "destination")->text(), QStringLiteral("destino/"));
        {
            // folders whose paths their fields cannot hold are refused whole, never cut
            const QString deep = fixture.path(QString(260, u'p'));
            Chooser picked{QDir(deep).filePath(QStringLiteral("img001.jpg"))};
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("pickFolder")), Qt::LeftButton);
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("pickDestination")), Qt::LeftButton);
            QCOMPARE(fixture.port().captions(),
                     (QStringList{QStringLiteral("Ruta demasiado larga"), QStringLiteral("Ruta demasiado larga")}));
        }
        QCOMPARE(field(w, "folder")->text(), QStringLiteral("viajes.2009/"));
        QCOMPARE(field(w, "destination")->text(), QStringLiteral("destino/"));
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(folderForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(Access::VIAJESFOT.Records(), 0);
}

KELN_TEST_MAIN(FolderAttachTest)
#include "tst_folder_attach.moc"
