// Parts and spares: the owner lines, the part card (Partes:Ficha) and the part form
// (UpdatePartes) with their owners, plan rows, picture and files, and the parts
// lists (BrowsePartes, SelectPartes).
#include "boats/attachment_panel.h"
#include "testsupport/version_now.h"
#include "boats/attachments.h"
#include "boats/part_owner_lines.h"
#include "boats/plan_list.h"
#include "platform/db/file_manager.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "register_data.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QFormLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QMap>
#include <QTest>

using regdata::asForm;
using sys::Benign;

namespace {

const QString card = QStringLiteral("Partes:Ficha");
const QString partForm = QStringLiteral("UpdatePartes");
const QString browse = QStringLiteral("BrowsePartes");
const QString pick = QStringLiteral("SelectPartes");

int rows(db::Table& table)
{
    return int(table.access().Records());
}

// Two boats: Alondra (current) with an inboard engine with a leg and a generator;
// Gaviota with an engine. Three part classes.
struct Fleet {
    qint32 boat = 0;
    qint32 other = 0;
    qint32 engine = 0;
    qint32 leg = 0;
    qint32 generator = 0;
    qint32 othersEngine = 0;
    qint32 filter = 0;
    qint32 pump = 0;
    qint32 belt = 0;

    Fleet()
    {
        boat = regdata::addBoat(QStringLiteral("Alondra"));
        other = regdata::addBoat(QStringLiteral("Gaviota"));
        engine = regdata::addEngine(boat, 1);
        MOT::TIPOMOTOR = "P";
        MOT::MARCA = "Volvo";
        MOT::MODELO = "D2-40";
        MOT::NROSERIE = "V-1";
        QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), Benign);
        leg = regdata::addLeg(engine);
        PAT::MARCA = "Mercruiser";
        PAT::MODELO = "Alpha";
        PAT::NROSERIE = "P-7";
        QCOMPARE(Access::PATAS.Update(test::versionNow(Access::PATAS)), Benign);
        generator = regdata::addSecondaryEngine(boat, regdata::addClass(QStringLiteral("Generador")));
        MTS::MARCA = "Onan";
        MTS::NROSERIE = "G-3";
        QCOMPARE(Access::MOTORSEC.Update(test::versionNow(Access::MOTORSEC)), Benign);
        othersEngine = regdata::addEngine(other, 1);
        filter = addPartClass(QStringLiteral("Filtro"));
        pump = addPartClass(QStringLiteral("Bomba"));
        belt = addPartClass(QStringLiteral("Correa"));
        GLO::NROINTERNO = boat;
        GLO::NOMBRE = "Alondra";
    }

    static qint32 addPartClass(const QString& description)
    {
        TIPOSPAR.clear();
        TPA::DESCRIPCION = description;
        return Access::TIPOSPAR.Insert() == Benign ? qint32(TPA::NROTIPPARTE.get()) : 0;
    }
};

struct Owners {
    qint32 engine = 0;
    qint32 leg = 0;
    qint32 secondary = 0;
};

qint32 addPart(Owners owners, qint32 klass, const QString& brand, qint32 removed = 0)
{
    PARTES.clear();
    PAR::CODIDENTMOT = owners.engine;
    PAR::CODIDENTPAT = owners.leg;
    PAR::CODIDENTSEC = owners.secondary;
    PAR::NROTIPPARTE = klass;
    PAR::MARCA = brand;
    PAR::FECBAJA = removed;
    return Access::PARTES.Insert() == Benign ? qint32(PAR::CODIDENTPAR.get()) : 0;
}

bool readPart(qint32 id)
{
    PARTES.clear();
    PAR::CODIDENTPAR = id;
    return Access::PARTES.TryFetch(PAR::PORCODINTERNO) == Benign;
}

// Opens a part form on a stored part.
void openPart(test::WindowScript& script, const QString& procedure, qint32 part, int request,
              const test::WindowScript::Action& action)
{
    QVERIFY(readPart(part));
    GLOBALREQUEST = request;
    script.then(procedure, action);
    ui::callProcedure(procedure);
}

ui::ListWindow& asList(ui::Window& w)
{
    return static_cast<ui::ListWindow&>(w);
}

// The brands a list shows on one of its tabs.
QStringList brandsOn(ui::ListWindow& w, int tab)
{
    ui::BrowseList& l = w.list();
    l.setCurrentTab(tab);
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, 1).trimmed();
    return out;
}

// The text shown beside a prompt of a list's details or a form.
QString shownBeside(QWidget& w, const QString& prompt)
{
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == prompt && label->buddy())
            if (auto* edit = qobject_cast<QLineEdit*>(label->buddy()))
                return edit->text();
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == prompt)
            if (auto* form = qobject_cast<QFormLayout*>(label->parentWidget()->layout()))
                if (QLayoutItem* item = form->itemAt(form->indexOf(label) + 1))
                    if (item->widget()) {
                        if (auto* edit = qobject_cast<QLineEdit*>(item->widget()))
                            return edit->text();
                        if (auto* line = item->widget()->findChild<QLabel*>())
                            return line->text();
                    }
    return QStringLiteral("<no %1>").arg(prompt);
}

// The owner lookups of the card, in order: engine, leg, secondary engine.
QList<ui::Lookup*> ownerLookups(ui::FormWindow& form)
{
    QList<ui::Lookup*> out;
    for (ui::Lookup* l : form.lookups())
        if (l->value == &PAR::CODIDENTMOT || l->value == &PAR::CODIDENTPAT || l->value == &PAR::CODIDENTSEC)
            out << l;
    return out;
}

