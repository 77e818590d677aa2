// The drop list with typing of a form: a choice, a typed text of a row, a new
// text that creates the row through its form, and a creation cancelled.
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/drop_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using sys::Benign;

namespace {

QString chosenDescription;   // what the form took from the row chosen
bool sortedByDescription = false;
bool listHasForm = true;

class TypeForm : public ui::FormWindow {
public:
    TypeForm() : FormWindow(QStringLiteral("UpdateTdTipoLista"), TDTIPOS)
    {
        addEntry(ZTI::DESCRIPCION, QStringLiteral("Descripción:"), QStringLiteral("@s30"));
    }
};

class ParentForm : public ui::FormWindow {
public:
    ParentForm() : FormWindow(QStringLiteral("UpdateTdPadreLista"), TDPADRES)
    {
        addEntry(ZPA::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s30"));
        ui::DropList list;
        list.table = &TDTIPOS;
        list.code = &ZTI::CODIGO;
        list.byCode = &ZTI::PORCODIGO;
        list.description = &ZTI::DESCRIPCION;
        list.value = &ZPA::TIPO;
        if (listHasForm)
            list.newRecordForm = QStringLiteral("UpdateTdTipoLista");
        list.chosen = [] { chosenDescription = ZTI::DESCRIPCION.get(); };
        list.byDescription = sortedByDescription;
        types = &ui::addDropList(*this, std::move(list), QStringLiteral("Tipo:"));
    }
    ui::FieldControl* types;

protected:
    // a parent is known by its name, never blank: a new one comes named
    void primeFields() override
    {
        ZPA::ESTADO = "A";
        ZPA::NOMBRE = "Gaviota";
    }
};

void UpdateTdTipoLista() { ui::run<TypeForm>(); }
void UpdateTdPadreLista() { ui::run<ParentForm>(); }

namespace {

// The test classes of this folder share one program: each registers its own
// windows as it starts, under names another class may give windows of its own.
void registerProcedures()
{
    ui::registerProcedure("UpdateTdTipoLista", &UpdateTdTipoLista);
    ui::registerProcedure("UpdateTdPadreLista", &UpdateTdPadreLista);
}

} // namespace

qint32 addType(const char* description)
{
    TDTIPOS.clear();
    ZTI::DESCRIPCION = description;
    return TDTIPOS.access().Insert() == Benign ? qint32(ZTI::CODIGO.get()) : 0;
}

QComboBox* box(ui::Window& w) { return ui::dropListBox(*static_cast<ParentForm&>(w).types); }

void typeInto(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    combo->lineEdit()->selectAll();
    test::typeText(combo->lineEdit(), text);
}

// The type stored with the parent just saved (-1: none saved).
qint64 storedType()
{
    TDPADRES.clear();
    TDPADRES.access().SetRecordOrder();
    return TDPADRES.access().TryNext() == Benign ? ZPA::TIPO.get() : -1;
}

} // namespace

class DropListTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerProcedures(); }
    void init()
    {
        chosenDescription.clear();
        sortedByDescription = false;
        listHasForm = true;
    }
    void typedText_data();
    void typedText();
    void choiceFromTheList();
    void offeredByDescription();
};

// What is typed, and what the new row's form does when it opens (nothing: it
// must not open). A list without a form takes only its rows: a new text chooses
// nothing.
void DropListTest::typedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("newRow");   // "": not opened; "cancel"; else saved with this description
    QTest::addColumn<QString>("stored");   // the description of the type stored ("-": nothing saved)
    QTest::addColumn<bool>("withForm");
    QTest::newRow("a row's text") << "Velero" << "" << "Velero" << true;
    QTest::newRow("case ignored") << "lancha" << "" << "Lancha" << true;
    QTest::newRow("accents and blanks not counting, as the name rule compares") << "  LÁNCHA" << "" << "Lancha" << true;
    QTest::newRow("new text") << "Catamarán" << "Catamarán" << "Catamarán" << true;
    QTest::newRow("new text named otherwise") << "Cata" << "Catamarán" << "Catamarán" << true;
    QTest::newRow("creation cancelled") << "Cata" << "cancel" << "-" << true;
    QTest::newRow("nothing typed") << "" << "" << "" << true;
    QTest::newRow("without a form, a row's text") << "lancha" << "" << "Lancha" << false;
    QTest::newRow("without a form, a new text") << "Catamarán" << "" << "" << false;
}

