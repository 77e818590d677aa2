// Every printout of chosen voyages and of a period, reached as the user reaches
// them: every box of "Listados de travesías" ticked, every listing of the period
// groups of "Travesías del". The logbook they print holds a leg never sailed, a
// plan's leg never sailed and a leg under way, each bound for a place whose name
// fills its field: each printout says what such a leg is, in its words and whole,
// and prints no reading the leg does not have (what its record holds beyond them
// is a figure nobody ran).
#include "testsupport/test_main.h"
#include "voyage_measure_fleet.h"

#include "stats/voyage_listings_window.h"

#include "platform/ui/list_window.h"
#include "platform/ui/process.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace measurefleet;

namespace {

// What a printout tells of a voyage: each leg, or the voyage in one line, or
// neither (the months of a table).
enum class Tells { Legs, Voyages, Months };

struct Known {
    const char* procedure;
    Tells tells;
    bool plans;   // prints the planned voyages of its period too
};

// Every printout the windows below start, as this test knows them: one the program
// offers that is not here fails the test until it is told what it prints.
const Known kKnown[] = {
    {"ListTravSeldeBitacoraMediPer", Tells::Legs, false},
    {"ListTravSeldeEstadTravC", Tells::Legs, false},
    {"ListTravSeldePlanilladeRolTravesiaC", Tells::Legs, false},
    {"ListTravSeldeResumenTravesias", Tells::Voyages, false},
    {"ListTravSeldeResumenTravesiasDeta", Tells::Legs, false},
    {"ListTravSeldeBitacoraCompleta", Tells::Legs, false},
    {"ListTravSeldeResumenComparativoAnual", Tells::Months, false},
    {"ImprimirResumenTravesias", Tells::Voyages, false},
    {"ImprimirResumenTravesiasDeta", Tells::Legs, false},
    {"ResumenComparativoAnual", Tells::Months, false},
    {"ImprimirBitacoraNuevaC", Tells::Legs, true},
    {"ImprimirEstadTravC", Tells::Legs, false},
    {"ImprimirPlanilladeRolTravesiaC", Tells::Legs, false},
    // the highlighted voyage's
    {"ImprimirBitacoraNueva", Tells::Legs, true},
    {"ImprimirDerroteroViaje", Tells::Legs, true},
    {"ImprimirEstadTrav", Tells::Legs, true},
    {"ImprimirPlanilladeRolTravesia", Tells::Legs, true},
};

const Known* known(const QString& procedure)
{
    for (const Known& k : kKnown)
        if (procedure == QLatin1String(k.procedure))
            return &k;
    return nullptr;
}

// A destination whose name fills its field, in wide letters.
constexpr char kFar[] = "Puerto de Frutos del Delta y Marina MMMMMMMMMMMMMM";

// The logbook, June 2005, of the current boat Alba, every reading taken not 0:
//   sailed   19/06 22:00 Tigre → Colonia, in 20/06 02:30, 100 → 130, 120.45 →
//            123.15, 10 of fuel, 150 in the tanks; then Colonia → far from 20/06
//            10:00, never sailed: its readings at departure typed (130, 123.15),
//            its record holding 7.77 of fuel and no counter at arrival (a distance
//            of -130.00). Rol 1702.
//   underway 23/06 09:00 Tigre → Colonia, in 12:00, 200 → 225, 10.00 → 12.00, 8 of
//            fuel, 140 in the tanks; then Colonia → far, under way since 14:05 with
//            its readings at departure, 7.77 of fuel held. Rol 1703.
//   plan     25/06 10:00, planned: Tigre → far, nothing read.
// Each with Ana aboard and an expense.
struct Logbook {
    Fleet fleet;
    qint32 far = 0;
    qint32 sailed = 0, underway = 0, plan = 0;
};

void setFuelInTanks(qint64 fuel)
{
    VIA::LTSCOMBINI = fuel;
    test::written(Access::VIAJESTRA.Update(db::versionRead(Access::VIAJESTRA, true)));
}

Logbook addLogbook()
{
    Logbook l;
    Fleet& f = l.fleet;
    f.alba = addBoat("Alba", "1234", "Yacht Club Argentino");
    f.plata = addWaterway("Río de la Plata");
    f.tigre = addPlace("Tigre", f.plata);
    f.colonia = addPlace("Colonia", f.plata);
    l.far = addPlace(kFar, f.plata);
    f.ana = addPerson("Ana Pérez", db::dayNumber(1980, 6, 20), 22333444, "X1");

    l.sailed = addVoyage(f.alba, june(19), at(22, 0), "Cruce con un tramo no navegado");
    addLeg({l.sailed, f.tigre, june(19), at(22, 0), f.colonia, june(20), at(2, 30), "100 130", "120.45 123.15", "10",
            "2", 1702});
    setFuelInTanks(150);
    addLeg({l.sailed, f.colonia, june(20), at(10, 0), l.far, 0, 0, "130 0", "123.15 0", "7.77", "2", 1702});

    l.underway = addVoyage(f.alba, june(23), at(9, 0), "Cruce en navegación", voyages::kUnderWay);
    addLeg({l.underway, f.tigre, june(23), at(9, 0), f.colonia, june(23), at(12, 0), "200 225", "10.00 12.00", "8",
            "2", 1703});
    setFuelInTanks(140);
    addLeg({l.underway, f.colonia, june(23), at(14, 0), l.far, 0, 0, "225 0", "12.00 0", "7.77", "2", 1703,
            {june(23), at(14, 5)}});
    VIA::MARACTU = voyages::kUnderWay;
    setFuelInTanks(132);

    l.plan = addVoyage(f.alba, june(25), at(10, 0), "Plan al Delta", voyages::kPlanned);
    addLeg({l.plan, f.tigre, june(25), at(10, 0), l.far});
    VIA::MARACTU = voyages::kPlanned;
    test::written(Access::VIAJESTRA.Update(db::versionRead(Access::VIAJESTRA, true)));

    for (const qint32 v : {l.sailed, l.underway, l.plan}) {
        addCrew(v, f.ana, 1, 1, "Patrón");
        addExpense(v, f.ana, "Amarre", "30");
    }
    INICIAL.clear();
    test::written(Access::INICIAL.Insert());
    GLO::NROINTERNO = f.alba;
    GLO::NOMBRE = "Alba";
    return l;
}

// The voyages of the logbook as a printout may tell them.
enum class Voyage { Sailed, UnderWay, Plan };

// A printout as it came to the preview: the procedure that printed it, and the
// voyages it was asked for.
struct Printed {
    QString procedure;
    QList<Voyage> asked;
    ui::ReportDocument document;
};

// Notes which procedure runs, and for which voyages, as each preview comes.
class PrintedWatch {
public:
    explicit PrintedWatch(test::Fixture& fixture) : fixture_(fixture)
    {
        ui::Process::setBatchHook([this](ui::Process& p) { running_ = p.procedureName(); });
        fixture_.printing().onPreview = [this](const ui::ReportDocument& d) { printed_.append({running_, asked, d}); };
    }
    ~PrintedWatch()
    {
        ui::Process::setBatchHook({});
        fixture_.printing().onPreview = {};
    }
    const QList<Printed>& printed() const { return printed_; }

