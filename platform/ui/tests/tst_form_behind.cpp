// A form called from a list of the frame keeps its record whatever happens behind
// it: the program losing and regaining activation (another program's window in
// front, then this one again) reads nothing into the record it edits.
#include "platform/db/file_manager.h"
#include "platform/db/view.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

class BehindList : public ui::ListWindow {
public:
    BehindList() : ListWindow(QStringLiteral("BrowseTdPadresDetras"), TDPADRES)
    {
        list().setOrder(&ZPA::PORNOMBRE);
        list().addColumn(ZPA::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 80);
        setFormButtons(QStringLiteral("UpdateTdPadreDetras"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
    }
};

class BehindForm : public ui::FormWindow {
public:
    BehindForm() : FormWindow(QStringLiteral("UpdateTdPadreDetras"), TDPADRES)
    {
        addEntry(ZPA::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s30"));
    }

protected:
    // set by the form itself, shown nowhere: only the buffer keeps it
    void primeFields() override
    {
        ZPA::VALOR = 7;
        ZPA::ESTADO = "A";
    }
};

void BrowseTdPadresDetras() { ui::run<BehindList>(); }
void UpdateTdPadreDetras() { ui::run<BehindForm>(); }
KELN_PROCEDURE(BrowseTdPadresDetras)
KELN_PROCEDURE(UpdateTdPadreDetras)

void addParent(const char* name, int value)
{
    TDPADRES.clear();
    ZPA::NOMBRE = name;
    ZPA::ESTADO = "A";
    ZPA::VALOR = value;
    QCOMPARE(TDPADRES.access().Insert(), sys::Benign);
}

using Behind = std::function<void(ui::FormWindow& form, QMdiArea& area)>;

} // namespace

Q_DECLARE_METATYPE(Behind)

class FormBehindTest : public QObject {
    Q_OBJECT
private slots:
    void listBehindReadsNothingIntoTheForm_data();
    void listBehindReadsNothingIntoTheForm();
};

void FormBehindTest::listBehindReadsNothingIntoTheForm_data()
{
    QTest::addColumn<Behind>("behind");
    QTest::newRow("another program's window, then the form again")
        << Behind([](ui::FormWindow& form, QMdiArea&) { test::switchAwayAndBack(form); });
    QTest::newRow("the frame resized")
        << Behind([](ui::FormWindow&, QMdiArea& area) { area.subWindowList().first()->resize(700, 600); });
}

// The list behind a new record's form reads nothing into it, shows no row of it
// while it is half made, and shows it once the form has returned.
void FormBehindTest::listBehindReadsNothingIntoTheForm()
{
    QFETCH(Behind, behind);
    test::Fixture fixture;
    addParent("Alba", 30);
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ui::startProcedure(QStringLiteral("BrowseTdPadresDetras"), &area);
    auto& list = static_cast<ui::ListWindow&>(*area.subWindowList().first()->widget());
    QCOMPARE(list.list().rowCount(), 1);
    test::WindowScript script;
    script.then(QStringLiteral("UpdateTdPadreDetras"), [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        test::type(form, ZPA::NOMBRE, QStringLiteral("Bruno"));
        behind(form, area);
        QCOMPARE(db::View(TDPADRES).count(), qint64(1));   // the new record is half made
        QVERIFY(form.save());
    });
    list.callForm(sys::InsertRecord);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join(u'|')));
    TDPADRES.clear();
    ZPA::NOMBRE = "Bruno";
    QCOMPARE(TDPADRES.access().Fetch(ZPA::PORNOMBRE), sys::Benign);
    QCOMPARE(ZPA::VALOR.get(), db::Dec(7));
    test::runQueuedWork();
    QCOMPARE(list.list().rowCount(), 2);
    QCOMPARE(list.list().cellText(list.list().currentIndex(), 0), QStringLiteral("Bruno"));
    area.closeAllSubWindows();
}

KELN_TEST_MAIN(FormBehindTest)
#include "tst_form_behind.moc"
