// What the due lists select and the texts the due lists, the listings and the task
// sheets print of a plan row, without a window.
#include "plan/due_selection.h"
#include "testsupport/version_now.h"
#include "plan/plan_texts.h"
#include "plan_data.h"
#include "testsupport/test_main.h"

#include "platform/db/calendar.h"
#include "testsupport/fixture.h"

#include <QTest>

// Checks the due rules and the Spanish texts built from a plan row by handing plain structs to
// functions of namespace plan, so most of it needs no stored record. A _data slot fills a table of
// inputs and expected results, and the slot of the same name runs once per row. The selection rows
// fix where a date or a counter becomes due; the text rows fix wording, column widths and what is
// left out. The last test does store records, because the listing lines are looked up by id. The
// metatype declarations let the structs travel as table columns.
Q_DECLARE_METATYPE(plan::NextDue)
Q_DECLARE_METATYPE(plan::Schedule)
Q_DECLARE_METATYPE(plan::LastDone)

namespace {

// Text that does not parse becomes a default Dec instead of failing, so a mistyped value in a row
// shows up only as a wrong result.
db::Dec dec(const char* text)
{
    return db::Dec::parse(QString::fromLatin1(text)).value_or(db::Dec());
}

} // namespace

// Qt Test finds the slots through the meta-object and pairs x_data() with x() by name, so both
// have to be renamed together. listingLines() has no table and runs once.
class DueRulesTest : public QObject {
    Q_OBJECT
private slots:
    void selection_data();
    void selection();
    void overdueListTexts_data();
    void overdueListTexts();
    void periodText_data();
    void periodText();
    void sheetDueText_data();
    void sheetDueText();
    void listingLines();
};

// A date is due on its own day, while a counter has to pass its mark. The three expectations are
// separate columns because the rules are independent of one another.
void DueRulesTest::selection_data()
{
    QTest::addColumn<plan::NextDue>("due");
    QTest::addColumn<QString>("meter");   // the hour meter and distance counter alike
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<bool>("byHours");
    QTest::addColumn<bool>("byDistance");
    // Dates are day numbers relative to today, so the rows do not age and today - 1 is yesterday.
    const qint32 today = db::today();
    QTest::newRow("due today") << plan::NextDue{.date = today} << "0" << true << false << false;
    QTest::newRow("due yesterday") << plan::NextDue{.date = today - 1} << "0" << true << false << false;
    QTest::newRow("due tomorrow") << plan::NextDue{.date = today + 1} << "0" << false << false << false;
    QTest::newRow("no next date") << plan::NextDue{} << "0" << false << false << false;
    // Reaching the mark is not yet overdue: 120 against 120 gives false, unlike a date that equals
    // today.
    QTest::newRow("hours equal to the meter") << plan::NextDue{.everyHours = 50, .hours = 120} << "120" << false
                                              << false << false;
    // The fraction counts. Cut to whole hours the meter would read 120, equal to the mark, and the
    // row would not be selected.
    QTest::newRow("120 against 120.30") << plan::NextDue{.everyHours = 50, .hours = 120} << "120.30" << false << true
                                        << false;
    // The meter at 120 is past 100, but without an interval in everyHours the next hours are
    // ignored.
    QTest::newRow("no hours interval") << plan::NextDue{.hours = 100} << "120" << false << false << false;
    // With an interval set, next hours 0 is a real mark and does not mean "none": 0.01 is already
    // past it.
    QTest::newRow("next hours 0, the meter past it") << plan::NextDue{.everyHours = 100} << "0.01" << false << true
                                                     << false;
    QTest::newRow("next hours 0, the meter at 0") << plan::NextDue{.everyHours = 100} << "0" << false << false
                                                  << false;
    // The meter of 800 also goes to the hours rule, which stays false because everyHours is not
    // set.
    QTest::newRow("distance passed") << plan::NextDue{.everyDistance = 500, .distance = 799} << "800" << false
                                     << false << true;
    // Both counters stand at 100, short of 500, so the date alone selects the row.
    QTest::newRow("a date past says nothing of the counters")
        << plan::NextDue{.date = today - 5, .everyHours = 10, .hours = 500, .everyDistance = 10, .distance = 500}
        << "100" << true << false << false;
}

void DueRulesTest::selection()
{
    QFETCH(plan::NextDue, due);
    QFETCH(QString, meter);
    // The temporary Latin-1 bytes live until the end of this full expression, long enough for
    // dec() to read them.
    const db::Dec counter = dec(meter.toLatin1().constData());
    QTEST(plan::dueByDate(due, db::today()), "byDate");
    QTEST(plan::overdueByHours(due, counter), "byHours");
    QTEST(plan::overdueByDistance(due, counter), "byDistance");
}

