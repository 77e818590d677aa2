// The chart catalogue, one chart shown large, and a chart attached to a place or
// to a waterway, driven as a user drives them.
#include "boats/attachment_panel.h"
#include "boats/attachments.h"
#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using sys::Benign;

namespace {

const QString catalogue = QStringLiteral("BrowseCartas");

// Answers the number found in the buffer after the insert, or 0 when the insert was refused. The
// new chart's record stays in the CARTAS buffer.
qint32 addChart(const QString& description, const QString& file)
{
    CARTAS.clear();
    CAR::DESCRIPCION = description;
    CAR::FOTO = file;
    return Access::CARTAS.Insert() == Benign ? qint32(CAR::NROREGISTRO.get()) : 0;
}

qint32 addPlace(const QString& name)
{
    LUGARES.clear();
    LUG::NOMBRE = name;
    LUG::TIPOLUGAR = "P";
    LUG::LONGLETRA = "O";
    LUG::LATLETRA = "S";
    return Access::LUGARES.Insert() == Benign ? qint32(LUG::CODINTLUG.get()) : 0;
}

qint32 addWaterway(const QString& name)
{
    RIOS.clear();
    RIO::NOMBRE = name;
    RIO::TIPO = "R";
    return Access::RIOS.Insert() == Benign ? qint32(RIO::CODIDENTRIO.get()) : 0;
}

// The rows of attached files as "owner|file|note", in stored order.
QStringList attached(db::Table& table, db::Long& owner, db::TextField& file, db::TextField& note)
{
    // The fields are read from the table's buffer after each TryNext, so the owner, file and note
    // passed in have to belong to the table passed in. Record order lets a test compare the rows
    // in the order it stored them.
    QStringList out;
    table.clear();
    table.access().SetRecordOrder();
    while (table.access().TryNext() == Benign)
        out << QString::number(owner.get()) + QLatin1Char('|') + file.get() + QLatin1Char('|') + note.get();
    return out;
}

// The cast is unchecked, so it is only for windows known to be forms, such as Asoimagenalugar and
// Asoimagenario.
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

// The pointer found is dereferenced without a test, so the window passed has to contain an
// attachment panel, as the catalogue does.
boats::AttachmentPanel& panel(ui::Window& w) { return *w.findChild<boats::AttachmentPanel*>(); }

} // namespace

class ChartWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Drops the opener after each test, because those set below capture a local list by reference
    // and must not outlive it.
    void cleanup() { boats::setAttachmentOpener({}); }
    void openButtonCaption_data();
    void openButtonCaption();
    void noPreviewAtOpening();
    void zoomAndOpen();
    void attachedTwiceMakesTwoRows_data();
    void attachedTwiceMakesTwoRows();
    void okWithoutOwnerWritesNothing();
    void unknownPlaceTypedThenCancelled();
    void refusedRequests_data();
    void refusedRequests();
    void viewedOkOnlyCloses();
};

void ChartWindowsTest::openButtonCaption_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");   // empty: no button
    // The upper-case JPG is not taken for a picture here, so the button gets the caption for an
    // object.
    QTest::newRow("case counts") << "carta.JPG" << "Editar objeto";
    // From foto.jpeg only jpe is looked at, and that is enough for the picture caption.
    QTest::newRow("three characters after the dot") << "foto.jpeg" << "Editar imagen";
    // The first dot is the one in the folder mis.docs, so the three characters read are doc, and a
    // .jpg file gets the text caption.
    QTest::newRow("the first dot, in a folder") << "C:\\mis.docs\\carta.jpg" << "Editar texto";
    // Without a dot the name's own first three characters, mpg, decide the caption.
    QTest::newRow("no dot: the first three") << "mpgfile" << "Repr. video/sonido";
    QTest::newRow("blank") << "" << "";
}

