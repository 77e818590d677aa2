// The blank worksheets on their page model, and the window that prints them.
#include "boats/tests/register_data.h"
#include "data/dictionary.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/print_or_pdf.h"
#include "platform/ui/procedures.h"
#include "platform/ui/process.h"
#include "platform/ui/report_renderer.h"
#include "testsupport/fixture.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"
#include "works/worksheet.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPageSize>
#include <QTest>

namespace {

// One row of the table behind three tests. The procedure name is both what ui::callProcedure is
// given and the name of the test's data row, so a failure names its sheet.
struct SheetCase {
    const char* procedure;
    const char* title;   // empty: the sheet has none
    QStringList body;    // texts of its own that it prints
};

// A new sheet is covered by adding a row here: its pages are then checked for title, boat, body
// texts and margins, its blank print for left-over boat values, and its PDF for readable text. Two
// rows share the title FICHA DE DERROTERO, so only the procedure name tells them apart. The blank
// at the end of "PLANILLA DE GASTOS " belongs to the title.
const QList<SheetCase> sheetCases{
    {"PlanilladeTravesia",
     "FICHA DE REGISTRACIÓN DE TRAVESÍA",
     {"Nro. de Rol:", "VHF:", "Puerto de embarque:", "Tripulación", "Datos al momento de zarpar:", "Tanque 4:",
      "Anotaciones durante la travesía", "Notas y observaciones realizadas", "Datos al llegar a destino:",
      "Hrs. de travesía:"}},
    {"PlanilladeTarea",
     "FICHA DE TAREA DE MANTENIMIENTO",
     {"Tarea:", "Realizada sobre:", "Cuenta Kms./Millas:", "Responsable:", "Costo:", "Repuestos utilizados"}},
    {"PlanilladeUbicaciones",
     "FICHA DE REGISTRACIÓN DE UBICACIÓN",
     {"Tipo de ubicación", "Peligro aislado", "Segundos", "Código en el GPS:", "Recolección de residuos",
      "Características:"}},
    {"PlanilladeTripulantes",
     "FORMULARIO DE TRIPULANTES",
     {"Apellido y Nombres:", "e-mail:", "Habilitación náutica y fecha de vto.:", "Comentarios:"}},
    {"PlanilladeBitacora",
     "NOTAS DE BITÁCORA",
     {"Lugar:", "Mediciones del momento", "Cuadrante:", "Suroeste", "Valor del cuenta Kms./Millas:"}},
    {"PlanilladeDerroteroV",
     "FICHA DE DERROTERO",
     {"Derrotero:", "Grs. Min. Seg.", "Detalle del lugar", "Rumbo", "tomado", "Norte", "Oeste"}},
    {"PlanilladeRol",
     "ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS",
     {"Nombre de la embarcación:", "Equipo de radio VHF:      SI   /    NO", "Itinerario vuelta:",
      "Tripulación y acompañantes", "Firma y sello de la autoridad naval"}},
    {"PlanilladeCargadeGastos", "PLANILLA DE GASTOS ", {"Fecha", "Concepto", "Importe"}},
    {"PlanilladeNavAstronomica", "", {}},
    {"PlanilladeDerrotero", "FICHA DE DERROTERO", {"Derrotero:", "Rumbo tomado", "Detalle del lugar"}},
};

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// The current boat, with its registration and particulars.
qint32 currentBoat(const QString& registration = QStringLiteral("ABC"), const QString& number = QStringLiteral("123"))
{
    // The type is inserted first, because the boat stores its number and the sheets print its
    // description ("Velero crucero").
    const qint32 type = regdata::addType(QStringLiteral("Velero crucero"), true);
    // Clearing first keeps values of an earlier boat out of the fields that are not set below.
    BARCOS.clear();
    BAR::NOMBRE = "Alondra";
    BAR::TIPO = type;
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    BAR::REGISTRO = registration;
    BAR::NROREGISTRO = number;
    BAR::CLUB = "Club Náutico Hacoaj";
    BAR::PROPIETARIO = "Juan Pérez";
    BAR::MATERIAL = "Fibra de vidrio";
    BAR::BANDERA = "Argentina";
    BAR::COLORES = "Blanco y azul";
    BAR::ESLORA = regdata::dec("9.75");
    BAR::MANGA = regdata::dec("3.10");
    // The one measure left at 0: crewListPrintsTheParticulars relies on it to see that a zero
    // prints blank.
    BAR::PUNTAL = 0;
    BAR::CALADO = regdata::dec("1.45");
    BAR::DESPLAZAMIENTO = regdata::dec("4.20");
    if (Access::BARCOS.Insert() != sys::Benign)
        return 0;
    // The sheets take the boat to print from these globals, so the number is copied once the
    // insert has succeeded. After a failed insert they stay as they were and the function returns
    // 0.
    GLO::NROINTERNO = BAR::CODIDENT.get();
    GLO::NOMBRE = BAR::NOMBRE;
    return qint32(BAR::CODIDENT.get());
}

// Each unit has its own text, so that a check for one cannot be met by the label of another. Tests
// that look for unit labels call this before they print.
void setUnits()
{
    GLO::UNIDLONG = "pies";
    GLO::UNIDISTAN = "millas";
    GLO::UNIVELOC = "nudos";
    GLO::UNIPRE = "Hpa";
    GLO::UNITEMP = "°F";
    GLO::UNIVOL = "gal";
}

// Asks each page for the text through its own contains(), the check for labels and titles;
// anyPageMentions is the looser one.
bool anyPageHas(const ui::ReportDocument& d, const QString& text)
{
    for (const ui::Page& p : d.pages)
        if (p.contains(text))
            return true;
    return false;
}

// Searches the running text of each page, so a value is also found inside a longer text: "ABC" is
// found in "ABC - 123". That makes it the right check for values that must not appear anywhere.
bool anyPageMentions(const ui::ReportDocument& d, const QString& text)
{
    for (const ui::Page& p : d.pages)
        if (p.text().contains(text))
            return true;
    return false;
}

// Gives one title for each printed document, repeats included, so two copies of a sheet show as
// two equal entries in a row and both order and number of copies can be compared at once.
QStringList printedTitles(const test::RecordingPrintPort& printing)
{
    QStringList titles;
    for (const ui::ReportDocument& d : printing.printed())
        titles << d.title;
    return titles;
}

// The caption must match to the letter, blanks at the end included: "Planilla de rol " is found,
// "Planilla de rol" is not. Without a match the result is null.
QCheckBox* box(QWidget& w, const QString& caption)
{
    for (QCheckBox* b : w.findChildren<QCheckBox*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order declared, feeding each test the rows of the slot
// with the same name and the ending _data. Each test makes its own Fixture and its own boat, so no
// test needs the records of another.
class WorksheetsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void everyPageCarriesTitleAndBoat_data();
    void everyPageCarriesTitleAndBoat();
    void registrationJoinsItsTwoParts_data();
    void registrationJoinsItsTwoParts();
    void blankOptionPrintsNoBoatData_data();
    void blankOptionPrintsNoBoatData();
    void crewListPrintsTheParticulars();
    void noCurrentBoatPrintsNothing();
    void navigationSheetPrintsItsPicture();
    void sheetsReadBackFromAPdf();
    void chosenSheetsPrintInTheirOrder_data();
    void chosenSheetsPrintInTheirOrder();
    void copiesOfZeroPrintNothing();
    void cancelStopsOneCopyOnly();
    void withoutPrinterTheSheetsGoToOnePdf_data();
    void withoutPrinterTheSheetsGoToOnePdf();
};

// Qt Test calls this before each test and each data row. The copies and the blank option are
// globals that outlive a test: the "X" set by blankOptionPrintsNoBoatData would otherwise leave
// the next test's sheets without boat data.
void WorksheetsTest::init()
{
    works::MOD::COPIAS = 1;
    works::MOD::DATOBAR.clear();
}

void WorksheetsTest::everyPageCarriesTitleAndBoat_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("body");
    for (const SheetCase& c : sheetCases) {
        QStringList body;
        for (const QString& t : c.body)
            body << t;
        // The titles hold accents and must be read as UTF-8; the procedure names are plain ASCII,
        // for which Latin-1 gives the same text.
        QTest::newRow(c.procedure) << QString::fromLatin1(c.procedure) << utf8(c.title) << body;
    }
}

// Calls a sheet's procedure directly, without the window that chooses sheets, and inspects the one
// document it sends to the printer.
void WorksheetsTest::everyPageCarriesTitleAndBoat()
{
    QFETCH(QString, procedure);
    QFETCH(QString, title);
    QFETCH(QStringList, body);
    test::Fixture fixture;
    setUnits();
    currentBoat();
    ui::callProcedure(procedure);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    // No message was shown on the way.
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(fixture.printing().previews().size(), 0);   // straight to the printer
    QCOMPARE(fixture.printing().printed().size(), 1);
    const ui::ReportDocument& d = fixture.printing().printed().first();
    QVERIFY(d.layout.pageSize().isEquivalentTo(QPageSize(QPageSize::A4)));
    QCOMPARE(d.layout.orientation(), QPageLayout::Portrait);
    QVERIFY(d.pageCount() >= 1);
    // The crew list is an official form and labels the boat's name in words of its own; the other
    // sheets share the label "Embarcación:".
    const bool rol = procedure == QStringLiteral("PlanilladeRol");
    for (const ui::Page& page : d.pages) {
        // The astronomical navigation sheet has no title to look for, but its boat data is still
        // checked.
        if (!title.isEmpty())
            QVERIFY2(page.contains(title), qPrintable(title));
        QVERIFY(page.contains(rol ? QStringLiteral("Nombre de la embarcación:") : QStringLiteral("Embarcación:")));
        QVERIFY(page.contains(QStringLiteral("Alondra")));
        QVERIFY(page.contains(QStringLiteral("ABC - 123")));
        // This text is expected on every page although neither currentBoat nor setUnits writes it.
        QVERIFY(page.contains(QStringLiteral("Dalmora")));
        QVERIFY(!page.text().contains(QStringLiteral("Hoja")));
    }
    for (const QString& text : body)
        QVERIFY2(anyPageHas(d, text), qPrintable(text));
    // every box lies on the paper, inside its margins
    const QSizeF paper = d.paperSize();
    for (const ui::Page& page : d.pages)
        for (const ui::PageItem& item : page.items)
            QVERIFY2(item.rect.left() >= 14.9 && item.rect.right() <= paper.width() - 9.9
                         && item.rect.bottom() <= paper.height() - 9.9,
                     qPrintable(procedure + QLatin1Char(' ') + item.text));
}

// The separator prints even when a part is empty: with no registration and number 4455 the sheet
// shows "- 4455", and with neither part a lone "-".
void WorksheetsTest::registrationJoinsItsTwoParts_data()
{
    QTest::addColumn<QString>("registration");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("printed");
    QTest::newRow("both") << "ABC" << "123" << "ABC - 123";
    QTest::newRow("none") << "" << "" << "-";
    QTest::newRow("number only") << "" << "4455" << "- 4455";
}

void WorksheetsTest::registrationJoinsItsTwoParts()
{
    QFETCH(QString, registration);
    QFETCH(QString, number);
    QFETCH(QString, printed);
    test::Fixture fixture;
    currentBoat(registration, number);
    ui::callProcedure(QStringLiteral("PlanilladeTarea"));
    QCOMPARE(fixture.printing().printed().size(), 1);
    const ui::Page& page = fixture.printing().printed().first().pages.first();
    const QStringList texts = page.texts();
    // The value is found as the text that follows its label. The check below matters because a
    // missing label gives -1, and -1 + 1 would read the page's first text as if it were the value.
    const qsizetype label = texts.indexOf(QStringLiteral("Registro:"));
    QVERIFY(label >= 0);
    // Trimmed because an empty first or last part leaves the blanks around the separator at the
    // edge of the text.
    QCOMPARE(texts.value(label + 1).trimmed(), printed);
}

// Runs over the same sheets as the full print. The body column is filled too, but the blank test
// does not fetch it.
void WorksheetsTest::blankOptionPrintsNoBoatData_data()
{
    everyPageCarriesTitleAndBoat_data();
}

// With the blank option the boat's values print empty, the unit labels stay, and
// the boat's buffer (which another window may save from) is as it was.
void WorksheetsTest::blankOptionPrintsNoBoatData()
{
    QFETCH(QString, procedure);
    QFETCH(QString, title);
    test::Fixture fixture;
    setUnits();
    currentBoat();
    // Changes the buffer without saving, as a window in the middle of an edit would, so the buffer
    // now differs from the stored boat.
    BAR::NOMBRE = "En edición";
    BAR::CLUB = "Otro club";
    // Taken after the edits: a print that read the stored boat back into the buffer would restore
    // "Alondra" and fail the last comparison, just as one that left the buffer cleared would.
    const db::Record before = BARCOS.save();
    works::MOD::DATOBAR = "X";
    ui::callProcedure(procedure);
    QCOMPARE(fixture.printing().printed().size(), 1);
    const ui::ReportDocument& d = fixture.printing().printed().first();
    // These are the stored values, including the joined registration and its first part alone, so
    // a sheet that drops only one half is caught.
    for (const char* boatValue : {"Alondra", "ABC - 123", "ABC", "Club Náutico Hacoaj", "Juan Pérez",
                                  "Velero crucero", "Fibra de vidrio", "Argentina", "Blanco y azul", "9.75", "1.45"})
        QVERIFY2(!anyPageMentions(d, utf8(boatValue)), boatValue);
    if (!title.isEmpty())
        QVERIFY(d.pages.first().contains(title));
    // Units belong to the form rather than to the boat, so they must survive the blank option.
    // They are checked on the two sheets that show them beside blanks to fill in by hand.
    if (procedure == QStringLiteral("PlanilladeRol")) {
        QVERIFY(anyPageHas(d, QStringLiteral("pies")));
        QVERIFY(anyPageHas(d, QStringLiteral("Tons.")));
    }
    if (procedure == QStringLiteral("PlanilladeTravesia")) {
        for (const char* unit : {"°F", "Hpa", "nudos", "millas", "gal"})
            QVERIFY2(anyPageMentions(d, utf8(unit)), unit);
    }
    QVERIFY(BARCOS.save() == before);
}

void WorksheetsTest::crewListPrintsTheParticulars()
{
    test::Fixture fixture;
    setUnits();
    currentBoat();
    ui::callProcedure(QStringLiteral("PlanilladeRol"));
    QCOMPARE(fixture.printing().printed().size(), 1);
    const ui::ReportDocument& d = fixture.printing().printed().first();
    // The crew list has to fit one sheet of paper with all the particulars filled in.
    QCOMPARE(d.pageCount(), 1);
    const ui::Page& page = d.pages.first();
    for (const char* text : {"Club Náutico Hacoaj", "Juan Pérez", "Velero crucero", "Fibra de vidrio", "Argentina",
                             "Blanco y azul", "9.75", "3.10", "1.45", "4.20", "pies", "Tons."})
        QVERIFY2(page.text().contains(utf8(text)), text);
    // a measure of 0 prints blank: the depth's label is followed by its unit
    const QStringList texts = page.texts();
    const qsizetype depth = texts.indexOf(QStringLiteral("Puntal:"));
    QVERIFY(depth >= 0);
    // A printed 0.00 would stand between the label and the unit and take this place in the list.
    QCOMPARE(texts.value(depth + 1), QStringLiteral("pies"));
}

void WorksheetsTest::noCurrentBoatPrintsNothing()
{
    test::Fixture fixture;
    currentBoat();
    // The boat stays in its file and its buffer and only the current number is zeroed, so it is
    // the global alone that decides whether there is anything to print.
    GLO::NROINTERNO = 0;
    ui::callProcedure(QStringLiteral("PlanilladeTravesia"));
    // Exactly one message is expected, and no document.
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("No hay registros disponibles para procesar.")});
    QCOMPARE(fixture.port().last().caption, QStringLiteral("No hay Registros"));
    QCOMPARE(fixture.printing().printed().size(), 0);
}

