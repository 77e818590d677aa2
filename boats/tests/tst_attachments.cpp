// The attachments of the boat and its components: the seven attachment forms, the
// picture rule of the component forms and the caption of the open buttons.
#include "boats/attachments.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/procedures.h"
#include "register_data.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using regdata::asForm;
using sys::Benign;

namespace {

// A boat with one of everything, and a second boat.
struct Register {
    // An id still at 0 reads as "no owner", the same value linksOf writes for a link that is not
    // set.
    qint32 boat = 0;
    qint32 otherBoat = 0;
    qint32 engine = 0;
    qint32 leg = 0;
    qint32 part = 0;
    qint32 accessory = 0;
    qint32 equipment = 0;
    qint32 secondary = 0;

    // Owners come before what hangs on them, because each helper is handed the id of a row that
    // must already exist: the boat before its engine, the engine before the leg, the leg before
    // the part. The constructor needs an open test fixture, so the tests declare a Fixture first.
    Register()
    {
        boat = regdata::addBoat(QStringLiteral("Alondra"));
        otherBoat = regdata::addBoat(QStringLiteral("Gaviota"));
        engine = regdata::addEngine(boat, 1);
        leg = regdata::addLeg(engine);
        // The part goes in through the shared record buffer, so the buffer is emptied first;
        // otherwise fields of an earlier part would be stored with this one.
        PARTES.clear();
        PAR::CODIDENTPAT = leg;
        PAR::MARCA = "Racor";
        QCOMPARE(Access::PARTES.Insert(), Benign);
        // The part's number is not set above, so it can only be read from the buffer once the
        // insert has succeeded.
        part = qint32(PAR::CODIDENTPAR.get());
        const qint32 radar = regdata::addClass(QStringLiteral("Radar"));
        accessory = regdata::addAccessory(boat, radar, QStringLiteral("Garmin"));
        equipment = regdata::addEquipment(boat, QStringLiteral("Bengalas"));
        // The secondary engine shares the class Radar with the accessory, which is why both forms
        // are later expected to show "Radar".
        secondary = regdata::addSecondaryEngine(boat, radar);
    }
};

// The eight links in record order, from the register's ids named by a letter:
// b boat, a accessory, q equipment, m engine, s secondary engine, p part, l leg.
QList<qint32> linksOf(const Register& r, const QString& letters)
{
    // The position in the string is the position of the link, so a test must write eight
    // characters. For example "b0000pl0" gives the boat first, the part sixth, the leg seventh and
    // 0 in the other five places.
    QList<qint32> out;
    for (const QChar c : letters) {
        switch (c.unicode()) {
        case 'b': out << r.boat; break;
        case 'a': out << r.accessory; break;
        case 'q': out << r.equipment; break;
        case 'm': out << r.engine; break;
        case 's': out << r.secondary; break;
        case 'p': out << r.part; break;
        case 'l': out << r.leg; break;
        // Any other character stands for an empty link; the tests write '0'.
        default: out << 0;
        }
    }
    return out;
}

// Every owner in its buffer, as the calling windows leave them; the boat buffer and
// the current boat name another boat, as a list elsewhere may have left them.
void ownersInTheirBuffers(const Register& r)
{
    // Each read goes through the shared buffer of its own file, so these owners can be current
    // side by side. The keyed reads set the id field first, because Fetch looks up the key value
    // that the buffer holds.
    QVERIFY(regdata::readEngine(r.engine));
    QVERIFY(regdata::readLeg(r.leg));
    PAR::CODIDENTPAR = r.part;
    QCOMPARE(Access::PARTES.Fetch(PAR::PORCODINTERNO), Benign);
    ACC::CODIDENTACC = r.accessory;
    QCOMPARE(Access::ACCESORIOS.Fetch(ACC::PORCODINTERNO), Benign);
    EQU::CODIDENTEQUIP = r.equipment;
    QCOMPARE(Access::EQUIPAMIENTO.Fetch(EQU::PORCODINTERNO), Benign);
    MTS::CODIDENTSEC = r.secondary;
    QCOMPARE(Access::MOTORSEC.Fetch(MTS::PORCODINTERNO), Benign);
    // The class buffer is left empty, so a form that shows "Radar" must look the class up from its
    // accessory or secondary engine and cannot rely on what was read last.
    TIPOSACC.clear();
    // Both the current boat and the boat buffer name Gaviota. An engine, leg or part form that
    // took its boat from either place would store the wrong first link.
    GLO::NROINTERNO = r.otherBoat;
    QVERIFY(regdata::readBoat(r.otherBoat));
}

} // namespace

class AttachmentsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test. The chooser that filePicker and boatSavedTwiceKeepsOnePictureRow
    // install captures their local variables by reference, so it must not outlive them.
    void cleanup() { ui::setFileChooser({}); }
    void formsWriteTheirOwnersLinks_data();
    void formsWriteTheirOwnersLinks();
    void changeKeepsTheOtherLinks();
    void viewAndDelete();
    void filePicker();
    void boatSavedTwiceKeepsOnePictureRow();
    void pictureRuleLeavesOtherAttachments();
    void descriptions();
    void openButtonCaption_data();
    void openButtonCaption();
};

void AttachmentsTest::formsWriteTheirOwnersLinks_data()
{
    // Each row names a form, the links its new attachment must carry and the texts its window must
    // show. A leg's row has no engine link although the leg sits on one, and accessory, equipment
    // and secondary engine rows carry no boat link.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("links");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("boat") << "UpdateFotosdelBarco" << "b0000000" << QStringList();
    QTest::newRow("engine") << "UpdateFotosdelMotor" << "b00m0000" << QStringList();
    QTest::newRow("leg") << "UpdateFotosPata" << "b00000l0" << QStringList();
    QTest::newRow("part on a leg") << "UpdateFotosPartes" << "b0000pl0" << QStringList();
    QTest::newRow("accessory") << "UpdateFotosAccesorios" << "0a000000"
                               << QStringList{"Radar", "Garmin"};
    QTest::newRow("equipment") << "UpdateFotosEquipamiento" << "00q00000" << QStringList{"Bengalas"};
    QTest::newRow("secondary engine") << "UpdateFotosMotorSec" << "0000s000" << QStringList{"Radar"};
}

