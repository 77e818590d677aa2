/*
 * Drives the catalogue windows as a user would, through ui::callProcedure, and checks what is left
 * in the tables, the global record buffers and GLOBALRESPONSE. A test builds a Fixture before it
 * touches a table, queues handlers on a WindowScript under procedure names, sets GLOBALREQUEST
 * where a mode is wanted, and then makes the call. A handler runs while its window is open, so a
 * handler for a nested window has to be queued before the click that opens that window. Literal
 * record numbers such as 1 and 2 rely on numbering that starts at 1 in the fixture's empty tables.
 */
#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>

using sys::Benign;
using test::rowVersion;

namespace {

// The cast is unchecked: the caller must know that the procedure opens a list. Passing a form
// here, or a list to asForm, is undefined behaviour.
ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

// Reads the cells as displayed, not the table, so a comparison covers row order and refreshing as
// well as content. A list without rows gives an empty QStringList.
QStringList column(ui::ListWindow& w, int c)
{
    QStringList out;
    for (int r = 0; r < w.list().rowCount(); ++r)
        out << w.list().cellText(r, c);
    return out;
}

// One run of the add, change and delete scenario: a list, the form it opens and the table behind
// both. The pointers refer to the global table and field objects and own nothing, so copies of a
// Pair are harmless.
struct Pair {
    QString list;
    QString form;
    db::Table* table;
    db::Field* description;
    int column;   // of the description in the list
    // The captions are data because the windows differ in them, down to the ampersand of the
    // shortcut: "&Eliminar", "Eliminar" and "&Borrar" all occur.
    QString insert;
    QString change;
    QString remove;
    QString close;
};

} // namespace

// Lets addColumn and QFETCH carry a Pair in a QVariant. The macro specialises a Qt template, so it
// has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Pair)

class CataloguesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the
    // test of the same name, which then runs once per row.
    void addChangeDelete_data();
    void addChangeDelete();
    void selectAndClose_data();
    void selectAndClose();
    void viewModeIsInert();
    void restrictedDelete_data();
    void restrictedDelete();
    void typeLookupOfATask();
    void fieldHistory();
    void locators();
    void boatTypeSailFlag();
    void pickListWithoutSelectRequest();
    void requestsAFormDoesNotServe();
};

// The task table comes up twice because two lists open the same form, UpdateTareMant, with the
// description in different columns and under different captions.
void CataloguesTest::addChangeDelete_data()
{
    QTest::addColumn<Pair>("pair");
    QTest::newRow("boat types") << Pair{"BrowseTipBarco", "UpdateTipBarco", &TIPBARCO, &TIP::DESCRIPCION, 0,
                                        "&Agregar", "&Cambiar", "&Eliminar", "Cerrar"};
    QTest::newRow("accessory classes") << Pair{"BrowseTiposAcc", "UpdateTiposAcc", &TIPOSACC, &TIA::DESCRIPCION, 0,
                                               "&Agregar", "&Cambiar", "&Eliminar", "Cerrar"};
    QTest::newRow("part classes") << Pair{"BrowseTiposPar", "UpdateTiposPar", &TIPOSPAR, &TPA::DESCRIPCION, 0,
                                          "Agregar", "Cambiar", "Eliminar", "Cerrar"};
    QTest::newRow("tasks") << Pair{"BrowseTareaMant", "UpdateTareMant", &TAREMANT, &TAR::DESCRIPCION, 1,
                                   "&Agregar", "&Cambiar", "&Borrar", "Salir"};
    QTest::newRow("task pick list") << Pair{"SelectTareaMant", "UpdateTareMant", &TAREMANT, &TAR::DESCRIPCION, 0,
                                            "Agregar", "Cambiar", "Eliminar", "Cerrar"};
    QTest::newRow("maintenance types") << Pair{"BrowseTiposMante", "UpdateTipoMant", &TIPOMANT, &TPM::DESCRIPCION, 0,
                                               "Agregar", "Cambiar", "Eliminar", "Cerrar"};
}

