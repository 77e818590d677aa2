// The works browses driven through their windows: the period bar, the tabs of the
// browse by object and the objects that follow the works, the total over the whole
// view, the lists of the highlighted work, the supplier and task choices, and the
// listings their buttons start.
#include "testsupport/records.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"
#include "works/keln4.h"
#include "works/period_bar.h"
#include "works_fleet.h"

#include "platform/db/calendar.h"
#include "platform/ui/own_records.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/db/store.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>

using namespace worksfleet;
using namespace KELN4;

namespace {

// These names both start a browse through ui::callProcedure and tell the window script which
// opened window a step belongs to.
const QString byObject = QStringLiteral("BrowseTrabajosxFecha");
const QString allWorks = QStringLiteral("BrowseTrabajosRealizados");
const QString bySupplier = QStringLiteral("BrowseTrabajosxProveedor");
const QString byTask = QStringLiteral("BrowseTrabajosxTarea");

// The cast is unchecked, so only works browses may be passed here, not the update forms that a
// script also hands over as ui::Window.
ui::ListWindow& asList(ui::Window& w)
{
    return static_cast<ui::ListWindow&>(w);
}

// Works only on a window that holds a period bar, since the child found is dereferenced as it is.
works::PeriodBar& bar(ui::Window& w)
{
    return *w.findChild<works::PeriodBar*>();
}

// The column of the list whose heading is given, on show.
QStringList column(ui::Window& w, const QString& heading)
{
    ui::BrowseList& l = asList(w).list();
    int c = 0;
    while (c < l.columns().size() && l.columns()[c].header != heading)
        ++c;
    // A heading the list lacks gives the same empty result as a list without rows, so a test
    // expecting no rows does not prove that the column exists. Only the rows the list holds at the
    // time are read.
    if (c == l.columns().size())
        return {};
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, c);
    return out;
}

// The works' descriptions, under either heading the browses give them.
QStringList descriptions(ui::Window& w)
{
    const QStringList described = column(w, QStringLiteral("Descripción de la tarea"));
    // The fallback also runs when the first heading is there but has no rows; the second heading
    // then finds nothing either, so an empty list still gives an empty result.
    return described.isEmpty() ? column(w, QStringLiteral("Descripcion")) : described;
}

void typeDate(QLineEdit* entry, const QString& text)
{
    // Stands in for a user leaving the entry. The order matters: QLineEdit::setText clears the
    // modified flag and does not emit editingFinished, so both have to follow it.
    entry->setText(text);
    entry->setModified(true);
    emit entry->editingFinished();
}

void wholeYear(ui::Window& w)
{
    // Fixed dates, typed as ddmmaaaa without separators, keep the works dated with day() in the
    // period whatever the day the tests run on; the browses open with a period that ends today.
    typeDate(bar(w).fromEntry(), QStringLiteral("01012026"));
    typeDate(bar(w).toEntry(), QStringLiteral("31122026"));
}

QString total(ui::Window& w)
{
    return w.findChild<QLineEdit*>(QStringLiteral("total"))->text();
}

// Highlights the row of the works list whose description is given.
void highlight(ui::Window& w, const QString& description)
{
    // With equal descriptions the first row wins, so the tests give their works distinct ones. The
    // row must be on the current tab, as the search covers just what the list shows.
    const int row = int(descriptions(w).indexOf(description));
    QVERIFY2(row >= 0, qPrintable(description));
    asList(w).list().setCurrentIndex(row);
}

// The panel is found by the table it lists, which is how the tests tell the labour lines
// (TRABADET) from the spare parts (DETATRAB) in the same window.
ui::ListPanel& lines(ui::Window& w, db::Table& table)
{
    ui::ListPanel* panel = regdata::panelOf(w, table);
    Q_ASSERT(panel);
    return *panel;
}

QPushButton* buttonOf(QWidget& w, const QString& text)
{
    // Hidden buttons are passed over, so a button that is not on show counts as absent; among
    // visible ones with the same text the first found is taken.
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == text && b->isVisible())
            return b;
    return nullptr;
}

void press(QWidget& w, const QString& text)
{
    QPushButton* b = buttonOf(w, text);
    // The check returns before the click when no such button is visible, which keeps a null
    // pointer from being used and names the missing text in the failure.
    QVERIFY2(b, qPrintable(text));
    b->click();
}

