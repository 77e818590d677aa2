#include "copy_test_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "shell/data_copy.h"
#include "shell/logbook_files.h"
#include "shell/wallpaper_area.h"

#include "data/dictionary.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/file_columns.h"
#include "platform/db/store.h"
#include "platform/db/version_read.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/kept_paths.h"
#include "platform/ui/chosen_path.h"
#include "platform/ui/picture_file.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/file_set_replacement.h"
#include "testsupport/fixture.h"
#include "testsupport/kill_steps.h"
#include "testsupport/read_only_view.h"

#include <QDirIterator>
#include <QMutex>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

using namespace copytest;
using shell::Bring;

namespace {

// Runs SQL on the data folder's database through a connection of the test's own,
// as another program would.
void runOutside(const QString& sql)
{
    const db::Connection c(sys::dataPath(QStringLiteral("dalmora.db")), SQLITE_OPEN_READWRITE);
    QVERIFY2(c, qPrintable(c.error()));
    QVERIFY2(db::execute(c.get(), sql) == SQLITE_OK, qPrintable(sql + QStringLiteral(": ") + c.error()));
}

QString quotedText(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The bytes a file of the logbook holds: its own, none alike, a zero among them.
QByteArray bytesOf(const QString& relative, const QByteArray& version = "1")
{
    return relative.toUtf8() + '\0' + version + QByteArray(int(qHash(relative) % 5000), char(qHash(relative)));
}

void putFile(const QString& root, const QString& relative, const QByteArray& bytes)
{
    const QString path = QDir(root).filePath(relative);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    writeFile(path, bytes);
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A voyage's files naming `paths`, as "Agregar varias fotos simultáneamente" with
// "Copiarlos a la carpeta" writes them.
void nameInVoyageFiles(const QStringList& paths)
{
    db::Store& store = db::Store::instance();
    QVERIFY(store.isOpen() || store.open() == db::Store::OpenResult::Opened);
    store.prepareTable(VIAJESFOT);
    runOutside(QStringLiteral("DELETE FROM VIAJESFOT"));
    for (const QString& path : paths)
        runOutside(QStringLiteral("INSERT INTO VIAJESFOT (CODIDENTVIAJE, FOTO) VALUES (1, %1)").arg(quotedText(path)));
}

// Every stored table of the dictionary (the settings record apart, which a copy
// from another PC keeps as this PC's), found here and not from the copy's code.
QList<const db::Table*> storedTables()
{
    QList<const db::Table*> tables;
    for (const db::Table* t : db::Table::all())
        if (!t->isAlias() && !t->isTextFile() && t->fileRule() != db::FileRule::Variable && t != &INICIAL)
            tables << t;
    return tables;
}

// A record in every table of the dictionary, each of its text fields naming a file
// of its own inside the data folder (those too short to hold a path apart), the
// files written: the path of each by "TABLE:FIELD".
QMap<QString, QString> nameAFileInEveryField()
{
    QMap<QString, QString> named;
    db::Store& store = db::Store::instance();
    if (!store.isOpen() && store.open() != db::Store::OpenResult::Opened)
        return named;
    int n = 0;
    for (const db::Table* t : storedTables()) {
        store.prepareTable(*t);
        QStringList columns;
        QStringList values;
        for (const db::Field* field : t->fields()) {
            const QString path = QStringLiteral("f/%1").arg(++n, 0, 36);
            if (field->type() != db::FieldType::String || field->bytes() < path.size())
                continue;
            columns << QLatin1Char('"') + field->name() + QLatin1Char('"');
            values << quotedText(path);
            named.insert(field->label(), path);
            putFile(sys::dataFolder(), path, bytesOf(path));
        }
        if (!columns.isEmpty())
            runOutside(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                           .arg(t->label(), columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
    }
    return named;
}

// The file columns of the stored tables, as the program declares them (an alias's
// are its table's).
QList<const db::Field*> storedFileColumns()
{
    QList<const db::Field*> columns;
    for (const db::Field* field : db::fileColumns())
        if (storedTables().contains(field->table()) || field->table() == &INICIAL)
            columns << field;
    return columns;
}

// What the database of the data folder keeps in `field` for the row whose text there
// holds `name`.
QString storedIn(const db::Field& field, const QString& name)
{
    const db::Connection c(sys::dataPath(QStringLiteral("dalmora.db")), SQLITE_OPEN_READONLY);
    db::Statement s(c.get(), QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE instr(\"%1\", ?1) > 0")
                                 .arg(field.name(), field.table()->label()));
    s.bind(1, name);
    return s.step() == SQLITE_ROW ? s.text(0).trimmed() : QStringLiteral("(no row)");
}

// The paths of the files under a folder, relative to it.
QStringList filesUnder(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!QFileInfo(path).isDir() || QFileInfo(path).isSymLink())
            out << QDir(folder).relativeFilePath(path);
    }
    out.sort();
    return out;
}

// The files each "copy" step wrote while it lived.
struct CopiesSeen {
    CopiesSeen()
    {
        copied().clear();
        sys::setFileStepListener([](const char* step, const QString& path) {
            if (QByteArray(step) == "copy")
                copied() << path;
        });
    }
    ~CopiesSeen() { sys::setFileStepListener(nullptr); }
    static QStringList& copied()
    {
        static QStringList paths;
        return paths;
    }
};

// What a copy told its progress and the files it copied meanwhile, in the order they
// came: the copies as the platform announces them (every thread's), the steps as
// the copy told them.
struct ToldAndCopied {
    struct Event {
        bool told;   // a step told; else a file copied
        shell::CopyStep step;
        QString copied;
    };
    ToldAndCopied()
    {
        events().clear();
        sys::setFileStepListener([](const char* step, const QString& path) {
            if (QByteArray(step) == "copy")
                add({false, {}, path});
        });
    }
    ~ToldAndCopied() { sys::setFileStepListener(nullptr); }
    // The progress that keeps what it is told; `stopAt` > 0 asks it to stop at the
    // first telling of that step (counting each step once, however often it is told,
    // and only the steps every run tells: not a check's nor a wait's, told as they last).
    shell::CopyProgress progress(int stopAt = 0)
    {
        return [this, stopAt](const shell::CopyStep& step) {
            add({true, step, {}});
            if (step.stage == shell::CopyStage::Checking
                || (step.stage == shell::CopyStage::SafetyCopy && step.name.isEmpty()))
                return true;
            if (!told_.isEmpty() && sameStep(told_.last(), step))
                return true;
            told_ << step;
            return told_.size() != stopAt;
        };
    }
    // The steps every run tells, each once.
    int steps() const { return int(told_.size()); }
    QList<shell::CopyStep> told() const { return told_; }
    static QList<Event>& events()
    {
        static QList<Event> list;
        return list;
    }
    static bool sameStep(const shell::CopyStep& a, const shell::CopyStep& b)
    {
        return a.stage == b.stage && a.name == b.name && a.number == b.number;
    }

private:
    static void add(const Event& event)
    {
        static QMutex inTurn;
        const QMutexLocker locker(&inTurn);
        events() << event;
    }
    QList<shell::CopyStep> told_;
};

// Every file of a folder and under it (the store's journals apart) with its bytes,
// and every folder under it ("(folder)").
QMap<QString, QByteArray> treeOf(const QString& folder)
{
    QMap<QString, QByteArray> out;
    for (const QString& relative : filesUnder(folder))
        if (!relative.endsWith(QLatin1String("-wal")) && !relative.endsWith(QLatin1String("-shm")))
            out.insert(relative, read(QDir(folder).filePath(relative)));
    QDirIterator folders(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (folders.hasNext())
        out.insert(QDir(folder).relativeFilePath(folders.next()), "(folder)");
    return out;
}

// The photos the progress tests copy, each of a size of its own.
const QStringList progressPhotos{QStringLiteral("fotos/IMG_0001.JPG"), QStringLiteral("fotos/IMG_0002.JPG"),
                                 QStringLiteral("fotos/mayo/IMG_0003.JPG")};

QByteArray photoBytes(const QString& relative, const QByteArray& version)
{
    return bytesOf(relative, version) + QByteArray(1000 * (progressPhotos.indexOf(relative) + 1), 'x');
}

// A backup of the set "theirs" in `volume`, then this PC's set "ours": the first
// photo changed here, the second gone, the third as the backup has it.
void backupTheirsThenOurs(test::Fixture& fixture, const QString& volume)
{
    writeData(QStringLiteral("theirs"));
    for (const QString& path : progressPhotos)
        putFile(fixture.folder(), path, photoBytes(path, "theirs"));
    nameInVoyageFiles(progressPhotos);
    const shell::CopyReport made = shell::makeBackup(volume);
    QVERIFY2(made.ok(), qPrintable(made.problem));
    writeData(QStringLiteral("ours"));
    putFile(fixture.folder(), progressPhotos[0], photoBytes(progressPhotos[0], "ours"));
    QVERIFY(QFile::remove(fixture.path(progressPhotos[1])));
    nameInVoyageFiles(progressPhotos);
    db::Store::instance().close();
}

} // namespace

class CarriedFilesTest : public QObject {
    Q_OBJECT
private slots:
    void everyFileColumnIsDeclared();
    void namesPickedTypedOrWrittenAreKeptRelative_data();
    void namesPickedTypedOrWrittenAreKeptRelative();
    void everyFileColumnReachesADataFolderElsewhere_data();
    void everyFileColumnReachesADataFolderElsewhere();
    void fileOutsideTheDataFolderIsNamed();
    void missingFileOutsideIsNeverAnother_data();
    void missingFileOutsideIsNeverAnother();
    void aLargeTableIsReadWhole();
    void everyFieldCarriesTheFileItNames_data();
    void everyFieldCarriesTheFileItNames();
    void backupCopiesOnlyWhatChanged();
    void missingFileIsNamed_data();
    void missingFileIsNamed();
    void replacedFilesAreCountedAndKept();
    void nothingIsWrittenOutsideTheDataFolder_data();
    void nothingIsWrittenOutsideTheDataFolder();
    void restoreKilledAnywhereLeavesOneWholeSet_data();
    void restoreKilledAnywhereLeavesOneWholeSet();
    void everyFileIsToldAsItIsCopied_data();
    void everyFileIsToldAsItIsCopied();
    void aStopLeavesAllAsItWas_data();
    void aStopLeavesAllAsItWas();
};

// Every text field wide enough for a path (an oracle apart from the declaration: no
// other text of the dictionary is so wide) is declared to name a file, and nothing
// else is.
void CarriedFilesTest::everyFileColumnIsDeclared()
{
    QStringList undeclared;
    QStringList declaredNarrow;
    for (const db::Table* t : db::Table::all()) {
        if (t->isTextFile())
            continue;
        for (const db::Field* field : t->fields()) {
            const bool wide = field->type() == db::FieldType::String && field->bytes() >= 255;
            if (wide && !db::namesAFile(*field))
                undeclared << field->label();
            if (!wide && db::namesAFile(*field))
                declaredNarrow << field->label();
        }
    }
    QVERIFY2(undeclared.isEmpty(), qPrintable(QStringLiteral("not declared: ") + undeclared.join(QStringLiteral(", "))));
    QVERIFY2(declaredNarrow.isEmpty(), qPrintable(declaredNarrow.join(QStringLiteral(", "))));
}

void CarriedFilesTest::namesPickedTypedOrWrittenAreKeptRelative_data()
{
    // "@" the data folder as the program took it, "%" the same folder by its other
    // name (its real path when taken through a link, a link to it when taken by its
    // real path), "~" a folder elsewhere
    QTest::addColumn<bool>("throughALink");   // the program started on a link to the data folder
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("mounted");        // "%": the data folder mounted again elsewhere, not a link
    QTest::newRow("inside the data folder") << false << "@/fotos/mayo/a.jpg" << "fotos/mayo/a.jpg" << false;
    QTest::newRow("at its top") << false << "@/a.jpg" << "a.jpg" << false;
    QTest::newRow("by a way round") << false << "@/fotos/../fotos/./a.jpg" << "fotos/a.jpg" << false;
    QTest::newRow("already relative") << false << "fotos/a.jpg" << "fotos/a.jpg" << false;
    QTest::newRow("elsewhere") << false << "~/a.jpg" << "~/a.jpg" << false;
    QTest::newRow("a folder beside it of a longer name") << false << "@x/a.jpg" << "@x/a.jpg" << false;
    QTest::newRow("a file of the program's own") << false << "@/dalmora.db" << "@/dalmora.db" << false;
    QTest::newRow("through a link to the data folder") << false << "%/fotos/mayo/a.jpg" << "fotos/mayo/a.jpg" << false;
    QTest::newRow("through a link, a folder not made yet") << false << "%/nuevas/a.jpg" << "nuevas/a.jpg" << false;
    QTest::newRow("the program started on a link, by the real path") << true << "%/fotos/mayo/a.jpg"
                                                                      << "fotos/mayo/a.jpg" << false;
    QTest::newRow("the program started on a link, through it") << true << "@/fotos/mayo/a.jpg" << "fotos/mayo/a.jpg" << false;
    QTest::newRow("the program started on a link, its own file by the real path") << true << "%/dalmora.db"
                                                                                    << "%/dalmora.db" << false;
    QTest::newRow("the data folder mounted again elsewhere") << false << "%/fotos/mayo/a.jpg" << "fotos/mayo/a.jpg"
                                                             << true;
}

// Whatever field names a file, a path inside the data folder is kept relative to it:
// picked with "...", typed into the field, or written by the program itself through
// the table's access object; one elsewhere as it was given.
void CarriedFilesTest::namesPickedTypedOrWrittenAreKeptRelative()
{
    QFETCH(bool, throughALink);
    QFETCH(QString, given);
    QFETCH(QString, kept);
    QFETCH(bool, mounted);
    test::Fixture fixture;
    QTemporaryDir elsewhere;
    const QString link = QDir(elsewhere.path()).filePath(QStringLiteral("enlace"));
    std::optional<test::FolderView> view;
    if (mounted) {
        view.emplace(fixture.folder(), link);
        if (!view->missing().isEmpty())
            QSKIP(qPrintable(view->missing()));
    } else {
        QVERIFY(QFile::link(fixture.folder(), link));
    }
    if (throughALink) {
        db::Store::instance().close();
        sys::setDataFolder(link);
    }
    const QString otherName = throughALink ? fixture.folder() : link;
    for (QString* text : {&given, &kept}) {
        text->replace(QLatin1Char('@'), sys::dataFolder());
        text->replace(QLatin1Char('%'), otherName);
        text->replace(QLatin1Char('~'), elsewhere.path());
    }
    putFile(fixture.folder(), QStringLiteral("fotos/mayo/a.jpg"), "mayo");
    QStringList wrong;
    for (const db::Field* declared : db::fileColumns()) {
        auto* field = dynamic_cast<db::TextField*>(const_cast<db::Field*>(declared));
        QVERIFY(field);
        QVERIFY(field->set(QStringLiteral("before")));
        if (!ui::takeChosenPath(*field, given) || field->get() != kept)
            wrong << QStringLiteral("%1 picked: %2").arg(field->label(), field->get());
        QVERIFY(field->set(given));
        db::Table& table = *const_cast<db::Table*>(field->table());
        if (!db::keepFileNamesRelative(table, 0, true) || field->get() != kept)
            wrong << QStringLiteral("%1 typed: %2").arg(field->label(), field->get());
        field->clear();
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));

    // through an access object: a chart added, and one kept before names were kept
    // relative, changed only in its description, which keeps its name as it was
    writeData(QStringLiteral("ours"));
    db::Store::instance().prepareTable(CARTAS);
    runOutside(QStringLiteral("INSERT INTO CARTAS (DESCRIPCION, FOTO) VALUES ('antes', %1)").arg(quotedText(given)));
    CARTAS.clear();
    CAR::DESCRIPCION = QStringLiteral("nueva");
    CAR::FOTO = given;
    QCOMPARE(Access::CARTAS.Insert(), sys::Benign);
    CARTAS.clear();
    CAR::DESCRIPCION = QStringLiteral("antes");
    QCOMPARE(Access::CARTAS.TryFetch(CAR::PORNOMBRE), sys::Benign);
    const db::VersionRead read = test::versionNow(Access::CARTAS);
    CAR::DESCRIPCION = QStringLiteral("antes, otra");
    QCOMPARE(Access::CARTAS.Update(read), sys::Benign);
    const auto chartsPicture = [](const char* description) {
        const db::Connection c(sys::dataPath(QStringLiteral("dalmora.db")), SQLITE_OPEN_READONLY);
        db::Statement s(c.get(), QStringLiteral("SELECT FOTO FROM CARTAS WHERE DESCRIPCION = ?1"));
        s.bind(1, QString::fromUtf8(description));
        return s.step() == SQLITE_ROW ? s.text(0).trimmed() : QStringLiteral("(no row)");
    };
    QCOMPARE(chartsPicture("nueva"), kept);
    QCOMPARE(chartsPicture("antes, otra"), given);

    // a backup carries the file inside the data folder whichever name the rows give it
    QTemporaryDir volume;
    const shell::CopyReport backup = shell::makeBackup(volume.path());
    QVERIFY2(backup.ok(), qPrintable(backup.problem));
    const bool inside = QDir::isRelativePath(kept);
    const bool there = QFileInfo(QDir(fixture.folder()).filePath(kept)).isFile();
    QCOMPARE(backup.files.outside, inside || kept.endsWith(QLatin1String("dalmora.db")) ? QStringList() : QStringList{given});
    QCOMPARE(backup.files.missing, inside && !there ? QStringList{kept} : QStringList());
    const QString files = QDir(shell::backupFolderIn(volume.path())).filePath(QString::fromLatin1(shell::kBackupFiles));
    QCOMPARE(filesUnder(files), inside && there ? QStringList{kept} : QStringList());
}

void CarriedFilesTest::everyFileColumnReachesADataFolderElsewhere_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("bring");
    for (const char* form : {"relative", "absolute inside the data folder", "a bare name"}) {
        QTest::addRow("%s, restored into a folder elsewhere", form) << QString::fromLatin1(form)
                                                                    << int(Bring::Everything);
        QTest::addRow("%s, copied onto another PC", form) << QString::fromLatin1(form) << int(Bring::AllButSettings);
    }
}

// Every field that names a file, in every form a record keeps its path in (the rows
// an earlier version kept, absolute, among them): the backup carries the file, and
// a restore or a copy into a data folder at another path, the first one gone, brings
// it there, where the program finds it by the record's name; a backup made there
// carries it again.
void CarriedFilesTest::everyFileColumnReachesADataFolderElsewhere()
{
    QFETCH(QString, form);
    QFETCH(int, bring);
    test::Fixture fixture;
    QTemporaryDir volume;
    QTemporaryDir again;
    QTemporaryDir sending;
    QTemporaryDir receiving;
    sys::setDataFolder(sending.path());
    writeData(QStringLiteral("theirs"));
    db::Store& store = db::Store::instance();
    QVERIFY(store.isOpen() || store.open() == db::Store::OpenResult::Opened);
    QMap<const db::Field*, QString> named;   // each column's file, inside the data folder
    for (const db::Field* field : storedFileColumns()) {
        if (field->table() == &INICIAL && bring == int(Bring::AllButSettings))
            continue;   // this PC's settings stay
        const QString name = QStringLiteral("%1.%2.jpg").arg(field->table()->label(), field->name());
        const QString relative = form == QLatin1String("a bare name") ? name : QStringLiteral("fotos/") + name;
        putFile(sending.path(), relative, bytesOf(relative));
        const QString stored = form.startsWith(QLatin1String("absolute")) ? QDir(sending.path()).filePath(relative)
                                                                           : relative;
        store.prepareTable(*field->table());
        runOutside(QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (%3)")
                       .arg(field->table()->label(), field->name(), quotedText(stored)));
        named.insert(field, relative);
    }
    QVERIFY(named.contains(&CAR::FOTO) && named.contains(&BAR::FOTO) && named.contains(&VFT::FOTO));
    const shell::CopyReport backup = shell::makeBackup(volume.path());
    QVERIFY2(backup.ok(), qPrintable(backup.problem));
    QCOMPARE(backup.files.missing, QStringList());
    QCOMPARE(backup.files.outside, QStringList());
    store.close();

    // the data folder it came from is gone; the receiving one has a logbook of its own
    QVERIFY(QDir(sending.path()).removeRecursively());
    sys::setDataFolder(receiving.path());
    writeData(QStringLiteral("ours"));
    store.close();
    const shell::CopyReport restore = shell::bringBackup(shell::backupFolderIn(volume.path()), Bring(bring));
    QVERIFY2(restore.ok(), qPrintable(restore.problem));
    shell::copyToldOf();
    QCOMPARE(restore.files.missing, QStringList());
    QCOMPARE(restore.files.outside, QStringList());
    QStringList lost;
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const QString stored = storedIn(*it.key(), QFileInfo(it.value()).fileName());
        const QString found = sys::fileNamedBy(stored);
        if (!found.startsWith(receiving.path() + QLatin1Char('/')) || read(found) != bytesOf(it.value())
            || ui::pictureFileMissing(stored) || ui::showablePictureFile(stored).isEmpty())
            lost << QStringLiteral("%1 (%2 read as %3)").arg(it.key()->label(), stored, found);
    }
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("not found here: ") + lost.join(QStringLiteral(", "))));
    const shell::CopyReport next = shell::makeBackup(again.path());
    QVERIFY2(next.ok(), qPrintable(next.problem));
    QCOMPARE(next.files.missing, QStringList());
    QCOMPARE(next.files.outside, QStringList());
    const QString files = QDir(shell::backupFolderIn(again.path())).filePath(QString::fromLatin1(shell::kBackupFiles));
    QStringList expected = named.values();
    expected.sort();
    QCOMPARE(filesUnder(files), expected);
}

