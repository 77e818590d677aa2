// Every window the menus and panels open, in both editions, at a change of the
// current boat: each either goes on showing the boat it opened on (its lists list
// the same rows, its "Listar" prints the same listings) or is closed, writing
// nothing, and named to the user, by words no other window closed shares; and with
// the current boat gone, none opens over it. The windows are taken from the program's own
// menus and panels, and what each shows from its own lists: a window added
// tomorrow is looked at without a word written here.
#include "testsupport/test_main.h"
#include "walk_sample.h"

#include "shell/panels.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/own_records.h"
#include "platform/ui/window.h"
#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"
#include "testsupport/recording_print_port.h"
#include "testsupport/window_script.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace test::walk;
using namespace shelltest;

class BoatWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowKeepsItsBoatOrCloses_data();
    void everyWindowKeepsItsBoatOrCloses();
    void noWindowOfTheCurrentBoatOpensWithoutIt_data();
    void noWindowOfTheCurrentBoatOpensWithoutIt();
};

namespace {

// How an edition opens a procedure's window: the panels by a button of theirs (none:
// not offered there), the menus by the entry.
struct Opening {
    QString procedure;
    QString panel;
    QString button;
};

QList<Opening> openings(bool panels)
{
    QList<Opening> out;
    for (const QString& procedure : startingProcedures()) {
        if (!panels) {
            out << Opening{procedure, {}, {}};
            continue;
        }
        bool found = false;
        for (const shell::Panel& p : shell::panels())
            for (const shell::PanelButton& b : p.buttons)
                if (!found && b.action == shell::PanelAction::Open && b.procedure
                    && procedure == QLatin1String(b.procedure)) {
                    out << Opening{procedure, QString::fromLatin1(p.name), QString::fromUtf8(b.caption)};
                    found = true;
                }
    }
    return out;
}

// What a window shows: every row of every list of it, read again, with its own
// records, and the listings its "Listar" prints.
QStringList shownBy(ui::Window& w, test::RecordingPrintPort& printing)
{
    QStringList shown;
    const ui::InRecordsOf in(&w);
    for (ui::BrowseList* list : w.findChildren<ui::BrowseList*>()) {
        list->refresh();
        for (int r = 0; r < list->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list->columns().size(); ++c)
                cells << list->cellText(r, c);
            shown << cells.join(u'|');
        }
    }
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Listar") && b->isEnabled()) {
            printing.clear();
            b->click();
            for (const ui::ReportDocument& d : printing.previews()) {
                shown << d.title;
                for (const QStringList& row : d.rows)
                    shown << row.join(u'|');
            }
        }
    return shown;
}

// The windows that stay open at a change of boat and show nothing on the sample:
// none of them lists a boat's own records (catalogues, every boat's voyages, the
// copies, the places' and waterways' windows until something is chosen).
const QSet<QString> kShowNothingOfABoat = {
    QStringLiteral("Acercade"),          QStringLiteral("BrowseBiblioteca"),       QStringLiteral("BrowseDerroteros"),
    QStringLiteral("BrowseFotosLugares"), QStringLiteral("BrowseFotosViajes"),     QStringLiteral("BrowseRios"),
    QStringLiteral("BrowseRiosMapa"),    QStringLiteral("BrowseScanLibroAstro"),   QStringLiteral("BrowseTipBarco"),
    QStringLiteral("BrowseTiposAcc"),    QStringLiteral("BrowseTiposMante"),       QStringLiteral("BrowseTravxCursodeAgua"),
    QStringLiteral("BrowseTravxLug"),    QStringLiteral("BrowseTravxTripulante"),  QStringLiteral("Pidecopias"),
    QStringLiteral("RestaurarBases"),    QStringLiteral("TraerBaseDeOtraPC"),      QStringLiteral("UpdateValDefecto"),
    QStringLiteral("VerViajesCabTodas"), QStringLiteral("resguardo"),
};