// Runs once for each row of the data function: it adds an attachment through the named form and
// compares the one stored row with the expected links.
void AttachmentsTest::formsWriteTheirOwnersLinks()
{
    QFETCH(QString, form);
    QFETCH(QString, links);
    QFETCH(QStringList, shown);
    test::Fixture fixture;
    const Register r;
    ownersInTheirBuffers(r);
    // The boat form takes the boat in the buffer as the owner, so it needs the right one there.
    // The component forms get the other boat and must find theirs through the component.
    QVERIFY(regdata::readBoat(form == "UpdateFotosdelBarco" ? r.boat : r.otherBoat));
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    // The step is queued before the procedure is called, because the window opens and closes
    // inside that call; everything the test does in the window has to be in the handler.
    script.then(form, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Imagen asociada"));
        QStringList labels;
        for (QLabel* l : w.findChildren<QLabel*>())
            labels << l->text();
        // The owner's texts may stand in any label of the window, so the check is for presence
        // only, with the missing text as the failure message.
        for (const QString& text : shown)
            QVERIFY2(labels.contains(text), qPrintable(text));
        test::type(f, FIB::FOTO, QStringLiteral("bitacora/foto.jpg"));
        qobject_cast<QPlainTextEdit*>(f.control(FIB::NOTAS)->widget())->setPlainText(QStringLiteral("Una foto"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    const QList<regdata::Attachment> rows = regdata::attachments();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].file, QStringLiteral("bitacora/foto.jpg"));
    QCOMPARE(rows[0].notes, QStringLiteral("Una foto"));
    // QList compares element by element, so a link in the wrong place fails as well as a wrong id.
    QCOMPARE(rows[0].links, linksOf(r, links));
}

// An engine's attachment changed from the boat's list stays the engine's.
void AttachmentsTest::changeKeepsTheOtherLinks()
{
    test::Fixture fixture;
    const Register r;
    // The attachment has two links, boat and engine, while the form used below belongs to the boat
    // alone. Saving must leave the engine link, which that form does not own, in the row.
    regdata::addAttachment({{&FIB::CODIDENT, r.boat}, {&FIB::CODIDENTMOT, r.engine}}, QStringLiteral("manual.pdf"),
                           QStringLiteral("Manual"));
    QVERIFY(regdata::readBoat(r.boat));
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(QStringLiteral("UpdateFotosdelBarco"), [&](ui::Window& w) {
        QCOMPARE(test::entry(asForm(w), FIB::FOTO)->text(), QStringLiteral("manual.pdf"));
        test::type(asForm(w), FIB::FOTO, QStringLiteral("manual-v2.pdf"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("UpdateFotosdelBarco"));
    const QList<regdata::Attachment> rows = regdata::attachments();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].file, QStringLiteral("manual-v2.pdf"));
    QCOMPARE(rows[0].notes, QStringLiteral("Manual"));
    QCOMPARE(rows[0].links, linksOf(r, QStringLiteral("b00m0000")));
}

void AttachmentsTest::viewAndDelete()
{
    // One row serves both halves: viewing must leave it as it is, so that the delete request then
    // has exactly one row to remove.
    test::Fixture fixture;
    const Register r;
    regdata::addAttachment({{&FIB::CODIDENT, r.boat}}, QStringLiteral("foto.jpg"), QStringLiteral("Foto"));
    test::WindowScript script;
    GLOBALREQUEST = sys::ViewRecord;
    script.then(QStringLiteral("UpdateFotosdelBarco"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Ver registro"));
        QVERIFY(test::entry(asForm(w), FIB::FOTO)->isReadOnly());
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("UpdateFotosdelBarco"));
    QCOMPARE(regdata::attachments().first().file, QStringLiteral("foto.jpg"));

    // the delete request opens no window: asked first, then removed
    fixture.port().answerYes();
    // The request changes from view to delete, and the Yes is already queued because the question
    // is asked inside the call that follows.
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(QStringLiteral("UpdateFotosdelBarco"));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(Access::FOTOS.Records(), 0);
}

void AttachmentsTest::filePicker()
{
    test::Fixture fixture;
    const Register r;
    QVERIFY(regdata::readBoat(r.boat));
    // The chooser below captures this variable by reference, so the test can change what the next
    // click on the button gets while the form stays open.
    QString answer = fixture.path(QStringLiteral("bitacora/casco.jpg"));
    ui::FileRequest asked;
    ui::setFileChooser([&](const ui::FileRequest& request) {
        // Each click overwrites the request, so the checks after the form closes describe the
        // third and last click.
        asked = request;
        return answer;
    });
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(QStringLiteral("UpdateFotosdelBarco"), [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        QTest::mouseClick(regdata::buttonBeside(f, FIB::FOTO), Qt::LeftButton);
        // The chooser answered with a full path inside the data folder; the field holds it
        // relative to that folder.
        QCOMPARE(test::entry(f, FIB::FOTO)->text(), QStringLiteral("bitacora/casco.jpg"));
        // a cancelled picker leaves the path as it was
        answer.clear();
        QTest::mouseClick(regdata::buttonBeside(f, FIB::FOTO), Qt::LeftButton);
        QCOMPARE(test::entry(f, FIB::FOTO)->text(), QStringLiteral("bitacora/casco.jpg"));
        // so does a path longer than the field: cut, it would name a file that is not there
        answer = fixture.path(QStringLiteral("bitacora/")) + QString(262, u'x') + QStringLiteral(".jpg");
        // Even without the data folder the path has 9 + 262 + 4 = 275 characters, 20 more than the
        // 255 the field keeps.
        QTest::mouseClick(regdata::buttonBeside(f, FIB::FOTO), Qt::LeftButton);
        QCOMPARE(test::entry(f, FIB::FOTO)->text(), QStringLiteral("bitacora/casco.jpg"));
        // The list holds just this one caption, so the cancelled picker before it raised no
        // message.
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Ruta demasiado larga")});
        QVERIFY(fixture.port().last().text.contains(QStringLiteral("este campo guarda hasta 255")));
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("UpdateFotosdelBarco"));
    QCOMPARE(asked.title, QStringLiteral("Seleccione archivo asociado"));
    QCOMPARE(asked.startFolder, QStringLiteral("bitacora/"));
    QCOMPARE(asked.filters.size(), 8);
    QCOMPARE(asked.filters.first(), (QPair<QString, QString>{"*.jpg", "*.jpg"}));
    QCOMPARE(asked.filters.last(), (QPair<QString, QString>{"*.*", "*.*"}));
    QCOMPARE(asked.current, QStringLiteral("bitacora/casco.jpg"));   // the field's value
    // The request names "bitacora/", but this test never creates that folder, so the start folder
    // has to be some other place.
    QVERIFY(ui::startFolderOf(asked) != fixture.folder());   // no such folder yet: never the data folder
    QCOMPARE(Access::FOTOS.Records(), 0);
}

void AttachmentsTest::boatSavedTwiceKeepsOnePictureRow()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    QString answer;
    // The chooser hands back whatever the loop has put in answer, so one installation serves the
    // rounds that click the button.
    ui::setFileChooser([&](const ui::FileRequest&) { return answer; });
    test::WindowScript script;
    // Three saves of one boat: the first creates the picture row, the second changes file and name
    // and must reuse the row, the third blanks the picture and must leave the row with
    // "segunda.jpg".
    for (const char* picture : {"primera.jpg", "segunda.jpg", ""}) {
        answer = QString::fromLatin1(picture);
        QVERIFY(regdata::readBoat(boat));
        GLOBALREQUEST = sys::ChangeRecord;
        script.then(QStringLiteral("UpdateBarcos"), [&](ui::Window& w) {
            ui::FormWindow& f = asForm(w);
            if (answer.isEmpty()) {
                test::entry(f, BAR::FOTO)->clear();   // blanked: the row stays
            } else {
                QTest::mouseClick(regdata::buttonBeside(f, BAR::FOTO), Qt::LeftButton);
                // The second round also renames the boat, which shows that the row's description
                // is rebuilt from the current name and not only its file replaced.
                test::type(f, BAR::NOMBRE, answer == "primera.jpg" ? QStringLiteral("Alondra") : QStringLiteral("Alondra II"));
            }
            test::click(w, QStringLiteral("OK"));
        });
        ui::callProcedure(QStringLiteral("UpdateBarcos"));
        QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
        const QList<regdata::Attachment> rows = regdata::attachments();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].file, answer.isEmpty() ? QStringLiteral("segunda.jpg") : answer);
        QCOMPARE(rows[0].notes, answer == "primera.jpg" ? QStringLiteral("Fotos/Imágenes del Alondra")
                                                        : QStringLiteral("Fotos/Imágenes del Alondra II"));
        QCOMPARE(rows[0].links, (QList<qint32>{boat, 0, 0, 0, 0, 0, 0, 0}));
    }
}

// The picture rule writes only its own row: an engine whose only attachment is its
// manual keeps the manual, and an attachment the user made with the same owner,
// links and file is not the picture row and is never rewritten.
void AttachmentsTest::pictureRuleLeavesOtherAttachments()
{
    test::Fixture fixture;
    const Register r;
    regdata::addAttachment({{&FIB::CODIDENT, r.boat}, {&FIB::CODIDENTMOT, r.engine}}, QStringLiteral("manual.pdf"),
                           QStringLiteral("Manual del motor"));
    QVERIFY(regdata::readEngine(r.engine));
    // These three values live only in the engine's buffer and are not stored; the expected
    // description "Motor Volvo D2 123" is put together from them.
    MOT::MARCA = "Volvo";
    MOT::MODELO = "D2";
    MOT::NROSERIE = "123";
    // The owner is taken once, links and description together, and passed to the later calls, so
    // it must be built after the buffer is filled.
    const boats::PictureOwner engine = boats::enginePictureOwner();
    QCOMPARE(boats::firstAttachedPicture(engine), QString());   // a manual is no picture
    QCOMPARE(boats::savePictureRow(engine, QString()), Benign);   // blank: nothing
    QCOMPARE(Access::FOTOS.Records(), 1);
    // An unsaved value serves as a marker: if savePictureRow read the engine again without putting
    // the buffer back, the 5 would be gone.
    MOT::FECBAJA = 5;   // the rule keeps the buffers as they were
    QCOMPARE(boats::savePictureRow(engine, QStringLiteral("motor.jpg")), Benign);
    QCOMPARE(MOT::FECBAJA.get(), 5);
    QCOMPARE(boats::savePictureRow(engine, QStringLiteral("motor2.jpg")), Benign);
    QList<regdata::Attachment> rows = regdata::attachments();
    // Two pictures were saved but there are two rows, not three: the manual, and the one picture
    // row that went from motor.jpg to motor2.jpg.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].file, QStringLiteral("manual.pdf"));
    QCOMPARE(rows[0].notes, QStringLiteral("Manual del motor"));
    QCOMPARE(rows[1].file, QStringLiteral("motor2.jpg"));
    QCOMPARE(rows[1].notes, QStringLiteral("Motor Volvo D2 123"));
    QCOMPARE(rows[1].links, linksOf(r, QStringLiteral("b00m0000")));

    // a photo the user attached with the engine's links and the picture's own file
    regdata::addAttachment({{&FIB::CODIDENT, r.boat}, {&FIB::CODIDENTMOT, r.engine}}, QStringLiteral("motor2.jpg"),
                           QStringLiteral("En el taller"));
    // At this point two rows have the same links and the same file, so neither can tell them
    // apart. Only the program's own row may move on to motor3.jpg.
    QCOMPARE(boats::savePictureRow(engine, QStringLiteral("motor3.jpg")), Benign);
    rows = regdata::attachments();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1].file, QStringLiteral("motor3.jpg"));
    QCOMPARE(rows[2].file, QStringLiteral("motor2.jpg"));
    QCOMPARE(rows[2].notes, QStringLiteral("En el taller"));

    // once the picture row went, a picture already attached is not attached again;
    // another picture gets a new row of the program's own
    QVERIFY(regdata::deleteAttachment(QStringLiteral("motor3.jpg")));
    // The user's row already names motor2.jpg, so nothing is added and the count stays at the
    // manual plus that row.
    QCOMPARE(boats::savePictureRow(engine, QStringLiteral("motor2.jpg")), Benign);
    QCOMPARE(Access::FOTOS.Records(), 2);
    QCOMPARE(boats::savePictureRow(engine, QStringLiteral("nueva.jpg")), Benign);
    // The call before adds a third row for nueva.jpg; this one rewrites that row to otra.jpg, so
    // the total stays at three.
    QCOMPARE(boats::savePictureRow(engine, QStringLiteral("otra.jpg")), Benign);
    rows = regdata::attachments();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1].notes, QStringLiteral("En el taller"));
    QCOMPARE(rows[2].file, QStringLiteral("otra.jpg"));
    QCOMPARE(rows[2].notes, QStringLiteral("Motor Volvo D2 123"));
    // an engine's first attachment that is a picture is offered as its picture
    QVERIFY(regdata::deleteAttachment(QStringLiteral("manual.pdf")));
    // With the manual gone, the user's motor2.jpg is the engine's first attachment and the test
    // expects it instead of an empty string.
    QCOMPARE(boats::firstAttachedPicture(engine), QStringLiteral("motor2.jpg"));
}