// Chooses the row of a pick list whose brand (column 1) is given.
void choose(ui::Window& w, const QString& brand)
{
    ui::BrowseList& l = asList(w).list();
    for (int r = 0; r < l.rowCount(); ++r)
        if (l.cellText(r, 1).trimmed() == brand) {
            l.setCurrentIndex(r);
            asList(w).selectButton()->click();
            return;
        }
    QFAIL(qPrintable(brand));
}

} // namespace

class PartsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        ui::setFileChooser({});
        GLOBALREQUEST = 0;
    }
    void ownerLine_data();
    void ownerLine();
    void ownerLinesOfAListRow_data();
    void ownerLinesOfAListRow();
    void ownerCheckOfTheCard_data();
    void ownerCheckOfTheCard();
    void partAddedFromALegForm();
    void partAddedFromThePickListHasNoOwner();
    void ownersPlanRowAndFileMadeOnTheCard();
    void cardOfAnotherBoatsPartOffersItsBoat_data();
    void cardOfAnotherBoatsPartOffersItsBoat();
    void cancellingANewPart();
    void pictureRowUnderTheOwnersBoat();
    void listsInClassOrder();
    void everyBoatsPartsWithTheirBoat_data();
    void everyBoatsPartsWithTheirBoat();
    void removingFromTheList_data();
    void removingFromTheList();
    void listKeys();
    void viewModeWritesNothing();
};

void PartsTest::ownerLine_data()
{
    QTest::addColumn<bool>("hasClass");
    QTest::addColumn<QString>("ownerClass");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("line");
    QTest::newRow("engine") << false << "" << "Volvo" << "D2-40" << "V-1" << 80
                            << "Marca: Volvo Modelo: D2-40Nro. de Serie: V-1";
    QTest::newRow("secondary engine, its class first")
        << true << "Generador" << "Onan" << "MDKBH" << "G-3" << 100
        << "Generador Marca: Onan Modelo: MDKBHNro. de Serie: G-3";
    QTest::newRow("blank model") << false << "" << "Volvo" << "" << "V-1" << 80
                                 << "Marca: Volvo Modelo: Nro. de Serie: V-1";
    QTest::newRow("missing owner: the fixed words") << false << "" << "" << "" << "" << 80
                                                    << "Marca:  Modelo: Nro. de Serie: ";
    QTest::newRow("missing secondary engine") << true << "" << "" << "" << "" << 80
                                              << " Marca:  Modelo: Nro. de Serie: ";
    const QString brand(20, QLatin1Char('B'));
    const QString model(20, QLatin1Char('M'));
    const QString serial(30, QLatin1Char('S'));
    const QString whole = "Marca: " + brand + " Modelo: " + model + "Nro. de Serie: " + serial;   // 101
    QTest::newRow("cut to the card's 80") << false << "" << brand << model << serial << 80 << whole.left(80);
    QTest::newRow("cut to the list's 100") << false << "" << brand << model << serial << 100 << whole.left(100);
    QTest::newRow("class cut to 100") << true << QString(50, QLatin1Char('C')) << brand << model << serial << 100
                                      << (QString(50, QLatin1Char('C')) + " " + whole).left(100);
}

void PartsTest::ownerLine()
{
    QFETCH(bool, hasClass);
    QFETCH(QString, ownerClass);
    QFETCH(QString, brand);
    QFETCH(QString, model);
    QFETCH(QString, serial);
    QFETCH(int, width);
    QFETCH(QString, line);
    boats::PartOwnerText owner{std::nullopt, brand, model, serial};
    if (hasClass)
        owner.ownerClass = ownerClass;
    QCOMPARE(boats::partOwnerLine(owner, width), line);
}

void PartsTest::ownerLinesOfAListRow_data()
{
    QTest::addColumn<bool>("engine");
    QTest::addColumn<bool>("leg");
    QTest::addColumn<bool>("generator");
    QTest::addColumn<bool>("missingGenerator");
    QTest::addColumn<QString>("engineLine");
    QTest::addColumn<QString>("legLine");
    const QString engineLine = "Marca: Volvo Modelo: D2-40Nro. de Serie: V-1";
    const QString legLine = "Marca: Mercruiser Modelo: AlphaNro. de Serie: P-7";
    const QString generatorLine = "Generador Marca: Onan Modelo: Nro. de Serie: G-3";
    QTest::newRow("leg and its engine") << true << true << false << false << engineLine << legLine;
    QTest::newRow("generator, also on an engine") << true << false << true << false << generatorLine << "";
    QTest::newRow("missing generator leaves the engine") << true << false << false << true << engineLine << "";
    QTest::newRow("no owner") << false << false << false << false << "" << "";
}

// The two lines of a list row, read with every buffer kept.
void PartsTest::ownerLinesOfAListRow()
{
    QFETCH(bool, engine);
    QFETCH(bool, leg);
    QFETCH(bool, generator);
    QFETCH(bool, missingGenerator);
    QFETCH(QString, engineLine);
    QFETCH(QString, legLine);
    test::Fixture fixture;
    const Fleet f;
    MOTORES.clear();
    MOT::MARCA = "Editado";   // what an open form holds
    PATAS.clear();
    PAT::MARCA = "Editada";
    MTS::MARCA = "Tecleado";
    TIA::DESCRIPCION = "Clase tecleada";
    PARTES.clear();
    PAR::CODIDENTMOT = engine ? f.engine : 0;
    PAR::CODIDENTPAT = leg ? f.leg : 0;
    PAR::CODIDENTSEC = generator ? f.generator : missingGenerator ? 999 : 0;
    const boats::PartOwnerLines lines = boats::partOwnerLines();
    QCOMPARE(lines.engine, engineLine);
    QCOMPARE(lines.leg, legLine);
    QCOMPARE(MOT::MARCA.get(), QStringLiteral("Editado"));
    QCOMPARE(PAT::MARCA.get(), QStringLiteral("Editada"));
    QCOMPARE(MTS::MARCA.get(), QStringLiteral("Tecleado"));
    QCOMPARE(TIA::DESCRIPCION.get(), QStringLiteral("Clase tecleada"));
}

