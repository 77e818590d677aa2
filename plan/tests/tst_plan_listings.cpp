// The printed plan: the eight listings and the three task sheets, read on their
// pages and, once per family, back from a PDF.
#include "plan_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "platform/db/calendar.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_renderer.h"
#include "testsupport/fixture.h"
#include "testsupport/pdf_text.h"
#include "testsupport/written.h"
#include "works/plan_pictures.h"

#include <QStandardPaths>
#include <QTest>

using namespace plandata;

namespace {

// The names tasksOf looks for. "De otro barco", the task of the other boat, is not among them; the
// PDF test searches for that one by itself.
const QStringList taskNames{"Antifouling", "Cambio de aceite", "Filtro de la bomba", "Impulsor", "Nunca más",
                            "Por distancia", "Sin fecha", "Motor sin fecha"};

// A plan with something for every member: the current boat read into its buffer,
// as the calling list leaves it.
struct Plan {
    // Ids of the records the tests go back to: antifouling is the row that gets steps and spares,
    // never is the finished row, whose state is "F".
    qint32 boat = 0;
    qint32 engine = 0;
    qint32 antifouling = 0;
    qint32 never = 0;
};

// Stores nine plan rows: seven open ones of Alondra, one finished and one of another boat. Of the
// seven, four are overdue: one by date, two by hours and one by distance. The expected lists, page
// counts and picture counts in the tests below all rest on these numbers, so a row added here
// changes them.
Plan addPlan()
{
    Plan p;
    const qint32 today = db::today();
    p.boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    // The boat has to be in its buffer before the counters are set, because the update writes the
    // record from there.
    regdata::readBoat(p.boat);
    BAR::HSACTUAL = regdata::dec("120.30");
    BAR::KMACTUALES = regdata::dec("800");
    // The counters must be stored and not just set: 120.30 hours pass the next reading of 120, and
    // 800 passes the next distance of 700.
    test::written(Access::BARCOS.Update(test::versionNow(Access::BARCOS)));
    // The distance unit the listings print, as in "Cada: 500 kms.".
    GLO::UNIDISTAN = "kms.";
    p.engine = regdata::addEngine(p.boat, 1);
    const qint32 part = worksdata::addPart(p.engine, 0, 0, worksdata::addPartClass(QStringLiteral("Bomba")),
                                           QStringLiteral("Jabsco"));
    // overdue by date, done long ago
    p.antifouling = addRow({.boat = p.boat, .nextDate = today - 3, .task = worksdata::addTask("Antifouling"),
                            .periods = "S"},
                           [&] { PRO::ULTFECHA = today - 200; });
    // overdue by hours, done more recently
    addRow({.boat = p.boat, .nextDate = today + 30, .everyHours = 100, .nextHours = 120,
            .task = worksdata::addTask("Cambio de aceite"), .engine = p.engine},
           [&] { PRO::ULTFECHA = today - 20; });
    // Filed on a part and not on an engine; the part sits on the engine, which gives the listing
    // its second line about the host.
    addRow({.boat = p.boat, .nextDate = today + 10, .task = worksdata::addTask("Filtro de la bomba"), .part = part});
    // on an engine the register no longer holds
    addRow({.boat = p.boat, .nextDate = today + 20, .task = worksdata::addTask("Impulsor"), .engine = p.engine + 50});
    // Its date passed nine days ago, but the state "F" keeps it out of the listings and of the
    // sheets for all tasks. Only the sheet of a chosen row prints it.
    p.never = addRow({.boat = p.boat, .nextDate = today - 9, .state = "F", .task = worksdata::addTask("Nunca más")});
    // The date is 40 days ahead, so it is the distance that makes this row overdue: 700 is below
    // 800.
    addRow({.boat = p.boat, .nextDate = today + 40, .everyDistance = 500, .nextDistance = 700,
            .task = worksdata::addTask("Por distancia")});
    // Neither date nor interval, so nothing can make it overdue; it still belongs to the full
    // listings.
    addRow({.boat = p.boat, .task = worksdata::addTask("Sin fecha")});
    // The next reading is left at 0, which 120.30 hours have passed, so the interval alone makes
    // this row overdue.
    addRow({.boat = p.boat, .everyHours = 100, .task = worksdata::addTask("Motor sin fecha"), .engine = p.engine});
    // Overdue as well, so only the choice by boat can keep it off the pages.
    addRow({.boat = regdata::addBoat(QStringLiteral("Otra")), .nextDate = today - 1,
            .task = worksdata::addTask("De otro barco")});
    // Adding the other boat may have changed the boat buffer; reading Alondra again makes it the
    // current boat the print procedures start from.
    regdata::readBoat(p.boat);
    return p;
}

// The texts of every page, their trailing blanks and empty ones left out.
QStringList allTexts(const ui::ReportDocument& d)
{
    QStringList out;
    for (const ui::Page& page : d.pages)
        for (const QString& t : page.texts())
            if (!t.trimmed().isEmpty())
                out << t.trimmed();
    return out;
}

// The tasks a document prints, in order.
QStringList tasksOf(const ui::ReportDocument& d)
{
    // A text counts only when it equals a task name as a whole, so a name inside a longer line is
    // passed over. A task printed twice appears twice, which makes the comparisons catch repeated
    // rows too.
    QStringList out;
    for (const QString& t : allTexts(d))
        if (taskNames.contains(t))
            out << t;
    return out;
}

QList<QImage> imagesOf(const ui::Page& page)
{
    QList<QImage> out;
    for (const ui::PageItem& item : page.items)
        if (item.kind == ui::PageItem::Kind::Image)
            out << item.image;
    return out;
}

// Loads the expected picture from the path the program itself uses. QImage compares by content, so
// the tests can hold it against the image found on a page.
QImage picture(const char* file)
{
    return QImage(works::planPicturePath(QString::fromLatin1(file)));
}

} // namespace