void AttachmentsTest::descriptions()
{
    test::Fixture fixture;
    const Register r;
    TIPOSPAR.clear();
    TPA::DESCRIPCION = "Filtro";
    QCOMPARE(Access::TIPOSPAR.Insert(), Benign);
    PARTES.clear();
    PAR::CODIDENTPAR = r.part;
    QCOMPARE(Access::PARTES.Fetch(PAR::PORCODINTERNO), Benign);
    // The type's number is read after its insert and set only in the part's buffer, which is where
    // the description is built from.
    PAR::NROTIPPARTE = TPA::NROTIPPARTE.get();
    PAR::MARCA.clear();
    PAR::MODELO = "F-20";
    GLO::NROINTERNO = r.otherBoat;
    const boats::PictureOwner part = boats::partPictureOwner();
    QCOMPARE(part.description, QStringLiteral("Filtro  F-20"));   // a blank brand leaves two blanks
    // The part was stored with a leg and no boat of its own, so its boat has to be reached through
    // the leg and the engine.
    QCOMPARE(part.links.first().second, r.boat);   // the boat the part is on, not the current one
    ACC::CODIDENTACC = r.accessory;
    QCOMPARE(Access::ACCESORIOS.Fetch(ACC::PORCODINTERNO), Benign);
    // The accessory also has the brand Garmin, but its description is the class name alone.
    QCOMPARE(boats::accessoryPictureOwner().description, QStringLiteral("Radar"));
    EQU::CODIDENTEQUIP = r.equipment;
    QCOMPARE(Access::EQUIPAMIENTO.Fetch(EQU::PORCODINTERNO), Benign);
    QCOMPARE(boats::equipmentPictureOwner().description, QStringLiteral("Bengalas"));
    QVERIFY(regdata::readBoat(r.boat));
    QCOMPARE(boats::boatPictureOwner().description, QStringLiteral("Fotos/Imágenes del Alondra"));
}

