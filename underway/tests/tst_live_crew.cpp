// The crew during the voyage: crew changes on a leg through the voyage under
// way's list and form, the crew-list data of the current leg, and the official
// crew list of that leg as printed.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "underway_data.h"
#include "voyages/tests/crew_data.h"

#include "underway/departure.h"
#include "underway/live_crew_list.h"

#include "platform/db/calendar.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_renderer.h"
#include "testsupport/fixture.h"
#include "testsupport/pdf_text.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

using namespace KELN7;
using crewtest::Voyage;

namespace {

const QString changes = QStringLiteral("TravesiaActualCambioPasa");
const QString changeForm = QStringLiteral("CambioPasaEnTramo");
const QString pool = QStringLiteral("BrowseTripulantes");
const QString rol = QStringLiteral("TramoTravesiaActualRol");

ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

// Writes into a form's text of several lines.
void writeText(ui::FormWindow& f, const db::Field& field, const QString& text)
{
    auto* edit = qobject_cast<QPlainTextEdit*>(f.control(field)->widget());
    QVERIFY(edit);
    edit->setFocus();
    edit->setPlainText(text);
}

QStringList rowsOf(ui::Window& w)
{
    QStringList rows;
    ui::BrowseList& l = asList(w).list();
    for (int r = 0; r < l.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << l.cellText(r, c).trimmed();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

bool highlight(ui::Window& w, const QString& text)
{
    ui::BrowseList& l = asList(w).list();
    for (int r = 0; r < l.rowCount(); ++r)
        if (l.cellText(r, 0).trimmed() == text) {
            l.setCurrentIndex(r);
            return true;
        }
    return false;
}

test::WindowScript::Action choose(const QString& name)
{
    return [name](ui::Window& w) {
        QVERIFY2(highlight(w, name), qPrintable(name));
        test::click(w, test::button(w, QStringLiteral("&Seleccionar")) ? QStringLiteral("&Seleccionar")
                                                                        : QStringLiteral("Seleccionar"));
    };
}

QComboBox* positions(ui::Window& w)
{
    for (QComboBox* c : w.findChildren<QComboBox*>())
        if (c->isEditable())
            return c;
    return nullptr;
}

void typePosition(ui::Window& w, const QString& text)
{
    QComboBox* c = positions(w);
    QVERIFY(c);
    c->setFocus();
    c->lineEdit()->selectAll();
    test::typeText(c->lineEdit(), text);
}

QPushButton* personButton(ui::Window& w)
{
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->toolTip() == QLatin1String("Abre la ventana de bolsa de navegantes"))
            return b;
    return nullptr;
}

qint64 count(db::Table& t) { return voyagetest::rowsIn(t); }

// The module leg names a leg of the voyage, as the leg windows leave it.
void moduleLegIs(const voyages::LegKey& leg)
{
    MOD::CODIDENTVIAJE = leg.voyage;
    MOD::LUGPARTIDA = leg.place;
    MOD::FECHA = leg.date;
    MOD::HORA = leg.time;
}

struct Stored {
    int leg;
    const char* who;
    const char* kind;
    int dayOffset;
    int hours;
};

} // namespace

Q_DECLARE_METATYPE(QList<Stored>)

class LiveCrewTest : public QObject {
    Q_OBJECT
private slots:
    void init() { db::Store::setLockWait(200); }

