// The voyage forms whose OK writes several records, one of those records changed
// by another station since the form read it (also one the form shows apart from
// its record: a leg's entries and crew-list row): OK says so once (message 7), the
// form shows every record it writes as stored now, Ctrl+' brings back what was
// typed in each field, and the next OK writes over them, keeping the other
// station's change.
#include "planned_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"
#include "voyage_data.h"
#include "form_entries.h"

#include "voyages/leg_save.h"

#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace voyagetest;
using voyages::LegKey;

namespace {

// What is typed in one entry (found by its prompt) and what it shows once the
// form has read its records again.
struct Typed {
    // Matched exactly against the label's text, colon included; the same prompt finds the entry
    // again after the form has read its records anew.
    QString prompt;
    QString text;
    // Compared with the trimmed text of the entry between the message and Ctrl+'. An empty QString
    // means the record holds nothing in that field, so the typed text must have gone from the
    // screen.
    QString stored;
};

// The records of the test: a season of two voyages and a plan of two legs.
struct Season {
    // Added first: the plan is built on this fleet's boat and places.
    Fleet fleet;
    plannedtest::Plan plan;
};

// A form, the record it is opened on, what is typed, what another station changes
// meanwhile and what the records hold after the second OK.
struct Conflict {
    // Serves twice, as the window the script waits for and as the procedure that is called, so the
    // two cannot differ.
    QString procedure;
    // Runs once the season is stored and just before the form is called; it leaves in the table's
    // buffer the record the form is to open on.
    std::function<void(const Season&)> open;
    // Typed in this order, each entry left with Tab before the next one is looked up.
    QList<Typed> typed;
    // Runs with the form open, after the typing and before the first OK, so the form's reading is
    // already out of date when it tries to write.
    std::function<void(const Season&)> elsewhere;
    // Runs after the form has closed and reads each record from its table again, so it checks what
    // was written and not what a buffer still holds.
    std::function<void(const Season&)> stored;
};

// Departure and arrival share prompts such as "Condición de las aguas:". The search stops at the
// first tab that has one, which on the leg form is the departure, and the checks of the rows read
// the departure entry to match.
QLineEdit* entryOf(ui::FormWindow& form, const QString& prompt) { return entryOfPrompt(form, prompt); }

// A widget on a tab page that is not current is hidden and cannot take the keyboard, so its page
// is made current before the focus is set. A widget outside the tabs leaves the current page as it
// is.
void bringForward(ui::FormWindow& form, QWidget* w)
{
    if (QTabWidget* tabs = form.tabWidget())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(w))
                tabs->setCurrentIndex(i);
    w->setFocus();
}

// Replaces what the entry holds: all its text is selected first, so the typing overwrites it, and
// Tab leaves the entry as a user would. A prompt that is not found fails the test, but QVERIFY2
// returns only from this helper, not from its caller.
void typeInto(ui::FormWindow& form, const Typed& t)
{
    QLineEdit* e = entryOf(form, t.prompt);
    QVERIFY2(e, qPrintable(t.prompt));
    bringForward(form, e);
    e->selectAll();
    test::typeText(e, t.text);
    QTest::keyClick(e, Qt::Key_Tab);
}

// Reads into the buffer of VIAJESDET, so it serves both as the read step of changeElsewhere and,
// on its own, before a check of VDT fields.
bool readEntry(const LegKey& k) { return voyages::readDepartureEntry(k); }

// The same for the buffer of VIAJESROL and the VIR fields.
bool readCrewList(const LegKey& k) { return voyages::readCrewListRow(k); }

const QString voyageForm = QStringLiteral("UpdateViajesCabNuevo");
const QString legForm = QStringLiteral("UpdateViajesTraNuevo");
const QString planForm = QStringLiteral("UpdateViajesProx");
const QString plannedLegForm = QStringLiteral("UpdateViajesTraProx");

