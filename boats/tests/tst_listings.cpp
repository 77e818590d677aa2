#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/ui/picture.h"
#include "platform/ui/process.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_renderer.h"
#include "testsupport/fixture.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"
#include "testsupport/written.h"

#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using sys::Benign;

namespace {

qint32 installedOn = db::dayNumber(2021, 3, 1);

qint32 addBoat(const char* name)
{
    BARCOS.clear();
    BAR::NOMBRE = name;
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    test::written(Access::BARCOS.Insert());
    return BAR::CODIDENT;
}

qint32 addClass(const char* name)
{
    TIPOSACC.clear();
    TIA::DESCRIPCION = name;
    test::written(Access::TIPOSACC.Insert());
    return TIA::NROINTTIPACC;
}

qint32 addSector(qint32 boat, const char* name)
{
    SECTORES.clear();
    SEC::CODIDENT = boat;
    SEC::DESCRIPCION = name;
    test::written(Access::SECTORES.Insert());
    return SEC::CODIDENTSECTO;
}

struct Item {
    qint32 boat;
    qint32 type;
    qint32 sector;
    QString make;     // the description, for equipment
    QString model;
    QString serial;
    qint64 cents;
    qint32 uninstalled = 0;
};

void addAccessory(const Item& i)
{
    ACCESORIOS.clear();
    ACC::CODIDENT = i.boat;
    ACC::NROINTTIPACC = i.type;
    ACC::CODIDENTSECTO = i.sector;
    ACC::MARCA = i.make;
    ACC::MODELO = i.model;
    ACC::NROSERIE = i.serial;
    ACC::PRECIO = db::Dec::fromUnits(i.cents, 2);
    ACC::FECINSTALA = installedOn;
    ACC::FECBAJA = i.uninstalled;
    QCOMPARE(Access::ACCESORIOS.Insert(), Benign);
}

void addEquipment(const Item& i)
{
    EQUIPAMIENTO.clear();
    EQU::CODIDENT = i.boat;
    EQU::NROINTTIPACC = i.type;
    EQU::CODIDENTSECTO = i.sector;
    EQU::DESCRIPCION = i.make;
    EQU::PRECIO = db::Dec::fromUnits(i.cents, 2);
    EQU::FECINSTALA = installedOn;
    EQU::FECBAJA = i.uninstalled;
    QCOMPARE(Access::EQUIPAMIENTO.Insert(), Benign);
}

void addSecondaryEngine(const Item& i)
{
    MOTORSEC.clear();
    MTS::CODIDENT = i.boat;
    MTS::NROINTTIPACC = i.type;
    MTS::CODIDENTSECTO = i.sector;
    MTS::MARCA = i.make;
    MTS::MODELO = i.model;
    MTS::NROSERIE = i.serial;
    MTS::HP = 9;
    MTS::TIPOCOMB = "D";
    MTS::PRECIO = db::Dec::fromUnits(i.cents, 2);
    MTS::FECINSTALA = installedOn;
    MTS::FECBAJA = i.uninstalled;
    QCOMPARE(Access::MOTORSEC.Insert(), Benign);
}

// Two boats; the current one, "Albatros", has three installed items of each kind
// priced 100.00, 250.50 and 0 and one uninstalled; the other boat has one of each.
void addRegister()
{
    const qint32 albatros = addBoat("Albatros");
    const qint32 gaviota = addBoat("Gaviota");
    const qint32 echo = addClass("Ecosonda");
    const qint32 radio = addClass("Radio VHF");
    const qint32 generator = addClass("Generador");
    const qint32 cabin = addSector(albatros, "Cabina");
    const qint32 cockpit = addSector(albatros, "Cockpit");
    const qint32 hold = addSector(gaviota, "Bodega");
    const qint32 gone = db::dayNumber(2023, 5, 2);

    addAccessory({albatros, echo, cabin, "Garmin", "", "SN-123", 10000});
    addAccessory({albatros, radio, cockpit, "Icom", "IC-M330", "7788", 25050});
    addAccessory({albatros, radio, 0, "Standard", "GX1400", "99", 0});
    addAccessory({albatros, echo, cabin, "Lowrance", "Hook", "1", 99900, gone});
    addAccessory({gaviota, echo, hold, "Garmin", "Striker", "5", 50000});

    addEquipment({albatros, 0, cabin, "Chalecos salvavidas", {}, {}, 10000});
    addEquipment({albatros, 0, cockpit, "Bengalas", {}, {}, 25050});
    addEquipment({albatros, 0, 0, "Ancla", {}, {}, 0});
    addEquipment({albatros, 0, cabin, "Balsa", {}, {}, 99900, gone});
    addEquipment({gaviota, 0, hold, "Ancla", {}, {}, 50000});

    addSecondaryEngine({albatros, generator, cabin, "Onan", "MDKBM", "X1", 10000});
    addSecondaryEngine({albatros, generator, cockpit, "Kohler", "", "K2", 25050});
    addSecondaryEngine({albatros, radio, 0, "Honda", "EU10", "H3", 0});
    addSecondaryEngine({albatros, generator, cabin, "Onan", "Viejo", "X0", 99900, gone});
    addSecondaryEngine({gaviota, generator, hold, "Onan", "MDKBM", "X9", 50000});

    GLO::NROINTERNO = albatros;
    GLO::NOMBRE = "Albatros";
}

QString printDate()
{
    return ui::Picture(QStringLiteral("@d06")).formatDate(db::today());
}

using Rows = QList<QStringList>;

} // namespace

class ListingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listings_data();
    void listings();
    void longListFlowsOverPages();
    void cancelShowsNothing();
    void emptyBoatSaysSo_data();
    void emptyBoatSaysSo();
    void pdfOfEachListing_data();
    void pdfOfEachListing();
};

void ListingsTest::initTestCase()
{
    ui::printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

void ListingsTest::listings_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QString>("valuation");
    QTest::addColumn<Rows>("rows");
    const QString date = QStringLiteral("01/03/2021");
    QTest::newRow("accessories")
        << "PrintAccesorios" << "Listado de accesorios "
        << QStringList{"Descripción de los accesorios instalados", "Instalación", "Ubicación", "Precio"}
        << "Valorización de los accesorios instalados:"
        << Rows{{"Ecosonda Garmin  SN-123", date, "Cabina", "100.00"},   // a blank model leaves two blanks
                {"Radio VHF Icom IC-M330 7788", date, "Cockpit", "250.50"},
                {"Radio VHF Standard GX1400 99", date, "", ""}};
    QTest::newRow("equipment")
        << "PrintEquipamiento" << "Listado de elementos del armamento"
        << QStringList{"Descripción", "Instalación", "Ubicación", "Precio"}
        << "Valorización de los elementos instalados:"
        << Rows{{"Ancla", date, "", ""}, {"Bengalas", date, "Cockpit", "250.50"},
                {"Chalecos salvavidas", date, "Cabina", "100.00"}};
    QTest::newRow("secondary engines")
        << "PrintMotorSec" << "Listado de motores secundarios instalados"
        << QStringList{"Tipo de motor", "Descripción", "Instalación", "Precio"}
        << "Valorización de los motores instalados:"
        << Rows{{"Radio VHF", " Marca: Honda Modelo: EU10 N/S: H3 Potencia: 9", date, ""},   // by class
                {"Generador", " Marca: Onan Modelo: MDKBM N/S: X1 Potencia: 9", date, "100.00"},
                {"Generador", " Marca: Kohler Modelo:  N/S: K2 Potencia: 9", date, "250.50"}};
}

void ListingsTest::listings()
{
    QFETCH(QString, procedure);
    QFETCH(QString, title);
    QFETCH(QStringList, headings);
    QFETCH(QString, valuation);
    QFETCH(Rows, rows);
    test::Fixture fixture;
    addRegister();
    QVERIFY(ui::isRegistered(procedure));
    GLOBALREQUEST = 5;   // the list's print request, which a listing does not use
    ui::callProcedure(procedure);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().captions().join("|") + fixture.port().texts().join("|")));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& doc = fixture.printing().lastPreview();
    QCOMPARE(doc.title, title);
    // Only the current boat's installed items, each one line of values.
    QCOMPARE(doc.rows, rows);
    QCOMPARE(doc.pageCount(), 1);
    const ui::Page& page = doc.pages.first();
    QVERIFY(page.contains(title));
    QVERIFY(page.contains(QStringLiteral("Embarcación:")));
    QVERIFY(page.contains(QStringLiteral("Albatros")));
    for (const QString& heading : headings)
        QVERIFY2(page.contains(heading), qPrintable(heading));
    for (const QStringList& row : rows)
        QVERIFY2(page.contains(row.first()), qPrintable(row.first()));
    const QStringList texts = page.texts();
    const qsizetype at = texts.indexOf(valuation);
    QVERIFY2(at >= 0, qPrintable(page.text()));
    QCOMPARE(texts.value(at + 1), QStringLiteral("350.50"));   // 100.00 + 250.50 + 0
    for (const char* left : {"Gaviota", "Lowrance", "Balsa", "Viejo", "999.00", "500.00"})
        for (const QString& t : texts)
            QVERIFY2(!t.contains(QLatin1String(left)), qPrintable(t));
    QVERIFY(page.contains(QStringLiteral("Hoja    1")));
    QVERIFY(page.contains(printDate()));
    QVERIFY(page.contains(QStringLiteral("Dalmora - Bitácora electrónica")));
}