    void crewChanges_data();
    void crewChanges();
    void newChangeStartsOnceTheBoatLeft_data();
    void newChangeStartsOnceTheBoatLeft();
    void legListAndItsButtons();
    void unknownPositionAddsNone();
    void rolOpeningCreatesItsRows();
    void rolSavesTogether();
    void rolLastWriteFails();
    void rolLostDeparturePlace();
    void crewListOfTheLeg_data();
    void crewListOfTheLeg();
    void crewListOfTheLegBeingPrepared();
    void crewListPdf();
    void crewWindowSaysWhichCrew();
};

// Through the leg's list, on legs whose key order runs against time. Each row
// stores some changes, then adds one through the form.
void LiveCrewTest::crewChanges_data()
{
    QTest::addColumn<QList<Stored>>("stored");
    QTest::addColumn<int>("leg");
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("dayOffset");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("message");   // empty: saved
    QTest::newRow("embarking twice") << QList<Stored>{{0, "carla", "E", 0, 12}} << 1 << "Carla Paz" << "Embarcó" << 1
                                     << "11:00" << "El tripulante ya estaba embarcado";
    QTest::newRow("a crew member embarking") << QList<Stored>{} << 0 << "Ana Ríos" << "Embarcó" << 0 << "11:00"
                                             << "El tripulante ya estaba embarcado";
    QTest::newRow("an outsider leaving first") << QList<Stored>{} << 0 << "Carla Paz" << "Desembarcó" << 0 << "11:00"
                                               << "El tripulante nunca ha embarcado";
    QTest::newRow("embark, leave, embark across legs")
        << QList<Stored>{{0, "carla", "E", 0, 12}, {1, "carla", "D", 1, 12}} << 2 << "Carla Paz" << "Embarcó" << 2
        << "11:00" << "";
    QTest::newRow("leaving after leaving across legs")
        << QList<Stored>{{0, "carla", "E", 0, 12}, {1, "carla", "D", 1, 12}} << 2 << "Carla Paz" << "Desembarcó"
        << 2 << "11:00" << "El tripulante nunca ha embarcado";
    QTest::newRow("one date, leaving before embarking") << QList<Stored>{{1, "carla", "E", 1, 12}} << 1 << "Carla Paz"
                                                         << "Desembarcó" << 1 << "11:59"
                                                         << "El tripulante nunca ha embarcado";
    QTest::newRow("one date, leaving after embarking") << QList<Stored>{{1, "carla", "E", 1, 12}} << 1 << "Carla Paz"
                                                        << "Desembarcó" << 1 << "12:01" << "";
}

void LiveCrewTest::crewChanges()
{
    QFETCH(QList<Stored>, stored);
    QFETCH(int, leg);
    QFETCH(QString, who);
    QFETCH(QString, kind);
    QFETCH(int, dayOffset);
    QFETCH(QString, time);
    QFETCH(QString, message);
    test::Fixture fixture;
    const Voyage v = crewtest::addVoyage();
    for (const Stored& s : stored)
        QVERIFY(crewtest::addChange(v.legs[s.leg], QLatin1String(s.who) == QLatin1String("carla") ? v.carla : v.beto,
                                    s.kind, v.legs[0].date + s.dayOffset, voyagetest::hour(s.hours), v.cook, 4,
                                    "Cocinero"));
    const qint64 before = count(VIAMOVPA);
    QVERIFY(voyagetest::readLeg(v.legs[leg]));
    bool stillOpen = false;
    test::WindowScript script;
    script.then(changes, [&](ui::Window& w) { test::click(w, QStringLiteral("Agregar")); });
    script.then(changeForm, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Cambios en la tripulación"));
        // a new change starts at the leg's departure, as an embarkation
        QCOMPARE(test::entry(f, VMP::HORAMOV)->text(), QStringLiteral("10:00"));
        QVERIFY(static_cast<QAbstractButton*>(test::button(w, QStringLiteral("Embarcó")))->isChecked());
        personButton(w)->click();
        test::click(w, kind);
        typePosition(w, QStringLiteral("Marinero"));
        test::type(f, VMP::FECHMOV, db::dateOf(v.legs[0].date + dayOffset).toString(QStringLiteral("dd/MM/yyyy")));
        test::type(f, VMP::HORAMOV, time);
        f.save();
        stillOpen = w.isVisible();
    });
    script.then(pool, choose(who));
    GLOBALREQUEST = 0;
    ui::callProcedure(changes);
    KELN_VERIFY_WINDOWS(script);
    if (message.isEmpty()) {
        QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
        QCOMPARE(count(VIAMOVPA), before + 1);
        return;
    }
    QVERIFY(stillOpen);
    QCOMPARE(fixture.port().texts(), QStringList{message});
    QCOMPARE(count(VIAMOVPA), before);
}

// Under way, a new change starts once the boat has left: now, or the leg's real
// departure where the clock reads earlier; never at the departure planned (10:00).
void LiveCrewTest::newChangeStartsOnceTheBoatLeft_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("time");
    QTest::newRow("the boat left before now") << QTime(15, 30) << "15:30";
    QTest::newRow("a clock behind the departure") << QTime(9, 0) << "11:00";
}

