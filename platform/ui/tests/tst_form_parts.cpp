// Forms with lists of their own records inside, fields side by side, pictures and
// the file picker: the pieces of forms that hold more than one record.
#include "platform/db/file_manager.h"
#include "testsupport/version_now.h"
#include "platform/db/one_transaction.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/own_records.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_record_calls.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/refused_reads.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <optional>

using sys::Benign;

namespace {

// The form of a child, called from the children list of a parent.
class ChildForm : public ui::FormWindow {
public:
    ChildForm() : FormWindow(QStringLiteral("UpdateTdHijo"), TDHIJOS)
    {
        addEntry(ZHI::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s20"));
        addEntry(ZHI::CANTIDAD, QStringLiteral("Cantidad:"), QStringLiteral("@n5"));
        putNextBeside();
        addEntry(ZHI::PADRE, QStringLiteral("de"), QStringLiteral("@n5"));
        addBeside(new QLabel(QStringLiteral("unidades")));
    }
};

void UpdateTdHijo() { ui::run<ChildForm>(); }

// A parent whose value is held to its rule as it is typed: silently, or with the
// rule's message as the focus leaves it.
class ParentForm : public ui::FormWindow {
public:
    explicit ParentForm(bool messageOnLeaving) : FormWindow(QStringLiteral("UpdateTdPadre"), TDPADRES)
    {
        addEntry(ZPA::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s20"));
        checkRuleWhenAccepted(addEntry(ZPA::VALOR, QStringLiteral("Valor:"), QStringLiteral("@n5.2b")), messageOnLeaving);
        addRadioGrid(ZPA::ESTADO, QStringLiteral("Estado"), {{"Alta", "A"}, {"Baja", "B"}, {"Otro", "C"}}, 2);
    }
};

bool messageOnLeaving = false;
void UpdateTdPadre() { ui::run<ParentForm>(messageOnLeaving); }

qint32 preAddedParent = -1;   // what the pre-added child carried as it was added

// A form over a parent with its children's list and a type lookup, as a component
// form holds its own lists.
class FamilyForm : public ui::FormWindow {
public:
    FamilyForm() : FormWindow(QStringLiteral("UpdateTdFamilia"), TDPADRES)
    {
        addEntry(ZPA::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s30"));
        ui::Lookup type;
        type.value = &ZPA::TIPO;
        type.table = &TDTIPOS;
        type.key = &ZTI::PORCODIGO;
        type.keyField = &ZTI::CODIGO;
        type.pickList = QStringLiteral("SelectTdTipoScribbling");
        type.describe = [] { return ZTI::DESCRIPCION.get(); };
        addLookupRow(QStringLiteral("Tipo:"), {}, std::move(type));
        children = new ui::ListPanel(TDHIJOS, this);
        children->list().setOrder(&ZHI::PORPADRE);
        children->list().addColumn(ZHI::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s20"), 80);
        children->setForm(QStringLiteral("UpdateTdHijo"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                          QStringLiteral("Borrar"));
        currentPage()->addRow(children);
        ui::keepFormRecordAroundCalls(*children, *this);
    }
    ui::ListPanel* children;
};

// The same form for a new parent written by its first OK, its children added after it.
class StayingFamilyForm : public FamilyForm {
public:
    StayingFamilyForm()
    {
        setInsertStaysOpen(true);
        children->setNewRecordValues([] { ZHI::PADRE = ZPA::CODIGO.get(); });
    }
    int stayed = 0;

protected:
    void primeFields() override { ZPA::ESTADO = "A"; }
    void afterStayingOpen() override { ++stayed; }
};

// A parent and its first child on one form, both read as it opens and written by
// its OK in one transaction, as a voyage with its first leg and embarkation entry.
// The child's name keeps no history between records.
class PairForm : public ui::FormWindow {
public:
    PairForm() : FormWindow(QStringLiteral("UpdateTdPareja"), TDPADRES)
    {
        addEntry(ZPA::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s30"));
        addEntry(ZHI::NOMBRE, QStringLiteral("Hijo:"), QStringLiteral("@s20")).keepsHistory = false;
    }
    bool refuseNextWrite = false;   // the data layer refuses it, not for a change elsewhere

protected:
    void aboutToShow() override
    {
        readChild();
        FormWindow::aboutToShow();
    }

    bool write() override
    {
        if (std::exchange(refuseNextWrite, false)) {
            sys::notify(QStringLiteral("No se pudo grabar"));
            return false;
        }
        return db::writeTogether({&TDPADRES.access(), &TDHIJOS.access()},
                                 [this] { return TDHIJOS.access().Update(childRead_) == Benign && FormWindow::write(); });
    }

    void readRecordsAgain() override
    {
        FormWindow::readRecordsAgain();
        readChild();
    }

private:
    void readChild()
    {
        const qint64 parent = ZPA::CODIGO.get();
        TDHIJOS.clear();
        ZHI::PADRE = parent;
        TDHIJOS.access().SetKeyFrom(ZHI::PORPADRE);
        QCOMPARE(TDHIJOS.access().TryNext(childRead_), Benign);
        QCOMPARE(ZHI::PADRE.get(), parent);
    }

    db::VersionRead childRead_;   // the child as the form read it
};

// What a called window may do to the buffer of the form that called it: read
// another record of the form's table into it.
void scribbleOverTheParent()
{
    TDPADRES.clear();
    ZPA::NOMBRE = "Otro";
    TDPADRES.access().Fetch(ZPA::PORNOMBRE);
}

QString parentSeenByTheCall;

void SelectTdTipoScribbling()
{
    GLOBALREQUEST = 0;
    parentSeenByTheCall = ZPA::NOMBRE.get();
    scribbleOverTheParent();
    TDTIPOS.clear();
    ZTI::CODIGO = 1;
    TDTIPOS.access().Fetch(ZTI::PORCODIGO);
    ui::answerCaller({&TDTIPOS});
    GLOBALRESPONSE = sys::RequestCompleted;
}

// A type "Primero" and a parent "Padre" of the given type (none: the new type).
void addTypeAndParent(std::optional<qint64> parentType = std::nullopt)
{
    TDTIPOS.clear();
    ZTI::DESCRIPCION = "Primero";
    QCOMPARE(TDTIPOS.access().Insert(), Benign);
    TDPADRES.clear();
    ZPA::NOMBRE = "Padre";
    ZPA::ESTADO = "A";
    ZPA::TIPO = parentType.value_or(ZTI::CODIGO.get());
    QCOMPARE(TDPADRES.access().Insert(), Benign);
}

// The parent's type, looked up in the types, with the counting pick list.
ui::Lookup countedTypeLookup()
{
    ui::Lookup type;
    type.value = &ZPA::TIPO;
    type.table = &TDTIPOS;
    type.key = &ZTI::PORCODIGO;
    type.keyField = &ZTI::CODIGO;
    type.pickList = QStringLiteral("SelectTdTipoCounting");
    return type;
}

} // namespace

// A pick list that counts its calls, sees what was put in the buffers for it and
// answers from a script: a code to choose, or 0 to close without choosing.
int picks = 0;
int pickAnswer = 0;
db::Long preparedForPick;   // what the form put in the buffers for the pick list
qint64 seenByPick = 0;
void SelectTdTipoCounting()
{
    GLOBALREQUEST = 0;
    ++picks;
    seenByPick = preparedForPick.get();
    GLOBALRESPONSE = sys::RequestCancelled;
    if (pickAnswer == 0)
        return;
    TDTIPOS.clear();
    ZTI::CODIGO = pickAnswer;
    ui::answerCaller({&TDTIPOS});
    if (TDTIPOS.access().TryFetch(ZTI::PORCODIGO) == sys::Benign)
        GLOBALRESPONSE = sys::RequestCompleted;
}

namespace {

// The test classes of this folder share one program: each registers its own
// windows as it starts, under names another class may give windows of its own.
void registerProcedures()
{
    ui::registerProcedure("UpdateTdHijo", &UpdateTdHijo);
    ui::registerProcedure("UpdateTdPadre", &UpdateTdPadre);
    ui::registerProcedure("SelectTdTipoScribbling", &SelectTdTipoScribbling);
    ui::registerProcedure("SelectTdTipoCounting", &SelectTdTipoCounting);
}

} // namespace

class FormPartsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerProcedures(); }
    void listPanelCallsTheRowsForm();
    void formRecordKeptAroundItsCalls();
    void cellsColouredByTheirRow();
    void cellTextColourAndIcon();
    void stepLocatorOnAFieldAfterTheKey();
    void newRecordStaysOpenAfterItsFirstSave_data();
    void newRecordStaysOpenAfterItsFirstSave();
    void refusedWriteAsAStayingFormClosesKeepsItOpen();
    void standardKeysOfAListPanel();
    void contextMenuOfAListPanel();
    void fieldsSideBySide();
    void imageBoxAndPicker();
    void entryHeldToItsRule_data();
    void entryHeldToItsRule();
    void choiceShowsCaptionsAndTakesTypedValues();
    void lookupCheckedByItsForm();
    void recordsChangedElsewhere_data();
    void recordsChangedElsewhere();
    void lookupThatCannotBeReadOffersNoPickList();
};

void FormPartsTest::listPanelCallsTheRowsForm()
{
    test::Fixture fixture;
    for (const char* name : {"de otro", "uno"}) {
        TDHIJOS.clear();
        ZHI::PADRE = QByteArray(name) == "uno" ? 7 : 8;
        ZHI::NOMBRE = name;
        QCOMPARE(TDHIJOS.access().Insert(), Benign);
    }
    db::Long parent(7);
    ui::ListPanel panel(TDHIJOS);
    panel.list().setOrder(&ZHI::PORPADRE);
    panel.list().setConditions([&](db::View& v) { v.addEquals(ZHI::PADRE, parent); });
    panel.list().addColumn(ZHI::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s20"), 80);
    panel.setForm(QStringLiteral("UpdateTdHijo"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                  QStringLiteral("Borrar"));
    panel.setNewRecordValues([&] { ZHI::PADRE = parent.get(); });
    int calls = 0;
    panel.beforeCall = [&] { ++calls; };
    // what the list holds each time the panel tells its window of an event
    QList<int> rowsAtEvents;
    connect(&panel, &ui::ListPanel::listEvent, [&] { rowsAtEvents << panel.list().rowCount(); });
    QCOMPARE(panel.list().view().count(), 1);   // counted before it shows: its rows, not the table's
    panel.resize(400, 300);
    panel.show();
    QCOMPARE(panel.list().rowCount(), 1);

    test::WindowScript script;
    qsizetype eventsBeforeReturn = -1;
    script.then(QStringLiteral("UpdateTdHijo"), [&](ui::Window& w) {
        eventsBeforeReturn = rowsAtEvents.size();
        // pre-added with the list's range already in it
        preAddedParent = qint32(ZHI::PADRE.get());
        TDHIJOS.access().Reget({TDHIJOS.access().preAddedRowid(), {}});
        QCOMPARE(qint32(ZHI::PADRE.get()), 7);
        test::type(static_cast<ui::FormWindow&>(w), ZHI::NOMBRE, QStringLiteral("dos"));
        test::click(w, QStringLiteral("OK"));
    });
    test::click(panel, QStringLiteral("Agregar"));
    QCOMPARE(preAddedParent, 7);
    QCOMPARE(panel.list().rowCount(), 2);
    QCOMPARE(panel.list().cellText(panel.list().currentIndex(), 0), QStringLiteral("dos"));   // on the new row
    QCOMPARE(calls, 1);
    // told once the form returned, the rows read again
    QVERIFY(rowsAtEvents.size() > eventsBeforeReturn);
    QCOMPARE(rowsAtEvents.last(), 2);

    // a double click changes the row; read-only, the buttons do nothing
    script.then(QStringLiteral("UpdateTdHijo"), [&](ui::Window& w) {
        QCOMPARE(test::entry(static_cast<ui::FormWindow&>(w), ZHI::NOMBRE)->text(), QStringLiteral("dos"));
    });
    emit panel.list().activated();
    panel.setReadOnly(true);
    QVERIFY(!panel.insertButton()->isEnabled());
    QVERIFY(!panel.changeButton()->isEnabled());
    panel.callForm(sys::InsertRecord);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(TDHIJOS.access().Records(), 3);
}

// A form's record as typed reaches the windows its list and its lookups call, and
// is back in the buffer, at its reading position, when they return.
void FormPartsTest::formRecordKeptAroundItsCalls()
{
    test::Fixture fixture;
    TDTIPOS.clear();
    ZTI::DESCRIPCION = "Primero";
    QCOMPARE(TDTIPOS.access().Insert(), Benign);
    for (const char* name : {"Otro", "Propio"}) {
        TDPADRES.clear();
        ZPA::NOMBRE = name;
        ZPA::ESTADO = "A";
        QCOMPARE(TDPADRES.access().Insert(), Benign);
    }
    const qint64 own = TDPADRES.access().currentRowid();
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(QStringLiteral("UpdateTdFamilia"), [&](ui::Window& w) {
        auto& form = static_cast<FamilyForm&>(w);
        test::type(form, ZPA::NOMBRE, QStringLiteral("Tecleado"));
        script.then(QStringLiteral("UpdateTdHijo"), [&](ui::Window&) {
            parentSeenByTheCall = ZPA::NOMBRE.get();
            scribbleOverTheParent();
        });
        QTest::mouseClick(form.children->insertButton(), Qt::LeftButton);
        QCOMPARE(parentSeenByTheCall, QStringLiteral("Tecleado"));
        QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Tecleado"));
        QCOMPARE(TDPADRES.access().currentRowid(), own);

        parentSeenByTheCall.clear();
        test::type(form, ZPA::NOMBRE, QStringLiteral("Otra vez"));
        QTest::mouseClick(form.lookups().first()->button, Qt::LeftButton);
        QCOMPARE(parentSeenByTheCall, QStringLiteral("Otra vez"));
        QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Otra vez"));
        QCOMPARE(ZPA::TIPO.get(), 1);   // what was picked
        QCOMPARE(TDPADRES.access().currentRowid(), own);
        test::click(w, QStringLiteral("OK"));
    });
    ui::run<FamilyForm>();
    KELN_VERIFY_WINDOWS(script);
    TDPADRES.clear();
    ZPA::NOMBRE = "Otra vez";
    QCOMPARE(TDPADRES.access().Fetch(ZPA::PORNOMBRE), Benign);
    QCOMPARE(ZPA::TIPO.get(), 1);
    QCOMPARE(TDPADRES.access().Records(), 2);
}

namespace {

// Children of parent 7: "uno" (1), "muchos" (9), "pocos" (2).
void addChildren()
{
    for (const auto& [name, quantity] : {std::pair{"uno", 1}, {"muchos", 9}, {"pocos", 2}}) {
        TDHIJOS.clear();
        ZHI::PADRE = 7;
        ZHI::NOMBRE = name;
        ZHI::CANTIDAD = quantity;
        QCOMPARE(TDHIJOS.access().Insert(), Benign);
    }
}

// Lists them by code: their name (in the colours given), then their quantity.
void listChildren(ui::ListPanel& panel, std::function<ui::CellColours()> nameColours = {})
{
    panel.list().setOrder(&ZHI::PORCODIGO);
    panel.list()
        .addColumn(ZHI::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s20"), 80)
        .colouredBy(std::move(nameColours));
    panel.list().addColumn(ZHI::CANTIDAD, QStringLiteral("Cantidad"), QStringLiteral("@n5"), 40);
}

} // namespace

void FormPartsTest::cellsColouredByTheirRow()
{
    test::Fixture fixture;
    addChildren();
    ui::ListPanel panel(TDHIJOS);
    const QColor red(255, 0, 0);
    const QColor magenta(255, 0, 255);
    // many of a child: its name on red, on magenta while highlighted
    listChildren(panel, [&] {
        return ZHI::CANTIDAD.get() > 5 ? ui::CellColours{.background = red, .highlighted = magenta, .text = {}, .icon = {}} : ui::CellColours{};
    });
    ui::BrowseList& l = panel.list();
    panel.resize(400, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(l.rowCount(), 3);
    QCOMPARE(l.cellColours(1, 0).background, red);
    QCOMPARE(l.cellColours(1, 0).highlighted, magenta);
    QVERIFY(!l.cellColours(0, 0).background.isValid());
    QVERIFY(!l.cellColours(1, 1).background.isValid());   // only the coloured column

    // as painted: red behind the row, magenta once it is highlighted, the others as the list's
    QTableView* table = l.tableView();
    // (the style may shade a highlighted row a little: near enough is the colour)
    const auto painted = [&](int row, int column, const QColor& colour) {
        const QRect r = table->visualRect(table->model()->index(row, column));
        const QColor p = table->viewport()->grab().toImage().pixelColor(r.right() - 3, r.center().y());
        return qAbs(p.red() - colour.red()) + qAbs(p.green() - colour.green()) + qAbs(p.blue() - colour.blue()) < 48;
    };
    l.setCurrentIndex(0);
    QVERIFY(painted(1, 0, red));
    QVERIFY(!painted(1, 1, red));
    l.setCurrentIndex(1);
    QVERIFY(painted(1, 0, magenta));
    QVERIFY(!painted(1, 1, magenta));
    QVERIFY(!painted(1, 0, red));
    // the colours follow the rows as they are read again
    TDHIJOS.clear();
    ZHI::CODIGO = 2;
    QCOMPARE(TDHIJOS.access().Fetch(ZHI::PORCODIGO), Benign);
    ZHI::CANTIDAD = 3;
    QCOMPARE(TDHIJOS.access().Update(test::versionNow(TDHIJOS.access())), Benign);
    l.refresh();
    QVERIFY(!l.cellColours(1, 0).background.isValid());
}

// A row may colour its text (also while highlighted) and put an icon before it.
void FormPartsTest::cellTextColourAndIcon()
{
    test::Fixture fixture;
    addChildren();
    ui::ListPanel panel(TDHIJOS);
    const QColor red(255, 0, 0);
    QPixmap cross(8, 8);
    cross.fill(Qt::blue);
    const QIcon icon(cross);
    listChildren(panel, [&] {
        ui::CellColours c;
        if (ZHI::CANTIDAD.get() > 5) {
            c.text = red;
            c.icon = icon;
        }
        return c;
    });
    ui::BrowseList& l = panel.list();
    panel.resize(400, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(l.cellColours(1, 0).text, red);
    QVERIFY(!l.cellColours(1, 0).icon.isNull());
    QVERIFY(l.cellColours(0, 0).icon.isNull());
    QVERIFY(!l.cellColours(0, 0).text.isValid());
    QTableView* table = l.tableView();
    const QModelIndex cell = table->model()->index(1, 0);
    QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), red);
    QVERIFY(!cell.data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(!table->model()->index(0, 0).data(Qt::DecorationRole).isValid());
    // the red text stays red on the highlighted row: some red is painted in it
    l.setCurrentIndex(1);
    const QImage painted = table->viewport()->grab().toImage();
    const QRect r = table->visualRect(cell);
    bool redSeen = false;
    for (int x = r.left(); x < r.right() && !redSeen; ++x)
        for (int y = r.top(); y < r.bottom() && !redSeen; ++y) {
            const QColor p = painted.pixelColor(x, y);
            redSeen = p.red() > 200 && p.green() < 80 && p.blue() < 80;
        }
    QVERIFY(redSeen);
}

// A tab ordered along a key and then by a field outside it steps along that field,
// within the tab's range.
void FormPartsTest::stepLocatorOnAFieldAfterTheKey()
{
    test::Fixture fixture;
    addChildren();
    TDHIJOS.clear();
    ZHI::PADRE = 8;
    ZHI::NOMBRE = "otro padre";
    QCOMPARE(TDHIJOS.access().Insert(), Benign);
    ui::ListPanel panel(TDHIJOS);
    ui::BrowseList& l = panel.list();
    db::Long parent{7};
    ui::ListTab& tab = l.addTab(QStringLiteral("Por nombre"), &ZHI::PORPADRE);
    tab.conditions = [&parent](db::View& v) { v.addEquals(ZHI::PADRE, parent); };
    tab.thenBy = {&ZHI::NOMBRE};
    tab.locator = ui::ListTab::Locator::Step;
    tab.locatorField = &ZHI::NOMBRE;
    l.addColumn(ZHI::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s20"), 80);
    panel.resize(400, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(l.cellText(0, 0), QStringLiteral("muchos"));
    QTest::keyClicks(l.tableView(), QStringLiteral("p"));
    QCOMPARE(l.cellText(l.currentIndex(), 0), QStringLiteral("pocos"));
    // past the last name of the range: the last row, never another parent's child
    QTest::keyClicks(l.tableView(), QStringLiteral("v"));
    QCOMPARE(l.cellText(l.currentIndex(), 0), QStringLiteral("uno"));
}

namespace {

qint64 storedParentVersion(const QString& name, qint64* rowid = nullptr)
{
    TDPADRES.clear();
    ZPA::NOMBRE = name;
    if (TDPADRES.access().TryFetch(ZPA::PORNOMBRE) != Benign)
        return -1;
    if (rowid)
        *rowid = TDPADRES.access().currentRowid();
    return test::rowVersion(TDPADRES, TDPADRES.access().currentRowid());
}

} // namespace

void FormPartsTest::newRecordStaysOpenAfterItsFirstSave_data()
{
    QTest::addColumn<QString>("closedBy");
    QTest::addColumn<QString>("typedAfter");
    for (const char* closedBy : {"Cancelar", "Escape", "close box"}) {
        QTest::addRow("%s, nothing typed", closedBy) << closedBy << QString();
        QTest::addRow("%s, a name typed", closedBy) << closedBy << "Después";
    }
}

// OK writes the new record and the form stays on it, OK greyed; a child added then
// belongs to it. Whatever closes the form writes what was typed since (nothing
// typed writes nothing) and answers completed.
void FormPartsTest::newRecordStaysOpenAfterItsFirstSave()
{
    QFETCH(QString, closedBy);
    QFETCH(QString, typedAfter);
    test::Fixture fixture;
    test::WindowScript script;
    qint64 versionAfterOk = -1;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(QStringLiteral("UpdateTdFamilia"), [&](ui::Window& w) {
        auto& form = static_cast<StayingFamilyForm&>(w);
        test::type(form, ZPA::NOMBRE, QStringLiteral("Primero"));
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(form.stayed, 1);
        QVERIFY(form.isStayingOpen());
        QVERIFY(!form.okButton()->isEnabled());
        QVERIFY(!TDPADRES.access().isPreAdded());
        const db::Record shown = TDPADRES.save();
        versionAfterOk = storedParentVersion(QStringLiteral("Primero"));
        TDPADRES.restore(shown);
        QVERIFY(versionAfterOk >= 0);
        script.then(QStringLiteral("UpdateTdHijo"), [](ui::Window& child) {
            test::type(static_cast<ui::FormWindow&>(child), ZHI::NOMBRE, QStringLiteral("hijo"));
            test::click(child, QStringLiteral("OK"));
        });
        QTest::mouseClick(form.children->insertButton(), Qt::LeftButton);
        if (!typedAfter.isEmpty())
            test::type(form, ZPA::NOMBRE, typedAfter);
        if (closedBy == QLatin1String("Cancelar"))
            test::click(w, QStringLiteral("Cancelar"));
        else if (closedBy == QLatin1String("Escape"))
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            w.close();
        QVERIFY(!w.isVisible());
    });
    ui::run<StayingFamilyForm>();
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(TDPADRES.access().Records(), 1);
    const QString name = typedAfter.isEmpty() ? QStringLiteral("Primero") : typedAfter;
    qint64 rowid = 0;
    const qint64 version = storedParentVersion(name, &rowid);
    if (typedAfter.isEmpty())
        QCOMPARE(version, versionAfterOk);   // nothing written again
    else
        QVERIFY(version > versionAfterOk);
    QCOMPARE(TDHIJOS.access().Records(), 1);
    TDHIJOS.access().SetRecordOrder();
    QCOMPARE(TDHIJOS.access().TryNext(), Benign);
    QCOMPARE(ZHI::NOMBRE.get(), QStringLiteral("hijo"));
    QCOMPARE(ZHI::PADRE.get(), ZPA::CODIGO.get());
}

// Closing writes what was typed; when another station changed the record meanwhile
// the write is refused, said, and the form stays open on what is stored now.
void FormPartsTest::refusedWriteAsAStayingFormClosesKeepsItOpen()
{
    test::Fixture fixture;
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(QStringLiteral("UpdateTdFamilia"), [&](ui::Window& w) {
        auto& form = static_cast<StayingFamilyForm&>(w);
        test::type(form, ZPA::NOMBRE, QStringLiteral("Primero"));
        test::click(w, QStringLiteral("OK"));
        QVERIFY(test::changeElsewhere(TDPADRES, TDPADRES.access().currentRowid()));
        test::type(form, ZPA::NOMBRE, QStringLiteral("Tecleado"));
        test::click(w, QStringLiteral("Cancelar"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().messages().size(), 1);
        // typed again over what is stored now, it is written
        test::type(form, ZPA::NOMBRE, QStringLiteral("Al final"));
        test::click(w, QStringLiteral("Cancelar"));
        QVERIFY(!w.isVisible());
    });
    ui::run<StayingFamilyForm>();
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QVERIFY(storedParentVersion(QStringLiteral("Al final")) >= 0);
}

void FormPartsTest::standardKeysOfAListPanel()
{
    test::Fixture fixture;
    addChildren();
    ui::ListPanel panel(TDHIJOS);
    listChildren(panel);
    panel.setForm(QStringLiteral("UpdateTdHijo"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                  QStringLiteral("Borrar"));
    panel.resize(400, 200);
    panel.show();
    QTableView* table = panel.list().tableView();
    table->setFocus();

    // by default the keys do nothing: rows come and go with the buttons only
    test::WindowScript script;
    QTest::keyClick(table, Qt::Key_Insert);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(script.opened(), QStringList());
    QVERIFY(fixture.port().isEmpty());

    // kept standard, Insert adds and Delete deletes through the form, which asks first
    panel.setStandardKeys(true);
    script.then(QStringLiteral("UpdateTdHijo"), [&](ui::Window& w) {
        test::type(static_cast<ui::FormWindow&>(w), ZHI::NOMBRE, QStringLiteral("nuevo"));
        test::click(w, QStringLiteral("OK"));
    });
    QTest::keyClick(table, Qt::Key_Insert);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(TDHIJOS.access().Records(), 4);
    fixture.port().answerNo();
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(TDHIJOS.access().Records(), 4);
    fixture.port().answerYes();
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(TDHIJOS.access().Records(), 3);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    // read-only, the keys do nothing either
    panel.setReadOnly(true);
    QTest::keyClick(table, Qt::Key_Insert);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(fixture.port().messages().size(), 2);
}

// The right-click menu offers the buttons' commands and acts as they do: the
// delete asks first; a read-only panel offers them disabled.
void FormPartsTest::contextMenuOfAListPanel()
{
    test::Fixture fixture;
    addChildren();
    ui::ListPanel panel(TDHIJOS);
    listChildren(panel);
    panel.setForm(QStringLiteral("UpdateTdHijo"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                  QStringLiteral("Borrar"));
    panel.setContextMenu(true);
    panel.resize(400, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTableView* table = panel.list().tableView();
    QStringList offered;
    QList<bool> enabled;
    // chooses the command from the menu once it shows (its own event loop)
    const auto choose = [&](const QString& command) {
        QObject::connect(
            &panel, &ui::ListPanel::contextMenuShown, &panel,
            [&, command](QMenu* menu) {
                offered.clear();
                enabled.clear();
                for (QAction* a : menu->actions()) {
                    offered << a->text();
                    enabled << a->isEnabled();
                }
                QMetaObject::invokeMethod(
                    menu,
                    [menu, command] {
                        for (QAction* a : menu->actions())
                            if (a->text() == command)
                                menu->setActiveAction(a);
                        if (command.isEmpty())
                            menu->close();
                        else
                            QTest::keyClick(menu, Qt::Key_Return);
                    },
                    Qt::QueuedConnection);
            },
            Qt::SingleShotConnection);
        emit table->customContextMenuRequested(table->visualRect(table->model()->index(1, 0)).center());
    };
    test::WindowScript script;
    script.then(QStringLiteral("UpdateTdHijo"), [&](ui::Window& w) {
        test::type(static_cast<ui::FormWindow&>(w), ZHI::NOMBRE, QStringLiteral("otro"));
        test::click(w, QStringLiteral("OK"));
    });
    choose(QStringLiteral("Cambiar"));
    QCOMPARE(offered, (QStringList{"Agregar", "Cambiar", "Borrar"}));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(panel.list().cellText(1, 0).trimmed(), QStringLiteral("otro"));   // the row clicked on
    fixture.port().answerNo();
    choose(QStringLiteral("Borrar"));
    QCOMPARE(TDHIJOS.access().Records(), 3);
    fixture.port().answerYes();
    choose(QStringLiteral("Borrar"));
    QCOMPARE(TDHIJOS.access().Records(), 2);
    panel.setReadOnly(true);
    choose(QString());
    QCOMPARE(enabled, (QList<bool>{false, false, false}));
}

void FormPartsTest::fieldsSideBySide()
{
    test::Fixture fixture;
    ChildForm form;
    QLineEdit* quantity = test::entry(form, ZHI::CANTIDAD);
    QLineEdit* parent = test::entry(form, ZHI::PADRE);
    QCOMPARE(quantity->parentWidget(), parent->parentWidget());   // one row
    QFormLayout* page = form.currentPage();
    int row = -1;
    QFormLayout::ItemRole role;
    page->getWidgetPosition(quantity->parentWidget(), &row, &role);
    QCOMPARE(row, 1);
    QCOMPARE(qobject_cast<QLabel*>(page->itemAt(row, QFormLayout::LabelRole)->widget())->text(),
             QStringLiteral("Cantidad:"));
    QCOMPARE(form.control(ZHI::PADRE)->prompt()->text(), QStringLiteral("de"));
    QCOMPARE(page->rowCount(), 2);
}

void FormPartsTest::imageBoxAndPicker()
{
    test::Fixture fixture;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(QDir(fixture.folder()).mkpath(QStringLiteral("bitacora")));
    QVERIFY(picture.save(fixture.path(QStringLiteral("bitacora/azul.png"))));
    QFile text(fixture.path(QStringLiteral("notas.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no es una imagen");
    text.close();
    ui::ImageBox box;
    box.setFixedSize(120, 90);
    box.showFile(QStringLiteral("bitacora/azul.png"));   // in the data folder
    QVERIFY(box.hasPicture());
    QVERIFY(box.missingText().isEmpty());
    box.showFile(QStringLiteral("notas.txt"));   // there, but no picture: nothing said
    QVERIFY(!box.hasPicture());
    QVERIFY(box.text().isEmpty());
    // a file that is not there says so in the frame, and keeps saying it as the frame
    // changes size; the next file shown says nothing of it
    box.showFile(QStringLiteral("fotos/falta.png"));
    QVERIFY(!box.hasPicture());
    QCOMPARE(box.text(), QStringLiteral("No se encuentra el archivo\nfalta.png"));
    box.setFixedSize(130, 100);
    QCOMPARE(box.text(), QStringLiteral("No se encuentra el archivo\nfalta.png"));
    box.showFile(QStringLiteral("bitacora/azul.png"));
    QVERIFY(box.hasPicture());
    QVERIFY(box.text().isEmpty());
    box.showFile(QString());
    QVERIFY(box.text().isEmpty());
    box.setFixedSize(120, 90);
    QCOMPARE(box.sizeHint(), QSize(120, 90));

    ui::FileRequest request;
    request.startFolder = QStringLiteral("bitacora/");
    QCOMPARE(ui::startFolderOf(request), QDir::cleanPath(fixture.path(QStringLiteral("bitacora"))));
    request.startFolder = QStringLiteral("no-existe/");
    QVERIFY(ui::startFolderOf(request) != sys::dataFolder());   // never the data folder itself
    ui::setFileChooser([](const ui::FileRequest& r) { return r.title; });
    request.title = QStringLiteral("elegido");
    QCOMPARE(ui::chooseFile(request), QStringLiteral("elegido"));
    ui::setFileChooser({});
}

void FormPartsTest::entryHeldToItsRule_data()
{
    QTest::addColumn<bool>("withMessage");
    QTest::newRow("silent as the focus leaves") << false;
    QTest::newRow("with the rule's message as the focus leaves") << true;
}

void FormPartsTest::entryHeldToItsRule()
{
    QFETCH(bool, withMessage);
    test::Fixture fixture;
    messageOnLeaving = withMessage;
    // the field as the form names it: the dictionary gives it only its name
    const QString rangeText = QStringLiteral("El valor de Valor debe ser entre 0 .. 50.");
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(QStringLiteral("UpdateTdPadre"), [&](ui::Window& w) {
        auto& f = static_cast<ui::FormWindow&>(w);
        ui::FieldControl& value = *f.control(ZPA::VALOR);
        QLineEdit* entry = test::entry(f, ZPA::VALOR);
        const QColor normal = entry->palette().color(QPalette::Text);
        test::type(f, ZPA::NOMBRE, QStringLiteral("Uno"));
        const auto accept = [&](const QString& text) {
            test::type(f, ZPA::VALOR, text);
            QTest::keyClick(entry, Qt::Key_Return);
        };
        accept(QStringLiteral("60"));
        QVERIFY(value.showsInvalid());
        QCOMPARE(entry->palette().color(QPalette::Text), QColor(Qt::red));
        QCOMPARE(fixture.port().texts(), withMessage ? QStringList{rangeText} : QStringList{});
        accept(QStringLiteral("70"));   // still out of range: still red
        QVERIFY(value.showsInvalid());

        // OK stops at the entry, says why, and writes nothing
        fixture.port().clear();
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().texts(), QStringList{rangeText});
        QCOMPARE(w.focusWidget(), entry);

        accept(QStringLiteral("50"));   // the bound itself passes
        QVERIFY(!value.showsInvalid());
        QCOMPARE(entry->palette().color(QPalette::Text), normal);
        // a field the dictionary describes keeps its words, also as the data layer refuses it
        fixture.port().clear();
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(fixture.port().texts(),
                 QStringList{QStringLiteral("El valor del campo Estado del padre debe estar en esta lista: 'Alta','Baja'.")});
        QVERIFY(w.isVisible());
        // the states in rows of two
        auto* grid = qobject_cast<QGridLayout*>(f.control(ZPA::ESTADO)->widget()->layout());
        QVERIFY(grid);
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(test::button(w, QStringLiteral("Otro"))), &row, &column, &rows, &columns);
        QCOMPARE(QPoint(column, row), QPoint(0, 1));
        test::click(w, QStringLiteral("Baja"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("UpdateTdPadre"));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(TDPADRES.access().Records(), 1);
    QCOMPARE(ZPA::VALOR.get(), db::Dec(50));
    QCOMPARE(ZPA::ESTADO.get(), QStringLiteral("B"));
}

// A choice bound to a one-character field: a value with a caption shows it, any
// other value typed in is kept as typed.
void FormPartsTest::choiceShowsCaptionsAndTakesTypedValues()
{
    test::Fixture fixture;
    db::String separator(1, QStringLiteral("\t"));
    ui::FormWindow form(QStringLiteral("UpdateTdHijo"), TDHIJOS);
    ui::FieldControl& control = form.addChoice(separator, QStringLiteral("Caracter de separación:"),
                                               {{QStringLiteral("Tabulador"), QStringLiteral("\t")},
                                                {QStringLiteral(";"), QStringLiteral(";")}},
                                               true);
    int accepted = 0;
    control.lookup = [&] { return ++accepted > 0; };
    auto* box = qobject_cast<QComboBox*>(control.widget());
    form.show();
    form.loadControls();
    QCOMPARE(box->currentText(), QStringLiteral("Tabulador"));
    separator = "#";
    form.loadControls();
    QCOMPARE(box->currentText(), QStringLiteral("#"));

    box->setCurrentIndex(1);
    emit box->activated(1);   // chosen: taken at once
    QCOMPARE(separator.get(), QStringLiteral(";"));
    QCOMPARE(accepted, 1);
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("|"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);   // typed: taken as it is left
    QCOMPARE(separator.get(), QStringLiteral("|"));
    // longer than the field: refused with the reason, never cut to its first character
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("ab"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(separator.get(), QStringLiteral("|"));
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Texto demasiado largo")});
    QCOMPARE(fixture.port().last().text, QStringLiteral("El texto tiene 2 caracteres y este campo guarda hasta 1.|"
                                                        "Acórtelo en 1 caracteres para poder guardarlo."));
    box->setEditText(QStringLiteral("Tabulador"));
    QVERIFY(control.store());
    QCOMPARE(separator.get(), QStringLiteral("\t"));
    QCOMPARE(control.prompt()->text(), QStringLiteral("Caracter de separación:"));
}

// A code without a control of its own that the form checks itself on OK (in its own
// words): the OK pass leaves it alone; its button prepares the buffers for the pick
// list and accepts what it holds afterwards, so a cancelled pick on a code that
// names nothing opens the list again.
void FormPartsTest::lookupCheckedByItsForm()
{
    test::Fixture fixture;
    addTypeAndParent(99);   // names no type
    picks = 0;
    ui::FormWindow form(QStringLiteral("UpdateTdChequeado"), TDPADRES);
    form.addEntry(ZPA::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s30"));
    ui::Lookup type = countedTypeLookup();
    type.acceptedOnSave = false;
    type.acceptedAfterPick = true;
    preparedForPick = 0;
    type.beforePick = [] { preparedForPick = preparedForPick.get() + 1; };
    ui::Lookup& lookup = form.addLookupRow(QStringLiteral("Tipo:"), {}, std::move(type));
    GLOBALREQUEST = sys::ChangeRecord;
    test::WindowScript script;
    script.then(QStringLiteral("UpdateTdChequeado"), [&](ui::Window&) {
        pickAnswer = 0;   // closed without a choice: 99 still names nothing, the list opens again
        QTest::mouseClick(lookup.button, Qt::LeftButton);
        QCOMPARE(picks, 2);
        QCOMPARE(seenByPick, 2);
        QCOMPARE(ZPA::TIPO.get(), 99);
        test::click(form, QStringLiteral("OK"));                // not looked up: saved as it is
        QCOMPARE(picks, 2);
    });
    form.runModal();
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    TDPADRES.clear();
    ZPA::NOMBRE = "Padre";
    QCOMPARE(TDPADRES.access().Fetch(ZPA::PORNOMBRE), Benign);
    QCOMPARE(ZPA::TIPO.get(), 99);
}

// A form whose OK writes two records, one of them changed by another station since
// the form read it: message 7 once, whichever write met the change; both records
// shown as stored now; Ctrl+' brings back what was typed in each field (in one that
// keeps no history between records too); the next OK writes over them, keeping the
// other station's change. An OK refused for another reason leaves the form on what
// was typed, and the next OK writes it.
void FormPartsTest::recordsChangedElsewhere_data()
{
    QTest::addColumn<QString>("changed");   // parent, child, or none: the write refused otherwise
    QTest::newRow("the form's own record") << "parent";
    QTest::newRow("the other record") << "child";
    // the user's own change, in a form opened from this one: no other station's
    QTest::newRow("the other record, in a form called from this one") << "child here";
    QTest::newRow("no change elsewhere: refused once") << "none";
}

void FormPartsTest::recordsChangedElsewhere()
{
    QFETCH(QString, changed);
    test::Fixture fixture;
    TDPADRES.clear();
    ZPA::NOMBRE = "Padre";
    ZPA::ESTADO = "A";
    QCOMPARE(TDPADRES.access().Insert(), Benign);
    const qint64 parent = ZPA::CODIGO.get();
    TDHIJOS.clear();
    ZHI::PADRE = parent;
    ZHI::NOMBRE = "Hijo";
    QCOMPARE(TDHIJOS.access().Insert(), Benign);
    const qint64 child = ZHI::CODIGO.get();
    const auto readParent = [&] {
        TDPADRES.clear();
        ZPA::CODIGO = parent;
        return TDPADRES.access().Fetch(ZPA::PORCODIGO) == Benign;
    };
    const auto readChild = [&] {
        TDHIJOS.clear();
        ZHI::CODIGO = child;
        return TDHIJOS.access().Fetch(ZHI::PORCODIGO) == Benign;
    };
    QVERIFY(readParent());
    GLOBALREQUEST = sys::ChangeRecord;   // taken as the form is made
    PairForm form;
    form.refuseNextWrite = changed == QLatin1String("none");
    test::WindowScript script;
    script.then(QStringLiteral("UpdateTdPareja"), [&](ui::Window&) {
        test::type(form, ZPA::NOMBRE, QStringLiteral("Padre tecleado"));
        test::type(form, ZHI::NOMBRE, QStringLiteral("Hijo tecleado"));
        if (changed != QLatin1String("none")) {
            // another station, meanwhile
            const db::KeptFile parents(TDPADRES.access()), children(TDHIJOS.access());
            if (changed == QLatin1String("parent")) {
                QVERIFY(readParent());
                ZPA::VALOR = 7;
                QCOMPARE(TDPADRES.access().Update(test::versionNow(TDPADRES.access())), Benign);
            } else if (changed == QLatin1String("child here")) {
                QVERIFY(readChild());
                script.then(QStringLiteral("UpdateTdHijo"), [&](ui::Window& w) {
                    test::type(static_cast<ui::FormWindow&>(w), ZHI::CANTIDAD, QStringLiteral("9"));
                    test::click(w, QStringLiteral("OK"));
                    QVERIFY(!w.isVisible());
                });
                GLOBALREQUEST = sys::ChangeRecord;
                ui::callProcedure(QStringLiteral("UpdateTdHijo"));
            } else {
                QVERIFY(readChild());
                ZHI::CANTIDAD = 9;
                QCOMPARE(TDHIJOS.access().Update(test::versionNow(TDHIJOS.access())), Benign);
            }
        }
        test::click(form, QStringLiteral("OK"));
        QVERIFY(form.isVisible());
        QCOMPARE(fixture.port().messages().size(), 1);
        if (changed == QLatin1String("none")) {
            QCOMPARE(test::entry(form, ZPA::NOMBRE)->text(), QStringLiteral("Padre tecleado"));
            QCOMPARE(test::entry(form, ZHI::NOMBRE)->text(), QStringLiteral("Hijo tecleado"));
        } else {
            QCOMPARE(fixture.port().last().text,
                     changed == QLatin1String("child here")
                         ? QStringLiteral("Este registro fue modificado en otra ventana, abierta desde esta, mientras "
                                          "esta estaba abierta. Los cambios serán mostrados ahora. Use Ctrl+' para "
                                          "restaurar lo que escribió aquí.")
                         : QStringLiteral("Este registro fue modificado por otra estación. Los cambios serán mostrados "
                                          "ahora. Use el botón Ditto or Ctrl+' para restaurar sus cambios."));
            for (const auto& [field, stored, typed] :
                 {std::tuple{&ZPA::NOMBRE, "Padre", "Padre tecleado"}, {&ZHI::NOMBRE, "Hijo", "Hijo tecleado"}}) {
                QLineEdit* e = test::entry(form, *field);
                QCOMPARE(e->text(), QString::fromUtf8(stored));
                e->setFocus();
                QTest::keyClick(e, Qt::Key_Apostrophe, Qt::ControlModifier);
                QCOMPARE(e->text(), QString::fromUtf8(typed));
            }
        }
        test::click(form, QStringLiteral("OK"));
        QVERIFY(!form.isVisible());
    });
    form.runModal();
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(fixture.port().messages().size(), 1);
    QVERIFY(readParent());
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Padre tecleado"));
    QCOMPARE(ZPA::VALOR.get(), db::Dec(changed == QLatin1String("parent") ? 7 : 0));
    QVERIFY(readChild());
    QCOMPARE(ZHI::NOMBRE.get(), QStringLiteral("Hijo tecleado"));
    QCOMPARE(ZHI::CANTIDAD.get(), qint64(changed.startsWith(QLatin1String("child")) ? 9 : 0));
}

// A code whose record cannot be read is neither taken nor offered the pick list of
// the rows that cannot be read: OK stops at it, the form stays open as typed.
void FormPartsTest::lookupThatCannotBeReadOffersNoPickList()
{
    test::Fixture fixture;
    addTypeAndParent();
    picks = 0;
    pickAnswer = 0;
    ui::FormWindow form(QStringLiteral("UpdateTdLeido"), TDPADRES);
    form.addEntry(ZPA::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s30"));
    form.addLookupRow(QStringLiteral("Tipo:"), {}, countedTypeLookup());
    std::optional<test::RefusedReads> refused;
    GLOBALREQUEST = sys::ChangeRecord;
    test::WindowScript script;
    script.then(QStringLiteral("UpdateTdLeido"), [&](ui::Window& w) {
        refused.emplace(TDTIPOS.label());
        test::type(form, ZPA::NOMBRE, QStringLiteral("Cambiado"));
        test::click(form, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(picks, 0);
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
        test::click(form, QStringLiteral("Cancelar"));
    });
    form.runModal();
    KELN_VERIFY_WINDOWS(script);
    refused.reset();
    TDPADRES.clear();
    ZPA::NOMBRE = "Padre";
    QCOMPARE(TDPADRES.access().Fetch(ZPA::PORNOMBRE), Benign);
}

KELN_TEST_MAIN(FormPartsTest)
#include "tst_form_parts.moc"
