// The files of places and waterways, the place detail window and the waterways
// window, driven as a user drives them.
#include "place_data.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_main.h"

#include "boats/attachment_panel.h"
#include "boats/attachments.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/squashed.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTest>

using sys::Benign;

namespace {

// Writes through the shared record of LUGMAPAS: the fields are filled and Insert() stores what
// they hold, so a call overwrites whatever file record was current. The place is not looked up
// first, and placeFormFilesTab uses that to store a file under an id with no place. A failed
// QCOMPARE marks the test failed but returns from this helper only, so the caller runs on.
void addPlaceFile(qint32 place, const QString& path, const QString& note)
{
    // Emptied first so that no value of the previous record is stored along with the new one.
    LUGMAPAS.clear();
    LGM::CODIDENTVIAJE = place;
    LGM::FOTO = path;
    LGM::NOTA = note;
    QCOMPARE(Access::LUGMAPAS.Insert(), Benign);
}

// The waterway counterpart of addPlaceFile, with the same effects: the shared RIOSMAPA record is
// overwritten, and a failed insert ends the helper but not its caller.
void addChart(qint32 river, const QString& path, const QString& note)
{
    RIOSMAPA.clear();
    RMP::CODIDENTRIO = river;
    RMP::FOTO = path;
    RMP::OBSERVACIONES = note;
    QCOMPARE(Access::RIOSMAPA.Insert(), Benign);
}

// Makes a real image on disk for the tests that need hasPicture() to be true. QImage takes the
// format from the suffix of the name, so the name needs one it can write, such as .png. If saving
// fails the result is an empty path.
QString picture(const test::Fixture& fixture, const QString& name)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const QString path = fixture.path(name);
    return image.save(path) ? path : QString();
}

// The files tab of a form, brought forward as the user does to see it.
boats::AttachmentPanel& filesTab(ui::Window& w)
{
    // The cast is unchecked, so only form windows may be passed. The files tab is taken to be the
    // last one, and the panel is found by its type, which is enough as long as the form holds a
    // single one.
    QTabWidget* tabs = static_cast<ui::FormWindow&>(w).tabWidget();
    tabs->setCurrentIndex(tabs->count() - 1);
    return *w.findChild<boats::AttachmentPanel*>();
}

// Finds the files panel by type, for windows that have no tabs to bring forward first. The window
// must contain one.
boats::AttachmentPanel& panel(QWidget& w)
{
    auto* p = w.findChild<boats::AttachmentPanel*>();
    Q_ASSERT(p);
    return *p;
}

// Reads a whole column from top to bottom, so that one comparison covers the number of rows, their
// order and their text. Cells are trimmed, so padding in a cell never matters to a test.
QStringList column(ui::BrowseList& l, int c = 0)
{
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, c).trimmed();
    return out;
}

// Looked up by object name because the waterways window holds two lists, its own of waterways and
// this one of places; a search by type alone could give either.
ui::BrowseList& placesOf(ui::Window& w)
{
    return *w.findChild<ui::BrowseList*>(QStringLiteral("places"));
}

// An unchecked downcast: pass it only windows built as list windows, as the waterways window is
// here.
ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }

// Finds the row by the exact text of its first column, so a test need not know the row number,
// which changes with the order shown. With equal texts the first row wins. When the text is
// missing the test is marked failed and the highlight stays where it was, but the caller goes on.
void highlight(ui::BrowseList& l, const QString& text)
{
    const int row = int(column(l).indexOf(text));
    QVERIFY2(row >= 0, qPrintable(text));
    l.setCurrentIndex(row);
}

// Both counts in one string, places before their files: "2/1" means two places and one file. A
// single comparison then shows a change in either table.
QString placeRecords()
{
    return QString::number(Access::LUGARES.Records()) + QLatin1Char('/') + QString::number(Access::LUGMAPAS.Records());
}

// Places the file picker answers: a path, or empty as when cancelled.
struct Chooser {
    // Copies of the requests in the order they came, so a test can check what the form asked for
    // after the click has returned.
    QList<ui::FileRequest> asked;
    // The installed function keeps a pointer to this object and gives the same answer to every
    // request. The object must therefore stay where it is, neither copied nor moved, for as long
    // as the picker may be called.
    explicit Chooser(QString answer)
    {
        ui::setFileChooser([this, answer](const ui::FileRequest& r) {
            asked << r;
            return answer;
        });
    }
    // Takes the function away again, since it would otherwise write to an object that no longer
    // exists. Each test handler makes its own Chooser in a local scope for this reason.
    ~Chooser() { ui::setFileChooser({}); }
};

} // namespace

// Qt Test runs each private slot as a test, apart from cleanup() and the slots ending in _data,
// which supply the rows for the test of the same name. The tests share no members: each makes its
// own fixture and records. Most queue handlers on a WindowScript, set the current records and
// GLOBALREQUEST, call a procedure by name, and check results once the call has returned.
class PlaceFilesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test and every data row, also when one fails halfway. The openers set by
    // the tests hold references to their local lists, so they must not outlive the test.
    void cleanup() { boats::setAttachmentOpener({}); }
    void buttonsFollowTheFile_data();
    void buttonsFollowTheFile();
    void previewOffAtEveryOpening();
    void fileForms_data();
    void fileForms();
    void cancelledNewPlaceTakesItsFiles();
    void placeFormFilesTab();
    void filesOfEveryPlace();
    void chartsOfEveryWaterway();
    void fullPictureOpensTheFile_data();
    void fullPictureOpensTheFile();
    void detailRefusesRequests_data();
    void detailRefusesRequests();
    void detailShowsThePlace();
    void waterwaysFollowTheHighlight();
    void waterwayListings_data();
    void waterwayListings();
    void waterwaySelectAndClose();
    void waterwayDeletes();
};

