// The files of a voyage and of every voyage of a period, driven as a user drives
// them: the list with its preview, the form of one file and its moment within the
// voyage, and the file shown large.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "voyage_data.h"

#include "boats/attachment_panel.h"
#include "boats/attachments.h"
#include "platform/db/calendar.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/variable_entry.h"
#include "testsupport/fixture.h"
#include "testsupport/squashed.h"
#include "testsupport/window_script.h"
#include "voyages/keln3.h"
#include "voyages/voyage_files.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace voyagetest;
using voyages::Moment;

// Qt Test keeps each data column as a QVariant, so `Moment` has to be a registered metatype before
// `addColumn<Moment>` and `QFETCH(Moment, ...)` can compile. The macro must stand at global scope,
// outside the anonymous namespace below.
Q_DECLARE_METATYPE(voyages::Moment)

namespace {

// These procedure names serve twice: `ui::callProcedure` opens a window by them, and `script.then`
// ties a handler to the window of that name.
const QString filesList = QStringLiteral("BrowseViajesFot");
const QString fileForm = QStringLiteral("UpdateViajesFot");

// A voyage from 10/05 09:00 whose last leg arrives 12/05 18:30 (or whose only leg
// has not arrived, or whose second leg left 11/05 14:00 and is still under way).
struct Voyage {
    // The ids given by the database helpers. Tests build their expected rows from them instead of
    // assuming particular numbers.
    qint32 boat = 0, place = 0, voyage = 0;
};
// Which legs have arrived. It travels through the test data as an `int` and is cast back in
// `fileMomentOnTheForm`.
enum class Arrived { Both, None, FirstOnly };

// Builds the boat, place, voyage and legs, and makes the boat current through `GLO::NROINTERNO`.
// Construct a `test::Fixture` first, as each caller does. With `Both` the voyage runs from 10/05
// 09:00 to 12/05 18:30; with `FirstOnly` its last arrival is 11/05 12:00, although a second leg
// left at 14:00.
Voyage addVoyageOfThreeDays(Arrived arrived = Arrived::Both)
{
    Voyage v;
    v.boat = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
    GLO::NROINTERNO = v.boat;
    v.place = addPlace(QStringLiteral("Colonia"));
    v.voyage = addVoyage(v.boat, day(10, 5, 2026), hour(9), QStringLiteral("A Colonia"));
    if (arrived == Arrived::None) {
        // The braces stop after the departure, so the arrival place, day and hour keep their empty
        // defaults. That is how a leg still under way is written here.
        addLeg({{v.voyage, v.place, day(10, 5, 2026), hour(9)}}, false);
        return v;
    }
    addLeg({{v.voyage, v.place, day(10, 5, 2026), hour(9)}, v.place, day(11, 5, 2026), hour(12)}, false);
    if (arrived == Arrived::FirstOnly)
        addLeg({{v.voyage, v.place, day(11, 5, 2026), hour(14)}}, false);
    else
        addLeg({{v.voyage, v.place, day(11, 5, 2026), hour(14)}, v.place, day(12, 5, 2026), hour(18, 30)}, false);
    return v;
}

// Writes a small plain image into the fixture's folder and returns its full path, or an empty
// string when saving fails. The format is always PNG whatever the name says, so "X.JPG" holds PNG
// data.
QString picture(const test::Fixture& fixture, const QString& name)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = fixture.path(name);
    return image.save(path, "PNG") ? path : QString();
}

// Finds the attachment panel inside a window. The panel is a child of that window, so the
// reference must not be kept after the window is destroyed.
boats::AttachmentPanel& panel(QWidget& w)
{
    auto* p = w.findChild<boats::AttachmentPanel*>();
    Q_ASSERT(p);
    return *p;
}

// Reads one column, counted from 0, from top to bottom in the order shown. Cells are trimmed, so
// padding never matters and a file without a place gives "".
QStringList column(ui::BrowseList& l, int c)
{
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, c).trimmed();
    return out;
}

// The cast is unchecked, so pass it only windows opened as `fileForm`.
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

// Stands in for the file picker while it lives: it records each request in `asked` and returns one
// fixed answer. An empty answer plays the user cancelling.
struct Chooser {
    QList<ui::FileRequest> asked;
    explicit Chooser(QString answer)
    {
        // The installed function holds `this`, so the object must stay where it was built until
        // its destructor takes the function out again. A copy would leave the requests going to
        // the first object.
        ui::setFileChooser([this, answer](const ui::FileRequest& r) {
            asked << r;
            return answer;
        });
    }
    // There is one chooser for the whole program, and this clears it whoever set it. Two of these
    // must therefore not overlap: end the first one's scope before creating the second, or the
    // first's destructor would remove the second's answer.
    ~Chooser() { ui::setFileChooser({}); }
};

