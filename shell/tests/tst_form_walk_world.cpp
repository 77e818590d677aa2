// The world moves under every form the walk reaches: opened on a stored record,
// each form is confirmed untouched once the data were closed and opened again (a
// new writer: a check that counted the writer would take every row for changed),
// and again with each row it read as it opened changed, or renamed, by another
// writer before its OK (testsupport/form_walk.h, Walk::worldMovesUnder). A form
// writes what the user changed in it: a value it takes from another record (a
// place's name, a club's place, a position's name, the pool's licence, a
// waypoint's place, the boat's hour meter) only when the user changed its source
// there, so an untouched OK writes no row, or says message 7 where its own record
// moved.
#include "testsupport/test_main.h"
#include "walk_sample.h"

#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"
#include "platform/ui/form_window.h"

#include <QTest>

using namespace test::walk;
using namespace shelltest;

class FormWalkWorldTest : public QObject {
    Q_OBJECT
private slots:
    void everyForm_data();
    void everyForm();
};

void FormWalkWorldTest::everyForm_data()
{
    QTest::addColumn<QString>("form");
    for (const QString& form : formsOfThisShare())
        QTest::newRow(qPrintable(form)) << form;
}

void FormWalkWorldTest::everyForm()
{
    QFETCH(QString, form);
    const Surveys& all = found();
    const auto& [state, survey] = all.states.at(all.stateOf.value(form));
    test::Fixture fixture;
    addSample();
    Driver driver(fixture, rules());
    Walk walk(driver, survey, &all.states.first().second);
    Walk filler(driver, survey);
    driver.fill = [&filler](ui::FormWindow& f) {
        filler.typeAll(f, 9, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    bringAbout(state, driver, all.states.first().second);
    driver.series << form;
    walk.reopenTheData();
    walk.okUntouched(form);
    walk.worldMovesUnder(form);
    walk.everyRowWrittenMoves(form);
    QVERIFY2(walk.problems.isEmpty(), qPrintable(walk.problems.join(QStringLiteral("\n   "))));
}

KELN_TEST_MAIN(FormWalkWorldTest)
#include "tst_form_walk_world.moc"