// The expected caption depends on the suffix of the path alone; none of these files exists on
// disk. A suffix of no known kind, such as .kap or .xyz, still gets the general caption and the
// zoom, whereas text and sound files get no zoom.
void PlaceFilesTest::buttonsFollowTheFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");   // empty: hidden
    QTest::addColumn<bool>("zoom");
    // A row without a path has nothing to open, so both buttons must be hidden.
    QTest::newRow("blank") << "" << "" << false;
    QTest::newRow("pdf") << "carta.pdf" << "Editar texto" << false;
    QTest::newRow("jpg") << "foto.jpg" << "Editar imagen" << true;
    QTest::newRow("midi") << "himno.mid" << "Repr. video/sonido" << false;
    QTest::newRow("chart of no known kind") << "carta.kap" << "Editar objeto" << true;
    QTest::newRow("text") << "nota.txt" << "Editar texto" << false;
    QTest::newRow("sound") << "ola.wav" << "Repr. video/sonido" << false;
    QTest::newRow("unknown") << "x.xyz" << "Editar objeto" << true;
}

// In every files window the open and zoom buttons follow the highlighted row,
// squeezing no other button, and the zoom shows that row's file through its
// procedure.
void PlaceFilesTest::buttonsFollowTheFile()
{
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QFETCH(bool, zoom);
    test::Fixture fixture;
    const qint32 place = placetest::addPlace({"Colonia", "P"});
    const qint32 river = placetest::addRiver(QStringLiteral("Uruguay"));
    // The first row is a .jpg in every list, which shows both buttons. The file under test is the
    // second row, so moving between the two makes the buttons change whenever the kinds differ.
    addPlaceFile(place, QStringLiteral("primero.jpg"), QStringLiteral("Primero"));
    addPlaceFile(place, path, QStringLiteral("El archivo"));
    addChart(river, QStringLiteral("primero.jpg"), QStringLiteral("Primero"));
    addChart(river, path, QStringLiteral("El archivo"));
    QStringList opened;
    boats::setAttachmentOpener([&](QWidget*, const QString& p) { opened << p; });
    // Each list procedure with the window its zoom button opens. The lists of place files share
    // one zoom window and the lists of charts share the other.
    const struct {
        const char* list;
        const char* zoomWindow;
    } windows[] = {{"BrowseLugFotos", "VerLugMapa"},
                   {"BrowseFotosLugares", "VerLugMapa"},
                   {"BrowseCartasRios", "VerRiosMapa"},
                   {"BrowseRiosMapa", "VerRiosMapa"}};
    for (const auto& w : windows) {
        // The lists of a single place or waterway take it from the current record. Both records
        // are read again on every turn, so it does not matter what the previous window left in
        // them.
        placetest::readPlace(place);
        RIO::CODIDENTRIO = river;
        QCOMPARE(Access::RIOS.Fetch(RIO::PORCODIGO), Benign);
        test::WindowScript script;
        QString zoomedFile;
        // The handler runs when the window opens, inside callProcedure() below. A failed check in
        // it returns from the handler only, which is why the result is carried out in zoomedFile
        // and compared after the call.
        script.then(QString::fromLatin1(w.list), [&](ui::Window& v) {
            boats::AttachmentPanel& files = panel(v);
            files.rows().setCurrentIndex(1);
            QCOMPARE(files.openButton()->isVisible(), !caption.isEmpty());
            if (!caption.isEmpty())
                QCOMPARE(files.openButton()->text(), caption);
            QCOMPARE(files.zoomButton()->isVisible(), zoom);
            // The caption of the zoom button is the same for every kind of file, so it is checked
            // even while the button is hidden.
            QCOMPARE(files.zoomButton()->text(), QStringLiteral("Zoom de la imagen"));
            files.rows().setCurrentIndex(0);   // back and forth: the buttons follow
            QVERIFY(files.zoomButton()->isVisible());
            files.rows().setCurrentIndex(1);
            QCOMPARE(files.zoomButton()->isVisible(), zoom);
            // the buttons that show squeeze none of the row
            test::runQueuedWork();
            // Qt redoes layouts through posted events, so the queued work has to run first;
            // measured earlier, the buttons would still have the sizes of the previous row.
            const QStringList squashed = test::squashedControls(v);
            QVERIFY2(squashed.isEmpty(), qPrintable(squashed.join(QStringLiteral("; "))));
            // The list is shared by the four windows. Emptied here, it can be compared with
            // exactly the one path this click must open.
            opened.clear();
            if (!caption.isEmpty()) {
                QTest::mouseClick(files.openButton(), Qt::LeftButton);
                QCOMPARE(opened, QStringList{path});
            }
            if (!zoom)
                return;
            // Queued just before the click, because the zoom window opens and closes while the
            // click is being handled. For rows without zoom the handler has already returned, so
            // no window is left waiting in the script.
            script.then(QString::fromLatin1(w.zoomWindow), [&](ui::Window& z) {
                zoomedFile = z.findChild<ui::ImageBox*>()->file();
                test::click(z, QStringLiteral("Cerrar"));
            });
            QTest::mouseClick(files.zoomButton(), Qt::LeftButton);
            QVERIFY(files.zoomButton()->isVisible());   // and after the zoom's refresh
        });
        ui::callProcedure(QString::fromLatin1(w.list));
        KELN_VERIFY_WINDOWS(script);
        // Stays empty when the kind has no zoom, since nothing then sets it.
        QCOMPARE(zoomedFile, zoom ? path : QString());
    }
    // Looking, opening and zooming must not put a single message to the user.
    QVERIFY(fixture.port().isEmpty());
}