// Lists the stored file records as text, one line each: voyage, date, time, place, path. For
// voyage 3 a line could read "3 11/05/2026 12:00 1 puerto.jpg". Comparing the whole list also
// shows that no extra record was written.
QStringList storedFiles()
{
    QStringList out;
    // The count is not used; the callback is there to read the `VFT` fields of each record as it
    // is visited.
    countWhere(VIAJESFOT, [&] {
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(VFT::CODIDENTVIAJE.get())
                   .arg(ui::Picture(QStringLiteral("@d06")).format(VFT::FECHA).trimmed(),
                        ui::Picture(QStringLiteral("@T01")).format(VFT::HORA).trimmed())
                   .arg(VFT::CODLUGAR.get())
                   .arg(VFT::FOTO.get().trimmed());
        return true;
    });
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in `_data` fills
// the rows for the slot of the same name, which then runs once per row.
class VoyageFilesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test and every data row, also after a failed one. The opener
    // set in `listOfAVoyage` refers to a local list of that test, so leaving it installed would
    // let a later test write through a dead reference; a pinned clock would likewise leak into
    // later tests.
    void cleanup()
    {
        boats::setAttachmentOpener({});
        db::setNowForTests({});
    }
    void withinVoyage_data();
    void withinVoyage();
    void fileMomentOnTheForm_data();
    void fileMomentOnTheForm();
    void listOfAVoyage();
    void buttonsKeepTheirRoom();
    void pickerAndPreviewOnTheForm();
    void newFileStartsAtTheCallersPlace();
    void viewedFilesAreOnlyViewed();
    void filesOfEveryVoyage();
    void zoomFollowsTheFile_data();
    void zoomFollowsTheFile();
    void voyagesWindowOpensFilesAndEngines();
};

void VoyageFilesTest::withinVoyage_data()
{
    QTest::addColumn<Moment>("start");
    QTest::addColumn<Moment>("arrival");
    QTest::addColumn<Moment>("file");
    QTest::addColumn<bool>("within");
    // Both ends belong to the voyage: 09:00 and 18:30 themselves are within, while 08:59 and 18:31
    // are not.
    const Moment start{day(10, 5, 2026), hour(9)}, arrival{day(12, 5, 2026), hour(18, 30)};
    QTest::newRow("a minute before the start") << start << arrival << Moment{day(10, 5, 2026), hour(8, 59)} << false;
    QTest::newRow("the start") << start << arrival << start << true;
    QTest::newRow("the last arrival") << start << arrival << arrival << true;
    QTest::newRow("a minute after it") << start << arrival << Moment{day(12, 5, 2026), hour(18, 31)} << false;
    // The day decides before the hour. Midnight is earlier than 09:00 as an hour, yet 11/05 lies
    // between the two days, so comparing hours on their own would wrongly refuse it.
    QTest::newRow("a day between, at midnight") << start << arrival << Moment{day(11, 5, 2026), hour(0)} << true;
    // The same rule from outside: 23:00 is later than 09:00, but the day is already too early. In
    // the next row 01:00 is earlier than 18:30, but the day is too late.
    QTest::newRow("the day before") << start << arrival << Moment{day(9, 5, 2026), hour(23)} << false;
    QTest::newRow("the day after") << start << arrival << Moment{day(13, 5, 2026), hour(1)} << false;
    // When the voyage starts and ends on one day both hour limits apply at once, so 12:00 passes
    // while 17:01 and 08:59 each break one of them.
    const Moment sameDay{day(10, 5, 2026), hour(17)};
    QTest::newRow("one day: noon") << start << sameDay << Moment{day(10, 5, 2026), hour(12)} << true;
    QTest::newRow("one day: after arriving") << start << sameDay << Moment{day(10, 5, 2026), hour(17, 1)} << false;
    QTest::newRow("one day: before leaving") << start << sameDay << Moment{day(10, 5, 2026), hour(8, 59)} << false;
    // An empty `Moment` as arrival means that no leg has arrived. No file fits then, not even one
    // at the very start.
    QTest::newRow("no leg arrived") << start << Moment{} << start << false;
}

// Checks the rule alone, with no database or window; `fileMomentOnTheForm` checks the same limits
// through the form.
void VoyageFilesTest::withinVoyage()
{
    QFETCH(Moment, start);
    QFETCH(Moment, arrival);
    QFETCH(Moment, file);
    QFETCH(bool, within);
    QCOMPARE(voyages::withinVoyage(start, arrival, file), within);
}

