// Each window started from the menu keeps its own state of every table it uses,
// declared nowhere: what a window beside it reads into the same buffers, and what
// runs outside every window meanwhile, never changes the record it acts on, also
// when it reads it later (a button of a panel inside it, work it delayed, the
// range of its list read from a buffer). A procedure it calls runs in records of
// its own: the caller's buffers are as they were when it returns, but for what
// it answers with. Work outside every window is the program's own, and a timer
// that reads records without saying whose fails the test.
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "platform/db/view.h"
#include "testsupport/fixture.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QEventLoop>
#include <QFile>
#include <QFormLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// What the window's own buttons found in the parents' buffer.
QString readNow;
QString readLater;

// A window that lists the parents in a panel of its own (as a form lists its
// attached files), and reads the highlighted one's name from the buffer when a
// button is pressed, at once or after a delay.
class PanelHost : public ui::Window {
public:
    PanelHost() : Window(QStringLiteral("VerTdPadresEnPanel"))
    {
        auto* layout = new QVBoxLayout(this);
        panel_ = new ui::ListPanel(TDPADRES, this);
        panel_->list().setOrder(&ZPA::PORNOMBRE);
        panel_->list().addColumn(ZPA::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 80);
        layout->addWidget(panel_);
        panel_->addButton(QStringLiteral("Leer"), [] { readNow = ZPA::NOMBRE.get(); });
        panel_->addButton(QStringLiteral("Leer luego"),
                          [this] { ui::afterDelay(this, 1, [] { readLater = ZPA::NOMBRE.get(); }); });
        resize(400, 300);
    }

    ui::BrowseList& list() { return panel_->list(); }

private:
    ui::ListPanel* panel_;
};

class ParentsBeside : public ui::ListWindow {
public:
    ParentsBeside() : ListWindow(QStringLiteral("BrowseTdPadresAlLado"), TDPADRES)
    {
        list().setOrder(&ZPA::PORNOMBRE);
        list().addColumn(ZPA::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 80);
    }
};

// The parent whose children the next window of children lists.
qint64 parentShown = 0;

// The children of one parent, the parent put into its buffer as the window opens
// (no read of its table): the list's range takes it from there every time it reads.
class ChildrenOfOne : public ui::ListWindow {
public:
    ChildrenOfOne() : ListWindow(QStringLiteral("BrowseTdHijosDeUno"), TDHIJOS)
    {
        ZPA::CODIGO = parentShown;
        list().setOrder(&ZHI::PORPADRE);
        list().setConditions([](db::View& v) { v.addEquals(ZHI::PADRE, ZPA::CODIGO); });
        list().addColumn(ZHI::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 80);
    }
};

// A pick list of the parents.
class ParentPicks : public ui::ListWindow {
public:
    ParentPicks() : ListWindow(QStringLiteral("SelectTdPadres"), TDPADRES)
    {
        list().setOrder(&ZPA::PORNOMBRE);
        list().addColumn(ZPA::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 80);
        setSelectButton(QStringLiteral("Seleccionar"));
        setCloseButton(QStringLiteral("Cerrar"));
    }
};

// A child's form that shows, in a panel of its own, the parents and their types:
// it reads them into the buffers the caller holds its own rows in.
class ChildForm : public ui::FormWindow {
public:
    ChildForm() : FormWindow(QStringLiteral("UpdateTdHijoConPanel"), TDHIJOS)
    {
        addEntry(ZHI::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s30"));
        auto* panel = new ui::ListPanel(TDPADRES, this);
        panel->list().setOrder(&ZPA::PORNOMBRE);
        panel->list().addColumn(ZPA::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 80);
        currentPage()->addRow(panel);
    }

protected:
    void primeFields() override { ZHI::PADRE = parentShown; }
    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        // a read in passing of another table, left as read
        TDTIPOS.clear();
        ZTI::CODIGO = 2;
        (void)TDTIPOS.access().TryFetch(ZTI::PORCODIGO);
    }
};

