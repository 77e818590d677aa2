// The on-board library: its list by description and by kind, the button that
// opens an item, and the item form, driven as a user drives them.
#include "boats/attachments.h"
#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using sys::Benign;

namespace {

// Each name serves both to start a window with ui::callProcedure and to key its script step, so
// the two uses must stay the same string. The form is never started directly here: it is reached
// through the list's buttons.
const QString libraryList = QStringLiteral("BrowseBiblioteca");
const QString itemForm = QStringLiteral("UpdateBiblioteca");

// Fills the global BIB record and inserts it. The clear comes first so that no field keeps a value
// from the row before. A failed QCOMPARE marks the test as failed but returns only from this
// helper, so the caller carries on.
void addItem(const QString& description, const QString& type, const QString& file = {})
{
    BIBLIOTE.clear();
    BIB::DESCRIPCION = description;
    BIB::TIPOREG = type;
    BIB::FOTO = file;
    QCOMPARE(Access::BIBLIOTE.Insert(), Benign);
}

// The items as "description|type|file", by description.
QStringList items()
{
    QStringList out;
    BIBLIOTE.clear();
    // The key chosen here sets the order in which TryNext walks the rows. The loop stops at the
    // first result other than Benign, so a read error would show up as a shorter list.
    Access::BIBLIOTE.SetKey(BIB::PORDESCRI);
    while (Access::BIBLIOTE.TryNext() == Benign)
        out << BIB::DESCRIPCION.get() + QLatin1Char('|') + BIB::TIPOREG.get() + QLatin1Char('|') + BIB::FOTO.get();
    return out;
}

// The casts are unchecked: pass asList only the window of a list step and asForm only that of a
// form step.
ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }
// The search is by object name and finds hidden buttons too, which lets the empty library test ask
// whether the button is hidden.
QPushButton* openButton(ui::Window& w) { return w.findChild<QPushButton*>(QStringLiteral("openItem")); }

} // namespace

// Each test builds its Fixture first, then the rows, then the script, and only then calls the
// procedure, which returns once the windows are done. Results are therefore compared after the
// call. The steps capture locals by reference, so they must run before the test function returns.
class LibraryWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test and data row, failed ones included. The opener and the
    // chooser set by the tests hold references to locals that are gone by then, so they must not
    // stay installed.
    void cleanup()
    {
        boats::setAttachmentOpener({});
        ui::setFileChooser({});
    }
    void kindShownAndOpened_data();
    void kindShownAndOpened();
    void emptyLibraryHasNoOpenButton();
    void byKindWithItsLetter();
    void twoItemsOfOneDescriptionKept();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void fileChosenOrKept_data();
    void fileChosenOrKept();
};

// One row per kind: the stored letter, the name shown in the list's second column and the caption
// of the open button. The verb varies too: "V" gives "Ver video", "A" gives "Escuchar audio", and
// the other three start with "Editar".
void LibraryWindowsTest::kindShownAndOpened_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("text") << "T" << "Texto" << "Editar texto";
    QTest::newRow("video") << "V" << "Video" << "Ver video";
    QTest::newRow("image") << "I" << "Imagen" << "Editar imagen";
    QTest::newRow("audio") << "A" << "Audio" << "Escuchar audio";
    QTest::newRow("other") << "O" << "Otros" << "Editar objeto";
}

void LibraryWindowsTest::kindShownAndOpened()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    test::Fixture fixture;
    // The space in the file name checks that the path reaches the opener whole.
    addItem(QStringLiteral("Manual del GPS"), type, QStringLiteral("/docs/gps manual.pdf"));
    QStringList opened;
    // Collects paths instead of opening anything. The final comparison wants exactly one entry, so
    // a click that opens nothing or opens twice fails.
    boats::setAttachmentOpener([&](QWidget*, const QString& path) { opened << path; });
    test::WindowScript script;
    script.then(libraryList, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Mantenimiento de la biblioteca de a bordo"));
        QCOMPARE(asList(w).list().cellText(0, 1), name);
        QCOMPARE(openButton(w)->text(), caption);
        test::click(w, caption);
    });
    ui::callProcedure(libraryList);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(opened, QStringList{"/docs/gps manual.pdf"});
}