// Pick lists that stand in for the register's: each leaves the record the test set
// in its table's buffer and completes, or cancels.
qint32 nextEngine = 0;
// Null makes the pick list answer as cancelled; any other value is the name it hands back.
QString nextSupplier;
qint32 nextTask = 0;

void pickEngine()
{
    GLOBALREQUEST = 0;
    MOT::CODIDENTMOT = nextEngine;
    // The id set just above is the key of this fetch, which brings the rest of the record into the
    // buffer before the caller is answered.
    Access::MOTORES.TryFetch(MOT::PORCODINTERNO);
    ui::answerCaller({&MOTORES});
    GLOBALRESPONSE = sys::RequestCompleted;
}

void pickSupplier()
{
    GLOBALREQUEST = 0;
    // The test is for null and not for empty, and init() puts the null back, so a pick list opened
    // without a name set cancels.
    if (nextSupplier.isNull()) {
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    // Only the name is put into the buffer; unlike the engine and task pick lists, no record is
    // fetched.
    PRV::RAZSOC = nextSupplier;
    ui::answerCaller({&PROVEEDOR});
    GLOBALRESPONSE = sys::RequestCompleted;
}

void pickTask()
{
    GLOBALREQUEST = 0;
    TAR::CODIDENTTAM = nextTask;
    Access::TAREMANT.TryFetch(TAR::PORCODINTERNO);
    ui::answerCaller({&TAREMANT});
    GLOBALRESPONSE = sys::RequestCompleted;
}

} // namespace

// Qt Test runs the slots in the order declared, calling a test once for each row of its _data
// slot. Each test builds its own Fixture and adds the records it needs, so none depends on what
// another left in the tables. The steps inside the script lambdas use locals of the test by
// reference, which is sound because they run within the ui::callProcedure call that follows them.
class WorksBrowsesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void periodBar_data();
    void periodBar();
    void tabsFollowTheWorks_data();
    void tabsFollowTheWorks();
    void totalOverTheWholeView();
    void emptyList();
    void linesOfTheHighlightedWork();
    void deleteAsksFirst();
    void supplierChoice_data();
    void supplierChoice();
    void taskChoice();
    void allWorksPrintsThenRunsTheCostChain();
    void supplierOfThirtyShownWhole_data();
    void supplierOfThirtyShownWhole();
    void highlightedLineStaysWhenBackInFront_data();
    void highlightedLineStaysWhenBackInFront();
};

void WorksBrowsesTest::initTestCase()
{
    // Registered once for the whole run, under the names the browses call when a choice is asked
    // for; what each one answers is decided by the next... variables at the time of the press.
    ui::registerProcedure("SelectMotores", &pickEngine);
    ui::registerProcedure("BrowseProveedores", &pickSupplier);
    ui::registerProcedure("SelectTareaMant", &pickTask);
}

void WorksBrowsesTest::init()
{
    // Runs before every data row too, so a pick set by one row cannot answer the next.
    nextEngine = 0;
    nextSupplier = QString();
    nextTask = 0;
}

void WorksBrowsesTest::periodBar_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    // The by-supplier and by-task browses share a title but the caption differs in number from the
    // first two, so each browse is checked against its own texts.
    QTest::newRow("by object") << byObject << "Tareas realizadas en el Alondra" << "Realizadas entre el:";
    QTest::newRow("all") << allWorks << "Todas las tareas realizadas en el Alondra" << "Realizadas entre el:";
    QTest::newRow("by supplier") << bySupplier << "Trabajos de mantenimiento realizados en el Alondra"
                                 << "Realizada entre el:";
    QTest::newRow("by task") << byTask << "Trabajos de mantenimiento realizados en el Alondra" << "Realizada entre el:";
}