void ListingsTest::longListFlowsOverPages()
{
    test::Fixture fixture;
    addRegister();
    // Enough accessories with descriptions long enough to wrap for three pages.
    const qint32 sonar = addClass("Sonda de pesca con transductor de popa");
    for (int i = 0; i < 70; ++i)
        addAccessory({qint32(GLO::NROINTERNO.get()), sonar, 0, QStringLiteral("Marca%1").arg(i),
                      QStringLiteral("Modelo %1 de serie").arg(i), QStringLiteral("Número de serie %1 largo").arg(i), 100});
    ui::callProcedure(QStringLiteral("PrintAccesorios"));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& doc = fixture.printing().lastPreview();
    QCOMPARE(doc.pageCount(), 3);
    QCOMPARE(doc.rows.size(), 73);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ui::Page& page = doc.pages[p];
        QVERIFY(page.contains(QStringLiteral("Listado de accesorios ")));
        QVERIFY(page.contains(QStringLiteral("Descripción de los accesorios instalados")));
        QVERIFY2(page.contains(QStringLiteral("Hoja    %1").arg(p + 1)), qPrintable(page.text()));
        QVERIFY(page.contains(printDate()));
        QVERIFY(page.contains(QStringLiteral("Dalmora - Bitácora electrónica")));
        QCOMPARE(page.contains(QStringLiteral("Valorización de los accesorios instalados:")), p == 2);
    }
    // Each description wraps, and its lines stay on one page, in order.
    for (int i = 0; i < 70; ++i) {
        const QString piece = QStringLiteral("Sonda de pesca con transductor de popa Marca%1 Modelo %1 de serie "
                                             "Número de serie %1 largo").arg(i);
        bool found = false;
        for (const ui::Page& page : doc.pages) {
            const QStringList texts = page.texts();
            for (qsizetype t = 0; t < texts.size() && !found; ++t) {
                QString joined = texts[t];
                for (qsizetype n = t + 1; joined.size() < piece.size() && n < texts.size(); ++n)
                    joined += QLatin1Char(' ') + texts[n];
                if (joined == piece && texts[t] != piece)
                    found = true;
            }
        }
        QVERIFY2(found, qPrintable(piece));
    }
    const QStringList last = doc.pages.last().texts();
    QCOMPARE(last.value(last.indexOf(QStringLiteral("Valorización de los accesorios instalados:")) + 1),
             QStringLiteral("420.50"));
}

void ListingsTest::cancelShowsNothing()
{
    test::Fixture fixture;
    addRegister();
    ui::Process::setBatchHook([](ui::Process& p) {
        QTest::mouseClick(p.progressWindow()->cancelButton(), Qt::LeftButton);
    });
    ui::callProcedure(QStringLiteral("PrintMotorSec"));
    ui::Process::setBatchHook({});
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QVERIFY(fixture.printing().previews().isEmpty());
    QVERIFY(fixture.port().isEmpty());
}

void ListingsTest::emptyBoatSaysSo_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<bool>("noBoat");
    for (const char* p : {"PrintAccesorios", "PrintEquipamiento", "PrintMotorSec"}) {
        QTest::addRow("%s, a boat without items", p) << p << false;
        QTest::addRow("%s, no current boat", p) << p << true;
    }
}

void ListingsTest::emptyBoatSaysSo()
{
    QFETCH(QString, procedure);
    QFETCH(bool, noBoat);
    test::Fixture fixture;
    addRegister();
    GLO::NROINTERNO = noBoat ? 0 : addBoat("Vacío");
    ui::callProcedure(procedure);
    QCOMPARE(fixture.port().captions(), QStringList{"No hay Registros"});
    QCOMPARE(fixture.port().texts(), QStringList{"No hay registros disponibles para procesar."});
    QVERIFY(fixture.printing().previews().isEmpty());
}

void ListingsTest::pdfOfEachListing_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("accessories") << "PrintAccesorios"
                                 << QStringList{"Listado de accesorios", "Ecosonda Garmin SN-123",
                                                "Valorización de los accesorios instalados: 350.50"};
    QTest::newRow("equipment") << "PrintEquipamiento"
                               << QStringList{"Listado de elementos del armamento", "Chalecos salvavidas 01/03/2021 Cabina 100.00",
                                              "Valorización de los elementos instalados: 350.50"};
    QTest::newRow("secondary engines") << "PrintMotorSec"
                                       << QStringList{"Listado de motores secundarios instalados",
                                                      "Generador Marca: Onan Modelo: MDKBM N/S: X1 Potencia: 9 01/03/2021 100.00",
                                                      "Valorización de los motores instalados: 350.50"};
}

void ListingsTest::pdfOfEachListing()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, expected);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing: run scripts/setup");
    test::Fixture fixture;
    addRegister();
    ui::callProcedure(procedure);
    QCOMPARE(fixture.printing().previews().size(), 1);
    const QString pdf = fixture.path(procedure + QStringLiteral(".pdf"));
    QVERIFY(ui::writePdf(fixture.printing().lastPreview(), pdf));
    // Blanks as pdftotext lays them out do not matter; the words and their order do.
    const QString text = test::pdfText(pdf).simplified();
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    for (const QString& e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral("\nin: ") + text));
    for (const QString& e : {QStringLiteral("Embarcación: Albatros"), QStringLiteral("Hoja 1"), printDate(),
                             QStringLiteral("Dalmora - Bitácora electrónica")})
        QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral("\nin: ") + text));
    QVERIFY(!text.contains(QLatin1String("Gaviota")));
}

KELN_TEST_MAIN(ListingsTest)
#include "tst_listings.moc"
