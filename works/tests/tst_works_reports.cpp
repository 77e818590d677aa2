// The works listings on their page model (one PDF of each family), the lines they
// build for a work, and the periods the works browses offer.
#include "testsupport/records.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"
#include "works/keln4.h"
#include "works/period.h"
#include "works/work_report_lines.h"
#include "report_texts.h"
#include "works_fleet.h"

#include "platform/db/store.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_renderer.h"
#include "testsupport/fixture.h"
#include "testsupport/pdf_text.h"

#include <QStandardPaths>
#include <QTest>

using namespace reporttexts;
using namespace worksfleet;
using namespace KELN4;

namespace {

// Names handed to printed() when a listing is checked. The last two belong to no expected list, so
// a listing that lets in another boat's works fails the comparison instead of passing unnoticed.
const QStringList fleetWorks{"Casco", "Aceite", "Fuelle", "Hélice", "Achique", "Revisión", "Generador", "Bomba",
                             "Ajena", "Ajena en motor"};

// Puts the period in the MOD globals the listings read, so it has to run before callProcedure. The
// year defaults to 2026 in day(), as the printed "01/01/2026 al 31/12/2026" confirms.
void wholeYear()
{
    MOD::DESDE = day(1, 1);
    MOD::HASTA = day(31, 12);
}

// The text after a label on the same page line (the value printed beside it).
QString valueAfter(const ui::ReportDocument& document, const QString& label)
{
    // Relies on the value being the very next text after its label, and takes the first occurrence
    // of that label. A label that is absent or comes last gives "?", which makes the comparison
    // fail with something readable rather than index past the end.
    const QStringList all = texts(document);
    const qsizetype i = all.indexOf(label);
    return i >= 0 && i + 1 < all.size() ? all[i + 1] : QStringLiteral("?");
}

} // namespace

// Qt Test runs each _data slot first and then its partner once per row. The listing tests share
// one path: build a Fixture, store works through the global record buffers, set the period and the
// chosen object, call the listing by its procedure name, then read the texts of the last preview.
// Because the choices travel in globals and not in arguments, each test has to set the ones its
// listing depends on before the call.
class WorksReportsTest : public QObject {
    Q_OBJECT
private slots:
    void periods_data();
    void periods();
    void durationLine_data();
    void durationLine();
    void ratingLine_data();
    void ratingLine();
    void listingsOfTheFleet_data();
    void listingsOfTheFleet();
    void workLines();
    void objectLineCutAt100();
    void supplierBeginning_data();
    void supplierBeginning();
    void totals_data();
    void totals();
    void nothingToList_data();
    void nothingToList();
    void pdf_data();
    void pdf();
};

void WorksReportsTest::periods_data()
{
    QTest::addColumn<qint32>("today");
    QTest::addColumn<int>("which");   // 0 as a browse opens, 1 the last year, 2 the last 30 days
    QTest::addColumn<qint32>("from");
    QTest::newRow("opened 13/03/2026") << day(13, 3) << 0 << day(1, 1);
    QTest::newRow("last year from 13/03/2026") << day(13, 3) << 1 << day(13, 3, 2025);
    // The start is the same day of the previous month, not a count of thirty days: 13/03 gives
    // 13/02, which is 28 days earlier, and the next row goes back 31 days across the year end.
    QTest::newRow("last 30 days from 13/03/2026") << day(13, 3) << 2 << day(13, 2);
    QTest::newRow("last 30 days in January") << day(15, 1) << 2 << day(15, 12, 2025);
    // One month back from 31/03 is "31/02"; February 2026 has 28 days, so the three left over land
    // on 03/03.
    QTest::newRow("31 February runs on into March") << day(31, 3) << 2 << day(3, 3);
    // 29/02/2027 does not exist, so the day in excess runs on to 01/03/2027 rather than being
    // pulled back to the 28th.
    QTest::newRow("last year from a leap day") << day(29, 2, 2028) << 1 << day(1, 3, 2027);
    // The shortest period: it starts and ends on the same day.
    QTest::newRow("opened on 1 January") << day(1, 1) << 0 << day(1, 1);
}