// The voyage form on the latest voyage: its header, first leg and embarkation entry.
Conflict voyageForm_(std::function<void(const Season&)> elsewhere, std::function<void(const Season&)> kept)
{
    // The three typed entries end in three different records: the summary in the header, the state
    // of the water in the embarkation entry and the number in the first leg. Whichever of them was
    // changed elsewhere, the other two must be written as well, so every row built here checks all
    // three.
    return {voyageForm,
            [](const Season& s) { QVERIFY(readVoyage(s.fleet.latest)); },
            {{QStringLiteral("Breve reseña de la travesía:"), QStringLiteral("ResD"), QStringLiteral("A Carmelo")},
             {QStringLiteral("Estado del agua:"), QStringLiteral("AguaD"), QString()},
             {QStringLiteral("Nro. de Rol:"), QStringLiteral("44"), QString()}},
            std::move(elsewhere),
            [kept](const Season& s) {
                // The key of the first leg also finds the embarkation entry, so one key serves
                // both reads below.
                const LegKey& k = s.fleet.latestFirst.key;
                QVERIFY(readVoyage(s.fleet.latest));
                QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("ResD"));
                QVERIFY(readEntry(k));
                QCOMPARE(VDT::CONDRIO.get(), QStringLiteral("AguaD"));
                QVERIFY(readLeg(k));
                QCOMPARE(VIA::NROROL.get(), qint64(44));
                // Comes last and reads its own record again; it checks the field the other station
                // wrote, which nobody typed in the form.
                kept(s);
            }};
}

} // namespace

// Lets a Conflict travel through a test data column. It has to stand at global scope, after the
// struct is complete and before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Conflict)

class ChangedElsewhereTest : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this before each data row, so every row starts with the same lock wait.
    void init() { db::Store::setLockWait(200); }
    void formsOfSeveralRecords_data();
    void formsOfSeveralRecords();
};