void PartsTest::ownerCheckOfTheCard_data()
{
    QTest::addColumn<bool>("engineMissing");
    QTest::addColumn<bool>("legMissing");
    QTest::addColumn<bool>("generatorMissing");
    QTest::addColumn<bool>("noOwner");
    QTest::addColumn<QString>("message");   // empty: saved
    QTest::newRow("missing engine, valid leg and generator") << true << false << false << false
                                                             << "Motor seleccionado incorrecto";
    QTest::newRow("valid engine, missing leg") << false << true << false << false << "Pata seleccionada incorrecta";
    QTest::newRow("only the generator missing") << false << false << true << false << "Motor secundario incorrecto";
    QTest::newRow("all valid") << false << false << false << false << "";
    QTest::newRow("no owner at all") << false << false << false << true << "";
}

void PartsTest::ownerCheckOfTheCard()
{
    QFETCH(bool, engineMissing);
    QFETCH(bool, legMissing);
    QFETCH(bool, generatorMissing);
    QFETCH(bool, noOwner);
    QFETCH(QString, message);
    test::Fixture fixture;
    const Fleet f;
    const Owners owners = noOwner ? Owners{}
                                  : Owners{engineMissing ? 901 : f.engine, legMissing ? 902 : f.leg,
                                           generatorMissing ? 903 : f.generator};
    const qint32 part = addPart(owners, f.filter, QStringLiteral("Racor"));
    test::WindowScript script;
    openPart(script, card, part, sys::ChangeRecord, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Cambiar repuesto"));
        const QList<ui::Lookup*> lines = ownerLookups(asForm(w));
        QCOMPARE(lines.size(), 3);
        if (engineMissing)   // reduced to its fixed words
            QCOMPARE(lines[0]->description->text(), QStringLiteral("Marca:  Modelo: Nro. de Serie: "));
        else if (!noOwner)
            QCOMPARE(lines[0]->description->text(), QStringLiteral("Marca: Volvo Modelo: D2-40Nro. de Serie: V-1"));
        if (!noOwner && !generatorMissing)
            QCOMPARE(lines[2]->description->text(), QStringLiteral("Generador Marca: Onan Modelo: Nro. de Serie: G-3"));
        if (noOwner)
            for (ui::Lookup* l : lines)
                QCOMPARE(l->description->text(), QString());
        test::type(asForm(w), PAR::MODELO, QStringLiteral("500FG"));
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(w.isVisible(), !message.isEmpty());
    });
    KELN_VERIFY_WINDOWS(script);   // no pick list opened by OK
    if (message.isEmpty()) {
        QVERIFY(fixture.port().isEmpty());
    } else {
        QCOMPARE(fixture.port().texts(), QStringList{message});
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Cambiar repuesto"));   // the form's title
    }
    QCOMPARE(GLOBALRESPONSE.get(), message.isEmpty() ? sys::RequestCompleted : sys::RequestCancelled);
    QVERIFY(readPart(part));
    QCOMPARE(PAR::MODELO.get(), message.isEmpty() ? QStringLiteral("500FG") : QString());
}

