// The four printed lists of places, read on their page model, and one of them as
// a PDF.
#include "place_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "platform/sys/requests.h"
#include "platform/ui/list_window.h"
#include "platform/ui/print_port.h"
#include "platform/ui/process.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_renderer.h"
#include "testsupport/fixture.h"
#include "testsupport/pdf_text.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using sys::Benign;

namespace {

// Holds the numbers the tests need after the records are written: the shared catalogue and two
// more waterways, one with four places and one with none. Both numbers stay 0 until addListed
// fills them, and 0 is the value that names no waterway.
struct Listed {
    placetest::Catalogue catalogue;
    qint32 ocean = 0;
    qint32 empty = 0;
};

// The catalogue of the windows' tests, with services and contacts, and a third
// waterway whose places lie north and south, east and west.
void addListed(Listed& l)
{
    l.catalogue = placetest::addCatalogue();
    // Reads the place into the shared LUG fields, lets the caller change some of them, then writes
    // the record back. The read has to come first: Update stores what the fields hold, so without
    // it values left from another place would be written.
    const auto complete = [](qint32 place, const std::function<void()>& set) {
        QVERIFY(placetest::readPlace(place));
        set();
        QCOMPARE(Access::LUGARES.Update(test::versionNow(Access::LUGARES)), Benign);
    };
    complete(l.catalogue.nutria, [] {
        LUG::CANALVHF = "16 y 68";
        LUG::TELEFONO = "(54 11) 4312-1234 / 4312-9876 int. 225";
        LUG::CONTACTO = "Juan Pérez, marinero de guardia nocturna";
        LUG::SERVICIOS = "X";
        LUG::COMBUSTIBLE = "X";
        LUG::CARACTERISTICAS = "Calado 3 m en la boca";
        LUG::OBSERVACIONES = "Pedir amarra por VHF";
    });
    // Fuel without water, so that the services line is also seen with its first half empty.
    complete(l.catalogue.ancla, [] { LUG::COMBUSTIBLE = "X"; });
    l.ocean = placetest::addRiver(QStringLiteral("Atlántico"), QStringLiteral("M"));
    l.empty = placetest::addRiver(QStringLiteral("Arroyo Seco"), QStringLiteral("A"));
    // Longitude comes before latitude in these initializers. The four places are chosen so that
    // each sort key gives a different order: latitudes 10 N, 5 S, 34 S and 38 S, longitudes 20 E,
    // 30 O, 5 E and 40 O, where "O" is west.
    placetest::addPlace({"Norte diez", "R", {20, 0, 0}, "E", {10, 0, 0}, "N", l.ocean});
    placetest::addPlace({"Sur cinco", "O", {30, 0, 0}, "O", {5, 0, 0}, "S", l.ocean});
    placetest::addPlace({"Sur treinta y cuatro", "X", {5, 0, 0}, "E", {34, 0, 0}, "S", l.ocean});
    // The beach is put into the fields without being stored yet, so that contact, services and
    // channel can be added before the single Insert below.
    placetest::put({"Playa Grande", "Y", {40, 0, 0}, "O", {38, 0, 0}, "S", l.ocean});
    LUG::CONTACTO = "Guardavidas";
    LUG::SERVICIOS = "X";
    LUG::CANALVHF = "9";
    QCOMPARE(Access::LUGARES.Insert(), Benign);
}

// Flattens the pages in page order, so a check on the result holds wherever the page breaks fall.
QStringList texts(const ui::ReportDocument& document)
{
    QStringList out;
    for (const ui::Page& page : document.pages)
        out += page.texts();
    return out;
}

// Where the first text that reads `text` prints (an empty place when none does).
QRectF placeOf(const ui::ReportDocument& document, const QString& text)
{
    // Compares the whole text of an item, not a part of it: "9" does not match "Page 9". The
    // rectangle does not say which page it came from.
    for (const ui::Page& page : document.pages)
        for (const ui::PageItem& item : page.items)
            if (item.kind == ui::PageItem::Kind::Text && item.text == text)
                return item.rect;
    return {};
}

// The names among the texts, in the order they print.
QStringList printedNames(const ui::ReportDocument& document, const QStringList& candidates)
{
    // Walks the printed texts, not the candidates, so the order of the candidates does not matter.
    // A name printed twice appears twice and a missing one shortens the list; comparing with the
    // expected list therefore checks order, completeness and repeats at once.
    QStringList out;
    for (const QString& t : texts(document))
        if (candidates.contains(t))
            out << t;
    return out;
}

// Only the set of names to look for; the expected order comes from each data row of riverListings.
const QStringList oceanNames{"Norte diez", "Sur cinco", "Sur treinta y cuatro", "Playa Grande"};

} // namespace

