/*
 * Exercises db::View over the test tables of a SQLite store: paging, positioning, joins, filters,
 * ordering, counts and sums. The tests fill records through the tables' global field buffers, give
 * a view its order, joins and conditions, and compare the rows it returns with lists worked out by
 * hand. Those buffers are shared state, so a value left by an insert or a fetch is still there
 * when the view runs, and some tests depend on that. Record numbers count up from 1 in each fresh
 * fixture, which lets tests name parents and children by literal numbers.
 */
#include "platform/db/collation.h"
#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/db/view.h"
#include "testsupport/fixture.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QTest>
#include <sqlite3.h>

using sys::Benign;

namespace {

// A row holds one list of cells per table: records[0] is the view's own table and records[1] the
// first join. With TDHIJOS as the view's table, cell 3 is NOMBRE, hence the 3 passed by the tests.
QStringList names(const QList<db::View::Row>& rows, int cell = 1)
{
    QStringList out;
    for (const db::View::Row& r : rows)
        out << r.records[0][cell].text;
    return out;
}

void addChild(qint32 parent, const QString& name, qint32 cantidad = 0)
{
    // Clearing first keeps values of the previous record, its number among them, out of the new
    // one; Insert then gives the next CODIGO.
    TDHIJOS.clear();
    ZHI::PADRE = parent;
    ZHI::NOMBRE = name;
    ZHI::CANTIDAD = cantidad;
    // A failed QCOMPARE returns from this helper only: the test is marked failed, but its body
    // runs on.
    QCOMPARE(TDHIJOS.access().Insert(), Benign);
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with the _data suffix supplies
// the rows for the slot of the same name. Q_OBJECT in a .cpp file is why the generated .moc is
// included at the end.
class ViewTest : public QObject {
    Q_OBJECT
private slots:
    void pagesBothWaysWithinARange();
    void positionsAtValues();
    void joinsAndFilters();
    void buffersStayAsTheyWere();
    void thenByAJoinedField();
    void thenByGreatestFirst();
    void countLeavesOutJoinsThatChangeNothing();
    void searchIndexMadeWithTheTable();
    void sumOverTheWholeView();
    void textsThatBeginWith_data();
    void textsThatBeginWith();
};

void ViewTest::pagesBothWaysWithinARange()
{
    test::Fixture fixture;
    // Odd numbers go to parent 7 and even ones to parent 8, so the range tested holds 15 of the 30
    // rows, h01 to h29. The two-digit padding makes text order agree with number order.
    for (int i = 0; i < 30; ++i)
        addChild(i % 2 ? 7 : 8, QStringLiteral("h%1").arg(i, 2, 10, QLatin1Char('0')));
    db::Long parent(7);
    db::View view(TDHIJOS);
    view.setOrder(&ZHI::PORPADRE);
    view.addEquals(ZHI::PADRE, parent);
    const QList<db::View::Row> top = view.first(5);
    QCOMPARE(names(top, 3), (QStringList{"h01", "h03", "h05", "h07", "h09"}));
    const QList<db::View::Row> next = view.after(top.last(), 5);
    QCOMPARE(names(next, 3), (QStringList{"h11", "h13", "h15", "h17", "h19"}));
    // Going back, rows come nearest first: before h11 that is h09, then h07. The same holds for
    // last(), which starts at h29.
    QCOMPARE(names(view.before(next.first(), 2), 3), (QStringList{"h09", "h07"}));
    QCOMPARE(names(view.last(3), 3), (QStringList{"h29", "h27", "h25"}));
    QCOMPARE(view.count(), 15);
    // Nothing follows h29 within parent 7, although the table still has rows of parent 8.
    QCOMPARE(view.after(view.last(1).first(), 5).size(), 0);
    // Fraction 1.0 still fills the two rows asked for, and gives them in forward order, unlike
    // last().
    QCOMPARE(names(view.atFraction(1.0, 2), 3), (QStringList{"h27", "h29"}));
}

void ViewTest::positionsAtValues()
{
    test::Fixture fixture;
    // Under the collation these read ancla, Boya, nutria, Ñandú, Oso: case is ignored and ñ sorts
    // after n.
    for (const char* n : {"Oso", "nutria", "Ñandú", "ancla", "Boya"})
        addChild(1, QString::fromUtf8(n));
    db::View view(TDHIJOS);
    view.setOrder(&ZHI::PORPADRE);
    db::Cell one;
    one.number = 1;
    db::Cell text;
    // No record has this name. It falls after "nutria" (u before v) and before "Ñandú", so the
    // view must start at the next greater row.
    text.text = QStringLiteral("nv");
    QCOMPARE(names(view.from({one, text}, 2), 3), (QStringList{"Ñandú", "Oso"}));
    text.text = QStringLiteral("B");
    QCOMPARE(names(view.from({one, text}, 1), 3), (QStringList{"Boya"}));
    QCOMPARE(names(view.from({one}, 1), 3), (QStringList{"ancla"}));   // only the leading components
    ZHI::CODIGO = 3;   // "Ñandú"
    // rowOfBuffer works from the record in the buffer, so it has to be fetched before the call.
    QCOMPARE(TDHIJOS.access().Fetch(ZHI::PORCODIGO), Benign);
    db::View::Row row;
    QVERIFY(view.rowOfBuffer(&row));
    QCOMPARE(row.records[0][3].text, QStringLiteral("Ñandú"));
}

void ViewTest::joinsAndFilters()
{
    test::Fixture fixture;
    TDPADRES.clear();
    ZPA::NOMBRE = "Padre";
    ZPA::ESTADO = "A";
    QCOMPARE(TDPADRES.access().Insert(), Benign);
    addChild(1, QStringLiteral("con padre"), 5);
    // The only parent stored has number 1, so this child's join finds nothing; its row must still
    // appear, with an empty second record.
    addChild(2, QStringLiteral("huérfano"), 10);
    addChild(1, QStringLiteral("otro"), 15);
    db::View view(TDHIJOS);
    view.setOrder(&ZHI::PORCODIGO);
    view.addJoin(TDPADRES, ZPA::PORCODIGO, {&ZHI::PADRE});
    QList<db::View::Row> rows = view.first(10);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].records[1][1].text, QStringLiteral("Padre"));
    QVERIFY(rows[1].records[1].isEmpty());   // no such parent
    // The parent's buffer still holds "Padre" from the insert above. Loading a row without its
    // joined record must blank it, or the child would seem to have that parent.
    view.load(rows[1]);
    QVERIFY(ZPA::NOMBRE.isEmpty());
    // a filter judged with the row in the buffers, across batches
    view.setFilter([] { return ZHI::CANTIDAD > 7; });
    // Quantities are 5, 10 and 15, so the filter drops the first child alone.
    QCOMPARE(names(view.first(10), 3), (QStringList{"huérfano", "otro"}));
    db::Long low(6);
    db::Long high(12);
    view.setFilter(nullptr);
    // Of 5, 10 and 15 only 10 lies between 6 and 12.
    view.addBetween(ZHI::CANTIDAD, low, high);
    QCOMPARE(names(view.first(10), 3), (QStringList{"huérfano"}));

