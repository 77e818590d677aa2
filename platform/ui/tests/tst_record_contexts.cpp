// Each window started from the menu keeps its own state of every table it uses,
// declared nowhere: what a window beside it reads into the same buffers, and what
// runs outside every window meanwhile, never changes the record it acts on, also
// when it reads it later (a button of a panel inside it, work it delayed).
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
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

void VerTdPadresEnPanel() { ui::run<PanelHost>(); }
void BrowseTdPadresAlLado() { ui::run<ParentsBeside>(); }
KELN_PROCEDURE(VerTdPadresEnPanel)
KELN_PROCEDURE(BrowseTdPadresAlLado)

void addParent(const char* name)
{
    TDPADRES.clear();
    ZPA::NOMBRE = name;
    ZPA::ESTADO = "A";
    QCOMPARE(TDPADRES.access().Insert(), sys::Benign);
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

KELN_TEST_MAIN(RecordContextsTest)
#include "tst_record_contexts.moc"