void VoyageFilesTest::fileMomentOnTheForm_data()
{
    // The enum is passed as `int`, a type the data table knows without a further metatype
    // declaration.
    QTest::addColumn<int>("arrived");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("refusal");   // empty: saved
    // The second part of a refusal, added where the voyage has both limits. The bar belongs to the
    // message as the port records it, so it has to match exactly.
    const QString span = QStringLiteral("|La travesía va del 10/05/2026 09:00 al 12/05/2026 18:30.");
    QTest::newRow("10/05 08:59") << int(Arrived::Both) << "10/05/2026" << "08:59"
                                 << "El 10/05/2026 08:59 es anterior al embarque de la travesía." + span;
    QTest::newRow("10/05 09:00") << int(Arrived::Both) << "10/05/2026" << "09:00" << "";
    QTest::newRow("12/05 18:30") << int(Arrived::Both) << "12/05/2026" << "18:30" << "";
    QTest::newRow("12/05 18:31") << int(Arrived::Both) << "12/05/2026" << "18:31"
                                 << "El 12/05/2026 18:31 es posterior al último arribo de la travesía." + span;
    // With no arrival there is no span to quote, so the message explains the rule and names the
    // leg still under way instead.
    QTest::newRow("no leg arrived")
        << int(Arrived::None) << "10/05/2026" << "09:00"
        << "Ningún tramo de esta travesía arribó todavía: un archivo se agrega con un momento entre el embarque y el "
           "último arribo.|El tramo que partió el 10/05/2026 09:00 todavía no arribó: los archivos de ese tramo se "
           "agregan una vez que arribe.";
    // 15:00 falls after the second leg left at 14:00, but the last arrival is still the first
    // leg's, 11/05 12:00. The moment is thus refused as too late, and the open leg is named as the
    // reason.
    QTest::newRow("in the leg under way")
        << int(Arrived::FirstOnly) << "11/05/2026" << "15:00"
        << "El 11/05/2026 15:00 es posterior al último arribo de la travesía.|La travesía va del 10/05/2026 09:00 al "
           "11/05/2026 12:00.|El tramo que partió el 11/05/2026 14:00 todavía no arribó: los archivos de ese tramo se "
           "agregan una vez que arribe.";
    // Exactly the first leg's arrival, so it is accepted: a leg under way does not close the part
    // of the voyage already completed.
    QTest::newRow("before the leg under way") << int(Arrived::FirstOnly) << "11/05/2026" << "12:00" << "";
}

// Added from the voyage's list: the form starts at the voyage's start with no
// place; a moment outside the voyage is refused with its reason, the focus back on
// the date and nothing written; one within it is written for the voyage and listed.
void VoyageFilesTest::fileMomentOnTheForm()
{
    QFETCH(int, arrived);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, refusal);
    const bool saved = refusal.isEmpty();
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays(Arrived(arrived));
    // The list is opened by name with no arguments, so the voyage must already be in its record
    // buffer.
    QVERIFY(readVoyage(v.voyage));
    test::WindowScript script;
    // Set inside the form's handler and checked after the windows have closed. A failing
    // `QCOMPARE` in a lambda leaves only that lambda, so the outcome is also checked in the test's
    // own body.
    bool stayed = false;
    script.then(filesList, [&](ui::Window& w) {
        boats::AttachmentPanel& files = panel(w);
        // The form's handler is registered before the click on "Agregar" that opens the form; the
        // same order holds for every nested window in these tests.
        script.then(fileForm, [&](ui::Window& f) {
            ui::FormWindow& form = asForm(f);
            QCOMPARE(f.windowTitle(), QStringLiteral("Recuerdo de A Colonia"));
            QCOMPARE(test::entry(form, VFT::FECHA)->text(), QStringLiteral("10/05/2026"));
            QCOMPARE(test::entry(form, VFT::HORA)->text(), QStringLiteral("09:00"));
            QCOMPARE(test::entry(form, VFT::CODLUGAR)->text().trimmed(), QStringLiteral("0"));
            test::type(form, VFT::FECHA, date);
            test::type(form, VFT::HORA, time);
            test::type(form, VFT::FOTO, QStringLiteral("foto.jpg"));
            test::click(f, QStringLiteral("OK"));
            // A refused "OK" leaves the form open; an accepted one closes it. The path was typed
            // last, so finding the focus on the date proves that the refusal moved it there.
            stayed = f.isVisible();
            if (stayed)
                QCOMPARE(f.focusWidget(), test::entry(form, VFT::FECHA));
        });
        // The click comes back once the form is done, so the next line already sees the list as it
        // was read again.
        test::click(w, QStringLiteral("Agregar"));
        QCOMPARE(column(files.rows(), 0), saved ? QStringList{date} : QStringList());
    });
    ui::callProcedure(filesList);
    KELN_VERIFY_WINDOWS(script);
    // Compares all messages, so a saved file must raise none and a refused one exactly one.
    QCOMPARE(fixture.port().texts(), saved ? QStringList() : QStringList{refusal});
    QCOMPARE(stayed, !saved);
    const QString row = QStringLiteral("%1 %2 %3 0 foto.jpg").arg(v.voyage).arg(date, time);
    QCOMPARE(storedFiles(), saved ? QStringList{row} : QStringList());
}