// A file a record names outside the data folder is named by the backup as not
// carried, and by a copy to another PC where it is not, as not brought; the files
// inside go as ever.
void CarriedFilesTest::fileOutsideTheDataFolderIsNamed()
{
    test::Fixture fixture;
    QTemporaryDir volume;
    QTemporaryDir elsewhere;
    QTemporaryDir receiving;
    writeData(QStringLiteral("ours"));
    const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("carta.png"));
    putFile(elsewhere.path(), QStringLiteral("carta.png"), "outside");
    putFile(fixture.folder(), QStringLiteral("fotos/a.jpg"), "inside");
    nameInVoyageFiles({QStringLiteral("fotos/a.jpg"), outside});
    const shell::CopyReport backup = shell::makeBackup(volume.path());
    QVERIFY2(backup.ok(), qPrintable(backup.problem));
    QCOMPARE(backup.files.missing, QStringList());
    QCOMPARE(backup.files.outside, QStringList{outside});
    QCOMPARE(shell::missingFilesText(backup, false),
             QStringLiteral("Un archivo que nombran los registros está fuera de la carpeta de datos: %1|El resguardo "
                            "no lo lleva. Para llevarlo, cópielo a la carpeta de datos y vuelva a elegirlo donde se usa.")
                 .arg(outside));
    db::Store::instance().close();

    // onto this PC, where the file still is: it keeps naming it, nothing said
    shell::CopyReport restore = shell::bringBackup(shell::backupFolderIn(volume.path()), Bring::Everything);
    QVERIFY2(restore.ok(), qPrintable(restore.problem));
    shell::copyToldOf();
    QCOMPARE(restore.files.outside, QStringList());
    QCOMPARE(shell::missingFilesText(restore, true), QString());

    // onto another PC, which has no such file
    QVERIFY(QFile::remove(outside));
    sys::setDataFolder(receiving.path());
    writeData(QStringLiteral("theirs"));
    db::Store::instance().close();
    restore = shell::bringBackup(shell::backupFolderIn(volume.path()), Bring::AllButSettings);
    QVERIFY2(restore.ok(), qPrintable(restore.problem));
    shell::copyToldOf();
    QCOMPARE(read(QDir(receiving.path()).filePath(QStringLiteral("fotos/a.jpg"))), QByteArray("inside"));
    QCOMPARE(restore.files.outside, QStringList{outside});
    QCOMPARE(shell::missingFilesText(restore, true),
             QStringLiteral("No se trajo un archivo que nombran los registros: %1|Estaba fuera de la carpeta de datos "
                            "de donde se hizo el resguardo, y no está en esta PC.")
                 .arg(outside));
}