// A part added on a leg's form belongs to the leg and its engine: it is listed on
// the leg's form, under the leg's parts of the engine's form (not among the
// engine's own parts) and on the list's engine and leg tabs.
void PartsTest::partAddedFromALegForm()
{
    test::Fixture fixture;
    const Fleet f;
    QVERIFY(regdata::readLeg(f.leg));
    GLOBALREQUEST = sys::ChangeRecord;
    test::WindowScript script;
    script.then(QStringLiteral("UpdatePatas"), [&](ui::Window& w) {
        regdata::showTab(asForm(w), QStringLiteral("Partes y repuestos"));
        ui::ListPanel* parts = regdata::panelOf(w, PARTES);
        script.then(partForm, [&](ui::Window& p) {
            QCOMPARE(p.windowTitle(), QStringLiteral("Agregar partes a un motor"));
            QVERIFY(ownerLookups(asForm(p)).isEmpty());   // the part form shows no owner
            test::type(asForm(p), PAR::MARCA, QStringLiteral("Quicksilver"));
            test::type(asForm(p), PAR::FECINSTALA, QStringLiteral("01/06/2024"));
            test::click(p, QStringLiteral("OK"));
        });
        QTest::mouseClick(parts->insertButton(), Qt::LeftButton);
        QCOMPARE(regdata::column(*parts, 1), QStringList{"Quicksilver"});
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("UpdatePatas"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(rows(PARTES), 1);
    Access::PARTES.SetRecordOrder();
    QCOMPARE(Access::PARTES.TryNext(), Benign);
    QCOMPARE(qint32(PAR::CODIDENTPAT.get()), f.leg);
    QCOMPARE(qint32(PAR::CODIDENTMOT.get()), f.engine);
    QCOMPARE(PAR::CODIDENTSEC.get(), 0);

    QVERIFY(regdata::readEngine(f.engine));
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(QStringLiteral("UpdateMotores"), [&](ui::Window& w) {
        QStringList legParts;
        QStringList ownParts;
        QTabWidget* tabs = asForm(w).tabWidget();
        for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>()) {
            if (&p->list().table() != &PARTES)
                continue;
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(p)) {
                    tabs->setCurrentIndex(i);   // a list reads its rows as it first shows
                    (tabs->tabText(i) == "Datos de la pata" ? legParts : ownParts) << regdata::column(*p, 1);
                }
        }
        QCOMPARE(legParts, QStringList{"Quicksilver"});
        QCOMPARE(ownParts, QStringList());
    });
    ui::callProcedure(QStringLiteral("UpdateMotores"));

    script.then(browse, [&](ui::Window& w) {
        QCOMPARE(brandsOn(asList(w), 1), QStringList{"Quicksilver"});
        QCOMPARE(brandsOn(asList(w), 2), QStringList{"Quicksilver"});
        QCOMPARE(brandsOn(asList(w), 3), QStringList());
        asList(w).list().setCurrentTab(2);
        QCOMPARE(shownBeside(w, QStringLiteral("Datos del motor:")),
                 QStringLiteral("Marca: Volvo Modelo: D2-40Nro. de Serie: V-1"));
        QCOMPARE(shownBeside(w, QStringLiteral("Datos de la pata:")),
                 QStringLiteral("Marca: Mercruiser Modelo: AlphaNro. de Serie: P-7"));
    });
    ui::callProcedure(browse);
}

// From the parts pick list a new part belongs to nothing, whatever component the
// buffers hold from another window: it is listed only under "Todas".
void PartsTest::partAddedFromThePickListHasNoOwner()
{
    test::Fixture fixture;
    const Fleet f;
    QVERIFY(regdata::readEngine(f.engine));
    QVERIFY(regdata::readLeg(f.leg));
    test::WindowScript script;
    script.then(pick, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Piezas inventariadas"));
        script.then(partForm, [&](ui::Window& p) {
            test::type(asForm(p), PAR::MARCA, QStringLiteral("Suelta"));
            test::click(p, QStringLiteral("OK"));
        });
        asList(w).insertButton()->click();
        QCOMPARE(brandsOn(asList(w), 0), QStringList{"Suelta"});
        for (int tab = 1; tab <= 3; ++tab)
            QCOMPARE(brandsOn(asList(w), tab), QStringList());
    });
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(pick);
    KELN_VERIFY_WINDOWS(script);
    Access::PARTES.SetRecordOrder();
    QCOMPARE(Access::PARTES.TryNext(), Benign);
    QCOMPARE(PAR::MARCA.get(), QStringLiteral("Suelta"));
    QCOMPARE(PAR::CODIDENTMOT.get(), 0);
    QCOMPARE(PAR::CODIDENTPAT.get(), 0);
    QCOMPARE(PAR::CODIDENTSEC.get(), 0);
}