void ChartWindowsTest::openButtonCaption()
{
    QFETCH(QString, file);
    QFETCH(QString, caption);
    test::Fixture fixture;
    addChart(QStringLiteral("Carta del Río de la Plata"), file);
    QStringList opened;
    boats::setAttachmentOpener([&](QWidget*, const QString& path) { opened << path; });
    test::WindowScript script;
    script.then(catalogue, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Cartas e imágenes"));
        QPushButton* open = panel(w).openButton();
        // isHidden tells whether the button itself was hidden, whatever the state of the windows
        // around it, which isVisible would mix in.
        QCOMPARE(open->isHidden(), caption.isEmpty());
        // This return leaves only the step. The test goes on after callProcedure and still checks
        // that nothing was opened.
        if (caption.isEmpty())
            return;
        QCOMPARE(open->text(), caption);
        open->click();
    });
    ui::callProcedure(catalogue);
    KELN_VERIFY_WINDOWS(script);
    // The opener gets the file exactly as it was stored, even where the caption was chosen from a
    // dot in the folder's name.
    QCOMPARE(opened, caption.isEmpty() ? QStringList() : QStringList{file});
}

void ChartWindowsTest::noPreviewAtOpening()
{
    test::Fixture fixture;
    // A real picture is written to disk, because hasPicture can only turn true if the preview
    // finds something it can load.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The chart is stored with this full path, while the panel is expected to show only the part
    // below the data folder.
    const QString file = fixture.path(QStringLiteral("carta.jpg"));
    QVERIFY(picture.save(file));
    addChart(QStringLiteral("Delta del Paraná"), file);
    test::WindowScript script;
    script.then(catalogue, [&](ui::Window& w) {
        boats::AttachmentPanel& p = panel(w);
        QVERIFY(p.noPreviewBox()->isChecked());
        QVERIFY(!p.preview()->hasPicture());
        QCOMPARE(p.fileName()->text(), QStringLiteral("carta.jpg"));   // inside the data folder: relative
        // The first click clears the box and must load the picture at once; the second sets it
        // again and must take the picture away, without moving to another row.
        p.noPreviewBox()->click();
        QVERIFY(p.preview()->hasPicture());
        p.noPreviewBox()->click();
        QVERIFY(!p.preview()->hasPicture());
    });
    ui::callProcedure(catalogue);
}