// Qt Test runs the private slots in the order of declaration, with initTestCase once before the
// others. riverListings runs once for each row that riverListings_data adds.
class PlaceListingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void allPlaces();
    void riverListings_data();
    void riverListings();
    void riverWithoutPlacesOrWithoutRiver();
    void printFromThePlacesWindow();
    void progressWindowSpeaksEnglish();
    void pdf();
};

void PlaceListingsTest::initTestCase()
{
    // The shared printer gets a fixed page before any listing is laid out, so that the layout does
    // not depend on the default printer of the machine.
    ui::printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

void PlaceListingsTest::allPlaces()
{
    test::Fixture fixture;
    Listed l;
    addListed(l);
    ui::callProcedure(QStringLiteral("PrintLugares"));
    // An empty port means that the procedure raised no message; if it did raise one, its text
    // becomes the failure text.
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& doc = fixture.printing().lastPreview();
    // Two views of the same print: t is for texts that must be one whole item, all is for texts
    // that may be spread over several items, such as a caption and its value or a wrapped line.
    const QStringList t = texts(doc);
    const QString all = t.join(QLatin1Char(' '));
    // The match is exact, so the blank at the end of "Posición " counts.
    for (const char* heading : {"Listado de lugares relevados", "Tipo de lugar", "Descripción", "Ubicación", "Posición ", "En GPS"})
        QVERIFY2(t.contains(QString::fromUtf8(heading)), heading);
    // By name, in Spanish order.
    QCOMPARE(printedNames(doc, {"Nutria", "Ñandú", "Olivos", "Norte diez", "Ancla", "Zárate"}),
             QStringList({"Ancla", "Norte diez", "Nutria", "Ñandú", "Olivos", "Zárate"}));
    // Longitude first, each part of three digits.
    QVERIFY(t.contains(QStringLiteral("058° 022´ 015\" O - 034° 035´ 012\" S")));
    // Nutria has both marks: SERVICIOS prints as "Agua" and COMBUSTIBLE as "Nafta", with a hyphen
    // between them.
    QVERIFY(t.contains(QStringLiteral("Servicios: Agua-Nafta")));
    // Ancla has only the fuel mark, and the hyphen prints all the same.
    QVERIFY(t.contains(QStringLiteral("Servicios: -Nafta")));
    // Channels, telephones and contacts print whole, after their captions.
    QVERIFY(t.contains(QStringLiteral("Canales VHF: 16 y 68")));
    QVERIFY(all.contains(QStringLiteral("Teléfonos: (54 11) 4312-1234 / 4312-9876 int. 225")));
    QVERIFY(all.contains(QStringLiteral("Contacto: Juan Pérez, marinero de guardia nocturna")));
    QVERIFY(t.contains(QStringLiteral("Calado 3 m en la boca")));
    QVERIFY(t.contains(QStringLiteral("Pedir amarra por VHF")));
    QVERIFY(t.contains(QStringLiteral("Río de la Plata -")));   // the waterway, and no province
    // A beach is called nothing: its type prints, its contact and channel do not.
    QVERIFY(t.contains(QStringLiteral("Playa")));
    // Searched in the joined text, so the contact would also be found inside a longer item.
    QVERIFY(!all.contains(QStringLiteral("Guardavidas")));
    QVERIFY(!t.contains(QStringLiteral("Canales VHF: 9")));
    QVERIFY(t.contains(QStringLiteral("Club Náutico")));
    QVERIFY(t.contains(QStringLiteral("Peligro")));
    // The footer of every page.
    for (int p = 0; p < doc.pageCount(); ++p) {
        QVERIFY(doc.pages[p].contains(QStringLiteral("Dalmora")));
        // Pages are numbered from 1 while p starts at 0.
        QVERIFY(doc.pages[p].contains(QStringLiteral("Page %1").arg(p + 1)));
    }
}

void PlaceListingsTest::riverListings_data()
{
    // The names and types of the columns must agree with the QFETCH lines in riverListings.
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QStringList>("order");
    // 10 N comes first, then 5, 34 and 38 S: southern places go by growing distance from the
    // equator.
    QTest::newRow("by latitude: north, then south from the equator")
        << "PrintLugaresxRioxLat" << "Ordenados por latitud "
        << QStringList{"Norte diez", "Sur cinco", "Sur treinta y cuatro", "Playa Grande"};
    // 5 E and 20 E, then 30 O and 40 O: degrees grow within each half.
    QTest::newRow("by longitude: east before west")
        << "PrintLugaresxRioxLong" << "Ordenados por longitud"
        << QStringList{"Sur treinta y cuatro", "Norte diez", "Sur cinco", "Playa Grande"};
    QTest::newRow("by name") << "PrintLugaresxRioxNombre" << "Ordenados por descripción"
                             << QStringList{"Norte diez", "Playa Grande", "Sur cinco", "Sur treinta y cuatro"};
}

void PlaceListingsTest::riverListings()
{
    QFETCH(QString, procedure);
    QFETCH(QString, subtitle);
    QFETCH(QStringList, order);
    test::Fixture fixture;
    Listed l;
    addListed(l);
    // Only the number is set after clearing, so the waterway's name checked below has to be
    // fetched by the procedure itself.
    RIOS.clear();
    RIO::CODIDENTRIO = l.ocean;
    ui::callProcedure(procedure);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& doc = fixture.printing().lastPreview();
    const QStringList t = texts(doc);
    QVERIFY(t.contains(QStringLiteral("Listado de lugares relevados sobre el:")));
    QVERIFY(t.contains(QStringLiteral("Atlántico")));
    QVERIFY(t.contains(subtitle));
    QCOMPARE(printedNames(doc, oceanNames), order);
    QVERIFY(!t.contains(QStringLiteral("Nutria")));   // another waterway's
    // Latitude comes first here, with captions, unlike in the list of all places. Norte diez at 10
    // N, 20 E gives 010° and 020°, with minutes and seconds also padded to three digits.
    QVERIFY(t.contains(QStringLiteral("Lat: 010° 000´ 000\" N -- Long: 020° 000´ 000\" E")));
    QVERIFY(t.contains(QStringLiteral("Punto de interés")));
    QVERIFY(t.contains(QStringLiteral("Peligro aislado")));
    QVERIFY(t.contains(QStringLiteral("Otro")));
    // a beach: its type, and its channel under "VHF" on its line; no contact
    QVERIFY(t.contains(QStringLiteral("Playa")));
    const QRectF name = placeOf(doc, QStringLiteral("Playa Grande"));
    const QRectF channel = placeOf(doc, QStringLiteral("9"));
    QCOMPARE(channel.top(), name.top());   // on the beach's own line
    // Equal left edges show that the channel stands in the column headed "VHF".
    QCOMPARE(channel.left(), placeOf(doc, QStringLiteral("VHF")).left());
    QVERIFY(!t.join(' ').contains(QStringLiteral("Guardavidas")));
    QVERIFY(t.contains(QStringLiteral("Servicios: Agua")));
    QVERIFY(doc.pages.last().contains(QStringLiteral("Dalmora")));

    // the channels of a port print whole here too
    fixture.printing().clear();
    RIO::CODIDENTRIO = l.catalogue.plata;
    ui::callProcedure(procedure);
    const QStringList plata = texts(fixture.printing().lastPreview());
    // The channels print without the caption "Canales VHF:" that the list of all places puts
    // before them.
    QVERIFY(plata.contains(QStringLiteral("16 y 68")));
    QVERIFY(plata.join(' ').contains(QStringLiteral("Contacto: Juan Pérez, marinero de guardia nocturna")));
}

void PlaceListingsTest::riverWithoutPlacesOrWithoutRiver()
{
    test::Fixture fixture;
    Listed l;
    addListed(l);
    // A waterway that exists but has no places still gives a preview with its name and the column
    // headings, and no message.
    RIO::CODIDENTRIO = l.empty;
    ui::callProcedure(QStringLiteral("PrintLugaresxRioxLat"));
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(fixture.printing().previews().size(), 1);
    const QStringList t = texts(fixture.printing().lastPreview());
    QVERIFY(t.contains(QStringLiteral("Arroyo Seco")));
    QVERIFY(t.contains(QStringLiteral("Tipo de lugar")));
    QVERIFY(!t.contains(QStringLiteral("Servicios: Agua")));

    // Waterway 0 names nothing: no records, nothing to preview, also where places
    // have no waterway.
    fixture.printing().clear();
    for (const char* procedure : {"PrintLugaresxRioxLat", "PrintLugaresxRioxLong", "PrintLugaresxRioxNombre"}) {
        // Set anew before each call, so that no listing depends on what the one before left in the
        // field.
        RIO::CODIDENTRIO = 0;
        ui::callProcedure(QString::fromLatin1(procedure));
    }
    // One message from each of the three procedures, and no others.
    QCOMPARE(fixture.port().captions(), QStringList(3, QStringLiteral("No hay Registros")));
    QVERIFY(fixture.printing().previews().isEmpty());
}

void PlaceListingsTest::printFromThePlacesWindow()
{
    test::Fixture fixture;
    Listed l;
    addListed(l);
    test::WindowScript script;
    // The steps are registered before the procedure is called, because they act on the window that
    // it opens.
    script.then(QStringLiteral("BrowseLugares"), [&](ui::Window& w) {
        // Inside this step l is the window's list and hides the test's Listed of the same name.
        ui::BrowseList& l = static_cast<ui::ListWindow&>(w).list();
        l.setCurrentTab(4);   // by latitude: the listing of all places, by name
        test::click(w, QStringLiteral("Imprimir"));
        QCOMPARE(fixture.printing().lastPreview().title, QStringLiteral("Listado de lugares relevados"));
        l.setCurrentTab(2);   // no waterway chosen: nothing to list
        test::click(w, QStringLiteral("Imprimir"));
        QCOMPARE(fixture.port().captions(), QStringList{"No hay Registros"});
        // Registered before the click on "..." below, which opens the window it serves.
        script.then(QStringLiteral("SeleccionarRios"), [](ui::Window& r) {
            ui::BrowseList& rivers = static_cast<ui::ListWindow&>(r).list();
            // The row is found by its name, so the step does not depend on how the waterways are
            // sorted.
            for (int i = 0; i < rivers.rowCount(); ++i)
                if (rivers.cellText(i, 0) == QStringLiteral("Atlántico"))
                    rivers.setCurrentIndex(i);
            test::click(r, QStringLiteral("&Seleccionar"));
        });
        test::click(w, QStringLiteral("..."));
        // The waterway was chosen on tab 2 and holds for tab 3 too, which prints by longitude.
        l.setCurrentTab(3);
        test::click(w, QStringLiteral("Imprimir"));
        const QStringList t = texts(fixture.printing().lastPreview());
        QVERIFY(t.contains(QStringLiteral("Atlántico")));
        QVERIFY(t.contains(QStringLiteral("Ordenados por longitud")));
    });
    ui::callProcedure(QStringLiteral("BrowseLugares"));
    KELN_VERIFY_WINDOWS(script);
    // Tabs 4 and 3 gave a preview each; tab 2 gave only the message.
    QCOMPARE(fixture.printing().previews().size(), 2);
}

void PlaceListingsTest::progressWindowSpeaksEnglish()
{
    test::Fixture fixture;
    Listed l;
    addListed(l);
    QString title;
    QString caption;
    // The hook gets the running process, copies the texts of its progress window for the checks
    // after the run, and then presses the cancel button.
    ui::Process::setBatchHook([&](ui::Process& p) {
        title = p.progressWindow()->windowTitle();
        caption = p.progressWindow()->cancelButton()->text();
        QTest::mouseClick(p.progressWindow()->cancelButton(), Qt::LeftButton);
    });
    ui::callProcedure(QStringLiteral("PrintLugares"));
    // The hook refers to local strings of this test, so it must be removed before they go out of
    // scope.
    ui::Process::setBatchHook({});
    QCOMPARE(title, QStringLiteral("Progress..."));
    QCOMPARE(caption, QStringLiteral("Cancel"));
    // Cancelling sets the shared response, and no preview opens although there are places to list.
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QVERIFY(fixture.printing().previews().isEmpty());
}

void PlaceListingsTest::pdf()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing: run scripts/setup");
    test::Fixture fixture;
    Listed l;
    addListed(l);
    ui::callProcedure(QStringLiteral("PrintLugares"));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const QString file = fixture.path(QStringLiteral("lugares.pdf"));
    QVERIFY(ui::writePdf(fixture.printing().lastPreview(), file));
    // Runs of blanks and line breaks become single blanks, so texts from neighbouring columns can
    // be matched as one string, such as "Puerto Nutria Río de la Plata -" for type, name and
    // waterway.
    const QString text = test::pdfText(file).simplified();
    for (const char* expected : {"Listado de lugares relevados", "Puerto Nutria Río de la Plata -", "Servicios: Agua-Nafta",
                                 "Canales VHF: 16 y 68", "058° 022´ 015\" O - 034° 035´ 012\" S", "Dalmora", "Page 1"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + "\nin: " + text));
}

// The .moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
KELN_TEST_MAIN(PlaceListingsTest)
#include "tst_place_listings.moc"
