#include "platform/db/file_manager.h"
#include "testsupport/version_now.h"
#include "platform/db/store.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/row_keeper.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using sys::Benign;

class BrowseListTest : public QObject {
    Q_OBJECT
private slots:
    void damagedLookupIsToldOncePerReading();
    void rowsThatCannotBeReadAreNeverOffered();
    void detailShowsItsBeginning();
    void keepsItsRowByKey_data();
    void keepsItsRowByKey();
    void aClickShowsNoOtherHighlight_data();
    void aClickShowsNoOtherHighlight();
    void aListDrawnByHandKeepsItsRow_data();
    void aListDrawnByHandKeepsItsRow();
};

// Every row of a page looks its type up in a table whose rows are damaged: opening
// the list shows one box, not one a row; each reading the user asks for afterwards
// (a key) shows it once again.
void BrowseListTest::damagedLookupIsToldOncePerReading()
{
    test::Fixture fixture;
    for (int code = 1; code <= 3; ++code) {
        TDTIPOS.clear();
        ZTI::DESCRIPCION = QStringLiteral("tipo %1").arg(code);
        QCOMPARE(TDTIPOS.access().Insert(), Benign);
    }
    for (int i = 0; i < 40; ++i) {
        TDPADRES.clear();
        ZPA::NOMBRE = QStringLiteral("barco %1").arg(i, 2, 10, QLatin1Char('0'));
        ZPA::TIPO = i % 3 + 1;
        ZPA::ESTADO = "A";
        QCOMPARE(TDPADRES.access().Insert(), Benign);
    }
    test::damageTable(TDTIPOS);

    ui::BrowseList list(TDPADRES);
    list.setOrder(&ZPA::PORNOMBRE);
    list.addColumn(ZPA::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 100);
    list.addComputed(QStringLiteral("Tipo"), QStringLiteral("@s30"), 100, [] {
        const db::KeptFile kept(TDTIPOS.access());
        ZTI::CODIGO = ZPA::TIPO.get();
        return TDTIPOS.access().TryFetch(ZTI::PORCODIGO) == Benign ? ZTI::DESCRIPCION.get() : QString();
    });
    list.resize(400, 300);
    list.show();
    QVERIFY(list.rowCount() > 1);
    QCOMPARE(list.cellText(0, 0), QStringLiteral("barco 00"));
    const QString told = QStringLiteral(
        "Error: (El archivo de datos está dañado o no es una base de datos) al "
        "intentar acceder a los registros.  Regresando a ventana anterior.");
    QCOMPARE(fixture.port().texts(), QStringList{told});

    QTest::keyClick(list.tableView(), Qt::Key_End);
    QCOMPARE(list.cellText(list.rowCount() - 1, 0), QStringLiteral("barco 39"));
    QCOMPARE(fixture.port().texts(), (QStringList{told, told}));
}

// A detail narrower than its text shows the text's beginning, as it is read: a
// document number or an address cut to its last figures would be another one.
void BrowseListTest::detailShowsItsBeginning()
{
    test::Fixture fixture;
    for (const char* name : {"Avenida del Libertador 3500", "Pasaje Sin Salida 12"}) {
        TDPADRES.clear();
        ZPA::NOMBRE = QString::fromUtf8(name);
        ZPA::ESTADO = "A";
        QCOMPARE(TDPADRES.access().Insert(), Benign);
    }
    ui::BrowseList list(TDPADRES);
    list.setOrder(&ZPA::PORNOMBRE);
    list.addColumn(ZPA::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 100);
    list.addDetail(QStringLiteral("Domicilio:"), ZPA::NOMBRE, QStringLiteral("@s30"));
    QLineEdit* detail = list.findChild<QLineEdit*>();
    QVERIFY(detail);
    detail->setMaximumWidth(40);
    list.resize(400, 300);
    list.show();
    for (int row : {0, 1}) {
        QTest::keyClick(list.tableView(), row == 0 ? Qt::Key_Home : Qt::Key_Down);
        QVERIFY(detail->text().size() > 12);
        QCOMPARE(detail->cursorPosition(), 0);
    }
}

