// The boat's data sheet: its words for coded values, what it prints of the boat,
// its engines and legs in service, and the listings that follow it.
#include "inventory_data.h"
#include "testsupport/version_now.h"
#include "plan/boat_sheet_texts.h"
#include "testsupport/test_main.h"

#include "platform/ui/process.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_renderer.h"
#include "testsupport/fixture.h"
#include "testsupport/pdf_text.h"
#include "testsupport/written.h"

#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using sys::Benign;
using namespace inventorydata;

namespace {

// The tests use this one spelling to call the procedure and to recognise its process in the batch
// hook, which compares it with procedureName().
const QString sheet = QStringLiteral("ListadodelBarco");
// A removal date other than 0 is what makes an engine or a leg retired in these tests; 0 leaves it
// in service.
const qint32 gone = db::dayNumber(2024, 6, 30);

// Albatros, current, bought new with hours and distance on its record; an engine
// in service with a leg in service and a retired one; a retired engine with a leg;
// one installed item of each listing that follows the sheet.
qint32 addDocumentedBoat()
{
    // The units are global settings and not part of the boat's record, so they are set here:
    // expected texts such as "0.00 kms." and "12.50 mts.2" carry them.
    GLO::UNIDLONG = "mts.";
    GLO::UNIDISTAN = "kms.";
    GLO::UNIVOL = "lts";
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Albatros"));
    // Brings the stored record back into the BAR buffer, so that the assignments below change this
    // boat and the Update further down writes them to it. An id of 0 stands for a failure.
    if (!regdata::readBoat(boat))
        return 0;
    BAR::ESTADOCPRA = "N";
    // The hours and distance at purchase are deliberately not zero: only then does a printed
    // "0.00" show that the sheet holds them back for a boat bought new.
    BAR::HORASINICIO = regdata::dec("120.30");
    BAR::KMINICIO = regdata::dec("450.75");
    BAR::HSACTUAL = regdata::dec("310.15");
    BAR::REGISTRO = "REY";
    BAR::NROREGISTRO = "1234";
    BAR::DOBLECOMAND = "X";
    BAR::GPS = "X";
    BAR::TIPOMOTOR = "P";
    BAR::TIPO = regdata::addType(QStringLiteral("Crucero"), false);
    test::written(Access::BARCOS.Update(test::versionNow(Access::BARCOS)));
    const qint32 engine = regdata::addEngine(boat, 1);
    const qint32 retired = regdata::addEngine(boat, 2, gone);
    // The fields set after addLeg go to the leg it has just added, which is still the current
    // record when Update runs. The lambda returns nothing, as QCOMPARE needs; a failed comparison
    // leaves only the lambda, and the function goes on building the boat.
    const auto leg = [](qint32 onEngine, const char* brand, qint32 uninstalled) {
        regdata::addLeg(onEngine);
        PAT::MARCA = brand;
        PAT::FECBAJA = uninstalled;
        QCOMPARE(Access::PATAS.Update(test::versionNow(Access::PATAS)), sys::Benign);
    };
    // Three cases: a leg that must print, one left out for its own removal date, and one left out
    // for its engine's. "Retirada" has no removal date, so only the retired engine can keep it off
    // the sheet.
    leg(engine, "Bravo", 0);
    leg(engine, "Vieja", gone);
    leg(retired, "Retirada", 0);

    // The same class serves the accessory and the secondary engine. Each listing after the sheet
    // needs at least one record, since one with nothing to list gives no preview.
    const qint32 klass = regdata::addClass(QStringLiteral("Radio VHF"));
    regdata::addAccessory(boat, klass, QStringLiteral("Icom"));
    regdata::addSecondaryEngine(boat, klass);
    regdata::addEquipment(boat, QStringLiteral("Chalecos"));
    addItem({boat, QStringLiteral("Grilletes"), 0, "12"});
    return boat;
}

// Joins the texts of the sheet's pages into one flat list in page order, passing over the previews
// of the listings that follow. Callers rely on neighbours in it, such as a value right after its
// label. The list is empty when the sheet had no preview.
QStringList sheetTexts(test::Fixture& fixture)
{
    QStringList texts;
    for (const ui::ReportDocument& doc : fixture.printing().previews())
        if (doc.title == QStringLiteral("Ficha de la embarcación"))
            for (const ui::Page& page : doc.pages)
                texts += page.texts();
    return texts;
}

// Keeps the order in which the fixture holds the previews, so a comparison checks which documents
// came out and also their sequence.
QStringList previewTitles(test::Fixture& fixture)
{
    QStringList titles;
    for (const ui::ReportDocument& doc : fixture.printing().previews())
        titles << doc.title;
    return titles;
}

// The sheet must stay first: the tests take mid(1) for what is left after a cancelled sheet and
// mid(0, 1) for the sheet alone. The space that ends "Listado de accesorios " counts in the
// comparison.
const QStringList documentation{"Ficha de la embarcación", "Listado de motores secundarios instalados",
                                "Listado de accesorios ", "Listado de elementos del armamento",
                                "Listado alfabético de inventario"};

} // namespace

