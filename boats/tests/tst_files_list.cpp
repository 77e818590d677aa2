// The files list of a component form and of the attachment viewers
// (boats/attachment_panel.h).
#include "boats/attachment_panel.h"
#include "boats/attachments.h"
#include "platform/ui/image_box.h"
#include "platform/ui/procedures.h"
#include "register_data.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QTest>

using boats::AttachmentHost;
using sys::Benign;

Q_DECLARE_METATYPE(boats::AttachmentHost)

namespace {

// A window holding the files list of a component, as a component form's tab does.
struct Host {
    QWidget window;
    boats::AttachmentPanel* files;

    Host(AttachmentHost host, qint32 owner)
    {
        files = new boats::AttachmentPanel(host, &window);
        files->setOwner(owner);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(files);
        window.resize(800, 360);
        window.show();
    }
    ui::BrowseList& list() { return files->list().list(); }
};

QString picture(const test::Fixture& fixture, const QString& name)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = fixture.path(name);
    return image.save(path) ? path : QString();
}

} // namespace

class FilesListTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { boats::setAttachmentOpener({}); }
    void eachHost_data();
    void eachHost();
    void previewFollowsTheBox();
    void openButton_data();
    void openButton();
    void viewerShowsTheFileName();
    void readOnlyStillOpensFiles();
};

void FilesListTest::eachHost_data()
{
    QTest::addColumn<AttachmentHost>("host");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("box");
    QTest::addColumn<bool>("fileName");
    QTest::newRow("engine") << AttachmentHost::EngineForm << "Descripción" << "Borrar" << "UpdateFotosdelMotor"
                            << false << false;
    QTest::newRow("leg") << AttachmentHost::LegForm << "Fotos e imágenes" << "Borrar" << "UpdateFotosPata" << false
                         << false;
    QTest::newRow("part") << AttachmentHost::PartForm << "Descripción" << "Borrar" << "UpdateFotosPartes" << false
                          << false;
    QTest::newRow("accessory") << AttachmentHost::AccessoryForm << "Descripción" << "Eliminar"
                               << "UpdateFotosAccesorios" << true << false;
    QTest::newRow("accessory viewer") << AttachmentHost::AccessoryViewer << "Descripción" << "Eliminar"
                                      << "UpdateFotosAccesorios" << true << true;
    QTest::newRow("equipment viewer") << AttachmentHost::EquipmentViewer << "Descripción" << "Eliminar"
                                      << "UpdateFotosEquipamiento" << true << true;
    QTest::newRow("secondary-engine viewer") << AttachmentHost::SecondaryEngineViewer << "Descripción" << "Eliminar"
                                             << "UpdateFotosMotorSec" << true << true;
}