// The files in the order they were stored with their time and place; the preview
// off at every opening and following the box; the open button named by the file's
// kind; the rows a folder attach added, listed on return; a delete asked first.
void VoyageFilesTest::listOfAVoyage()
{
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays();
    const QString photo = picture(fixture, QStringLiteral("X.JPG"));
    // The later date is stored first on purpose. If the list sorted by date, 10/05 would come out
    // on top and the column checks below would fail.
    addFile(v.voyage, day(11, 5, 2026), hour(10), v.place, photo);
    addFile(v.voyage, day(10, 5, 2026), hour(9), 0, QStringLiteral("diario.txt"));
    // A second voyage with the same boat and start, whose file must not show up in the list of the
    // first.
    const qint32 other = addVoyage(v.boat, day(10, 5, 2026), hour(9), QStringLiteral("Otra"));
    addFile(other, day(10, 5, 2026), hour(9), 0, QStringLiteral("ajeno.jpg"));
    QVERIFY(readVoyage(v.voyage));
    // Stale values, as if left by earlier work. On opening, the list must replace them with the
    // voyage's start and no place, as the handler checks.
    KELN3::MOD::ULTFECHA = 1;
    KELN3::MOD::ULTLUGAR = v.place;
    QStringList opened;
    // Records the paths in place of opening them, so no outside program is started by the test.
    boats::setAttachmentOpener([&](QWidget*, const QString& p) { opened << p; });
    test::WindowScript script;
    // The first opening unticks the preview box. The second runs the same checks, which pass only
    // if the box is ticked again.
    for (int opening = 0; opening < 2; ++opening) {
        script.then(filesList, [&](ui::Window& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Recuerdos de A Colonia"));
            QCOMPARE(qint32(KELN3::MOD::ULTFECHA.get()), day(10, 5, 2026));
            QCOMPARE(qint32(KELN3::MOD::ULTHORA.get()), hour(9));
            QCOMPARE(qint32(KELN3::MOD::ULTLUGAR.get()), 0);
            boats::AttachmentPanel& files = panel(w);
            ui::BrowseList& rows = files.rows();
            QCOMPARE(column(rows, 0), (QStringList{"11/05/2026", "10/05/2026"}));
            QCOMPARE(column(rows, 2), (QStringList{"10:00", "09:00"}));
            QCOMPARE(column(rows, 3), (QStringList{"Colonia", ""}));
            QCOMPARE(files.noPreviewBox()->text(), QStringLiteral("No visualizar imágenes"));
            QVERIFY(files.noPreviewBox()->isChecked());
            QVERIFY(!files.preview()->hasPicture());
            // an upper-case extension previews, but its button names no picture
            QCOMPARE(files.openButton()->text(), QStringLiteral("Editar objeto"));
            // The box says not to show images, so this click unticks it and the picture appears.
            files.noPreviewBox()->click();
            QVERIFY(files.preview()->hasPicture());
            QTest::mouseClick(files.openButton(), Qt::LeftButton);
            rows.setCurrentIndex(1);
            QVERIFY(!files.preview()->hasPicture());
            QCOMPARE(files.openButton()->text(), QStringLiteral("Editar texto"));
            QTest::mouseClick(files.openButton(), Qt::LeftButton);
        });
        ui::callProcedure(filesList);
    }
    // Two files opened in each of two openings, in the order of the clicks.
    QCOMPARE(opened, (QStringList{"X.JPG", "diario.txt", "X.JPG", "diario.txt"}));

    // a folder attached from the list shows at once; a delete asks message 9
    const QString folder = fixture.path(QStringLiteral("camara"));
    QVERIFY(QDir().mkpath(folder));
    for (const char* name : {"a.jpg", "b.jpg"}) {
        QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each file holds just its own name. Attaching goes by folder and extension here, so no
        // real image is needed.
        f.write(name);
    }
    script.then(filesList, [&](ui::Window& w) {
        boats::AttachmentPanel& files = panel(w);
        script.then(QStringLiteral("UpdateViajesFotVarias"), [&](ui::Window& f) {
            auto* entry = f.findChild<QLineEdit*>(QStringLiteral("folder"));
            entry->setText(folder);
            // `QLineEdit::setText` clears the modified flag. Setting it again makes the text count
            // as typed by the user; the extension gets the same treatment.
            entry->setModified(true);
            f.findChild<QLineEdit*>(QStringLiteral("extension"))->setText(QStringLiteral("jpg"));
            f.findChild<QLineEdit*>(QStringLiteral("extension"))->setModified(true);
            test::click(f, QStringLiteral("OK"));
        });
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("many")), Qt::LeftButton);
        // Two files were there and two came from the folder, which makes four rows.
        QCOMPARE(column(files.rows(), 0).size(), 4);
        files.rows().setCurrentIndex(0);
        // The answer has to be lined up before the click, because the question is asked during it.
        // "No" must leave the four rows alone, and "Yes" takes one away.
        fixture.port().answerNo();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(column(files.rows(), 0).size(), 4);
        fixture.port().answerYes();
        test::click(w, QStringLiteral("Eliminar"));
        // The first row was deleted and the attached files stay at the end in name order. Their
        // path is shown relative to the fixture's folder.
        QCOMPARE(column(files.rows(), 1).last(), QDir(fixture.folder()).relativeFilePath(QDir(folder).filePath("b.jpg")));
        QCOMPARE(column(files.rows(), 0).size(), 3);
    });
    ui::callProcedure(filesList);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts().first(), QStringLiteral("Se han asociado 2 archivos satisfactoriamente!"));
    // One message about the two attached files plus two delete questions, refused and accepted,
    // makes three.
    QCOMPARE(fixture.port().messages().size(), 3);   // and message 9 twice
}