void AttachmentsTest::openButtonCaption_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    // The rows fit a rule that takes the three characters after the first dot, with case counted:
    // "fotos.2020/casco.jpg" gives "202" and not "jpg". Without a dot the first three characters
    // count, so "txtmanual" gives "txt".
    QTest::newRow("a manual") << "bitacora/manual.pdf" << "Editar texto";
    QTest::newRow("a photo") << "c:/fotos/casco.jpg" << "Editar imagen";
    QTest::newRow("capitals count") << "CASCO.JPG" << "Editar objeto";
    QTest::newRow("a dot in a folder") << "fotos.2020/casco.jpg" << "Editar objeto";
    QTest::newRow("a video") << "regata.avi" << "Repr. video/sonido";
    QTest::newRow("no dot") << "txtmanual" << "Editar texto";
    QTest::newRow("trailing blanks") << "notas.txt   " << "Editar texto";
    QTest::newRow("blank: hidden") << "   " << "";
}

void AttachmentsTest::openButtonCaption()
{
    QFETCH(QString, path);
    QFETCH(QString, caption);
    // This is a pure function of the path, so no fixture or window is needed; an empty caption
    // means the button is hidden.
    QCOMPARE(boats::openButtonCaption(path), caption);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// moc code has to be included at the end.
KELN_TEST_MAIN(AttachmentsTest)
#include "tst_attachments.moc"