// A list inside a window whose last rows cannot be read: as long as what it shows
// is cut short it says so under its rows, and adds, changes and deletes nothing;
// the rows it can read again bring it back.
void BrowseListTest::rowsThatCannotBeReadAreNeverOffered()
{
    test::Fixture fixture;
    TDPADRES.access().UseFile();   // the store open, for the transaction
    {
        db::Transaction t;
        for (int i = 0; i < 300; ++i) {
            TDPADRES.clear();
            ZPA::NOMBRE = QStringLiteral("barco %1").arg(i, 3, 10, QLatin1Char('0'));
            ZPA::ESTADO = "A";
            QCOMPARE(TDPADRES.access().Insert(), Benign);
        }
        QVERIFY(t.commit());
    }
    test::damageTable(TDPADRES, test::Damage::LastPage);

    ui::ListPanel panel(TDPADRES);
    panel.list().setOrder(&ZPA::PORCODIGO);
    panel.list().addColumn(ZPA::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 100);
    panel.setForm(QStringLiteral("Padres:Ficha"), QStringLiteral("&Agregar"), QStringLiteral("&Cambiar"),
                  QStringLiteral("&Eliminar"));
    panel.resize(400, 300);
    panel.show();
    auto* notice = panel.findChild<QLabel*>(QStringLiteral("unreadNotice"));
    QVERIFY(notice);
    const auto offered = [&] {
        return QList<bool>{panel.insertButton()->isEnabled(), panel.changeButton()->isEnabled(),
                           panel.deleteButton()->isEnabled()};
    };
    QVERIFY(!notice->isVisible());
    QCOMPARE(offered(), (QList<bool>{true, true, true}));

    QTest::keyClick(panel.list().tableView(), Qt::Key_End);
    QVERIFY(panel.list().hasFailed());
    QVERIFY(notice->isVisible());
    QCOMPARE(offered(), (QList<bool>{false, false, false}));
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});

    QTest::keyClick(panel.list().tableView(), Qt::Key_Home);
    QVERIFY(!panel.list().hasFailed());
    QVERIFY(!notice->isVisible());
    QCOMPARE(offered(), (QList<bool>{true, true, true}));
}

namespace {

// A child of `parent` named `name`; answers its stored row.
qint64 addChild(qint32 parent, const QString& name)
{
    TDHIJOS.clear();
    ZHI::PADRE = parent;
    ZHI::NOMBRE = name;
    ZHI::CANTIDAD = 1;
    return TDHIJOS.access().Insert() == Benign ? TDHIJOS.access().currentRowid() : 0;
}

bool readChild(qint64 rowid)
{
    db::Position at;
    at.rowid = rowid;
    return TDHIJOS.access().TryReget(at) == Benign;
}

} // namespace

void BrowseListTest::keepsItsRowByKey_data()
{
    // What happens to the rows between two readings, and which child is highlighted
    // after the second, with or without a change of row announced.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("highlighted");
    QTest::addColumn<bool>("changeOfRow");
    QTest::newRow("nothing") << "nothing" << "hijo 03" << false;
    QTest::newRow("a row added before it") << "added before" << "hijo 03" << false;
    QTest::newRow("its key changed: it moved past the page") << "moved" << "zz movido" << false;
    QTest::newRow("it was deleted: its neighbour") << "deleted" << "hijo 04" << true;
    QTest::newRow("the last row deleted: the one before") << "last deleted" << "hijo 38" << true;
    QTest::newRow("another parent: another range, from its first row") << "another parent" << "otro 00" << true;
    QTest::newRow("the same parent again") << "same parent" << "hijo 03" << false;
    QTest::newRow("a wider range that holds it") << "both parents" << "hijo 03" << false;
    QTest::newRow("a tab that orders the same rows otherwise") << "by code" << "hijo 03" << false;
    QTest::newRow("a tab without it: from its first row") << "other parent's tab" << "otro 00" << true;
    QTest::newRow("that tab and back: from its first row") << "other parent's tab and back" << "hijo 00" << true;
    QTest::newRow("a tab that holds it and back") << "by code and back" << "hijo 03" << false;
}

