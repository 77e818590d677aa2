#include "copy_question_screen.h"
#include "copy_test_data.h"

#include "shell/backup_locations.h"
#include "shell/copy_window.h"
#include "shell/data_copy.h"
#include "shell/program_control.h"

#include "data/dictionary.h"
#include "platform/db/collation.h"
#include "platform/db/store.h"
#include "platform/db/table.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/message_box_port.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"
#include "testsupport/fixture.h"
#include "testsupport/modal_dialogs.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace copytest;

// Thirty boats and their voyages, made here after the backup on the pen drive: the
// question names what goes, what this PC holds that the backup lacks and what
// comes, many lines more than the screen holds.
void CopyQuestionScreenTest::questionOverALargeLogbookFitsTheScreen()
{
    test::Fixture fixture;
    QTemporaryDir root;
    const QString pen = makeFolder(root.path(), QStringLiteral("PEN"));
    shell::setVolumeSource([pen] { return QList<shell::Volume>{{pen, QStringLiteral("PEN"), true}}; });
    shell::setProgramStarter([](const QString&, const QStringList&) { return true; });
    QMainWindow frame;   // stands for the utility's frame
    frame.setWindowTitle(QStringLiteral("Replicar datos del Dalmora instalado en otra PC"));
    frame.show();
    const auto back = qScopeGuard([] {
        test::runQueuedWork();
        shell::setVolumeSource({});
        shell::setProgramStarter({});
    });
    writeData(QStringLiteral("Beta"), 1);
    QVERIFY(shell::makeBackup(pen).ok());
    writeData(QStringLiteral("Alfa del Paraná"), 30);
    Access::BARCOS.SetRecordOrder();
    QList<qint32> boats;
    while (Access::BARCOS.Next() == sys::Benign)
        boats << qint32(BAR::CODIDENT.get());
    for (const qint32 boat : boats)
        for (int day = 1; day <= 3; ++day) {
            VIAJESCAB.clear();
            VCB::CODIDENT = boat;
            VCB::FECHA = 80000 + day;
            VCB::DESCRIPCION = QStringLiteral("Travesía %1 de la embarcación %2").arg(day).arg(boat);
            QCOMPARE(Access::VIAJESCAB.Insert(), sys::Benign);
        }
    // and a record of every other kind the logbook keeps, each named in the account
    QStringList added;
    for (db::Table* t : db::Table::all())
        if (!t->isAlias() && !t->isTextFile() && t->fileRule() != db::FileRule::Variable && t != &INICIAL
            && t != &BARCOS && t != &VIAJESCAB)
            added << QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(t->label());
    QVERIFY(added.size() > 50);
    for (db::Table* t : db::Table::all())
        if (!t->isAlias() && !t->isTextFile() && t->fileRule() != db::FileRule::Variable)
            (void)db::Store::instance().prepareTable(*t);
    db::Store::instance().close();
    sqlite3* data = nullptr;
    QCOMPARE(sqlite3_open(sys::dataPath(QString::fromLatin1(db::Store::kDatabaseFile)).toUtf8().constData(), &data),
             SQLITE_OK);
    QVERIFY(db::registerCollation(data));
    const int rc = sqlite3_exec(data, added.join(QLatin1Char(';')).toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(data);
    QCOMPARE(rc, SQLITE_OK);

    // the question as the utility asks it
    test::WindowScript script;
    script.then(QStringLiteral("ReplicarBases"), [&](ui::Window& w) {
        QLineEdit* letter = w.findChild<shell::LocationField*>()->entry();
        letter->setFocus();
        letter->clear();
        QTest::keyClicks(letter, QStringLiteral("A"));
        fixture.port().answer({false});
        test::click(w, QStringLiteral("Copiar bases"));
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("ReplicarBases"));
    KELN_VERIFY_WINDOWS(script);
    // the utility ends with its window, the frame with it
    QTRY_VERIFY(!frame.isVisible());
    frame.show();
    QCOMPARE(fixture.port().messages().size(), 1);
    const sys::Message question = fixture.port().messages().first();
    QVERIFY(question.buttons == sys::Buttons::YesNo);

    // the same question in the box the program shows
    ui::MessageBoxPort boxes;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    bool looked = false;
    test::whenShown<QMessageBox>([&](QMessageBox& box) {
        looked = true;
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        // a text taller than the screen at the width the box gives it, or this tries
        // nothing
        QVERIFY2(label->heightForWidth(label->width()) > room.height(),
                 qPrintable(QString::number(label->heightForWidth(label->width()))));
        QVERIFY2(room.contains(box.frameGeometry()),
                 qPrintable(QStringLiteral("the box at %1,%2 %3x%4 on %5x%6")
                                .arg(box.x())
                                .arg(box.y())
                                .arg(box.width())
                                .arg(box.height())
                                .arg(room.width())
                                .arg(room.height())));
        // room left above it for the window manager's title bar
        QVERIFY2(box.height() < room.height(), qPrintable(QString::number(box.height())));
        for (QAbstractButton* b : box.buttons())
            QVERIFY2(b->isVisible() && box.rect().contains(QRect(b->mapTo(&box, QPoint(0, 0)), b->size())),
                     qPrintable(b->text()));
        // the text whole, reached by scrolling
        auto* scroll = qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget());
        QVERIFY(scroll);
        QCOMPARE(label->text(), ui::boxText(question.text));
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
        box.button(QMessageBox::No)->click();
    });
    QCOMPARE(boxes.show(question), sys::Answer::No);
    QVERIFY(looked);
}