void DueRulesTest::overdueListTexts_data()
{
    QTest::addColumn<plan::Schedule>("row");
    QTest::addColumn<plan::LastDone>("last");
    QTest::addColumn<QString>("every");
    QTest::addColumn<QString>("lastText");
    QTest::addColumn<QString>("next");
    // The first day is that of the last service and the second that of the next one; they print as
    // dd/mm/yyyy.
    const qint32 d1 = db::dayNumber(2026, 2, 1);
    const qint32 d2 = db::dayNumber(2026, 3, 1);
    QTest::newRow("monthly every 100 h, last at 350 h")
        << plan::Schedule{.monthly = true, .everyHours = 100, .nextDate = d2, .nextHours = 450}
        << plan::LastDone{d1, 350, 0} << "Mensual-  100hr" << "01/02/2026-  350hr" << "01/03/2026-  450hr";
    // Day 0 in LastDone means no date, so the last text opens with "Con" and the next one with "A
    // las".
    QTest::newRow("counters alone") << plan::Schedule{.everyHours = 100, .nextHours = 450}
                                    << plan::LastDone{0, 350, 0} << "Cada   100hr" << "Con   350hr"
                                    << "A las   450 hrs.";
    QTest::newRow("distance alone")
        << plan::Schedule{.everyDistance = 500, .nextDistance = 1500} << plan::LastDone{0, 0, 1000}
        << "Cada    500 mn" << "Con      1000 mn" << "Al llegar a      1500 mn";
    // Each text picks its own opening: the last one starts with its date, although the schedule
    // has no period and no next date.
    QTest::newRow("hours then distance")
        << plan::Schedule{.everyHours = 100, .everyDistance = 500, .nextHours = 450, .nextDistance = 1500}
        << plan::LastDone{d1, 350, 1000} << "Cada   100hr-  500 mn" << "01/02/2026-  350hr-     1000 mn"
        << "A las   450 hrs.-     1500 mn";
    // The next distance is printed as stored, not worked out: 123456789 plus 500 would read
    // 123457289. Nine digits fill the distance field, which is padded with blanks for 1500.
    QTest::newRow("the longest")
        << plan::Schedule{.weekly = true, .everyHours = 100, .everyDistance = 500, .nextDate = d2,
                          .nextHours = 450, .nextDistance = 123456789}
        << plan::LastDone{d1, 350, 123456789} << "Semanal-  100hr-  500 mn"
        << "01/02/2026-  350hr-123456789 mn" << "01/03/2026-  450hr-123456789 mn";
}

void DueRulesTest::overdueListTexts()
{
    QFETCH(plan::Schedule, row);
    QFETCH(plan::LastDone, last);
    // The unit goes in with trailing blanks, yet the expected texts end right after "mn", so the
    // blanks must not reach the result.
    const plan::OverdueRowTexts t = plan::overdueRowTexts(row, last, QStringLiteral("mn    "));
    QTEST(t.every, "every");
    QTEST(t.last, "lastText");
    QTEST(t.next, "next");
    // Holds for all rows; the longest text, a date with hours and a nine-digit distance, takes 31
    // characters.
    QVERIFY(t.every.size() <= 50 && t.last.size() <= 50 && t.next.size() <= 50);
}

// The first part present is capitalised and later ones are joined with "ó cada:". The unit is
// passed as "kms." and comes back followed by two blanks, which the expected texts keep.
void DueRulesTest::periodText_data()
{
    QTest::addColumn<plan::Schedule>("row");
    QTest::addColumn<bool>("ofUse");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");   // at the listing's 38 characters
    QTest::newRow("semester and hours") << plan::Schedule{.semiannual = true, .everyHours = 100} << false
                                        << "Semestral ó cada: 100 hrs." << "Semestral ó cada: 100 hrs.";
    QTest::newRow("hours and distance") << plan::Schedule{.everyHours = 100, .everyDistance = 500} << false
                                        << "Cada: 100 hrs. ó cada: 500 kms.  " << "Cada: 100 hrs. ó cada: 500 kms.  ";
    // The full text is longer than 38: "Mensual ó cada: " takes 16, "50 hrs. " 8 and "ó cada: " 8,
    // which leaves 6 for "1000 k".
    QTest::newRow("all three") << plan::Schedule{.monthly = true, .everyHours = 50, .everyDistance = 1000} << false
                               << "Mensual ó cada: 50 hrs. ó cada: 1000 kms.  "
                               << "Mensual ó cada: 50 hrs. ó cada: 1000 k";
    // A negative interval is printed and a zero one is left out, so the condition is "not zero"
    // rather than "above zero".
    QTest::newRow("negative hours") << plan::Schedule{.everyHours = -5} << false << "Cada: -5 hrs."
                                    << "Cada: -5 hrs.";
    QTest::newRow("nothing") << plan::Schedule{} << false << "" << "";
    // The wording for hours of use has no blank between the number and "hs.", unlike the plain
    // "100 hrs.".
    QTest::newRow("hours of use") << plan::Schedule{.everyHours = 100} << true << "Cada: 100hs. de uso"
                                  << "Cada: 100hs. de uso";
    QTest::newRow("distance of use") << plan::Schedule{.everyDistance = 500} << true << "Cada: 500 kms.  de uso"
                                     << "Cada: 500 kms.  de uso";
}