class PlanListingsTest : public QObject {
    Q_OBJECT
private slots:
    void members_data();
    void members();
    void rowLines();
    void stepsAndSparesInKeyOrder();
    void emptySelection_data();
    void emptySelection();
    void sheets();
    void everySheetOnItsOwnPage();
    void pdfOfEachFamily_data();
    void pdfOfEachFamily();
};

void PlanListingsTest::members_data()
{
    // The first column is the name handed to callProcedure. The last one tells the six wide
    // listings from the two by counter, which also differ in zoom and in their date caption.
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("tasks");
    QTest::addColumn<bool>("pageWidth");
    // All seven open tasks; "Nunca más" is missing because it is finished.
    const QStringList alphabetical{"Antifouling", "Cambio de aceite", "Filtro de la bomba", "Impulsor",
                                   "Motor sin fecha", "Por distancia", "Sin fecha"};
    // marked as the listing starts (next hours 0 with an interval are below the
    // meter), by the date last done, never first
    const QStringList overdue{"Por distancia", "Motor sin fecha", "Antifouling", "Cambio de aceite"};
    // The dates behind this order are none, none, today - 3, + 10, + 20, + 30 and + 40. Rows
    // without a date come first, here in the order addPlan stored them.
    const QStringList byNextDate{"Sin fecha", "Motor sin fecha", "Antifouling", "Filtro de la bomba", "Impulsor",
                                 "Cambio de aceite", "Por distancia"};
    QTest::newRow("summary") << "PrintProgMante" << "Listado resumido del plan de mantenimiento progamado"
                             << alphabetical << true;
    QTest::newRow("detailed") << "PrintProgManteDeta" << "Listado detallado del plan de mantenimiento progamado"
                              << alphabetical << true;
    QTest::newRow("overdue") << "PrintProgManteAtrasado" << "Listado del plan de mantenimiento progamado atrasado"
                             << overdue << true;
    QTest::newRow("overdue detailed") << "PrintProgManteAtrasadoDeta"
                                      << "Listado detallado del plan de mantenimiento progamado atrasado" << overdue
                                      << true;
    QTest::newRow("pending") << "PrintProgManteporHacer" << "Plan de mantenimiento progamado" << byNextDate << true;
    QTest::newRow("pending detailed") << "PrintProgManteporHacerDeta"
                                      << "Listado detallado del plan de mantenimiento progamado" << byNextDate << true;
    // next hours 0 with an interval is below the meter too
    QTest::newRow("by hours") << "PrintProgManteAtrasadoxHrs" << "Listado de tareas progamadas"
                              << QStringList{"Motor sin fecha", "Cambio de aceite"} << false;
    // Of the overdue tasks only this one has a distance interval; those late by date or by hours
    // stay out.
    QTest::newRow("by distance") << "PrintProgManteAtrasadoxKms" << "Listado de tareas progamadas"
                                 << QStringList{"Por distancia"} << false;
}