// A list read again (its window back in front, a form returned, the row of the
// list it follows shown again, a wider range, another tab) keeps the row the user
// highlighted, by its record, and says nothing of a change of row; it moves only
// when that record is gone (to its neighbour) or is not in its range as it now
// stands (from its first row).
void BrowseListTest::keepsItsRowByKey()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, highlighted);
    QFETCH(bool, changeOfRow);
    test::Fixture fixture;
    QHash<QString, qint64> rowOf;
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("hijo %1").arg(i, 2, 10, QLatin1Char('0'));
        rowOf.insert(name, addChild(1, name));
    }
    for (int i = 0; i < 3; ++i)
        addChild(2, QStringLiteral("otro %1").arg(i, 2, 10, QLatin1Char('0')));
    db::Long parent;
    parent = 1;
    db::Long lastParent;
    lastParent = 1;
    db::Long otherParent;
    otherParent = 2;
    ui::BrowseList list(TDHIJOS);
    // the parent's children by name; the same by their code; the other parent's
    list.addTab(QStringLiteral("Por nombre"), &ZHI::PORPADRE).conditions = [&](db::View& v) {
        v.addBetween(ZHI::PADRE, parent, lastParent);
    };
    list.addTab(QStringLiteral("Por código"), &ZHI::PORCODIGO).conditions = [&](db::View& v) {
        v.addBetween(ZHI::PADRE, parent, lastParent);
    };
    list.addTab(QStringLiteral("Del otro"), &ZHI::PORPADRE).conditions = [&](db::View& v) {
        v.addEquals(ZHI::PADRE, otherParent);
    };
    list.addColumn(ZHI::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 100);
    list.resize(400, 200);
    list.show();
    QVERIFY(list.rowCount() > 4 && list.rowCount() < 20);
    const QString chosen = meanwhile == "last deleted" ? QStringLiteral("hijo 39") : QStringLiteral("hijo 03");
    if (meanwhile == "last deleted")
        QTest::keyClick(list.tableView(), Qt::Key_End);
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.cellText(row, 0) == chosen)
            list.setCurrentIndex(row);
    QCOMPARE(list.highlightedText(), chosen);

    if (meanwhile == "added before")
        addChild(1, QStringLiteral("hijo 00a"));
    if (meanwhile == "moved") {
        QVERIFY(readChild(rowOf.value(chosen)));
        ZHI::NOMBRE = QStringLiteral("zz movido");
        QCOMPARE(TDHIJOS.access().Update(test::versionNow(TDHIJOS.access())), Benign);
    }
    if (meanwhile == "deleted" || meanwhile == "last deleted") {
        QVERIFY(readChild(rowOf.value(chosen)));
        QCOMPARE(TDHIJOS.access().DeleteRecord(), Benign);
    }
    if (meanwhile == "another parent")
        parent = lastParent = 2;
    if (meanwhile == "same parent")
        parent = lastParent = 1;
    if (meanwhile == "both parents")
        lastParent = 2;
    int changes = 0;
    int shown = 0;
    connect(&list, &ui::BrowseList::rowChanged, this, [&changes] { ++changes; });
    connect(&list, &ui::BrowseList::rowShown, this, [&shown] { ++shown; });
    if (meanwhile.startsWith(QLatin1String("by code")))
        list.setCurrentTab(1);
    else if (meanwhile.startsWith(QLatin1String("other parent's tab")))
        list.setCurrentTab(2);
    else
        list.refresh();
    if (meanwhile.endsWith(QLatin1String("and back"))) {
        changes = shown = 0;
        list.setCurrentTab(0);
    }
    QCOMPARE(list.highlightedText(), highlighted);
    QCOMPARE(ZHI::NOMBRE.get().trimmed(), highlighted);   // the buffer holds it
    QCOMPARE(changes, changeOfRow ? 1 : 0);
    QCOMPARE(shown, 1);
}

void BrowseListTest::aClickShowsNoOtherHighlight_data()
{
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("highlighted");
    QTest::newRow("beside the rows") << "beside" << 1;
    QTest::newRow("beside the rows, twice") << "beside twice" << 1;
    QTest::newRow("the row again with Ctrl") << "ctrl" << 1;
    QTest::newRow("another row") << "other" << 2;
}

// The buttons act on the row the list holds: what the view shows highlighted is
// that row, and only that row, whatever the click.
void BrowseListTest::aClickShowsNoOtherHighlight()
{
    QFETCH(QString, click);
    QFETCH(int, highlighted);
    test::Fixture fixture;
    for (int i = 0; i < 3; ++i)
        addChild(1, QStringLiteral("hijo %1").arg(i));
    ui::BrowseList list(TDHIJOS);
    list.setOrder(&ZHI::PORPADRE);
    list.mainTab().thenBy = {&ZHI::NOMBRE};
    list.addColumn(ZHI::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 100);
    list.resize(400, 300);
    list.show();
    QCOMPARE(list.rowCount(), 3);
    list.setCurrentIndex(1);
    QTableView* view = list.tableView();
    const QPoint below(10, view->viewport()->height() - 3);
    QVERIFY(!view->indexAt(below).isValid());
    const QPoint onRow = view->visualRect(view->model()->index(1, 0)).center();
    const QPoint onOther = view->visualRect(view->model()->index(2, 0)).center();
    if (click.startsWith(QLatin1String("beside")))
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, below);
    if (click == "beside twice")
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, below);
    if (click == "ctrl")
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, onRow);
    if (click == "other")
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onOther);
    QCOMPARE(list.highlightedText(), QStringLiteral("hijo %1").arg(highlighted));
    const QModelIndexList shown = view->selectionModel()->selectedRows();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().row(), highlighted);
}