void ChartWindowsTest::zoomAndOpen()
{
    test::Fixture fixture;
    addChart(QStringLiteral("Canal Emilio Mitre"), QStringLiteral("cartas/mitre.jpg"));
    QStringList opened;
    boats::setAttachmentOpener([&](QWidget*, const QString& path) { opened << path; });
    test::WindowScript script;
    // The zoom button is pressed inside the catalogue's step and brings up VerCartas, so the step
    // for that window is queued second.
    script.then(catalogue, [&](ui::Window& w) { panel(w).zoomButton()->click(); });
    script.then(QStringLiteral("VerCartas"), [&](ui::Window& w) {
        // The large view takes its title from the chart's description.
        QCOMPARE(w.windowTitle(), QStringLiteral("Canal Emilio Mitre"));
        QCOMPARE(w.findChild<QLineEdit*>()->text(), QStringLiteral("cartas/mitre.jpg"));
        test::click(w, QStringLiteral("Ver imagen completa"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(catalogue);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(opened, QStringList{"cartas/mitre.jpg"});
}

void ChartWindowsTest::attachedTwiceMakesTwoRows_data()
{
    QTest::addColumn<bool>("toAPlace");
    QTest::newRow("place") << true;
    QTest::newRow("waterway") << false;
}

// The owner starts at none, whatever an earlier window left in the buffer; the
// note can be completed before OK.
void ChartWindowsTest::attachedTwiceMakesTwoRows()
{
    QFETCH(bool, toAPlace);
    test::Fixture fixture;
    // This chart is here so that the one to be attached is not the first row. Attaching the wrong
    // row would show in the form's title and in the stored file, otra.jpg instead of colonia.jpg.
    addChart(QStringLiteral("Aaa otra carta"), QStringLiteral("otra.jpg"));
    addChart(QStringLiteral("Carta de Colonia"), QStringLiteral("colonia.jpg"));
    // The stray owner is a real record with a number different from the right one, so a form that
    // kept it would show a number other than 0 and a name instead of a blank.
    const qint32 stray = toAPlace ? addPlace(QStringLiteral("Punta Lara")) : addWaterway(QStringLiteral("Luján"));
    const qint32 owner = toAPlace ? addPlace(QStringLiteral("Colonia")) : addWaterway(QStringLiteral("Río de la Plata"));
    db::Long& link = toAPlace ? LGM::CODIDENTVIAJE : RMP::CODIDENTRIO;
    // The cast gives the conditional the type db::TextField&, so file refers to the table's own
    // field whichever side is chosen. The reads in attached then follow the buffer.
    db::TextField& file = toAPlace ? static_cast<db::TextField&>(LGM::FOTO) : RMP::FOTO;
    db::TextField& note = toAPlace ? static_cast<db::TextField&>(LGM::NOTA) : RMP::OBSERVACIONES;
    const QString button = toAPlace ? QStringLiteral("Asociar con lugares") : QStringLiteral("Asociar con ríos/mares");
    const QString form = toAPlace ? QStringLiteral("Asoimagenalugar") : QStringLiteral("Asoimagenario");
    link = stray;   // as another window may have left it
    test::WindowScript script;
    script.then(catalogue, [&](ui::Window& w) {
        // The highlight moves to the second row once, and both presses of the button then work on
        // that same chart.
        panel(w).rows().lineDown();
        test::click(w, button);
        // The second press must make a new row for the same chart and owner, not replace the first
        // one or be turned away as a duplicate.
        test::click(w, button);
    });
    for (const QString& details : {QStringLiteral("Carta de Colonia"), QStringLiteral("Carta de Colonia, edición 2020")})
        script.then(form, [&, details](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Asociar Carta de Colonia"));
            // The buffer held the stray number just before, so the 0 shown here proves that the
            // form cleared it.
            QCOMPARE(test::entry(asForm(f), link)->text().trimmed(), QStringLiteral("0"));
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("ownerName"))->text(), QString());
            test::type(asForm(f), link, QString::number(owner));
            // The name is checked only after Return, which makes the form take the number typed
            // and look its owner up.
            QTest::keyClick(test::entry(asForm(f), link), Qt::Key_Return);
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("ownerName"))->text(),
                     toAPlace ? QStringLiteral("Colonia") : QStringLiteral("Río de la Plata"));
            auto* text = asForm(f).control(note)->widget();
            // The slot is called by name, so the test needs no knowledge of the text control's
            // class. Were the call to find no such slot, the second row's longer note would be
            // missing from the comparison below.
            QMetaObject::invokeMethod(text, "setPlainText", Q_ARG(QString, details));
            test::click(f, QStringLiteral("OK"));
        });
    ui::callProcedure(catalogue);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    const QString row = QString::number(owner) + QStringLiteral("|colonia.jpg|");
    // Both rows carry the same owner and file and differ only in the note, in the order the two
    // forms were accepted.
    QCOMPARE(attached(toAPlace ? LUGMAPAS : RIOSMAPA, link, file, note),
             QStringList({row + "Carta de Colonia", row + "Carta de Colonia, edición 2020"}));
    // the catalogue is only read
    QCOMPARE(Access::CARTAS.Records(), 2);
}