// "Agregar" on the list: the card starts with no owner; the engine and the leg are
// chosen from their pick lists (the legs of the chosen engine), the class from its
// list. A plan row and a file made on the card carry the part and its owners.
void PartsTest::ownersPlanRowAndFileMadeOnTheCard()
{
    test::Fixture fixture;
    const Fleet f;
    const qint32 otherLeg = regdata::addLeg(f.othersEngine);
    TAREMANT.clear();
    TAR::DESCRIPCION = "Cambiar filtro";
    QCOMPARE(Access::TAREMANT.Insert(), Benign);
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Repuestos y partes inventariadas"));
        QVERIFY(!asList(w).selectButton()->isVisible());
        script.then(card, [&](ui::Window& c) {
            ui::FormWindow& form = asForm(c);
            QCOMPARE(c.windowTitle(), QStringLiteral("Agregar repuesto"));
            const QList<ui::Lookup*> owners = ownerLookups(form);
            for (ui::Lookup* l : owners)
                QCOMPARE(l->description->text(), QString());
            // no engine yet: no legs to choose from
            script.then(QStringLiteral("SelectPatas"), [&](ui::Window& legs) {
                QCOMPARE(asList(legs).list().rowCount(), 0);
            });
            QTest::mouseClick(owners[1]->button, Qt::LeftButton);
            script.then(QStringLiteral("SelectMotores"), [&](ui::Window& engines) { choose(engines, "Volvo"); });
            QTest::mouseClick(owners[0]->button, Qt::LeftButton);
            QCOMPARE(owners[0]->description->text(), QStringLiteral("Marca: Volvo Modelo: D2-40Nro. de Serie: V-1"));
            script.then(QStringLiteral("SelectPatas"), [&](ui::Window& legs) {
                QCOMPARE(asList(legs).list().rowCount(), 1);
                choose(legs, "Mercruiser");
            });
            QTest::mouseClick(owners[1]->button, Qt::LeftButton);
            QCOMPARE(owners[1]->description->text(),
                     QStringLiteral("Marca: Mercruiser Modelo: AlphaNro. de Serie: P-7"));
            script.then(QStringLiteral("BrowseTiposPar"), [&](ui::Window& classes) {
                ui::BrowseList& l = asList(classes).list();
                l.setCurrentIndex(2);   // Bomba, Correa, Filtro
                asList(classes).selectButton()->click();
            });
            QTest::mouseClick(form.lookups().first()->button, Qt::LeftButton);
            QCOMPARE(PAR::NROTIPPARTE.get(), f.filter);
            test::type(form, PAR::MARCA, QStringLiteral("Racor"));

            regdata::showTab(form, QStringLiteral("Programa de mantenimiento"));
            auto* plan = c.findChild<boats::PlanList*>();
            script.then(QStringLiteral("UpdateProgMant"), [&](ui::Window& row) {
                script.then(QStringLiteral("SelectTareaMant"), [&](ui::Window& tasks) {
                    asList(tasks).list().setCurrentIndex(0);
                    asList(tasks).selectButton()->click();
                });
                QTest::mouseClick(asForm(row).lookups().first()->button, Qt::LeftButton);
                test::click(row, QStringLiteral("OK"));
            });
            QTest::mouseClick(plan->insertButton(), Qt::LeftButton);
            QCOMPARE(plan->list().rowCount(), 1);

            regdata::showTab(form, QStringLiteral("Foto, imágenes y manuales"));
            auto* files = c.findChild<boats::AttachmentPanel*>();
            script.then(QStringLiteral("UpdateFotosPartes"), [&](ui::Window& file) {
                test::type(asForm(file), FIB::FOTO, QStringLiteral("manual.pdf"));
                test::click(file, QStringLiteral("OK"));
            });
            QTest::mouseClick(files->list().insertButton(), Qt::LeftButton);
            QCOMPARE(files->rows().rowCount(), 1);
            test::click(c, QStringLiteral("OK"));
        });
        asList(w).insertButton()->click();
        QCOMPARE(brandsOn(asList(w), 0), QStringList{"Racor"});
        QCOMPARE(asList(w).list().cellText(0, 0).trimmed(), QStringLiteral("Filtro"));
    });
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    Q_UNUSED(otherLeg);

    Access::PARTES.SetRecordOrder();
    QCOMPARE(Access::PARTES.TryNext(), Benign);
    const qint32 part = qint32(PAR::CODIDENTPAR.get());
    QCOMPARE(qint32(PAR::CODIDENTMOT.get()), f.engine);
    QCOMPARE(qint32(PAR::CODIDENTPAT.get()), f.leg);
    QCOMPARE(rows(PROGMANT), 1);
    Access::PROGMANT.SetRecordOrder();
    QCOMPARE(Access::PROGMANT.TryNext(), Benign);
    QCOMPARE(qint32(PRO::CODIDENTPAR.get()), part);
    QCOMPARE(qint32(PRO::CODIDENTMOT.get()), f.engine);
    QCOMPARE(qint32(PRO::CODIDENTPAT.get()), f.leg);
    QCOMPARE(qint32(PRO::CODIDENT.get()), f.boat);
    const QList<regdata::Attachment> files = regdata::attachments();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files[0].links, (QList<qint32>{f.boat, 0, 0, f.engine, 0, part, f.leg, 0}));
}

void PartsTest::cardOfAnotherBoatsPartOffersItsBoat_data()
{
    QTest::addColumn<int>("owner");   // the card's owner lookup: engine, leg, secondary engine
    QTest::addColumn<QString>("title");
    QTest::newRow("engine") << 0 << "Motores del Gaviota";
    QTest::newRow("secondary engine") << 2 << "Motores secundarios del Gaviota";
}

// The card of a part of the Gaviota, the Alondra current (reached from the parts of
// every boat): the pick list of an owner lists the Gaviota's, is titled with it and
// opens on the part's own; choosing it and OK leave the part the Gaviota's.
void PartsTest::cardOfAnotherBoatsPartOffersItsBoat()
{
    QFETCH(int, owner);
    QFETCH(QString, title);
    test::Fixture fixture;
    const Fleet f;
    const qint32 othersGenerator = regdata::addSecondaryEngine(f.other, regdata::addClass(QStringLiteral("Desalinizador")));
    MTS::MARCA = "Village Marine";
    QCOMPARE(Access::MOTORSEC.Update(test::versionNow(Access::MOTORSEC)), Benign);
    const qint32 part = addPart(owner == 0 ? Owners{f.othersEngine} : Owners{0, 0, othersGenerator}, f.filter,
                                QStringLiteral("Fram"));
    const qint32 own = owner == 0 ? f.othersEngine : othersGenerator;
    test::WindowScript script;
    openPart(script, card, part, sys::ChangeRecord, [&](ui::Window& c) {
        ui::FormWindow& form = asForm(c);
        script.then(owner == 0 ? QStringLiteral("SelectMotores") : QStringLiteral("SelectMotorSec"), [&](ui::Window& l) {
            QCOMPARE(l.windowTitle(), title);
            ui::BrowseList& rows = asList(l).list();
            QCOMPARE(rows.rowCount(), 1);
            {
                const ui::InRecordsOf in(&l);
                QVERIFY(rows.readSelection());
                QCOMPARE(qint32((owner == 0 ? MOT::CODIDENTMOT : MTS::CODIDENTSEC).get()), own);
            }
            asList(l).selectButton()->click();
        });
        QTest::mouseClick(ownerLookups(form)[owner]->button, Qt::LeftButton);
        test::click(c, QStringLiteral("OK"));
    });
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QVERIFY(readPart(part));
    QCOMPARE(qint32((owner == 0 ? PAR::CODIDENTMOT : PAR::CODIDENTSEC).get()), own);
}