    QList<Voyage> asked;

private:
    test::Fixture& fixture_;
    QString running_;
    QList<Printed> printed_;
};

// The texts of a report as read, one after another: a text wrapped over two lines
// reads on.
QString readAs(const ui::ReportDocument& d)
{
    QStringList pages;
    for (const ui::Page& page : d.pages)
        pages << page.texts().join(QLatin1Char(' '));
    return pages.join(QLatin1Char(' '));
}

QStringList textsOf(const ui::ReportDocument& d)
{
    QStringList all;
    for (const ui::Page& page : d.pages)
        all << page.texts();
    return all;
}

void clickAll(QWidget& w, const char* group)
{
    auto* box = w.findChild<QGroupBox*>(QString::fromLatin1(group));
    QVERIFY2(box, group);
    for (QPushButton* b : box->findChildren<QPushButton*>())
        b->click();
}

void typeInto(QWidget& w, const char* entry, const char* text)
{
    auto* e = w.findChild<QLineEdit*>(QString::fromLatin1(entry));
    QVERIFY2(e, entry);
    e->setText(QString::fromLatin1(text));
    e->setModified(true);
    emit e->editingFinished();
}

// What a printout of the voyages asked for says wrong of their legs.
QStringList wrongIn(const Printed& p)
{
    const Known* k = known(p.procedure);
    if (!k)
        return {QStringLiteral("a printout this test does not know: ") + readAs(p.document).left(300)};
    QList<Voyage> told = p.asked;
    if (!k->plans)
        told.removeAll(Voyage::Plan);
    // what the legs and voyages told are, in words
    int notSailed = 0, underWay = 0, voyageNotSailed = 0;
    if (k->tells != Tells::Months) {
        voyageNotSailed = int(told.count(Voyage::Plan));
        if (k->tells == Tells::Legs) {
            notSailed = int(told.count(Voyage::Sailed) + told.count(Voyage::Plan));
            underWay = int(told.count(Voyage::UnderWay));
        }
    }
    QStringList wrong;
    const QString text = readAs(p.document);
    for (const auto& [words, count] : {std::pair{QStringLiteral("(no navegada)"), notSailed},
                                       std::pair{QStringLiteral("(en navegación)"), underWay},
                                       std::pair{QStringLiteral("Travesía no navegada"), voyageNotSailed},
                                       std::pair{QStringLiteral("Travesía en navegación"), 0}})
        if (text.count(words) != count)
            wrong << QStringLiteral("\"%1\" %2 times, not %3").arg(words).arg(text.count(words)).arg(count);
    // no figure nobody ran, of a leg not arrived or added into a total, and no
    // reading nobody took
    const QStringList texts = textsOf(p.document);
    for (const char* never : {"7.77", "7.8", "17.77", "15.77", "-130.00", "-225.00", "0.00", "0.0", "0", "$0.00"})
        if (texts.contains(QString::fromLatin1(never)))
            wrong << QStringLiteral("prints %1").arg(QString::fromLatin1(never));
    // the rol as the voyage form takes it
    static const QRegularExpression otherRol(QStringLiteral("0170[23]|1[ .,]70[23]"));
    for (const QString& t : texts)
        if (t.contains(otherRol))
            wrong << QStringLiteral("prints the rol as %1").arg(t);
    return wrong;
}

} // namespace

