// The write door: a change holds to a version a window kept since it read the row
// (FileManager::Update), and "read this row again and write it in this
// transaction" is one helper of the data layer (FileManager::RereadAndWrite). A
// delete of a row a list showed takes the version the list showed.
//
// The program's sources are the oracle for the door: no change outside the data
// layer takes a version made on the spot (db::versionRead written into the call
// that writes), which would be a version read just before the write, not the one
// the window showed. The tests, benchmarks and test support, which write as
// another station does, are not the program's writers.
#include "platform/db/file_manager.h"
#include "platform/db/one_transaction.h"
#include "platform/db/relation_manager.h"
#include "platform/db/row_shown.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using sys::Benign;
using sys::Notify;

class WriteDoorTest : public QObject {
    Q_OBJECT
private slots:
    void rereadAndWrite_data();
    void rereadAndWrite();
    void rereadAndWriteOfARowGone();
    void deleteHoldsToTheVersionShown_data();
    void deleteHoldsToTheVersionShown();
    void noWriteTakesAVersionMadeOnTheSpot();
};

namespace {

db::FileManager& padres() { return TDPADRES.access(); }

qint32 addParent(const char* name)
{
    TDPADRES.clear();
    ZPA::NOMBRE = name;
    ZPA::ESTADO = "A";
    ZPA::VALOR = 10;
    return padres().Insert() == Benign ? ZPA::CODIGO.get() : 0;
}

bool readParent(qint32 code)
{
    TDPADRES.clear();
    ZPA::CODIGO = code;
    return padres().Fetch(ZPA::PORCODIGO) == Benign;
}

// Another station sets the parent's value while the program holds what it read.
bool valueSetElsewhere(qint32 code, int value)
{
    const db::KeptFile kept(padres());
    if (!readParent(code))
        return false;
    ZPA::VALOR = value;
    return padres().Update(db::versionRead(padres(), true)) == Benign;
}

} // namespace

void WriteDoorTest::rereadAndWrite_data()
{
    QTest::addColumn<bool>("inATransaction");
    QTest::newRow("alone, in one of its own") << false;
    QTest::newRow("inside the caller's transaction") << true;
}

// The row is read again as the write goes: what another station wrote since the
// program's read stays, the change goes over it, and the change reads what the row
// holds then. A change over the version read before is refused instead.
void WriteDoorTest::rereadAndWrite()
{
    QFETCH(bool, inATransaction);
    test::Fixture fixture;
    const qint32 code = addParent("Olivos");
    QVERIFY(readParent(code));
    const db::VersionRead kept = db::versionRead(padres(), true);
    QVERIFY(valueSetElsewhere(code, 20));
    QCOMPARE(ZPA::VALOR.get(), db::Dec(10));   // the program's buffer, as it read it

    db::Dec seen;
    const auto write = [&] {
        return padres().RereadAndWrite([&] {
            seen = ZPA::VALOR.get();
            ZPA::ESTADO = "B";
        });
    };
    sys::Level level = Notify;
    if (inATransaction)
        QVERIFY(db::inOneTransaction(padres(), [&] { return (level = write()) == Benign; }));
    else
        level = write();
    QCOMPARE(level, Benign);
    QCOMPARE(seen, db::Dec(20));
    QVERIFY(readParent(code));
    QCOMPARE(ZPA::VALOR.get(), db::Dec(20));
    QCOMPARE(ZPA::ESTADO.get(), QStringLiteral("B"));
    QVERIFY(fixture.port().isEmpty());

    // the version kept from before is another station's now: refused, message 6
    ZPA::ESTADO = "A";
    QCOMPARE(padres().Update(kept), Notify);
    QCOMPARE(fixture.port().messages().size(), 1);
    QVERIFY(fixture.port().messages().first().text.contains(QStringLiteral("modificado por otra estación")));
    QVERIFY(readParent(code));
    QCOMPARE(ZPA::ESTADO.get(), QStringLiteral("B"));
}

