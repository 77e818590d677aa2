// Forms with lists of their own records inside, fields side by side, pictures and
// the file picker: the pieces of forms that hold more than one record.
#include "platform/db/file_manager.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/window_script.h"

#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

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

qint32 preAddedParent = -1;   // what the pre-added child carried as it was added

} // namespace

KELN_PROCEDURE(UpdateTdHijo)

class FormPartsTest : public QObject {
    Q_OBJECT
private slots:
    void listPanelCallsTheRowsForm();
    void fieldsSideBySide();
    void imageBoxAndPicker();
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
    QSignalSpy events(&panel, &ui::ListPanel::listEvent);
    panel.resize(400, 300);
    panel.show();
    QCOMPARE(panel.list().rowCount(), 1);

    test::WindowScript script;
    script.then(QStringLiteral("UpdateTdHijo"), [&](ui::Window& w) {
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
    QVERIFY(!events.isEmpty());

    // a double click changes the row; read-only, the buttons do nothing
    script.then(QStringLiteral("UpdateTdHijo"), [&](ui::Window& w) {
        QCOMPARE(test::entry(static_cast<ui::FormWindow&>(w), ZHI::NOMBRE)->text(), QStringLiteral("dos"));
    });
    emit panel.list().activated();
    panel.setReadOnly(true);
    QVERIFY(!panel.insertButton()->isEnabled());
    QVERIFY(!panel.changeButton()->isEnabled());
    panel.callForm(sys::InsertRecord);
    QCOMPARE(script.unexpected(), QStringList());
    QCOMPARE(script.pending(), 0);
    QCOMPARE(TDHIJOS.access().Records(), 3);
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
    box.showFile(QStringLiteral("notas.txt"));
    QVERIFY(!box.hasPicture());
    box.showFile(QStringLiteral("falta.png"));
    QVERIFY(!box.hasPicture());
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

QTEST_MAIN(FormPartsTest)
#include "tst_form_parts.moc"