void WorksReportsTest::periods()
{
    QFETCH(qint32, today);
    QFETCH(int, which);
    QFETCH(qint32, from);
    // The three periods differ only in where they start; each must end on the day passed in, which
    // is checked below for every row.
    const works::Period p = which == 0 ? works::yearSoFar(today)
                                       : which == 1 ? works::lastYear(today) : works::lastThirtyDays(today);
    QCOMPARE(p.from, from);
    QCOMPARE(p.to, today);
}

void WorksReportsTest::durationLine_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("line");
    QTest::newRow("all three") << 2 << 3 << 15 << "Realizado en 2 días 3 hrs 15 minutos";
    // Parts equal to zero are left out, and one day takes the singular "día".
    QTest::newRow("one day") << 1 << 0 << 0 << "Realizado en 1 día";
    QTest::newRow("one day and minutes") << 1 << 0 << 30 << "Realizado en 1 día 30 minutos";
    QTest::newRow("minutes alone") << 0 << 0 << 45 << "Realizado en 45 minutos";
    // With all parts zero there is no line at all, not even the leading words.
    QTest::newRow("none") << 0 << 0 << 0 << "";
    // A part of -1 still brings out the leading words, but nothing is printed for the part itself
    // and no blank trails after them.
    QTest::newRow("a negative part") << -1 << 0 << 0 << "Realizado en";
}

void WorksReportsTest::durationLine()
{
    QFETCH(int, days);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(QString, line);
    QCOMPARE(works::durationLine(days, hours, minutes), line);
}

void WorksReportsTest::ratingLine_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<QString>("line");
    // Zero gives an empty line, the same result as a value above the scale such as 6, so neither
    // prints a label without a word after it.
    QTest::newRow("none") << 0 << "";
    QTest::newRow("1") << 1 << "Calificación del trabajo: MALO";
    QTest::newRow("4") << 4 << "Calificación del trabajo: MUY BUENO";
    QTest::newRow("5") << 5 << "Calificación del trabajo: EXCELENTE";
    QTest::newRow("out of the scale") << 6 << "";
}

void WorksReportsTest::ratingLine()
{
    QFETCH(int, rating);
    QFETCH(QString, line);
    QCOMPARE(works::ratingLine(rating), line);
}

void WorksReportsTest::listingsOfTheFleet_data()
{
    QTest::addColumn<QString>("listing");
    // An index into the parallel arrays ids and buffers of listingsOfTheFleet(); 0 means the
    // listing needs no object. The numbers here and the order of those arrays have to change
    // together.
    QTest::addColumn<int>("object");   // which of the fleet's objects is in its buffer
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("works");
    const QStringList boatWorks{"Casco", "Aceite", "Fuelle", "Hélice", "Achique", "Revisión", "Generador", "Bomba"};
    QTest::newRow("every work") << "PrintTodasTareas" << 0 << "Listado de tareas realizadas" << boatWorks;
    QTest::newRow("done") << "PrintTareasRealizadas" << 0 << "Listado de tareas realizadas" << boatWorks;
    // An empty heading tells the test to skip the heading check; the works are still compared.
    QTest::newRow("without a task") << "PrintTareasxTarea" << 0 << "" << boatWorks;
    // An engine's listing reaches down to what hangs from it: "Aceite" is joined by "Fuelle" and
    // "Hélice", the same two works the leg's row expects. The double blank in the heading is
    // significant, since an empty text between two separators leaves both blanks.
    QTest::newRow("engine: with its legs and parts, never another boat's")
        << "PrintTareasxMotor" << 1 << "Realizadas en el motor Motor 2  Nro. serie:"
        << QStringList{"Aceite", "Fuelle", "Hélice"};
    QTest::newRow("leg") << "PrintTareasxPata" << 2 << "Realizadas en la pata: Bravo III Nro. serie: B-77"
                         << QStringList{"Fuelle", "Hélice"};
    QTest::newRow("secondary engine") << "PrintTareasxMotorSec" << 3 << "Realizadas en Generador   Nro. serie:"
                                      << QStringList{"Generador"};
    QTest::newRow("accessory") << "PrintTareasxAccesorios" << 4 << "Realizadas en Bomba Jabsco  Nro. serie:"
                               << QStringList{"Bomba"};
    QTest::newRow("sector") << "PrintTareasxSectores" << 5 << "Realizadas en Sentina" << QStringList{"Achique"};
    QTest::newRow("equipment") << "PrintTareasxArmamento" << 6 << "Realizadas en Chalecos" << QStringList{"Revisión"};
}