// Checks the sheet at two levels: the plan functions that word single values are called directly,
// and the whole sheet is run through callProcedure and read back from its previews. Each test that
// runs the sheet makes its own Fixture first and then its boat, so no test depends on the records
// or previews of another.
class BoatSheetTest : public QObject {
    Q_OBJECT
private slots:
    void codedValues_data();
    void codedValues();
    void sailArea_data();
    void sailArea();
    void registrationPrintedWhole_data();
    void registrationPrintedWhole();
    void boatBoughtNewPrintsNoUseAtPurchase();
    void onlyEnginesAndLegsInService();
    void sailAreaLineOnlyWhenSet_data();
    void sailAreaLineOnlyWhenSet();
    void listingsFollowInOrder_data();
    void listingsFollowInOrder();
    void partsWithNothingToListAreLeftOutUnsaid();
    void pdfOfTheSheet();
};

// The empty codes differ in outcome: without a condition the boat reads "Usado" and without a
// double command "Simple", while an empty fuel or propulsion stays empty.
void BoatSheetTest::codedValues_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("double command") << "command" << "X" << "Doble";
    QTest::newRow("single command") << "command" << "" << "Simple";
    QTest::newRow("bought new") << "condition" << "N" << "Nuevo";
    QTest::newRow("bought used") << "condition" << "U" << "Usado";
    QTest::newRow("no condition") << "condition" << "" << "Usado";
    QTest::newRow("electric") << "fuel" << "E" << "Eléctrico";
    QTest::newRow("petrol") << "fuel" << "N" << "Nafta";
    QTest::newRow("diesel") << "fuel" << "D" << "Diesel";
    QTest::newRow("gas") << "fuel" << "G" << "Gas";
    QTest::newRow("no fuel") << "fuel" << "" << "";
    QTest::newRow("inboard") << "propulsion" << "I" << "Interna";
    QTest::newRow("inboard with leg") << "propulsion" << "P" << "Interna con pata";
    QTest::newRow("outboard") << "propulsion" << "F" << "Fuera de borda";
    QTest::newRow("sail") << "propulsion" << "V" << "Vela";
    QTest::newRow("no propulsion") << "propulsion" << "" << "";
}

void BoatSheetTest::codedValues()
{
    QFETCH(QString, function);
    QFETCH(QString, code);
    QFETCH(QString, text);
    // The keys must cover every name in the "function" column: value() gives an empty
    // std::function for an unknown key, and calling that throws.
    const QHash<QString, std::function<QString(const QString&)>> f{
        {"command", plan::commandText},
        {"condition", plan::purchaseConditionText},
        {"fuel", plan::fuelText},
        {"propulsion", plan::propulsionText}};
    QCOMPARE(f.value(function)(code), text);
}

// An area of 0 gives no text at all. Otherwise the area takes two decimals, so "40" becomes
// "40.00", and the 2 of the square goes straight after the unit, full stop included: "mts." gives
// "mts.2".
void BoatSheetTest::sailArea_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << "0" << "mts." << "";
    QTest::newRow("12.50 mts.") << "12.50" << "mts." << "Sup. vélica: 12.50 mts.2";
    QTest::newRow("a short unit") << "40" << "m" << "Sup. vélica: 40.00 m2";
}

void BoatSheetTest::sailArea()
{
    QFETCH(QString, area);
    QFETCH(QString, unit);
    QFETCH(QString, text);
    QCOMPARE(plan::sailAreaText(regdata::dec(qPrintable(area)), unit), text);
}

// The first registry carries trailing spaces that must not reach the text: "REY       " and "1234"
// give "REY - 1234". The other rows use numbers of 20 characters, and the last adds ten of the
// letter M to take up the most width.
void BoatSheetTest::registrationPrintedWhole_data()
{
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("printed");
    QTest::newRow("short") << "REY       " << "1234" << "REY - 1234";
    QTest::newRow("a number of 20") << "MATRÍCULA" << "N-123456789012345678" << "MATRÍCULA - N-123456789012345678";
    QTest::newRow("both full, the registry in wide letters")
        << "MMMMMMMMMM" << "NW-12345678901234567" << "MMMMMMMMMM - NW-12345678901234567";
}