// A row another station removed since the program read it is not written again:
// message 6, and nothing is added in its place.
void WriteDoorTest::rereadAndWriteOfARowGone()
{
    test::Fixture fixture;
    const qint32 code = addParent("Olivos");
    addParent("Tigre");
    QVERIFY(readParent(code));
    {
        const db::KeptFile kept(padres());
        QVERIFY(readParent(code));
        QCOMPARE(padres().DeleteRecord(), Benign);
    }
    bool changed = false;
    QCOMPARE(padres().RereadAndWrite([&] { changed = true; }), Notify);
    QVERIFY(!changed);
    QCOMPARE(padres().Records(), 1);
    QCOMPARE(fixture.port().messages().size(), 1);
    QVERIFY(fixture.port().messages().first().text.contains(QStringLiteral("modificado por otra estación")));
}

void WriteDoorTest::deleteHoldsToTheVersionShown_data()
{
    QTest::addColumn<bool>("changedSince");
    QTest::addColumn<bool>("shownByAList");
    QTest::newRow("as the list showed it") << false << true;
    QTest::newRow("changed since the list showed it") << true << true;
    QTest::newRow("a form's own delete, no list") << true << false;
}

// A row a list showed for its delete goes only as the list showed it: one another
// station changed since is refused before anything is asked, in a delete's own
// words (not message 7's, which speaks of restoring changes typed), and stays; a
// delete no list asked for (a form's own, a program's) holds to nothing shown.
void WriteDoorTest::deleteHoldsToTheVersionShown()
{
    QFETCH(bool, changedSince);
    QFETCH(bool, shownByAList);
    test::Fixture fixture;
    const qint32 code = addParent("Olivos");
    QVERIFY(readParent(code));
    const qint64 row = padres().currentRowid();
    const qint64 shownVersion = test::rowVersion(TDPADRES, row);
    if (changedSince)
        QVERIFY(valueSetElsewhere(code, 30));
    QVERIFY(readParent(code));   // as a list reads the highlighted row before its form
    std::optional<db::RowShownForDelete> shown;
    if (shownByAList)
        shown.emplace(TDPADRES, row, QStringLiteral("Olivos"), shownVersion);
    fixture.port().answerYes();
    const sys::Level level = TDPADRES.relate().Delete(true);
    const bool refused = changedSince && shownByAList;
    QCOMPARE(level, refused ? sys::Cancel : Benign);   // refused before the question
    QCOMPARE(padres().Records(), refused ? 1 : 0);
    QCOMPARE(fixture.port().pendingAnswers(), refused ? 1 : 0);   // nothing asked
    if (refused) {
        const QString said = fixture.port().messages().last().text;
        QVERIFY2(said.contains(QStringLiteral("no fue eliminado")) && !said.contains(QStringLiteral("restaurar")),
                 qPrintable(said));
        QCOMPARE(fixture.port().messages().last().caption, QStringLiteral("Registro no fue Borrado"));
    }
}

void WriteDoorTest::noWriteTakesAVersionMadeOnTheSpot()
{
    const QString root = QStringLiteral(DALMORA_SOURCE_DIR);
    // a change (or a composite write that takes a version) given one read there
    static const QRegularExpression onTheSpot(
        QStringLiteral("\\b(Update|TryUpdate|UpdateFromForm|TryUpdateField|TryUpdateFields|Save|rekeyLeg|"
                       "saveBoatAndPropagateCounters|carryLegReadingsToBoat|writeSettings)\\s*\\([^;]*\\bversionRead\\s*\\("));
    static const QRegularExpression outside(QStringLiteral("(^|/)(tests|bench|testsupport|build[^/]*)/"));
    QStringList found;
    int scanned = 0;
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(root.size() + 1);
        if (outside.match(relative).hasMatch() || relative.startsWith(QLatin1String("platform/db/")))
            continue;
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        ++scanned;
        // a statement may run over several lines: each is read whole
        const QString text = QString::fromUtf8(file.readAll());
        QRegularExpressionMatchIterator it = onTheSpot.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const int line = int(text.left(m.capturedStart()).count(u'\n')) + 1;
            found << QStringLiteral("%1:%2: %3").arg(relative).arg(line).arg(m.captured().simplified());
        }
    }
    QVERIFY(scanned > 300);   // the program's sources were found
    QVERIFY2(found.isEmpty(),
             qPrintable(QStringLiteral("a change holding to a version read on the spot, not one a window kept "
                                       "(read this row again and write it with FileManager::RereadAndWrite):\n")
                        + found.join(u'\n')));
}

KELN_TEST_GUILESS_MAIN(WriteDoorTest)
#include "tst_write_door.moc"