void WorksBrowsesTest::periodBar()
{
    QFETCH(QString, procedure);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    test::Fixture fixture;
    worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 today = db::today();
    MOD::DESDE = 1;   // what another browse left: every browse sets its own period
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), title);
        works::PeriodBar& b = bar(w);
        QCOMPARE(b.findChild<QLabel*>()->text(), caption);
        // MOD::DESDE and MOD::HASTA hold the period the bar edits. The checks read them as well as
        // the entries, since a bar could show a date it never stored, or the reverse.
        QCOMPARE(MOD::DESDE.get(), works::yearSoFar(today).from);
        QCOMPARE(MOD::HASTA.get(), today);
        QCOMPARE(b.fromEntry()->text(), ui::Picture(QStringLiteral("@d06")).formatDate(works::yearSoFar(today).from));
        QCOMPARE(b.fromEntry()->toolTip(), QStringLiteral("Ingresar la fecha de inicio del período, en formato ddmmaaaa"));
        b.lastYearButton()->click();
        QCOMPARE(MOD::DESDE.get(), works::lastYear(today).from);
        b.lastThirtyDaysButton()->click();
        QCOMPARE(MOD::DESDE.get(), works::lastThirtyDays(today).from);
        QCOMPARE(b.fromEntry()->text(), ui::Picture(QStringLiteral("@d06")).formatDate(works::lastThirtyDays(today).from));
        typeDate(b.fromEntry(), QStringLiteral("01022026"));
        // The digits 01022026 have to arrive as 1 February, day before month, and the entry then
        // shows them again with its separators.
        QCOMPARE(MOD::DESDE.get(), day(1, 2));
        QCOMPARE(b.fromEntry()->text(), QStringLiteral("01/02/2026"));
        // no such day: refused, the period stays
        typeDate(b.toEntry(), QStringLiteral("31022026"));
        QCOMPARE(MOD::HASTA.get(), today);
        // The one message is the refusal of 31 February; the presets and the valid date before it
        // must have raised none.
        QCOMPARE(fixture.port().messages().size(), 1);
    });
    ui::callProcedure(procedure);
}

void WorksBrowsesTest::tabsFollowTheWorks_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("atFirst");
    QTest::addColumn<QStringList>("afterSelecting");
    // The comparison is of ordered lists, so this is also the order by date the boat's tab must
    // keep. "Casco" appears in no other tab's row.
    const QStringList boat{"Casco", "Aceite", "Fuelle", "Hélice", "Achique", "Revisión", "Generador", "Bomba"};
    QTest::newRow("the boat: every work of it, by date") << 0 << boat << boat;
    QTest::newRow("engine: the first engine has none; then its legs' and parts' too")
        << 1 << QStringList{} << QStringList{"Aceite", "Fuelle", "Hélice"};
    QTest::newRow("secondary engine") << 2 << QStringList{} << QStringList{"Generador"};
    // "Hélice" is done on a part and is still expected under the part's leg, because a work on a
    // part carries the leg and engine of that part.
    QTest::newRow("leg: of the part's leg") << 3 << QStringList{} << QStringList{"Fuelle", "Hélice"};
    QTest::newRow("accessory") << 4 << QStringList{} << QStringList{"Bomba"};
    QTest::newRow("sector") << 5 << QStringList{} << QStringList{"Achique"};
    QTest::newRow("equipment") << 6 << QStringList{} << QStringList{"Revisión"};
}

