// Every printout of chosen voyages and of a period, reached as the user reaches
// them: every box of "Listados de travesías" ticked, every listing of the period
// groups of "Travesías del". The logbook they print holds legs made every way a
// leg is made: recorded after the fact (one sailed, one never sailed), sailed by
// the live logbook and under way, a plan's leg never sailed, the legs of a plan
// carried out with "No" (done at its planned dates, never sailed) and of one
// carried out with "Sí" (now the voyage under way, not yet departed), each bound
// for a place whose name fills its field: each printout says what such a leg is,
// in its words and whole, and prints no reading the leg does not have (what its
// record holds beyond them is a figure nobody ran).
//
// And chosen voyages of two boats, a crew member's: every printout of the set
// prints each voyage under its own boat (the page's header, or a line naming it),
// and a voyage's heading never ends a page without its first leg.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "voyage_measure_fleet.h"

#include "stats/voyage_listings_window.h"
#include "voyages/leg_save.h"
#include "voyages/planned_carry_out.h"

#include "platform/ui/list_window.h"
#include "platform/ui/process.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace measurefleet;

namespace {

// What a printout tells of a voyage: each leg, or the voyage in one line, or
// neither (the months of a table).
enum class Tells { Legs, Voyages, Months };

struct Known {
    const char* procedure;
    Tells tells;
    bool plans;               // prints the planned voyages of its period too
    bool fromArrival;         // tells a voyage only once its first leg has arrived
    bool voyageWords = true;  // says of a voyage none of whose legs has arrived what it is
};

// Every printout the windows below start, as this test knows them: one the program
// offers that is not here fails the test until it is told what it prints.
const Known kKnown[] = {
    {"ListTravSeldeBitacoraMediPer", Tells::Legs, false, true},
    {"ListTravSeldeEstadTravC", Tells::Legs, false, false},
    {"ListTravSeldePlanilladeRolTravesiaC", Tells::Legs, false, false},
    {"ListTravSeldeResumenTravesias", Tells::Voyages, false, false},
    {"ListTravSeldeResumenTravesiasDeta", Tells::Legs, false, false},
    {"ListTravSeldeBitacoraCompleta", Tells::Legs, false, true},
    {"ListTravSeldeResumenComparativoAnual", Tells::Months, false, false},
    {"ImprimirResumenTravesias", Tells::Voyages, false, false},
    {"ImprimirResumenTravesiasDeta", Tells::Legs, false, false},
    {"ResumenComparativoAnual", Tells::Months, false, false},
    {"ImprimirBitacoraNuevaC", Tells::Legs, true, false},
    {"ImprimirEstadTravC", Tells::Legs, false, false},
    {"ImprimirPlanilladeRolTravesiaC", Tells::Legs, false, false},
    // the highlighted voyage's
    {"ImprimirBitacoraNueva", Tells::Legs, true, false},
    {"ImprimirDerroteroViaje", Tells::Legs, true, false, false},   // a route: its legs say it
    {"ImprimirEstadTrav", Tells::Legs, true, false},
    {"ImprimirPlanilladeRolTravesia", Tells::Legs, true, false},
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
//            of -130.00). Rol 1702. Both recorded after the fact, as the leg form
//            keeps them: their planned moment their real departure.
//   underway 23/06 09:00 Tigre → Colonia, in 12:00, 200 → 225, 10.00 → 12.00, 8 of
//            fuel, 140 in the tanks; then Colonia → far, under way since 14:05 with
//            its readings at departure, 7.77 of fuel held. Rol 1703. Sailed by the
//            live logbook; only where no plan was carried out with "Sí".
//   plan     25/06 10:00, planned: Tigre → far, nothing read.
//   done     27/06 10:00, a plan carried out with "No": Tigre → far, done at its
//            planned dates, never sailed, nothing read.
//   current  29/06 10:00, a plan carried out with "Sí" where no voyage was under
//            way: now the voyage under way, moved to today, its first leg Tigre →
//            far under way and not departed, nothing read; its second leg still
//            ahead.
// Each with Ana aboard and an expense.
struct Logbook {
    Fleet fleet;
    qint32 far = 0;
    qint32 sailed = 0, underway = 0, plan = 0, done = 0, current = 0;
};

void setFuelInTanks(qint64 fuel)
{
    VIA::LTSCOMBINI = fuel;
    test::written(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)));
}

