// The system defaults window driven through its controls: units shown and stored,
// the overdue notice, the program paths handed to the run, refused requests.
#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/full_disk.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

namespace {

// Drives the defaults window through scripted clicks and checks the one stored INICIAL record
// against what the window showed. The usual path is to store a record with writeSettings, queue
// the user's clicks in a WindowScript, run the window with callProcedure, then read the record
// back with readSettings. The script has to be queued before callProcedure, because its steps run
// while the window is open. The INI fields are one shared buffer used by the tests and the window
// alike, so values count as stored only after a fresh read. Results also come back through the GLO
// globals, GLOBALRESPONSE and the fixture's port, which collects the messages shown.
const QString window = QStringLiteral("UpdateValDefecto");

// Same order as Settings::units and the INI fields listed in the tests. The comparisons are exact,
// so the full stops in "mts." and "kms." matter.
const QStringList defaultUnits{"mts.", "mts.", "kms.", "km/h", "°C", "mm/Hg", "lts"};

struct Settings {
    QStringList units;   // the seven labels in the record's order; none: all blank
    QString overdue = QStringLiteral("S");
    QString video = {};
    QString texts = {};
};

// A failed QCOMPARE returns from this helper only; the calling test is marked failed but runs on.
void writeSettings(const Settings& s)
{
    // Clears what an earlier step left in the buffer, so fields not set below do not carry old
    // values into the record.
    INICIAL.clear();
    INI::NROINTERNO = 7;
    // value() gives an empty string past the end of the list, which is how a Settings without
    // units stores seven blank labels.
    INI::UNIDLONG = s.units.value(0);
    INI::UNIPROFUND = s.units.value(1);
    INI::UNIDISTAN = s.units.value(2);
    INI::UNIVELOC = s.units.value(3);
    INI::UNITEMP = s.units.value(4);
    INI::UNIPRE = s.units.value(5);
    INI::UNIVOL = s.units.value(6);
    INI::VERTARPRG = s.overdue;
    INI::PROGVIDEO = s.video;
    INI::PROGTEXTOS = s.texts;
    QCOMPARE(Access::INICIAL.Insert(), sys::Benign);
}

// The stored record, read afresh.
void readSettings()
{
    // Emptied first, so a value compared afterwards can't be a leftover from the window or from
    // writeSettings.
    INICIAL.clear();
    Access::INICIAL.SetRecordOrder();
    QCOMPARE(Access::INICIAL.Next(), sys::Benign);
}

// Moves the same Access::INICIAL as readSettings, so the tests compare the INI fields before
// calling this or read the record again after it. Any result other than Benign ends the count.
int recordCount()
{
    int n = 0;
    Access::INICIAL.SetRecordOrder();
    while (Access::INICIAL.TryNext() == sys::Benign)
        ++n;
    return n;
}

// The group is needed because options repeat: "En pies" stands under both Longitud and
// Profundidad. Titles and texts must match exactly, accents included; otherwise the result is
// null.
QRadioButton* radio(QWidget& w, const QString& group, const QString& option)
{
    for (QGroupBox* box : w.findChildren<QGroupBox*>())
        if (box->title() == group)
            for (QRadioButton* r : box->findChildren<QRadioButton*>())
                if (r->text() == option)
                    return r;
    return nullptr;
}

// Takes the first check box found, so it holds while the window has just one.
QCheckBox* overdueBox(QWidget& w)
{
    return w.findChild<QCheckBox*>();
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot of the same name. Each run builds its
// own Fixture and stores what it needs, so no row relies on another.
class SystemDefaultsTest : public QObject {
    Q_OBJECT
private slots:
    void blankUnitsShowAndStoreTheirDefaults();
    void choiceIsStoredAndShowsFromTheNextStart_data();
    void choiceIsStoredAndShowsFromTheNextStart();
    void overdueNoticeIsStoredAsSOrBlank_data();
    void overdueNoticeIsStoredAsSOrBlank();
    void programsReachTheRunAtOnce_data();
    void programsReachTheRunAtOnce();
    void cancelWritesNothing();
    void fullDiskSaysWhyAndKeepsTheForm();
    void missingRecordIsMadeAgain();
    void insertAndDeleteAreRefused_data();
    void insertAndDeleteAreRefused();
};

void SystemDefaultsTest::blankUnitsShowAndStoreTheirDefaults()
{
    test::Fixture fixture;
    // Empty settings mean seven blank units, blank programs and the overdue notice at "S".
    writeSettings({});
    test::WindowScript script;
    script.then(window, [](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Valores por defecto del sistema"));
        const QList<std::pair<const char*, const char*>> chosen{
            {"Longitud", "En metros"},       {"Profundidad", "En metros"},     {"Distancia", "En kilómetros"},
            {"Velocidad", "En Kms./h"},      {"Temperatura", "En ° centígrados"}, {"Presión", "En mm. de mercurio"},
            {"Volúmen", "En litros"}};
        for (const auto& [group, option] : chosen) {
            QRadioButton* r = radio(w, QString::fromUtf8(group), QString::fromUtf8(option));
            // A failure leaves this lambda before the OK click; the group's name is the message
            // that tells which one was wrong.
            QVERIFY2(r && r->isChecked(), group);
        }
        QVERIFY(overdueBox(w)->isChecked());
        // Nothing was chosen, so the labels stored by this OK are the defaults the form put in
        // place of the blanks.
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    readSettings();
    const QStringList stored{INI::UNIDLONG, INI::UNIPROFUND, INI::UNIDISTAN, INI::UNIVELOC,
                             INI::UNITEMP,  INI::UNIPRE,     INI::UNIVOL};
    QCOMPARE(stored, defaultUnits);
    QCOMPARE(qint32(INI::NROINTERNO.get()), 7);   // the default boat stays
    QCOMPARE(recordCount(), 1);
    QVERIFY(fixture.port().isEmpty());
}

void SystemDefaultsTest::choiceIsStoredAndShowsFromTheNextStart_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("stored");   // the fields in their order, one changed
    // Distancia is the third field, so "millas" replaces "kms." in third place and the other six
    // keep their defaults.
    QTest::newRow("distance") << "Distancia" << "En millas" << "mts.|mts.|millas|km/h|°C|mm/Hg|lts";
    QTest::newRow("length") << "Longitud" << "En pies" << "pies|mts.|kms.|km/h|°C|mm/Hg|lts";
    QTest::newRow("depth") << "Profundidad" << "En pies" << "mts.|pies|kms.|km/h|°C|mm/Hg|lts";
    QTest::newRow("speed") << "Velocidad" << "En nudos" << "mts.|mts.|kms.|nudos|°C|mm/Hg|lts";
    // The option is found by its text on screen, so "farenheit" has to be spelled as the window
    // spells it.
    QTest::newRow("temperature") << "Temperatura" << "En ° farenheit" << "mts.|mts.|kms.|km/h|°F|mm/Hg|lts";
    QTest::newRow("pressure") << "Presión" << "En hectopascales" << "mts.|mts.|kms.|km/h|°C|Hpa|lts";
    QTest::newRow("volume") << "Volúmen" << "En galones" << "mts.|mts.|kms.|km/h|°C|mm/Hg|gal";
}

void SystemDefaultsTest::choiceIsStoredAndShowsFromTheNextStart()
{
    QFETCH(QString, group);
    QFETCH(QString, option);
    QFETCH(QString, stored);
    test::Fixture fixture;
    writeSettings(Settings{.units = defaultUnits});
    const QStringList running = defaultUnits;
    // Pointers in the order of defaultUnits, so index i means the same unit in both lists.
    db::String* globals[] = {&GLO::UNIDLONG, &GLO::UNIPROFUND, &GLO::UNIDISTAN, &GLO::UNIVELOC,
                             &GLO::UNITEMP,  &GLO::UNIPRE,     &GLO::UNIVOL};
    // Gives the globals known values. Each row picks a label that differs from its default, so a
    // choice that reached them too early would show in the last loop.
    for (int i = 0; i < 7; ++i)
        *globals[i] = running[i];
    test::WindowScript script;
    script.then(window, [&](ui::Window& w) {
        QRadioButton* r = radio(w, group, option);
        QVERIFY(r);
        QTest::mouseClick(r, Qt::LeftButton);
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    readSettings();
    const QStringList now{INI::UNIDLONG, INI::UNIPROFUND, INI::UNIDISTAN, INI::UNIVELOC,
                          INI::UNITEMP,  INI::UNIPRE,     INI::UNIVOL};
    // Comparing all seven labels as one string also catches a click that changed a neighbouring
    // field.
    QCOMPARE(now.join(QLatin1Char('|')), stored);
    // labels only: what the program shows changes at the next start
    for (int i = 0; i < 7; ++i)
        QCOMPARE(globals[i]->get(), running[i]);
}

void SystemDefaultsTest::overdueNoticeIsStoredAsSOrBlank_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("unticked") << "S" << "";
    QTest::newRow("ticked") << "" << "S";
}

// One click flips the stored state: "S" opens ticked and is stored blank, blank opens unticked and
// is stored as "S".
void SystemDefaultsTest::overdueNoticeIsStoredAsSOrBlank()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    test::Fixture fixture;
    Settings s;
    s.overdue = before;
    writeSettings(s);
    test::WindowScript script;
    script.then(window, [](ui::Window& w) {
        QCheckBox* box = overdueBox(w);
        QCOMPARE(box->text(), QStringLiteral("Mostrar aviso de tareas atrasadas cada vez que inicie el programa"));
        // QTest clicks the centre by default, but a check box reacts only over its mark and label,
        // and the centre of a wide one may lie beyond them. Four pixels from the left edge falls
        // on the mark.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    readSettings();
    QCOMPARE(INI::VERTARPRG.get(), after);
}

void SystemDefaultsTest::programsReachTheRunAtOnce_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("texts");
    QTest::newRow("blank text program") << "/usr/bin/vlc" << "";
    QTest::newRow("both named") << "/usr/bin/vlc" << "/usr/bin/libreoffice";
    // Here both old globals have to be replaced by blanks, not left alone because there is nothing
    // to hand over.
    QTest::newRow("both blank") << "" << "";
}

// A blank program is the desktop's own for the file: it stays blank in the record
// and reaches the run at once.
void SystemDefaultsTest::programsReachTheRunAtOnce()
{
    QFETCH(QString, video);
    QFETCH(QString, texts);
    test::Fixture fixture;
    Settings s;
    s.video = video;
    s.texts = texts;
    writeSettings(s);
    // A value found in no row: without it, a blank program would pass even if OK never set the
    // global.
    GLO::VIDEO = "viejo";
    GLO::TEXTOS = "viejo";
    test::WindowScript script;
    script.then(window, [](ui::Window& w) { test::click(w, QStringLiteral("OK")); });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLO::VIDEO.get(), video);
    QCOMPARE(GLO::TEXTOS.get(), texts);
    readSettings();
    QCOMPARE(INI::PROGVIDEO.get(), video);
    QCOMPARE(INI::PROGTEXTOS.get(), texts);
}

// An OK the disk refuses says why and keeps the form open with what was chosen.
void SystemDefaultsTest::fullDiskSaysWhyAndKeepsTheForm()
{
    test::Fixture fixture;
    writeSettings(Settings{.units = defaultUnits});
    test::WindowScript script;
    script.then(window, [&fixture](ui::Window& w) {
        QRadioButton* feet = radio(w, QStringLiteral("Longitud"), QStringLiteral("En pies"));
        QTest::mouseClick(feet, Qt::LeftButton);
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QVERIFY(feet->isChecked());
        // Comparing the whole list also proves that the refusal gave a single message.
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Registro no fue Actualizado")});
        QVERIFY2(fixture.port().last().text.contains(QStringLiteral("El disco está lleno)")),
                 qPrintable(fixture.port().last().text));
        // The refused OK left the form open, so it has to be closed here for callProcedure to
        // return.
        test::click(w, QStringLiteral("Cancelar"));
    });
    {
        // Begins after writeSettings, whose insert needs room, and ends with the block, before the
        // record is read back.
        const test::FullDisk full;
        ui::callProcedure(window);
    }
    KELN_VERIFY_WINDOWS(script);
    readSettings();
    QCOMPARE(INI::UNIDLONG.get(), QStringLiteral("mts."));
}

void SystemDefaultsTest::cancelWritesNothing()
{
    test::Fixture fixture;
    writeSettings(Settings{.units = defaultUnits});
    // The stored text program is blank, so a Cancel that handed the programs over as OK does would
    // wipe this value.
    GLO::TEXTOS = "viejo";
    test::WindowScript script;
    script.then(window, [](ui::Window& w) {
        QTest::mouseClick(radio(w, QStringLiteral("Distancia"), QStringLiteral("En millas")), Qt::LeftButton);
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    readSettings();
    QCOMPARE(INI::UNIDISTAN.get(), QStringLiteral("kms."));
    QCOMPARE(GLO::TEXTOS.get(), QStringLiteral("viejo"));
}

// The start-up always makes the record; one lost since keeps the user's choices.
void SystemDefaultsTest::missingRecordIsMadeAgain()
{
    // No writeSettings here: the fixture starts without the record, and the window has to open on
    // the defaults all the same.
    test::Fixture fixture;
    test::WindowScript script;
    script.then(window, [](ui::Window& w) {
        QVERIFY(radio(w, QStringLiteral("Distancia"), QStringLiteral("En kilómetros"))->isChecked());
        QTest::mouseClick(radio(w, QStringLiteral("Velocidad"), QStringLiteral("En nudos")), Qt::LeftButton);
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(recordCount(), 1);
    readSettings();
    // The new record holds the clicked unit, and the next check finds the default for one left
    // untouched.
    QCOMPARE(INI::UNIVELOC.get(), QStringLiteral("nudos"));
    QCOMPARE(INI::UNIDISTAN.get(), QStringLiteral("kms."));
    QVERIFY(fixture.port().isEmpty());
}

void SystemDefaultsTest::insertAndDeleteAreRefused_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("text");
    // The cast makes the value's type match the int column, which Qt Test requires of row data.
    QTest::newRow("insert") << int(sys::InsertRecord) << "Esta Ficha no puede ser usada para insertar un registro";
    QTest::newRow("delete") << int(sys::DeleteRecord) << "Esta Ficha no puede ser usada para Borrar un registro";
}

void SystemDefaultsTest::insertAndDeleteAreRefused()
{
    QFETCH(int, request);
    QFETCH(QString, text);
    test::Fixture fixture;
    writeSettings(Settings{.units = defaultUnits});
    // No step is queued: the script is there to list windows opened, and the refusal must come
    // before any does.
    test::WindowScript script;
    // Set right before the call, since the procedure takes its request from this global.
    GLOBALREQUEST = request;
    ui::callProcedure(window);
    QCOMPARE(script.opened(), QStringList());
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(fixture.port().texts(), QStringList{text});
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Pedido Inválido"));
    // One record shows that nothing was inserted or deleted; the unit read next shows that its
    // contents stayed too.
    QCOMPARE(recordCount(), 1);
    readSettings();
    QCOMPARE(INI::UNIDLONG.get(), QStringLiteral("mts."));
}

KELN_TEST_MAIN(SystemDefaultsTest)
#include "tst_system_defaults.moc"
