#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "testsupport/full_disk.h"
#include "testsupport/refused_reads.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <optional>
#include <sqlite3.h>

using sys::Benign;

namespace {

ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }

qint32 addBoat(const QString& name, qint32 type = 0, const QString& owner = {}, const QString& photo = {})
{
    BARCOS.clear();
    BAR::NOMBRE = name;
    BAR::TIPO = type;
    BAR::PROPIETARIO = owner;
    BAR::FOTO = photo;
    BAR::REGISTRO = "Matrícula";
    BAR::NROREGISTRO = "B-" + name.left(3);
    BAR::ESTADOCPRA = "N";
    BAR::TIPOMOTOR = "I";
    return Access::BARCOS.Insert() == Benign ? qint32(BAR::CODIDENT.get()) : 0;
}

void setDefaultBoat(qint32 id, const QString& name)
{
    INICIAL.clear();
    INI::NROINTERNO = id;
    INI::NOMBRE = name;
    INI::VERTARPRG = "S";
    QCOMPARE(Access::INICIAL.Insert(), Benign);
}

qint32 defaultBoat()
{
    INICIAL.clear();
    Access::INICIAL.SetRecordOrder();
    return Access::INICIAL.Next() == Benign ? qint32(INI::NROINTERNO.get()) : -1;
}

QStringList row(ui::ListWindow& w, int r)
{
    QStringList out;
    for (int c = 0; c < 4; ++c)
        out << w.list().cellText(r, c);
    return out;
}

// The boat form as far as the list needs it until the real one is built: a delete
// request removes the highlighted boat through its relations after message 9.
class BoatFormForDelete : public ui::FormWindow {
public:
    BoatFormForDelete() : FormWindow(QStringLiteral("UpdateBarcos"), BARCOS) {}
};
void boatFormForDelete() { ui::run<BoatFormForDelete>(); }

} // namespace

class BoatListTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listsEveryBoatByName();
    void chooseTheBoatToWorkWith_data();
    void chooseTheBoatToWorkWith();
    void chooseInAnEmptyList();
    void viewRequestStillChooses();
    void deletingTheCurrentBoat_data();
    void deletingTheCurrentBoat();
    void boatThatCannotBeReadIsNotForgotten();
    void damagedBoatTableSaysSo_data();
    void damagedBoatTableSaysSo();
    void tableNeverMadeReadsAsEmpty();
};

void BoatListTest::initTestCase()
{
    if (!ui::isRegistered(QStringLiteral("UpdateBarcos")))
        ui::registerProcedure("UpdateBarcos", &boatFormForDelete);
}