    // a record the joined key leaves out (its number empty) is found along the key
    // no more than a fetch finds it
    QCOMPARE(sqlite3_exec(db::Store::instance().handle(),
                          "INSERT INTO TDPADRES(CODIGO, NOMBRE, ESTADO) VALUES (0, 'sin número', 'A')", nullptr,
                          nullptr, nullptr),
             SQLITE_OK);
    // PADRE 0 equals the number of the parent just stored, so a plain comparison of columns would
    // join the two.
    addChild(0, QStringLiteral("sin padre"), 20);
    // Quantity 20 lies outside the range of 6 to 12 still set, which would hide the new child. The
    // join itself stays.
    view.clearConditions();
    rows = view.first(10);
    QCOMPARE(names(rows, 3).last(), QStringLiteral("sin padre"));
    QVERIFY(rows.last().records[1].isEmpty());
}

void ViewTest::buffersStayAsTheyWere()
{
    test::Fixture fixture;
    for (int i = 0; i < 100; ++i)
        addChild(1, QStringLiteral("n%1").arg(i));
    // Typed into the buffer but not written, like a form being edited.
    ZHI::NOMBRE = "en edición";
    db::View view(TDHIJOS);
    view.setOrder(&ZHI::PORCODIGO);
    // The filter reads the same buffer, so the view has to put rows through it. The fifth match is
    // number 50, well past the first five records, and the edited name must be back afterwards.
    view.setFilter([] { return ZHI::CODIGO % 10 == 0; });
    QCOMPARE(view.first(5).size(), 5);
    QCOMPARE(ZHI::NOMBRE.get(), QStringLiteral("en edición"));
}