// The registry and its number print whole, however long the two fields let them be.
void BoatSheetTest::registrationPrintedWhole()
{
    QFETCH(QString, registry);
    QFETCH(QString, number);
    QFETCH(QString, printed);
    // The wording is checked on the function before the sheet is run, so a failure further down
    // points to the printing and not to the joining of the two fields.
    QCOMPARE(plan::registrationText(registry, number), printed);
    test::Fixture fixture;
    const qint32 boat = addDocumentedBoat();
    QVERIFY(regdata::readBoat(boat));
    BAR::REGISTRO = registry;
    BAR::NROREGISTRO = number;
    test::written(Access::BARCOS.Update(test::versionNow(Access::BARCOS)));
    ui::callProcedure(sheet);
    const QStringList texts = sheetTexts(fixture);
    // indexOf looks for a whole text equal to the label, and the value is expected as the next
    // one. value() below gives an empty string past the end, so a missing value fails the
    // comparison without an index out of range.
    const qsizetype label = texts.indexOf(QStringLiteral("Registro:"));
    QVERIFY(label >= 0);
    QCOMPARE(texts.value(label + 1), printed);
}

// A boat bought new prints no hours and no distance at purchase; its record and the
// boat's buffer keep what they hold.
void BoatSheetTest::boatBoughtNewPrintsNoUseAtPurchase()
{
    test::Fixture fixture;
    const qint32 boat = addDocumentedBoat();
    QVERIFY(regdata::readBoat(boat));
    ui::callProcedure(sheet);
    // The buffer has to be looked at straight after the call: the readBoat near the end fills it
    // again from the record, and after that it could no longer show what the sheet left in it.
    QCOMPARE(BAR::HORASINICIO.get(), regdata::dec("120.30"));
    QCOMPARE(BAR::KMINICIO.get(), regdata::dec("450.75"));
    QCOMPARE(BAR::ESTADOCPRA.get(), QStringLiteral("N"));
    const QStringList texts = sheetTexts(fixture);
    for (const char* t : {"Condición:", "Nuevo", "0.00 hrs. de uso", "0.00 kms.", "310.15 hrs. de uso", "Tipo:",
                          "Crucero", "Registro:", "REY - 1234", "Comando:", "Doble", "Propulsión principal",
                          "Interna con pata", "Hoja    1", "Dalmora - Bitácora electrónica"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    // The hours at purchase must not appear anywhere, while the current 310.15, checked above,
    // still print.
    QVERIFY(!texts.contains(QStringLiteral("120.30 hrs. de uso")));
    // the mark in the box of the GPS, which the boat has, and in no other
    const qsizetype gps = texts.indexOf(QStringLiteral("Tiene GPS"));
    // A box's mark comes just before its label. An X for the radar would fall between "Tiene GPS"
    // and "Tiene Radar" and shift the four texts, so this one comparison covers the neighbouring
    // boxes too.
    QCOMPARE(texts.mid(gps - 1, 4), (QStringList{"X", "Tiene GPS", "Tiene Radar", "Tiene VHF"}));
    QVERIFY(regdata::readBoat(boat));
    QCOMPARE(BAR::HORASINICIO.get(), regdata::dec("120.30"));
}

// A retired engine prints neither itself nor its legs; a retired leg of an engine
// in service is left out.
void BoatSheetTest::onlyEnginesAndLegsInService()
{
    test::Fixture fixture;
    addDocumentedBoat();
    ui::callProcedure(sheet);
    const QStringList texts = sheetTexts(fixture);
    // Counting the heading catches an engine block printed without its brand, which a search for
    // "Motor 2" alone would miss. The leg's heading is counted for the same reason.
    QCOMPARE(texts.count(QStringLiteral("Detalle del motor")), 1);
    QVERIFY(texts.contains(QStringLiteral("Motor 1")));
    QVERIFY(!texts.contains(QStringLiteral("Motor 2")));
    QCOMPARE(texts.count(QStringLiteral("Datos de la pata")), 1);
    QVERIFY(texts.contains(QStringLiteral("Bravo")));
    QVERIFY(!texts.contains(QStringLiteral("Vieja")));
    QVERIFY(!texts.contains(QStringLiteral("Retirada")));
    QVERIFY(texts.contains(QStringLiteral("Diesel")));
    QVERIFY(!texts.contains(QStringLiteral("0000")));   // neither has a year: "Año:" blank
    // the engine's block before its leg's
    QVERIFY(texts.indexOf(QStringLiteral("Motor 1")) < texts.indexOf(QStringLiteral("Bravo")));
}

void BoatSheetTest::sailAreaLineOnlyWhenSet_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("line");
    QTest::newRow("no sail area") << "0" << "";
    QTest::newRow("12.50") << "12.50" << "Sup. vélica: 12.50 mts.2";
}

void BoatSheetTest::sailAreaLineOnlyWhenSet()
{
    QFETCH(QString, area);
    QFETCH(QString, line);
    test::Fixture fixture;
    const qint32 boat = addDocumentedBoat();
    QVERIFY(regdata::readBoat(boat));
    BAR::SUPVELICA = regdata::dec(qPrintable(area));
    // Clearing the double command lets the same run check the other wording, "Simple", at the end.
    BAR::DOBLECOMAND = "";
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
    GLO::UNIDLONG = "mts.";
    ui::callProcedure(sheet);
    const QStringList texts = sheetTexts(fixture);
    // filter() finds any text that contains the words, so for an area of 0 even a bare label
    // without a figure would fail. For 12.50 exactly one such line may appear.
    QCOMPARE(texts.filter(QStringLiteral("Sup. vélica")), line.isEmpty() ? QStringList() : QStringList{line});
    QVERIFY(texts.contains(QStringLiteral("Simple")));
}

void BoatSheetTest::listingsFollowInOrder_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("after the sheet's preview") << false;
    QTest::newRow("after the sheet was cancelled") << true;
}