void WorksheetsTest::navigationSheetPrintsItsPicture()
{
    test::Fixture fixture;
    currentBoat();
    ui::callProcedure(QStringLiteral("PlanilladeNavAstronomica"));
    QCOMPARE(fixture.printing().printed().size(), 1);
    const ui::ReportDocument& d = fixture.printing().printed().first();
    QCOMPARE(d.pageCount(), 1);
    // A copy, kept until the end of the test because the picture pointer below points into its
    // items.
    const ui::Page page = d.pages.first();
    const ui::PageItem* picture = nullptr;
    for (const ui::PageItem& item : page.items)
        if (item.kind == ui::PageItem::Kind::Image)
            picture = &item;
    QVERIFY(picture);
    // over most of the page, under the boat frame
    QVERIFY(picture->rect.height() > 0.8 * d.paperSize().height());
    QVERIFY(picture->rect.top() > 20);
    // legible: at least 200 dots to the inch
    QVERIFY(picture->image.width() / (picture->rect.width() / 25.4) >= 200);
}

// Each sheet as the printer gets it, written to a PDF and read back.
void WorksheetsTest::sheetsReadBackFromAPdf()
{
    test::Fixture fixture;
    setUnits();
    currentBoat();
    for (const SheetCase& c : sheetCases) {
        // All sheets run within one fixture, so the record of the last one is dropped to keep the
        // count below at 1 and first() on the current sheet.
        fixture.printing().clear();
        ui::callProcedure(QString::fromLatin1(c.procedure));
        QCOMPARE(fixture.printing().printed().size(), 1);
        // Named after the procedure, so the sheets do not overwrite each other; the two with the
        // same title would if the title were used.
        const QString pdf = fixture.path(QString::fromLatin1(c.procedure) + QStringLiteral(".pdf"));
        QVERIFY(ui::writePdf(fixture.printing().printed().first(), pdf));
        const QString text = test::pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Alondra")), c.procedure);
        QVERIFY2(text.contains(QStringLiteral("ABC - 123")), c.procedure);
        // The title is trimmed because a blank at its end, as in "PLANILLA DE GASTOS ", need not
        // survive in text read back from a PDF.
        QVERIFY2(text.contains(utf8(c.title).trimmed()), c.procedure);
        // Both sides have runs of white space reduced to one blank, since a PDF does not keep them
        // reliably: "SI   /    NO" is compared as "SI / NO".
        for (const QString& body : c.body)
            QVERIFY2(text.simplified().contains(body.simplified()), qPrintable(body));
    }
}