// The voyage's legs as the leg form saves a leg recorded after the fact.
void recordedAfterTheFact(qint32 voyage)
{
    QList<db::Position> legs;
    voyages::forEachLeg(voyage, [&legs] { legs << Access::VIAJESTRA.GetPosition(); });
    for (const db::Position& at : std::as_const(legs)) {
        QCOMPARE(Access::VIAJESTRA.TryReget(at), sys::Benign);
        voyages::resetLiveFields();
        test::written(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)));
    }
}

// A plan carried out through "Realizar"'s questions, each answered.
void carryOut(test::Fixture& fixture, qint32 plan, std::initializer_list<bool> answers)
{
    fixture.port().answer(answers);
    QVERIFY(voyages::carryOutPlan(plan));
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    fixture.port().clear();
}

qint32 addPlan(const Fleet& f, qint32 far, qint32 date, const char* account, int legs)
{
    const qint32 plan = addVoyage(f.alba, date, at(10, 0), account, voyages::kPlanned);
    addLeg({plan, f.tigre, date, at(10, 0), far});
    VIA::MARACTU = voyages::kPlanned;
    test::written(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)));
    if (legs > 1) {
        addLeg({plan, far, date, at(16, 0), f.colonia});
        VIA::MARACTU = voyages::kPlanned;
        test::written(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)));
    }
    return plan;
}

// With `live`, the voyage under way is the live logbook's; without, a plan carried
// out with "Sí".
Logbook addLogbook(test::Fixture& fixture, bool live)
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
    recordedAfterTheFact(l.sailed);

    if (live) {
        l.underway = addVoyage(f.alba, june(23), at(9, 0), "Cruce en navegación", voyages::kUnderWay);
        addLeg({l.underway, f.tigre, june(23), at(9, 0), f.colonia, june(23), at(12, 0), "200 225", "10.00 12.00", "8",
                "2", 1703});
        setFuelInTanks(140);
        addLeg({l.underway, f.colonia, june(23), at(14, 0), l.far, 0, 0, "225 0", "12.00 0", "7.77", "2", 1703,
                {june(23), at(14, 5)}});
        VIA::MARACTU = voyages::kUnderWay;
        setFuelInTanks(132);
    }

    l.plan = addPlan(f, l.far, june(25), "Plan al Delta", 1);
    l.done = addPlan(f, l.far, june(27), "Plan hecho sin navegar", 1);
    if (!live)
        l.current = addPlan(f, l.far, june(29), "Plan que es la travesía actual", 2);
    for (const qint32 v : {l.sailed, l.underway, l.plan, l.done, l.current}) {
        if (v == 0)
            continue;
        addCrew(v, f.ana, 1, 1, "Patrón");
        addExpense(v, f.ana, "Amarre", "30");
    }
    INICIAL.clear();
    test::written(Access::INICIAL.Insert());
    GLO::NROINTERNO = f.alba;
    GLO::NOMBRE = "Alba";
    // "Realizar": with a voyage under way, the plan can only be one done at its
    // dates; without, "No" to being the voyage under way
    carryOut(fixture, l.done, {true, live});
    if (!live)
        carryOut(fixture, l.current, {true, true});
    return l;
}

// The voyages of the logbook as a printout may tell them.
enum class Voyage { Sailed, UnderWay, Plan, Done, Current };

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

// The words a printout says of a voyage asked for: of its legs not arrived, and of
// the voyage none of whose legs has arrived.
struct Words {
    int notSailed = 0, underWay = 0, voyageNotSailed = 0, voyageUnderWay = 0;
};

Words wordsOf(const Known& k, Voyage v)
{
    if (k.tells == Tells::Months)
        return {};
    if (!k.voyageWords) {
        Words w = wordsOf(Known{k.procedure, k.tells, k.plans, k.fromArrival, true}, v);
        w.voyageNotSailed = w.voyageUnderWay = 0;
        return w;
    }
    const bool legs = k.tells == Tells::Legs;
    switch (v) {
    case Voyage::Sailed: return {legs ? 1 : 0, 0, 0, 0};
    case Voyage::UnderWay: return {0, legs ? 1 : 0, 0, 0};
    case Voyage::Plan: return k.plans ? Words{legs ? 1 : 0, 0, 1, 0} : Words{};
    case Voyage::Done: return k.fromArrival ? Words{} : Words{legs ? 1 : 0, 0, 1, 0};
    case Voyage::Current: return k.fromArrival ? Words{} : Words{0, legs ? 1 : 0, 0, 1};
    }
    return {};
}