// A list a window draws by hand (a tree of items) keeps the row the user
// highlighted, by its key, as the keeper of the browse list does: wherever the row
// now stands, whatever the range; its neighbour where it went; the first row under
// another range without it. The
// rows are set again as the window sets them (cleared and added anew).
void BrowseListTest::aListDrawnByHandKeepsItsRow_data()
{
    QTest::addColumn<QList<qint64>>("before");
    QTest::addColumn<int>("highlighted");
    QTest::addColumn<QList<qint64>>("after");
    QTest::addColumn<bool>("sameRange");
    QTest::addColumn<int>("expected");   // the row highlighted after
    QTest::addColumn<bool>("keyed");     // the rows carry their record's id
    for (const bool keyed : {true, false}) {
        const QByteArray k = keyed ? " (by id)" : " (by what it shows)";
        QTest::newRow("read again, same rows" + k) << QList<qint64>{1, 2, 3} << 1 << QList<qint64>{1, 2, 3} << true << 1 << keyed;
        QTest::newRow("a row added before it" + k) << QList<qint64>{1, 2, 3} << 1 << QList<qint64>{9, 1, 2, 3} << true << 2 << keyed;
        QTest::newRow("gone: its neighbour" + k) << QList<qint64>{1, 2, 3} << 1 << QList<qint64>{1, 3} << true << 1 << keyed;
        QTest::newRow("the last gone: the new last" + k) << QList<qint64>{1, 2, 3} << 2 << QList<qint64>{1, 2} << true << 1 << keyed;
        QTest::newRow("another range that holds it" + k) << QList<qint64>{1, 2, 3} << 1 << QList<qint64>{3, 2} << false << 1 << keyed;
        QTest::newRow("another range without it: the first" + k) << QList<qint64>{1, 2, 3} << 1 << QList<qint64>{1, 3} << false << 0 << keyed;
    }
    QTest::newRow("nothing left") << QList<qint64>{1, 2, 3} << 1 << QList<qint64>{} << true << -1 << true;
}

void BrowseListTest::aListDrawnByHandKeepsItsRow()
{
    QFETCH(QList<qint64>, before);
    QFETCH(int, highlighted);
    QFETCH(QList<qint64>, after);
    QFETCH(bool, sameRange);
    QFETCH(int, expected);
    QFETCH(bool, keyed);
    QTreeWidget tree;
    tree.setColumnCount(2);
    tree.show();
    const auto fill = [&tree, keyed](const QList<qint64>& ids) {
        tree.clear();
        for (qint64 id : ids) {
            auto* item = new QTreeWidgetItem(QStringList{QStringLiteral("fila %1").arg(id), QStringLiteral("x")});
            if (keyed)
                item->setData(0, ui::kRowKeyRole, id);
            tree.addTopLevelItem(item);
        }
    };
    const QList<db::Cell> range{{7, {}}};
    ui::refillKeepingRow(tree, range, [&] { fill(before); });
    QCOMPARE(tree.indexOfTopLevelItem(tree.currentItem()), 0);   // a list shown highlights its first row
    // the user's click
    const QModelIndex row = tree.model()->index(highlighted, 0);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(row).center());
    QCOMPARE(tree.indexOfTopLevelItem(tree.currentItem()), highlighted);
    ui::refillKeepingRow(tree, sameRange ? range : QList<db::Cell>{{8, {}}}, [&] { fill(after); });
    QCOMPARE(tree.indexOfTopLevelItem(tree.currentItem()), expected);
    if (expected >= 0)
        QVERIFY(tree.currentItem()->isSelected());
}

KELN_TEST_MAIN(BrowseListTest)
#include "tst_browse_list.moc"