// A cancelled picker keeps the path and the preview; a picked file replaces both;
// the picker starts in "bitacora" with the voyage files' filters.
// The open button, whose caption grows with the file's kind, squeezes no button of
// the row it shares with "Agregar varias fotos simultáneamente".
void VoyageFilesTest::buttonsKeepTheirRoom()
{
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays();
    // A text file first and a picture second, so that moving down one row changes the caption from
    // "Editar texto" to "Editar imagen" while the window is open.
    addFile(v.voyage, day(11, 5, 2026), hour(10), 0, QStringLiteral("diario.txt"));
    addFile(v.voyage, day(10, 5, 2026), hour(9), 0, picture(fixture, QStringLiteral("proa.jpg")));
    QVERIFY(readVoyage(v.voyage));
    test::WindowScript script;
    script.then(filesList, [&](ui::Window& w) {
        boats::AttachmentPanel& files = panel(w);
        QCOMPARE(files.openButton()->text(), QStringLiteral("Editar texto"));
        files.rows().setCurrentIndex(1);
        QCOMPARE(files.openButton()->text(), QStringLiteral("Editar imagen"));
        test::runQueuedWork();   // laid out again around the new caption
        // Gives the names of the controls that are squeezed; they are joined into the failure
        // message so that a failing run tells which ones.
        const QStringList squashed = test::squashedControls(w);
        QVERIFY2(squashed.isEmpty(), qPrintable(squashed.join(QStringLiteral("; "))));
    });
    ui::callProcedure(filesList);
    KELN_VERIFY_WINDOWS(script);
}