void CarriedFilesTest::missingFileOutsideIsNeverAnother_data()
{
    QTest::addColumn<bool>("nested");
    QTest::newRow("a photo in a folder of the card") << true;
    QTest::newRow("a photo at the card's top") << false;
}

// Every field that names a file, naming one on a memory card now out of the
// computer (a camera's name, which every card repeats), while the data folder holds
// a file of its own at the same tail: the record names a missing file, shown so,
// and never the data folder's; the backup names it as outside and carries none of
// the data folder's; a restore onto another PC that holds such files too names it
// as not brought, and there it still names none of them.
void CarriedFilesTest::missingFileOutsideIsNeverAnother()
{
    QFETCH(bool, nested);
    test::Fixture fixture;
    QTemporaryDir volume;
    QTemporaryDir card;
    QTemporaryDir receiving;
    writeData(QStringLiteral("ours"));
    db::Store& store = db::Store::instance();
    QVERIFY(store.isOpen() || store.open() == db::Store::OpenResult::Opened);
    QStringList outside;
    QMap<const db::Field*, QString> stored;
    for (const db::Field* field : storedFileColumns()) {
        const QString name = QStringLiteral("IMG_%1.%2.jpg").arg(field->table()->label(), field->name());
        const QString tail = nested ? QStringLiteral("fotos/") + name : name;
        putFile(fixture.folder(), tail, bytesOf(tail));
        putFile(receiving.path(), tail, bytesOf(tail, "receiving"));
        const QString onTheCard = QDir(card.path()).filePath(tail);
        store.prepareTable(*field->table());
        runOutside(QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (%3)")
                       .arg(field->table()->label(), field->name(), quotedText(onTheCard)));
        stored.insert(field, onTheCard);
        outside << onTheCard;
    }
    QVERIFY(stored.contains(&CAR::FOTO) && stored.contains(&BAR::FOTO) && stored.contains(&VFT::FOTO));
    outside.sort();
    QVERIFY(card.remove());   // the card taken out

    const auto namesNoneHere = [&stored](const QString& where) {
        QStringList mapped;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            if (sys::fileNamedBy(*it) != *it || !ui::pictureFileMissing(*it) || !ui::showablePictureFile(*it).isEmpty()
                || shell::pictureFile(*it) != *it)   // the main window's wallpaper, a boat's picture
                mapped << QStringLiteral("%1 (%2 read as %3)").arg(it.key()->label(), *it, sys::fileNamedBy(*it));
        QVERIFY2(mapped.isEmpty(), qPrintable(where + QStringLiteral(": ") + mapped.join(QStringLiteral(", "))));
    };
    namesNoneHere(QStringLiteral("here"));
    const shell::CopyReport backup = shell::makeBackup(volume.path());
    QVERIFY2(backup.ok(), qPrintable(backup.problem));
    QCOMPARE(backup.files.outside, outside);
    QCOMPARE(backup.files.missing, QStringList());
    const QString files = QDir(shell::backupFolderIn(volume.path())).filePath(QString::fromLatin1(shell::kBackupFiles));
    QCOMPARE(filesUnder(files), QStringList());
    store.close();

    // onto another PC, its own files at the same tails
    sys::setDataFolder(receiving.path());
    writeData(QStringLiteral("theirs"));
    store.close();
    const shell::CopyReport restore = shell::bringBackup(shell::backupFolderIn(volume.path()), Bring::Everything);
    QVERIFY2(restore.ok(), qPrintable(restore.problem));
    shell::copyToldOf();
    QCOMPARE(restore.files.outside, outside);
    namesNoneHere(QStringLiteral("on the other PC"));
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        QCOMPARE(storedIn(*it.key(), QFileInfo(*it).fileName()), *it);
}

