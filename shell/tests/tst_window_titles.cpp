// Every window at two boats: the second boat current, every window a user reaches
// from the menus and panels of each edition, on the sample logbook of the first boat
// and on each step of its voyage under way, is opened as the walk opens windows (on
// the first boat's records wherever a path leads to them: the voyages of every boat,
// a query's detail, the voyage under way, the incidents register, the lists of every
// boat). Its title names the boat of the records it shows, or no boat.
//
// The oracle reads from the data alone: the records a window shows are the rows of
// its lists, a form's own record (as its buffer holds it, a new one too), and, for a
// window that is neither (the voyage under way), the rows read to reach it; each
// record's boat is the boat it names, or the records it names name, along the links
// of its fields (field_links.h), never what the window's code says of itself.
#include "testsupport/test_main.h"
#include "walk_sample.h"

#include "shell/menu_kelni.h"
#include "shell/panels.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/db/rows_read.h"
#include "platform/db/store.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"
#include "testsupport/fixture.h"
#include "testsupport/orphans.h"
#include "testsupport/walk_windows.h"

#include <QMap>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <sqlite3.h>

using namespace test::walk;
using namespace shelltest;

class WindowTitlesTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowNamesTheBoatOfItsRecords_data();
    void everyWindowNamesTheBoatOfItsRecords();
};

namespace {

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QList<qint64> numbersOf(const QString& sql)
{
    QList<qint64> out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db::Store::instance().handle(), sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
        qWarning("%s: %s", qPrintable(sql), sqlite3_errmsg(db::Store::instance().handle()));
        return out;
    }
    while (sqlite3_step(s) == SQLITE_ROW)
        out << sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return out;
}

bool sameTable(db::Table& a, db::Table& b)
{
    return a.access().sqlTable() == b.access().sqlTable();
}

// Every boat of the data by its code, with its name as stored.
QMap<qint64, QString> boatNames()
{
    QMap<qint64, QString> names;
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                            .arg(quoted(BAR::CODIDENT.name()), quoted(BAR::NOMBRE.name()), BARCOS.access().sqlTable());
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db::Store::instance().handle(), sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
        return names;
    while (sqlite3_step(s) == SQLITE_ROW)
        names.insert(sqlite3_column_int64(s, 0),
                     QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).trimmed());
    sqlite3_finalize(s);
    return names;
}

// The boat a stored row of BARCOS is.
qint64 boatOfBoatRow(qint64 row)
{
    const QList<qint64> code = numbersOf(QStringLiteral("SELECT %1 FROM %2 WHERE _row=%3")
                                             .arg(quoted(BAR::CODIDENT.name()), BARCOS.access().sqlTable())
                                             .arg(row));
    return code.isEmpty() ? 0 : code.first();
}

// One row `c` of a table: a stored one, or the values a buffer holds put as one.
struct RowAsC {
    QString source;      // what `c` is read from
    QString condition;   // and which of its rows it is
};

RowAsC stored(db::Table& table, qint64 row)
{
    return {table.access().sqlTable(), QStringLiteral("c._row=%1").arg(row)};
}

// The rows of the tables that a row `c` names along each link of its table's
// fields: (table, row).
QList<std::pair<db::Table*, qint64>> namedBy(db::Table& table, const RowAsC& c)
{
    QList<std::pair<db::Table*, qint64>> named;
    for (const test::FieldLink& link : test::orphans::links()) {
        db::Table& child = test::orphans::tableOf(link.child);
        db::Table& parent = test::orphans::tableOf(link.parent);
        if (!sameTable(child, table) || !child.access().ensureOpen() || !parent.access().ensureOpen())
            continue;
        const QString sql = QStringLiteral("SELECT p._row FROM %1 c, %2 AND %3 AND %4")
                                .arg(c.source, test::orphans::parentsNamed(link), c.condition,
                                     test::orphans::namesThrough(link));
        for (qint64 p : numbersOf(sql))
            named << std::pair{&parent, p};
    }
    return named;
}