void WorksBrowsesTest::tabsFollowTheWorks()
{
    QFETCH(int, tab);
    QFETCH(QStringList, atFirst);
    QFETCH(QStringList, afterSelecting);
    test::Fixture fixture;
    const Fleet f = addFleet();
    // nothing picked yet on the other tabs
    for (db::Table* t : std::initializer_list<db::Table*>{&MOTORSEC, &ACCESORIOS, &SECTORES, &EQUIPAMIENTO, &PARTES})
        t->clear();
    test::WindowScript script;
    script.then(byObject, [&](ui::Window& w) {
        wholeYear(w);
        // the boat's first engine is current; it has no leg
        QCOMPARE(MOT::CODIDENTMOT.get(), f.firstEngine);
        QCOMPARE(PAT::CODIDENTPAT.get(), 0);
        ui::BrowseList& l = asList(w).list();
        l.setCurrentTab(tab);
        QCOMPARE(descriptions(w), atFirst);
        // Back to the boat's tab first: highlight() looks only among the rows on show, and this is
        // the tab that lists all of these works.
        l.setCurrentTab(0);
        // Each highlighted work brings its own object into the buffers that the other tabs filter
        // by: "Generador" serves tab 2, "Bomba" 4, "Achique" 5 and "Revisión" 6. "Hélice" serves
        // both the engine and leg tabs, and coming last it leaves its part current for the check
        // below.
        for (const char* work : {"Generador", "Bomba", "Achique", "Revisión", "Hélice"})
            highlight(w, QString::fromUtf8(work));
        QCOMPARE(PAR::CODIDENTPAR.get(), f.part);
        l.setCurrentTab(tab);
        QCOMPARE(descriptions(w), afterSelecting);
        QCOMPARE(l.tableView()->isColumnHidden(6), true);   // the work's id, carried unseen
    });
    ui::callProcedure(byObject);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

void WorksBrowsesTest::totalOverTheWholeView()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    const qint32 engine = regdata::addEngine(boat, 1);
    db::Dec all;
    db::Dec onEngine;
    {
        // One transaction takes in all the works; it has to be committed before the browse opens
        // and reads them.
        db::Transaction t;
        for (int i = 1; i <= 300; ++i) {
            // The units are hundredths, so i = 1 gives 11, or 0.11, and i = 300 gives 3001, or
            // 30.01. The 300 costs add up to 4518.00, and the 100 of them on the engine to
            // 1516.00.
            const db::Dec cost = db::Dec::fromUnits(i * 10 + 1, 2);   // 0.11, 0.21, ...: no sum of doubles is exact
            // The day runs from 1 to 28 and the month from 1 to 12, so every date exists and falls
            // within the year typed later.
            putWork(boat, QStringLiteral("Trabajo %1").arg(i), day(1 + i % 28, 1 + i % 12), [&] {
                TRA::PRECIO = cost;
                if (i % 3 == 0)
                    works::putObjectOfWork(works::engineChosen(engine));
            });
            all += cost;
            if (i % 3 == 0)
                onEngine += cost;
        }
        // A work of another boat with a cost that would stand out in the total if the view were
        // not limited to the current boat.
        putWork(other, QStringLiteral("Ajena"), day(1), [] { TRA::PRECIO = 1000; });
        QVERIFY(t.commit());
    }
    test::WindowScript script;
    script.then(byObject, [&](ui::Window& w) {
        wholeYear(w);
        // Fewer rows than works shows that the list has not loaded them all, so a total summed
        // from the loaded rows would come out short of the one expected next.
        QVERIFY(asList(w).list().rowCount() < 300);
        QCOMPARE(total(w), all.rescaled(2).toString());
        asList(w).list().setCurrentTab(1);   // the boat's first engine: the one
        QCOMPARE(total(w), onEngine.rescaled(2).toString());
        // An end in 1999 with a start in 2026 leaves a period no work can fall in; the total must
        // then be a written zero, not blank or the previous sum.
        typeDate(bar(w).toEntry(), QStringLiteral("31121999"));
        QCOMPARE(total(w), QStringLiteral("0.00"));
    });
    ui::callProcedure(byObject);
}

void WorksBrowsesTest::emptyList()
{
    test::Fixture fixture;
    worksdata::currentBoat(QStringLiteral("Alondra"));
    test::WindowScript script;
    script.then(byObject, [&](ui::Window& w) {
        QVERIFY(asList(w).list().isEmpty());
        QCOMPARE(total(w), QStringLiteral("0.00"));
        // On the boat's tab with no work highlighted, printing starts no preview and gives no
        // message, unlike the print on the engine's tab further down.
        press(w, QStringLiteral("Imprimir"));
        // A line belongs to a work, so with none highlighted the insert buttons must open no form;
        // the list of opened windows checked at the end proves it. The casts give both elements
        // the one type the loop needs.
        for (db::Table* t : {static_cast<db::Table*>(&TRABADET), static_cast<db::Table*>(&DETATRAB)})
            lines(w, *t).insertButton()->click();
        QWidget* table = asList(w).list().tableView();
        // The keyboard is tried as well as the buttons, as it is a second way to reach the insert
        // and the delete.
        QTest::keyClick(table, Qt::Key_Insert);
        QTest::keyClick(table, Qt::Key_Delete);
        QVERIFY(fixture.printing().previews().isEmpty());
        QVERIFY(fixture.port().isEmpty());
        // an object's listing starts in any case: with no engine it has nothing to list
        asList(w).list().setCurrentTab(1);
        press(w, QStringLiteral("Imprimir"));
        QCOMPARE(fixture.port().texts(), QStringList{"No hay registros disponibles para procesar."});
    });
    ui::callProcedure(byObject);
    KELN_VERIFY_WINDOWS(script);
    // The browse is the only window opened, so none of the inserts above led to a form.
    QCOMPARE(script.opened(), QStringList{byObject});
    QCOMPARE(worksdata::rows(TRABAJOS), 0);
}