// Every list opens with the preview off and shows the picture once unticked; the
// zoom window shows it whatever the list's box says; an empty list zooms nothing.
void PlaceFilesTest::previewOffAtEveryOpening()
{
    test::Fixture fixture;
    const QString photo = picture(fixture, QStringLiteral("muelle.png"));
    const qint32 place = placetest::addPlace({"Colonia", "P"});
    const qint32 bare = placetest::addPlace({"Sin archivos", "I"});
    addPlaceFile(place, photo, QStringLiteral("El muelle"));
    test::WindowScript script;
    // The first turn leaves the box unticked, so the second shows that the setting is not carried
    // over from one opening to the next.
    for (int opening = 0; opening < 2; ++opening) {
        placetest::readPlace(place);
        script.then(QStringLiteral("BrowseLugFotos"), [&](ui::Window& w) {
            boats::AttachmentPanel& files = panel(w);
            QVERIFY(files.noPreviewBox()->isChecked());
            QVERIFY(!files.preview()->hasPicture());
            // The zoom is opened while the box is still ticked and the preview is empty, so the
            // picture found in it cannot depend on the preview.
            script.then(QStringLiteral("VerLugMapa"), [&](ui::Window& z) {
                QCOMPARE(z.windowTitle(), QStringLiteral("Imagen de Colonia"));
                QVERIFY(z.findChild<ui::ImageBox*>()->hasPicture());
                QCOMPARE(z.findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("El muelle"));
            });
            QTest::mouseClick(files.zoomButton(), Qt::LeftButton);
            files.noPreviewBox()->click();   // unticked: left so as the window closes
            QVERIFY(files.preview()->hasPicture());
            // The record holds the path as picture() returned it, while the preview reports it
            // relative to the fixture's folder, so the expected value is worked out the same way.
            QCOMPARE(files.preview()->file(), QDir(fixture.folder()).relativeFilePath(photo));
        });
        ui::callProcedure(QStringLiteral("BrowseLugFotos"));
    }
    placetest::readPlace(bare);
    script.then(QStringLiteral("BrowseLugFotos"), [&](ui::Window& w) {
        boats::AttachmentPanel& files = panel(w);
        QVERIFY(!files.openButton()->isVisible());
        QVERIFY(!files.zoomButton()->isVisible());
        // A simulated mouse click is meant for a visible button. Invoking the slot directly
        // reaches the button's action even while it is hidden, which is the case to test.
        QMetaObject::invokeMethod(files.zoomButton(), "click");   // hidden, and nothing to zoom into
    });
    ui::callProcedure(QStringLiteral("BrowseLugFotos"));
    // The lists opened on Colonia are each followed by their zoom. The last one, on the place
    // without files, is not, which proves that the invoked click opened nothing.
    QCOMPARE(script.opened(), (QStringList{"BrowseLugFotos", "VerLugMapa", "BrowseLugFotos", "VerLugMapa",
                                           "BrowseLugFotos"}));
}

void PlaceFilesTest::fileForms_data()
{
    // The filters are compared in order and letter by letter, and the forms differ: the waterway
    // form spells "*.BMP" in capitals and puts "*.gif" before "*.pcx", the place form the other
    // way round.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("insertTitle");
    QTest::addColumn<QStringList>("filters");
    QTest::newRow("place") << "BrowseLugFotos" << "UpdateLugmapas" << "Ingreso de archivos asociados"
                           << QStringList{"*.jpg", "*.bmp", "*.pcx", "*.gif", "*.doc", "*.wav", "*.avi", "*.*"};
    QTest::newRow("waterway") << "BrowseCartasRios" << "UpdateRiosMapa" << "Carta relacionada al Uruguay"
                              << QStringList{"*.jpg", "*.BMP", "*.gif", "*.pcx", "*.doc", "*.wav", "*.avi", "*.*"};
}

