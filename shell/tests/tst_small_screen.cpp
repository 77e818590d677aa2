// The program on the smallest screen a user may have (800 x 600), after it ran on
// a larger one: each window opens on the screen, or inside the frame, no larger
// than it, and every control keeps the size it needs; what does not fit scrolls.
#include "shell_test_data.h"
#include "shell_test_windows.h"
#include "testsupport/test_main.h"
#include "voyages/tests/voyage_data.h"

#include "shell/frame_startup.h"
#include "shell/menu_kelni.h"
#include "shell/program.h"

#include "platform/sys/ini_manager.h"
#include "testsupport/fixture.h"
#include "testsupport/squashed.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace shelltest;

namespace {

// Where a window opened and whether all of it can be seen and used there.
void checkFitsAndKeepsItsControls(ui::Window& w, const QRect& room)
{
    const QRect place = w.subWindow() ? w.subWindow()->geometry() : w.frameGeometry();
    QVERIFY2(room.contains(place), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                                  .arg(w.objectName())
                                                  .arg(place.x())
                                                  .arg(place.y())
                                                  .arg(place.width())
                                                  .arg(place.height())
                                                  .arg(room.width())
                                                  .arg(room.height())));
    const QStringList squashed = test::squashedControls(w);
    QVERIFY2(squashed.isEmpty(), qPrintable(w.objectName() + QStringLiteral(": ") + squashed.join(QStringLiteral("; "))));
}

// Contents that scroll open at their top left corner, and the control that takes
// the focus scrolls into sight: here the button furthest down and right.
void checkScrollsToTheFocus(ui::Window& w)
{
    auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("scrolledContents"));
    QVERIFY2(scroll, qPrintable(w.objectName() + QStringLiteral(" does not scroll")));
    QCOMPARE(scroll->horizontalScrollBar()->value(), 0);
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    QAbstractButton* furthest = nullptr;
    for (QAbstractButton* b : scroll->widget()->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&w) || !b->isEnabled() || b->focusPolicy() == Qt::NoFocus)
            continue;
        const QPoint at = b->mapTo(scroll->widget(), QPoint(b->width(), b->height()));
        if (!furthest
            || at.manhattanLength()
                   > furthest->mapTo(scroll->widget(), QPoint(furthest->width(), furthest->height())).manhattanLength())
            furthest = b;
    }
    QVERIFY(furthest);
    // what the control is told as Tab or Enter moves the focus to it
    QFocusEvent tabbedTo(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(furthest, &tabbedTo);
    const QRect shown(furthest->mapTo(scroll->viewport(), QPoint(0, 0)), furthest->size());
    QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(furthest->text()));
}

} // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT
private slots:
    void largeWindowsScroll_data();
    void largeWindowsScroll();
};

void SmallScreenTest::largeWindowsScroll_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::newRow("the voyages window, in the frame") << "BrowseViajesCab";
    QTest::newRow("a voyage's form") << "UpdateViajesCabNuevo";
    QTest::newRow("a leg's form") << "UpdateViajesTraNuevo";
    QTest::newRow("the start-up alert, in the frame") << "WindowTareaProgAtra";
}

// The windows that keep their place kept it on a screen of 1600 x 1000, near its
// corner, as large as it let them be.
void SmallScreenTest::largeWindowsScroll()
{
    QFETCH(QString, procedure);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    test::Fixture fixture;
    sys::IniManager ini(QStringLiteral("kelnmain.INI"));
    shell::program() = shell::Program{&ini, true, {}};
    const auto forget = qScopeGuard([] { shell::program() = shell::Program{}; });
    for (const char* name : {"BrowseViajesCab", "UpdateViajesCabNuevo", "UpdateViajesTraNuevo", "WindowTareaProgAtra"}) {
        ini.update(QString::fromLatin1(name), QStringLiteral("XPos"), QStringLiteral("700"));
        ini.update(QString::fromLatin1(name), QStringLiteral("YPos"), QStringLiteral("400"));
        ini.update(QString::fromLatin1(name), QStringLiteral("Width"), QStringLiteral("1500"));
        ini.update(QString::fromLatin1(name), QStringLiteral("Height"), QStringLiteral("950"));
    }
    const voyagetest::Fleet fleet = voyagetest::addFleet();
    addSettings(fleet.boat, true);
    addPlanRow({.boat = fleet.boat, .nextDate = db::today() - 1});
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));

    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.showMaximized();
    QTRY_VERIFY(frame.firstWindowsOpened());
    const QRect area = frame.area()->viewport()->rect();
    QVERIFY(area.width() <= screen.width() && area.height() <= screen.height());
    if (procedure == QLatin1String("WindowTareaProgAtra")) {
        ui::Window* alert = openWindow(frame, procedure);
        QVERIFY(alert);
        checkFitsAndKeepsItsControls(*alert, area);
        return;
    }
    frame.action(QStringLiteral("Travesías/Travesías Realizadas"), QStringLiteral("Realizadas con esta embarcación"))
        ->trigger();
    ui::Window* voyages = openWindow(frame, QStringLiteral("BrowseViajesCab"));
    QVERIFY(voyages);
    test::click(*voyages, QStringLiteral("Todas"));
    if (procedure == QLatin1String("BrowseViajesCab")) {
        checkFitsAndKeepsItsControls(*voyages, area);
        checkScrollsToTheFocus(*voyages);
        return;
    }
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        checkFitsAndKeepsItsControls(w, screen);
        checkScrollsToTheFocus(w);
        test::click(w, QStringLiteral("Cancelar"));
    });
    if (procedure == QLatin1String("UpdateViajesCabNuevo"))
        test::click(*voyages, QStringLiteral("Nueva Travesía"));
    else
        test::click(*voyages->findChild<QGroupBox*>(QStringLiteral("legs")), QStringLiteral("Arribos/Partidas"));
    KELN_VERIFY_WINDOWS(script);
}

KELN_TEST_MAIN_ON_A_SMALL_SCREEN(SmallScreenTest)
#include "tst_small_screen.moc"