// The boats of what `c` names: the boats it names itself, else those the records it
// names belong to, the nearest only (a voyage's provision names its voyage's boat
// and the boat: one), up to a few links away.
QSet<qint64> boatsNamedBy(db::Table& table, const RowAsC& c)
{
    QList<std::pair<db::Table*, qint64>> level = namedBy(table, c);
    QSet<std::pair<QString, qint64>> seen;
    for (int step = 0; step < 4 && !level.isEmpty(); ++step) {
        QSet<qint64> boats;
        QList<std::pair<db::Table*, qint64>> next;
        for (const auto& [t, row] : std::as_const(level)) {
            if (seen.contains({t->access().sqlTable(), row}))
                continue;
            seen.insert({t->access().sqlTable(), row});
            if (sameTable(*t, BARCOS)) {
                boats << boatOfBoatRow(row);
                continue;
            }
            next << namedBy(*t, stored(*t, row));
        }
        boats.remove(0);
        if (!boats.isEmpty())
            return boats;
        level = next;
    }
    return {};
}

QSet<qint64> boatsOfRow(db::Table& table, qint64 row)
{
    if (sameTable(table, BARCOS))
        return {boatOfBoatRow(row)};
    return boatsNamedBy(table, stored(table, row));
}

// The record a table's buffer holds now, as one row `c` of its columns: a form's
// record as it will be stored, a new one too.
QSet<qint64> boatsOfBuffer(db::Table& table)
{
    QStringList columns;
    for (const db::Field* f : table.fields()) {
        if (f->isMemo())
            continue;
        db::Cell cell;
        f->save(cell);
        const QString value = f->isText() ? QLatin1Char('\'') + db::clipped(cell.text).replace(u'\'', QLatin1String("''"))
                                                + QLatin1Char('\'')
                                          : QString::number(cell.number);
        columns << value + QStringLiteral(" AS ") + quoted(f->name());
    }
    if (sameTable(table, BARCOS))
        return {BAR::CODIDENT.get()};
    return boatsNamedBy(table, {QStringLiteral("(SELECT %1)").arg(columns.join(u',')), QStringLiteral("1")});
}

// The boats of the records a window shows.
QSet<qint64> boatsShownBy(ui::Window& w, const db::RowsRead* onTheWay)
{
    const ui::InRecordsOf in(&w);
    QSet<qint64> boats;
    bool shows = false;
    for (const ui::BrowseList* list : w.findChildren<ui::BrowseList*>())
        for (int r = 0; r < list->rowCount(); ++r)
            if (const qint64 row = list->rowidAt(r); row != 0) {
                shows = true;
                boats |= boatsOfRow(list->table(), row);
            }
    if (auto* form = qobject_cast<ui::FormWindow*>(&w)) {
        shows = true;
        boats |= boatsOfBuffer(form->table());
    }
    // a window of neither kind, or a form whose record names no boat yet, shows
    // what was read to open it; a boat read for its name or its readings is none
    // of the records shown
    if ((!shows || boats.isEmpty()) && onTheWay)
        for (const auto& [label, row] : onTheWay->rows())
            if (db::Table* t = db::Table::find(label); t && !sameTable(*t, BARCOS))
                boats |= boatsOfRow(*t, row);
    return boats;
}

// The boats a title names, by their names as whole words.
QSet<qint64> boatsNamedIn(const QString& title, const QMap<qint64, QString>& names)
{
    QSet<qint64> named;
    for (auto it = names.constBegin(); it != names.constEnd(); ++it)
        if (!it.value().isEmpty()
            && title.contains(QRegularExpression(QStringLiteral("(^|\\W)%1($|\\W)").arg(QRegularExpression::escape(it.value())),
                                                 QRegularExpression::UseUnicodePropertiesOption)))
            named << it.key();
    return named;
}

// The procedures each edition starts: its menu's entries, or its panels' buttons.
QStringList startsOf(bool panels)
{
    QStringList starts;
    if (!panels) {
        for (const shell::MenuEntry& e : shell::menuEntries())
            if (e.procedure && ui::isRegistered(QString::fromLatin1(e.procedure)))
                starts << QString::fromLatin1(e.procedure);
    } else {
        for (const shell::Panel& p : shell::panels())
            for (const shell::PanelButton& b : p.buttons)
                if (b.procedure && b.action == shell::PanelAction::Open && !shell::panel(QString::fromLatin1(b.procedure))
                    && ui::isRegistered(QString::fromLatin1(b.procedure)))
                    starts << QString::fromLatin1(b.procedure);
    }
    starts.removeDuplicates();
    return starts;
}

QString namesOf(const QSet<qint64>& boats, const QMap<qint64, QString>& names)
{
    QStringList out;
    for (qint64 b : boats)
        out << names.value(b, QString::number(b));
    out.sort();
    return out.isEmpty() ? QStringLiteral("no boat") : out.join(QStringLiteral(", "));
}

} // namespace