void PlanListingsTest::members()
{
    QFETCH(QString, procedure);
    QFETCH(bool, pageWidth);
    test::Fixture fixture;
    // The ids are not needed here: the procedure is called by name alone and works on the boat
    // addPlan leaves current.
    addPlan();
    ui::callProcedure(procedure);
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    // QTEST compares with the column of that name in the current data row, so these two need no
    // QFETCH.
    QTEST(d.title, "title");
    QTEST(tasksOf(d), "tasks");
    QCOMPARE(d.zoom, pageWidth ? ui::ReportDocument::Zoom::PageWidth : ui::ReportDocument::Zoom::Default);
    const QStringList texts = allTexts(d);
    QVERIFY(texts.contains(QStringLiteral("Embarcación:")));
    QVERIFY(texts.contains(QStringLiteral("Alondra")));
    QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.simplified() == u"Hoja 1"; }));
    QVERIFY(texts.contains(QStringLiteral("Dalmora")));
    // Each listing carries one of the two captions and not the other. The texts are compared
    // whole, so "Fecha de impresión:" does not pass for "Fecha:".
    QCOMPARE(texts.contains(QStringLiteral("Fecha de impresión:")), pageWidth);
    QCOMPARE(texts.contains(QStringLiteral("Fecha:")), !pageWidth);
    QVERIFY(fixture.port().isEmpty());
}