void WorksReportsTest::listingsOfTheFleet()
{
    QFETCH(QString, listing);
    QFETCH(int, object);
    QFETCH(QString, heading);
    QFETCH(QStringList, works);
    test::Fixture fixture;
    const Fleet f = addFleet();
    wholeYear();
    // Both arrays are indexed by the row's object and must keep the same order. Entry 0 has no
    // buffer, hence the null checks before and after the call.
    const qint32 ids[] = {0, f.engine, f.leg, f.secondaryEngine, f.accessory, f.sector, f.equipment};
    db::Long* buffers[] = {nullptr, &MOT::CODIDENTMOT, &PAT::CODIDENTPAT, &MTS::CODIDENTSEC, &ACC::CODIDENTACC,
                           &SEC::CODIDENTSECTO, &EQU::CODIDENTEQUIP};
    if (buffers[object])
        *buffers[object] = ids[object];
    // A marker is left in the work buffer so that, after the listing has read its own records, the
    // check at the end can tell whether the buffer was restored.
    TRABAJOS.clear();
    TRA::DESCRIPCION = "en el buffer";
    ui::callProcedure(listing);
    // No message may appear when there are works to list; nothingToList() covers the opposite
    // case, a message and no preview.
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QCOMPARE(printed(d, fleetWorks), works);
    if (!heading.isEmpty())
        QVERIFY2(d.pages.first().contains(heading), qPrintable(d.pages.first().text()));
    QVERIFY(d.pages.first().contains(QStringLiteral("Alondra")));
    QVERIFY(d.pages.first().contains(QStringLiteral("Hoja 1")));
    QVERIFY(d.pages.first().contains(QStringLiteral("Dalmora")));
    QVERIFY(d.pages.first().contains(QStringLiteral("01/01/2026 al 31/12/2026")));
    // the listing read its works, the caller's buffers are as they were
    QCOMPARE(TRA::DESCRIPCION.get(), QStringLiteral("en el buffer"));
    // The chosen object's id must survive too, so a caller can go on using its record after
    // printing.
    if (buffers[object])
        QCOMPARE(buffers[object]->get(), ids[object]);
}