void VerTdPadresEnPanel() { ui::run<PanelHost>(); }
void BrowseTdPadresAlLado() { ui::run<ParentsBeside>(); }
void BrowseTdHijosDeUno() { ui::run<ChildrenOfOne>(); }
void SelectTdPadres() { ui::run<ParentPicks>(); }
void UpdateTdHijoConPanel() { ui::run<ChildForm>(); }
KELN_PROCEDURE(VerTdPadresEnPanel)
KELN_PROCEDURE(BrowseTdPadresAlLado)
KELN_PROCEDURE(BrowseTdHijosDeUno)
KELN_PROCEDURE(SelectTdPadres)
KELN_PROCEDURE(UpdateTdHijoConPanel)

qint64 addParent(const char* name)
{
    TDPADRES.clear();
    ZPA::NOMBRE = name;
    ZPA::ESTADO = "A";
    return TDPADRES.access().Insert() == sys::Benign ? ZPA::CODIGO.get() : 0;
}

qint64 addChild(qint64 parent, const char* name)
{
    TDHIJOS.clear();
    ZHI::PADRE = parent;
    ZHI::NOMBRE = name;
    return TDHIJOS.access().Insert() == sys::Benign ? ZHI::CODIGO.get() : 0;
}

QStringList rowsOf(ui::BrowseList& list)
{
    QStringList rows;
    for (int r = 0; r < list.rowCount(); ++r)
        rows << list.cellText(r, 0);
    return rows;
}

// Every table's buffer, as a caller would find it.
QList<db::Record> everyBuffer()
{
    QList<db::Record> buffers;
    for (const db::Table* t : db::Table::all())
        buffers << t->save();
    return buffers;
}

// The tables whose buffers differ between two looks.
QStringList differing(const QList<db::Record>& before, const QList<db::Record>& after)
{
    QStringList tables;
    for (qsizetype i = 0; i < db::Table::all().size(); ++i)
        if (before.value(i) != after.value(i))
            tables << db::Table::all()[i]->label();
    return tables;
}

template <class W>
W& windowIn(QMdiArea& area, const QString& procedure)
{
    for (QMdiSubWindow* sub : area.subWindowList())
        if (sub->widget()->objectName() == procedure)
            return *static_cast<W*>(sub->widget());
    qFatal("%s is not open", qPrintable(procedure));
}

} // namespace

class RecordContextsTest : public QObject {
    Q_OBJECT
private slots:
    void panelKeepsItsRowBesideAnotherWindow();
    void delayedWorkReadsItsWindowsRecords();
    void listRangeReadWithItsRecords();
    void eachWindowReadsOnFromItsOwnPlace_data();
    void eachWindowReadsOnFromItsOwnPlace();
    void delayedWorkOutsideEveryWindow_data();
    void delayedWorkOutsideEveryWindow();
    void windowlessWorkIsTheProgramsOwn();
    void contextEndingInFrontGivesBackTheProgramsOwn();
    void calledProcedureLeavesTheCallersRecords_data();
    void calledProcedureLeavesTheCallersRecords();
};

// The panel's window highlights "Alba"; a list of the same table beside it
// highlights "Berta": the panel's button reads "Alba".
void RecordContextsTest::panelKeepsItsRowBesideAnotherWindow()
{
    test::Fixture fixture;
    addParent("Alba");
    addParent("Berta");
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ui::startProcedure(QStringLiteral("VerTdPadresEnPanel"), &area);
    ui::startProcedure(QStringLiteral("BrowseTdPadresAlLado"), &area);
    auto& host = windowIn<PanelHost>(area, QStringLiteral("VerTdPadresEnPanel"));
    auto& beside = windowIn<ParentsBeside>(area, QStringLiteral("BrowseTdPadresAlLado"));
    QCOMPARE(host.list().cellText(host.list().currentIndex(), 0), QStringLiteral("Alba"));
    area.setActiveSubWindow(beside.subWindow());
    test::clickRow(beside.list(), 1);
    QCOMPARE(beside.list().cellText(beside.list().currentIndex(), 0), QStringLiteral("Berta"));
    area.setActiveSubWindow(host.subWindow());
    readNow.clear();
    test::click(host, QStringLiteral("Leer"));
    QCOMPARE(readNow, QStringLiteral("Alba"));
    area.closeAllSubWindows();
}