// The chosen file replaces the path; a cancelled picker keeps it (a change must
// not lose its link); a delete asks first and No keeps the row.
void PlaceFilesTest::fileForms()
{
    QFETCH(QString, list);
    QFETCH(QString, form);
    QFETCH(QString, insertTitle);
    QFETCH(QStringList, filters);
    test::Fixture fixture;
    // The form's name decides which table the rest of the test works on; the steps are the same
    // for both.
    const bool place = form == QLatin1String("UpdateLugmapas");
    // The fields have different types, so one is cast to the common base to give the conditional a
    // single type. The reference then binds to the field itself and not to a copy, as
    // test::entry() needs to find the entry of that field.
    db::TextField& path = place ? static_cast<db::TextField&>(LGM::FOTO) : RMP::FOTO;
    db::FileManager& files = place ? Access::LUGMAPAS : Access::RIOSMAPA;
    const qint32 colonia = placetest::addPlace({"Colonia", "P"});
    const qint32 uruguay = placetest::addRiver(QStringLiteral("Uruguay"));
    placetest::readPlace(colonia);
    RIO::CODIDENTRIO = uruguay;
    QCOMPARE(Access::RIOS.Fetch(RIO::PORCODIGO), Benign);
    // Only a path: the file is not created, so the form must accept the picker's answer without
    // the file being there.
    const QString chosen = fixture.path(QStringLiteral("bitacora/carta.jpg"));

    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        ui::BrowseList& rows = panel(w).rows();
        script.then(form, [&](ui::Window& f) {
            QCOMPARE(f.windowTitle(), insertTitle);
            if (place)
                QCOMPARE(f.findChild<QLabel*>(QStringLiteral("place"))->text(), QStringLiteral("Colonia"));
            Chooser picker(chosen);
            test::click(f, QStringLiteral("..."));
            QCOMPARE(picker.asked.size(), 1);
            // With no path entered yet the picker starts in the folder for attachments.
            QCOMPARE(picker.asked[0].startFolder, QStringLiteral("bitacora/"));
            QStringList shown;
            for (const auto& [name, pattern] : picker.asked[0].filters) {
                shown << name;
                // The name shown may contain capitals but the pattern is in lower case: "*.BMP"
                // goes with "*.bmp".
                QCOMPARE(pattern, name.toLower());
            }
            QCOMPARE(shown, filters);
            // The picker answered with a full path below the fixture's folder; the form keeps just
            // the part relative to it.
            QCOMPARE(test::entry(static_cast<ui::FormWindow&>(f), path)->text(), QStringLiteral("bitacora/carta.jpg"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Agregar"));
        // The form was opened, filled and accepted within the click above, so the list already
        // shows the new row. Column 1 holds the path, column 0 the note.
        QCOMPARE(column(rows, 1), QStringList{QStringLiteral("bitacora/carta.jpg")});

        script.then(form, [&](ui::Window& f) {
            // The braces matter: with round brackets the line would declare a function, no picker
            // would be installed, and the next check would not compile.
            Chooser cancelled{QString()};
            test::click(f, QStringLiteral("..."));
            QCOMPARE(cancelled.asked.size(), 1);
            QCOMPARE(cancelled.asked[0].current, QStringLiteral("bitacora/carta.jpg"));   // opens where the file is
            QCOMPARE(test::entry(static_cast<ui::FormWindow&>(f), path)->text(), QStringLiteral("bitacora/carta.jpg"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Cambiar"));
        QCOMPARE(column(rows, 1), QStringList{QStringLiteral("bitacora/carta.jpg")});

        // Answers are given before the click, since the question is asked and answered while the
        // click is being handled.
        fixture.port().answerNo();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Confirmar Borrado"));
        QCOMPARE(rows.rowCount(), 1);
        fixture.port().answerYes();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(rows.rowCount(), 0);
    });
    ui::callProcedure(list);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(files.Records(), 0);
    // One question for each click on Eliminar; adding and changing must not ask anything.
    QCOMPARE(fixture.port().messages().size(), 2);
}

// Files attached to a new place before its first OK go with it when it is cancelled.
void PlaceFilesTest::cancelledNewPlaceTakesItsFiles()
{
    test::Fixture fixture;
    placetest::addPlace({"Existente", "P"});
    // In a fresh fixture the first place gets id 1, which is relied on here and again in the last
    // check.
    addPlaceFile(1, QStringLiteral("queda.jpg"), QStringLiteral("Queda"));
    test::WindowScript script;
    script.then(QStringLiteral("ActuLugares"), [&](ui::Window& f) {
        test::type(static_cast<ui::FormWindow&>(f), LUG::NOMBRE, QStringLiteral("Nuevo"));
        boats::AttachmentPanel& files = filesTab(f);
        script.then(QStringLiteral("UpdateLugmapas"), [&](ui::Window& m) {
            test::type(static_cast<ui::FormWindow&>(m), LGM::FOTO, QStringLiteral("plano.pdf"));
            test::click(m, QStringLiteral("OK"));
        });
        test::click(f, QStringLiteral("Agregar"));
        // The list's first column is the note, which was left blank, so one row with an empty text
        // is expected and not an empty list.
        QCOMPARE(column(files.rows()), QStringList{""});
        // Two places although OK was never pressed: the new place is already stored so that its
        // file has a place to belong to. That is why cancelling has something to remove.
        QCOMPARE(placeRecords(), QStringLiteral("2/2"));
        fixture.port().answerYes();   // the changes are lost
        test::click(f, QStringLiteral("Cancelar"));
    });
    // Tells the form what to do and has to be set before the call; the outcome comes back in
    // GLOBALRESPONSE.
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(QStringLiteral("ActuLugares"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    // The counts alone would not tell which place was left, so the next line reads the one that
    // was there before.
    QCOMPARE(placeRecords(), QStringLiteral("1/1"));
    QVERIFY(placetest::readPlace(1));
}

// The form's files tab: the rows in stored order, the form's values as typed kept
// across the calls, and nothing to add or change under the view request.
void PlaceFilesTest::placeFormFilesTab()
{
    test::Fixture fixture;
    const qint32 place = placetest::addPlace({"Colonia", "P"});
    // b.jpg is stored before a.pdf, so a list sorted by path would fail the test. The note of 300
    // letters is longer than a list cell shows.
    addPlaceFile(place, QStringLiteral("b.jpg"), QString(300, QLatin1Char('n')));
    addPlaceFile(place, QStringLiteral("a.pdf"), QStringLiteral("Segundo"));
    // Belongs to an id just past the only place and must not appear in its list.
    addPlaceFile(place + 1, QStringLiteral("ajeno.jpg"), QStringLiteral("Ajeno"));
    test::WindowScript script;
    placetest::readPlace(place);
    script.then(QStringLiteral("ActuLugares"), [&](ui::Window& f) {
        auto& form = static_cast<ui::FormWindow&>(f);
        QTabWidget* tabs = form.tabWidget();
        QCOMPARE(tabs->tabText(tabs->count() - 1), QStringLiteral("Textos, cartas, fotos, videos y sonidos asociados"));
        boats::AttachmentPanel& files = filesTab(f);
        // The first note is cut to 255 of its 300 letters, and the row of the other id is absent.
        QCOMPARE(column(files.rows()), (QStringList{QString(255, QLatin1Char('n')), "Segundo"}));
        // Typed but not yet saved. From here on the entry and the stored record differ, which lets
        // the windows opened from the form show which of the two they use.
        test::type(form, LUG::NOMBRE, QStringLiteral("Colonia del Sacramento"));
        files.rows().setCurrentIndex(0);
        // the buttons that show with a picture show whole, though the form opened without them
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QPushButton* b : {files.openButton(), files.zoomButton()}) {
            QVERIFY(b->isVisible());
            // A button narrower than its size hint would cut its caption, which being visible does
            // not rule out.
            QVERIFY2(b->width() >= b->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(b->text()).arg(b->width()).arg(b->sizeHint().width())));
        }
        script.then(QStringLiteral("VerLugMapa"), [](ui::Window& z) {
            // The zoom names the place as typed in the form, ahead of any saving.
            QCOMPARE(z.windowTitle(), QStringLiteral("Imagen de Colonia del Sacramento"));
        });
        QTest::mouseClick(files.zoomButton(), Qt::LeftButton);
        script.then(QStringLiteral("UpdateLugmapas"), [](ui::Window& m) {
            QCOMPARE(m.windowTitle(), QStringLiteral("Cambio de archivos asociados"));
            // The file form, in contrast, shows the name as stored, since the new one has not been
            // saved yet.
            QCOMPARE(m.findChild<QLabel*>(QStringLiteral("place"))->text(), QStringLiteral("Colonia"));
        });
        test::click(f, QStringLiteral("Cambiar"));
        // Neither window may have put the stored name back into the entry; the OK that follows
        // saves what stands there.
        QCOMPARE(test::entry(form, LUG::NOMBRE)->text(), QStringLiteral("Colonia del Sacramento"));
        test::click(f, QStringLiteral("OK"));
    });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(QStringLiteral("ActuLugares"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(placetest::readPlace(place));
    QCOMPARE(LUG::NOMBRE.get(), QStringLiteral("Colonia del Sacramento"));

    script.then(QStringLiteral("ActuLugares"), [&](ui::Window& f) {
        boats::AttachmentPanel& files = filesTab(f);
        QVERIFY(!files.list().insertButton()->isEnabled());
        QVERIFY(!files.list().changeButton()->isEnabled());
        // Goes past the disabled buttons, because a key can reach the same call. No window is
        // queued for it, and the last opened window must still be the form itself.
        files.list().callForm(sys::InsertRecord);   // as the Insert key would
        files.list().callForm(sys::ChangeRecord);
    });
    GLOBALREQUEST = sys::ViewRecord;
    ui::callProcedure(QStringLiteral("ActuLugares"));
    QCOMPARE(script.opened().last(), QStringLiteral("ActuLugares"));
}

// Every file of every place by place name, a place's files together; the details
// show the row's place.
void PlaceFilesTest::filesOfEveryPlace()
{
    test::Fixture fixture;
    const qint32 zarate = placetest::addPlace({"Zárate", "E"});
    const qint32 colonia = placetest::addPlace({"Colonia", "B"});
    const qint32 ancla = placetest::addPlace({"Ancla", "Y"});
    // Stored with the places mixed and against the order of their names, so the grouping checked
    // below has to come from the list.
    addPlaceFile(zarate, QStringLiteral("z1.jpg"), QStringLiteral("Z uno"));
    addPlaceFile(ancla, QStringLiteral("a1.jpg"), QStringLiteral("A uno"));
    addPlaceFile(zarate, QStringLiteral("z2.jpg"), QStringLiteral("Z dos"));
    addPlaceFile(zarate, QStringLiteral("z3.jpg"), QStringLiteral("Z tres"));
    // Colonia has no files and serves as the place that must not show up in the list at all.
    Q_UNUSED(colonia);
    test::WindowScript script;
    script.then(QStringLiteral("BrowseFotosLugares"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Lista de imágenes, fotos y archivos asociados"));
        boats::AttachmentPanel& files = panel(w);
        ui::BrowseList& rows = files.rows();
        QCOMPARE(rows.columns()[0].header, QStringLiteral("Nombre del lugar"));
        // Ancla comes first though it was stored last, and the files of Zárate keep their stored
        // order: z1, z2, z3.
        QCOMPARE(column(rows), (QStringList{"Ancla", "Zárate", "Zárate", "Zárate"}));
        QCOMPARE(column(rows, 1), (QStringList{"a1.jpg", "z1.jpg", "z2.jpg", "z3.jpg"}));
        // The list spans all places, so it has no buttons to add, change or delete: the pointers
        // are null, not just disabled.
        QVERIFY(!files.list().insertButton() && !files.list().changeButton() && !files.list().deleteButton());
        rows.setCurrentIndex(2);
        QCOMPARE(files.fileName()->text(), QStringLiteral("z2.jpg"));
        auto* types = w.findChild<QGroupBox*>(QStringLiteral("types"));
        // Row 2 belongs to Zárate, stored with type "E", which the panel shows as Embarcadero.
        QVERIFY(qobject_cast<QRadioButton*>(test::button(*types, QStringLiteral("Embarcadero")))->isChecked());
        script.then(QStringLiteral("VerDetalleLugar"), [](ui::Window& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Detalles del lugar"));
            QCOMPARE(test::entry(static_cast<ui::FormWindow&>(d), LUG::NOMBRE)->text(), QStringLiteral("Zárate"));
        });
        test::click(w, QStringLiteral("Ver detalles del Lugar"));
        // Coming back from the details must leave the highlight on the same row.
        QCOMPARE(rows.currentIndex(), 2);
    });
    ui::callProcedure(QStringLiteral("BrowseFotosLugares"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

// Every chart by waterway id: two waterways of one name (as a release before the
// name rule stored them) are two blocks; a long note is cut in the list and whole
// below it.
void PlaceFilesTest::chartsOfEveryWaterway()
{
    test::Fixture fixture;
    const qint32 first = placetest::addRiver(QStringLiteral("Negro"));
    const qint32 other = placetest::addRiver(QStringLiteral("Arroyo"));
    const qint32 second = placetest::addRiver(QStringLiteral("Negro del Sur"));
    // The waterway is added under a name of its own and renamed directly in its stored row.
    // currentRowid() must still be that of the insert just above, so nothing may be added between
    // the two lines.
    QVERIFY(test::storeAsBefore(RIOS, Access::RIOS.currentRowid(), RIO::NOMBRE, QStringLiteral("Negro")));
    // 250 letters a and 10 letters b make 260, so a cut at 255 falls among the b's and leaves five
    // of them.
    const QString note = QString(250, QLatin1Char('a')) + QStringLiteral("bbbbbbbbbb");
    addChart(second, QStringLiteral("s1.kap"), QStringLiteral("Segundo uno"));
    addChart(first, QStringLiteral("f1.kap"), note);
    addChart(other, QStringLiteral("o1.kap"), QStringLiteral("Otro"));
    addChart(second, QStringLiteral("s2.kap"), QStringLiteral("Segundo dos"));
    addChart(first, QStringLiteral("f2.kap"), QStringLiteral("Primero dos"));
    test::WindowScript script;
    script.then(QStringLiteral("BrowseRiosMapa"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Cartas, imágenes y textos relacionados a cursos de agua"));
        ui::BrowseList& rows = panel(w).rows();
        // The order is by id: first, other, second. Sorted by name, Arroyo would lead and the
        // charts of both waterways called Negro would run together.
        QCOMPARE(column(rows), (QStringList{"Negro", "Negro", "Arroyo", "Negro", "Negro"}));
        QCOMPARE(column(rows, 1), (QStringList{"f1.kap", "f2.kap", "o1.kap", "s1.kap", "s2.kap"}));
        QVERIFY(!panel(w).list().insertButton());
        rows.setCurrentIndex(0);
        QCOMPARE(w.findChild<QPlainTextEdit*>()->toPlainText(), note);
    });
    ui::callProcedure(QStringLiteral("BrowseRiosMapa"));
    KELN_VERIFY_WINDOWS(script);

    RIO::CODIDENTRIO = first;
    QCOMPARE(Access::RIOS.Fetch(RIO::PORCODIGO), Benign);
    script.then(QStringLiteral("BrowseCartasRios"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Archivos asociados al Negro"));
        ui::BrowseList& rows = panel(w).rows();
        // Two rows only: the charts are chosen by the waterway's id, so those of the other Negro
        // stay out. The long note ends after its fifth b here, while the text box below holds all
        // 260 letters.
        QCOMPARE(column(rows), (QStringList{note.left(255), "Primero dos"}));
        QCOMPARE(w.findChild<QPlainTextEdit*>()->toPlainText(), note);
    });
    ui::callProcedure(QStringLiteral("BrowseCartasRios"));
}

void PlaceFilesTest::fullPictureOpensTheFile_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("title");
    QTest::newRow("place") << "VerLugMapa" << "Imagen de Colonia";
    QTest::newRow("waterway") << "VerRiosMapa" << "Imagen de Uruguay";
}

// "Ver imagen completa" opens the attached file itself, nothing else.
void PlaceFilesTest::fullPictureOpensTheFile()
{
    QFETCH(QString, procedure);
    QFETCH(QString, title);
    test::Fixture fixture;
    // A different picture from the attached one, so opening it by mistake would show up in the
    // list of opened files.
    GLO::IMAGEN = "barco.jpg";
    // Fills the current record without storing it. The zoom windows work from the current records
    // alone, so this test needs no rows in the tables.
    placetest::put({"Colonia", "P"});
    RIO::NOMBRE = "Uruguay";
    LGM::FOTO = "bitacora/colonia.jpg";
    RMP::FOTO = "bitacora/colonia.jpg";
    QStringList opened;
    boats::setAttachmentOpener([&](QWidget*, const QString& p) { opened << p; });
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& z) {
        QCOMPARE(z.windowTitle(), title);
        QCOMPARE(z.findChild<QLineEdit*>()->text(), QStringLiteral("bitacora/colonia.jpg"));
        QVERIFY(z.findChild<QLineEdit*>()->isReadOnly());
        test::click(z, QStringLiteral("Ver imagen completa"));
        test::click(z, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(opened, QStringList{"bitacora/colonia.jpg"});
}

void PlaceFilesTest::detailRefusesRequests_data()
{
    // The number is the value put in GLOBALREQUEST; each of the three refused requests has its own
    // text.
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("text");
    QTest::newRow("insert") << 1 << "Esta Ficha no puede ser usada para insertar un registro";
    QTest::newRow("change") << 2 << "Esta Ficha no puede ser usada para Actualizar un registro";
    QTest::newRow("delete") << 3 << "Esta Ficha no puede ser usada para Borrar un registro";
}

void PlaceFilesTest::detailRefusesRequests()
{
    QFETCH(int, request);
    QFETCH(QString, text);
    test::Fixture fixture;
    const qint32 place = placetest::addPlace({"Colonia", "P"});
    placetest::readPlace(place);
    test::WindowScript script;
    GLOBALREQUEST = request;
    ui::callProcedure(QStringLiteral("VerDetalleLugar"));
    // The request is refused before any window opens, with a single message, and the stored place
    // stays as it was.
    QCOMPARE(script.opened(), QStringList());
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Pedido Inválido"));
    QCOMPARE(fixture.port().last().text, text);
    QCOMPARE(placeRecords(), QStringLiteral("1/0"));
}

void PlaceFilesTest::detailShowsThePlace()
{
    test::Fixture fixture;
    const qint32 country = placetest::addCountry(QStringLiteral("Uruguay"));
    const qint32 province = placetest::addProvince(QStringLiteral("Colonia"), country);
    const qint32 river = placetest::addRiver(QStringLiteral("Río de la Plata"));
    // The first group of degrees, minutes and seconds is the longitude, here 57 26 5 O, and the
    // second the latitude, 34 27 0 S. put() only fills the record, which leaves room to set the
    // services before the insert.
    placetest::put({"Puerto Sauce", "E", {57, 26, 5}, "O", {34, 27, 0}, "S", river, "SAU", province});
    LUG::RECOBASURA = "X";
    LUG::MECANICA = "";
    LUG::CONTACTO = "Prefectura";
    QCOMPARE(Access::LUGARES.Insert(), Benign);
    // Read at once, because the next addPlace() overwrites the record.
    const qint32 sauce = qint32(LUG::CODINTLUG.get());
    const qint32 beach = placetest::addPlace({"Playa Fomento", "Y"});
    addPlaceFile(sauce, QStringLiteral("sauce.pdf"), QStringLiteral("Plano"));
    const QString before = placeRecords();
    test::WindowScript script;
    for (const qint32 place : {sauce, beach}) {
        placetest::readPlace(place);
        // Captured by value, so the handler keeps the place of its own turn.
        script.then(QStringLiteral("VerDetalleLugar"), [&, place](ui::Window& d) {
            auto& form = static_cast<ui::FormWindow&>(d);
            QCOMPARE(d.windowTitle(), QStringLiteral("Detalles del lugar"));
            QTabWidget* tabs = form.tabWidget();
            QStringList captions;
            for (int i = 0; i < tabs->count(); ++i)
                captions << tabs->tabText(i);
            QCOMPARE(captions, (QStringList{"Datos", "Servicios", "Características", "Notas",
                                            "Textos, cartas, fotos, videos y sonidos"}));
            // The services tab is enabled for the type "E" place and disabled for the beach, whose
            // type is "Y".
            QCOMPARE(tabs->isTabEnabled(1), place == sauce);
            QVERIFY(test::entry(form, LUG::NOMBRE)->isReadOnly());
            QVERIFY(!form.cancelButton()->isVisible());
            auto* waste = qobject_cast<QCheckBox*>(test::button(d, QStringLiteral("Recolección de residuos:")));
            auto* mechanic = qobject_cast<QCheckBox*>(test::button(d, QStringLiteral("Servicio mecánico:")));
            boats::AttachmentPanel& files = filesTab(d);
            QVERIFY(!files.list().insertButton());
            if (place == sauce) {
                QVERIFY(waste->isChecked());
                QVERIFY(!mechanic->isChecked());
                // Degrees of longitude are filled up to three digits, 57 becoming "057", while the
                // 5 seconds stay "5".
                QCOMPARE(test::entry(form, LUG::LONGGR)->text(), QStringLiteral("057"));
                QCOMPARE(test::entry(form, LUG::LONGSEG)->text(), QStringLiteral("5"));
                QCOMPARE(test::entry(form, LUG::CONTACTO)->text(), QStringLiteral("Prefectura"));
                const QList<QLabel*> labels = d.findChildren<QLabel*>();
                QStringList shown;
                for (QLabel* l : labels)
                    shown << l->text();
                // The record stores only ids, so these names show that the window follows the
                // links: to the waterway, to the province, and from the province to its country.
                QVERIFY(shown.contains(QStringLiteral("Río de la Plata")));
                QVERIFY(shown.contains(QStringLiteral("Colonia")));
                QVERIFY(shown.contains(QStringLiteral("Uruguay")));
                QCOMPARE(column(files.rows()), QStringList{"Plano"});
                QCOMPARE(files.openButton()->text(), QStringLiteral("Editar texto"));
            } else {
                QCOMPARE(files.rows().rowCount(), 0);
                QVERIFY(!files.openButton()->isVisible());
                QVERIFY(!files.zoomButton()->isVisible());
            }
            test::click(d, QStringLiteral("OK"));
        });
        ui::callProcedure(QStringLiteral("VerDetalleLugar"));
        // Even when closed with OK the window answers as cancelled, since it changes nothing.
        QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    }
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(placeRecords(), before);
    QVERIFY(fixture.port().isEmpty());
}

// The places follow the highlighted waterway in the three orders; the panel shows
// the highlighted place.
void PlaceFilesTest::waterwaysFollowTheHighlight()
{
    test::Fixture fixture;
    const placetest::Catalogue c = placetest::addCatalogue();
    const qint32 ocean = placetest::addRiver(QStringLiteral("Atlántico"), QStringLiteral("M"));
    // The three places lie on both sides of the equator and of the zero meridian, so the orders by
    // coordinate must take the letter into account as well as the degrees.
    placetest::addPlace({"Sur cinco", "O", {30, 0, 0}, "O", {5, 0, 0}, "S", ocean});
    placetest::addPlace({"Norte diez", "R", {20, 0, 0}, "E", {10, 0, 0}, "N", ocean});
    placetest::addPlace({"Sur treinta", "X", {5, 0, 0}, "E", {34, 0, 0}, "S", ocean});
    Q_UNUSED(c);
    test::WindowScript script;
    script.then(QStringLiteral("BrowseRios"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Nómina de mares, ríos y arroyos"));
        ui::ListWindow& rivers = asList(w);
        ui::BrowseList& places = placesOf(w);
        QCOMPARE(column(rivers.list()), (QStringList{"Atlántico", "Paraná", "Río de la Plata"}));
        QCOMPARE(column(places), (QStringList{"Norte diez", "Sur cinco", "Sur treinta"}));
        places.setCurrentTab(1);
        // By latitude the order is 10 N, 5 S, 34 S, which happens to equal the order by name. The
        // order by longitude below is the one that tells the tabs apart.
        QCOMPARE(column(places), (QStringList{"Norte diez", "Sur cinco", "Sur treinta"}));
        places.setCurrentTab(2);
        // By longitude the order is 5 E, 20 E, 30 O: those of the east first, with the degrees
        // growing within each side.
        QCOMPARE(column(places), (QStringList{"Sur treinta", "Norte diez", "Sur cinco"}));
        highlight(places, QStringLiteral("Sur cinco"));
        auto* types = w.findChild<QGroupBox*>(QStringLiteral("types"));
        QVERIFY(qobject_cast<QRadioButton*>(test::button(*types, QStringLiteral("Otro")))->isChecked());
        QStringList coordinates;
        for (QLineEdit* e : w.findChild<QGroupBox*>(QStringLiteral("coordinates"))->findChildren<QLineEdit*>())
            coordinates << e->text();
        // Latitude comes before longitude: 5 S, then 30 O. Degrees are filled up to three digits,
        // and minutes and seconds of zero show as blanks. The comparison also depends on the order
        // in which the entries were added to the box.
        QCOMPARE(coordinates, (QStringList{"005", "", "", "S", "030", "", "", "O"}));

        // The third tab is still chosen, so the new waterway's places appear by longitude straight
        // away.
        highlight(rivers.list(), QStringLiteral("Río de la Plata"));
        QCOMPARE(column(places), (QStringList{"Ancla", "Isla Martín García", "Nutria", "Olivos", "Ñandú"}));
        places.setCurrentTab(0);
        // In the order by name Ñandú stands between Nutria and Olivos, as in the Spanish alphabet;
        // by character code it would come last.
        QCOMPARE(column(places), (QStringList{"Ancla", "Isla Martín García", "Nutria", "Ñandú", "Olivos"}));
        places.setCurrentTab(1);
        QCOMPARE(column(places), (QStringList{"Isla Martín García", "Ñandú", "Olivos", "Ancla", "Nutria"}));

        // the details of the highlighted place; nothing without one
        highlight(places, QStringLiteral("Olivos"));
        script.then(QStringLiteral("VerDetalleLugar"), [](ui::Window& d) {
            QCOMPARE(test::entry(static_cast<ui::FormWindow&>(d), LUG::NOMBRE)->text(), QStringLiteral("Olivos"));
        });
        test::click(w, QStringLiteral("Ver detalles del lugar"));
        script.then(QStringLiteral("BrowseCartasRios"), [](ui::Window& b) {
            QCOMPARE(b.windowTitle(), QStringLiteral("Archivos asociados al Río de la Plata"));
        });
        test::click(w, QStringLiteral("Ver Cartas/Mapas"));
    });
    ui::callProcedure(QStringLiteral("BrowseRios"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(script.opened(), (QStringList{"BrowseRios", "VerDetalleLugar", "BrowseCartasRios"}));

    // an empty list offers nothing to act on a row
    test::Fixture empty;
    script.then(QStringLiteral("BrowseRios"), [&](ui::Window& w) {
        QCOMPARE(placesOf(w).rowCount(), 0);
        for (const char* caption : {"Ver detalles del lugar", "Ver Cartas/Mapas", "Lugares"})
            QVERIFY2(!test::button(w, QString::fromUtf8(caption))->isEnabled(), caption);
    });
    ui::callProcedure(QStringLiteral("BrowseRios"));
    // The script keeps counting from the first part: three windows before and this one.
    QCOMPARE(script.opened().size(), 4);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(empty.printing().previews().isEmpty());
}

void PlaceFilesTest::waterwayListings_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("by name") << 0 << "Ordenados por descripción";
    // The blank at the end belongs to the text. The test looks for a whole entry among the printed
    // texts, so without it the row would fail.
    QTest::newRow("by latitude") << 1 << "Ordenados por latitud ";
    QTest::newRow("by longitude") << 2 << "Ordenados por longitud";
}

void PlaceFilesTest::waterwayListings()
{
    QFETCH(int, tab);
    QFETCH(QString, subtitle);
    test::Fixture fixture;
    placetest::addCatalogue();
    test::WindowScript script;
    script.then(QStringLiteral("BrowseRios"), [&](ui::Window& w) {
        highlight(asList(w).list(), QStringLiteral("Paraná"));
        // The chosen tab sets the order of the listing as well as that of the list.
        placesOf(w).setCurrentTab(tab);
        test::click(w, QStringLiteral("Lugares"));
    });
    ui::callProcedure(QStringLiteral("BrowseRios"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.printing().previews().size(), 1);
    QStringList texts;
    // The texts of all pages are joined, so the checks do not depend on where a page breaks.
    for (const ui::Page& page : fixture.printing().lastPreview().pages)
        texts += page.texts();
    QVERIFY(texts.contains(QStringLiteral("Paraná")));
    QVERIFY(texts.contains(subtitle));
    QVERIFY(texts.contains(QStringLiteral("Rosario")));
    // Nutria belongs to another waterway, which shows that the listing is limited to the
    // highlighted one.
    QVERIFY(!texts.contains(QStringLiteral("Nutria")));
}

void PlaceFilesTest::waterwaySelectAndClose()
{
    test::Fixture fixture;
    placetest::addCatalogue();
    test::WindowScript script;
    script.then(QStringLiteral("BrowseRios"), [&](ui::Window& w) {
        highlight(asList(w).list(), QStringLiteral("Paraná"));
        // A place is highlighted as well, to show that Seleccionar takes the waterway and that the
        // highlight in the second list does not disturb it.
        highlight(placesOf(w), QStringLiteral("Zárate"));
        test::click(w, QStringLiteral("&Seleccionar"));
    });
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(QStringLiteral("BrowseRios"));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    // The caller receives its choice through the current record, which must still hold the
    // selected waterway once the window is closed.
    QCOMPARE(RIO::NOMBRE.get(), QStringLiteral("Paraná"));

    script.then(QStringLiteral("BrowseRios"), [&](ui::Window& w) {
        // GLOBALREQUEST is not set again, so the request to select must not last beyond the call
        // it was made for.
        QVERIFY(!asList(w).selectButton()->isVisible());
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(QStringLiteral("BrowseRios"));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
}

// An unused waterway goes with its places, their files and its charts; one whose
// place a leg departs from loses nothing.
void PlaceFilesTest::waterwayDeletes()
{
    test::Fixture fixture;
    const placetest::Catalogue c = placetest::addCatalogue();
    addChart(c.parana, QStringLiteral("parana.kap"), QStringLiteral("Carta"));
    addChart(c.plata, QStringLiteral("plata.kap"), QStringLiteral("Carta"));
    addPlaceFile(c.rosario, QStringLiteral("rosario.jpg"), QStringLiteral("Foto"));
    addPlaceFile(c.nutria, QStringLiteral("nutria.jpg"), QStringLiteral("Foto"));
    // This leg is what protects Río de la Plata: Nutria is one of its places.
    QVERIFY(placetest::addLegFrom(c.nutria));
    test::WindowScript script;
    script.then(QStringLiteral("BrowseRios"), [&](ui::Window& w) {
        highlight(asList(w).list(), QStringLiteral("Río de la Plata"));
        test::click(w, QStringLiteral("Eliminar"));   // refused before anything is asked
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Error de Integridad Referencial (Borrado)"));
        QCOMPARE(placesOf(w).rowCount(), 5);
        highlight(asList(w).list(), QStringLiteral("Paraná"));
        fixture.port().answerNo();
        test::click(w, QStringLiteral("Eliminar"));
        // Counted for Paraná, now highlighted: after the No both of its places are still there.
        QCOMPARE(placesOf(w).rowCount(), 2);
        // Two questions follow each other, the usual confirmation and then the one that lists what
        // goes along, so two answers are needed.
        fixture.port().answer({true, true});
        test::click(w, QStringLiteral("Eliminar"));
        // The counts come from the records made above: the chart parana.kap, the two places of
        // Paraná, and rosario.jpg as the one file among them.
        QCOMPARE(fixture.port().last().text,
                 QStringLiteral("Con el curso de agua Paraná se eliminarán también:|1 carta de un curso de agua|"
                                "2 lugares, con 1 archivo del lugar|¿Desea eliminarlo igualmente?"));
        QCOMPARE(column(asList(w).list()), QStringList{"Río de la Plata"});
        QCOMPARE(placesOf(w).rowCount(), 5);   // the places follow the waterway now highlighted
    });
    ui::callProcedure(QStringLiteral("BrowseRios"));
    KELN_VERIFY_WINDOWS(script);
    // In order: the refusal, the confirmation answered No, the confirmation answered Yes, and the
    // question about what goes along.
    QCOMPARE(fixture.port().captions(), (QStringList{"Error de Integridad Referencial (Borrado)", "Confirmar Borrado",
                                                     "Confirmar Borrado", "Eliminar curso de agua"}));
    // The two places of Paraná are gone and the other eight remain. The file and the chart still
    // stored are those of Nutria and Río de la Plata.
    QCOMPARE(Access::LUGARES.Records(), 8);
    QCOMPARE(Access::LUGMAPAS.Records(), 1);
    QCOMPARE(Access::RIOSMAPA.Records(), 1);
}

// Supplies the program's main function for this class. The .moc include after it is needed because
// a class with Q_OBJECT is defined in this source and not in a header.
KELN_TEST_MAIN(PlaceFilesTest)
#include "tst_place_files.moc"
