// The astronomy course: page numbers from the pictures' names, the index read
// from the folder at each opening, moving in it and opening a page.
#include "routes/astronomy_pages.h"
#include "testsupport/test_main.h"

#include "boats/attachments.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>

namespace {

// The one name serves twice: callProcedure opens the window by it, and the script waits for a
// window of that name.
const QString course = QStringLiteral("BrowseScanLibroAstro");

// Makes an empty file, since these tests look at names and paths and not at pictures. mkpath
// creates the folder on first use, so a test that adds no page has no folder made for it here. A
// failed QVERIFY leaves only this helper, not the test that called it.
void addPage(const QString& name)
{
    QDir().mkpath(sys::dataPath(QStringLiteral("imagenes/py")));
    QFile file(sys::dataPath(QStringLiteral("imagenes/py/") + name));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The index as the window lists it: "page:file name" per row.
QStringList listed(ui::Window& w)
{
    auto* table = w.findChild<QTableWidget*>(QStringLiteral("pages"));
    QStringList out;
    for (int row = 0; row < table->rowCount(); ++row)
        out << table->item(row, 0)->text() + QLatin1Char(':') + table->item(row, 1)->text();
    return out;
}

int currentRow(ui::Window& w) { return w.findChild<QTableWidget*>(QStringLiteral("pages"))->currentRow(); }

} // namespace

class AstronomyCourseTest : public QObject {
    Q_OBJECT
private slots:
    // The openers set below capture a test's local list by reference, so they must be dropped
    // before another test could call one after that list is gone.
    void cleanup() { boats::setAttachmentOpener({}); }
    void pageNumber_data();
    void pageNumber();
    void indexByPageEachOpening();
    void goToAndMove();
    void longNameOpensWhole();
    void missingFolderEmptyList();
};

void AstronomyCourseTest::pageNumber_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::newRow("digits after the prefix") << "curso_astro_p_012.jpg" << 12;
    QTest::newRow("one digit") << "curso_astro_p_7.jpg" << 7;
    // The prefix curso_astro_p_ has 14 characters, so a dot in 15th place leaves no digits between
    // them and the page is 0.
    QTest::newRow("dot at the 15th character") << "curso_astro_p_.jpg" << 0;
    QTest::newRow("dot before it") << "hoja1.jpg" << 0;
    // One letter among the digits voids the number: the page is 0, not the 12 that comes before
    // the letter.
    QTest::newRow("not digits") << "curso_astro_p_12a.jpg" << 0;
    // The number ends at the first dot, so 3 is read and the rest of the name, b.jpg, does not
    // spoil it.
    QTest::newRow("the first dot") << "curso_astro_p_3.b.jpg" << 3;
    QTest::newRow("no dot") << "curso_astro_p_44" << 44;
}

void AstronomyCourseTest::pageNumber()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    QCOMPARE(routes::coursePageNumber(name), page);
}

// Pages by number whatever order the names come in; two of one number side by
// side; a second opening lists each page once.
void AstronomyCourseTest::indexByPageEachOpening()
{
    test::Fixture fixture;
    // The names are added out of order and mix numbered pages, a picture without a number and a
    // text file. The name ending in 002b has a letter after its digits and so counts as page 0.
    for (const char* name : {"curso_astro_p_10.jpg", "curso_astro_p_2.jpg", "curso_astro_p_002b.jpg",
                             "curso_astro_p_02.JPG", "portada.jpg", "notas.txt"})
        addPage(QString::fromLatin1(name));
    // Six files give five rows, as notas.txt is no picture while the upper-case .JPG is one. Page
    // 10 comes after page 2, which an order by text would reverse, and rows of one number follow
    // their file names.
    const QStringList expected{"0:curso_astro_p_002b.jpg", "0:portada.jpg", "2:curso_astro_p_02.JPG",
                               "2:curso_astro_p_2.jpg", "10:curso_astro_p_10.jpg"};
    for (int opening = 0; opening < 2; ++opening) {
        QStringList shown;
        test::WindowScript script;
        script.then(course, [&](ui::Window& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Curso de astronomía"));
            shown = listed(w);
            QCOMPARE(currentRow(w), 0);
        });
        ui::callProcedure(course);
        // The checks inside the step run only if the window opens, so a step still pending means
        // they never ran.
        QCOMPARE(script.pending(), 0);
        QCOMPARE(shown, expected);
    }
    QVERIFY(fixture.port().isEmpty());
}