void WorksReportsTest::workLines()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    // The supplier is put on file before the work that carries its name.
    QVERIFY(test::supplierNamed(QStringLiteral("Astillero Sur")));
    // The callback sets the fields of TRA that this work has beyond its boat, description and
    // date. It has every optional line at once: duration, rating, supplier, price and remark.
    putWork(f.boat, QStringLiteral("Larga"), day(9), [] {
        TRA::DURDIAS = 2;
        TRA::DURHRS = 3;
        TRA::DURMIN = 15;
        TRA::PUNTAJE = 4;
        TRA::PROVEEDOR = "Astillero Sur";
        // Parsed from text into a decimal, so no binary rounding enters; 1500.5 is then expected
        // with two decimals, "1500.50".
        TRA::PRECIO = *db::Dec::parse(u"1500.5");
        TRA::OBSERVACION = "Se cambió el sello";
    });
    wholeYear();
    ui::callProcedure(QStringLiteral("PrintTareasRealizadas"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    const QStringList all = texts(d);
    // a part work is described as the part, not as its leg or engine
    QVERIFY(all.contains(QStringLiteral("Realizada en Hélice Solas  Nro. serie:")));
    QVERIFY(all.contains(QStringLiteral("Realizada en pata Bravo III Nro. serie: B-77")));
    QVERIFY(all.contains(QStringLiteral("Realizada en motor Motor 2  Nro. serie:")));
    QVERIFY(all.contains(QStringLiteral("Realizada en Sentina")));
    QVERIFY(all.contains(QStringLiteral("Realizado en 2 días 3 hrs 15 minutos")));
    QVERIFY(all.contains(QStringLiteral("Calificación del trabajo: MUY BUENO")));
    QVERIFY(all.contains(QStringLiteral("Astillero Sur")));
    QVERIFY(all.contains(QStringLiteral("1500.50")));
    QVERIFY(all.contains(QStringLiteral("Se cambió el sello")));
    QVERIFY(all.contains(QStringLiteral("Período de realización:")));
    // The total equals this one price, so the works of the fleet must add nothing to it.
    QCOMPARE(valueAfter(d, QStringLiteral("Total Final:")), QStringLiteral("1500.50"));

    // the whole boat's listing has no object lines
    ui::callProcedure(QStringLiteral("PrintTodasTareas"));
    const QStringList plain = texts(fixture.printing().lastPreview());
    // This absence means something because the same work did print its object line in the listing
    // before.
    QVERIFY(!plain.contains(QStringLiteral("Realizada en Sentina")));
    QVERIFY(plain.contains(QStringLiteral("Realizado en 2 días 3 hrs 15 minutos")));
    QVERIFY(plain.contains(QStringLiteral("Período:")));
    // nor has the equipment listing durations or ratings
    EQU::CODIDENTEQUIP = f.equipment;
    // A work on the equipment with a duration and a rating of its own, so that their absence below
    // is due to the listing and not to empty fields.
    putWork(f.boat, QStringLiteral("Inspección"), day(10), [&] {
        works::putObjectOfWork(works::equipmentChosen(f.equipment));
        TRA::DURMIN = 20;
        TRA::PUNTAJE = 5;
    });
    ui::callProcedure(QStringLiteral("PrintTareasxArmamento"));
    const QStringList equipment = texts(fixture.printing().lastPreview());
    // The work itself has to be there first; otherwise the two negative checks would pass on an
    // empty listing.
    QVERIFY(equipment.contains(QStringLiteral("Inspección")));
    QVERIFY(!equipment.contains(QStringLiteral("Realizado en 20 minutos")));
    QVERIFY(!equipment.contains(QStringLiteral("Calificación del trabajo: EXCELENTE")));
}

void WorksReportsTest::objectLineCutAt100()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    // narrow letters: the line is cut at 100 characters well before the margin
    const QString long60 = QString(60, QLatin1Char('i'));
    // The whole engine record is loaded before three fields are changed, so the update writes the
    // other fields back as they were.
    QVERIFY(regdata::readEngine(engine));
    MOT::MARCA = long60;
    MOT::MODELO = long60;
    MOT::NROSERIE = long60;
    QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), sys::Benign);
    putWork(boat, QStringLiteral("Larga"), day(9), on(works::engineChosen(engine)));
    // Read again so the expected text is built from what was actually stored, whatever length the
    // fields kept, and not from long60.
    QVERIFY(regdata::readEngine(engine));
    const QString whole = QStringLiteral("Realizada en motor ") + MOT::MARCA.get() + QLatin1Char(' ') + MOT::MODELO.get()
        + QStringLiteral(" Nro. serie: ") + MOT::NROSERIE.get();
    // Guards the test itself: with 100 characters or fewer, left(100) would be the whole line and
    // the cut would go unproved. With all three texts kept in full the line would have 19 + 60 + 1
    // + 60 + 13 + 60 = 213.
    QVERIFY(whole.size() > 100);
    wholeYear();
    ui::callProcedure(QStringLiteral("PrintTareasRealizadas"));
    // QStringList::contains compares entire items, so a line printed longer or shorter than 100
    // characters does not match.
    QVERIFY(texts(fixture.printing().lastPreview()).contains(whole.left(100)));
    // The engine listing carries the object in its heading instead of under each work, and the
    // same limit of 100 applies there.
    MOT::CODIDENTMOT = engine;
    ui::callProcedure(QStringLiteral("PrintTareasxMotor"));
    const QString title = QStringLiteral("Realizadas en el motor ") + MOT::MARCA.get() + QLatin1Char(' ')
        + MOT::MODELO.get() + QStringLiteral(" Nro. serie: ") + MOT::NROSERIE.get();
    QVERIFY(title.size() > 100);
    QVERIFY(texts(fixture.printing().lastPreview()).contains(title.left(100)));
}