// Children of one quantity in the order of their parent's name (a child without a
// parent first, as an empty name), paged both ways a row at a time.
void ViewTest::thenByAJoinedField()
{
    test::Fixture fixture;
    for (const char* name : {"Zulú", "ámbar", "Mero"}) {
        TDPADRES.clear();
        ZPA::NOMBRE = QString::fromUtf8(name);
        ZPA::ESTADO = "A";
        QCOMPARE(TDPADRES.access().Insert(), Benign);
    }
    // Parents are numbered 1 Zulú, 2 ámbar and 3 Mero, and there is no parent 9. The children get
    // numbers 1 to 5 in the order added here.
    addChild(1, QStringLiteral("de Zulú"), 5);
    addChild(2, QStringLiteral("de ámbar"), 5);
    addChild(9, QStringLiteral("sin padre"), 5);
    addChild(3, QStringLiteral("de Mero"), 5);
    addChild(1, QStringLiteral("primero"), 1);
    db::View view(TDHIJOS);
    view.setOrder(&ZHI::PORCANTIDAD);
    view.addJoin(TDPADRES, ZPA::PORCODIGO, {&ZHI::PADRE});
    view.setThenBy({&ZPA::NOMBRE});
    // Quantity is compared first, so "primero" with 1 leads although its parent is Zulú; the
    // parent's name only decides among the four with quantity 5.
    const QStringList expected{"primero", "sin padre", "de ámbar", "de Mero", "de Zulú"};
    QCOMPARE(names(view.first(10), 3), expected);
    QList<db::View::Row> page = view.first(1);
    QStringList forward = names(page, 3);
    // With pages of one row, the row just shown is where the next page starts. A row skipped,
    // repeated or misplaced at a page edge would show in the joined list, and an empty page ends
    // the loop.
    while (!(page = view.after(page.first(), 1)).isEmpty())
        forward << names(page, 3);
    QCOMPARE(forward, expected);
    page = view.last(1);
    QStringList backward = names(page, 3);
    while (!(page = view.before(page.first(), 1)).isEmpty())
        backward << names(page, 3);
    // Paging back collects the rows last to first, so the list is turned round before comparing.
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(backward, expected);
    // the row of a record in the buffer, whatever the joined buffer holds
    ZHI::CODIGO = 4;   // "de Mero"
    QCOMPARE(TDHIJOS.access().Fetch(ZHI::PORCODIGO), Benign);
    // With this buffer blank, the parent's name needed to place the row cannot come from it; the
    // view has to find it through the child.
    TDPADRES.clear();
    db::View::Row row;
    QVERIFY(view.rowOfBuffer(&row));
    // The row given is itself included, unlike with after().
    QCOMPARE(names(view.atOrAfter(row, 2), 3), (QStringList{"de Mero", "de Zulú"}));
}

// A then-by read greatest first beside one read in the usual order (the uninstalled
// items of a list, latest first): the order holds paging both ways and from a
// record in the buffer, a row without its joined record coming last.
void ViewTest::thenByGreatestFirst()
{
    test::Fixture fixture;
    for (const char* name : {"Zulú", "ámbar", "Mero"}) {
        TDPADRES.clear();
        ZPA::NOMBRE = QString::fromUtf8(name);
        ZPA::ESTADO = "A";
        QCOMPARE(TDPADRES.access().Insert(), Benign);
    }
    addChild(1, QStringLiteral("a"), 5);
    addChild(2, QStringLiteral("b"), 5);
    addChild(9, QStringLiteral("c"), 5);
    addChild(1, QStringLiteral("d"), 5);
    addChild(3, QStringLiteral("e"), 1);
    addChild(1, QStringLiteral("f"), 1);
    db::View view(TDHIJOS);
    view.setOrder(&ZHI::PORCANTIDAD);
    view.addJoin(TDPADRES, ZPA::PORCODIGO, {&ZHI::PADRE});
    // The second list names which of the then-by fields read greatest first. Here the parent's
    // name goes down while the child's own name still goes up.
    view.setThenBy({&ZPA::NOMBRE, &ZHI::NOMBRE}, {&ZPA::NOMBRE});
    // Quantity 1 gives f (Zulú) before e (Mero). Quantity 5 gives a and d (both Zulú, by their own
    // names), then b (ámbar), then c, whose missing parent counts as an empty name.
    const QStringList expected{"f", "e", "a", "d", "b", "c"};
    QCOMPARE(names(view.first(10), 3), expected);
    QList<db::View::Row> page = view.first(1);
    QStringList forward = names(page, 3);
    while (!(page = view.after(page.first(), 1)).isEmpty())
        forward << names(page, 3);
    QCOMPARE(forward, expected);
    page = view.last(1);
    QStringList backward = names(page, 3);
    while (!(page = view.before(page.first(), 1)).isEmpty())
        backward << names(page, 3);
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(backward, expected);
    ZHI::CODIGO = 4;   // "d"
    QCOMPARE(TDHIJOS.access().Fetch(ZHI::PORCODIGO), Benign);
    db::View::Row row;
    QVERIFY(view.rowOfBuffer(&row));
    QCOMPARE(names(view.atOrAfter(row, 3), 3), (QStringList{"d", "b", "c"}));
    // the usual order again once no field is named greatest first
    view.setThenBy({&ZPA::NOMBRE, &ZHI::NOMBRE});
    // Now e (Mero) comes before f (Zulú), and in quantity 5 the empty name of c comes first, then
    // b, a and d.
    QCOMPARE(names(view.first(10), 3), (QStringList{"e", "f", "c", "b", "a", "d"}));
}

