// A form keeps its record whatever happens behind it or beside it: called from a
// list of the frame, the program losing and regaining activation (another program's
// window in front, then this one again) reads nothing into the record it edits;
// started from the menu beside a list of its table, what the list reads, deletes
// and adds meanwhile never changes which record the form writes or what it writes.
#include "platform/db/file_manager.h"
#include "testsupport/version_now.h"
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
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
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

// The form of one parent, as the menu opens it on the parent named "Alba": a value
// it sets with a button of its own is shown nowhere, only its record keeps it.
class BesideForm : public ui::FormWindow {
public:
    BesideForm() : FormWindow(QStringLiteral("UpdateTdPadreAlLado"), TDPADRES)
    {
        addEntry(ZPA::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s30"));
        auto* mark = new QPushButton(QStringLiteral("Marcar"));
        currentPage()->addRow(mark);
        connect(mark, &QPushButton::clicked, this, [] { ZPA::VALOR = 45; });
    }
};

void BrowseTdPadresDetras() { ui::run<BehindList>(); }
void UpdateTdPadreDetras() { ui::run<BehindForm>(); }
void UpdateTdPadreAlLado()
{
    TDPADRES.clear();
    ZPA::NOMBRE = "Alba";
    if (TDPADRES.access().Fetch(ZPA::PORNOMBRE) != sys::Benign)
        return;
    GLOBALREQUEST = sys::ChangeRecord;
    ui::run<BesideForm>();
}
KELN_PROCEDURE(BrowseTdPadresDetras)
KELN_PROCEDURE(UpdateTdPadreDetras)
KELN_PROCEDURE(UpdateTdPadreAlLado)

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
    void listBesideChangesNothingOfTheForm();
    void aRowChangedSinceTheListShowedItStays();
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

// Started from the menu, the form of "Alba" and the list of parents stand side by
// side. The user renames Alba in the form and marks it with the form's own button,
// then in the list highlights Bruno and deletes him, and adds Carla; then OK in
// the form. Alba keeps her number, and takes the new name and the mark; no other
// parent takes anything of the form's.
void FormBehindTest::listBesideChangesNothingOfTheForm()
{
    test::Fixture fixture;
    addParent("Alba", 30);
    addParent("Bruno", 40);
    TDPADRES.clear();
    ZPA::NOMBRE = "Alba";
    QCOMPARE(TDPADRES.access().Fetch(ZPA::PORNOMBRE), sys::Benign);
    const qint64 alba = ZPA::CODIGO.get();
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ui::startProcedure(QStringLiteral("BrowseTdPadresDetras"), &area);
    ui::startProcedure(QStringLiteral("UpdateTdPadreAlLado"), &area);
    QCOMPARE(area.subWindowList().size(), 2);
    auto& list = static_cast<ui::ListWindow&>(*area.subWindowList().first()->widget());
    auto& form = static_cast<ui::FormWindow&>(*area.subWindowList().last()->widget());

    QLineEdit* name = test::entry(form, ZPA::NOMBRE);
    QTest::mouseClick(name, Qt::LeftButton);
    name->selectAll();
    test::typeText(name, QStringLiteral("Alba Luz"));
    QTest::keyClick(name, Qt::Key_Tab);
    test::click(form, QStringLiteral("Marcar"));

    QCOMPARE(list.list().cellText(1, 0), QStringLiteral("Bruno"));
    test::clickRow(list.list(), 1);
    fixture.port().answer({true});
    test::click(list, QStringLiteral("Eliminar"));
    test::WindowScript script;
    script.then(QStringLiteral("UpdateTdPadreDetras"), [](ui::Window& w) {
        test::type(static_cast<ui::FormWindow&>(w), ZPA::NOMBRE, QStringLiteral("Carla"));
        test::click(w, QStringLiteral("OK"));
    });
    test::click(list, QStringLiteral("Agregar"));
    KELN_VERIFY_WINDOWS(script);

    test::click(form, QStringLiteral("OK"));
    QVERIFY2(!form.isVisible(), qPrintable(fixture.port().texts().join(u'|')));
    QCOMPARE(db::View(TDPADRES).count(), qint64(2));
    TDPADRES.clear();
    ZPA::CODIGO = alba;
    QCOMPARE(TDPADRES.access().Fetch(ZPA::PORCODIGO), sys::Benign);
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Alba Luz"));
    QCOMPARE(ZPA::VALOR.get(), db::Dec(45));
    TDPADRES.clear();
    ZPA::NOMBRE = "Carla";
    QCOMPARE(TDPADRES.access().Fetch(ZPA::PORNOMBRE), sys::Benign);
    QCOMPARE(ZPA::VALOR.get(), db::Dec(7));   // as its own form primed it
    area.closeAllSubWindows();
}

// The list shows Bruno; another station changes him (a column the list does not
// show) before the user deletes him from it: the delete is refused with message
// 7, nothing is asked and Bruno stays, shown as stored now. Deleted again from the
// list as it shows him now, he goes.
void FormBehindTest::aRowChangedSinceTheListShowedItStays()
{
    test::Fixture fixture;
    addParent("Alba", 30);
    addParent("Bruno", 40);
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ui::startProcedure(QStringLiteral("BrowseTdPadresDetras"), &area);
    auto& list = static_cast<ui::ListWindow&>(*area.subWindowList().first()->widget());
    QCOMPARE(list.list().cellText(1, 0), QStringLiteral("Bruno"));
    test::clickRow(list.list(), 1);
    {
        const db::KeptFile kept(TDPADRES.access());
        TDPADRES.clear();
        ZPA::NOMBRE = "Bruno";
        QCOMPARE(TDPADRES.access().Fetch(ZPA::PORNOMBRE), sys::Benign);
        ZPA::VALOR = 41;
        QCOMPARE(TDPADRES.access().Update(test::versionNow(TDPADRES.access())), sys::Benign);
    }
    fixture.port().answer({true});
    test::click(list, QStringLiteral("Eliminar"));
    QCOMPARE(fixture.port().pendingAnswers(), 1);   // nothing asked
    QVERIFY(fixture.port().texts().last().contains(QStringLiteral("modificado por otra estación")));
    QCOMPARE(db::View(TDPADRES).count(), qint64(2));
    QCOMPARE(list.list().cellText(list.list().currentIndex(), 0), QStringLiteral("Bruno"));

    test::click(list, QStringLiteral("Eliminar"));
    QCOMPARE(fixture.port().pendingAnswers(), 0);
    QCOMPARE(db::View(TDPADRES).count(), qint64(1));
    area.closeAllSubWindows();
}

KELN_TEST_MAIN(FormBehindTest)
#include "tst_form_behind.moc"