// A table of many rows (the route points of years of voyages) is read in shares
// side by side: a file named in any row, the first, the last and each at a share's
// boundary among them, is found.
void CarriedFilesTest::aLargeTableIsReadWhole()
{
    test::Fixture fixture;
    writeData(QStringLiteral("ours"));
    nameInVoyageFiles({});
    constexpr int rows = 50001;
    QSet<int> naming;
    for (int share = 0; share <= 4; ++share)
        for (const int off : {-1, 0, 1})
            if (const int row = share * ((rows + 3) / 4) + off; row >= 1 && row <= rows)
                naming.insert(row);
    naming << 1 << rows;
    QStringList expected;
    {
        const db::Connection c(sys::dataPath(QStringLiteral("dalmora.db")), SQLITE_OPEN_READWRITE);
        QVERIFY(db::execute(c.get(), QStringLiteral("BEGIN")) == SQLITE_OK);
        for (int row = 1; row <= rows; ++row) {
            const QString text = naming.contains(row) ? QStringLiteral("fotos/%1.jpg").arg(row) : QStringLiteral("nota %1").arg(row);
            if (naming.contains(row)) {
                putFile(fixture.folder(), text, "x");
                expected << text;
            }
            QVERIFY(db::execute(c.get(), QStringLiteral("INSERT INTO VIAJESFOT (rowid, CODIDENTVIAJE, FOTO) VALUES (%1, 1, '%2')")
                                            .arg(row)
                                            .arg(text))
                    == SQLITE_OK);
        }
        QVERIFY(db::execute(c.get(), QStringLiteral("COMMIT")) == SQLITE_OK);
    }
    db::Store::instance().close();
    const std::optional<shell::NamedFiles> named =
        shell::filesNamedIn(sys::dataPath(QStringLiteral("dalmora.db")), {fixture.folder()});
    QVERIFY(named);
    expected.sort();
    QCOMPARE(named->inside, expected);
}