// The period text at 38, the part line with its host's, a gone engine's captions,
// the overdue picture on a marked row only.
void PlanListingsTest::rowLines()
{
    test::Fixture fixture;
    addPlan();
    ui::callProcedure(QStringLiteral("PrintProgMante"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    const QStringList texts = allTexts(d);
    // The double blanks are part of the expected lines: an empty model leaves its caption with
    // nothing between it and the next. "En Motor:  Modelo:  Serie:" is the row whose engine id is
    // not in the register, where the engine's name is empty too.
    for (const char* line : {"Semestral", "Cada: 100 hrs.", "Cada: 500 kms.", "En Bomba Marca: Jabsco Modelo:  Serie:",
                             "En Motor: Motor 1 Modelo:  Serie:", "En Motor:  Modelo:  Serie:",
                             "Valor actual del cuenta horas", "Tareas ordenadas por orden alfabético"})
        QVERIFY2(texts.contains(QString::fromUtf8(line)), line);
    // the rows overdue by date, by hours (next hours 0 too) and by distance
    QCOMPARE(imagesOf(d.pages.first()).size(), 4);
    // The first picture on the page is the overdue one; rows without a mark add no picture at all.
    QCOMPARE(imagesOf(d.pages.first()).first(), picture("trffc10c.jpg"));
}

// Steps then spares in the order they were entered on the plan row, a row with both
// texts once in each group, no heading for a task with neither.
void PlanListingsTest::stepsAndSparesInKeyOrder()
{
    test::Fixture fixture;
    const Plan p = addPlan();
    // The arguments after the row are the entry's number, the step, the spare, the step's note and
    // the spare's note. The numbers run 3, 1, 2 against the order of entry, so the expected texts
    // show that this listing does not sort by number.
    addEntry(p.antifouling, 3, QStringLiteral("Lijar"), {}, QStringLiteral("a mano"));
    addEntry(p.antifouling, 1, QStringLiteral("Limpiar"), QStringLiteral("Pintura"));
    addEntry(p.antifouling, 2, {}, QStringLiteral("Lija 80"), {}, QStringLiteral("dos pliegos"));
    ui::callProcedure(QStringLiteral("PrintProgManteDeta"));
    const QStringList texts = allTexts(fixture.printing().lastPreview());
    // indexOf gives -1 for a missing text, so the check that follows also fails when either
    // heading is not printed.
    const qsizetype steps = texts.indexOf(QStringLiteral("Detalle de tareas de mano de obra a realizar"));
    const qsizetype spares = texts.indexOf(QStringLiteral("Detalle de repuestos necesarios"));
    QVERIFY(steps > 0 && spares > steps);
    // Each note comes straight after its own step or spare, and nothing may stand between the
    // heading and the first entry.
    QCOMPARE(texts.mid(steps + 1, 3), (QStringList{"Lijar", "a mano", "Limpiar"}));
    QCOMPARE(texts.mid(spares + 1, 3), (QStringList{"Pintura", "Lija 80", "dos pliegos"}));
    // Seven tasks are listed but only one has entries, so a second heading would belong to a task
    // without any.
    QCOMPARE(texts.count(QStringLiteral("Detalle de tareas de mano de obra a realizar")), 1);
}

// Takes in full and overdue listings, one by hours, the overdue sheets and the sheet of a chosen
// row, which all have to end in the same message.
void PlanListingsTest::emptySelection_data()
{
    QTest::addColumn<QString>("procedure");
    for (const char* p : {"PrintProgMante", "PrintProgManteAtrasado", "PrintProgManteAtrasadoxHrs",
                          "PrintFichasTareasProgManteAtrasadas", "PrintFichaProgMante"})
        QTest::newRow(p) << QString::fromLatin1(p);
}

void PlanListingsTest::emptySelection()
{
    QFETCH(QString, procedure);
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    // The boat's only row is finished, so the listings find nothing to print.
    addRow({.boat = boat, .nextDate = db::today() + 3, .state = "F", .task = worksdata::addTask("Nunca más")});
    PRO::CODINTMANTE = 99;   // a row that is gone
    ui::callProcedure(procedure);
    // With no rows there is no preview at all, not even an empty page, and exactly one message.
    QCOMPARE(fixture.printing().previews().size(), 0);
    QCOMPARE(fixture.port().captions(), QStringList{"No hay Registros"});
    QCOMPARE(fixture.port().last().text, QStringLiteral("No hay registros disponibles para procesar."));
}

// The chosen row's sheet whatever its state: the next due in words, the state's
// picture, the stub, steps by number, no heading without spares.
void PlanListingsTest::sheets()
{
    test::Fixture fixture;
    const Plan p = addPlan();
    // Entered as 2 and then 0 but expected as "Primero", "Segundo": unlike the detailed listing,
    // the sheet sorts its steps by number.
    addEntry(p.never, 2, QStringLiteral("Segundo"), {});
    addEntry(p.never, 0, QStringLiteral("Primero"), {});
    // Brings the finished row into the buffer, both for the update below and as the chosen row the
    // procedure prints.
    QVERIFY(readRow(p.never));
    PRO::PROXFECHA = db::dayNumber(2011, 3, 15);
    PRO::PROXHSUSO = 250;
    PRO::PROXKMUSO = 800;
    QCOMPARE(Access::PROGMANT.Update(test::versionNow(Access::PROGMANT)), sys::Benign);
    regdata::readBoat(p.boat);
    ui::callProcedure(QStringLiteral("PrintFichaProgMante"));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QCOMPARE(d.pageCount(), 1);
    const QStringList texts = allTexts(d);
    QVERIFY(texts.contains(QStringLiteral("Nunca más")));
    // All three limits appear, although the row was added without intervals and has a date. The
    // plan list's dueText is stricter: there a date replaces the rest, and a reading without an
    // interval says nothing. The numbers are padded to nine places, hence the wide gaps.
    QVERIFY(texts.contains(QStringLiteral("El 15/03/2011 ó a las       250 hrs. ó al llegar a       800 kms.")));
    QVERIFY(texts.contains(QStringLiteral("TALON PARA COMPLETAR AL MOMENTO DE REALIZAR LA TAREA")));
    const qsizetype steps = texts.indexOf(QStringLiteral("Detalle de tareas de mano de obra a realizar"));
    QVERIFY(steps > 0);
    QCOMPARE(texts.mid(steps + 1, 2), (QStringList{"Primero", "Segundo"}));
    QVERIFY(!texts.contains(QStringLiteral("Detalle de repuestos necesarios")));
    // The picture follows the state and not the dates: a next date in 2011 is long past, but a
    // finished row gets this one.
    QCOMPARE(imagesOf(d.pages.first()), QList<QImage>{picture("okay.jpg")});
}

// Every task still done on a page of its own, alphabetically, none after the last;
// the overdue ones with the overdue picture.
void PlanListingsTest::everySheetOnItsOwnPage()
{
    test::Fixture fixture;
    addPlan();
    ui::callProcedure(QStringLiteral("PrintFichasTareasProgMante"));
    const ui::ReportDocument& all = fixture.printing().lastPreview();
    // Nine rows less the finished one and the one of the other boat; an eighth page would mean a
    // page break after the last sheet.
    QCOMPARE(all.pageCount(), 7);
    QCOMPARE(tasksOf(all).first(), QStringLiteral("Antifouling"));
    QVERIFY(all.pages.at(6).contains(QStringLiteral("Sin fecha")));
    for (const ui::Page& page : all.pages)
        QVERIFY(page.contains(QStringLiteral("TALON PARA COMPLETAR AL MOMENTO DE REALIZAR LA TAREA")));
    // The overdue sheets keep the order of the overdue listing, by the date last done, and not the
    // alphabetical one used above.
    ui::callProcedure(QStringLiteral("PrintFichasTareasProgManteAtrasadas"));
    const ui::ReportDocument& overdue = fixture.printing().lastPreview();
    QCOMPARE(tasksOf(overdue), (QStringList{"Por distancia", "Motor sin fecha", "Antifouling", "Cambio de aceite"}));
    QCOMPARE(overdue.pageCount(), 4);
    // Exactly one picture on each page, so a sheet that took over its neighbour's would fail.
    for (const ui::Page& page : overdue.pages)
        QCOMPARE(imagesOf(page), QList<QImage>{picture("trffc10c.jpg")});
}

// The words are chosen to survive the layout of pdftotext. Label and value, two separate texts on
// the page in members(), read as one here, as in "Embarcación: Alondra"; the part's line is cut
// before its empty fields.
void PlanListingsTest::pdfOfEachFamily_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("listing") << "PrintProgMante"
                             << QStringList{"Listado resumido del plan de mantenimiento progamado",
                                            "Embarcación: Alondra", "Semestral", "Antifouling",
                                            "Fecha de impresión:", "Hoja 1"};
    QTest::newRow("detailed") << "PrintProgManteporHacerDeta"
                              << QStringList{"Tareas ordenadas por fecha de realización", "Sin fecha",
                                             "En Bomba Marca: Jabsco"};
    QTest::newRow("counter") << "PrintProgManteAtrasadoxHrs"
                             << QStringList{"Listado de tareas progamadas", "Fecha:",
                                            "(Tareas programadas al llegar a determinada hrs. de uso)",
                                            "Cada: 100hs. de uso"};
    QTest::newRow("sheets") << "PrintFichasTareasProgMante"
                            << QStringList{"Ficha de tarea del plan de mantenimiento programado",
                                           "Periodicidad de realización:", "Programada para realizar:",
                                           "Responsable de la realización:"};
}

void PlanListingsTest::pdfOfEachFamily()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, expected);
    // A missing tool fails the test with a hint instead of skipping it, so the PDF check cannot
    // drop out unnoticed.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing: run scripts/setup");
    test::Fixture fixture;
    addPlan();
    ui::callProcedure(procedure);
    QCOMPARE(fixture.printing().previews().size(), 1);
    const QString pdf = fixture.path(procedure + QStringLiteral(".pdf"));
    QVERIFY(ui::writePdf(fixture.printing().lastPreview(), pdf));
    // blanks as pdftotext lays them out do not matter; the words and their order do
    const QString text = test::pdfText(pdf).simplified();
    // Tells a PDF that gave no text at all from one that merely lacks a word.
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    for (const QString& e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral("\nin: ") + text));
    QVERIFY(!text.contains(QLatin1String("De otro barco")));
}

KELN_TEST_MAIN(PlanListingsTest)
#include "tst_plan_listings.moc"