void AstronomyCourseTest::goToAndMove()
{
    test::Fixture fixture;
    // Pages 1, 3, 5, 8 and 9 fill rows 0 to 4. The gaps let a page be asked for that is not there.
    for (int page : {1, 3, 5, 8, 9})
        addPage(QStringLiteral("curso_astro_p_%1.jpg").arg(page));
    test::WindowScript script;
    script.then(course, [&](ui::Window& w) {
        auto* goTo = w.findChild<QLineEdit*>(QStringLiteral("goToPage"));
        const auto go = [&](const QString& page) {
            goTo->setFocus();
            goTo->setText(page);
            QTest::keyClick(goTo, Qt::Key_Return);
        };
        go(QStringLiteral("4"));
        QCOMPARE(currentRow(w), 2);   // page 5: the first at or after 4
        go(QStringLiteral("8"));
        QCOMPARE(currentRow(w), 3);
        go(QStringLiteral("50"));
        QCOMPARE(currentRow(w), 4);   // none after: the last
        w.findChild<QToolButton*>(QStringLiteral("Go to the First Page"))->click();
        QCOMPARE(currentRow(w), 0);
        w.findChild<QToolButton*>(QStringLiteral("Go to the Next Record"))->click();
        QCOMPARE(currentRow(w), 1);
        // The first click goes from row 1 to row 0, and the second has to stay there.
        w.findChild<QToolButton*>(QStringLiteral("Go to the Prior Record"))->click();
        w.findChild<QToolButton*>(QStringLiteral("Go to the Prior Record"))->click();
        QCOMPARE(currentRow(w), 0);
        w.findChild<QToolButton*>(QStringLiteral("Go to the Last Page"))->click();
        QCOMPARE(currentRow(w), 4);
    });
    ui::callProcedure(course);
    QCOMPARE(script.pending(), 0);
}

void AstronomyCourseTest::longNameOpensWhole()
{
    test::Fixture fixture;
    const QString name = QStringLiteral("curso_astro_p_1_las_constelaciones_del_hemisferio_sur_bb.jpg");
    // Guards the test's own data: a shortened name would no longer show that long names are kept
    // whole.
    QCOMPARE(name.size(), 60);
    addPage(name);
    QStringList opened;
    boats::setAttachmentOpener([&](QWidget*, const QString& path) { opened << path; });
    test::WindowScript script;
    script.then(course, [&](ui::Window& w) {
        // The page is 0 although a 1 follows the prefix, because text follows that digit before
        // the dot.
        QCOMPARE(listed(w), QStringList{"0:" + name});   // its name, whole
        test::click(w, QStringLiteral("Ver hoja entera"));
    });
    ui::callProcedure(course);
    QCOMPARE(script.pending(), 0);
    // The opener is given the path relative to the data folder, with the name uncut.
    QCOMPARE(opened, QStringList{"imagenes/py/" + name});
}

void AstronomyCourseTest::missingFolderEmptyList()
{
    test::Fixture fixture;
    QStringList opened;
    boats::setAttachmentOpener([&](QWidget*, const QString& path) { opened << path; });
    test::WindowScript script;
    // With no rows there is no current page, so opening and moving must both do nothing: no file
    // reaches the opener and no message is shown.
    script.then(course, [&](ui::Window& w) {
        QCOMPARE(listed(w), QStringList());
        test::click(w, QStringLiteral("Ver hoja entera"));
        w.findChild<QToolButton*>(QStringLiteral("Go to the Next Page"))->click();
    });
    ui::callProcedure(course);
    QCOMPARE(script.pending(), 0);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(opened, QStringList());
}

KELN_TEST_MAIN(AstronomyCourseTest)
#include "tst_astronomy_course.moc"
