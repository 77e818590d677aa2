// Every window at three boats: the third boat current (with components of its own,
// so that a list of the current boat's has rows), every window a user reaches from
// the menus and panels of each edition, on the sample logbook of the first boat and
// on each step of its voyage under way, is opened as the walk opens windows (on the
// first boat's records wherever a path leads to them, a list's row of another boat
// highlighted as a window is called from it: the boats' sheets, the voyages of every
// boat, a query's detail, the voyage under way, the incidents register, the lists of
// every boat). Its title, and every line of it that names a boat, names the boat of
// the records it shows, or no boat.
//
// The oracle reads from the data alone: the records a window shows are the rows of
// its lists, a form's own record (as its buffer holds it, a new one too), and, for a
// window that is neither (the voyage under way), the rows read to reach it; each
// record's boat is the boat it names, or the records it names name, along the links
// of its fields (field_links.h), never what the window's code says of itself.
#include "testsupport/test_main.h"
#include "boats_of_rows.h"
#include "walk_sample.h"

#include "shell/menu_kelni.h"
#include "shell/panels.h"

#include "data/globals.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/orphans.h"
#include "testsupport/walk_windows.h"

#include <QMap>
#include <QTest>
#include <algorithm>

using namespace test::walk;
using namespace shelltest;

class WindowTitlesTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowNamesTheBoatOfItsRecords_data();
    void everyWindowNamesTheBoatOfItsRecords();
};

namespace {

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
        // the third boat made current as the boat list's choice does; named to come
        // first in the boat list, whose "Seleccionar para trabajar" the walk presses
        // on its first row
        const qint64 second = addOtherBoats();
        QVERIFY(second);
        QCOMPARE(GLO::NROINTERNO.get(), second);
        driver.rowToCall = [second](ui::BrowseList& list) { return rowOfAnotherBoat(list, second); };
        const QMap<qint64, QString> names = boatNames();
        const Driver::OnWindow look = [&](ui::Window& w) {
            const QString title = w.windowTitle().trimmed();
            if (GLO::NROINTERNO.get() != second)
                problems << QStringLiteral("%1 opened with %2 current").arg(w.procedureName(), GLO::NOMBRE.get());
            const QSet<qint64> named = boatsNamedIn(title, names);
            const QSet<qint64> shown = boatsShownBy(w, driver.rowsReadOnTheWay());
            // the lines that name a boat, as they show
            if (!shown.isEmpty())
                for (const QString& line : boatLinesOf(w, names))
                    if (!shown.contains(boatsNamedIn(line, names)))
                        problems << QStringLiteral("%1 shows the records of %2 under the line \"%3\"")
                                        .arg(w.procedureName(), namesOf(shown, names), line);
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