void WorksBrowsesTest::linesOfTheHighlightedWork()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    // Only this work gets notes and a labour line. "Lijado" has neither, so that moving to it
    // shows whether the panels are emptied.
    const qint32 painted = putWork(boat, QStringLiteral("Pintura"), day(1), [] { TRA::OBSERVACION = "Dos manos"; });
    putWork(boat, QStringLiteral("Lijado"), day(2));
    TRABADET.clear();
    TRD::NROREGTRA = painted;
    TRD::DESCRITAR = "Pintor";
    QCOMPARE(Access::TRABADET.Insert(), sys::Benign);
    test::WindowScript script;
    script.then(allWorks, [&](ui::Window& w) {
        wholeYear(w);
        highlight(w, QStringLiteral("Pintura"));
        QCOMPARE(regdata::column(lines(w, TRABADET), 0), QStringList{"Pintor"});
        QCOMPARE(w.findChild<QPlainTextEdit*>(QStringLiteral("notes"))->toPlainText(), QStringLiteral("Dos manos"));
        // The step for the form is added before the click that opens it, because the form is
        // answered while that click is still running.
        script.then(QStringLiteral("UpdateDetTrabRepu"), [&](ui::Window& form) {
            test::type(regdata::asForm(form), TRR::DESCRIPAR, QStringLiteral("Lija"));
            test::click(form, QStringLiteral("Aceptar"));
        });
        lines(w, DETATRAB).insertButton()->click();
        // The new spare part has to show at once, without the work being highlighted again.
        QCOMPARE(regdata::column(lines(w, DETATRAB), 0), QStringList{"Lija"});
        highlight(w, QStringLiteral("Lijado"));
        QCOMPARE(regdata::column(lines(w, TRABADET), 0), QStringList{});
        QCOMPARE(regdata::column(lines(w, DETATRAB), 0), QStringList{});
        QVERIFY(w.findChild<QPlainTextEdit*>(QStringLiteral("notes"))->toPlainText().isEmpty());
    });
    ui::callProcedure(allWorks);
    KELN_VERIFY_WINDOWS(script);
    // The stored lines are read back after the window has closed: each "Lija" found must carry the
    // number of the work highlighted at the insert, and there must be exactly one.
    DETATRAB.clear();
    Access::DETATRAB.SetKey(TRR::PORNROINTERNO);
    int spares = 0;
    while (Access::DETATRAB.TryNext() == sys::Benign)
        if (TRR::DESCRIPAR == "Lija") {
            QCOMPARE(TRR::NROREGTRA.get(), painted);
            ++spares;
        }
    QCOMPARE(spares, 1);
}

void WorksBrowsesTest::deleteAsksFirst()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    putWork(boat, QStringLiteral("Pintura"), day(1), [] { TRA::PRECIO = 10; });
    putWork(boat, QStringLiteral("Lijado"), day(2), [] { TRA::PRECIO = 5; });
    test::WindowScript script;
    script.then(bySupplier, [&](ui::Window& w) {
        wholeYear(w);
        highlight(w, QStringLiteral("Lijado"));
        // The answers are used in order: the first "Eliminar" gets No, the second gets Yes.
        fixture.port().answer({false, true});
        press(w, QStringLiteral("Eliminar"));
        QCOMPARE(column(w, QStringLiteral("Descripcion")), (QStringList{"Pintura", "Lijado"}));
        // 10 + 5, both works still counted after the No. "Lijado" is not highlighted again before
        // the second press, so the refused delete must also have left the highlight on it.
        QCOMPARE(total(w), QStringLiteral("15.00"));
        press(w, QStringLiteral("Eliminar"));
        QCOMPARE(column(w, QStringLiteral("Descripcion")), QStringList{"Pintura"});
        QCOMPARE(total(w), QStringLiteral("10.00"));
    });
    ui::callProcedure(bySupplier);
    // Two questions for two presses: the delete that was accepted asked once and no more.
    QCOMPARE(fixture.port().captions(), (QStringList{"Confirmar Borrado", "Confirmar Borrado"}));
    QCOMPARE(worksdata::rows(TRABAJOS), 1);
}

