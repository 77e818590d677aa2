// A box whose caller gave it no title takes the title of the window it comes from:
// the window opening (whatever stands in front of it), the window called modally
// whose code runs, the frame's window in front; "Dalmora" with no window up, or a
// window without a title. A title the caller gave is kept.
#include "platform/sys/message_port.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <functional>

namespace {

// A window of that title that says what it is told as it opens (before it shows).
class TitledWindow : public ui::Window {
public:
    TitledWindow(const QString& procedure, const QString& title, std::function<void()> whileOpening = {})
        : Window(procedure), whileOpening_(std::move(whileOpening))
    {
        setWindowTitle(title);
    }

protected:
    void aboutToShow() override
    {
        if (whileOpening_)
            whileOpening_();
    }

private:
    std::function<void()> whileOpening_;
};

const QString said = QStringLiteral("Lugar de destino inválido!");

void say() { sys::notify(said); }

} // namespace

class BoxTitlesTest : public QObject {
    Q_OBJECT
private slots:
    void titleOfTheWindowItComesFrom_data();
    void titleOfTheWindowItComesFrom();
};

void BoxTitlesTest::titleOfTheWindowItComesFrom_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("caption");
    QTest::newRow("no window up") << "none" << "Dalmora";
    QTest::newRow("a title of its own") << "own title" << "Confirmar Borrado";
    QTest::newRow("a window called modally") << "modal" << "Datos de Rol";
    QTest::newRow("a window opening over the one that calls it") << "opening" << "Tripulantes de la travesía";
    QTest::newRow("a window without a title") << "untitled" << "Dalmora";
    QTest::newRow("the frame's window in front") << "frame" << "Impresión de informes estadísticos";
    QTest::newRow("a frame's window opening") << "frame opening" << "Travesías planificadas del Albatros";
    // a menu entry's procedure, another window of the frame in front, speaks as the
    // program until it has made its window, and then as that window
    QTest::newRow("a menu's procedure before its window") << "frame start" << "Dalmora";
    QTest::newRow("a menu's procedure with its window up") << "frame start window" << "Travesía actual del Albatros";
}

void BoxTitlesTest::titleOfTheWindowItComesFrom()
{
    QFETCH(QString, where);
    QFETCH(QString, caption);
    test::Fixture fixture;
    QMainWindow frame;
    if (where.startsWith(QLatin1String("frame"))) {
        // windows of a frame: one behind, then the one in front, or one opening
        frame.setWindowTitle(QStringLiteral("Dalmora - Bitácora electrónica"));
        auto* area = new QMdiArea(&frame);
        frame.setCentralWidget(area);
        frame.show();
        auto* behind = new TitledWindow(QStringLiteral("Lista"), QStringLiteral("Lista de proveedores"));
        behind->runInMdi(area);
        if (where.startsWith(QLatin1String("frame start"))) {
            area->setActiveSubWindow(behind->subWindow());
            const bool withWindow = where.endsWith(QLatin1String("window"));
            const ui::ProcedureFunction withItsWindow = [] {
                (new TitledWindow(QStringLiteral("TravesiaActual"), QStringLiteral("Travesía actual del Albatros")))
                    ->runInMdi(ui::takeMdiArea());
                say();
            };
            ui::registerProcedure("TestTravesiaActual", withWindow ? withItsWindow : &say);
            ui::startProcedure(QStringLiteral("TestTravesiaActual"), area);
        } else if (where == QLatin1String("frame")) {
            auto* front = new TitledWindow(QStringLiteral("Estadisticas"), QStringLiteral("Impresión de informes estadísticos"));
            front->runInMdi(area);
            area->setActiveSubWindow(front->subWindow());
            say();
        } else {
            area->setActiveSubWindow(behind->subWindow());
            (new TitledWindow(QStringLiteral("Planificadas"), QStringLiteral("Travesías planificadas del Albatros"), say))
                ->runInMdi(area);
        }
        QCOMPARE(fixture.port().texts(), QStringList{said});
        QCOMPARE(fixture.port().captions(), QStringList{caption});
        return;
    }
    test::WindowScript script;
    if (where == QLatin1String("none")) {
        say();
    } else if (where == QLatin1String("own title")) {
        script.then(QStringLiteral("Lista"), [](ui::Window&) { sys::notify(said, QStringLiteral("Confirmar Borrado")); });
        TitledWindow(QStringLiteral("Lista"), QStringLiteral("Lista de proveedores")).runModal();
    } else if (where == QLatin1String("modal") || where == QLatin1String("untitled")) {
        const QString title = where == QLatin1String("modal") ? QStringLiteral("Datos de Rol") : QString();
        script.then(QStringLiteral("Paso2"), [](ui::Window&) { say(); });
        TitledWindow(QStringLiteral("Paso2"), title).runModal();
    } else {
        script.then(QStringLiteral("Paso2"), [](ui::Window&) {
            TitledWindow(QStringLiteral("Tripulantes"), QStringLiteral("Tripulantes de la travesía"), say).runModal();
        });
        script.thenCancel(QStringLiteral("Tripulantes"));
        TitledWindow(QStringLiteral("Paso2"), QStringLiteral("Datos de Rol")).runModal();
    }
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts(), QStringList{said});
    QCOMPARE(fixture.port().captions(), QStringList{caption});
}

KELN_TEST_MAIN(BoxTitlesTest)
#include "tst_box_titles.moc"