// The count is what the view shows: a join that can neither narrow nor multiply the
// rows is left out of it, one that can is kept.
void ViewTest::countLeavesOutJoinsThatChangeNothing()
{
    test::Fixture fixture;
    TDPADRES.clear();
    ZPA::NOMBRE = "Padre";
    ZPA::ESTADO = "A";
    QCOMPARE(TDPADRES.access().Insert(), Benign);
    addChild(1, QStringLiteral("con padre"));
    addChild(2, QStringLiteral("huérfano"));
    for (const char* grandchild : {"uno", "dos"}) {
        TDNIETOS.clear();
        ZNI::HIJO = 1;
        ZNI::PADRETEXTO = grandchild;
        QCOMPARE(TDNIETOS.access().Insert(), Benign);
    }
    db::View view(TDHIJOS);
    view.setOrder(&ZHI::PORCODIGO);
    view.addJoin(TDPADRES, ZPA::PORCODIGO, {&ZHI::PADRE});
    // The orphan counts too: a missing parent does not remove the child, and a parent's number
    // matches at most one record.
    QCOMPARE(view.count(), 2);
    db::String active(1, QStringLiteral("A"));
    // The orphan has no ESTADO to equal "A", so its row goes and the join can no longer be left
    // out of the count.
    view.addEquals(ZPA::ESTADO, active);   // a condition on the joined table narrows
    QCOMPARE(view.first(10).size(), 1);
    QCOMPARE(view.count(), 1);
    view.clearConditions();
    view.addJoin(TDNIETOS, ZNI::PORHIJO, {&ZHI::CODIGO});   // two grandchildren: two rows
    QCOMPARE(view.first(10).size(), 3);
    // "con padre" appears once for each of its two grandchildren and "huérfano" once with none: 2
    // + 1 = 3.
    QCOMPARE(view.count(), 3);
}

void ViewTest::searchIndexMadeWithTheTable()
{
    test::Fixture fixture;
    const auto indexSql = [] {
        sqlite3_stmt* s = nullptr;
        // The handle is asked for at each call because the store is closed between the uses of
        // this lambda.
        sqlite3_prepare_v2(db::Store::instance().handle(),
                           "SELECT sql FROM sqlite_master WHERE name='TDHIJOS_PORPADRECANTIDAD'", -1, &s, nullptr);
        const QString sql = sqlite3_step(s) == SQLITE_ROW
            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))
            : QString();
        // SQLite's column text is valid only until the statement is finalized, so it is copied
        // into the QString before this.
        sqlite3_finalize(s);
        return sql;
    };
    addChild(0, QStringLiteral("sin padre"));
    QCOMPARE(indexSql(), QStringLiteral("CREATE INDEX \"TDHIJOS_PORPADRECANTIDAD\" ON \"TDHIJOS\" (\"PADRE\", \"CANTIDAD\")"));
    // a database made before the index was declared gets it as the table opens
    QCOMPARE(sqlite3_exec(db::Store::instance().handle(), "DROP INDEX TDHIJOS_PORPADRECANTIDAD", nullptr, nullptr, nullptr),
             SQLITE_OK);
    db::Store::instance().close();
    // Counting opens the store and the table again, so it must come before the index is looked up.
    // It also shows that the record outlived the close.
    QCOMPARE(TDHIJOS.access().Records(), 1);
    QVERIFY(!indexSql().isEmpty());
}