void CarriedFilesTest::everyFieldCarriesTheFileItNames_data()
{
    QTest::addColumn<int>("bring");
    QTest::addColumn<bool>("anotherPc");
    QTest::newRow("restored onto this PC, its files changed or gone") << int(Bring::Everything) << false;
    QTest::newRow("copied onto another PC that has none of them") << int(Bring::AllButSettings) << true;
}

// Whatever table and field of the dictionary names a file inside the data folder,
// the backup carries the file and the restore or the copy brings it back, byte for
// byte; what the data folder held beside them stays.
void CarriedFilesTest::everyFieldCarriesTheFileItNames()
{
    QFETCH(int, bring);
    QFETCH(bool, anotherPc);
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("ours"));
    const QMap<QString, QString> named = nameAFileInEveryField();
    QVERIFY(named.size() > 40);
    QVERIFY(named.contains(QStringLiteral("VFT:FOTO")));
    const shell::CopyReport backup = shell::makeBackup(volume.path());
    QVERIFY2(backup.ok(), qPrintable(backup.problem));
    QCOMPARE(backup.files.missing, QStringList());
    db::Store::instance().close();

    if (anotherPc) {
        // a data folder of its own, with its own logbook
        QVERIFY(QDir(fixture.path(QStringLiteral("f"))).removeRecursively());
        runOutside(QStringLiteral("DELETE FROM VIAJESFOT"));
    } else {
        // some files changed here since, others gone, others changed to as many
        // bytes within a second of the backup's copy (which a disk that keeps
        // seconds, or two, cannot tell apart by the time)
        const QString files = QDir(shell::backupFolderIn(volume.path())).filePath(QString::fromLatin1(shell::kBackupFiles));
        int i = 0;
        for (const QString& path : named) {
            if (i % 4 == 1) {
                writeFile(fixture.path(path), bytesOf(path, "changed here"));
            } else if (i % 4 == 2) {
                QVERIFY(QFile::remove(fixture.path(path)));
            } else if (i % 4 == 3) {
                writeFile(fixture.path(path), bytesOf(path, "2"));
                QFile changed(fixture.path(path));
                QVERIFY(changed.open(QIODevice::ReadWrite));
                const QDateTime backedUp = QFileInfo(QDir(files).filePath(path)).lastModified();
                QVERIFY(changed.setFileTime(backedUp.addSecs(1), QFileDevice::FileModificationTime));
            }
            ++i;
        }
    }
    putFile(fixture.folder(), QStringLiteral("f/only-here"), "kept");
    db::Store::instance().close();
    const shell::CopyReport restore = shell::bringBackup(shell::backupFolderIn(volume.path()), Bring(bring));
    QVERIFY2(restore.ok(), qPrintable(restore.problem));
    QCOMPARE(restore.files.missing, QStringList());
    QStringList missed;
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        if (read(fixture.path(it.value())) != bytesOf(it.value()))
            missed << it.key();
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("not brought back: ") + missed.join(QStringLiteral(", "))));
    QCOMPARE(read(fixture.path(QStringLiteral("f/only-here"))), QByteArray("kept"));
    shell::copyToldOf();
    QVERIFY(!QFile::exists(fixture.path(sys::FileSetReplacement::workFolderName())));
}