void LibraryWindowsTest::emptyLibraryHasNoOpenButton()
{
    test::Fixture fixture;
    test::WindowScript script;
    script.then(libraryList, [&](ui::Window& w) {
        // isHidden() tells whether the button itself was hidden, whereas isVisible() would also be
        // false just because a parent is not shown.
        QVERIFY(openButton(w)->isHidden());
        QVERIFY(asList(w).selectButton()->isHidden());   // nobody picks from the library
    });
    ui::callProcedure(libraryList);
}

void LibraryWindowsTest::byKindWithItsLetter()
{
    test::Fixture fixture;
    // The kinds are dealt so that the two orders differ. By description the rows are Alfa, Beta,
    // Delta, Gamma; by kind letter (A, I, T, V) they are Beta, Delta, Gamma, Alfa.
    addItem(QStringLiteral("Alfa"), QStringLiteral("V"));
    addItem(QStringLiteral("Beta"), QStringLiteral("A"));
    addItem(QStringLiteral("Gamma"), QStringLiteral("T"));
    addItem(QStringLiteral("Delta"), QStringLiteral("I"));
    test::WindowScript script;
    script.then(libraryList, [&](ui::Window& w) {
        ui::BrowseList& l = asList(w).list();
        QCOMPARE(l.cellText(0, 0), QStringLiteral("Alfa"));
        QLineEdit* entry = l.locatorEntry();
        QVERIFY(entry->isVisibleTo(&w));
        entry->setText(QStringLiteral("ga"));
        // setText() does not emit editingFinished, so the test emits it to make the locator
        // search. The lower case "ga" must still land on "Gamma".
        emit entry->editingFinished();
        QCOMPARE(l.cellText(l.currentIndex(), 0), QStringLiteral("Gamma"));
        // The second tab is the order by kind. It has no entry field: a letter typed in the table
        // moves to that kind, so T reaches Gamma, and the open button's caption follows the row.
        l.setCurrentTab(1);
        QVERIFY(!entry->isVisibleTo(&w));
        QCOMPARE(l.cellText(0, 0), QStringLiteral("Beta"));   // audio first
        l.tableView()->setFocus();
        QTest::keyClick(l.tableView(), Qt::Key_T);
        QCOMPARE(l.cellText(l.currentIndex(), 0), QStringLiteral("Gamma"));
        QCOMPARE(openButton(w)->text(), QStringLiteral("Editar texto"));
    });
    ui::callProcedure(libraryList);
}

// The rows have no id: a second item of one description is another item.
void LibraryWindowsTest::twoItemsOfOneDescriptionKept()
{
    test::Fixture fixture;
    test::WindowScript script;
    script.then(libraryList, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Agregar"));
        test::click(w, QStringLiteral("Agregar"));
        QCOMPARE(asList(w).list().rowCount(), 2);
    });
    // These steps are queued after the list step but play inside it, one for each "Agregar" click.
    // The file name is captured by value because the loop variable is gone when the step runs.
    for (const char* file : {"carta1.pdf", "carta2.pdf"})
        script.then(itemForm, [file](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Ingreso de objeto en la biblioteca"));
            QVERIFY(test::button(f, QStringLiteral("Archivo de texto"))->isChecked());   // a new item is a text
            test::type(asForm(f), BIB::DESCRIPCION, QStringLiteral("Cartas del Delta"));
            test::type(asForm(f), BIB::FOTO, QString::fromLatin1(file));
            test::click(f, QStringLiteral("OK"));
        });
    ui::callProcedure(libraryList);
    KELN_VERIFY_WINDOWS(script);
    // Neither form step sets the kind, so the T in both rows is the form's initial choice, saved.
    QCOMPARE(items(), QStringList({"Cartas del Delta|T|carta1.pdf", "Cartas del Delta|T|carta2.pdf"}));
}