void WorksBrowsesTest::supplierChoice_data()
{
    // Null and empty differ in this column: null leaves the supplier entry untouched, while an
    // empty text is typed over an earlier one.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");   // null: nothing picked
    QTest::addColumn<QStringList>("works");
    QTest::newRow("blank at first: the owner's works") << QString() << QString() << QStringList{"Limpieza"};
    // The match ignores case and goes by the beginning of the name: "jos" finds both "José Pérez"
    // and "JOSEFA SRL".
    QTest::newRow("a beginning") << "jos" << QString() << QStringList{"Motor", "Pintura"};
    // "pe" finds "Peña" but not "José Pérez", where it comes only inside the name.
    QTest::newRow("ñ and accents after the beginning") << "pe" << QString() << QStringList{"Otro"};
    QTest::newRow("blanked again") << "" << QString() << QStringList{"Limpieza"};
    // Picking "ABC" also brings the work of "ABC Marine", since the picked name is matched as a
    // beginning just like a typed one.
    QTest::newRow("picked: the name begins longer ones") << QString() << "ABC" << QStringList{"Velas", "Casco"};
    QTest::newRow("pick cancelled: as it was") << "jos" << QString() << QStringList{"Motor", "Pintura"};
}

void WorksBrowsesTest::supplierChoice()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QStringList, works);
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    // The supplier is dealt with as soon as by() is called, before putWork starts; only the
    // returned lambda fills the work's own field. It keeps the bare pointer, so by() must be given
    // string literals.
    const auto by = [](const char* supplier) {
        test::supplierNamed(QString::fromUtf8(supplier));
        return [supplier] { TRA::PROVEEDOR = QString::fromUtf8(supplier); };
    };
    // The only work with a price and the only one without a supplier, so the total alone tells the
    // owner's works (1.00) from any supplier's (0.00).
    putWork(boat, QStringLiteral("Limpieza"), day(1), [] { TRA::PRECIO = 1; });
    putWork(boat, QStringLiteral("Motor"), day(2), by("José Pérez"));
    putWork(boat, QStringLiteral("Pintura"), day(3), by("JOSEFA SRL"));
    putWork(boat, QStringLiteral("Velas"), day(4), by("ABC"));
    putWork(boat, QStringLiteral("Casco"), day(5), by("ABC Marine"));
    putWork(boat, QStringLiteral("Otro"), day(6), by("Peña"));
    // Same supplier as "Velas" but another boat: it must be absent from the list and the listing
    // when "ABC" is picked.
    putWork(other, QStringLiteral("Ajena"), day(6), by("ABC"));
    test::WindowScript script;
    script.then(bySupplier, [&](ui::Window& w) {
        wholeYear(w);
        auto* supplier = w.findChild<QLineEdit*>(QStringLiteral("supplier"));
        if (!typed.isNull()) {
            // Another text goes in first, so that the empty row really blanks a filled entry, and
            // the "jos" and "pe" rows show that a new text replaces the old filter instead of
            // narrowing it.
            supplier->setText(QStringLiteral("algo"));
            supplier->setModified(true);
            emit supplier->editingFinished();
            supplier->setText(typed);
            supplier->setModified(true);
            emit supplier->editingFinished();
        }
        // A cancelled pick also has a null name, so the row is known by its tag; the text here
        // must stay equal to the one in the data slot.
        if (!picked.isNull() || QTest::currentDataTag() == QByteArray("pick cancelled: as it was")) {
            nextSupplier = picked;
            press(w, QStringLiteral("..."));
        }
        QCOMPARE(column(w, QStringLiteral("Descripcion")), works);
        // isEmpty() holds for null and for "" alike, so 1.00 is expected both at first and after
        // blanking, unless a supplier was picked.
        QCOMPARE(total(w), typed.isEmpty() && picked.isNull() ? QStringLiteral("1.00") : QStringLiteral("0.00"));
        press(w, QStringLiteral("Imprimir"));
    });
    ui::callProcedure(bySupplier);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.printing().previews().size(), 1);
    QStringList printed;
    // The page also holds headings and other cells, so only known descriptions are kept, in page
    // order. "Ajena" is among them so that a work of the other boat would make the comparison
    // fail.
    for (const QString& t : fixture.printing().lastPreview().pages.first().texts())
        if (QStringList{"Limpieza", "Motor", "Pintura", "Velas", "Casco", "Otro", "Ajena"}.contains(t))
            printed << t;
    QCOMPARE(printed, works);
}