void ViewTest::sumOverTheWholeView()
{
    test::Fixture fixture;
    // Multiples of 3 go to parent 8, which leaves 200 of the 300 rows to parent 7. The quantity
    // equals i, so the sums can be worked out by hand.
    for (int i = 1; i <= 300; ++i)
        addChild(i % 3 ? 7 : 8, QStringLiteral("h%1").arg(i), i);
    // The view reads this variable when it runs, not when the condition is added: assigning it
    // below changes the range without another addEquals. It must therefore live as long as the
    // view uses it.
    db::Long parent(7);
    db::View view(TDHIJOS);
    view.setOrder(&ZHI::PORPADRE);
    view.addEquals(ZHI::PADRE, parent);
    // every row, not one page: the 200 of parent 7 add up to 45150 - 3 * 5050
    QCOMPARE(view.sum(ZHI::CANTIDAD).toString(), QStringLiteral("30000"));
    parent = 9;
    QCOMPARE(view.sum(ZHI::CANTIDAD).toString(), QStringLiteral("0"));
    // a row filter is judged on each row: the sum reads them, past the first page
    parent = 7;
    view.setFilter([] { return ZHI::CANTIDAD > 150; });
    // Worked out apart from the view: 151 to 300 add up to 33825, less 11325 for the multiples of
    // 3, which gives 22500.
    const qint64 above = [] {
        qint64 n = 0;
        for (int i = 151; i <= 300; ++i)
            n += i % 3 ? i : 0;
        return n;
    }();
    QCOMPARE(view.sum(ZHI::CANTIDAD).toString(), QString::number(above));
    QCOMPARE(view.sum(ZHI::NOMBRE).toString(), QStringLiteral("0"));   // a text adds nothing
}

void ViewTest::textsThatBeginWith_data()
{
    QTest::addColumn<QString>("beginning");
    QTest::addColumn<QStringList>("found");
    // Written in the order the records are added, since the view that finds them is ordered by
    // number and not by name.
    const QStringList all{"ABC", "ABC Marine", "Abdón", "JOSEFA SRL", "José Pérez", "Jose", "Josue", "Peña", "Pena",
                          "Pez"};
    QTest::newRow("case and accents ignored") << "jos" << QStringList{"JOSEFA SRL", "José Pérez", "Jose", "Josue"};
    // The accent typed is ignored, so "Jose" and "JOSEFA SRL" match as well; "Josue" drops out
    // because its fourth letter is u.
    QTest::newRow("an accent typed") << "josé" << QStringList{"JOSEFA SRL", "José Pérez", "Jose"};
    QTest::newRow("ñ is a letter of its own") << "peñ" << QStringList{"Peña"};
    QTest::newRow("n is not ñ") << "pen" << QStringList{"Pena"};
    QTest::newRow("a whole name begins the longer") << "ABC" << QStringList{"ABC", "ABC Marine"};
    QTest::newRow("trailing blanks never count") << "abc  " << QStringList{"ABC", "ABC Marine"};
    QTest::newRow("blank: every text") << "" << all;
    QTest::newRow("none") << "x" << QStringList{};
}

void ViewTest::textsThatBeginWith()
{
    QFETCH(QString, beginning);
    QFETCH(QStringList, found);
    test::Fixture fixture;
    for (const char* n : {"ABC", "ABC Marine", "Abdón", "JOSEFA SRL", "José Pérez", "Jose", "Josue", "Peña", "Pena", "Pez"})
        addChild(1, QString::fromUtf8(n));
    // A beginning is turned into a low and a high text, so the search is an ordinary range
    // condition on NOMBRE and needs no row filter.
    const db::TextRange range = db::beginningRange(beginning);
    db::String low(60, range.low);
    db::String high(60, range.high);
    db::View view(TDHIJOS);
    view.setOrder(&ZHI::PORCODIGO);
    view.addBetween(ZHI::NOMBRE, low, high);
    // The limit of 20 is above the ten names stored, so a row too many would show up instead of
    // being cut off.
    QCOMPARE(names(view.first(20), 3), found);
}

KELN_TEST_GUILESS_MAIN(ViewTest)
#include "tst_view.moc"