void WorksheetsTest::chosenSheetsPrintInTheirOrder_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QStringList>("printed");
    // Ticked as crew list then voyage, but expected as voyage, voyage, crew list, crew list: the
    // order of ticking has no effect, and the copies of a sheet stay together.
    QTest::newRow("crew list and voyage, twice")
        << QStringList{"Planilla de rol ", utf8("Planilla de travesía")} << "2" << false
        << QStringList{utf8("FICHA DE REGISTRACIÓN DE TRAVESÍA"), utf8("FICHA DE REGISTRACIÓN DE TRAVESÍA"),
                       "ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS", "ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS"};
    // The empty title at the end stands for the astronomical navigation sheet, which prints last.
    QTest::newRow("all nine, blank")
        << QStringList{"Planilla de rol ",
                       utf8("Planilla de travesía"),
                       "Planilla de tripulantes",
                       utf8("Planilla de anotación de bitácora"),
                       utf8("Planilla de navegación astronómica"),
                       "Planilla de tarea de mantenimiento",
                       "Planilla de lugares ",
                       "Planilla de derrotero",
                       "Planilla de gastos y tareas realizadas"}
        << "1" << true
        << QStringList{utf8("FICHA DE REGISTRACIÓN DE TRAVESÍA"),
                       "FICHA DE TAREA DE MANTENIMIENTO",
                       utf8("FICHA DE REGISTRACIÓN DE UBICACIÓN"),
                       "FORMULARIO DE TRIPULANTES",
                       utf8("NOTAS DE BITÁCORA"),
                       "FICHA DE DERROTERO",
                       "ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS",
                       "PLANILLA DE GASTOS ",
                       ""};
}