void WorksReportsTest::supplierBeginning_data()
{
    QTest::addColumn<QString>("beginning");
    QTest::addColumn<QStringList>("works");
    // A blank beginning does not mean every supplier: it selects only works that name none, and
    // only those of the current boat, so "Ajena sin proveedor" stays out.
    QTest::newRow("blank: the owner's works") << "" << QStringList{"Limpieza"};
    // "jos" has to find both "José Pérez" and "JOSEFA SRL".
    QTest::newRow("a beginning, case and accents ignored") << "jos" << QStringList{"Motor", "Pintura"};
    QTest::newRow("a whole name and the longer ones") << "ABC" << QStringList{"Velas", "Casco"};
    // "pe" finds "Peña", whose third letter lies outside plain a to z, but not "José Pérez", where
    // the letters are not at the start.
    QTest::newRow("names going on with ñ") << "pe" << QStringList{"Otro"};
}

void WorksReportsTest::supplierBeginning()
{
    QFETCH(QString, beginning);
    QFETCH(QStringList, works);
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    // Works in two steps: the supplier is registered at once, while the argument is evaluated and
    // so before putWork runs, and the returned callback later writes the name into the work.
    const auto by = [](const char* supplier) {
        test::supplierNamed(QString::fromUtf8(supplier));
        // Only the pointer is captured, which holds because the callers pass string literals; a
        // temporary buffer could be gone by the time the callback runs.
        return [supplier] { TRA::PROVEEDOR = QString::fromUtf8(supplier); };
    };
    putWork(boat, QStringLiteral("Limpieza"), day(1));
    putWork(boat, QStringLiteral("Motor"), day(2), by("José Pérez"));
    putWork(boat, QStringLiteral("Pintura"), day(3), by("JOSEFA SRL"));
    putWork(boat, QStringLiteral("Velas"), day(4), by("ABC"));
    putWork(boat, QStringLiteral("Casco"), day(5), by("ABC Marine"));
    putWork(boat, QStringLiteral("Otro"), day(6), by("Peña"));
    // Same supplier as "Velas" but on the other boat, so the "ABC" row also proves the limit to
    // the current boat.
    putWork(other, QStringLiteral("Ajena"), day(6), by("ABC"));
    putWork(other, QStringLiteral("Ajena sin proveedor"), day(6));
    wholeYear();
    MOD::PROVE = beginning;
    MOD::PROVEF = beginning;
    ui::callProcedure(QStringLiteral("PrintTareasxProveedor"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QCOMPARE(printed(d, {"Limpieza", "Motor", "Pintura", "Velas", "Casco", "Otro", "Ajena", "Ajena sin proveedor"}),
             works);
    QVERIFY(d.pages.first().contains(QStringLiteral("Listado de tareas realizadas x un contratista")));
    // Skipped for a blank beginning, as valueAfter would then return whatever text happens to
    // follow the label.
    if (!beginning.isEmpty())
        QCOMPARE(valueAfter(d, QStringLiteral("Contratista:")), beginning);
}

void WorksReportsTest::totals_data()
{
    QTest::addColumn<QStringList>("costs");
    QTest::addColumn<QString>("total");
    // 0.10 has no exact binary form, so adding it 300 times calls for decimal arithmetic to reach
    // exactly 30.00.
    QStringList cents;
    for (int i = 0; i < 300; ++i)
        cents << QStringLiteral("0.10");
    QTest::newRow("three hundred tenths, exactly") << cents << "30.00";
    QTest::newRow("all zero") << QStringList{"0", "0"} << "0.00";
    // 999999999.99 + 0.01 makes 1000000000.00, and -0.5 brings it to 999999999.50: the sum may
    // pass through one more digit than the result, and negative prices count.
    QTest::newRow("large and small") << QStringList{"999999999.99", "0.01", "-0.5"} << "999999999.50";
}

void WorksReportsTest::totals()
{
    QFETCH(QStringList, costs);
    QFETCH(QString, total);
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    {
        // One transaction around all the inserts avoids a commit for each of up to 300 works. It
        // is committed, and its block left, before the listing is called.
        db::Transaction t;
        for (const QString& cost : costs)
            putWork(boat, QStringLiteral("Trabajo"), day(1), [cost] { TRA::PRECIO = *db::Dec::parse(cost); });
        QVERIFY(t.commit());
    }
    wholeYear();
    ui::callProcedure(QStringLiteral("PrintTodasTareas"));
    QCOMPARE(valueAfter(fixture.printing().lastPreview(), QStringLiteral("Total Final:")), total);
}

void WorksReportsTest::nothingToList_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<bool>("periodBackwards");
    QTest::addColumn<int>("engine");   // 0 none, 1 the boat's, 2 the other boat's
    // With the limits swapped no date can fall inside, so the listing is empty although the fleet
    // has works.
    QTest::newRow("first day after the last") << "PrintTodasTareas" << true << 0;
    QTest::newRow("supplier listing, first day after the last") << "PrintTareasxProveedor" << true << 0;
    QTest::newRow("engine listing without an engine") << "PrintTareasxMotor" << false << 0;
    QTest::newRow("sector listing without a sector") << "PrintTareasxSectores" << false << 0;
    QTest::newRow("another boat's engine") << "PrintTareasxMotor" << false << 2;
}

void WorksReportsTest::nothingToList()
{
    QFETCH(QString, listing);
    QFETCH(bool, periodBackwards);
    QFETCH(int, engine);
    test::Fixture fixture;
    const Fleet f = addFleet();
    const qint32 otherEngine = regdata::addEngine(f.other, 1);
    // The other boat's engine gets a work inside the period, so an empty result in the last row
    // can only come from the limit to the current boat.
    putWork(f.other, QStringLiteral("Ajena del motor ajeno"), day(3), on(works::engineChosen(otherEngine)));
    wholeYear();
    if (periodBackwards) {
        MOD::DESDE = day(31, 12);
        MOD::HASTA = day(1, 1);
    }
    // Empties the engine and sector buffers, where addFleet() may have left ids, so the rows
    // without an object really have none. The other boat's engine is set after this, or it would
    // be wiped.
    MOTORES.clear();
    SECTORES.clear();
    if (engine == 2)
        MOT::CODIDENTMOT = otherEngine;
    ui::callProcedure(listing);
    // Compares the full list of messages: exactly one, and no preview opened beside it.
    QCOMPARE(fixture.port().texts(), QStringList{"No hay registros disponibles para procesar."});
    QVERIFY(fixture.printing().previews().isEmpty());
}

void WorksReportsTest::pdf_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("by supplier") << "PrintTareasxProveedor"
                                 << QStringList{"Listado de tareas realizadas x un contratista", "Contratista:",
                                                "Descripción del trabajo", "Realizada en Sentina", "Total Final: 0.00"};
    QTest::newRow("by component") << "PrintTareasxMotor"
                                  << QStringList{"Listado de tareas realizadas", "Realizadas en el motor Motor 2",
                                                 "Aceite", "Fuelle", "Total Final: 0.00"};
}