void DropListTest::typedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, newRow);
    QFETCH(QString, stored);
    QFETCH(bool, withForm);
    listHasForm = withForm;
    test::Fixture fixture;
    addType("Velero");
    addType("Lancha");
    bool cancelledFocus = false;
    QString textAfterCancel = QStringLiteral("?");
    test::WindowScript script;
    script.then(QStringLiteral("UpdateTdPadreLista"), [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        test::type(form, ZPA::NOMBRE, QStringLiteral("Uno"));
        typeInto(box(w), typed);
        form.save();
        if (newRow == QLatin1String("cancel")) {
            textAfterCancel = box(w)->currentText();
            cancelledFocus = w.focusWidget() == box(w) || w.focusWidget() == box(w)->lineEdit();
        }
    });
    if (!newRow.isEmpty())
        script.then(QStringLiteral("UpdateTdTipoLista"), [&](ui::Window& w) {
            auto& form = static_cast<ui::FormWindow&>(w);
            QCOMPARE(test::entry(form, ZTI::DESCRIPCION)->text(), typed);   // named as typed
            if (newRow == QLatin1String("cancel"))
                return;
            test::type(form, ZTI::DESCRIPCION, newRow);
            form.save();
        });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(QStringLiteral("UpdateTdPadreLista"));
    KELN_VERIFY_WINDOWS(script);
    if (stored == QLatin1String("-")) {
        QCOMPARE(storedType(), qint64(-1));
        QCOMPARE(textAfterCancel, QString());
        QVERIFY(cancelledFocus);
        return;
    }
    const qint64 type = storedType();
    if (stored.isEmpty()) {
        QCOMPARE(type, qint64(0));
        return;
    }
    ZTI::CODIGO = type;
    QCOMPARE(TDTIPOS.access().TryFetch(ZTI::PORCODIGO), Benign);
    QCOMPARE(ZTI::DESCRIPCION.get(), stored);
    QCOMPARE(chosenDescription, stored);
}

void DropListTest::choiceFromTheList()
{
    test::Fixture fixture;
    addType("Velero");
    const qint32 lancha = addType("Lancha");
    test::WindowScript script;
    script.then(QStringLiteral("UpdateTdPadreLista"), [&](ui::Window& w) {
        QComboBox* combo = box(w);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("Velero"));   // stored order
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(ZPA::TIPO.get(), qint64(lancha));
        QCOMPARE(chosenDescription, QStringLiteral("Lancha"));
        static_cast<ui::FormWindow&>(w).save();
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(QStringLiteral("UpdateTdPadreLista"));
    QCOMPARE(storedType(), qint64(lancha));
}

void DropListTest::offeredByDescription()
{
    test::Fixture fixture;
    sortedByDescription = true;
    for (const char* d : {"velero", "Lancha", "Ñandú", "Bote", "catamarán"})
        addType(d);
    QStringList offered;
    test::WindowScript script;
    script.then(QStringLiteral("UpdateTdPadreLista"), [&](ui::Window& w) {
        for (int i = 0; i < box(w)->count(); ++i)
            offered << box(w)->itemText(i);
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(QStringLiteral("UpdateTdPadreLista"));
    QCOMPARE(offered, QStringList({"Bote", "catamarán", "Lancha", "Ñandú", "velero"}));
}

KELN_TEST_MAIN(DropListTest)
#include "tst_drop_list.moc"