// Each host lists the rows that carry its owner (an engine's list the files of its
// parts too), never another owner's, and adds, changes and deletes through its
// owner's attachment form.
void FilesListTest::eachHost()
{
    QFETCH(AttachmentHost, host);
    QFETCH(QString, header);
    QFETCH(QString, remove);
    QFETCH(QString, form);
    QFETCH(bool, box);
    QFETCH(bool, fileName);
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    const qint32 leg = regdata::addLeg(engine);
    const qint32 klass = regdata::addClass(QStringLiteral("Radar"));
    const qint32 accessory = regdata::addAccessory(boat, klass);
    const qint32 secondary = regdata::addSecondaryEngine(boat, klass);
    const qint32 equipment = regdata::addEquipment(boat, QStringLiteral("Bengalas"));
    // the owner's links, by host: the first is the owner's own
    QList<std::pair<db::Long*, qint32>> links;
    switch (host) {
    case AttachmentHost::EngineForm: links = {{&FIB::CODIDENTMOT, engine}, {&FIB::CODIDENT, boat}}; break;
    case AttachmentHost::LegForm: links = {{&FIB::CODIDENTPAT, leg}, {&FIB::CODIDENT, boat}}; break;
    case AttachmentHost::PartForm: links = {{&FIB::CODIDENTPAR, 1}, {&FIB::CODIDENTMOT, engine}}; break;
    case AttachmentHost::AccessoryForm:
    case AttachmentHost::AccessoryViewer: links = {{&FIB::CODIDENTACC, accessory}}; break;
    case AttachmentHost::EquipmentViewer: links = {{&FIB::CODIDENTEQUIP, equipment}}; break;
    case AttachmentHost::SecondaryEngineViewer: links = {{&FIB::CODIDENTSEC, secondary}}; break;
    }
    FOTOS.clear();
    for (const auto& [link, id] : links)
        *link = id;
    FIB::FOTO = "manual.pdf";
    FIB::NOTAS = "Manual";
    QCOMPARE(Access::FOTOS.Insert(), Benign);
    regdata::addAttachment({{&FIB::CODIDENT, boat}}, QStringLiteral("casco.jpg"), QStringLiteral("Casco"));
    FOTOS.clear();
    *links.first().first = links.first().second + 1;   // another owner of the same kind
    FIB::FOTO = "ajeno.jpg";
    QCOMPARE(Access::FOTOS.Insert(), Benign);

    Host h(host, links.first().second);
    ui::BrowseList& l = h.list();
    QCOMPARE(l.columns()[0].header, header);
    QCOMPARE(l.columns()[1].header, QStringLiteral("Foto"));
    QVERIFY(l.tableView()->isColumnHidden(1));
    QCOMPARE(l.rowCount(), 1);
    QCOMPARE(l.cellText(0, 0).trimmed(), QStringLiteral("Manual"));
    QCOMPARE(h.files->list().deleteButton()->text(), remove);
    QCOMPARE(h.files->noPreviewBox() != nullptr, box);
    QCOMPARE(h.files->fileName() != nullptr, fileName);

    // a new row starts with the owner's link; the form is the owner's
    test::WindowScript script;
    qint32 linkOfTheNewRow = -1;
    script.then(form, [&](ui::Window&) { linkOfTheNewRow = qint32(links.first().first->get()); });
    test::click(h.window, QStringLiteral("Agregar"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(linkOfTheNewRow, links.first().second);
    QCOMPARE(l.rowCount(), 1);   // cancelled: nothing added
    fixture.port().answerYes();
    test::click(h.window, remove);
    QCOMPARE(l.rowCount(), 0);
    QCOMPARE(fixture.port().texts().size(), 1);   // asked first
    // no row left for any button that acts on one
    QVERIFY(!h.files->list().changeButton()->isEnabled());
    QVERIFY(!h.files->openButton()->isEnabled());
}

void FilesListTest::previewFollowsTheBox()
{
    test::Fixture fixture;
    const QString photo = picture(fixture, QStringLiteral("radar.png"));
    regdata::addAttachment({{&FIB::CODIDENTACC, 5}}, photo, QStringLiteral("El radar"));
    Host h(AttachmentHost::AccessoryForm, 5);
    QVERIFY(h.files->noPreviewBox()->isChecked());   // ticked as it opens: no preview
    QVERIFY(!h.files->preview()->hasPicture());
    h.files->noPreviewBox()->click();
    QVERIFY(h.files->preview()->hasPicture());
    // a file inside the data folder is named relative to it
    QCOMPARE(h.files->preview()->file(), QStringLiteral("radar.png"));
    h.files->noPreviewBox()->click();
    QVERIFY(!h.files->preview()->hasPicture());

    // a host without the box always shows the highlighted file
    regdata::addAttachment({{&FIB::CODIDENTMOT, 7}}, photo, QStringLiteral("El motor"));
    Host engine(AttachmentHost::EngineForm, 7);
    QVERIFY(engine.files->preview()->hasPicture());
}

void FilesListTest::openButton_data()
{
    QTest::addColumn<AttachmentHost>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");   // empty: hidden
    QTest::newRow("text") << AttachmentHost::AccessoryForm << "x.pdf" << "Editar texto";
    QTest::newRow("picture") << AttachmentHost::AccessoryViewer << "bitacora/radar.jpg" << "Editar imagen";
    QTest::newRow("type in capitals") << AttachmentHost::AccessoryForm << "X.JPG" << "Editar objeto";
    QTest::newRow("dot in a folder") << AttachmentHost::AccessoryForm << "fotos.2009/radar.jpg" << "Editar objeto";
    QTest::newRow("video") << AttachmentHost::AccessoryForm << "paseo.avi" << "Repr. video/sonido";
    QTest::newRow("blank path") << AttachmentHost::AccessoryForm << "" << "";
    QTest::newRow("engine: fixed caption") << AttachmentHost::EngineForm << "x.pdf" << "Editar";
    QTest::newRow("engine: fixed, also on a blank path") << AttachmentHost::EngineForm << "" << "Editar";
}

void FilesListTest::openButton()
{
    QFETCH(AttachmentHost, host);
    QFETCH(QString, path);
    QFETCH(QString, caption);
    test::Fixture fixture;
    regdata::addAttachment({{&FIB::CODIDENTACC, 3}, {&FIB::CODIDENTMOT, 3}}, path, QStringLiteral("Archivo"));
    QStringList opened;
    boats::setAttachmentOpener([&](QWidget*, const QString& p) { opened << p; });
    Host h(host, 3);
    QPushButton* open = h.files->openButton();
    QCOMPARE(open->isVisible(), !caption.isEmpty());
    if (caption.isEmpty())
        return;
    QCOMPARE(open->text(), caption);
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(opened, path.isEmpty() ? QStringList() : QStringList{path});
}

void FilesListTest::viewerShowsTheFileName()
{
    test::Fixture fixture;
    regdata::addAttachment({{&FIB::CODIDENTSEC, 4}}, QStringLiteral("bitacora/onan.pdf"), QStringLiteral("Manual"));
    regdata::addAttachment({{&FIB::CODIDENTSEC, 4}}, QString(), QStringLiteral("Sin archivo"));
    Host h(AttachmentHost::SecondaryEngineViewer, 4);
    QLineEdit* name = h.files->fileName();
    QVERIFY(name->isReadOnly());
    QCOMPARE(name->text(), QStringLiteral("bitacora/onan.pdf"));
    QCOMPARE(h.files->openButton()->text(), QStringLiteral("Editar texto"));
    QVERIFY(h.files->openButton()->toolTip().startsWith(
        QStringLiteral("Si el archivo seleccionado es un archivo de sonido o video,\n")));
    h.list().setCurrentIndex(1);
    QCOMPARE(name->text(), QString());
    QVERIFY(!h.files->openButton()->isVisible());
}

void FilesListTest::readOnlyStillOpensFiles()
{
    test::Fixture fixture;
    regdata::addAttachment({{&FIB::CODIDENTPAT, 2}}, QStringLiteral("pata.doc"), QStringLiteral("Manual"));
    QStringList opened;
    boats::setAttachmentOpener([&](QWidget*, const QString& p) { opened << p; });
    Host h(AttachmentHost::LegForm, 2);
    h.files->setReadOnly(true);
    QVERIFY(!h.files->list().insertButton()->isEnabled());
    QVERIFY(!h.files->list().changeButton()->isEnabled());
    QVERIFY(!h.files->list().deleteButton()->isEnabled());
    test::WindowScript script;
    h.list().tableView()->setFocus();
    QTest::keyClick(h.list().tableView(), Qt::Key_Insert);   // the leg's keys act, but not while read-only
    QCOMPARE(script.opened(), QStringList());
    test::click(h.window, QStringLiteral("Editar"));
    QCOMPARE(opened, QStringList{"pata.doc"});
}

KELN_TEST_MAIN(FilesListTest)
#include "tst_files_list.moc"