// A boat with no records of its own, as the boat list adds one, in the program's
// own records.
qint64 addBoatOfNoRecords(const char* name)
{
    const ui::InRecordsOf program(ui::RecordContext(0));
    BARCOS.clear();
    BAR::NOMBRE = name;
    BAR::ESTADOCPRA = "N";
    BAR::TIPOMOTOR = "V";
    return Access::BARCOS.Insert() == sys::Benign ? BAR::CODIDENT.get() : 0;
}

} // namespace

void BoatWindowsTest::everyWindowKeepsItsBoatOrCloses_data()
{
    QTest::addColumn<bool>("panels");
    QTest::newRow("menus") << false;
    QTest::newRow("panels") << true;
}

void BoatWindowsTest::everyWindowKeepsItsBoatOrCloses()
{
    QFETCH(bool, panels);
    test::Fixture fixture;
    addSample();
    // the boat made current after: none of its own rows
    const qint64 gaviota = addBoatOfNoRecords("Gaviota");
    QVERIFY(gaviota);
    Driver driver(fixture, rules());

    struct Open {
        QPointer<ui::Window> window;
        QString procedure;
        QString title;
        QStringList shown;
    };
    QList<Open> open;
    for (const Opening& o : openings(panels)) {
        // none in the frame: a listing, a question, a program, or a window called
        // modally (a new work, a new expense), over which no boat is chosen
        ui::Window* w = driver.openInArea(o.procedure, o.panel, o.button);
        if (!w)
            continue;
        open << Open{w, o.procedure, w->windowTitle(), {}};
    }
    QVERIFY(open.size() > 20);
    for (Open& o : open)
        if (o.window)
            o.shown = shownBy(*o.window, fixture.printing());
    // a window that has closed by itself by now (the manual's, once it has opened
    // the file) is no window at a change of boat
    open.removeIf([](const Open& o) { return !o.window || !o.window->outerWidget()->isVisible(); });
    fixture.port().clear();

    // another boat made current, as the boat list's choice does
    {
        const ui::InRecordsOf program(ui::RecordContext(0));
        BARCOS.clear();
        BAR::CODIDENT = gaviota;
        QCOMPARE(Access::BARCOS.TryFetch(BAR::PORCODINTERNO), sys::Benign);
        boats::makeBufferBoatCurrent();
    }
    test::runQueuedWork();
    const QStringList said = fixture.port().texts();
    // each window closed named by its title, followed, where another closed has
    // the same title, by words that tell it apart: no two named alike
    const QStringList named = said.join(u'|').split(u'|');
    QStringList problems, closed;
    for (const QString& name : named)
        if (named.count(name) > 1 && !problems.contains(QStringLiteral("\"%1\" names two windows").arg(name)))
            problems << QStringLiteral("\"%1\" names two windows").arg(name);
    for (Open& o : open) {
        if (!o.window || !o.window->outerWidget()->isVisible()) {
            closed << o.procedure;
            if (!std::any_of(named.begin(), named.end(), [&o](const QString& name) {
                    return name == o.title || name.startsWith(o.title + QStringLiteral(" ("));
                }))
                problems << QStringLiteral("%1 (\"%2\") closed unnamed").arg(o.procedure, o.title);
            continue;
        }
        // a window that showed nothing cannot be seen to show another boat: only
        // those that show no boat's records on the sample may
        if (o.shown.isEmpty() && !kShowNothingOfABoat.contains(o.procedure))
            problems << QStringLiteral("%1 (\"%2\") stays open showing nothing: whose boat it shows is not seen")
                            .arg(o.procedure, o.title);
        const QStringList now = shownBy(*o.window, fixture.printing());
        if (now != o.shown)
            problems << QStringLiteral("%1 (\"%2\") shows another boat now: %3 rows before, %4 after")
                            .arg(o.procedure, o.title)
                            .arg(o.shown.size())
                            .arg(now.size());
    }
    qInfo().noquote() << "closed:" << closed.join(u',');
    QVERIFY2(!closed.isEmpty(), "no window closed");
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n   "))));
    driver.area().closeAllSubWindows();
}