// Work the window delays runs with the window's records, whatever the buffers
// hold when its time comes.
void RecordContextsTest::delayedWorkReadsItsWindowsRecords()
{
    test::Fixture fixture;
    addParent("Alba");
    addParent("Berta");
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ui::startProcedure(QStringLiteral("VerTdPadresEnPanel"), &area);
    auto& host = windowIn<PanelHost>(area, QStringLiteral("VerTdPadresEnPanel"));
    QCOMPARE(host.list().cellText(host.list().currentIndex(), 0), QStringLiteral("Alba"));
    readLater.clear();
    test::click(host, QStringLiteral("Leer luego"));
    // what runs outside every window meanwhile: the buffer holds another parent
    TDPADRES.clear();
    ZPA::NOMBRE = "Berta";
    QTRY_VERIFY(!readLater.isEmpty());
    QCOMPARE(readLater, QStringLiteral("Alba"));
    area.closeAllSubWindows();
}

// A list whose range is read from a buffer its window never read through the data
// layer (a value put there as it opened) lists that range whatever a window beside
// it reads into the same buffer, also when it reads its rows again on coming back
// to the front: the reading tells the window's records it uses that buffer too.
void RecordContextsTest::listRangeReadWithItsRecords()
{
    test::Fixture fixture;
    const qint64 alba = addParent("Alba");
    const qint64 berta = addParent("Berta");
    addChild(alba, "Ana");
    addChild(berta, "Bruno");
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    parentShown = alba;
    ui::startProcedure(QStringLiteral("BrowseTdHijosDeUno"), &area);
    auto& children = windowIn<ChildrenOfOne>(area, QStringLiteral("BrowseTdHijosDeUno"));
    QCOMPARE(rowsOf(children.list()), QStringList{"Ana"});
    // its reading told its records that it uses the parents' buffer: they are its
    // own from now on, before any other window reads a parent
    QVERIFY(ui::isHeld(TDPADRES));
    ui::startProcedure(QStringLiteral("BrowseTdPadresAlLado"), &area);
    auto& beside = windowIn<ParentsBeside>(area, QStringLiteral("BrowseTdPadresAlLado"));
    area.setActiveSubWindow(beside.subWindow());
    test::clickRow(beside.list(), 1);
    QCOMPARE(beside.list().cellText(beside.list().currentIndex(), 0), QStringLiteral("Berta"));
    // and what runs outside every window reads Berta too
    TDPADRES.clear();
    ZPA::NOMBRE = "Berta";
    QCOMPARE(TDPADRES.access().Fetch(ZPA::PORNOMBRE), sys::Benign);
    addChild(alba, "Amalia");
    // back in front, the list reads its rows again: Alba's, with the new one
    area.setActiveSubWindow(children.subWindow());
    QTRY_COMPARE(rowsOf(children.list()).size(), 2);
    QStringList rows = rowsOf(children.list());
    rows.sort();
    QCOMPARE(rows, (QStringList{"Amalia", "Ana"}));
    area.closeAllSubWindows();
}

void RecordContextsTest::eachWindowReadsOnFromItsOwnPlace_data()
{
    QTest::addColumn<bool>("textFile");
    QTest::newRow("a table of the data") << false;
    QTest::newRow("a text file, line by line (a GPS file)") << true;
}