// The ticked sheets print in their fixed order, each its copies in a row; then
// the ticks are cleared, the copies show 1 and the blank option stays.
void WorksheetsTest::chosenSheetsPrintInTheirOrder()
{
    QFETCH(QStringList, ticked);
    QFETCH(QString, copies);
    QFETCH(bool, blank);
    QFETCH(QStringList, printed);
    test::Fixture fixture;
    currentBoat();
    test::WindowScript script;
    // The handler is registered before the procedure is called, because the window opens inside
    // that call, and it ends with "Cancelar" to close the window. The checks in it return from the
    // lambda alone when they fail, not from the test.
    script.then(QStringLiteral("Pidecopias"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Listados de planillas"));
        QLineEdit* count = w.findChild<QLineEdit*>();
        QCOMPARE(count->text(), QStringLiteral("1"));
        QCheckBox* blankBox = box(w, QStringLiteral("Imprimir planilla en blanco"));
        QVERIFY(blankBox && !blankBox->isChecked());
        for (const QString& caption : ticked) {
            QCheckBox* b = box(w, caption);
            QVERIFY2(b, qPrintable(caption));
            b->setChecked(true);
        }
        // Set apart from the sheets, since it is an option for all of them and is expected to
        // outlast the printing.
        blankBox->setChecked(blank);
        count->setText(copies);
        test::click(w, QStringLiteral("Imprimir"));
        // Compared while the window is still open, so the sheets are printed by the button and not
        // on closing.
        QCOMPARE(printedTitles(fixture.printing()), printed);
        // The boat's name must be on each first page without the blank option and on none with it.
        for (const ui::ReportDocument& d : fixture.printing().printed())
            QCOMPARE(d.pages.first().contains(QStringLiteral("Alondra")), !blank);
        // The expected state is true for one box at most: the blank option, and only in the row
        // that ticked it. The sheets' boxes must all be clear.
        for (QCheckBox* b : w.findChildren<QCheckBox*>())
            QCOMPARE(b->isChecked(), b == blankBox && blank);
        QCOMPARE(count->text(), QStringLiteral("1"));
        QVERIFY(w.isVisible());   // ready for another choice
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("Pidecopias"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

// Zero is accepted as a number of copies: nothing prints and the window still resets itself as
// after a normal run, with the tick cleared and the copies back at 1.
void WorksheetsTest::copiesOfZeroPrintNothing()
{
    test::Fixture fixture;
    currentBoat();
    test::WindowScript script;
    script.then(QStringLiteral("Pidecopias"), [&](ui::Window& w) {
        box(w, QStringLiteral("Planilla de tripulantes"))->setChecked(true);
        QLineEdit* count = w.findChild<QLineEdit*>();
        count->setText(QStringLiteral("0"));
        test::click(w, QStringLiteral("Imprimir"));
        QCOMPARE(fixture.printing().printed().size(), 0);
        QVERIFY(!box(w, QStringLiteral("Planilla de tripulantes"))->isChecked());
        QCOMPARE(count->text(), QStringLiteral("1"));
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("Pidecopias"));
}

// "Cancelar" in a copy's progress window stops that copy alone.
void WorksheetsTest::cancelStopsOneCopyOnly()
{
    test::Fixture fixture;
    currentBoat();
    int runs = 0;
    // The hook is how the test gets at a progress window while its process is running. The counter
    // limits the click to the first call, which belongs to the first copy of the route sheet, as
    // that one prints before the crew list.
    ui::Process::setBatchHook([&](ui::Process& p) {
        if (++runs == 1) {
            QCOMPARE(p.progressWindow()->windowTitle(), QStringLiteral("Progreso..."));
            QTest::mouseClick(p.progressWindow()->cancelButton(), Qt::LeftButton);
        }
    });
    test::WindowScript script;
    script.then(QStringLiteral("Pidecopias"), [&](ui::Window& w) {
        box(w, QStringLiteral("Planilla de derrotero"))->setChecked(true);
        box(w, QStringLiteral("Planilla de rol "))->setChecked(true);
        w.findChild<QLineEdit*>()->setText(QStringLiteral("2"));
        test::click(w, QStringLiteral("Imprimir"));
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("Pidecopias"));
    // The hook refers to the local counter, so it has to go before the test ends. It is removed
    // ahead of the checks because a failing one returns at once.
    ui::Process::setBatchHook({});
    KELN_VERIFY_WINDOWS(script);
    // Two sheets with two copies each make four runs; one was cancelled and three remain. The
    // second copy of the same sheet still prints.
    QCOMPARE(printedTitles(fixture.printing()),
             (QStringList{"FICHA DE DERROTERO", "ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS",
                          "ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS"}));
}

void WorksheetsTest::withoutPrinterTheSheetsGoToOnePdf_data()
{
    QTest::addColumn<bool>("keep");   // the answer to the offer
    QTest::newRow("kept as a PDF") << true;
    QTest::newRow("not kept") << false;
}

// With no printer installed, the chosen sheets are not refused one by one: the
// user is offered once to keep them all as one PDF, and No prints nothing.
void WorksheetsTest::withoutPrinterTheSheetsGoToOnePdf()
{
    QFETCH(bool, keep);
    test::Fixture fixture;
    currentBoat();
    // Makes the program believe that no printer is installed, whatever the machine running the
    // tests has.
    ui::setPrinterCheck([] { return false; });
    const QString pdf = fixture.path(QStringLiteral("planillas.pdf"));
    int pickers = 0;
    // Stands in for the file dialog and counts how often it is asked. Only a request to save gets
    // the path; another kind gets an empty name, so no PDF would appear there.
    ui::setFileChooser([&](const ui::FileRequest& request) {
        ++pickers;
        return request.kind == ui::FileRequest::Kind::Save ? pdf : QString();
    });
    // The chooser refers to the local counter and path, and a failing check returns early, so it
    // is removed by a guard. Declared after both, the guard runs while they still exist.
    const auto restore = qScopeGuard([] { ui::setFileChooser({}); });
    // The reply is queued beforehand because the question comes up inside the call below.
    fixture.port().answer({keep});
    test::WindowScript script;
    script.then(QStringLiteral("Pidecopias"), [&](ui::Window& w) {
        box(w, QStringLiteral("Planilla de tripulantes"))->setChecked(true);
        box(w, QStringLiteral("Planilla de derrotero"))->setChecked(true);
        w.findChild<QLineEdit*>()->setText(QStringLiteral("2"));
        test::click(w, QStringLiteral("Imprimir"));
        // The window stays open whichever answer was given.
        QVERIFY(w.isVisible());
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("Pidecopias"));
    KELN_VERIFY_WINDOWS(script);
    // The list holds a single text: one question for four copies in all.
    QCOMPARE(fixture.port().texts(), QStringList{QString::fromUtf8("No hay una impresora instalada.|¿Desea guardar las "
                                                                   "hojas en un archivo PDF para imprimirlas en otro "
                                                                   "equipo?")});
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Listados de planillas"));
    QCOMPARE(fixture.printing().printed().size(), 0);
    // The user is asked for a file only after accepting, and then once for all the sheets.
    QCOMPARE(pickers, keep ? 1 : 0);
    QCOMPARE(QFileInfo::exists(pdf), keep);
    if (keep) {
        const QString text = test::pdfText(pdf);
        // Every page carries its title, so a count of 2 means two copies of one page each, both in
        // the same file.
        QCOMPARE(text.count(QStringLiteral("FORMULARIO DE TRIPULANTES")), 2);
        QCOMPARE(text.count(QStringLiteral("FICHA DE DERROTERO")), 2);
    }
}

KELN_TEST_MAIN(WorksheetsTest)
#include "tst_worksheets.moc"