// What a printout of the voyages asked for says wrong of their legs.
QStringList wrongIn(const Printed& p)
{
    const Known* k = known(p.procedure);
    if (!k)
        return {QStringLiteral("a printout this test does not know: ") + readAs(p.document).left(300)};
    Words expected;
    for (const Voyage v : p.asked) {
        const Words w = wordsOf(*k, v);
        expected.notSailed += w.notSailed;
        expected.underWay += w.underWay;
        expected.voyageNotSailed += w.voyageNotSailed;
        expected.voyageUnderWay += w.voyageUnderWay;
    }
    QStringList wrong;
    const QString text = readAs(p.document);
    for (const auto& [words, count] : {std::pair{QStringLiteral("(no navegada)"), expected.notSailed},
                                       std::pair{QStringLiteral("(en navegación)"), expected.underWay},
                                       std::pair{QStringLiteral("Travesía no navegada"), expected.voyageNotSailed},
                                       std::pair{QStringLiteral("Travesía en navegación"), expected.voyageUnderWay}})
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

// Two boats, the Albatros and the Gaviota, and seven voyages of Ana's on them,
// alternating: each with its own account and its first leg's destination a place
// of its own, two legs each but the last, of one; the first can be made longer a
// leg at a time, pushing the next voyages down its pages.
struct TwoBoats {
    QList<qint32> voyages;
    QHash<QString, QString> boatOf;          // a voyage's account: its boat's name
    QHash<QString, QString> firstLegOf;      // a voyage's account: its first leg's destination
    qint32 waterway = 0;
    qint32 lastPlace = 0;                    // where the first voyage's last leg arrived
    int firstsLegs = 0;

    // Ten minutes after the leg before, five minutes long.
    void addLegTo(qint32 voyage, qint32 day, int leg, qint32 from, qint32 to, int rol)
    {
        const QByteArray counter = QByteArray::number(leg * 10) + ' ' + QByteArray::number(leg * 10 + 10);
        addLeg({voyage, from, day, at(9, 0) + leg * 60000, to, day, at(9, 5) + leg * 60000, counter.constData(),
                "1.00 1.05", "2", "1", rol});
    }
    void lengthenTheFirst()
    {
        const qint32 to = addPlace(qPrintable(QStringLiteral("Escala 1.%1").arg(firstsLegs)), waterway);
        addLegTo(voyages.first(), june(1), firstsLegs++, lastPlace, to, 800);
        lastPlace = to;
    }
};

TwoBoats addTwoBoats()
{
    TwoBoats t;
    const qint32 albatros = addBoat("Albatros", "111", "Yacht Club Argentino");
    const qint32 gaviota = addBoat("Gaviota", "222", "Club Náutico San Isidro");
    t.waterway = addWaterway("Río de la Plata");
    const qint32 tigre = addPlace("Tigre", t.waterway);
    const qint32 ana = addPerson("Ana Pérez", db::dayNumber(1980, 6, 20), 22333444, "X1");
    const qint32 boats[] = {albatros, gaviota, gaviota, albatros, gaviota, albatros, albatros};
    for (int i = 0; i < 7; ++i) {
        const QString account = QStringLiteral("Salida %1 de Ana").arg(i + 1);
        const qint32 day = june(1 + 3 * i);
        const qint32 voyage = addVoyage(boats[i], day, at(9, 0), qPrintable(account));
        const QString firstTo = QStringLiteral("Destino %1").arg(i + 1);
        const qint32 first = addPlace(qPrintable(firstTo), t.waterway);
        const qint32 second = addPlace(qPrintable(QStringLiteral("Escala %1").arg(i + 1)), t.waterway);
        t.addLegTo(voyage, day, 0, tigre, first, 800 + i);
        if (i < 6)   // the last, of one leg, closes the set
            t.addLegTo(voyage, day, 1, first, second, 800 + i);
        addCrew(voyage, ana, 1, 1, "Patrón");
        addExpense(voyage, ana, "Amarre", "10");
        t.voyages << voyage;
        t.boatOf.insert(account, boats[i] == albatros ? QStringLiteral("Albatros") : QStringLiteral("Gaviota"));
        t.firstLegOf.insert(account, firstTo);
        if (i == 0)
            t.lastPlace = second;
    }
    t.firstsLegs = 2;
    INICIAL.clear();
    test::written(Access::INICIAL.Insert());
    GLO::NROINTERNO = albatros;
    GLO::NOMBRE = "Albatros";
    return t;
}

// What a printout of the two boats' voyages says wrong of their boats: a voyage
// (its account, or its first leg's destination where the printout names no
// account) under another boat's name than the last one named above it, by the
// page's header or a line of its own; its heading the last of a page without its
// first leg; a voyage not told at all.
QStringList wrongBoats(const Printed& p, const TwoBoats& t)
{
    const Known* k = known(p.procedure);
    if (!k)
        return {QStringLiteral("a printout this test does not know")};
    QStringList wrong;
    if (k->tells == Tells::Months)
        return wrong;   // the months of the set add up every boat's
    QSet<QString> told;
    QSet<QString> headed;
    for (int page = 0; page < p.document.pages.size(); ++page) {
        const QStringList texts = p.document.pages[page].texts();
        QString boat;
        for (int i = 0; i < texts.size(); ++i) {
            const QString& text = texts[i];
            if ((text == QStringLiteral("Embarcación:") || text == QStringLiteral("Nombre de la embarcación:"))
                && i + 1 < texts.size()) {
                boat = texts[i + 1];
                continue;
            }
            QString voyage;
            for (auto it = t.firstLegOf.cbegin(); it != t.firstLegOf.cend() && voyage.isEmpty(); ++it)
                if (text.trimmed() == it.key() || text.trimmed() == it.value() || text.endsWith(QLatin1Char(' ') + it.value()))
                    voyage = it.key();
            if (voyage.isEmpty())
                continue;
            told.insert(voyage);
            if (boat != t.boatOf.value(voyage))
                wrong << QStringLiteral("page %1: «%2» under «%3»").arg(page + 1).arg(text, boat);
            // a voyage's heading with its first leg on its page
            if (k->tells == Tells::Legs && text.trimmed() == voyage && !headed.contains(voyage)) {
                headed.insert(voyage);
                const QString firstLeg = t.firstLegOf.value(voyage);
                const bool withIt = std::any_of(texts.cbegin() + i, texts.cend(), [&](const QString& x) {
                    return x.trimmed() == firstLeg || x.endsWith(QLatin1Char(' ') + firstLeg);
                });
                if (!withIt)
                    wrong << QStringLiteral("page %1: «%2» without its first leg").arg(page + 1).arg(voyage);
            }
        }
    }
    if (told.size() != t.boatOf.size())
        wrong << QStringLiteral("%1 voyages told, not %2").arg(told.size()).arg(t.boatOf.size());
    return wrong;
}

} // namespace