// The expected rows also give the expected row count in the window. They end in a bar because the
// items are added without a file.
void LibraryWindowsTest::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("No keeps it") << false << QStringList{"Alfa|T|", "Beta|V|"};
    QTest::newRow("Yes deletes it") << true << QStringList{"Alfa|T|"};
}

void LibraryWindowsTest::deleteAsksFirst()
{
    QFETCH(bool, yes);
    QFETCH(QStringList, left);
    test::Fixture fixture;
    addItem(QStringLiteral("Alfa"), QStringLiteral("T"));
    addItem(QStringLiteral("Beta"), QStringLiteral("V"));
    // The answer is queued before the window opens, since the question comes up while the "Borrar"
    // click is being handled.
    fixture.port().answer({yes});
    test::WindowScript script;
    script.then(libraryList, [&](ui::Window& w) {
        // Moves from Alfa to Beta, so a deletion that took the first row would leave the wrong
        // item behind.
        asList(w).list().lineDown();
        test::click(w, QStringLiteral("Borrar"));
        QCOMPARE(asList(w).list().rowCount(), int(left.size()));
    });
    ui::callProcedure(libraryList);
    KELN_VERIFY_WINDOWS(script);
    // One message and no answer left over mean the question was asked exactly once. Without this,
    // deleting unasked would pass the "Yes" row.
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(fixture.port().pendingAnswers(), 0);
    QCOMPARE(items(), left);
}

// Each row pairs what the picker returns with the path expected in the record, which starts as
// /docs/viejo.pdf. The long path has 6 + 255 + 4 = 265 characters.
void LibraryWindowsTest::fileChosenOrKept_data()
{
    QTest::addColumn<QString>("chosen");   // empty: the picker cancelled
    QTest::addColumn<QString>("stored");
    QTest::newRow("cancelled keeps the path") << "" << "/docs/viejo.pdf";
    QTest::newRow("chosen replaces it") << "/docs/nuevo.doc" << "/docs/nuevo.doc";
    // cut to the field, the path would name a file that is not there
    QTest::newRow("longer than the field, refused") << "/docs/" + QString(255, u'x') + ".pdf" << "/docs/viejo.pdf";
}

void LibraryWindowsTest::fileChosenOrKept()
{
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    test::Fixture fixture;
    addItem(QStringLiteral("Reglamento"), QStringLiteral("T"), QStringLiteral("/docs/viejo.pdf"));
    ui::FileRequest asked;
    // Stands in for the file dialog: it keeps the request for the checks below and returns the
    // row's path at once.
    ui::setFileChooser([&](const ui::FileRequest& r) {
        asked = r;
        return chosen;
    });
    test::WindowScript script;
    script.then(libraryList, [&](ui::Window& w) { test::click(w, QStringLiteral("Cambiar")); });
    script.then(itemForm, [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Cambiar datos de objeto de biblioteca"));
        test::click(f, QStringLiteral("Imagen/Foto"));
        f.findChild<QPushButton*>(QStringLiteral("chooseFile"))->click();
        test::click(f, QStringLiteral("OK"));
    });
    ui::callProcedure(libraryList);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(asked.title, QStringLiteral("Seleccione el archivo asociado:"));
    QCOMPARE(asked.startFolder, QStringLiteral("bitacora/"));
    QCOMPARE(asked.current, QStringLiteral("/docs/viejo.pdf"));
    QCOMPARE(asked.filters.size(), 8);
    QCOMPARE(asked.filters.first(), (QPair<QString, QString>{"Textos", "*.doc"}));
    QCOMPARE(asked.filters.last(), (QPair<QString, QString>{"Otros objetos", "*.*"}));
    QCOMPARE(items(), QStringList{"Reglamento|I|" + stored});
    // Refusal is worked out from the field's own size, so the expected caption follows the field
    // if its length changes. Cancelled and short choices must raise no message.
    const bool refused = chosen.size() > BIB::FOTO.size();
    QCOMPARE(fixture.port().captions(), refused ? QStringList{QStringLiteral("Ruta demasiado larga")} : QStringList());
}

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included here, after
// the class, for the program to link.
KELN_TEST_MAIN(LibraryWindowsTest)
#include "tst_library_windows.moc"