void WorksBrowsesTest::taskChoice()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 task = worksdata::addTask(QStringLiteral("Cambio de aceite"));
    putWork(boat, QStringLiteral("Sin tarea"), day(1));
    // May is added before January, and the list is then checked by size and content only, which
    // leaves the order of the two free.
    putWork(boat, QStringLiteral("Aceite de mayo"), day(2, 5), [=] { TRA::CODIDENTTAM = task; });
    putWork(boat, QStringLiteral("Aceite de enero"), day(2, 1), [=] { TRA::CODIDENTTAM = task; });
    // With no task in the buffer the browse starts on the works that have none; the check at the
    // end also needs this clear state to compare with.
    TAREMANT.clear();
    test::WindowScript script;
    script.then(byTask, [&](ui::Window& w) {
        wholeYear(w);
        const auto listed = [&] { return column(w, QStringLiteral("Descripción de la tarea")); };
        QCOMPARE(listed(), QStringList{"Sin tarea"});
        // Set before the press, since the pick list reads it while the button is being handled.
        nextTask = task;
        press(w, QStringLiteral("..."));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("task"))->text(), QStringLiteral("Cambio de aceite"));
        QCOMPARE(listed().size(), 2);
        QVERIFY(listed().contains(QStringLiteral("Aceite de mayo")));
        press(w, QStringLiteral("Imprimir"));
    });
    ui::callProcedure(byTask);
    KELN_VERIFY_WINDOWS(script);
    const ui::Page& page = fixture.printing().lastPreview().pages.first();
    QVERIFY(page.contains(QStringLiteral("Cambio de aceite")));   // the task is the title
    QVERIFY(page.contains(QStringLiteral("Aceite de enero")));
    QVERIFY(!page.contains(QStringLiteral("Sin tarea")));
    // called, the window leaves its caller's buffers as they were: the task it
    // picked is its own
    QVERIFY(TAREMANT.isClear());
}

void WorksBrowsesTest::allWorksPrintsThenRunsTheCostChain()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    putWork(boat, QStringLiteral("Pintura"), day(1));
    test::WindowScript script;
    script.then(allWorks, [&](ui::Window& w) {
        wholeYear(w);
        // the works listing, then the comparison of their costs over the list's period
        press(w, QStringLiteral("Imprimir"));
        // Both listings come from the single press, in this order: the works at index 0, the cost
        // comparison at index 1.
        const QList<ui::ReportDocument>& previews = fixture.printing().previews();
        QCOMPARE(previews.size(), 2);
        QCOMPARE(previews[1].title, QStringLiteral("Comparativo de gastos de mantenimiento"));
        // The comparison has to take over the period typed in the browse, not the one the browse
        // opened with.
        QCOMPARE(previews[1].rows.first().first(), QStringLiteral("Período desde el 01/01/2026 al 31/12/2026"));
        QVERIFY(fixture.port().messages().isEmpty());
    });
    ui::callProcedure(allWorks);
}

void WorksBrowsesTest::highlightedLineStaysWhenBackInFront_data()
{
    QTest::addColumn<QString>("browse");
    for (const QString& b : {allWorks, bySupplier, byTask, byObject})
        QTest::newRow(qPrintable(b)) << b;
}