void BoatListTest::listsEveryBoatByName()
{
    test::Fixture fixture;
    TIPBARCO.clear();
    TIP::DESCRIPCION = "Velero";
    QCOMPARE(Access::TIPBARCO.Insert(), Benign);
    addBoat(QStringLiteral("Ñandú"), 1);
    addBoat(QStringLiteral("Albatros"), 0);    // no type
    addBoat(QStringLiteral("Nereida"), 9);     // a type that is gone
    GLO::NROINTERNO = 2;                       // the list is not limited to the current boat
    test::WindowScript script;
    script.then(QStringLiteral("BrowseBarcos"), [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Embarcaciones"));
        QCOMPARE(l.list().rowCount(), 3);
        QCOMPARE(row(l, 0), (QStringList{"Albatros", "Matrícula", "B-Alb", ""}));
        QCOMPARE(row(l, 1), (QStringList{"Nereida", "Matrícula", "B-Ner", ""}));
        QCOMPARE(row(l, 2), (QStringList{"Ñandú", "Matrícula", "B-Ñan", "Velero"}));
        QVERIFY(!l.selectButton());   // never a pick list
        // typing a letter moves to the first boat it begins
        l.list().tableView()->setFocus();
        QTest::keyClick(l.list().tableView(), 'n');
        QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("Nereida"));
        // the Insert and Delete keys neither add nor remove a boat
        QTest::keyClick(l.list().tableView(), Qt::Key_Delete);
        QTest::keyClick(l.list().tableView(), Qt::Key_Insert);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(QStringLiteral("BrowseBarcos"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(Access::BARCOS.Records(), 3);
    QCOMPARE(GLO::NROINTERNO.get(), 2);
    QVERIFY(fixture.port().isEmpty());
}

void BoatListTest::chooseTheBoatToWorkWith_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QString>("image");
    QTest::newRow("with picture") << "Ana Gil" << "/fotos/albatros.jpg" << "/fotos/albatros.jpg";
    QTest::newRow("without picture") << "Ana Gil" << "" << "dalmoralogo.jpg";
    QTest::newRow("without owner") << "" << "" << "dalmoralogo.jpg";
    const QString longPath = QStringLiteral("/fotos/") + QString(120, QLatin1Char('a')) + QStringLiteral(".jpg");
    QTest::newRow("picture path beyond 100 characters") << "Ana Gil" << longPath << longPath.left(100);
}

void BoatListTest::chooseTheBoatToWorkWith()
{
    QFETCH(QString, owner);
    QFETCH(QString, photo);
    QFETCH(QString, image);
    test::Fixture fixture;
    const qint32 first = addBoat(QStringLiteral("Albatros"));
    const qint32 chosen = addBoat(QStringLiteral("Bonanza"), 0, owner, photo);
    setDefaultBoat(first, QStringLiteral("Albatros"));
    GLO::NROINTERNO = first;
    GLO::IMAGEN = "otra.jpg";
    test::WindowScript script;
    script.then(QStringLiteral("BrowseBarcos"), [&](ui::Window& w) {
        asList(w).list().setCurrentIndex(1);
        test::click(w, QStringLiteral("Seleccionar para trabajar"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(QStringLiteral("BrowseBarcos"));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);   // the callers look at the globals
    QCOMPARE(GLO::NROINTERNO.get(), chosen);
    QCOMPARE(GLO::NOMBRE.get(), QStringLiteral("Bonanza"));
    QCOMPARE(GLO::PROPIETARIO.get(), owner);
    QCOMPARE(GLO::IMAGEN.get(), image);
    // the next start begins again with the default boat
    QCOMPARE(defaultBoat(), first);
}

void BoatListTest::chooseInAnEmptyList()
{
    test::Fixture fixture;
    GLO::NROINTERNO = 3;
    test::WindowScript script;
    script.then(QStringLiteral("BrowseBarcos"), [&](ui::Window& w) {
        // nothing to choose: the button cannot be pressed
        QVERIFY(!test::button(w, QStringLiteral("Seleccionar para trabajar"))->isEnabled());
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(QStringLiteral("BrowseBarcos"));
    QCOMPARE(GLO::NROINTERNO.get(), 3);
}

void BoatListTest::viewRequestStillChooses()
{
    test::Fixture fixture;
    const qint32 boat = addBoat(QStringLiteral("Albatros"));
    test::WindowScript script;
    GLOBALREQUEST = sys::ViewRecord;
    script.then(QStringLiteral("BrowseBarcos"), [&](ui::Window& w) {
        test::click(w, QStringLiteral("&Agregar"));
        test::click(w, QStringLiteral("&Cambiar"));
        test::click(w, QStringLiteral("&Eliminar"));
        test::click(w, QStringLiteral("Seleccionar para trabajar"));
    });
    ui::callProcedure(QStringLiteral("BrowseBarcos"));
    KELN_VERIFY_WINDOWS(script);   // no form opened
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(Access::BARCOS.Records(), 1);
    QCOMPARE(GLO::NROINTERNO.get(), boat);
}

void BoatListTest::deletingTheCurrentBoat_data()
{
    QTest::addColumn<int>("deleted");        // row of the list (0 Albatros, 1 Bonanza)
    QTest::addColumn<bool>("restricted");    // Bonanza has an accessory
    QTest::addColumn<int>("current");        // the current boat after the delete (0: none)
    QTest::addColumn<int>("defaultAfter");   // the default boat in the settings
    // Albatros is the default boat, Bonanza the current one
    QTest::newRow("the current boat") << 1 << false << 0 << 1;
    QTest::newRow("the current boat, refused") << 1 << true << 2 << 1;
    QTest::newRow("the default boat") << 0 << false << 2 << 0;
}

void BoatListTest::deletingTheCurrentBoat()
{
    QFETCH(int, deleted);
    QFETCH(bool, restricted);
    QFETCH(int, current);
    QFETCH(int, defaultAfter);
    test::Fixture fixture;
    QCOMPARE(addBoat(QStringLiteral("Albatros")), 1);
    QCOMPARE(addBoat(QStringLiteral("Bonanza"), 0, QStringLiteral("Ana"), QStringLiteral("b.jpg")), 2);
    setDefaultBoat(1, QStringLiteral("Albatros"));
    if (restricted) {
        ACCESORIOS.clear();
        ACC::CODIDENT = 2;
        QCOMPARE(Access::ACCESORIOS.Insert(), Benign);
    }
    GLO::NROINTERNO = 2;
    GLO::NOMBRE = "Bonanza";
    GLO::PROPIETARIO = "Ana";
    GLO::IMAGEN = "b.jpg";
    test::WindowScript script;
    script.then(QStringLiteral("BrowseBarcos"), [&](ui::Window& w) {
        asList(w).list().setCurrentIndex(deleted);
        fixture.port().answerYes();
        test::click(w, QStringLiteral("&Eliminar"));
        QCOMPARE(asList(w).list().rowCount(), restricted ? 2 : 1);
    });
    ui::callProcedure(QStringLiteral("BrowseBarcos"));
    // a boat that cannot go says so before anything is asked
    QCOMPARE(fixture.port().messages().first().caption,
             restricted ? QStringLiteral("Error de Integridad Referencial (Borrado)") : QStringLiteral("Confirmar Borrado"));
    QCOMPARE(GLO::NROINTERNO.get(), current);
    QCOMPARE(GLO::NOMBRE.isEmpty(), current == 0);
    QCOMPARE(GLO::PROPIETARIO.isEmpty(), current == 0);
    QCOMPARE(GLO::IMAGEN.isEmpty(), current == 0);
    QCOMPARE(defaultBoat(), defaultAfter);
    QCOMPARE(INI::NOMBRE.isEmpty(), defaultAfter == 0);
    QCOMPARE(INI::VERTARPRG.get(), QStringLiteral("S"));   // the other settings stay
}

// The delete of the current and default boat cannot read it (its rows held or
// damaged since the list was read): the boat may well be there, so it stays the
// current and default boat and the windows over its records stay open.
void BoatListTest::boatThatCannotBeReadIsNotForgotten()
{
    test::Fixture fixture;
    QCOMPARE(addBoat(QStringLiteral("Albatros")), 1);
    setDefaultBoat(1, QStringLiteral("Albatros"));
    GLO::NROINTERNO = 1;
    GLO::NOMBRE = "Albatros";
    ui::Window overItsRecords(QStringLiteral("BrowseViajesCab"));
    overItsRecords.showRecordsOf(BARCOS, 1);
    overItsRecords.show();
    std::optional<test::RefusedReads> refused;
    fixture.port().onMessage = [&](const sys::Message& m) {
        if (m.caption == QStringLiteral("Confirmar Borrado"))
            refused.emplace(BARCOS.label());
    };
    fixture.port().answer({true, false});   // delete it; do not try again
    test::WindowScript script;
    script.then(QStringLiteral("BrowseBarcos"), [&](ui::Window& w) {
        asList(w).list().setCurrentIndex(0);
        test::click(w, QStringLiteral("&Eliminar"));
    });
    ui::callProcedure(QStringLiteral("BrowseBarcos"));
    refused.reset();
    QVERIFY(fixture.port().captions().contains(QStringLiteral("Error de Retribución")));
    QCOMPARE(GLO::NROINTERNO.get(), 1);
    QCOMPARE(GLO::NOMBRE.get(), QStringLiteral("Albatros"));
    QCOMPARE(defaultBoat(), 1);
    QVERIFY(overItsRecords.isVisible());
    QCOMPARE(Access::BARCOS.Records(), 1);
}

void BoatListTest::damagedBoatTableSaysSo_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("nothing can be read") << int(test::Damage::EveryPage);
    QTest::newRow("the last boats cannot be read") << int(test::Damage::LastPage);
}

// A boat table whose rows cannot be read: "Embarcaciones" says so in Spanish and
// goes back where it came from, as its message says, rather than standing open
// empty (or cut short) with "Agregar" offered as after a first start.
void BoatListTest::damagedBoatTableSaysSo()
{
    QFETCH(int, damage);
    test::Fixture fixture;
    {
        Access::BARCOS.UseFile();   // the store open, for the transaction
        db::Transaction t;
        for (int i = 0; i < 300; ++i)
            QVERIFY(addBoat(QStringLiteral("Barco %1").arg(i, 3, 10, QLatin1Char('0'))) != 0);
        QVERIFY(t.commit());
    }
    test::damageTable(BARCOS, test::Damage(damage));
    const QString told = QStringLiteral(
        "Error: (El archivo de datos está dañado o no es una base de datos) al "
        "intentar acceder a las embarcaciones.  Regresando a ventana anterior.");
    test::WindowScript script;
    if (test::Damage(damage) == test::Damage::LastPage) {
        // the first boats show; the end of the list cannot be reached
        script.then(QStringLiteral("BrowseBarcos"), [&](ui::Window& w) {
            ui::ListWindow& l = asList(w);
            QVERIFY(fixture.port().isEmpty());
            QCOMPARE(l.list().cellText(0, 0), QStringLiteral("Barco 000"));
            QTest::keyClick(l.list().tableView(), Qt::Key_End);
            test::runQueuedWork();
            QVERIFY(!w.isVisible());
        });
    }
    GLOBALRESPONSE = 0;
    ui::callProcedure(QStringLiteral("BrowseBarcos"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
    QCOMPARE(fixture.port().texts(), QStringList{told});
}

// On a full disk the boat types' table, made at its first use, cannot be made: it
// never held a row, so it reads as empty. "Embarcaciones" lists the boats with no
// type, each time it opens, and says why the types are missing; the boat form
// opens on a boat too; a type cannot be added meanwhile, and nothing is written.
void BoatListTest::tableNeverMadeReadsAsEmpty()
{
    test::Fixture fixture;
    QVERIFY(addBoat(QStringLiteral("Albatros")) != 0);
    QCOMPARE(sqlite3_exec(db::Store::instance().handle(), "DROP TABLE IF EXISTS TIPBARCO", nullptr, nullptr, nullptr),
             SQLITE_OK);
    const test::FullDisk full;
    for (int time = 1; time <= 2; ++time) {
        test::WindowScript script;
        script.then(QStringLiteral("BrowseBarcos"), [&](ui::Window& w) {
            QCOMPARE(asList(w).list().rowCount(), 1);
            QCOMPARE(asList(w).list().cellText(0, 0), QStringLiteral("Albatros"));
            script.then(QStringLiteral("UpdateBarcos"), [&](ui::Window& f) {
                QCOMPARE(static_cast<ui::FormWindow&>(f).table().label(), QStringLiteral("BARCOS"));
            });
            test::click(w, QStringLiteral("&Cambiar"));
        });
        ui::callProcedure(QStringLiteral("BrowseBarcos"));
        KELN_VERIFY_WINDOWS(script);
        // said of each table never made that the windows read (the attachments too),
        // the first time
        if (time > 1)
            continue;
        const QStringList texts = fixture.port().texts();
        const auto types = std::find_if(texts.begin(), texts.end(), [](const QString& t) {
            return t.endsWith(QStringLiteral("creando los tipos de embarcación."));
        });
        QVERIFY2(types != texts.end(), qPrintable(texts.join(u'|')));
        QVERIFY2(types->startsWith(QStringLiteral("Error: (El disco está lleno)")), qPrintable(*types));
        QCOMPARE(fixture.port().captions().value(int(types - texts.begin())), QStringLiteral("Error en creación de Tabla"));
        fixture.port().clear();
    }
    // a type is not kept where it would be lost
    TIPBARCO.clear();
    TIP::DESCRIPCION = QStringLiteral("Velero");
    QVERIFY(Access::TIPBARCO.TryInsert() != sys::Benign);
}

KELN_TEST_MAIN(BoatListTest)
#include "tst_boat_list.moc"