void WindowTitlesTest::everyWindowNamesTheBoatOfItsRecords_data()
{
    QTest::addColumn<bool>("panels");
    QTest::newRow("menus") << false;
    QTest::newRow("panels") << true;
}

void WindowTitlesTest::everyWindowNamesTheBoatOfItsRecords()
{
    QFETCH(bool, panels);
    // the sample logbook, then each step of its voyage under way (the sample's
    // other states show the current boat's voyages alone)
    QList<const DataState*> states{nullptr};
    for (const DataState& s : dataStates())
        if (s.starts == QStringList{liveVoyage})
            states << &s;
    QStringList problems;
    QMap<QString, QString> titled;   // "procedure: title" -> whose records, for the windows that name a boat
    int onFirstBoat = 0;
    QList<Survey> surveys;
    for (const DataState* state : states) {
        test::Fixture fixture;
        addSample();
        // the links of the fields, found once, before any window is open
        (void)test::orphans::links();
        const qint64 first = GLO::NROINTERNO.get();
        Driver driver(fixture, rules());
        bringAbout(state, driver, Survey());
        // the second boat made current as the boat list's choice does: none of
        // its own records, so that every record a window reaches is the first's;
        // named to come first in the boat list, whose "Seleccionar para trabajar"
        // the walk presses on its first row
        qint64 second = 0;
        {
            const ui::InRecordsOf program(ui::RecordContext(0));
            BARCOS.clear();
            BAR::NOMBRE = "Aguila";
            BAR::ESTADOCPRA = "N";
            BAR::TIPOMOTOR = "V";
            QCOMPARE(Access::BARCOS.Insert(), sys::Benign);
            second = BAR::CODIDENT.get();
            boats::makeBufferBoatCurrent();
        }
        QCOMPARE(GLO::NROINTERNO.get(), second);
        const QMap<qint64, QString> names = boatNames();
        const Driver::OnWindow look = [&](ui::Window& w) {
            const QString title = w.windowTitle().trimmed();
            if (GLO::NROINTERNO.get() != second)
                problems << QStringLiteral("%1 opened with %2 current").arg(w.procedureName(), GLO::NOMBRE.get());
            const QSet<qint64> named = boatsNamedIn(title, names);
            const QSet<qint64> shown = boatsShownBy(w, driver.rowsReadOnTheWay());
            if (shown.contains(first))
                ++onFirstBoat;
            const QString where = QStringLiteral("%1 (\"%2\")%3")
                                      .arg(w.procedureName(), title,
                                           state ? QStringLiteral(" with %1").arg(QString::fromUtf8(state->name))
                                                 : QString());
            if (!named.isEmpty() && !shown.isEmpty() && named != shown)
                problems << QStringLiteral("%1 names %2, shows the records of %3")
                                .arg(where, namesOf(named, names), namesOf(shown, names));
            if (!named.isEmpty())
                titled.insert(QStringLiteral("%1: \"%2\"").arg(w.procedureName(), title),
                              QStringLiteral("names %1 (%2), shows the records of %3")
                                  .arg(namesOf(named, names),
                                       named == QSet<qint64>{second} ? QStringLiteral("current") : QStringLiteral("not current"),
                                       namesOf(shown, names)));
        };
        // The windows that show the first boat's records first: a window a user
        // reaches from several (a voyage's provisions from the current boat's
        // voyages and from every boat's) is reached from those, on the first boat's
        // records, as the walk reaches a window once, by the first way it finds.
        QStringList starts = state ? state->starts : startsOf(panels);
        QSet<QString> showFirst;
        for (const QString& start : std::as_const(starts))
            driver.start(start, [&](ui::Window& w) {
                if (boatsShownBy(w, nullptr).contains(first))
                    showFirst << start;
            });
        std::stable_partition(starts.begin(), starts.end(), [&](const QString& s) { return showFirst.contains(s); });
        driver.whenReached = look;
        QList<const Survey*> earlier;
        for (const Survey& s : surveys)
            earlier << &s;
        surveys << discover(driver, starts, earlier);
    }
    qInfo().noquote() << onFirstBoat << "windows reached on the first boat's records; those whose title names a boat:";
    for (auto it = titled.constBegin(); it != titled.constEnd(); ++it)
        qInfo().noquote() << "   " << it.key() << "->" << it.value();
    // the walk reached the first boat's records while the second was current
    QVERIFY2(onFirstBoat > 20, qPrintable(QString::number(onFirstBoat)));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n   "))));
}

KELN_TEST_MAIN(WindowTitlesTest)
#include "tst_window_titles.moc"