// Runs before the test body has made its fixture, so there are no records yet. The rows therefore
// hold only lambdas, which receive the season later; reading or writing a table directly here
// would come too early. In each row the field changed elsewhere differs from the typed ones, so
// both changes can be looked for afterwards.
void ChangedElsewhereTest::formsOfSeveralRecords_data()
{
    QTest::addColumn<Conflict>("conflict");
    // The conflict falls on a record other than the one the form was opened on: the weather
    // changes in the entry while the form has the water of that same entry typed.
    QTest::newRow("voyage form, its embarkation entry changed") << voyageForm_(
        [](const Season& s) {
            changeElsewhere(VIAJESDET, [&] { return readEntry(s.fleet.latestFirst.key); },
                            [] { VDT::CONDTIEMPO = "Tormenta"; });
        },
        [](const Season& s) {
            QVERIFY(readEntry(s.fleet.latestFirst.key));
            QCOMPARE(VDT::CONDTIEMPO.get(), QStringLiteral("Tormenta"));
        });
    // Here the leg gets its number from the form and its remark from the other station; both must
    // be in the row at the end.
    QTest::newRow("voyage form, its first leg changed") << voyageForm_(
        [](const Season& s) {
            changeElsewhere(VIAJESTRA, [&] { return readLeg(s.fleet.latestFirst.key); },
                            [] { VIA::OBSERV = "Observado en otra estación"; });
        },
        [](const Season& s) {
            QVERIFY(readLeg(s.fleet.latestFirst.key));
            QCOMPARE(VIA::OBSERV.get(), QStringLiteral("Observado en otra estación"));
        });
    // The plain case, the opened record itself: the note comes from elsewhere, the summary from
    // the form.
    QTest::newRow("voyage form, its header changed") << voyageForm_(
        [](const Season& s) {
            changeElsewhere(VIAJESCAB, [&] { return readVoyage(s.fleet.latest); },
                            [] { VCB::NOTA = "Nota de otra estación"; });
        },
        [](const Season& s) {
            QVERIFY(readVoyage(s.fleet.latest));
            QCOMPARE(VCB::NOTA.get(), QStringLiteral("Nota de otra estación"));
        });
    // the second leg of the latest voyage, arrived with its readings: OK asks nothing more of it
    const auto arrivedLeg = [](const Season& s) {
        // The update goes through the same buffer the form opens on, so the leg is read once more
        // after it: the form then starts from the row as stored, and the only later change is the
        // one made by the elsewhere step.
        const LegKey& k = s.fleet.latestSecond.key;
        QVERIFY(readLeg(k));
        VIA::TOTALHRS.setText(QStringLiteral("330.00"));
        VIA::KMSUSO.setText(QStringLiteral("1600"));
        VIA::LTSCOMBFIN = 100;
        QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
        QVERIFY(readLeg(k));
    };
    // Only the leg is changed elsewhere, but the typed entries belong to the leg, its departure
    // entry and its crew-list row. The checks read all three, so a second OK that wrote just the
    // record in conflict would fail.
    QTest::newRow("leg form, the leg changed")
        << Conflict{legForm, arrivedLeg,
                    {{QStringLiteral("Número de rol (si corresponde):"), QStringLiteral("77"), QString()},
                     {QStringLiteral("Condición de las aguas:"), QStringLiteral("Calma"), QString()},
                     {QStringLiteral("Lugar de embarque:"), QStringLiteral("Muelle 3"), QString()}},
                    [](const Season& s) {
                        changeElsewhere(VIAJESTRA, [&] { return readLeg(s.fleet.latestSecond.key); },
                                        [] { VIA::OBSERV = "Observado en otra estación"; });
                    },
                    [](const Season& s) {
                        const LegKey& k = s.fleet.latestSecond.key;
                        QVERIFY(readLeg(k));
                        QCOMPARE(VIA::NROROL.get(), qint64(77));
                        QCOMPARE(VIA::OBSERV.get(), QStringLiteral("Observado en otra estación"));
                        QVERIFY(readEntry(k));
                        QCOMPARE(VDT::CONDRIO.get(), QStringLiteral("Calma"));
                        QVERIFY(readCrewList(k));
                        QCOMPARE(VIR::LUGEMBA.get(), QStringLiteral("Muelle 3"));
                    }};
    // Two fields of the entry change elsewhere and a third is typed. Writing back the whole entry
    // as first read would lose both CONDTIEMPO and CONDVIENTO.
    QTest::newRow("leg form, its departure entry changed")
        << Conflict{legForm, arrivedLeg,
                    {{QStringLiteral("Condición de las aguas:"), QStringLiteral("AguaX"), QString()}},
                    [](const Season& s) {
                        changeElsewhere(VIAJESDET, [&] { return readEntry(s.fleet.latestSecond.key); }, [] {
                            VDT::CONDTIEMPO = "Tormenta";
                            VDT::CONDVIENTO = "Pampero";
                        });
                    },
                    [](const Season& s) {
                        QVERIFY(readEntry(s.fleet.latestSecond.key));
                        QCOMPARE(VDT::CONDRIO.get(), QStringLiteral("AguaX"));
                        QCOMPARE(VDT::CONDTIEMPO.get(), QStringLiteral("Tormenta"));
                        QCOMPARE(VDT::CONDVIENTO.get(), QStringLiteral("Pampero"));
                    }};
    // Nothing is typed in the leg or its entry here, so the conflict has to be noticed on the
    // crew-list row alone.
    QTest::newRow("leg form, its crew-list row changed")
        << Conflict{legForm, arrivedLeg,
                    {{QStringLiteral("Lugar de embarque:"), QStringLiteral("Muelle 3"), QString()}},
                    [](const Season& s) {
                        changeElsewhere(VIAJESROL, [&] { return readCrewList(s.fleet.latestSecond.key); },
                                        [] { VIR::ITIIDA = "Por el canal"; });
                    },
                    [](const Season& s) {
                        QVERIFY(readCrewList(s.fleet.latestSecond.key));
                        QCOMPARE(VIR::LUGEMBA.get(), QStringLiteral("Muelle 3"));
                        QCOMPARE(VIR::ITIIDA.get(), QStringLiteral("Por el canal"));
                    }};
    // Unlike the rows above, these entries are not empty beforehand: after the message they must
    // go back from 250 to 160 and from 325.00 to 326.00, then return with Ctrl+'. The typed values
    // still fit the arrival readings set by arrivedLeg, 250 being above the final 100 and 325.00
    // below 330.00.
    QTest::newRow("leg form, the readings at departure typed")
        << Conflict{legForm, arrivedLeg,
                    {{QStringLiteral("Combustible en tanques:"), QStringLiteral("250"), QStringLiteral("160")},
                     {QStringLiteral("Valor del cuenta hs.:"), QStringLiteral("325.00"), QStringLiteral("326.00")}},
                    [](const Season& s) {
                        changeElsewhere(VIAJESTRA, [&] { return readLeg(s.fleet.latestSecond.key); },
                                        [] { VIA::OBSERV = "Observado en otra estación"; });
                    },
                    [](const Season& s) {
                        QVERIFY(readLeg(s.fleet.latestSecond.key));
                        QCOMPARE(VIA::LTSCOMBINI.get(), qint64(250));
                        // Compared as decimals, so the check does not depend on how the value is
                        // written out.
                        QCOMPARE(VIA::HRSINICIAL.get(), db::Dec::parse(QStringLiteral("325.00")).value());
                        QCOMPARE(VIA::OBSERV.get(), QStringLiteral("Observado en otra estación"));
                    }};
    // The place of boarding typed on the voyage form is kept in the crew-list row of the plan's
    // first leg, which is why that leg's key is used both for the change and for the check.
    QTest::newRow("planned voyage form, its crew-list row changed")
        << Conflict{planForm,
                    [](const Season& s) { QVERIFY(readVoyage(s.plan.voyage)); },
                    {{QStringLiteral("Breve reseña de la travesía:"), QStringLiteral("ResQ"), QStringLiteral("Al Carmelo")},
                     {QStringLiteral("Lugar de embarque:"), QStringLiteral("Muelle 5"), QString()}},
                    [](const Season& s) {
                        changeElsewhere(VIAJESROL, [&] { return readCrewList(s.plan.legs.first()); },
                                        [] { VIR::ITIIDA = "Por el canal"; });
                    },
                    [](const Season& s) {
                        QVERIFY(readVoyage(s.plan.voyage));
                        QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("ResQ"));
                        QVERIFY(readCrewList(s.plan.legs.first()));
                        QCOMPARE(VIR::ITIIDA.get(), QStringLiteral("Por el canal"));
                        QCOMPARE(VIR::LUGEMBA.get(), QStringLiteral("Muelle 5"));
                    }};
    // the first leg is written only when what it takes from the form (the embarkation's
    // moment, the destination) changed there: here its departure moves
    QTest::newRow("planned voyage form, its first leg changed")
        << Conflict{planForm,
                    [](const Season& s) { QVERIFY(readVoyage(s.plan.voyage)); },
                    {{QStringLiteral("Breve reseña de la travesía:"), QStringLiteral("ResL"), QStringLiteral("Al Carmelo")},
                     {QStringLiteral("Hora de embarque:"), QStringLiteral("08:30"), QStringLiteral("09:00")}},
                    [](const Season& s) {
                        // The leg is still found under its 09:00 key, as the form has written
                        // nothing yet.
                        changeElsewhere(VIAJESTRA, [&] { return readLeg(s.plan.legs.first()); },
                                        [] { VIA::OBSERV = "Observado en otra estación"; });
                    },
                    [](const Season& s) {
                        QVERIFY(readVoyage(s.plan.voyage));
                        QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("ResL"));
                        // The departure time is part of the leg's key, so the new time moves the
                        // leg: added at 09:00, it must now be found at 08:30 on the same day and
                        // from the same place, with the other station's remark carried along.
                        voyages::LegKey moved = s.plan.legs.first();
                        moved.time = hour(8, 30);
                        QVERIFY(readLeg(moved));
                        QCOMPARE(VIA::OBSERV.get(), QStringLiteral("Observado en otra estación"));
                    }};
    // The header takes one change from each side, while the second entry shows that the crew-list
    // row is written along with it.
    QTest::newRow("planned voyage form, its header changed")
        << Conflict{planForm,
                    [](const Season& s) { QVERIFY(readVoyage(s.plan.voyage)); },
                    {{QStringLiteral("Breve reseña de la travesía:"), QStringLiteral("ResP"), QStringLiteral("Al Carmelo")},
                     {QStringLiteral("Lugar de embarque:"), QStringLiteral("Muelle 4"), QString()}},
                    [](const Season& s) {
                        changeElsewhere(VIAJESCAB, [&] { return readVoyage(s.plan.voyage); },
                                        [] { VCB::NOTA = "Nota de otra estación"; });
                    },
                    [](const Season& s) {
                        QVERIFY(readVoyage(s.plan.voyage));
                        QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("ResP"));
                        QCOMPARE(VCB::NOTA.get(), QStringLiteral("Nota de otra estación"));
                        QVERIFY(readCrewList(s.plan.legs.first()));
                        QCOMPARE(VIR::LUGEMBA.get(), QStringLiteral("Muelle 4"));
                    }};
    // Both typed entries go to the crew-list row, while the change is made in the leg itself: a
    // conflict must be reported even on a record in which nothing was typed. The last of the
    // plan's two legs is used, departing from Colonia a day after the first.
    QTest::newRow("planned leg form, the leg changed")
        << Conflict{plannedLegForm,
                    [](const Season& s) { QVERIFY(readLeg(s.plan.legs.last())); },
                    {{QStringLiteral("Embarque (rol oficial):"), QStringLiteral("Muelle 5"), QString()},
                     {QStringLiteral("Destino (rol oficial):"), QStringLiteral("Dársena"), QString()}},
                    [](const Season& s) {
                        changeElsewhere(VIAJESTRA, [&] { return readLeg(s.plan.legs.last()); },
                                        [] { VIA::OBSERV = "Observado en otra estación"; });
                    },
                    [](const Season& s) {
                        const LegKey& k = s.plan.legs.last();
                        QVERIFY(readLeg(k));
                        QCOMPARE(VIA::OBSERV.get(), QStringLiteral("Observado en otra estación"));
                        QVERIFY(readCrewList(k));
                        QCOMPARE(VIR::LUGEMBA.get(), QStringLiteral("Muelle 5"));
                        QCOMPARE(VIR::LUGDEST.get(), QStringLiteral("Dársena"));
                    }};
}