// Cancelling a new part asks first, then removes it with the plan rows and files
// added to it.
void PartsTest::cancellingANewPart()
{
    test::Fixture fixture;
    const Fleet f;
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        script.then(card, [&](ui::Window& c) {
            regdata::showTab(asForm(c), QStringLiteral("Programa de mantenimiento"));
            script.then(QStringLiteral("UpdateProgMant"), [&](ui::Window& row) { test::click(row, "OK"); });
            QTest::mouseClick(c.findChild<boats::PlanList*>()->insertButton(), Qt::LeftButton);
            regdata::showTab(asForm(c), QStringLiteral("Foto, imágenes y manuales"));
            script.then(QStringLiteral("UpdateFotosPartes"), [&](ui::Window& file) {
                test::type(asForm(file), FIB::FOTO, QStringLiteral("foto.jpg"));
                test::click(file, QStringLiteral("OK"));
            });
            QTest::mouseClick(c.findChild<boats::AttachmentPanel*>()->list().insertButton(), Qt::LeftButton);
            QCOMPARE(rows(PROGMANT), 1);
            QCOMPARE(rows(FOTOS), 1);
            // the plan row and the file saved for it go with it once the user says so
            fixture.port().answer({false, true});
            test::click(c, QStringLiteral("Cancelar"));
            QVERIFY(c.isVisible());
            QCOMPARE(rows(PROGMANT), 1);
            test::click(c, QStringLiteral("Cancelar"));
            QVERIFY(!c.isVisible());
        });
        asList(w).insertButton()->click();
        QVERIFY(asList(w).list().isEmpty());
    });
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(rows(PARTES), 0);
    QCOMPARE(rows(PROGMANT), 0);
    QCOMPARE(rows(FOTOS), 0);
    QCOMPARE(fixture.port().captions(), QStringList(2, QStringLiteral("Cancelar ingreso de pieza")));
}

// The picture row of a part is filed under its owner's boat, not the current one;
// a second save rewrites that row; a refused part write leaves no picture row.
void PartsTest::pictureRowUnderTheOwnersBoat()
{
    test::Fixture fixture;
    const Fleet f;   // Alondra current
    const qint32 part = addPart({f.othersEngine}, f.filter, QStringLiteral("Racor"));
    PAR::MODELO = "500FG";
    QCOMPARE(Access::PARTES.Update(test::versionNow(Access::PARTES)), Benign);
    QString picked = QStringLiteral("pieza.jpg");
    ui::setFileChooser([&](const ui::FileRequest& r) {
        if (r.title != "Seleccione el archivo de la imagen" || r.filters.size() != 1
            || r.filters.first().first != "All Files" || r.filters.first().second != "*.*")
            return QString();
        return picked;
    });
    test::WindowScript script;
    const auto savePicture = [&](const QString& procedure) {
        openPart(script, procedure, part, sys::ChangeRecord, [&](ui::Window& w) {
            QTest::mouseClick(regdata::buttonBeside(asForm(w), PAR::FOTO), Qt::LeftButton);
            test::click(w, QStringLiteral("OK"));
        });
        QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    };
    savePicture(card);
    QList<regdata::Attachment> files = regdata::attachments();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files[0].file, QStringLiteral("pieza.jpg"));
    QCOMPARE(files[0].notes, QStringLiteral("Filtro Racor 500FG"));
    QCOMPARE(files[0].links, (QList<qint32>{f.other, 0, 0, 0, 0, part, 0, 0}));

    // on Gaviota's own files list
    QVERIFY(regdata::readBoat(f.other));
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(QStringLiteral("UpdateBarcos"), [&](ui::Window& w) {
        regdata::showTab(asForm(w), QStringLiteral("Observaciones e imágenes"));
        QCOMPARE(regdata::column(*regdata::panelOf(w, FOTOS), 0), QStringList{"Filtro Racor 500FG"});
    });
    ui::callProcedure(QStringLiteral("UpdateBarcos"));

    picked = QStringLiteral("otra.jpg");
    savePicture(partForm);
    files = regdata::attachments();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files[0].file, QStringLiteral("otra.jpg"));

    // Another station changes the part while the card is open: the write is
    // refused, and the picture row stays as it was. The card goes on from the part
    // as stored now: its next OK writes over it, keeping the other station's change.
    picked = QStringLiteral("tercera.jpg");
    openPart(script, card, part, sys::ChangeRecord, [&](ui::Window& w) {
        QTest::mouseClick(regdata::buttonBeside(asForm(w), PAR::FOTO), Qt::LeftButton);
        {
            const db::KeptFile kept(Access::PARTES);
            QVERIFY(readPart(part));
            PAR::OBSERV = "cambiado en otra estación";
            QCOMPARE(Access::PARTES.Update(test::versionNow(Access::PARTES)), Benign);
        }
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().messages().size(), 1);
        files = regdata::attachments();
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0].file, QStringLiteral("otra.jpg"));
        test::type(asForm(w), PAR::MODELO, QStringLiteral("600FG"));
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().messages().size(), 1);
    QVERIFY(readPart(part));
    QCOMPARE(PAR::FOTO.get(), QStringLiteral("otra.jpg"));
    QCOMPARE(PAR::OBSERV.get(), QStringLiteral("cambiado en otra estación"));
    QCOMPARE(PAR::MODELO.get(), QStringLiteral("600FG"));
}