void LiveCrewTest::newChangeStartsOnceTheBoatLeft()
{
    QFETCH(QTime, now);
    QFETCH(QString, time);
    test::Fixture fixture;
    const Voyage v = crewtest::addVoyage();
    QVERIFY(voyagetest::readLeg(v.legs[0]));
    VIA::FECREAPAR = v.legs[0].date;
    VIA::HORREAPAR = voyagetest::hour(11);
    QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    db::setNowForTests(QDateTime(db::dateOf(v.legs[0].date), now));
    const auto clock = qScopeGuard([] { db::setNowForTests({}); });
    test::WindowScript script;
    script.then(changeForm, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        QCOMPARE(test::entry(f, VMP::FECHMOV)->text(), QStringLiteral("05/01/2026"));
        QCOMPARE(test::entry(f, VMP::HORAMOV)->text(), time);
        f.cancel();
    });
    QVERIFY(voyagetest::readLeg(v.legs[0]));
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(changeForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(count(VIAMOVPA), 0);
}

// The list shows the leg's own changes by their moment, whatever their key order,
// with the name of each person and the kind of change; on an empty list
// "Cambiar" and "Borrar" open nothing; a delete asks first, and a change that a
// later one of the same person stands on is not deleted.
void LiveCrewTest::legListAndItsButtons()
{
    test::Fixture fixture;
    const Voyage v = crewtest::addVoyage();
    const qint32 d = v.legs[1].date;
    using voyagetest::hour;
    QVERIFY(crewtest::addChange(v.legs[1], v.carla, "E", d, hour(15)));
    QVERIFY(crewtest::addChange(v.legs[1], v.beto, "D", d, hour(11)));
    QVERIFY(crewtest::addChange(v.legs[1], v.carla, "X", d + 1, hour(9)));   // an odd letter reads as leaving
    QVERIFY(crewtest::addChange(v.legs[0], v.carla, "E", v.legs[0].date, hour(12)));   // another leg's
    QStringList shown;
    test::WindowScript script;
    script.then(changes, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Cambios de la tripulación en el tramo seleccionado"));
        shown = rowsOf(w);
        highlight(w, QStringLiteral("06/01/2026"));
        test::click(w, QStringLiteral("Borrar"));   // answered No
        QCOMPARE(rowsOf(w).size(), 3);
    });
    QVERIFY(voyagetest::readLeg(v.legs[1]));
    fixture.port().answerNo();
    ui::callProcedure(changes);
    QCOMPARE(shown, (QStringList{"06/01/2026|11:00|Beto Gómez|Desembarcó|", "06/01/2026|15:00|Carla Paz|Embarcó|",
                                 "07/01/2026|09:00|Carla Paz|Desembarcó|"}));
    // the question names the change highlighted
    QCOMPARE(fixture.port().texts(),
             QStringList{QStringLiteral("¿ Está seguro que desea eliminar el registro seleccionado?|"
                                        "06/01/2026 - 11:00 - Beto Gómez - Desembarcó")});
    QCOMPARE(count(VIAMOVPA), 4);

    // Carla's embarkation has a later change: it stays, and nothing is asked
    fixture.port().clear();
    script.then(changes, [&](ui::Window& w) {
        QVERIFY(highlight(w, QStringLiteral("06/01/2026")));
        asList(w).list().setCurrentIndex(1);
        test::click(w, QStringLiteral("Borrar"));
    });
    QVERIFY(voyagetest::readLeg(v.legs[1]));
    ui::callProcedure(changes);
    QCOMPARE(fixture.port().texts(),
             QStringList{QStringLiteral("El tripulante tiene movimientos posteriores en la travesía|Borrelos y luego "
                                        "vuelva a intentar")});
    QCOMPARE(count(VIAMOVPA), 4);

    // the first delete answered Yes; then an empty leg
    fixture.port().clear();
    fixture.port().answerYes();
    script.then(changes, [&](ui::Window& w) {
        highlight(w, QStringLiteral("06/01/2026"));
        test::click(w, QStringLiteral("Borrar"));
    });
    QVERIFY(voyagetest::readLeg(v.legs[1]));
    ui::callProcedure(changes);
    QCOMPARE(count(VIAMOVPA), 3);
    script.then(changes, [&](ui::Window& w) {
        QVERIFY(rowsOf(w).isEmpty());
        for (const char* b : {"Cambiar", "Borrar"}) {
            test::button(w, QString::fromLatin1(b))->click();
            QVERIFY(!test::button(w, QString::fromLatin1(b))->isEnabled());
        }
    });
    QVERIFY(voyagetest::readLeg(v.legs[2]));
    ui::callProcedure(changes);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().messages().size(), 1);
}