class EveryLegPrintoutTest : public QObject {
    Q_OBJECT
private slots:
    void saysWhatEachLegDid_data();
    void saysWhatEachLegDid();
    void chosenVoyagesOfTwoBoats();
};

void EveryLegPrintoutTest::saysWhatEachLegDid_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("the live logbook's voyage under way") << true;
    QTest::newRow("a plan carried out with Sí under way") << false;
}

void EveryLegPrintoutTest::saysWhatEachLegDid()
{
    QFETCH(bool, live);
    test::Fixture fixture;
    const Logbook logbook = addLogbook(fixture, live);
    PrintedWatch watch(fixture);
    // the voyages of the chosen set and of the period, with what each is
    QList<std::pair<qint32, Voyage>> voyages{{logbook.sailed, Voyage::Sailed},
                                             {logbook.underway, Voyage::UnderWay},
                                             {logbook.plan, Voyage::Plan},
                                             {logbook.done, Voyage::Done},
                                             {logbook.current, Voyage::Current}};
    voyages.removeIf([](const std::pair<qint32, Voyage>& v) { return v.first == 0; });
    QList<Voyage> chosen;
    for (const auto& v : std::as_const(voyages))
        chosen << v.second;
    // the current one embarks today: not in June 2005
    QList<Voyage> ofJune = chosen;
    ofJune.removeAll(Voyage::Current);

    // the chosen voyages, the plan among them: every listing of the window, ticked
    GLO::QUETRAV.clear();
    for (const auto& v : std::as_const(voyages))
        GLO::QUETRAV.add(v.first);
    GLO::QUETRAV.setTitle(QStringLiteral("Travesías con Ana"));
    GLO::QUETRAV.setPeriod(june(1), june(30));
    watch.asked = chosen;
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
        QList<Voyage> listed = ofJune;
        listed.removeAll(Voyage::Plan);
        test::WindowScript script;
        script.then(QStringLiteral("BrowseResuTravesias"), [&watch, &ofJune, &listed](ui::Window& w) {
            typeInto(w, "from", "01062005");
            typeInto(w, "to", "30062005");
            watch.asked = ofJune;
            clickAll(w, "summaries");
            clickAll(w, "period");
            ui::BrowseList& list = static_cast<ui::ListWindow&>(w).list();
            QCOMPARE(list.rowCount(), listed.size());
            for (int row = 0; row < listed.size(); ++row) {
                list.setCurrentIndex(row);
                watch.asked = {listed[row]};
                clickAll(w, "selected");
            }
        });
        ui::callProcedure(QStringLiteral("BrowseResuTravesias"));
        KELN_VERIFY_WINDOWS(script);
    }
    // the plan carried out with "Sí" embarks today: its own listings, highlighted
    if (logbook.current) {
        test::WindowScript script;
        script.then(QStringLiteral("BrowseResuTravesias"), [&watch](ui::Window& w) {
            const QByteArray today = db::currentMoment().date().toString(QStringLiteral("ddMMyyyy")).toLatin1();
            typeInto(w, "from", today.constData());
            typeInto(w, "to", today.constData());
            ui::BrowseList& list = static_cast<ui::ListWindow&>(w).list();
            QCOMPARE(list.rowCount(), 1);
            list.setCurrentIndex(0);
            watch.asked = {Voyage::Current};
            clickAll(w, "selected");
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

// Every listing of "Listados de travesías" over a crew member's voyages on two
// boats, the first voyage longer a leg at a time so that every later voyage's
// heading comes to a page's foot in turn.
void EveryLegPrintoutTest::chosenVoyagesOfTwoBoats()
{
    test::Fixture fixture;
    TwoBoats boats = addTwoBoats();
    GLO::QUETRAV.clear();
    for (const qint32 v : std::as_const(boats.voyages))
        GLO::QUETRAV.add(v);
    GLO::QUETRAV.setTitle(QStringLiteral("Travesías realizadas por Ana Pérez"));
    GLO::QUETRAV.setPeriod(june(1), june(30));
    QStringList problems;
    QStringList seen;
    // a landscape page holds some thirty legs' lines: the voyages after the first
    // come past a page's foot, a line at a time
    for (int more = 0; more <= 40; ++more) {
        if (more > 0)
            boats.lengthenTheFirst();
        PrintedWatch watch(fixture);
        test::WindowScript script;
        script.then(QStringLiteral("VentanaSelLisTrav"), [](ui::Window& w) {
            for (QCheckBox* b : w.findChildren<QCheckBox*>())
                b->setChecked(true);
            test::click(w, QStringLiteral("Imprimir"));
        });
        ui::callProcedure(QStringLiteral("VentanaSelLisTrav"));
        KELN_VERIFY_WINDOWS(script);
        for (const Printed& p : watch.printed()) {
            if (!seen.contains(p.procedure))
                seen << p.procedure;
            for (const QString& wrong : wrongBoats(p, boats))
                problems << QStringLiteral("%1 (%2 more legs): %3").arg(p.procedure).arg(more).arg(wrong);
        }
    }
    QCOMPARE(seen.size(), 7);
    for (const QString& problem : std::as_const(problems).mid(0, 40))
        qWarning().noquote() << problem;
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 problems, above").arg(problems.size())));
}

KELN_TEST_MAIN(EveryLegPrintoutTest)
#include "tst_every_leg_printout.moc"
