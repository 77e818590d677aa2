// Every printout of the boat's mooring club prints it from its one home
// (boats::mooringClub): the place the boat is moored at, as it is named now and
// whole, never the name the boat kept when the club was chosen (BAR:CLUB, cut at
// 30 characters). Printed with the club's place renamed after it was chosen, and
// with a club of 50 characters chosen: the boat's data sheet, the crew list form
// of the worksheets, the official crew list of a leg and every voyage printout of
// one voyage, a period and chosen voyages that heads its pages with the boat.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "walk_sample.h"

#include "boats/boat_save.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_document.h"
#include "testsupport/fixture.h"
#include "testsupport/recording_print_port.h"
#include "voyages/keln3.h"

#include <QTest>

namespace {

// What a printout needs set before it is called, as its caller sets it.
enum class Needs {
    CurrentBoat,   // the current boat's
    Voyage,        // the voyage in the VIAJESCAB buffer
    Period,        // the voyages of KELN3::MOD::DESDE..HASTA
    Chosen,        // the voyages of GLO::QUETRAV
    Leg,           // the leg of KELN3::MOD::LUGPARROL.. of the voyage of the leg in the buffer
};

struct ClubPrintout {
    const char* procedure;
    Needs needs;
};

// Every printout of the club (the printouts that name it: "Club de amarras:",
// "Club de Amarras:", "Amarras:").
const ClubPrintout kClubPrintouts[] = {
    {"ListadodelBarco", Needs::CurrentBoat},
    {"PlanilladeRol", Needs::CurrentBoat},
    {"ImprimirPlanilladeRolOficial", Needs::Leg},
    {"ImprimirBitacoraNueva", Needs::Voyage},
    {"ImprimirEstadTrav", Needs::Voyage},
    {"ImprimirPlanilladeRolTravesia", Needs::Voyage},
    {"ImprimirBitacoraNuevaC", Needs::Period},
    {"ImprimirEstadTravC", Needs::Period},
    {"ImprimirPlanilladeRolTravesiaC", Needs::Period},
    {"ImprimirResumenTravesias", Needs::Period},
    {"ImprimirResumenTravesiasDeta", Needs::Period},
    {"ListTravSeldeEstadTravC", Needs::Chosen},
    {"ListTravSeldePlanilladeRolTravesiaC", Needs::Chosen},
    {"ListTravSeldeResumenTravesias", Needs::Chosen},
    {"ListTravSeldeResumenTravesiasDeta", Needs::Chosen},
    {"ListTravSeldeBitacoraCompleta", Needs::Chosen},
};

// A club's name of 50 characters, the most a place's name holds.
const QString kFifty = QStringLiteral("Club Náutico y Amarras del Puerto de Frutos, Tigre");

// The current boat into its buffer.
bool readCurrentBoat()
{
    BARCOS.clear();
    BAR::CODIDENT = GLO::NROINTERNO;
    return Access::BARCOS.TryFetch(BAR::PORCODINTERNO) == sys::Benign;
}

// The current boat's voyages done, in the order stored.
QList<qint32> voyagesDone()
{
    QList<qint32> voyages;
    const db::KeptFile kept(Access::VIAJESCAB);
    Access::VIAJESCAB.SetRecordOrder();
    while (Access::VIAJESCAB.TryNext() == sys::Benign)
        if (VCB::CODIDENT.get() == GLO::NROINTERNO.get() && VCB::MARACTU.get().trimmed().isEmpty())
            voyages << qint32(VCB::CODIDENTVIAJE.get());
    return voyages;
}

} // namespace

class ClubPrintoutsTest : public QObject {
    Q_OBJECT
private slots:
    void everyPrintoutOfTheClub_data();
    void everyPrintoutOfTheClub();
};

void ClubPrintoutsTest::everyPrintoutOfTheClub_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<int>("needs");
    QTest::addColumn<bool>("renamed");
    for (const ClubPrintout& p : kClubPrintouts) {
        QTest::newRow(qPrintable(QStringLiteral("%1, its place renamed").arg(QLatin1String(p.procedure))))
            << QString::fromLatin1(p.procedure) << int(p.needs) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, a club of 50 characters").arg(QLatin1String(p.procedure))))
            << QString::fromLatin1(p.procedure) << int(p.needs) << false;
    }
}