// A position typed that the positions lack is refused, and none is added.
void LiveCrewTest::unknownPositionAddsNone()
{
    test::Fixture fixture;
    const Voyage v = crewtest::addVoyage();
    const qint64 positionsBefore = count(CARGOS);
    bool stillOpen = false;
    test::WindowScript script;
    script.then(changeForm, [&](ui::Window& w) {
        personButton(w)->click();
        typePosition(w, QStringLiteral("Grumete"));
        asForm(w).save();
        stillOpen = w.isVisible();
    });
    script.then(pool, choose(QStringLiteral("Carla Paz")));
    QVERIFY(voyagetest::readLeg(v.legs[0]));
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(changeForm);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(stillOpen);
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Debe especificar un cargo ó función!")});
    QCOMPARE(count(CARGOS), positionsBefore);
    QCOMPARE(count(VIAMOVPA), 0);
}

// Opening adds the leg's crew-list row and a person in charge (nobody: the boat
// has no default crew), and they stay when the window is cancelled. The header's
// and the boat's fields are only shown.
void LiveCrewTest::rolOpeningCreatesItsRows()
{
    test::Fixture fixture;
    const Voyage v = crewtest::addVoyage();
    QVERIFY(voyagetest::readVoyage(v.voyage));
    VCB::ELEMSEGU = "Chalecos";
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
    // the voyage has no person in charge yet
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = v.voyage;
    PAS::NIVEL = 1;
    PAS::CARGO = v.skipper;
    QCOMPARE(Access::VIAJESPASA.Fetch(PAS::PORVIAJEYCARGO), sys::Benign);
    QCOMPARE(Access::VIAJESPASA.DeleteRecord(), sys::Benign);
    const QStringList headerAndBoat = underwaytest::snapshotOf({"VIAJESCAB", "BARCOS"});
    moduleLegIs(v.legs[1]);
    test::WindowScript script;
    script.then(rol, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Datos de Rol"));
        ui::FormWindow& f = asForm(w);
        QVERIFY(test::entry(f, VCB::ELEMSEGU)->isReadOnly());
        QVERIFY(test::entry(f, VCB::VTOELESEG)->isReadOnly());
        // the electronics' boxes take neither a click nor the focus
        for (QCheckBox* box : w.findChildren<QCheckBox*>())
            QVERIFY2(box->testAttribute(Qt::WA_TransparentForMouseEvents) && box->focusPolicy() == Qt::NoFocus,
                     qPrintable(box->text()));
        // member 0 is refused until one is chosen
        f.save();
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Persona a cargo de la embarcación inválida!")});
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(rol);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(voyagetest::countWhere(VIAJESROL, [&] {
                 return VIR::CODIDENTVIAJE.get() == v.voyage && VIR::CODLUGPARTIDA.get() == v.legs[1].place &&
                        VIR::FECHAPARTIDA.get() == v.legs[1].date;
             }),
             1);
    QCOMPARE(voyagetest::countWhere(VIAJESPASA, [&] {
                 return PAS::CODIDENTVIAJE.get() == v.voyage && PAS::NIVEL.get() == 1 && PAS::CARGO.get() == 1 &&
                        PAS::CODIDENTTRIPU.get() == 0 &&
                        PAS::TAREASIG.get() == QStringLiteral("Responsable de la embarcación");
             }),
             1);
    QCOMPARE(underwaytest::snapshotOf({"VIAJESCAB", "BARCOS"}), headerAndBoat);
}

// "Grabar datos" writes the person in charge, the leg's crew-list number and the
// crew-list row; the header it shows stays as stored.
void LiveCrewTest::rolSavesTogether()
{
    test::Fixture fixture;
    const Voyage v = crewtest::addVoyage();
    const QStringList header = underwaytest::snapshotOf({"VIAJESCAB", "BARCOS"});
    moduleLegIs(v.legs[0]);
    test::WindowScript script;
    script.then(rol, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        test::type(f, VIA::NROROL, QStringLiteral("4521"));
        writeText(f, VIR::ITIIDA, QStringLiteral("Por el canal"));
        personButton(w)->click();
        f.save();
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join('|')));
    });
    script.then(pool, choose(QStringLiteral("Beto Gómez")));
    ui::callProcedure(rol);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(voyagetest::readLeg(v.legs[0]));
    QCOMPARE(VIA::NROROL.get(), qint64(4521));
    QVERIFY(underway::readCrewList(v.legs[0]));
    QCOMPARE(VIR::ITIIDA.get(), QStringLiteral("Por el canal"));
    QCOMPARE(VIR::LUGEMBA.get(), QStringLiteral("Carmelo"));
    QCOMPARE(VIR::LUGDEST.get(), QStringLiteral("Colonia"));
    QCOMPARE(voyagetest::countWhere(VIAJESPASA, [&] {
                 return PAS::NIVEL.get() == 1 && PAS::CARGO.get() == 1 && PAS::CODIDENTTRIPU.get() == v.beto;
             }),
             1);
    QCOMPARE(underwaytest::snapshotOf({"VIAJESCAB", "BARCOS"}), header);
}

