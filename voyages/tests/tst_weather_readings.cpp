// The readings of a logbook entry typed with decimals under way (a pressure of
// 1013.2, a humidity of 85.50, a wind of 12.50) are shown whole by every form that
// shows them, and an untouched OK keeps them as they are.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "voyage_data.h"
#include "form_entries.h"

#include "voyages/voyage_records.h"

#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace voyagetest;
using voyages::LegKey;

namespace {

bool readEntry(const LegKey& k) { return voyages::readDepartureEntry(k); }

// Gives the departure entry of the leg its three readings and stores it, so the form under test
// starts from saved values and not from text left in a buffer.
void readingsTaken(const LegKey& k)
{
    QVERIFY(readEntry(k));
    // The three texts differ in their decimals: 85.50 and 12.50 end in a zero that a number format
    // could drop, and 1013.2 has four digits before the point.
    VDT::HUMEDAD.setText(QStringLiteral("85.50"));
    VDT::PRESION.setText(QStringLiteral("1013.2"));
    VDT::VELVIENTO.setText(QStringLiteral("12.50"));
    QCOMPARE(Access::VIAJESDET.Update(test::versionNow(Access::VIAJESDET)), sys::Benign);
}

} // namespace

class WeatherReadingsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before each data row, so the wait is set again for each of the three
    // forms.
    void init() { db::Store::setLockWait(200); }
    void shownWholeAndKept_data();
    void shownWholeAndKept();
};

// Humidity and pressure have the same prompt in the three forms, so only the wind prompt is a
// column. The leg form is tried on the second leg, the other two on the first.
void WeatherReadingsTest::shownWholeAndKept_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("windPrompt");
    QTest::addColumn<bool>("ofTheSecondLeg");
    QTest::newRow("the voyage form") << QStringLiteral("UpdateViajesCabNuevo") << QStringLiteral("Velocidad:") << false;
    QTest::newRow("the leg form") << QStringLiteral("UpdateViajesTraNuevo") << QStringLiteral("Vel Viento:") << true;
    QTest::newRow("the logbook entry form") << QStringLiteral("UpdateViajesDet") << QStringLiteral("Velocidad:")
                                            << false;
}

// Stores the readings, puts in the buffers the rows the form starts from, lets the script check
// the window and press OK, then reads the entry again to see that saving changed nothing.
void WeatherReadingsTest::shownWholeAndKept()
{
    QFETCH(QString, procedure);
    QFETCH(QString, windPrompt);
    QFETCH(bool, ofTheSecondLeg);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    GLO::NOMBRE = "Gaviota";
    const LegKey leg = ofTheSecondLeg ? f.latestSecond.key : f.latestFirst.key;
    readingsTaken(leg);
    if (ofTheSecondLeg) {
        // arrived with its readings: OK asks nothing more of it
        QVERIFY(readLeg(leg));
        // The closing values follow on from the start of this leg in addFleet: hours 330.00 after
        // 326.00, distance 1600 after 1560.00, fuel 100 out of 160.
        VIA::TOTALHRS.setText(QStringLiteral("330.00"));
        VIA::KMSUSO.setText(QStringLiteral("1600"));
        VIA::LTSCOMBFIN = 100;
        QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
        QVERIFY(readLeg(leg));
    } else {
        QVERIFY(readVoyage(f.latest));
        // The logbook form works on the entry itself, so its row is read as well as the voyage.
        if (procedure == QLatin1String("UpdateViajesDet"))
            QVERIFY(readEntry(leg));
    }
    test::WindowScript script;
    // The step is set up before the procedure is called, because the checks have to run while its
    // window is open.
    script.then(procedure, [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        for (const auto& [prompt, shown] : {std::pair{QStringLiteral("Humedad:"), QStringLiteral("85.50")},
                                            {QStringLiteral("Presión:"), QStringLiteral("1013.2")},
                                            {windPrompt, QStringLiteral("12.50")}}) {
            QLineEdit* e = entryOfPrompt(form, prompt);
            QVERIFY2(e, qPrintable(prompt));
            // Padding around the text does not matter, but the digits do: 12.5 in place of 12.50
            // fails.
            QCOMPARE(e->text().trimmed(), shown);
        }
        test::click(w, QStringLiteral("OK"));
        // A window still visible means OK was not accepted; the failure text then gives the
        // messages shown in the meantime.
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join(u'|')));
    });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    // The form has worked on the same global buffer, so the entry is read again before its values
    // are compared.
    QVERIFY(readEntry(leg));
    QCOMPARE(VDT::HUMEDAD.get().toString(), QStringLiteral("85.50"));
    QCOMPARE(VDT::PRESION.get().toString(), QStringLiteral("1013.2"));
    QCOMPARE(VDT::VELVIENTO.get().toString(), QStringLiteral("12.50"));
}

KELN_TEST_MAIN(WeatherReadingsTest)
#include "tst_weather_readings.moc"