// A works browse in the frame, the second labour line of a work highlighted:
// another window brought to the front and this one again, the same line stays
// highlighted, and its "Eliminar" asks about that line, naming it.
void WorksBrowsesTest::highlightedLineStaysWhenBackInFront()
{
    QFETCH(QString, browse);
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 oil = putWork(boat, QStringLiteral("Cambio de aceite"), day(1));
    putWork(boat, QStringLiteral("Lijado"), day(2));
    // Three lines with the middle one highlighted later: a list that fell back to its first or
    // last row would show a different text.
    for (const char* line : {"Aceite 15W40", "Filtro de aceite", "Limpieza"}) {
        TRABADET.clear();
        TRD::NROREGTRA = oil;
        TRD::DESCRITAR = line;
        QCOMPARE(Access::TRABADET.Insert(), sys::Benign);
    }
    QMdiArea area;
    area.resize(1300, 900);
    area.show();
    QList<ui::Window*> opened;
    // The same browse is opened twice, so the window brought to the front in between works on the
    // same tables and could disturb the first one's lines.
    for (int i = 0; i < 2; ++i) {
        ui::startProcedure(browse, &area);
        // The window is looked up only after the queued work has run, because startProcedure does
        // not promise it is there on return.
        test::runQueuedWork();
        opened << qobject_cast<ui::Window*>(area.subWindowList().last()->widget());
        QVERIFY(opened.last());
    }
    ui::Window& w = *opened.first();
    // The second window opened last and is in front, so the first has to be activated before it is
    // used.
    area.setActiveSubWindow(w.subWindow());
    test::runQueuedWork();
    ui::BrowseList& labour = lines(w, TRABADET).list();
    {
        // These steps are run from the test and not from an event of the window, so the window's
        // own records are put in place for the block. It ends before the other window is
        // activated.
        const ui::InRecordsOf in(&w);
        wholeYear(w);
        highlight(w, QStringLiteral("Cambio de aceite"));
        QCOMPARE(labour.rowCount(), 3);
        labour.setCurrentIndex(1);
    }
    area.setActiveSubWindow(opened.last()->subWindow());
    test::runQueuedWork();
    area.setActiveSubWindow(w.subWindow());
    test::runQueuedWork();
    QCOMPARE(labour.highlightedText(), QStringLiteral("Filtro de aceite"));
    // No is answered so that the line stays, and the highlight can be checked once more after the
    // question.
    fixture.port().answerNo();
    {
        const ui::InRecordsOf in(&w);
        lines(w, TRABADET).deleteButton()->click();
    }
    QCOMPARE(fixture.port().texts(),
             QStringList{QStringLiteral("¿ Está seguro que desea eliminar el registro seleccionado?|Filtro de aceite")});
    QCOMPARE(labour.highlightedText(), QStringLiteral("Filtro de aceite"));
    // The windows are closed and their pending work is run here, while the area and the fixture
    // both still exist.
    area.closeAllSubWindows();
    test::runQueuedWork();
}

void WorksBrowsesTest::supplierOfThirtyShownWhole_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::newRow("all") << allWorks;
    QTest::newRow("by object") << byObject;
}

// A supplier's name of 30 characters, as long as a work keeps it, is shown whole
// under "Realizada por": not cut, nor ended with "…".
void WorksBrowsesTest::supplierOfThirtyShownWhole()
{
    QFETCH(QString, procedure);
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const QString supplier = QStringLiteral("Náutica y Astillero San Isidro");
    // Guards the test's own premise: a name edited to a shorter one would no longer try the full
    // length.
    QCOMPARE(supplier.size(), 30);
    worksdata::addSupplier(supplier);
    // Reading the new work puts it in the TRA buffer, which the two assignments and the update
    // below rely on.
    QVERIFY(worksdata::readWork(worksdata::addWork(boat, {}, QStringLiteral("Pintura del casco"))));
    TRA::PROVEEDOR = supplier;
    // Today's date lies in the period the browses open with, so no dates need typing here.
    TRA::FECHA = db::today();
    QCOMPARE(Access::TRABAJOS.Update(test::versionNow(Access::TRABAJOS)), sys::Benign);
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        QTableView* view = asList(w).list().tableView();
        // The room a cell keeps free at its left and right: the style's focus frame margin plus
        // one pixel, on both sides. Text wider than what is left would be cut with "…".
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        QVERIFY(column(w, QStringLiteral("Realizada por")).contains(supplier));
        int shownIn = 0;
        // The search needs no end test: the check above has already returned if the column were
        // missing, since column() would then give an empty list.
        while (asList(w).list().columns()[shownIn].header != QStringLiteral("Realizada por"))
            ++shownIn;
        // The cell's text is whole even when the view draws it shortened, so the drawn width has
        // to be measured against the column separately.
        QVERIFY2(view->fontMetrics().horizontalAdvance(supplier) <= view->columnWidth(shownIn) - margins,
                 qPrintable(QStringLiteral("%1 wide, %2 shown")
                                .arg(view->fontMetrics().horizontalAdvance(supplier))
                                .arg(view->columnWidth(shownIn) - margins)));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
}

KELN_TEST_MAIN(WorksBrowsesTest)
#include "tst_works_browses.moc"