// Each row goes through the same steps: store the season, open the form, type, change a record
// behind its back, press OK twice and look at the tables.
void ChangedElsewhereTest::formsOfSeveralRecords()
{
    QFETCH(Conflict, conflict);
    // Made before any record is added, since everything after it works on the tables.
    test::Fixture fixture;
    Season season;
    season.fleet = addFleet();
    // With a boat already given, addPlan adds no boat or places of its own, so the fleet and the
    // plan share one "Gaviota".
    plannedtest::Plan places;
    places.boat = season.fleet.boat;
    places.olivos = season.fleet.olivos;
    places.colonia = season.fleet.colonia;
    places.carmelo = season.fleet.carmelo;
    // The plan lies ahead of today: its legs depart 30 and 31 days from now.
    season.plan = plannedtest::addPlan(places, db::today() + 30);
    GLO::NROINTERNO = season.fleet.boat;
    GLO::NOMBRE = "Gaviota";
    // Must follow all the adding above, which uses the same table buffers and would replace the
    // record chosen here.
    conflict.open(season);
    test::WindowScript script;
    // Only registered here; it runs while callProcedure below has the window open, so the local
    // variables it refers to are still alive.
    script.then(conflict.procedure, [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        w.activateWindow();
        // Focus and key strokes reach an entry reliably only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        for (const Typed& t : conflict.typed)
            typeInto(form, t);
        // The order matters: made before the form opened, this change would simply be read with
        // the rest and there would be no conflict.
        conflict.elsewhere(season);
        test::click(w, QStringLiteral("OK"));
        // The first OK must leave the form open.
        QVERIFY(w.isVisible());
        // The whole list is compared, so a second message, or one for each record, would fail as
        // well.
        QCOMPARE(fixture.port().texts(),
                 QStringList{QStringLiteral("Este registro fue modificado por otra estación. Los cambios serán "
                                            "mostrados ahora. Use el botón Ditto or Ctrl+' para restaurar sus "
                                            "cambios.")});
        // For the summary of the latest voyage, for example, the entry must show "A Carmelo" first
        // and "ResD" after Ctrl+'. Each entry is checked before its own key stroke, as that stroke
        // replaces the stored text.
        for (const Typed& t : conflict.typed) {
            QLineEdit* e = entryOf(form, t.prompt);
            QCOMPARE(e->text().trimmed(), t.stored);
            bringForward(form, e);
            QTest::keyClick(e, Qt::Key_Apostrophe, Qt::ControlModifier);
            QCOMPARE(e->text().trimmed(), t.text);
        }
        // The form has read its records again since the message, so this OK is expected to go
        // through and close it.
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    // Has to be set before the call: it tells the procedure to open the record in the buffer for
    // changing.
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(conflict.procedure);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(int(GLOBALRESPONSE.get()), int(sys::RequestCompleted));
    // Still the one message of the first OK: the second must not have raised another.
    QCOMPARE(fixture.port().messages().size(), 1);
    // Left until the form has closed, so its reads cannot disturb the buffers the form works with.
    conflict.stored(season);
}

KELN_TEST_MAIN(ChangedElsewhereTest)
#include "tst_changed_elsewhere.moc"