// A second backup to the same place copies only the files changed since the first,
// and the files no record names any more go from it once its database is in place.
void CarriedFilesTest::backupCopiesOnlyWhatChanged()
{
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("ours"));
    const QStringList paths{QStringLiteral("fotos/IMG_0001.JPG"), QStringLiteral("fotos/IMG_0002.JPG"),
                            QStringLiteral("fotos/mayo/IMG_0003.JPG"), QStringLiteral("plano.png")};
    for (const QString& path : paths)
        putFile(fixture.folder(), path, bytesOf(path));
    nameInVoyageFiles({paths[0], paths[1], fixture.path(paths[2]), QStringLiteral("PLANO.PNG")});
    const QString files = QDir(shell::backupFolderIn(volume.path())).filePath(QString::fromLatin1(shell::kBackupFiles));
    {
        const CopiesSeen seen;
        QVERIFY(shell::makeBackup(volume.path()).ok());
        QCOMPARE(filesUnder(files), (QStringList{paths[0], paths[1], paths[2], paths[3]}));
    }
    // unchanged: not one of them copied again
    {
        const CopiesSeen seen;
        QVERIFY(shell::makeBackup(volume.path()).ok());
        for (const QString& copied : CopiesSeen::copied())
            QVERIFY2(!copied.startsWith(files), qPrintable(copied));
    }
    // one changed, one no longer named
    writeFile(fixture.path(paths[1]), bytesOf(paths[1], "2"));
    nameInVoyageFiles({paths[1], fixture.path(paths[2]), paths[3]});
    const CopiesSeen seen;
    QVERIFY(shell::makeBackup(volume.path()).ok());
    QStringList copied;
    for (const QString& path : CopiesSeen::copied())
        if (path.startsWith(files))
            copied << path;
    QCOMPARE(copied, QStringList{QDir(files + QStringLiteral(".partial")).filePath(paths[1])});
    QCOMPARE(filesUnder(files), (QStringList{paths[1], paths[2], paths[3]}));
    for (const QString& path : paths.mid(1))
        QCOMPARE(read(QDir(files).filePath(path)), read(fixture.path(path)));
}

void CarriedFilesTest::missingFileIsNamed_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("a backup of a data folder without it") << "backup";
    QTest::newRow("a backup after it went from the data folder") << "backup again";
    QTest::newRow("a restore from a backup without it, onto a PC without it") << "restore";
}

// A file the records name inside the data folder that is not there to carry is
// named to the user (the copy goes on with the rest); the frame that would show it
// says it is missing.
void CarriedFilesTest::missingFileIsNamed()
{
    QFETCH(QString, where);
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("ours"));
    putFile(fixture.folder(), QStringLiteral("fotos/IMG_0001.JPG"), "one");
    putFile(fixture.folder(), QStringLiteral("fotos/IMG_0002.JPG"), "two");
    nameInVoyageFiles({QStringLiteral("fotos/IMG_0001.JPG"), QStringLiteral("fotos/IMG_0002.JPG")});
    if (where == QLatin1String("backup"))
        QVERIFY(QFile::remove(fixture.path(QStringLiteral("fotos/IMG_0002.JPG"))));
    shell::CopyReport report = shell::makeBackup(volume.path());
    QVERIFY2(report.ok(), qPrintable(report.problem));
    if (where == QLatin1String("backup again")) {
        // the backup's copy is all there is now: it stays, and is said to
        QVERIFY(QFile::remove(fixture.path(QStringLiteral("fotos/IMG_0002.JPG"))));
        report = shell::makeBackup(volume.path());
        QVERIFY2(report.ok(), qPrintable(report.problem));
        QCOMPARE(report.files.missing, QStringList());
        QCOMPARE(report.files.keptFromBefore, QStringList{QStringLiteral("fotos/IMG_0002.JPG")});
        QCOMPARE(shell::missingFilesText(report, false),
                 QStringLiteral("Falta en la carpeta de datos un archivo que nombran los registros: fotos/IMG_0002.JPG|"
                                "El resguardo conserva la copia que ya tenía."));
        db::Store::instance().close();
        report = shell::bringBackup(shell::backupFolderIn(volume.path()), Bring::Everything);
        QVERIFY2(report.ok(), qPrintable(report.problem));
        QCOMPARE(read(fixture.path(QStringLiteral("fotos/IMG_0002.JPG"))), QByteArray("two"));
        QCOMPARE(report.files.missing, QStringList());
        return;
    }
    if (where == QLatin1String("restore")) {
        QCOMPARE(report.files.missing, QStringList());
        QVERIFY(QFile::remove(QDir(shell::backupFolderIn(volume.path()))
                                  .filePath(QStringLiteral("archivos/fotos/IMG_0002.JPG"))));
        QVERIFY(QFile::remove(fixture.path(QStringLiteral("fotos/IMG_0002.JPG"))));
        db::Store::instance().close();
        report = shell::bringBackup(shell::backupFolderIn(volume.path()), Bring::Everything);
        QVERIFY2(report.ok(), qPrintable(report.problem));
        QCOMPARE(read(fixture.path(QStringLiteral("fotos/IMG_0001.JPG"))), QByteArray("one"));
    }
    QCOMPARE(report.files.missing, QStringList{QStringLiteral("fotos/IMG_0002.JPG")});
    QCOMPARE(shell::missingFilesText(report, where == QLatin1String("restore")),
             where == QLatin1String("restore")
                 ? QStringLiteral("Falta un archivo que nombran los registros: fotos/IMG_0002.JPG|No está en el "
                                  "resguardo ni en la carpeta de datos, y no se copió.")
                 : QStringLiteral("Falta un archivo que nombran los registros: fotos/IMG_0002.JPG|No está en la "
                                  "carpeta de datos, y no se copió."));
}

// A restore over files of this PC that the backup holds otherwise: the question
// counts them, the safety copy keeps them, and bringing it back puts them back.
void CarriedFilesTest::replacedFilesAreCountedAndKept()
{
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("ours"));
    const QStringList paths{QStringLiteral("fotos/a.jpg"), QStringLiteral("fotos/b.jpg"), QStringLiteral("fotos/c.jpg")};
    for (const QString& path : paths)
        putFile(fixture.folder(), path, bytesOf(path));
    nameInVoyageFiles(paths);
    QVERIFY(shell::makeBackup(volume.path()).ok());
    const QString backup = shell::backupFolderIn(volume.path());
    writeFile(fixture.path(paths[0]), "edited here");
    writeFile(fixture.path(paths[1]), bytesOf(paths[1]));   // written again, the same bytes
    QVERIFY(QFile::remove(fixture.path(paths[2])));
    QCOMPARE(shell::filesTheCopyReplaces(backup, QDir(backup).filePath(QStringLiteral("dalmora.db"))),
             QStringList{paths[0]});

    db::Store::instance().close();
    const shell::CopyReport restore = shell::bringBackup(backup, Bring::Everything);
    QVERIFY2(restore.ok(), qPrintable(restore.problem));
    for (const QString& path : paths)
        QCOMPARE(read(fixture.path(path)), bytesOf(path));
    QVERIFY(restore.kept.isValid());
    db::Store::instance().close();
    const shell::CopyReport back = shell::bringBackup(shell::backupFolderIn(restore.kept.location), Bring::Everything);
    QVERIFY2(back.ok(), qPrintable(back.problem));
    QCOMPARE(read(fixture.path(paths[0])), QByteArray("edited here"));
    QCOMPARE(back.files.missing, QStringList());
}

void CarriedFilesTest::nothingIsWrittenOutsideTheDataFolder_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("linkedFolder");   // the data folder's "fotos" leads elsewhere
    QTest::newRow("a path that climbs out") << "fotos/../../fuera/x.jpg" << false;
    QTest::newRow("a path elsewhere") << "@/x.jpg" << false;
    QTest::newRow("the program's own files") << "dalmora.lock" << false;
    QTest::newRow("a folder of the data folder that is a link") << "fotos/x.jpg" << true;
}