void ChartWindowsTest::okWithoutOwnerWritesNothing()
{
    test::Fixture fixture;
    addChart(QStringLiteral("Carta 1"), QStringLiteral("c1.jpg"));
    test::WindowScript script;
    script.then(catalogue, [&](ui::Window& w) { test::click(w, QStringLiteral("Asociar con lugares")); });
    script.then(QStringLiteral("Asoimagenalugar"), [&](ui::Window& f) {
        // OK with the owner still at 0 must leave the form open, give the message and put the
        // focus on the button that picks a place.
        test::click(f, QStringLiteral("OK"));
        QVERIFY(f.isVisible());
        QCOMPARE(f.focusWidget(), f.findChild<QPushButton*>(QStringLiteral("pick")));
        // The refused OK left the form open, so it is closed here without storing anything.
        test::click(f, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(catalogue);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts(),
             QStringList{QStringLiteral("Debe elegir el lugar con el que se relaciona la carta")});
    QCOMPARE(Access::LUGMAPAS.Records(), 0);
}

void ChartWindowsTest::unknownPlaceTypedThenCancelled()
{
    test::Fixture fixture;
    addChart(QStringLiteral("Carta 1"), QStringLiteral("c1.jpg"));
    const qint32 place = addPlace(QStringLiteral("Tigre"));
    // The form is opened directly and not from the catalogue, so the chart has to be brought into
    // the CARTAS buffer first, as the catalogue's highlighted row would be.
    CARTAS.clear();
    CAR::DESCRIPCION = "Carta 1";
    QCOMPARE(Access::CARTAS.Fetch(CAR::PORNOMBRE), Benign);
    test::WindowScript script;
    script.then(QStringLiteral("Asoimagenalugar"), [&](ui::Window& f) {
        // Only one place is stored, so its number plus 10 belongs to none.
        test::type(asForm(f), LGM::CODIDENTVIAJE, QString::number(place + 10));
        QTest::keyClick(test::entry(asForm(f), LGM::CODIDENTVIAJE), Qt::Key_Return);
        // Once the list of places is left without a choice, the focus is back on the number, ready
        // to be corrected.
        QCOMPARE(f.focusWidget(), test::entry(asForm(f), LGM::CODIDENTVIAJE));
        test::click(f, QStringLiteral("OK"));
        QVERIFY(f.isVisible());
    });
    // An empty step leaves the list without choosing a place. Two are queued because the unknown
    // number brings the list up on Return and once more on OK.
    script.then(QStringLiteral("BrowseLugares"), [](ui::Window&) {});   // cancelled as typed
    script.then(QStringLiteral("BrowseLugares"), [](ui::Window&) {});   // and again on OK
    ui::callProcedure(QStringLiteral("Asoimagenalugar"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(Access::LUGMAPAS.Records(), 0);
}

void ChartWindowsTest::refusedRequests_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("message");
    for (const char* form : {"Asoimagenalugar", "Asoimagenario"}) {
        // Each form is tried with requests 1, 2 and 3, and each request has a message of its own,
        // so a mix-up between them would show.
        QTest::addRow("%s insert", form) << form << 1 << "Esta Ficha no puede ser usada para insertar un registro";
        QTest::addRow("%s change", form) << form << 2 << "Esta Ficha no puede ser usada para Actualizar un registro";
        QTest::addRow("%s delete", form) << form << 3 << "Esta Ficha no puede ser usada para Borrar un registro";
    }
}

void ChartWindowsTest::refusedRequests()
{
    QFETCH(QString, form);
    QFETCH(int, request);
    QFETCH(QString, message);
    test::Fixture fixture;
    addChart(QStringLiteral("Carta 1"), QStringLiteral("c1.jpg"));
    // No step is queued: the script is here to record the windows opened, and the list has to stay
    // empty.
    test::WindowScript script;
    // The request travels in a global, so it is set right before the call, after the fixture and
    // the chart are in place.
    GLOBALREQUEST = request;
    ui::callProcedure(form);
    QCOMPARE(script.opened(), QStringList());
    QCOMPARE(fixture.port().captions(), QStringList{"Pedido Inválido"});
    QCOMPARE(fixture.port().texts(), QStringList{message});
    // Record counts are not negative, so a sum of 0 means that neither table gained a row,
    // whichever form was called.
    QCOMPARE(Access::LUGMAPAS.Records() + Access::RIOSMAPA.Records(), 0);
}

void ChartWindowsTest::viewedOkOnlyCloses()
{
    test::Fixture fixture;
    addChart(QStringLiteral("Carta 1"), QStringLiteral("c1.jpg"));
    const qint32 river = addWaterway(QStringLiteral("Uruguay"));
    test::WindowScript script;
    script.then(QStringLiteral("Asoimagenario"), [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Ver registro"));
        // An owner is put in the buffer so that OK is not held back for lack of one. The form
        // could store a row now, and the count below shows that viewing does not.
        RMP::CODIDENTRIO = river;
        test::click(f, QStringLiteral("OK"));
        QVERIFY(!f.isVisible());
    });
    GLOBALREQUEST = sys::ViewRecord;
    ui::callProcedure(QStringLiteral("Asoimagenario"));
    KELN_VERIFY_WINDOWS(script);
    // OK on a viewed record still answers as completed, although nothing was written.
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(Access::RIOSMAPA.Records(), 0);
}

KELN_TEST_MAIN(ChartWindowsTest)
#include "tst_chart_windows.moc"