// The last of the three writes refused: the three rows stay as they were, the
// window open on what was typed.
void LiveCrewTest::rolLastWriteFails()
{
    test::Fixture fixture;
    const Voyage v = crewtest::addVoyage();
    moduleLegIs(v.legs[0]);
    QStringList before;
    bool stillOpen = false;
    test::WindowScript script;
    script.then(rol, [&](ui::Window& w) {
        before = underwaytest::snapshotOf({"VIAJESPASA", "VIAJESTRA", "VIAJESROL"});
        ui::FormWindow& f = asForm(w);
        test::type(f, VIA::NROROL, QStringLiteral("77"));
        writeText(f, VIR::ITIIDA, QStringLiteral("Por el canal Costanero"));
        personButton(w)->click();
        underwaytest::FailingWrites refused("VIAJESROL", "UPDATE");
        QVERIFY(refused.installed());
        f.save();
        stillOpen = w.isVisible();
        QCOMPARE(test::entry(f, VIA::NROROL)->text().trimmed(), QStringLiteral("77"));
    });
    script.then(pool, choose(QStringLiteral("Beto Gómez")));
    ui::callProcedure(rol);
    QVERIFY(stillOpen);
    // one message: the crew list's row could not be written, and why, in our words
    QCOMPARE(fixture.port().texts().size(), 1);
    QVERIFY2(fixture.port().texts().first().contains(QStringLiteral("los roles de tripulantes")) &&
                 fixture.port().texts().first().contains(QStringLiteral("Los datos no cumplen una regla de la base de datos")),
             qPrintable(fixture.port().texts().first()));
    QCOMPARE(underwaytest::snapshotOf({"VIAJESPASA", "VIAJESTRA", "VIAJESROL"}), before);
}

// A departure place that can no longer be read shows no name; the leg and the
// module leg keep its code.
void LiveCrewTest::rolLostDeparturePlace()
{
    test::Fixture fixture;
    const Voyage v = crewtest::addVoyage();
    moduleLegIs(v.legs[0]);
    QVERIFY(underwaytest::execute(
        QStringLiteral("DELETE FROM LUGARES WHERE CODINTLUG = %1").arg(v.carmelo).toUtf8().constData()));
    QString shownPlace = QStringLiteral("?");
    test::WindowScript script;
    script.then(rol, [&](ui::Window& w) {
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == QLatin1String("Carmelo"))
                shownPlace = l->text();
        if (shownPlace == QLatin1String("?"))
            shownPlace.clear();
    });
    ui::callProcedure(rol);
    QCOMPARE(shownPlace, QString());
    QCOMPARE(MOD::LUGPARTIDA.get(), qint64(v.carmelo));
}

// The crew on board at the leg's departure, with changes before, at and a minute
// after it; the head of the form shows the leg's own departure.
void LiveCrewTest::crewListOfTheLeg_data()
{
    QTest::addColumn<int>("minutes");   // of Carla's embarkation, from the second leg's departure
    QTest::addColumn<bool>("aboard");
    QTest::newRow("before") << -1 << true;
    QTest::newRow("at the departure") << 0 << true;
    QTest::newRow("a minute after") << 1 << false;
}