// A backup whose records name files elsewhere, or a data folder whose folder leads
// elsewhere: the restore brings the logbook and writes nothing outside the data
// folder, nor through a link.
void CarriedFilesTest::nothingIsWrittenOutsideTheDataFolder()
{
    QFETCH(QString, named);
    QFETCH(bool, linkedFolder);
    test::Fixture fixture;
    QTemporaryDir volume;
    QTemporaryDir elsewhere;
    named.replace(QLatin1Char('@'), elsewhere.path());
    writeData(QStringLiteral("ours"));
    putFile(fixture.folder(), QStringLiteral("fotos/x.jpg"), "ours");
    // a file elsewhere is this PC's own, there: never taken for one the backup holds
    putFile(elsewhere.path(), QStringLiteral("x.jpg"), "elsewhere");
    nameInVoyageFiles({named});
    QVERIFY(shell::makeBackup(volume.path()).ok());
    // a forged backup holds the file at every path it could be taken for
    const QString files = QDir(shell::backupFolderIn(volume.path())).filePath(QString::fromLatin1(shell::kBackupFiles));
    for (const QString& at : {QStringLiteral("fotos/x.jpg"), QStringLiteral("fuera/x.jpg"), QStringLiteral("x.jpg"),
                              QStringLiteral("dalmora.lock")})
        putFile(files, at, "theirs");
    QVERIFY(QDir(fixture.path(QStringLiteral("fotos"))).removeRecursively());
    if (linkedFolder)
        QVERIFY(QFile::link(elsewhere.path(), fixture.path(QStringLiteral("fotos"))));
    const QStringList before = filesUnder(elsewhere.path());
    db::Store::instance().close();
    const shell::CopyReport restore = shell::bringBackup(shell::backupFolderIn(volume.path()), Bring::Everything);
    QVERIFY2(restore.ok(), qPrintable(restore.problem));
    QCOMPARE(filesUnder(elsewhere.path()), before);
    QVERIFY(!QFileInfo::exists(QDir(fixture.folder()).filePath(QStringLiteral("../fuera"))));
    QCOMPARE(QFileInfo(fixture.path(QStringLiteral("fotos"))).isSymLink(), linkedFolder);
    QVERIFY(!QFileInfo::exists(fixture.path(QStringLiteral("x.jpg"))));
}

void CarriedFilesTest::restoreKilledAnywhereLeavesOneWholeSet_data()
{
    QTest::addColumn<QString>("bring");
    QTest::newRow("restore") << "restore";
    QTest::newRow("copy from another PC") << "replicate";
}

// A restore or a copy from another PC that brings files, killed at any of its file
// steps, leaves the logbook wholly as it was (its database and every file it names)
// or wholly as the backup had it, once the next start has recovered.
void CarriedFilesTest::restoreKilledAnywhereLeavesOneWholeSet()
{
    QFETCH(QString, bring);
    QTemporaryDir volume;
    const QStringList paths{QStringLiteral("fotos/a.jpg"), QStringLiteral("fotos/b.jpg"), QStringLiteral("nuevas/c.jpg")};
    const auto fill = [&](test::Fixture& fixture) {
        // the backup: the new set, made once
        if (!QFileInfo::exists(shell::backupFolderIn(volume.path()))) {
            writeData(QStringLiteral("new"));
            for (const QString& path : paths)
                putFile(fixture.folder(), path, bytesOf(path, "new"));
            nameInVoyageFiles(paths);
            const shell::CopyReport made = shell::makeBackup(volume.path());
            QVERIFY2(made.ok(), qPrintable(made.problem));
            db::Store::instance().close();
            for (const QString& name : QDir(fixture.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
                QVERIFY(sys::removeOwnTree(fixture.path(name)));
        }
        // this PC: the old set, one file of it the same as the backup's
        writeData(QStringLiteral("old"));
        putFile(fixture.folder(), paths[0], bytesOf(paths[0], "old"));
        putFile(fixture.folder(), paths[1], bytesOf(paths[1], "old"));
        nameInVoyageFiles(paths.mid(0, 2));
        db::Store::instance().close();
    };
    const auto prepare = [&](test::Fixture& fixture) -> QStringList {
        fill(fixture);
        return {fixture.folder(), shell::backupFolderIn(volume.path()), bring};
    };
    const auto check = [&](test::Fixture& fixture, bool finished) {
        QStringList putBack;
        QVERIFY(sys::FileSetReplacement::recover(fixture.folder(), &putBack));
        const QString mark = dataMark();
        const bool isNew = mark == (bring == QLatin1String("restore") ? QStringLiteral("new") : QStringLiteral("old + new"));
        QVERIFY2(isNew || mark == QLatin1String("old"), qPrintable(mark));
        QVERIFY2(isNew || !finished, "the restore ended by itself with the old data");
        const QByteArray version = isNew ? "new" : "old";
        for (const QString& path : paths.mid(0, 2))
            QVERIFY2(read(fixture.path(path)) == bytesOf(path, version), qPrintable(path + QLatin1Char(' ') + mark));
        QCOMPARE(QFileInfo::exists(fixture.path(paths[2])), isNew);
        if (isNew)
            QCOMPARE(read(fixture.path(paths[2])), bytesOf(paths[2], "new"));
        QVERIFY(!QFile::exists(fixture.path(sys::FileSetReplacement::workFolderName())));
        db::Store::instance().close();
    };
    QVERIFY(test::runKilledAtEveryStep(QStringLiteral("carried_files_kill_worker"), prepare, check, 200));
}

void CarriedFilesTest::everyFileIsToldAsItIsCopied_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("backup") << "backup";
    QTest::newRow("restore") << "restore";
    QTest::newRow("copy from another PC") << "copy";
}

// A backup, a restore and a copy from another PC tell their progress of every file
// before they copy it, by its path in the data folder (the settings files, the
// database, each file the records name, and what a restore replaces as it goes
// into the safety copy); the files the records name with their number among them,
// how many they are and the bytes copied before each. The files that take their
// places are told last, once. The files copied are those the platform saw copied.
void CarriedFilesTest::everyFileIsToldAsItIsCopied()
{
    QFETCH(QString, what);
    test::Fixture fixture;
    QTemporaryDir volume;
    QStringList brought;   // the photos the copy is to copy, and in the safety copy
    QStringList kept;
    QByteArray version;
    if (what == QLatin1String("backup")) {
        writeData(QStringLiteral("ours"));
        for (const QString& path : progressPhotos)
            putFile(fixture.folder(), path, photoBytes(path, "ours"));
        nameInVoyageFiles(progressPhotos);
        brought = progressPhotos;
        version = "ours";
    } else {
        backupTheirsThenOurs(fixture, volume.path());
        brought = {progressPhotos[0], progressPhotos[1]};
        kept = {progressPhotos[0]};
        version = "theirs";
    }
    ToldAndCopied seen;
    const shell::CopyReport report =
        what == QLatin1String("backup")
        ? shell::makeBackup(volume.path(), seen.progress())
        : shell::bringBackup(shell::backupFolderIn(volume.path()),
                             what == QLatin1String("restore") ? Bring::Everything : Bring::AllButSettings,
                             seen.progress());
    QVERIFY2(report.ok(), qPrintable(report.problem));

    // Every file copied, the safety copy's own apart (written beside the copy, and
    // told as a whole), was told just before, by its path in the data folder.
    const QString work = fixture.path(sys::FileSetReplacement::workFolderName()) + QLatin1Char('/');
    const QString backupFiles = QStringLiteral("/%1/%2/").arg(QString::fromLatin1(shell::kBackupFolder),
                                                              QString::fromLatin1(shell::kBackupFiles));
    QStringList copiedPhotos;
    QStringList keptPhotos;
    std::optional<shell::CopyStep> last;
    for (const ToldAndCopied::Event& event : ToldAndCopied::events()) {
        if (event.told) {
            last = event.step;
            continue;
        }
        QString path = event.copied;
        if (path.endsWith(QLatin1String(".partial")))
            path.chop(8);
        const bool safetyCopy = path.startsWith(work) && path.contains(QLatin1Char('/') + QString::fromLatin1(shell::kBackupFolder) + QLatin1Char('/'));
        const bool keptFile = safetyCopy && path.contains(backupFiles);
        if (safetyCopy && !keptFile)
            continue;
        QVERIFY2(last && path.endsWith(QLatin1Char('/') + last->name),
                 qPrintable(QStringLiteral("%1 copied, told: %2").arg(path, last ? shell::progressText(*last) : QString())));
        QCOMPARE(last->stage == shell::CopyStage::SafetyCopy, keptFile);
        for (const QString& photo : progressPhotos)
            if (path.endsWith(QLatin1Char('/') + photo))
                (keptFile ? keptPhotos : copiedPhotos) << photo;
    }
    std::sort(copiedPhotos.begin(), copiedPhotos.end());
    QCOMPARE(copiedPhotos, brought);
    QCOMPARE(keptPhotos, kept);

    // The files the records name, counted and measured as they go.
    const QList<shell::CopyStep> told = seen.told();
    QStringList filesTold;
    qint64 before = 0;
    qint64 bytes = 0;
    for (const QString& photo : std::as_const(brought))
        bytes += photoBytes(photo, version).size();
    for (const shell::CopyStep& step : told) {
        if (step.stage != shell::CopyStage::Files)
            continue;
        filesTold << step.name;
        QCOMPARE(step.number, int(filesTold.size()));
        QCOMPARE(step.count, int(brought.size()));
        QCOMPARE(step.bytesBefore, before);
        QCOMPARE(step.bytes, bytes);
        QVERIFY2(shell::progressText(step).contains(step.name), qPrintable(shell::progressText(step)));
        before += photoBytes(step.name, version).size();
    }
    std::sort(filesTold.begin(), filesTold.end());
    QCOMPARE(filesTold, brought);
    QVERIFY(std::any_of(told.cbegin(), told.cend(), [](const shell::CopyStep& step) {
        return step.stage == shell::CopyStage::Database && step.name == QLatin1String("dalmora.db");
    }));
    QCOMPARE(std::count_if(told.cbegin(), told.cend(),
                           [](const shell::CopyStep& step) { return step.stage == shell::CopyStage::Placing; }),
             1);
    QCOMPARE(told.last().stage, shell::CopyStage::Placing);
    QCOMPARE(ToldAndCopied::events().last().step.stage, shell::CopyStage::Placing);
}

void CarriedFilesTest::aStopLeavesAllAsItWas_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a first backup") << "first backup";
    QTest::newRow("a backup over an earlier one") << "backup again";
    QTest::newRow("restore") << "restore";
    QTest::newRow("copy from another PC") << "copy";
}