class EveryLegPrintoutTest : public QObject {
    Q_OBJECT
private slots:
    void saysWhatEachLegDid();
};

void EveryLegPrintoutTest::saysWhatEachLegDid()
{
    test::Fixture fixture;
    const Logbook logbook = addLogbook();
    PrintedWatch watch(fixture);
    const QList<Voyage> all{Voyage::Sailed, Voyage::UnderWay, Voyage::Plan};

    // the chosen voyages, the plan among them: every listing of the window, ticked
    GLO::QUETRAV.clear();
    for (const qint32 v : {logbook.sailed, logbook.underway, logbook.plan})
        GLO::QUETRAV.add(v);
    GLO::QUETRAV.setTitle(QStringLiteral("Travesías con Ana"));
    GLO::QUETRAV.setPeriod(june(1), june(30));
    watch.asked = all;
    {
        test::WindowScript script;
        script.then(QStringLiteral("VentanaSelLisTrav"), [](ui::Window& w) {
            const QList<QCheckBox*> boxes = w.findChildren<QCheckBox*>();
            QCOMPARE(boxes.size(), 6);
            for (QCheckBox* b : boxes)
                b->setChecked(true);
            test::click(w, QStringLiteral("Imprimir"));
        });
        ui::callProcedure(QStringLiteral("VentanaSelLisTrav"));
        KELN_VERIFY_WINDOWS(script);
    }
    // the period's: every listing of the period's groups of the voyage summaries;
    // then each voyage the list shows, highlighted, and its own listings
    {
        test::WindowScript script;
        script.then(QStringLiteral("BrowseResuTravesias"), [&watch, &all](ui::Window& w) {
            typeInto(w, "from", "01062005");
            typeInto(w, "to", "30062005");
            watch.asked = all;
            clickAll(w, "summaries");
            clickAll(w, "period");
            ui::BrowseList& list = static_cast<ui::ListWindow&>(w).list();
            QCOMPARE(list.rowCount(), 2);
            for (const auto& [row, voyage] : {std::pair{0, Voyage::Sailed}, std::pair{1, Voyage::UnderWay}}) {
                list.setCurrentIndex(row);
                watch.asked = {voyage};
                clickAll(w, "selected");
            }
        });
        ui::callProcedure(QStringLiteral("BrowseResuTravesias"));
        KELN_VERIFY_WINDOWS(script);
    }
    // the plan's own, from the planned voyages
    {
        test::WindowScript script;
        script.then(QStringLiteral("BrowseViajesProx"), [&watch](ui::Window& w) {
            typeInto(w, "from", "01062005");
            QCOMPARE(static_cast<ui::ListWindow&>(w).list().rowCount(), 1);
            watch.asked = {Voyage::Plan};
            test::click(w, QStringLiteral("Planilla de rol"));
        });
        ui::callProcedure(QStringLiteral("BrowseViajesProx"));
        KELN_VERIFY_WINDOWS(script);
    }

    QStringList problems, seen;
    for (const Printed& p : watch.printed()) {
        seen << p.procedure;
        for (const QString& wrong : wrongIn(p))
            problems << p.procedure + QStringLiteral(": ") + wrong;
    }
    for (const Known& k : kKnown)
        if (!seen.contains(QString::fromLatin1(k.procedure)))
            problems << QStringLiteral("%1: never printed").arg(QString::fromLatin1(k.procedure));
    for (const QString& problem : std::as_const(problems))
        qWarning().noquote() << problem;
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 problems, above").arg(problems.size())));
}

KELN_TEST_MAIN(EveryLegPrintoutTest)
#include "tst_every_leg_printout.moc"