void DueRulesTest::periodText()
{
    QFETCH(plan::Schedule, row);
    QFETCH(bool, ofUse);
    const QString text = plan::listingPeriodText(row, QStringLiteral("kms."),
                                                 ofUse ? plan::CounterWords::OfUse : plan::CounterWords::Plain);
    QTEST(text, "text");
    // The cut is made here on the whole text, so listingPeriodText() itself has to return it
    // uncut.
    QTEST(text.left(38), "printed");
}

void DueRulesTest::sheetDueText_data()
{
    QTest::addColumn<plan::Schedule>("row");
    QTest::addColumn<QString>("text");
    // Hours and distance are right-aligned in nine characters, so 250 gets six blanks of padding
    // after the one that follows "las".
    QTest::newRow("all three") << plan::Schedule{.nextDate = db::dayNumber(2011, 3, 15), .nextHours = 250,
                                                 .nextDistance = 800}
                               << "El 15/03/2011 ó a las       250 hrs. ó al llegar a       800 kms.";
    QTest::newRow("hours alone") << plan::Schedule{.nextHours = 250} << "A las       250 hrs.";
    // Next hours 0 prints nothing here even with an interval, whereas overdueByHours() takes the
    // same 0 as a mark.
    QTest::newRow("an hours interval, next hours 0") << plan::Schedule{.everyHours = 100} << "";
    QTest::newRow("distance alone") << plan::Schedule{.nextDistance = 800} << "Al llegar a       800 kms.";
}

void DueRulesTest::sheetDueText()
{
    QFETCH(plan::Schedule, row);
    QTEST(plan::sheetDueText(row, QStringLiteral("kms.  ")), "text");
}

// The component line and, for a part task, the part line with its host; a record
// that is gone reads as blank values.
void DueRulesTest::listingLines()
{
    test::Fixture fixture;
    const qint32 boat = worksdata::currentBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    // The model and serial number below are set in the shared MOT buffer, so the engine has to be
    // read into it before Update writes it back.
    QVERIFY(regdata::readEngine(engine));
    MOT::MODELO = "D2-40";
    MOT::NROSERIE = "S-1";
    QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), sys::Benign);
    const qint32 leg = regdata::addLeg(engine);
    const qint32 part = worksdata::addPart(engine, 0, 0, worksdata::addPartClass(QStringLiteral("Bomba")),
                                           QStringLiteral("Jabsco"));
    const qint32 accessory = regdata::addAccessory(boat, regdata::addClass(QStringLiteral("Ecosonda")),
                                                   QStringLiteral("Garmin"));

    // One id is named per call and the others keep their defaults; the id given decides which kind
    // of line comes out.
    plan::ListingLines l = plan::listingLines({.engine = engine});
    QCOMPARE(l.component, QStringLiteral("En Motor: Motor 1 Modelo: D2-40 Serie: S-1"));
    QCOMPARE(l.part, QString());
    // The leg has no name, model or serial number, but the labels stay, which is why two blanks
    // follow "Pata:".
    l = plan::listingLines({.leg = leg});
    QCOMPARE(l.component, QStringLiteral("En Pata:  Modelo:  Serie: "));
    l = plan::listingLines({.accessory = accessory});
    QCOMPARE(l.component, QStringLiteral("En Ecosonda Marca: Garmin Modelo:  Serie: "));
    // Only the part's id is passed; the engine line comes from the host stored with the part.
    l = plan::listingLines({.part = part});
    QCOMPARE(l.part, QStringLiteral("En Bomba Marca: Jabsco Modelo:  Serie: "));
    QCOMPARE(l.component, QStringLiteral("En Motor: Motor 1 Modelo: D2-40 Serie: S-1"));
    // No engine has this id. The result keeps its labels with blank values, unlike the call with
    // no id at all, which gives empty strings.
    l = plan::listingLines({.engine = engine + 100});
    QCOMPARE(l.component, QStringLiteral("En Motor:  Modelo:  Serie: "));
    l = plan::listingLines({});
    QCOMPARE(l.component, QString());
    QCOMPARE(l.part, QString());
}

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it.
KELN_TEST_MAIN(DueRulesTest)
#include "tst_due_rules.moc"