void VoyageFilesTest::pickerAndPreviewOnTheForm()
{
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays();
    const QString first = picture(fixture, QStringLiteral("primera.png"));
    const QString second = picture(fixture, QStringLiteral("segunda.png"));
    addFile(v.voyage, day(11, 5, 2026), hour(10), 0, first);
    QVERIFY(readVoyage(v.voyage));
    test::WindowScript script;
    script.then(filesList, [&](ui::Window& w) {
        script.then(fileForm, [&](ui::Window& f) {
            ui::FormWindow& form = asForm(f);
            auto* preview = f.findChild<ui::ImageBox*>();
            QVERIFY(preview->hasPicture());
            QPushButton* browse = nullptr;
            // Looks for the button by its "..." caption and skips any such button that has an
            // object name. If several matched, the last would be taken.
            for (QPushButton* b : f.findChildren<QPushButton*>())
                if (b->text() == QLatin1String("...") && b->objectName().isEmpty())
                    browse = b;
            QVERIFY(browse);
            {
                Chooser cancelled{QString()};
                QTest::mouseClick(browse, Qt::LeftButton);
                QCOMPARE(cancelled.asked.size(), 1);
                QCOMPARE(cancelled.asked.first().startFolder, QStringLiteral("bitacora/"));
                QCOMPARE(cancelled.asked.first().filters.first(), (QPair<QString, QString>{"JPG", "*.jpg"}));
                QCOMPARE(cancelled.asked.first().filters.last(), (QPair<QString, QString>{"Todos los archivos", "*.*"}));
            }
            // The path was given in full when the file was added, yet the form shows it by its
            // bare name, since the file lies in the fixture's folder. The picked file below is
            // shortened in the same way.
            QCOMPARE(test::entry(form, VFT::FOTO)->text(), QStringLiteral("primera.png"));
            QCOMPARE(preview->file(), QStringLiteral("primera.png"));
            Chooser picked{second};
            QTest::mouseClick(browse, Qt::LeftButton);
            QCOMPARE(test::entry(form, VFT::FOTO)->text(), QStringLiteral("segunda.png"));
            QCOMPARE(preview->file(), QStringLiteral("segunda.png"));
            QVERIFY(preview->hasPicture());
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Cambiar"));
    });
    ui::callProcedure(filesList);
    KELN_VERIFY_WINDOWS(script);
    // Only the path has changed: date, time and place are those the file was added with, and there
    // is still one record.
    QCOMPARE(storedFiles(), QStringList{QStringLiteral("%1 11/05/2026 10:00 0 %2").arg(v.voyage).arg(QStringLiteral("segunda.png"))});
}

// Called from a logbook entry's form, a new file starts at the entry's moment and
// place, so that it shows among that entry's files.
void VoyageFilesTest::newFileStartsAtTheCallersPlace()
{
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays();
    QVERIFY(readVoyage(v.voyage));
    // Plays the part of the calling form by setting the three variables a new file starts from.
    // 11/05 12:00 lies within the voyage, so the form can accept it untouched.
    KELN3::MOD::ULTFECHA = day(11, 5, 2026);
    KELN3::MOD::ULTHORA = hour(12);
    KELN3::MOD::ULTLUGAR = v.place;
    test::WindowScript script;
    script.then(fileForm, [&](ui::Window& f) {
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("placeName"))->text(), QStringLiteral("Colonia"));
        test::type(asForm(f), VFT::FOTO, QStringLiteral("puerto.jpg"));
        test::click(f, QStringLiteral("OK"));
    });
    // The form is called without a list, so the request to insert must be set by hand just before
    // the call. `GLOBALRESPONSE` then tells whether the record was completed.
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(fileForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(storedFiles(), QStringList{QStringLiteral("%1 11/05/2026 12:00 %2 puerto.jpg").arg(v.voyage).arg(v.place)});
}

// Under the view request and in the read-only list, files are browsed and opened
// but never added, changed or deleted; the read-only list sets no variable.
void VoyageFilesTest::viewedFilesAreOnlyViewed()
{
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays();
    addFile(v.voyage, day(11, 5, 2026), hour(10), v.place, QStringLiteral("a.jpg"));
    // A value no real file here has, so that the check at the end can tell that the list wrote the
    // variable.
    KELN3::MOD::ULTFECHA = 7;
    test::WindowScript script;
    for (const char* procedure : {"BrowseViajesFot", "VerViajesFot"}) {
        // Read again for each window, so the second does not depend on what the first left in the
        // buffer.
        QVERIFY(readVoyage(v.voyage));
        script.then(QString::fromLatin1(procedure), [&](ui::Window& w) {
            boats::AttachmentPanel& files = panel(w);
            QCOMPARE(w.windowTitle(), QStringLiteral("Recuerdos de A Colonia"));
            QCOMPARE(column(files.rows(), 3), QStringList{"Colonia"});
            // One handler serves both windows. The read-only list has no editing buttons at all,
            // so it ends here; the other has them and is tested further down.
            if (w.procedureName() == QLatin1String("VerViajesFot")) {
                QCOMPARE(files.noPreviewBox()->text(), QStringLiteral("No previsualizar imágenes"));
                QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("many")));
                QVERIFY(!test::button(w, QStringLiteral("Agregar")));
                QCOMPARE(files.rows().columns().last().header, QStringLiteral("Cod Ident"));
                QCOMPARE(column(files.rows(), 4), QStringList{QString::number(v.place)});
                return;
            }
            QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("many"))->isEnabled());
            // Calls each button's `click` slot directly. Qt ignores that on a disabled button, so
            // the three actions are tried without needing the buttons to be enabled.
            for (const char* b : {"Agregar", "Cambiar", "Eliminar"})
                QMetaObject::invokeMethod(test::button(w, QString::fromLatin1(b)), "click");
        });
        // The ordinary list becomes read-only through the view request, while the other is
        // read-only by itself and gets no request.
        GLOBALREQUEST = QLatin1String(procedure) == QLatin1String("BrowseViajesFot") ? sys::ViewRecord : sys::NoRequest;
        ui::callProcedure(QString::fromLatin1(procedure));
    }
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(Access::VIAJESFOT.Records(), 1);
    QCOMPARE(qint32(KELN3::MOD::ULTFECHA.get()), day(10, 5, 2026));   // set by the list, not by the viewer
}