// The whole scenario runs inside the list's handler, before the outer callProcedure returns. The
// row count goes 0, 1, 2, stays at 2 after the answer No, and ends at 1.
void CataloguesTest::addChangeDelete()
{
    QFETCH(Pair, pair);
    test::Fixture fixture;
    test::WindowScript script;
    // Only queues the form's handler; the form itself opens at the next click on the insert
    // button. The text is captured by value because the temporary passed in is gone by then, while
    // pair and script outlive the handler.
    const auto addThroughForm = [&](const QString& text) {
        script.then(pair.form, [&, text](ui::Window& w) {
            test::type(asForm(w), *pair.description, text);
            test::click(w, QStringLiteral("OK"));
        });
    };
    script.then(pair.list, [&](ui::Window& w) {
        ui::ListWindow& list = asList(w);
        // A failing QVERIFY or QCOMPARE returns from this lambda only, so the checks after
        // callProcedure still run.
        QVERIFY(!list.changeButton()->isEnabled());   // nothing to change in an empty list
        addThroughForm(QStringLiteral("Alfa"));
        test::click(w, pair.insert);
        addThroughForm(QStringLiteral("Beta"));
        test::click(w, pair.insert);
        QCOMPARE(column(list, pair.column), (QStringList{"Alfa", "Beta"}));
        QCOMPARE(list.list().currentIndex(), 1);   // on the record just added

        // OK on an unchanged record writes nothing
        list.list().setCurrentIndex(0);
        // The highlight moved from Beta to Alfa, so the selected record is read into the buffer
        // first; otherwise currentRowid() might not be Alfa's.
        QVERIFY(list.list().readSelection());
        const qint64 row = pair.table->access().currentRowid();
        // The version is the yardstick because the text cannot show a rewrite: storing "Alfa" over
        // "Alfa" would look the same in the list.
        const qint64 version = test::rowVersion(*pair.table, row);
        script.then(pair.form, [&](ui::Window& f) {
            QCOMPARE(test::entry(asForm(f), *pair.description)->text(), QStringLiteral("Alfa"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, pair.change);
        QCOMPARE(test::rowVersion(*pair.table, row), version);

        // The same path with a real change. The new text must show in the list at once and the
        // record must keep its place before Beta.
        script.then(pair.form, [&](ui::Window& f) {
            test::type(asForm(f), *pair.description, QStringLiteral("Alfa dos"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, pair.change);
        QCOMPARE(column(list, pair.column), (QStringList{"Alfa dos", "Beta"}));

        // a delete asks first: No keeps the record, Yes removes it
        list.list().setCurrentIndex(1);
        // The answer is set before the click because the question is asked and answered while the
        // click is being handled.
        fixture.port().answerNo();
        test::click(w, pair.remove);
        QCOMPARE(column(list, pair.column), (QStringList{"Alfa dos", "Beta"}));
        fixture.port().answerYes();
        test::click(w, pair.remove);
        QCOMPARE(column(list, pair.column), (QStringList{"Alfa dos"}));
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Confirmar Borrado"));
        test::click(w, pair.close);
    });
    ui::callProcedure(pair.list);
    KELN_VERIFY_WINDOWS(script);
    // Asks the table and not the list: of the two records added, only "Alfa dos" may be left in
    // storage.
    QCOMPARE(pair.table->access().Records(), 1);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

void CataloguesTest::selectAndClose_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("close");
    QTest::newRow("SelectTipBarco") << "SelectTipBarco" << "Seleccionar" << "Cerrar";
    QTest::newRow("BrowseTiposAcc") << "BrowseTiposAcc" << "&Seleccionar" << "Cerrar";
    QTest::newRow("SelectTipoMant") << "SelectTipoMant" << "&Seleccionar" << "Cerrar";
    QTest::newRow("BrowseTareaMant") << "BrowseTareaMant" << "&Elegir" << "Salir";
    QTest::newRow("SelectTareaMant2") << "SelectTareaMant2" << "&Seleccionar" << "Cerrar";
}

// Opens the list twice with a select request. Choosing must leave the picked record in the
// caller's buffer and complete the request; closing must cancel it and put the caller's buffer
// back.
void CataloguesTest::selectAndClose()
{
    QFETCH(QString, list);
    QFETCH(QString, select);
    QFETCH(QString, close);
    test::Fixture fixture;
    // two rows in each catalogue
    for (const char* name : {"Primero", "Segundo"}) {
        // clear() comes before each insert so that nothing of the previous record is carried over.
        // Primero goes in before Segundo, so index 1 is Segundo both in record order and in
        // alphabetical order.
        TIPBARCO.clear(); TIP::DESCRIPCION = name; QCOMPARE(Access::TIPBARCO.Insert(), sys::Benign);
        TIPOSACC.clear(); TIA::DESCRIPCION = name; QCOMPARE(Access::TIPOSACC.Insert(), sys::Benign);
        TIPOMANT.clear(); TPM::DESCRIPCION = name; QCOMPARE(Access::TIPOMANT.Insert(), sys::Benign);
        TAREMANT.clear(); TAR::DESCRIPCION = name; QCOMPARE(Access::TAREMANT.Insert(), sys::Benign);
    }
    // Finds the buffer the list fills from the procedure's name. SelectTareaMant2 contains none of
    // the three names tested first and ends in 2, so it gives TAREAS; BrowseTareaMant falls
    // through to TAREMANT. The task rows are inserted through TAREMANT alone, yet are expected to
    // arrive in TAREAS as well.
    db::Table* table = list.contains(QLatin1String("TipBarco")) ? &TIPBARCO
        : list.contains(QLatin1String("TiposAcc"))              ? &TIPOSACC
        : list.contains(QLatin1String("TipoMant"))              ? &TIPOMANT
        : list.endsWith(u'2')                                   ? &TAREAS
                                                                : &TAREMANT;
    // Looked up by name because the table is known only at run time.
    db::Field* text = table->field(u"DESCRIPCION");
    test::WindowScript script;
    table->clear();
    // A text that no stored record has, so a buffer left alone can be told from one filled by the
    // list.
    text->setText(u"del llamador");
    GLOBALREQUEST = sys::SelectRecord;
    script.then(list, [&](ui::Window& w) {
        QVERIFY(test::button(w, select)->isVisible());
        // The second row is picked so that a list which returned its first row regardless would
        // show up as Primero.
        asList(w).list().setCurrentIndex(1);
        test::click(w, select);
    });
    ui::callProcedure(list);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(text->text(), QStringLiteral("Segundo"));

    // The first round left Segundo in the buffer, so the marker text is set again, and the request
    // with it.
    text->setText(u"del llamador");
    GLOBALREQUEST = sys::SelectRecord;
    script.then(list, [&](ui::Window& w) {
        // Moving the highlight before closing gives the list the chance to load Segundo into the
        // buffer, which closing then has to undo.
        asList(w).list().setCurrentIndex(1);
        test::click(w, close);
    });
    ui::callProcedure(list);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(text->text(), QStringLiteral("del llamador"));   // the buffer is back as it was
}

// Checks the view request on a form, which must write nothing, and then on a list, whose add and
// change buttons must have no effect.
void CataloguesTest::viewModeIsInert()
{
    test::Fixture fixture;
    TIPOSACC.clear();
    TIA::DESCRIPCION = "Bomba de achique";
    QCOMPARE(Access::TIPOSACC.Insert(), Benign);
    const qint64 row = Access::TIPOSACC.currentRowid();
    test::WindowScript script;
    // No list is involved: the form shows the record that the insert above left in the buffer.
    GLOBALREQUEST = sys::ViewRecord;
    script.then(QStringLiteral("UpdateTiposAcc"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Ver registro"));
        QLineEdit* e = test::entry(asForm(w), TIA::DESCRIPCION);
        QVERIFY(e->isReadOnly());
        // A read-only QLineEdit ignores typed keys. OK is clicked afterwards all the same, since
        // that is the step that would save.
        QTest::keyClicks(e, QStringLiteral("xx"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("UpdateTiposAcc"));
    // The row was inserted and not updated since, so its version must still be 0; a save of
    // unchanged values would raise it.
    QCOMPARE(test::rowVersion(TIPOSACC, row), 0);
    QCOMPARE(TIA::DESCRIPCION.get(), QStringLiteral("Bomba de achique"));

    // a list opened with the view request opens no form
    GLOBALREQUEST = sys::ViewRecord;
    // No handler is queued for UpdateTiposAcc here, because neither click may open it.
    script.then(QStringLiteral("BrowseTiposAcc"), [&](ui::Window& w) {
        test::click(w, QStringLiteral("&Agregar"));
        test::click(w, QStringLiteral("&Cambiar"));
    });
    ui::callProcedure(QStringLiteral("BrowseTiposAcc"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(Access::TIPOSACC.Records(), 1);
}

// The second column is the part of the message that names the obstacle: the number of dependent
// records, their kind, and the description of the record being deleted.
void CataloguesTest::restrictedDelete_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("child");
    QTest::newRow("a boat type a boat uses") << "BrowseTipBarco" << "1 embarcación del tipo de embarcación Velero";
    QTest::newRow("a part class a part uses") << "BrowseTiposPar" << "1 pieza de la clase de pieza Filtro";
    QTest::newRow("a maintenance type a task uses") << "BrowseTiposMante" << "1 tarea del tipo de mantenimiento Motor";
    QTest::newRow("an accessory class an accessory uses") << "BrowseTiposAcc" << "1 accesorio de la clase de accesorio Bomba";
}

// Builds all four parent and child pairs for every row, although a row deletes from one list only.
// Each child points at its parent with the number 1, which the first insert into an empty table
// receives.
void CataloguesTest::restrictedDelete()
{
    QFETCH(QString, list);
    QFETCH(QString, child);
    test::Fixture fixture;
    TIPBARCO.clear(); TIP::DESCRIPCION = "Velero"; QCOMPARE(Access::TIPBARCO.Insert(), sys::Benign);
    BARCOS.clear(); BAR::NOMBRE = "Alba"; BAR::TIPO = 1; BAR::ESTADOCPRA = "N"; BAR::TIPOMOTOR = "V";
    QCOMPARE(Access::BARCOS.Insert(), Benign);
    TIPOSPAR.clear(); TPA::DESCRIPCION = "Filtro"; QCOMPARE(Access::TIPOSPAR.Insert(), sys::Benign);
    PARTES.clear(); PAR::NROTIPPARTE = 1; QCOMPARE(Access::PARTES.Insert(), Benign);
    TIPOMANT.clear(); TPM::DESCRIPCION = "Motor"; QCOMPARE(Access::TIPOMANT.Insert(), sys::Benign);
    TAREMANT.clear(); TAR::NROINTTIMAN = 1; TAR::DESCRIPCION = "Aceite"; QCOMPARE(Access::TAREMANT.Insert(), sys::Benign);
    TIPOSACC.clear(); TIA::DESCRIPCION = "Bomba"; QCOMPARE(Access::TIPOSACC.Insert(), sys::Benign);
    ACCESORIOS.clear(); ACC::CODIDENT = 1; ACC::NROINTTIPACC = 1; QCOMPARE(Access::ACCESORIOS.Insert(), Benign);
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        // Yes is given in advance so that the delete gets past the confirmation; what keeps the
        // record is then the reference from its child.
        fixture.port().answerYes();
        // BrowseTipBarco and BrowseTiposAcc have the caption with an ampersand, the other two
        // lists the one without, so the test takes whichever button exists.
        test::click(w, test::button(w, QStringLiteral("&Eliminar")) ? QStringLiteral("&Eliminar") : QStringLiteral("Eliminar"));
        QCOMPARE(asList(w).list().rowCount(), 1);
    });
    ui::callProcedure(list);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Error de Integridad Referencial (Borrado)"));
    // "desde " in front and the full stop behind pin the whole phrase, so a count of 11 could not
    // pass for 1. QVERIFY2 prints the actual message on failure, which a plain QVERIFY would not.
    QVERIFY2(fixture.port().last().text.contains(QStringLiteral("desde %1.").arg(child)), qPrintable(fixture.port().last().text));
}

// Motores gets code 1 and Casco code 2. They are inserted against the alphabet so that record
// order in the pick list can be told from sorting by name.
void CataloguesTest::typeLookupOfATask()
{
    test::Fixture fixture;
    TIPOMANT.clear(); TPM::DESCRIPCION = "Motores"; QCOMPARE(Access::TIPOMANT.Insert(), sys::Benign);
    TIPOMANT.clear(); TPM::DESCRIPCION = "Casco"; QCOMPARE(Access::TIPOMANT.Insert(), sys::Benign);
    // a task whose type code names no type
    TAREMANT.clear(); TAR::DESCRIPCION = "Lijar"; TAR::NROINTTIMAN = 99; QCOMPARE(Access::TAREMANT.Insert(), Benign);
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(QStringLiteral("UpdateTareMant"), [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QVERIFY(form.lookups().first()->description->text().isEmpty());
        // OK looks the code up: not found, the pick list opens; closing it stops the save
        script.then(QStringLiteral("SelectTipoMant"), [&](ui::Window& pick) { test::click(pick, QStringLiteral("Cerrar")); });
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        // the button opens the same list; a pick takes the type's code
        script.then(QStringLiteral("SelectTipoMant"), [&](ui::Window& pick) {
            QCOMPARE(asList(pick).list().cellText(0, 0), QStringLiteral("Motores"));   // record order
            // Index 1 is Casco, so the task's type code has to go from 99 to 2.
            asList(pick).list().setCurrentIndex(1);
            test::click(pick, QStringLiteral("&Seleccionar"));
        });
        QTest::mouseClick(form.lookups().first()->button, Qt::LeftButton);
        QCOMPARE(form.lookups().first()->description->text(), QStringLiteral("Casco"));
        // This time the code names an existing type, so OK saves without opening the pick list,
        // and no handler is queued for one.
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("UpdateTareMant"));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    // The key is set and the record fetched again so that the next check sees the stored type code
    // and not what the form left in the buffer.
    TAR::CODIDENTTAM = 1;
    QCOMPARE(Access::TAREMANT.Fetch(TAR::PORCODINTERNO), Benign);
    QCOMPARE(TAR::NROINTTIMAN.get(), 2);
}

// Opens the form twice: the value stored by the first insert must be offered by Ctrl and
// apostrophe in the second, so the history outlives the window that took the entry.
void CataloguesTest::fieldHistory()
{
    test::Fixture fixture;
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(QStringLiteral("UpdateTiposPar"), [&](ui::Window& w) {
        test::type(asForm(w), TPA::DESCRIPCION, QStringLiteral("Impulsor de bomba"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("UpdateTiposPar"));
    GLOBALREQUEST = sys::InsertRecord;
    script.then(QStringLiteral("UpdateTiposPar"), [&](ui::Window& w) {
        QLineEdit* e = test::entry(asForm(w), TPA::DESCRIPCION);
        // Without this check, a form that opened with the old text already filled in would pass
        // the comparison after the key press.
        QVERIFY(e->text().isEmpty());
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Apostrophe, Qt::ControlModifier);
        QCOMPARE(e->text(), QStringLiteral("Impulsor de bomba"));
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("UpdateTiposPar"));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(Access::TIPOSPAR.Records(), 1);   // the cancelled insert took its pre-added record away
}

// Covers two ways of searching: letters typed on the table itself in BrowseTiposAcc, and a
// separate entry confirmed with Return in BrowseTareaMant.
void CataloguesTest::locators()
{
    test::Fixture fixture;
    // The names are in Spanish order. By plain character codes Ñandú would come after Oso, since Ñ
    // lies beyond the unaccented letters.
    for (const char* name : {"Ancla", "Bomba", "Compás", "Nudo", "Ñandú", "Oso"}) {
        TIPOSACC.clear(); TIA::DESCRIPCION = name; QCOMPARE(Access::TIPOSACC.Insert(), sys::Benign);
        TAREMANT.clear(); TAR::DESCRIPCION = name; QCOMPARE(Access::TAREMANT.Insert(), sys::Benign);
    }
    test::WindowScript script;
    script.then(QStringLiteral("BrowseTiposAcc"), [&](ui::Window& w) {
        ui::BrowseList& l = asList(w).list();
        l.tableView()->setFocus();
        QTest::keyClick(l.tableView(), 'c');
        QCOMPARE(TIA::DESCRIPCION.get(), QStringLiteral("Compás"));   // the highlighted row is in the buffer
        // The second letter starts a new search. Had it been added to the first, "co" would still
        // match Compás and the highlight would not have moved.
        QTest::keyClick(l.tableView(), 'o');
        QCOMPARE(TIA::DESCRIPCION.get(), QStringLiteral("Oso"));
    });
    ui::callProcedure(QStringLiteral("BrowseTiposAcc"));
    script.then(QStringLiteral("BrowseTareaMant"), [&](ui::Window& w) {
        ui::BrowseList& l = asList(w).list();
        QVERIFY(l.locatorEntry()->isVisible());
        // No name starts with "nv", so the locator must stop at the next name in order. Nudo sorts
        // before "nv"; if ñ were treated as n, Ñandú would too, and the result would be Oso.
        QTest::keyClicks(l.locatorEntry(), QStringLiteral("nv"));
        QTest::keyClick(l.locatorEntry(), Qt::Key_Return);
        QCOMPARE(TAR::DESCRIPCION.get(), QStringLiteral("Ñandú"));   // ñ after n, before o
        QCOMPARE(l.cellText(l.currentIndex(), 1), QStringLiteral("Ñandú"));
        QVERIFY(!test::button(w, QStringLiteral("&Elegir"))->isVisible());   // not opened to choose
    });
    ui::callProcedure(QStringLiteral("BrowseTareaMant"));
}

// Follows the check box both ways: ticked on a new record it stores SI, and clicked again on the
// same record it leaves the field empty.
void CataloguesTest::boatTypeSailFlag()
{
    test::Fixture fixture;
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(QStringLiteral("UpdateTipBarco"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Nuevo tipo de embarcación"));
        test::type(asForm(w), TIP::DESCRIPCION, QStringLiteral("Velero"));
        test::click(w, QStringLiteral("Es un velero ?"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("UpdateTipBarco"));
    TIP::CODINTERNO = 1;
    QCOMPARE(Access::TIPBARCO.Fetch(TIP::PORCODINTERNO), Benign);
    QCOMPARE(TIP::CONVELAS.get(), QStringLiteral("SI"));
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(QStringLiteral("UpdateTipBarco"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Cambiar tipo de embarcación"));
        // The form opens from the stored SI with the box ticked, so one click clears it.
        test::click(w, QStringLiteral("Es un velero ?"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("UpdateTipBarco"));
    QCOMPARE(Access::TIPBARCO.Fetch(TIP::PORCODINTERNO), Benign);
    QVERIFY(TIP::CONVELAS.isEmpty());
}

// GLOBALREQUEST is left alone, so the pick list opens just for looking: no select button, and a
// double click must neither choose nor close.
void CataloguesTest::pickListWithoutSelectRequest()
{
    test::Fixture fixture;
    TIPBARCO.clear(); TIP::DESCRIPCION = "Lancha"; QCOMPARE(Access::TIPBARCO.Insert(), sys::Benign);
    test::WindowScript script;
    script.then(QStringLiteral("SelectTipBarco"), [&](ui::Window& w) {
        QVERIFY(!test::button(w, QStringLiteral("Seleccionar"))->isVisible());
        QTableView* table = asList(w).list().tableView();
        // visualRect() gives viewport coordinates, so the mouse events below go to the viewport
        // and not to the table view.
        const QPoint row = table->visualRect(table->model()->index(0, 0)).center();
        // The spy guards the test itself: a double click that missed the row would also leave the
        // window open.
        QSignalSpy doubleClicks(table, &QTableView::doubleClicked);
        // The view reports a double click only for the index it last saw pressed, hence the single
        // click first.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(doubleClicks.count(), 1);   // the double click did reach the list ...
        QVERIFY(w.isVisible());              // ... and did nothing
    });
    ui::callProcedure(QStringLiteral("SelectTipBarco"));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
}

// Calls a name that no procedure has. The call must return with a message that quotes the name and
// with a cancelled response; no script is needed because no window opens.
void CataloguesTest::requestsAFormDoesNotServe()
{
    test::Fixture fixture;
    ui::callProcedure(QStringLiteral("UpdateNoExiste"));
    QCOMPARE(fixture.port().last().text, QStringLiteral("El Procedimiento UpdateNoExiste no fue definido."));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
}

KELN_TEST_MAIN(CataloguesTest)
#include "tst_catalogues.moc"