// A backup, a restore or a copy from another PC stopped at any step it tells leaves
// what it was writing (the backup's folder, the data folder) wholly as it was; a
// stop asked for once the files take their places is not heeded, and the copy is
// wholly done.
void CarriedFilesTest::aStopLeavesAllAsItWas()
{
    QFETCH(QString, what);
    test::Fixture fixture;
    QTemporaryDir volume;
    const bool backingUp = what.contains(QLatin1String("backup"));
    if (backingUp) {
        writeData(QStringLiteral("ours"));
        for (const QString& path : progressPhotos)
            putFile(fixture.folder(), path, photoBytes(path, "before"));
        nameInVoyageFiles(progressPhotos);
        if (what == QLatin1String("backup again")) {
            QVERIFY(shell::makeBackup(volume.path()).ok());
            writeData(QStringLiteral("ours now"));
        }
        for (const QString& path : progressPhotos.mid(1))
            putFile(fixture.folder(), path, photoBytes(path, "ours"));
    } else {
        backupTheirsThenOurs(fixture, volume.path());
    }
    db::Store::instance().close();
    const QString target = backingUp ? volume.path() : fixture.folder();
    const QMap<QString, QByteArray> before = treeOf(target);
    for (int stopAt = 1;; ++stopAt) {
        QVERIFY2(stopAt < 100, "the copy was never done");
        ToldAndCopied seen;
        const shell::CopyReport report =
            backingUp ? shell::makeBackup(volume.path(), seen.progress(stopAt))
                      : shell::bringBackup(shell::backupFolderIn(volume.path()),
                                           what == QLatin1String("restore") ? Bring::Everything : Bring::AllButSettings,
                                           seen.progress(stopAt));
        const QString at = stopAt <= seen.steps() ? shell::progressText(seen.told().at(stopAt - 1)) : QStringLiteral("(none)");
        if (report.result == shell::CopyResult::Stopped) {
            QVERIFY2(treeOf(target) == before, qPrintable(QStringLiteral("changed by a stop at: ") + at));
            db::Store::instance().close();
            continue;
        }
        QVERIFY2(report.ok(), qPrintable(report.problem));
        QVERIFY2(seen.steps() >= stopAt && seen.told().at(stopAt - 1).stage == shell::CopyStage::Placing,
                 qPrintable(QStringLiteral("not stopped at: ") + at));
        if (backingUp) {
            const QString files = QDir(shell::backupFolderIn(volume.path())).filePath(QString::fromLatin1(shell::kBackupFiles));
            for (const QString& path : progressPhotos)
                QCOMPARE(read(QDir(files).filePath(path)), read(fixture.path(path)));
        } else {
            QCOMPARE(dataMark(), what == QLatin1String("restore") ? QStringLiteral("theirs") : QStringLiteral("ours + theirs"));
            for (const QString& path : progressPhotos)
                QCOMPARE(read(fixture.path(path)), photoBytes(path, "theirs"));
            shell::copyToldOf();
        }
        break;
    }
}

KELN_TEST_MAIN(CarriedFilesTest)
#include "tst_carried_files.moc"