void WorksReportsTest::pdf()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, expected);
    // The text is read back with an external tool; checking for it first gives a clear message
    // instead of an obscure failure on empty text.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "pdftotext is missing: run scripts/setup");
    test::Fixture fixture;
    const Fleet f = addFleet();
    wholeYear();
    // Both choices are set for either row: the blank supplier serves the supplier listing,
    // selecting the works without one, and the engine id serves the component listing.
    MOD::PROVE.clear();
    MOT::CODIDENTMOT = f.engine;
    ui::callProcedure(listing);
    const QString file = fixture.path(QStringLiteral("trabajos.pdf"));
    QVERIFY(ui::writePdf(fixture.printing().lastPreview(), file));
    // simplified() turns every run of blanks and line ends into one blank, so a label and its
    // value match as "Total Final: 0.00" whatever gap the layout leaves. Expected texts must
    // therefore hold single blanks only, which is why the engine heading stops before its double
    // blank.
    const QString text = test::pdfText(file).simplified();
    for (const QString& e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" in ") + text));
    QVERIFY(text.contains(QStringLiteral("Dalmora")));
    QVERIFY(text.contains(QStringLiteral("Hoja 1")));
}

// The moc output is included after this because a Q_OBJECT class defined in a .cpp needs its
// generated code in the same translation unit, below the class.
KELN_TEST_MAIN(WorksReportsTest)
#include "tst_works_reports.moc"