// Every boat's voyages of the period with their files, one line per file, planned
// ones too; a voyage without files and one outside the period have none; moving
// the period reads the lines again.
void VoyageFilesTest::filesOfEveryVoyage()
{
    test::Fixture fixture;
    // Pins today to 20/05/2026, which makes the window's first period 01/05 to 20/05, as the
    // checks on its two date entries show.
    db::setNowForTests(QDateTime(db::dateOf(day(20, 5, 2026)), QTime(12, 0)));
    const qint32 gaviota = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
    const qint32 alondra = addBoat(QStringLiteral("Alondra"), "0", "0", 0);
    // Gaviota is the current boat, yet Alondra's voyage must be listed too: this window does not
    // keep to the current boat.
    GLO::NROINTERNO = gaviota;
    const qint32 late = addVoyage(gaviota, day(15, 5, 2026), hour(9), QStringLiteral("Tarde"));
    const qint32 early = addVoyage(alondra, day(3, 5, 2026), hour(9), QStringLiteral("Temprano"), voyages::kPlanned);
    const qint32 bare = addVoyage(gaviota, day(4, 5, 2026), hour(9), QStringLiteral("Sin archivos"));
    // One day before the period begins, so its file is left out until the start is moved to 30/04.
    const qint32 april = addVoyage(gaviota, day(30, 4, 2026), hour(9), QStringLiteral("Abril"));
    Q_UNUSED(bare);
    addFile(late, day(15, 5, 2026), hour(9), 0, QStringLiteral("tarde1.jpg"));
    addFile(early, day(3, 5, 2026), hour(9), 0, QStringLiteral("temprano.txt"));
    addFile(late, day(15, 5, 2026), hour(10), 0, QStringLiteral("tarde2.wav"));
    addFile(april, day(30, 4, 2026), hour(9), 0, QStringLiteral("abril.jpg"));
    // No voyage has this number. The file's own date is inside the period, but a file with no
    // voyage gives no line.
    addFile(9999, day(10, 5, 2026), hour(9), 0, QStringLiteral("huerfano.jpg"));
    test::WindowScript script;
    script.then(QStringLiteral("BrowseFotosViajes"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Recuerdos de travesías realizadas"));
        ui::BrowseList& rows = panel(w).rows();
        // Ordered by the voyage's start, not by storing: the file of 03/05 was stored second and
        // comes first. The two files of one voyage keep their order.
        QCOMPARE(column(rows, 0), (QStringList{"03/05/2026", "15/05/2026", "15/05/2026"}));
        QCOMPARE(column(rows, 2), (QStringList{"Temprano", "Tarde", "Tarde"}));
        // every boat's, each named with its boat
        QCOMPARE(column(rows, 3), (QStringList{"Alondra", "Gaviota", "Gaviota"}));
        QCOMPARE(column(rows, 4), (QStringList{"temprano.txt", "tarde1.jpg", "tarde2.wav"}));
        auto* from = w.findChild<ui::VariableEntry*>(QStringLiteral("from"));
        QCOMPARE(from->text(), QStringLiteral("01/05/2026"));
        QCOMPARE(w.findChild<ui::VariableEntry*>(QStringLiteral("to"))->text(), QStringLiteral("20/05/2026"));
        // The old date is selected so that typing replaces it, and Return accepts the new one, on
        // which the lines are read again.
        from->setFocus();
        from->selectAll();
        test::typeText(from, QStringLiteral("30/04/2026"));
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(column(rows, 4), (QStringList{"abril.jpg", "temprano.txt", "tarde1.jpg", "tarde2.wav"}));
    });
    ui::callProcedure(QStringLiteral("BrowseFotosViajes"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

void VoyageFilesTest::zoomFollowsTheFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");   // empty: the open button hidden
    QTest::addColumn<bool>("zoom");
    QTest::newRow("txt") << "nota.txt" << "Editar texto" << false;
    QTest::newRow("wav") << "ola.wav" << "Repr. video/sonido" << false;
    QTest::newRow("jpg") << "foto.jpg" << "Editar imagen" << true;
    // An extension of no known kind still gets the zoom button, though its open button says
    // "Editar objeto" and not "Editar imagen".
    QTest::newRow("xyz") << "carta.xyz" << "Editar objeto" << true;
    // With no path there is nothing to open or enlarge, so both buttons are hidden.
    QTest::newRow("blank") << "" << "" << false;
}

// "Zoom de la foto" shows for pictures and files of no known kind and opens the
// highlighted file large, with its note, under the voyage's name.
void VoyageFilesTest::zoomFollowsTheFile()
{
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QFETCH(bool, zoom);
    test::Fixture fixture;
    db::setNowForTests(QDateTime(db::dateOf(day(20, 5, 2026)), QTime(12, 0)));
    const qint32 boat = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
    const qint32 voyage = addVoyage(boat, day(15, 5, 2026), hour(9), QStringLiteral("Tarde"));
    addFile(voyage, day(15, 5, 2026), hour(9), 0, path);
    // `addFile` takes no note, so the record is fetched again and updated with one. The buffer is
    // cleared first so that no leftover field takes part in the search; the voyage has just this
    // one file.
    VIAJESFOT.clear();
    VFT::CODIDENTVIAJE = voyage;
    QCOMPARE(Access::VIAJESFOT.Fetch(VFT::PORCODIGO), sys::Benign);
    VFT::NOTA = QStringLiteral("Llegando");
    QCOMPARE(Access::VIAJESFOT.Update(test::versionNow(Access::VIAJESFOT)), sys::Benign);
    test::WindowScript script;
    script.then(QStringLiteral("BrowseFotosViajes"), [&](ui::Window& w) {
        boats::AttachmentPanel& files = panel(w);
        QCOMPARE(files.openButton()->isVisible(), !caption.isEmpty());
        if (!caption.isEmpty())
            QCOMPARE(files.openButton()->text(), caption);
        QCOMPARE(files.zoomButton()->text(), QStringLiteral("Zoom de la foto"));
        QCOMPARE(files.zoomButton()->isVisible(), zoom);
        // The rows without a zoom button end here, so no handler is left waiting for a window that
        // never opens.
        if (!zoom)
            return;
        script.then(QStringLiteral("VerFotosTravesia"), [&](ui::Window& z) {
            QCOMPARE(z.windowTitle(), QStringLiteral("Foto de la travesía Tarde"));
            QCOMPARE(z.findChild<ui::ImageBox*>()->file(), path);
            QCOMPARE(z.findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("Llegando"));
            QVERIFY(!test::button(z, QStringLiteral("Ver imagen completa")));
            test::click(z, QStringLiteral("Cerrar"));
        });
        QTest::mouseClick(files.zoomButton(), Qt::LeftButton);
    });
    ui::callProcedure(QStringLiteral("BrowseFotosViajes"));
}

// The voyages window's "Fotos y notas" and "Uso de motores" open the voyage's
// files and engine uses, with the voyage under the cursor in its buffer.
void VoyageFilesTest::voyagesWindowOpensFilesAndEngines()
{
    test::Fixture fixture;
    const qint32 boat = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Gaviota";
    // Dated today because the clock is not pinned in this test, so the voyage falls on the current
    // day whenever it runs.
    addVoyage(boat, db::today(), hour(9), QStringLiteral("Hoy"));
    test::WindowScript script;
    script.then(QStringLiteral("BrowseViajesCab"), [&](ui::Window& w) {
        script.then(filesList, [](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Recuerdos de Hoy"));
        });
        test::click(w, QStringLiteral("Fotos y notas"));
        // Registered after the first click has come back, so the files window is already done when
        // the engine window is expected.
        script.then(QStringLiteral("Usomotsec"), [](ui::Window& u) {
            QCOMPARE(u.findChild<QLineEdit*>(QStringLiteral("voyage"))->text(), QStringLiteral("Hoy"));
        });
        test::click(w, QStringLiteral("Uso de motores"));
    });
    ui::callProcedure(QStringLiteral("BrowseViajesCab"));
    KELN_VERIFY_WINDOWS(script);
    // The order of opening shows that each button led to its own window, with nothing else in
    // between.
    QCOMPARE(script.opened(), (QStringList{"BrowseViajesCab", "BrowseViajesFot", "Usomotsec"}));
    QVERIFY(fixture.port().isEmpty());
}

KELN_TEST_MAIN(VoyageFilesTest)
#include "tst_voyage_files.moc"