// Two windows read the same rows one after another into the same buffers, through
// the access object: each finds its own record there when its turn comes, and reads
// on from it. Whatever a window reads, a text file as a table of the data, its
// records know they read it.
void RecordContextsTest::eachWindowReadsOnFromItsOwnPlace()
{
    QFETCH(bool, textFile);
    test::Fixture fixture;
    const QStringList names{"Alba", "Berta", "Carla"};
    QFile file(fixture.path(QStringLiteral("gps.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (const QString& name : names) {
        addParent(qPrintable(name));
        file.write(name.toUtf8() + "\n");
    }
    file.close();
    test::TEXTFILE = "gps.txt";
    db::Table& table = textFile ? TDTEXTO : TDPADRES;
    const db::Field& name = textFile ? static_cast<const db::Field&>(ZTX::CAMPO1) : ZPA::NOMBRE;
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ui::startProcedure(QStringLiteral("VerTdPadresEnPanel"), &area);
    ui::startProcedure(QStringLiteral("BrowseTdPadresAlLado"), &area);
    auto& host = windowIn<PanelHost>(area, QStringLiteral("VerTdPadresEnPanel"));
    auto& beside = windowIn<ParentsBeside>(area, QStringLiteral("BrowseTdPadresAlLado"));
    // the rows read in record order from the first, `count` of them: the last one read
    const auto readFromTheFirst = [&](ui::Window& w, int count) {
        const ui::InRecordsOf in(&w);
        table.access().SetRecordOrder();
        for (int i = 0; i < count; ++i)
            if (table.access().TryNext() != sys::Benign)
                return QString();
        return name.text();
    };
    QCOMPARE(readFromTheFirst(host, 2), QStringLiteral("Berta"));
    QCOMPARE(readFromTheFirst(beside, 1), QStringLiteral("Alba"));
    QString found;
    QString next;
    {
        const ui::InRecordsOf in(&host);
        found = name.text();
        if (table.access().TryNext() == sys::Benign)
            next = name.text();
    }
    area.closeAllSubWindows();
    QCOMPARE(found, QStringLiteral("Berta"));
    QCOMPARE(next, QStringLiteral("Carla"));
}

void RecordContextsTest::delayedWorkOutsideEveryWindow_data()
{
    QTest::addColumn<bool>("afterDelay");
    QTest::newRow("through ui::afterDelay") << true;
    QTest::newRow("a plain timer of Qt's") << false;
}

// A window's work delayed through ui::afterDelay runs with its records; through a
// plain timer it reaches no window: it runs with the program's own records, and
// its reading a table is told as stray work (which fails a test).
void RecordContextsTest::delayedWorkOutsideEveryWindow()
{
    QFETCH(bool, afterDelay);
    test::Fixture fixture;
    addParent("Alba");
    addParent("Berta");
    QStringList stray;
    ui::setStrayWorkGuard([&stray](const QString& table) { stray << table; });
    const auto guardBack = qScopeGuard([] { test::guardStrayDelayedWork(); });
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ui::startProcedure(QStringLiteral("VerTdPadresEnPanel"), &area);
    auto& host = windowIn<PanelHost>(area, QStringLiteral("VerTdPadresEnPanel"));
    QCOMPARE(host.list().cellText(host.list().currentIndex(), 0), QStringLiteral("Alba"));
    bool ran = false;
    ui::RecordContext ranIn = 99;
    const auto work = [&] {
        ranIn = ui::currentRecordContext();
        readLater = ZPA::NOMBRE.get();
        host.list().refresh();
        ran = true;
    };
    if (afterDelay)
        ui::afterDelay(&host, 1, work);
    else
        QTimer::singleShot(1, &host, work);
    QTRY_VERIFY(ran);
    if (afterDelay) {
        QCOMPARE(ranIn, host.recordContext());
        QCOMPARE(readLater, QStringLiteral("Alba"));
        QCOMPARE(stray, QStringList());
    } else {
        QCOMPARE(ranIn, ui::RecordContext(0));
        QVERIFY2(stray.contains(QStringLiteral("TDPADRES")), qPrintable(stray.join(u',')));
    }
    area.closeAllSubWindows();
}

// Work queued outside every window runs with the program's own records, not with
// those of the window that had the last event of the loop.
void RecordContextsTest::windowlessWorkIsTheProgramsOwn()
{
    test::Fixture fixture;
    addParent("Alba");
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ui::startProcedure(QStringLiteral("VerTdPadresEnPanel"), &area);
    auto& host = windowIn<PanelHost>(area, QStringLiteral("VerTdPadresEnPanel"));
    ui::RecordContext afterWindow = 99;
    ui::RecordContext outside = 99;
    QEventLoop loop;
    // from the event loop, as the user's events come: one reaches the window, then
    // work queued outside every window runs
    QCoreApplication::postEvent(&host, new QEvent(QEvent::User));
    QTimer::singleShot(0, &host, [&] { afterWindow = ui::currentRecordContext(); });
    QTimer::singleShot(0, qApp, [&] {
        outside = ui::currentRecordContext();
        loop.quit();
    });
    loop.exec();
    QCOMPARE(afterWindow, host.recordContext());
    QCOMPARE(outside, ui::RecordContext(0));
    area.closeAllSubWindows();
}

// The last window of a procedure deleted while its records are in the buffers:
// the program's own come back, and nothing stays held for the procedure gone.
void RecordContextsTest::contextEndingInFrontGivesBackTheProgramsOwn()
{
    test::Fixture fixture;
    addParent("Alba");
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ui::startProcedure(QStringLiteral("VerTdPadresEnPanel"), &area);
    auto& host = windowIn<PanelHost>(area, QStringLiteral("VerTdPadresEnPanel"));
    QVERIFY(ui::isHeld(TDPADRES));
    {
        const ui::InRecordsOf in(&host);
        delete host.subWindow();
        QCOMPARE(ui::currentRecordContext(), ui::RecordContext(0));
        // what runs on in that event uses the tables as the program's own
        TDHIJOS.clear();
        ZHI::CODIGO = 1;
        (void)TDHIJOS.access().TryFetch(ZHI::PORCODIGO);
    }
    QVERIFY(!ui::isHeld(TDPADRES));
    QVERIFY(!ui::isHeld(TDHIJOS));
}

void RecordContextsTest::calledProcedureLeavesTheCallersRecords_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("answered");
    const QStringList none;
    QTest::newRow("a form cancelled") << "UpdateTdHijoConPanel" << int(sys::InsertRecord) << "Cancelar" << none;
    QTest::newRow("a form adding a child") << "UpdateTdHijoConPanel" << int(sys::InsertRecord) << "OK"
                                           << QStringList{"TDHIJOS"};
    QTest::newRow("a form changing a child") << "UpdateTdHijoConPanel" << int(sys::ChangeRecord) << "OK" << none;
    QTest::newRow("a pick list closed") << "SelectTdPadres" << int(sys::SelectRecord) << "Cerrar" << none;
    QTest::newRow("a pick list choosing") << "SelectTdPadres" << int(sys::SelectRecord) << "Seleccionar"
                                          << QStringList{"TDPADRES"};
}

// What a called procedure reads (a panel of its own over the caller's tables, a
// read in passing) leaves every buffer of its caller as it was; only what it
// answers with having completed (the record chosen, the record added) is the
// caller's to take.
void RecordContextsTest::calledProcedureLeavesTheCallersRecords()
{
    QFETCH(QString, procedure);
    QFETCH(int, request);
    QFETCH(QString, button);
    QFETCH(QStringList, answered);
    test::Fixture fixture;
    const qint64 alba = addParent("Alba");
    addParent("Berta");
    const qint64 ana = addChild(alba, "Ana");
    TDTIPOS.clear();
    ZTI::CODIGO = 2;
    ZTI::DESCRIPCION = "Segundo";
    QCOMPARE(TDTIPOS.access().Insert(), sys::Benign);
    parentShown = alba;
    // the caller's records: the second parent, the child, no type
    TDPADRES.clear();
    ZPA::NOMBRE = "Berta";
    QCOMPARE(TDPADRES.access().Fetch(ZPA::PORNOMBRE), sys::Benign);
    TDHIJOS.clear();
    ZHI::CODIGO = ana;
    QCOMPARE(TDHIJOS.access().Fetch(ZHI::PORCODIGO), sys::Benign);
    TDTIPOS.clear();
    const QList<db::Record> before = everyBuffer();
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        if (procedure == QLatin1String("SelectTdPadres"))
            static_cast<ui::ListWindow&>(w).list().setCurrentIndex(0);
        else if (button == QLatin1String("OK"))
            test::type(static_cast<ui::FormWindow&>(w), ZHI::NOMBRE, QStringLiteral("Aldo"));
        test::click(w, button);
    });
    GLOBALREQUEST = request;
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QStringList changed = differing(before, everyBuffer());
    QCOMPARE(changed, answered);
    if (answered.contains(QStringLiteral("TDPADRES")))
        QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Alba"));
    if (answered.contains(QStringLiteral("TDHIJOS")))
        QCOMPARE(ZHI::NOMBRE.get(), QStringLiteral("Aldo"));
}

KELN_TEST_MAIN(RecordContextsTest)
#include "tst_record_contexts.moc"