void BoatWindowsTest::noWindowOfTheCurrentBoatOpensWithoutIt_data()
{
    QTest::addColumn<bool>("panels");
    QTest::newRow("menus") << false;
    QTest::newRow("panels") << true;
}

// The current boat removed by another station, every window the menus and panels
// open: one that refuses for want of its boat says so once and opens nothing,
// leaving its procedure cancelled (boats::openOnCurrentBoat, every such window's
// one way), and none opens over the boat that is gone but those listed here, which
// open empty under its name: their refusal is still to be built.
void BoatWindowsTest::noWindowOfTheCurrentBoatOpensWithoutIt()
{
    QFETCH(bool, panels);
    const QSet<QString> openEmptyUnderItsName{
        "BrowseSectores", "BrowseTripuxDef", "BrowseTareaMante", "BrowseTareaMantePorHacer",
        "BrowseTareaManteAtrasadas", "BrowseTrabajosRealizados", "BrowseTrabajosxTarea", "BrowseTrabajosxFecha",
        "BrowseTrabajosxProveedor", "BrowsePartes", "DatosGastosCompleto", "DatosGastosCompletoxTipoGasto",
        "DatosGastosCompletoxTipoMantenimiento", "BrowseViajesCab", "BrowseViajesProx", "BrowseBitacora",
        "VentanaDatosEstadisticos"};
    test::Fixture fixture;
    addSample();
    Driver driver(fixture, rules());
    // the current boat removed by another station: its number names no boat now
    const qint64 gone = addBoatOfNoRecords("Fantasma");
    QVERIFY(gone);
    {
        const ui::InRecordsOf program(ui::RecordContext(0));
        BARCOS.clear();
        BAR::CODIDENT = gone;
        QCOMPARE(Access::BARCOS.TryFetch(BAR::PORCODINTERNO), sys::Benign);
        QCOMPARE(Access::BARCOS.DeleteRecord(), sys::Benign);
    }
    GLO::NROINTERNO = gone;
    GLO::NOMBRE = "Fantasma";
    const QString noBoat = QStringLiteral("No hay una embarcación elegida para trabajar.|Elíjala en la lista de "
                                          "embarcaciones.");
    QStringList problems, refused;
    for (const Opening& o : openings(panels)) {
        fixture.port().clear();
        const QList<QMdiSubWindow*> before = driver.area().subWindowList();
        ui::Window* w = driver.openInArea(o.procedure, o.panel, o.button);
        if (fixture.port().texts().contains(noBoat)) {
            refused << o.procedure;
            if (fixture.port().texts().count(noBoat) != 1)
                problems << QStringLiteral("%1 says it twice").arg(o.procedure);
            if (w || driver.area().subWindowList().size() > before.size() + (o.panel.isEmpty() ? 0 : 1))
                problems << QStringLiteral("%1 opens a window all the same").arg(o.procedure);
            if (GLOBALRESPONSE.get() != sys::RequestCancelled || GLOBALREQUEST.get() != 0)
                problems << QStringLiteral("%1 ends as if it had worked").arg(o.procedure);
        } else if (w && w->currentRecordShown(BARCOS) == gone && !openEmptyUnderItsName.contains(o.procedure)) {
            problems << QStringLiteral("%1 (\"%2\") opens over the boat that is gone").arg(o.procedure, w->windowTitle());
        } else if (w && openEmptyUnderItsName.contains(o.procedure) && w->currentRecordShown(BARCOS) != gone) {
            problems << QStringLiteral("%1 no longer opens over the boat that is gone: take it off the list")
                            .arg(o.procedure);
        }
        driver.area().closeAllSubWindows();
    }
    QVERIFY2(refused.size() >= 10, qPrintable(refused.join(u',')));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n   "))));
}

KELN_TEST_MAIN(BoatWindowsTest)
#include "tst_boat_windows.moc"