void ClubPrintoutsTest::everyPrintoutOfTheClub()
{
    QFETCH(QString, procedure);
    QFETCH(int, needs);
    QFETCH(bool, renamed);
    test::Fixture fixture;
    shelltest::addSample();
    QVERIFY(readCurrentBoat());
    // what the boat kept as the club was chosen, which no printout shows now
    QString kept = BAR::CLUB.get().trimmed();
    if (renamed) {
        // the club's place renamed in the places, after the boat chose it
        LUG::CODINTLUG = BAR::LUGAMARRA.get();
        QCOMPARE(Access::LUGARES.Fetch(LUG::PORCODIGO), sys::Benign);
        QCOMPARE(LUG::NOMBRE.get().trimmed(), kept);
        LUG::NOMBRE = kFifty;
        QCOMPARE(Access::LUGARES.Update(test::versionNow(Access::LUGARES)), sys::Benign);
    } else {
        // a club of 50 characters chosen in the boat form: the boat keeps 30 of them
        QVERIFY(boats::saveBoat({.isNew = false, .makeDefault = false, .asRead = BARCOS.save(),
                                  .read = test::versionNow(Access::BARCOS), .club = kFifty}));
        QVERIFY(readCurrentBoat());
        kept = BAR::CLUB.get().trimmed();
        QCOMPARE(kept, kFifty.left(30).trimmed());
    }
    QVERIFY(kept != kFifty);

    const QList<qint32> voyages = voyagesDone();
    QVERIFY(!voyages.isEmpty());
    switch (Needs(needs)) {
    case Needs::CurrentBoat:
        break;
    case Needs::Voyage:
    case Needs::Leg:
        VCB::CODIDENTVIAJE = voyages.first();
        QCOMPARE(Access::VIAJESCAB.Fetch(VCB::PORVIAJE), sys::Benign);
        VIAJESTRA.clear();
        VIA::CODIDENTVIAJE = voyages.first();
        Access::VIAJESTRA.SetKeyFrom(VIA::PORVIAJE);
        QCOMPARE(Access::VIAJESTRA.TryNext(), sys::Benign);
        KELN3::MOD::LUGPARROL = VIA::CODLUGPARTIDA;
        KELN3::MOD::FECPARROL = VIA::FECHAPARTIDA;
        KELN3::MOD::HORPARROL = VIA::HORAPARTIDA;
        break;
    case Needs::Period:
        KELN3::MOD::DESDE = 1;
        KELN3::MOD::HASTA = db::today() + 3650;
        KELN3::MOD::CODLUG = 0;
        KELN3::MOD::CODRIO = 0;
        break;
    case Needs::Chosen:
        GLO::QUETRAV.clear();
        for (const qint32 v : voyages)
            GLO::QUETRAV.add(v);
        GLO::QUETRAV.setTitle(QStringLiteral("Travesías elegidas"));
        GLO::QUETRAV.setPeriod(1, db::today() + 3650);
        break;
    }
    ui::callProcedure(procedure);
    const QList<ui::ReportDocument> documents = fixture.printing().previews() + fixture.printing().printed();
    QVERIFY2(!documents.isEmpty(), "nothing printed");
    // the printout's own pages come first (the boat's sheet has its listings after it)
    const ui::ReportDocument& own = documents.first();
    QStringList texts;
    for (const ui::Page& page : own.pages)
        texts << page.texts();
    const bool labelled = std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.contains(QStringLiteral("amarras:"), Qt::CaseInsensitive);
    });
    QVERIFY2(labelled, "no club printed");
    QVERIFY2(texts.contains(kFifty) || std::any_of(texts.begin(), texts.end(),
                                                  [](const QString& t) { return t.contains(kFifty); }),
             qPrintable(QStringLiteral("the club's place's name is not printed whole: ") + texts.join(u'|').left(600)));
    for (const QString& t : std::as_const(texts))
        QVERIFY2(!t.contains(kept) || t.contains(kFifty), qPrintable(QStringLiteral("printed: ") + t));
}

KELN_TEST_MAIN(ClubPrintoutsTest)
#include "tst_club_printouts.moc"