// "Todas" in the order of the class descriptions (a part of no class, or of a class
// not stored, first, as "N/A"); the owner tabs along their ids. The pick list
// leaves out a removed part on "Todas" only.
void PartsTest::listsInClassOrder()
{
    test::Fixture fixture;
    const Fleet f;
    addPart({f.engine}, f.filter, QStringLiteral("Racor"));
    addPart({f.engine, f.leg}, f.pump, QStringLiteral("Johnson"));
    addPart({}, 0, QStringLiteral("Sin clase"));
    addPart({0, 0, f.generator}, f.belt, QStringLiteral("Gates"), 80000);
    addPart({999}, 77, QStringLiteral("Perdida"));   // of an engine not stored
    MOTORES.clear();
    MOT::MARCA = "Editado";   // an open form's engine
    test::WindowScript script;
    for (const QString& procedure : {browse, pick}) {
        script.then(procedure, [&](ui::Window& w) {
            ui::ListWindow& l = asList(w);
            const bool picking = procedure == pick;
            QCOMPARE(brandsOn(l, 0), picking ? QStringList({"Sin clase", "Perdida", "Johnson", "Racor"})
                                            : QStringList({"Sin clase", "Perdida", "Johnson", "Gates", "Racor"}));
            QStringList described;
            for (int r = 0; r < l.list().rowCount(); ++r)
                described << l.list().cellText(r, 0).trimmed();
            QCOMPARE(described.mid(0, 3), QStringList({"N/A", "N/A", "Bomba"}));
            QCOMPARE(brandsOn(l, 1), QStringList({"Racor", "Johnson", "Perdida"}));
            QCOMPARE(brandsOn(l, 2), QStringList{"Johnson"});
            QCOMPARE(brandsOn(l, 3), QStringList{"Gates"});
            QCOMPARE(shownBeside(w, QStringLiteral("Datos del motor:")),
                     QStringLiteral("Generador Marca: Onan Modelo: Nro. de Serie: G-3"));
            QCOMPARE(shownBeside(w, QStringLiteral("Datos de la pata:")), QString());
            l.list().setCurrentTab(1);
            l.list().setCurrentIndex(2);   // an engine not stored: no line
            QCOMPARE(shownBeside(w, QStringLiteral("Datos del motor:")), QString());
            QCOMPARE(MOT::MARCA.get(), QStringLiteral("Editado"));
            l.list().setCurrentIndex(1);
            l.selectButton()->click();
        });
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(procedure);
        QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
        QCOMPARE(PAR::MARCA.get(), QStringLiteral("Johnson"));
    }
}

void PartsTest::everyBoatsPartsWithTheirBoat_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("title");
    QTest::newRow("the parts list") << browse << "Repuestos y partes inventariadas";
    QTest::newRow("the parts pick list") << pick << "Piezas inventariadas";
}

// The parts of every boat, whichever is current: a title that names no boat, and
// each row the boat of what the part is a spare of (its secondary engine's, its
// engine's, its leg's engine's; none for a part of nothing).
void PartsTest::everyBoatsPartsWithTheirBoat()
{
    QFETCH(QString, procedure);
    QFETCH(QString, title);
    test::Fixture fixture;
    const Fleet f;   // Alondra current
    const qint32 othersLeg = regdata::addLeg(f.othersEngine);
    addPart({f.engine}, f.filter, QStringLiteral("Racor"));
    addPart({0, othersLeg}, f.pump, QStringLiteral("Johnson"));
    addPart({0, 0, f.generator}, f.belt, QStringLiteral("Gates"));
    addPart({f.othersEngine}, f.filter, QStringLiteral("Fram"));
    addPart({}, 0, QStringLiteral("Suelta"));
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), title);
        ui::BrowseList& l = asList(w).list();
        const int boatColumn = int(l.columns().size()) - 1;
        QCOMPARE(l.columns()[boatColumn].header, QStringLiteral("Embarcación"));
        QMap<QString, QString> boatOf;
        for (int r = 0; r < l.rowCount(); ++r)
            boatOf.insert(l.cellText(r, 1).trimmed(), l.cellText(r, boatColumn).trimmed());
        QCOMPARE(boatOf, (QMap<QString, QString>{{"Racor", "Alondra"},
                                                {"Johnson", "Gaviota"},
                                                {"Gates", "Alondra"},
                                                {"Fram", "Gaviota"},
                                                {"Suelta", ""}}));
        test::click(w, QStringLiteral("Cerrar"));
    });
    GLOBALREQUEST = procedure == pick ? sys::SelectRecord : 0;
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
}

void PartsTest::removingFromTheList_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<bool>("yes");
    QTest::newRow("BrowsePartes, No") << browse << false;
    QTest::newRow("BrowsePartes, Yes") << browse << true;
    QTest::newRow("SelectPartes, Yes") << pick << true;
}