void LiveCrewTest::crewListOfTheLeg()
{
    QFETCH(int, minutes);
    QFETCH(bool, aboard);
    test::Fixture fixture;
    const Voyage v = crewtest::addVoyage();
    // the voyage's header says 08:00; its second leg left at 10:00 the next day
    QVERIFY(voyagetest::readVoyage(v.voyage));
    VCB::HORA = voyagetest::hour(8);
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
    QVERIFY(crewtest::addChange(v.legs[1], v.carla, "E", v.legs[1].date, voyagetest::hour(10) + minutes * 6000,
                                v.cook, 4, "Cocinero"));
    // printed while another boat is current: the voyage's own boat is on it
    GLO::NROINTERNO = voyagetest::addBoat(QStringLiteral("Petrel"), "1.00", "2.00", 10);
    moduleLegIs(v.legs[1]);
    QVERIFY(voyagetest::readLeg(v.legs[0]));
    ui::callProcedure(QStringLiteral("PlanilladeRolOficialTramoActual"));
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCompleted));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const QStringList texts = fixture.printing().lastPreview().pages.first().texts();
    QVERIFY(texts.contains(QStringLiteral("06/01/2026")));
    QVERIFY(!texts.contains(QStringLiteral("05/01/2026")));
    QVERIFY(texts.contains(QStringLiteral("10:00")));
    QVERIFY(!texts.contains(QStringLiteral("08:00")));
    QVERIFY(texts.contains(QStringLiteral("Gaviota")));
    QVERIFY(!texts.contains(QStringLiteral("Petrel")));
    QVERIFY(texts.contains(QStringLiteral("Colonia")));   // the second leg's embarkation
    QVERIFY(texts.contains(QStringLiteral("Ana Ríos")));
    QCOMPARE(texts.contains(QStringLiteral("Carla Paz")), aboard);
    // the caller's leg is in the buffer again
    QCOMPARE(VIA::CODLUGPARTIDA.get(), qint64(v.legs[0].place));
}

// From the new voyage's check list the module leg is the header's moment without
// a place yet known to the print: the leg being prepared is found.
void LiveCrewTest::crewListOfTheLegBeingPrepared()
{
    test::Fixture fixture;
    const Voyage v = crewtest::addVoyage();
    moduleLegIs({v.voyage, 0, v.legs[0].date, v.legs[0].time});
    QVERIFY(voyagetest::readVoyage(v.voyage));
    QCOMPARE(underway::liveCrewListLeg(), v.legs[0]);
    moduleLegIs(v.legs[0]);
    QCOMPARE(underway::liveCrewListLeg(), v.legs[0]);
}

void LiveCrewTest::crewListPdf()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing: run scripts/setup");
    test::Fixture fixture;
    const Voyage v = crewtest::addVoyage();
    QVERIFY(underway::printLiveCrewList(v.legs[2]) == sys::RequestCompleted);
    const QString pdf = fixture.path(QStringLiteral("rol.pdf"));
    QVERIFY(ui::writePdf(fixture.printing().lastPreview(), pdf));
    const QString text = test::pdfText(pdf).simplified();
    for (const char* e : {"ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS", "Embarque: Olivos", "Destino: Carmelo",
                          "Fecha: 07/01/2026 Hora: 10:00", "Ana Ríos Patrón Argentina DU:20123456", "Gaviota"})
        QVERIFY2(text.contains(QString::fromUtf8(e)), qPrintable(QString::fromUtf8(e) + QStringLiteral("\nin: ") + text));
}

// The live windows' crew list is the crew at embarkation, which its buttons edit:
// Ana and Beto; Carla, who embarked on the second leg, is in its crew changes, and
// the title says which crew it lists.
void LiveCrewTest::crewWindowSaysWhichCrew()
{
    test::Fixture fixture;
    const Voyage v = crewtest::addVoyage();
    crewtest::addChange(v.legs[1], v.carla, "E", v.legs[1].date, voyagetest::hour(12), v.cook, 4, "Cocinero");
    QVERIFY(voyagetest::readVoyage(v.voyage));
    test::WindowScript script;
    script.then(QStringLiteral("TravesiaActualPasa"), [](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Tripulantes de la travesía al embarcar"));
        QCOMPARE(rowsOf(w), (QStringList{"Ana Ríos|Patrón|||", "Beto Gómez|Marinero|||"}));
        w.close();
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(QStringLiteral("TravesiaActualPasa"));
    KELN_VERIFY_WINDOWS(script);
}

KELN_TEST_MAIN(LiveCrewTest)
#include "tst_live_crew.moc"