// Secondary engines, accessories, equipment and inventory follow the sheet, each
// with its own progress window and preview, also when the sheet was cancelled.
void BoatSheetTest::listingsFollowInOrder()
{
    QFETCH(bool, cancelled);
    test::Fixture fixture;
    addDocumentedBoat();
    QStringList processes;
    // The hook is called repeatedly during a process, so a name is added only when it differs from
    // the last one. A process that came back after another would be listed twice and fail the
    // comparison.
    ui::Process::setBatchHook([&](ui::Process& p) {
        if (processes.isEmpty() || processes.last() != p.procedureName())
            processes << p.procedureName();
        // Cancels as a user would, from the progress window, and only for the sheet: the four
        // listings must still run to their end.
        if (cancelled && p.procedureName() == sheet)
            QTest::mouseClick(p.progressWindow()->cancelButton(), Qt::LeftButton);
    });
    ui::callProcedure(sheet);
    // The hook outlives this call and holds references to local variables, so it has to be removed
    // before the function ends.
    ui::Process::setBatchHook({});
    QCOMPARE(processes, (QStringList{"ListadodelBarco", "PrintMotorSec", "PrintAccesorios", "PrintEquipamiento",
                                     "PrintInventarioAlfa"}));
    QCOMPARE(previewTitles(fixture), cancelled ? documentation.mid(1) : documentation);
    QVERIFY(fixture.port().isEmpty());
}

// A boat with nothing to list after its sheet (no secondary engine, accessory,
// equipment or inventory) gets its sheet alone, and no notice that the parts it
// has nothing for found nothing.
void BoatSheetTest::partsWithNothingToListAreLeftOutUnsaid()
{
    test::Fixture fixture;
    // The boat is made current and given nothing else, so each of the four listings comes up
    // empty.
    worksdata::currentBoat(QStringLiteral("Desnudo"));
    ui::callProcedure(sheet);
    QCOMPARE(previewTitles(fixture), documentation.mid(0, 1));
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join(u'\n')));
    // a listing called alone still says it found nothing
    ui::callProcedure(QStringLiteral("PrintAccesorios"));
    // The list must hold exactly this one notice, which also confirms that the run of the whole
    // sheet added none.
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("No hay registros disponibles para procesar.")});
}

// Follows the sheet one step further, from its preview to a PDF file and back to text through the
// external tool pdftotext, without which the test fails at once.
void BoatSheetTest::pdfOfTheSheet()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing: run scripts/setup");
    test::Fixture fixture;
    addDocumentedBoat();
    ui::callProcedure(sheet);
    QCOMPARE(previewTitles(fixture), documentation);
    const QString pdf = fixture.path(QStringLiteral("ficha.pdf"));
    // The titles compared above ensure that there is a preview and that the first one is the
    // sheet.
    QVERIFY(ui::writePdf(fixture.printing().previews().first(), pdf));
    // simplified() turns each run of spaces and line breaks into one space, so a label and its
    // value can be searched as one phrase, and the page text "Hoja    1" is "Hoja 1" here.
    const QString text = test::pdfText(pdf).simplified();
    for (const char* e : {"Ficha de la embarcación", "Tipo: Crucero", "Registro: REY - 1234", "Nombre: Albatros",
                          "Condición: Nuevo", "Datos del casco", "Medidas", "Comodidades", "Motorización",
                          "Detalle del motor", "Marca: Motor 1", "Datos de la pata", "Marca: Bravo",
                          "Combustible utilizado: Diesel", "Hoja 1", "Dalmora - Bitácora electrónica"})
        QVERIFY2(text.contains(QString::fromUtf8(e)), qPrintable(QString::fromUtf8(e) + "\nin: " + text));
}

// The class with Q_OBJECT is declared in this source file, so the moc output is included below it.
KELN_TEST_MAIN(BoatSheetTest)
#include "tst_boat_sheet.moc"