// "Borrar" asks first; Yes removes the part with its plan rows, files, expenses
// and works.
void PartsTest::removingFromTheList()
{
    QFETCH(QString, procedure);
    QFETCH(bool, yes);
    test::Fixture fixture;
    const Fleet f;
    const qint32 kept = addPart({f.engine}, f.filter, QStringLiteral("Otra"));
    const qint32 part = addPart({f.engine}, f.pump, QStringLiteral("Johnson"));
    PROGMANT.clear();
    PRO::CODIDENT = f.boat;
    PRO::CODIDENTPAR = part;
    QCOMPARE(Access::PROGMANT.Insert(), Benign);
    regdata::addAttachment({{&FIB::CODIDENTPAR, part}}, QStringLiteral("a.pdf"), QStringLiteral("Manual"));
    GASTOS.clear();
    GSA::CODIDENT = f.boat;
    GSA::CODIDENTPAR = part;
    QCOMPARE(Access::GASTOS.Insert(), Benign);
    TRABAJOS.clear();
    TRA::CODIDENT = f.boat;
    TRA::CODIDENTPAR = part;
    QCOMPARE(Access::TRABAJOS.Insert(), Benign);
    fixture.port().answer({yes, yes});
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        QCOMPARE(brandsOn(l, 0), QStringList({"Johnson", "Otra"}));
        l.list().setCurrentIndex(0);
        QCOMPARE(l.deleteButton()->text(), QStringLiteral("Borrar"));
        l.deleteButton()->click();
        QCOMPARE(brandsOn(l, 0), yes ? QStringList{"Otra"} : QStringList({"Johnson", "Otra"}));
    });
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    // what goes with it is named before the last yes
    QCOMPARE(fixture.port().captions(),
             yes ? QStringList({"Confirmar Borrado", "Eliminar pieza"}) : QStringList{"Confirmar Borrado"});
    if (yes)
        QCOMPARE(fixture.port().last().text,
                 QStringLiteral("Con esta pieza se eliminarán también:|1 archivo adjunto|1 gasto|"
                                "1 trabajo de mantenimiento|1 tarea programada|¿Desea eliminarla igualmente?"));
    QCOMPARE(readPart(part), !yes);
    QVERIFY(readPart(kept));
    for (db::Table* t : {&PROGMANT, &FOTOS, &GASTOS, &TRABAJOS})
        QCOMPARE(rows(*t), yes ? 0 : 1);
}

// The card's lists take no Insert or Delete key; the part form's take both: Insert
// opens the insert form, Delete asks first.
void PartsTest::listKeys()
{
    test::Fixture fixture;
    const Fleet f;
    const qint32 part = addPart({f.engine}, f.filter, QStringLiteral("Racor"));
    PROGMANT.clear();
    PRO::CODIDENT = f.boat;
    PRO::CODIDENTPAR = part;
    QCOMPARE(Access::PROGMANT.Insert(), Benign);
    regdata::addAttachment({{&FIB::CODIDENTPAR, part}}, QStringLiteral("a.pdf"), QStringLiteral("Manual"));
    test::WindowScript script;
    // Each list in turn: Insert, then Delete on its row (answered No).
    const auto pressKeys = [&](ui::Window& w, bool keysAct) {
        QTabWidget* tabs = asForm(w).tabWidget();
        for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>()) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(p))
                    tabs->setCurrentIndex(i);
            if (keysAct)
                script.then(&p->list().table() == &PROGMANT ? QStringLiteral("UpdateProgMant")
                                                            : QStringLiteral("UpdateFotosPartes"),
                            [](ui::Window& added) {
                                QVERIFY(added.windowTitle().startsWith(QStringLiteral("Agregar"))
                                        || added.windowTitle() == QStringLiteral("Imagen asociada"));
                            });
            QTest::keyClick(p->list().tableView(), Qt::Key_Insert);
            if (keysAct)
                fixture.port().answerNo();
            p->list().setCurrentIndex(0);
            QTest::keyClick(p->list().tableView(), Qt::Key_Delete);
            QCOMPARE(p->list().rowCount(), 1);
        }
    };
    openPart(script, card, part, sys::ChangeRecord, [&](ui::Window& w) { pressKeys(w, false); });
    QCOMPARE(script.opened(), QStringList{card});
    QVERIFY(fixture.port().isEmpty());
    openPart(script, partForm, part, sys::ChangeRecord, [&](ui::Window& w) { pressKeys(w, true); });
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(script.opened().size(), 4);
    QCOMPARE(fixture.port().captions(), (QStringList{"Confirmar Borrado", "Confirmar Borrado"}));
    QCOMPARE(rows(PROGMANT), 1);
    QCOMPARE(rows(FOTOS), 1);
}

// Viewed, a part offers no lookup or list button, and OK writes nothing: not even
// the first attached picture the card shows for a part without one.
void PartsTest::viewModeWritesNothing()
{
    test::Fixture fixture;
    const Fleet f;
    const qint32 part = addPart({f.engine}, f.filter, QStringLiteral("Racor"));
    regdata::addAttachment({{&FIB::CODIDENTPAR, part}}, QStringLiteral("vista.jpg"), QStringLiteral("Vista"));
    ui::setFileChooser([](const ui::FileRequest&) { return QStringLiteral("nueva.jpg"); });
    test::WindowScript script;
    for (const QString& procedure : {card, partForm})
        openPart(script, procedure, part, sys::ViewRecord, [&](ui::Window& w) {
            ui::FormWindow& form = asForm(w);
            QCOMPARE(w.windowTitle(), QStringLiteral("Ver registro"));
            QCOMPARE(test::entry(form, PAR::FOTO)->text(), QStringLiteral("vista.jpg"));
            for (ui::Lookup* l : form.lookups())
                if (l->button)
                    QVERIFY(!l->button->isEnabled());
            for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>()) {
                p->callForm(sys::InsertRecord);   // does nothing
                p->list().setCurrentIndex(0);
                p->callForm(sys::DeleteRecord);
            }
            QTest::mouseClick(regdata::buttonBeside(form, PAR::FOTO), Qt::LeftButton);
            QCOMPARE(test::entry(form, PAR::FOTO)->text(), QStringLiteral("vista.jpg"));
            test::click(w, QStringLiteral("OK"));
            QVERIFY(!w.isVisible());
        });
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QVERIFY(readPart(part));
    QCOMPARE(PAR::FOTO.get(), QString());
    QCOMPARE(rows(FOTOS), 1);
}

KELN_TEST_MAIN(PartsTest)
#include "tst_parts.moc"
