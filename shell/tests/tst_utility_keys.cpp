// The utilities, kelnrest and kelncopy, with the keyboard alone (keys_tried.h): their
// frame opens their copy window as the utility opens it, with the utility's own
// application, and every window they show is tried as it shows: the copy window,
// its boxes (the box the program shows, not the tests' recording port) and the
// picker of a folder its "..." opens.
#include "keys_tried.h"

#include "shell/backup_locations.h"
#include "shell/copy_window.h"
#include "shell/utility_program.h"

#include "platform/sys/message_port.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/message_box_port.h"
#include "platform/ui/window.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class UtilityKeysTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowOfTheUtilities_data();
    void everyWindowOfTheUtilities();
};

void UtilityKeysTest::everyWindowOfTheUtilities_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("copyWindow");
    QTest::addColumn<QString>("ok");
    QTest::newRow("kelnrest") << true << "RecuperarBases" << "Recuperar bases";
    QTest::newRow("kelncopy") << false << "ReplicarBases" << "Copiar bases";
}

void UtilityKeysTest::everyWindowOfTheUtilities()
{
    QFETCH(bool, restore);
    QFETCH(QString, copyWindow);
    QFETCH(QString, ok);
    test::Fixture fixture;
    QTemporaryDir pen;
    shell::setVolumeSource([&pen] { return QList<shell::Volume>{{pen.path(), QStringLiteral("PEN"), true}}; });
    // the boxes as the utility shows them, and Qt's own folder dialog
    ui::MessageBoxPort boxes;
    sys::setMessagePort(&boxes);
    ui::setFileChooser(ui::fileDialog);
    const auto back = qScopeGuard([&fixture] {
        sys::setMessagePort(&fixture.port());
        ui::setFileChooser({});
        shell::setVolumeSource({});
    });
    QStringList problems;
    int buttons = 0;
    keystest::ShownWindows shown(problems, buttons);
    const std::unique_ptr<QMainWindow> frame =
        shell::utilityFrame(restore ? shell::Utility::Restore : shell::Utility::Replicate);
    frame->show();
    QVERIFY(QTest::qWaitFor([&] { return shown.windows.contains(copyWindow); }));
    ui::Window* window = nullptr;
    for (QMdiSubWindow* sub : frame->findChildren<QMdiSubWindow*>())
        if (auto* w = qobject_cast<ui::Window*>(sub->widget()); w && w->procedureName() == copyWindow)
            window = w;
    QVERIFY(window);
    // a blank location: the box that says so, tried and closed
    window->findChild<shell::LocationField*>()->entry()->clear();
    test::click(*window, ok);
    QVERIFY2(shown.kinds.contains(QStringLiteral("QMessageBox")), qPrintable(shown.windows.join(QStringLiteral(", "))));
    // another folder: the picker, tried and closed
    test::click(*window, QStringLiteral("..."));
    QVERIFY2(shown.kinds.contains(QStringLiteral("QFileDialog")), qPrintable(shown.windows.join(QStringLiteral(", "))));
    window->subWindow()->close();
    test::runQueuedWork();
    qInfo().noquote() << shown.windows.join(QStringLiteral(", ")) << "-" << buttons << "buttons";
    for (const QString& p : problems)
        qWarning().noquote() << p;
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 problems, above").arg(problems.size())));
}

KELN_TEST_MAIN(UtilityKeysTest)
#include "tst_utility_keys.moc"
