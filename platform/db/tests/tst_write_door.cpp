// The write door: a change holds to a version a window kept since it read the row
// (FileManager::Update), and "read this row again and write it in this
// transaction" is one helper of the data layer (FileManager::RereadAndWrite). A
// delete of a row a list showed takes the version the list showed.
//
// The version is a type only the access object makes as it reads (or adds) the
// record: no caller builds one from a row and a number, so none is taken just
// before a write over a buffer the window has filled since.
#include "platform/db/file_manager.h"
#include "testsupport/version_now.h"
#include "platform/db/one_transaction.h"
#include "platform/db/relation_manager.h"
#include "platform/db/row_shown.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QTest>

#include <type_traits>

using sys::Benign;
using sys::Notify;

static_assert(!std::is_aggregate_v<db::VersionRead>, "a version is made by the access object, not by its fields");
static_assert(!std::is_constructible_v<db::VersionRead, qint64, qint64>, "no version from a row and a number");
static_assert(!std::is_constructible_v<db::VersionRead, bool, qint64, qint64>, "no version from a row and a number");
static_assert(!std::is_aggregate_v<db::FileManager::WriteState>, "no write state from a row and a number");
static_assert(!std::is_constructible_v<db::FileManager::WriteState, qint64, qint64, qint64>,
              "no write state from a row and a number");

class WriteDoorTest : public QObject {
    Q_OBJECT
private slots:
    void rereadAndWrite_data();
    void rereadAndWrite();
    void rereadAndWriteOfARowGone();
    void rereadAndWriteWritesTheRowNamed();
    void deleteHoldsToTheVersionShown_data();
    void deleteHoldsToTheVersionShown();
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

bool readParent(qint32 code, db::VersionRead* kept = nullptr)
{
    TDPADRES.clear();
    ZPA::CODIGO = code;
    db::VersionRead read;
    const bool found = padres().Fetch(ZPA::PORCODIGO, read) == Benign;
    if (kept)
        *kept = read;
    return found;
}

// Another station sets the parent's value while the program holds what it read.
bool valueSetElsewhere(qint32 code, int value)
{
    const db::KeptFile kept(padres());
    if (!readParent(code))
        return false;
    ZPA::VALOR = value;
    return padres().Update(test::versionNow(padres())) == Benign;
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
    db::VersionRead kept;
    QVERIFY(readParent(code, &kept));
    QVERIFY(valueSetElsewhere(code, 20));
    QCOMPARE(ZPA::VALOR.get(), db::Dec(10));   // the program's buffer, as it read it

    db::Dec seen;
    const auto write = [&] {
        return padres().RereadAndWrite(kept, [&] {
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
    db::VersionRead read;
    QVERIFY(readParent(code, &read));
    {
        const db::KeptFile kept(padres());
        QVERIFY(readParent(code));
        QCOMPARE(padres().DeleteRecord(), Benign);
    }
    bool changed = false;
    QCOMPARE(padres().RereadAndWrite(read, [&] { changed = true; }), Notify);
    QVERIFY(!changed);
    QCOMPARE(padres().Records(), 1);
    QCOMPARE(fixture.port().messages().size(), 1);
    QVERIFY(fixture.port().messages().first().text.contains(QStringLiteral("modificado por otra estación")));
}

// The write goes to the row the caller names, whatever the access object read
// since: a read of another row of the table between the caller's read and its
// write (a description looked up, a check) does not turn the write onto that one.
void WriteDoorTest::rereadAndWriteWritesTheRowNamed()
{
    test::Fixture fixture;
    const qint32 named = addParent("Olivos");
    const qint32 other = addParent("Tigre");
    db::VersionRead read;
    QVERIFY(readParent(named, &read));
    QVERIFY(readParent(other));

    QString changedWith;
    QCOMPARE(padres().RereadAndWrite(read, [&] {
        changedWith = ZPA::NOMBRE.get().trimmed();
        ZPA::ESTADO = "B";
    }),
             Benign);
    QCOMPARE(changedWith, QStringLiteral("Olivos"));
    QVERIFY(readParent(named));
    QCOMPARE(ZPA::ESTADO.get(), QStringLiteral("B"));
    QVERIFY(readParent(other));
    QCOMPARE(ZPA::ESTADO.get(), QStringLiteral("A"));
    QVERIFY(fixture.port().isEmpty());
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

KELN_TEST_GUILESS_MAIN(WriteDoorTest)
#include "tst_write_door.moc"
