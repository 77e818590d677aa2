#include "shell_test_data.h"
#include "testsupport/version_now.h"
#include "shell_test_windows.h"
#include "netbook_screen.h"
#include "data/dictionary.h"
#include "testsupport/patience.h"
#include "testsupport/test_main.h"

#include "shell/about_windows.h"
#include "shell/command_line.h"
#include "shell/data_copy.h"
#include "shell/data_folder_start.h"
#include "shell/frame_startup.h"
#include "shell/menu_kelni.h"
#include "shell/menu_paneles.h"
#include "shell/panels.h"
#include "shell/program.h"
#include "shell/quick_start_style.h"
#include "shell/startup_alert.h"
#include "shell/wallpaper_area.h"

#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/open_with.h"
#include "platform/sys/requests.h"
#include "platform/sys/single_instance.h"
#include "platform/sys/termination.h"
#include "platform/ui/own_records.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/report.h"
#include "platform/ui/list_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/ui/program_end.h"
#include "testsupport/damaged_table.h"
#include "testsupport/data_probe.h"
#include "testsupport/fake_desktop.h"
#include "testsupport/file_opens.h"
#include "testsupport/fixture.h"
#include "testsupport/full_disk.h"
#include "testsupport/kill_steps.h"
#include "testsupport/pdf_text.h"
#include "testsupport/read_only_view.h"
#include "testsupport/window_script.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sqlite3.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unistd.h>

using namespace shelltest;
using sys::Benign;

namespace {

const QString kTitle = QStringLiteral("Dalmora - Bitácora electrónica");
const QString kLogoFile = QStringLiteral(":/dalmora/dalmoralogo.jpg");

// Whether the three menus over the current boat's data are enabled (all alike).
bool boatMenusEnabled(const shell::MenuKelni& frame)
{
    QList<bool> states;
    for (const char* name : {"Mi embarcación", "Mantenimiento", "Travesías"})
        states << frame.menu(QString::fromUtf8(name))->menuAction()->isEnabled();
    if (states.count(states.first()) != states.size())
        qWarning("the boat menus disagree");
    return states.count(true) == states.size();
}

QString version()
{
    return shell::versionIni().fetch(QStringLiteral("Sistema"), QStringLiteral("Version"));
}

// The data version stored in a database, as another program would have left it.
void setDataVersion(const QString& database, int version)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, QByteArray("PRAGMA user_version=" + QByteArray::number(version)).constData(), nullptr,
                          nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);
}

// What every program says as it starts on data of a newer version.
QString newerDataRefusal(const QString& folder)
{
    return QStringLiteral("No se puede usar la carpeta de datos|%1|La base de datos %1/dalmora.db es de una versión más "
                          "nueva del programa (versión de datos %2).|Use la versión del programa con que se grabaron, "
                          "o una más nueva: esta no los toca.")
        .arg(folder, QString::number(db::Store::kSchemaVersion + 1));
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void firstStartOnAnEmptyDataFolder();
    void firstWindowsOpenOnceTheFrameHasPainted();
    void versionKeptInTheIniFile_data();
    void versionKeptInTheIniFile();
    void upgradeSaidWhateverEndedTheStart();
    void readOnlyEarlierDataAreNotUpgraded();
    void settingsIntoTheGlobals();
    void defaultBoatThatIsGone();
    void picturesThatMayNotBeOpened_data();
    void picturesThatMayNotBeOpened();
    void overflowButtonIconReadWhenDrawn_data();
    void overflowButtonIconReadWhenDrawn();
    void boatNamesShownAsWritten_data();
    void boatNamesShownAsWritten();
    void defaultBoatThatCannotBeRead();
    void overdueScanAtStart_data();
    void overdueScanAtStart();
    void readOnlyStartAlertsOfOverdueTasks_data();
    void readOnlyStartAlertsOfOverdueTasks();
    void newUserRegistersABoatAndWorksWithIt();
    void choosingABoatRefreshesTheFrame_data();
    void choosingABoatRefreshesTheFrame();
    void firstStartWithTheKeyboard_data();
    void firstStartWithTheKeyboard();
    void renamedBoatShowsOneName_data();
    void renamedBoatShowsOneName();
    void frameGoneWatchesNoMore();
    void removedBoatTakesItsWindows();
    void windowsOfTheFormerBoatClose();
    void windowsKeyInAFormTypesNothing_data();
    void windowsKeyInAFormTypesNothing();
    void menusInTheirOrder();
    void everyMenuEntryStartsItsProcedure();
    void noButtonIsAnIconAlone();
    void theWayBackIsNamedAsTheUserFindsIt();
    void salirClosesEveryWindowThroughItsCancel();
    void quitRequestEndsAChainOfListings();
    void aboutShowsTheVersion();
    void manualOpensOrSaysWhyNot();
    void manualWithoutPdfViewerSaysWhereItIs();
    void manualThatDidNotOpenIsSaidHoweverLate();
    void manualViewerEndedBySignalSaysNothing();
    void secondChoiceBringsItsWindowForward_data();
    void secondChoiceBringsItsWindowForward();
    void manualHasASectionForEachTask();
    void secondStartHandsOverToTheFirst();
    void programStartsAndEndsWhenAsked();
    void commandLineReadInSpanish_data();
    void commandLineReadInSpanish();
    void programsAnswerTheirCommandLineInSpanish_data();
    void programsAnswerTheirCommandLineInSpanish();
    void startDoesWhatItsWindowLibrariesKnow_data();
    void startDoesWhatItsWindowLibrariesKnow();
    void startOnTheDataFolder_data();
    void startOnTheDataFolder();
    void newerDataRefusedByEveryProgram_data();
    void newerDataRefusedByEveryProgram();
    void cleanExitLeavesTheDatabaseFileAlone();
    void startWithABoatNamedAfterAPipe();
    void endRequestDuringAStartUpBox_data();
    void endRequestDuringAStartUpBox();
};

void ShellTest::cleanup()
{
    sys::setDocumentOpener({});
    shell::setManualFolder({});
}

void ShellTest::firstStartOnAnEmptyDataFolder()
{
    test::Fixture fixture;
    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.show();
    QTRY_COMPARE(openWindows(frame), QStringList{"BrowseBarcos"});

    QCOMPARE(Access::INICIAL.Records(), 1);
    QVERIFY(readSettings());
    QCOMPARE(INI::NROINTERNO.get(), 0);
    QCOMPARE(INI::VERTARPRG.get(), QStringLiteral("S"));
    const QStringList units{INI::UNIDLONG, INI::UNIPROFUND, INI::UNIDISTAN, INI::UNIVELOC,
                            INI::UNITEMP, INI::UNIPRE, INI::UNIVOL};
    QCOMPARE(units, (QStringList{"mts.", "mts.", "kms.", "km/h", "°C", "mm/Hg", "lts"}));
    QCOMPARE(version(), QString::fromLatin1(shell::kVersion));
    QVERIFY(QFileInfo::exists(fixture.path(QStringLiteral("Kelnmain.ini"))));
    QVERIFY(fixture.port().isEmpty());

    QCOMPARE(GLO::NROINTERNO.get(), 0);
    QCOMPARE(GLO::TEMPORAL.get(), QStringLiteral("temporal.tps"));
    QCOMPARE(GLO::APPNAME.get(), QStringLiteral("Dalmora"));
    QCOMPARE(GLO::UNIDISTAN.get(), QStringLiteral("kms."));
    QCOMPARE(GLO::UNITEMP.get(), QStringLiteral("°C"));

    QCOMPARE(frame.windowTitle(), kTitle);
    // the helm, its pixels as the picture has them
    const QImage helm = QImage(QStringLiteral(DALMORA_ICON_SOURCE)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(frame.windowIcon().pixmap(helm.size()).toImage().convertToFormat(helm.format()), helm);
    QVERIFY(!boatMenusEnabled(frame));
    for (const char* menu : {"Parámetros del sistema", "Cartografía", "Listados"})
        QVERIFY(frame.menu(QString::fromUtf8(menu))->menuAction()->isEnabled());
    QCOMPARE(frame.boatStatus(), QString());
    frame.wallpaper()->waitForPicture();
    QCOMPARE(frame.wallpaper()->shownFile(), kLogoFile);
    const qint32 today = db::today();
    QCOMPARE(frame.dateStatus(), ui::weekdayName(db::weekday(today)) + QStringLiteral(", ")
                                     + ui::Picture(QStringLiteral("@d8")).formatDate(today));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d$")).match(frame.timeStatus()).hasMatch());
}

void ShellTest::firstWindowsOpenOnceTheFrameHasPainted()
{
    test::Fixture fixture;
    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    QCoreApplication::processEvents();
    QVERIFY(!frame.firstWindowsOpened());   // not before the frame shows

    // which windows the frame holds when it first paints
    class FirstPaint : public QObject {
    public:
        explicit FirstPaint(shell::Frame& frame) : frame_(frame) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (!windows && event->type() == QEvent::Paint && watched->isWidgetType()
                && static_cast<QWidget*>(watched)->window() == &frame_) {
                windows = int(frame_.area()->subWindowList().size());
                picture = frame_.wallpaper()->shownFile();
            }
            return false;
        }
        std::optional<int> windows;
        QString picture;

    private:
        shell::Frame& frame_;
    } firstPaint(frame);
    qApp->installEventFilter(&firstPaint);
    frame.show();
    QTRY_VERIFY(frame.firstWindowsOpened());
    qApp->removeEventFilter(&firstPaint);
    QCOMPARE(openWindows(frame), QStringList{"BrowseBarcos"});
    QCOMPARE(firstPaint.windows, std::optional<int>(0));
    // the wallpaper's picture is looked at only once the frame has been seen
    QCOMPARE(firstPaint.picture, QString());
    QTRY_COMPARE(frame.wallpaper()->shownFile(), kLogoFile);
}

void ShellTest::versionKeptInTheIniFile_data()
{
    QTest::addColumn<QString>("stored");    // "-": no key
    QTest::addColumn<int>("dataVersion");   // of the database
    QTest::addColumn<QString>("notice");    // empty: none
    const QString noted = QStringLiteral("|Se anota en Kelnmain.ini que ahora los usa la versión 5.9.");
    QTest::newRow("the same version") << "5.9" << 5 << "";
    QTest::newRow("no key: data brought from another PC")
        << "-" << 5
        << "Proceso de actualizacion|Estos datos no tienen anotada la versión del programa con que se usaron (vienen "
           "de otra PC o de un resguardo sin su archivo Kelnmain.ini)." + noted;
    QTest::newRow("an older version")
        << "5.4" << 5 << "Proceso de actualizacion|Estos datos se usaron con la versión 5.4 del programa." + noted;
    // the data themselves upgraded, one way: said once, as it happens
    const QString upgraded = QStringLiteral("Proceso de actualizacion|Los datos eran de la versión 5.8 del programa y "
                                            "se actualizaron a la 5.9.|Las versiones anteriores del programa no deben "
                                            "volver a abrir estos datos: los leerían mal.") + noted;
    QTest::newRow("the data of the version before") << "5.8" << 4 << upgraded;
    const auto upgradedFrom = [&](const char* release) {
        return QString(upgraded).replace(QStringLiteral("versión 5.8"), QStringLiteral("versión ") + QLatin1String(release));
    };
    QTest::newRow("the data of two versions before") << "5.7" << 3 << upgradedFrom("5.7");
    QTest::newRow("the data of three versions before") << "5.6" << 2 << upgradedFrom("5.6");
    QTest::newRow("the data of four versions before") << "5.5" << 1 << upgradedFrom("5.5");
    QTest::newRow("the data of the version before, noted as this one's") << "5.9" << 4 << upgraded;
}

// The program's version follows the version of the data: each start notes it in
// Kelnmain.ini, and says so once when the data or the note were another version's.
void ShellTest::versionKeptInTheIniFile()
{
    QFETCH(QString, stored);
    QFETCH(int, dataVersion);
    QFETCH(QString, notice);
    test::Fixture fixture;
    addSettings(0, false, QStringLiteral("millas"));
    if (stored != QLatin1String("-"))
        shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), stored);
    db::Store::instance().close();
    if (dataVersion != db::Store::kSchemaVersion)
        setDataVersion(fixture.path(QStringLiteral("dalmora.db")), dataVersion);
    for (int start = 0; start < 2; ++start) {
        fixture.port().clear();
        shell::MenuKelni frame;
        QVERIFY(frame.startUp());
        // titled, and saying what the start updates, at the first start only
        QCOMPARE(fixture.port().texts(), notice.isEmpty() || start > 0 ? QStringList() : QStringList{notice});
        if (!fixture.port().isEmpty())
            QCOMPARE(fixture.port().last().caption, QStringLiteral("Dalmora 5.9"));
        QCOMPARE(version(), QString::fromLatin1(shell::kVersion));
        QCOMPARE(db::Store::instance().schemaVersion(), db::Store::kSchemaVersion);
        db::Store::instance().close();
    }
    // nothing else is upgraded
    QCOMPARE(Access::INICIAL.Records(), 1);
    QVERIFY(readSettings());
    QCOMPARE(INI::UNIDISTAN.get(), QStringLiteral("millas"));
    QVERIFY(INI::UNIDLONG.isEmpty());
}

// The start is killed at each of its steps (its writes, and its messages as they
// are about to show), from the upgrade of data of the version before to the note
// that it was told, so once between the upgrade's commit and its notice: whatever
// the kill left, the next start says the whole upgrade, once, or it had been said.
void ShellTest::upgradeSaidWhateverEndedTheStart()
{
    const QString upgraded = shell::upgradeNotice(db::Store::kSchemaVersion - 1);
    const auto prepare = [](test::Fixture& fixture) {
        addSettings(0, false);
        shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"),
                                   shell::programVersionOf(db::Store::kSchemaVersion - 1));
        db::Store::instance().close();
        setDataVersion(fixture.path(QStringLiteral("dalmora.db")), db::Store::kSchemaVersion - 1);
        return QStringList{QStringLiteral("--data"), fixture.folder()};
    };
    const auto check = [&](test::Fixture& fixture, bool finished) {
        const bool upgradedThere = test::readFromOutside(fixture.folder(), QStringLiteral("PRAGMA user_version"))
            == QStringList{QString::number(db::Store::kSchemaVersion)};
        const QStringList toTell = test::readFromOutside(fixture.folder(), QStringLiteral("SELECT count(*) FROM _keln_upgrade"));
        const bool leftToTell = !upgradedThere || toTell != QStringList{QStringLiteral("0")};
        // the worker that ran to its end has said it, and left nothing to say
        QVERIFY(!finished || !leftToTell);
        fixture.port().clear();
        {
            shell::MenuKelni frame;
            QVERIFY(frame.startUp());
        }
        const QStringList texts = fixture.port().texts();
        if (leftToTell) {
            QCOMPARE(texts.size(), 1);
            QVERIFY2(texts[0].contains(upgraded), qPrintable(texts[0]));
        } else {
            QCOMPARE(texts, QStringList());
        }
        QCOMPARE(db::Store::instance().schemaVersion(), db::Store::kSchemaVersion);
        db::Store::instance().close();
    };
    QVERIFY(test::runKilledAtEveryStep(QStringLiteral("upgrade_kill_worker"), prepare, check, 40));
}

// Data of the version before that can only be read are read as upgraded, and the
// start says that they are not, nor will be until they can be written; nothing is
// noted as upgraded.
void ShellTest::readOnlyEarlierDataAreNotUpgraded()
{
    test::Fixture fixture;
    addSettings(0, false);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QStringLiteral("5.6"));
    db::Store::instance().close();
    setDataVersion(fixture.path(QStringLiteral("dalmora.db")), 2);
    db::Store::setWritableCheck([](const QString&) { return false; });
    const auto writableAgain = qScopeGuard([] { db::Store::setWritableCheck(nullptr); });
    for (int start = 0; start < 2; ++start) {
        fixture.port().clear();
        shell::MenuKelni frame;
        QVERIFY(frame.startUp());
        const QStringList texts = fixture.port().texts();
        QVERIFY2(texts.contains(QStringLiteral("Proceso de actualizacion|") + shell::readOnlyEarlierNotice(2)),
                 qPrintable(texts.join(QLatin1Char('\n'))));
        QVERIFY(!texts.join(QLatin1Char('\n')).contains(QLatin1String("Se anota")));
        QCOMPARE(version(), QStringLiteral("5.6"));
        QCOMPARE(db::Store::instance().schemaVersion(), 2);
        db::Store::instance().close();
    }
}

void ShellTest::settingsIntoTheGlobals()
{
    test::Fixture fixture;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(fixture.path(QStringLiteral("proa.png"))));
    const qint32 boat = addBoat(QStringLiteral("Albatros"), "0", "0", QStringLiteral("proa.png"));
    BAR::PROPIETARIO = "Ana Gil";
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
    addSettings(boat, false, QStringLiteral("millas"));
    QVERIFY(readSettings());
    INI::PROGVIDEO = "/usr/bin/vlc";
    INI::PROPIETARIO = "Ana Gil";
    QCOMPARE(Access::INICIAL.Update(test::versionNow(Access::INICIAL)), Benign);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));

    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.show();
    QTRY_VERIFY(frame.firstWindowsOpened());
    QCOMPARE(openWindows(frame), QStringList());   // a boat is current: no boat list
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(GLO::NROINTERNO.get(), boat);
    QCOMPARE(GLO::NOMBRE.get(), QStringLiteral("Albatros"));
    QCOMPARE(GLO::PROPIETARIO.get(), QStringLiteral("Ana Gil"));
    QCOMPARE(GLO::VIDEO.get(), QStringLiteral("/usr/bin/vlc"));
    QVERIFY(GLO::TEXTOS.isEmpty());
    QVERIFY(GLO::IMAGEN.isEmpty());   // the boat list sets it, not the start-up
    // a blank unit takes its default for the run; the record keeps it blank
    QCOMPARE(GLO::UNIDISTAN.get(), QStringLiteral("millas"));
    QCOMPARE(GLO::UNIDLONG.get(), QStringLiteral("mts."));
    QCOMPARE(GLO::UNIVOL.get(), QStringLiteral("lts"));
    QVERIFY(readSettings());
    QVERIFY(INI::UNIDLONG.isEmpty());

    const QString text = QStringLiteral("   Albatros    Beneteau Oceanis 40 -- REY 0123");
    QCOMPARE(frame.boatStatus(), text);
    QCOMPARE(GLO::APPNAME.get(), text);
    QCOMPARE(frame.windowTitle(), text);   // as after choosing the boat
    QVERIFY(boatMenusEnabled(frame));
    frame.wallpaper()->waitForPicture();
    QCOMPARE(frame.wallpaper()->shownFile(), fixture.path(QStringLiteral("proa.png")));
}

void ShellTest::defaultBoatThatIsGone()
{
    test::Fixture fixture;
    addSettings(7, true);
    QVERIFY(test::boatNumbered(7));
    const qint64 row = addPlanRow({.boat = 7, .nextDate = db::today() - 1});
    test::removeBoatAlone(7);
    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.show();
    // no boat is current: the user chooses one in the boat list
    QTRY_COMPARE(openWindows(frame), QStringList{"BrowseBarcos"});
    QCOMPARE(GLO::NROINTERNO.get(), 0);
    QVERIFY(GLO::NOMBRE.isEmpty());
    QVERIFY(!boatMenusEnabled(frame));
    QCOMPARE(frame.boatStatus(), QString());
    frame.wallpaper()->waitForPicture();
    QCOMPARE(frame.wallpaper()->shownFile(), kLogoFile);
    QCOMPARE(planState(row), QString());   // no scan over a boat that is not there
    QVERIFY(readSettings());
    QCOMPARE(INI::NROINTERNO.get(), 7);    // the settings are left as they are
}

void ShellTest::picturesThatMayNotBeOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    for (const char* kind : {"wallpaper", "picture box", "picture in a report"}) {
        for (const char* file : {"a pipe", "a link to a pipe", "a device", "a picture"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kind), QLatin1String(file))))
                << kind << file;
    }
}

// A stored picture path that names a pipe or a device (a boat's photo, an
// attachment, a voyage's file) shows nothing and never holds the program: only a
// plain file is ever opened to show it.
void ShellTest::picturesThatMayNotBeOpened()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    test::Fixture fixture;
    QString path = fixture.path(QStringLiteral("foto.png"));
    if (file == QLatin1String("a picture")) {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(path));
    } else if (file == QLatin1String("a device")) {
        path = QStringLiteral("/dev/zero");
    } else {
        const QString pipe = fixture.path(QStringLiteral("tuberia"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        if (file == QLatin1String("a pipe"))
            path = pipe;
        else
            QVERIFY(QFile::link(pipe, path));
    }
    const bool shows = file == QLatin1String("a picture");
    if (kind == QLatin1String("wallpaper")) {
        shell::WallpaperArea area;
        area.setPicture(path);
        area.waitForPicture();
        QCOMPARE(area.shownFile(), shows ? path : kLogoFile);
    } else if (kind == QLatin1String("picture box")) {
        ui::ImageBox box;
        box.showFile(path);
        QCOMPARE(box.hasPicture(), shows);
    } else {
        ui::Report report(QStringLiteral("Fotos"));
        ui::Band& band = report.addBand(20);
        band.image(0, 0, 20, 20, [path] { return path; });
        report.print(band);
        report.finish();
        int images = 0;
        for (const ui::Page& page : report.document().pages)
            for (const ui::PageItem& item : page.items)
                images += item.kind == ui::PageItem::Kind::Image;
        QCOMPARE(images, shows ? 1 : 0);
    }
}

void ShellTest::overflowButtonIconReadWhenDrawn_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("menu bar's overflow") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("vertical tool bar's overflow") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    QTest::newRow("any other, as the style has it") << int(QStyle::SP_MessageBoxWarning);
}

// The icon read only when drawn is the style's own, at every size it is drawn.
void ShellTest::overflowButtonIconReadWhenDrawn()
{
    QFETCH(int, which);
    shell::QuickStartStyle style;
    const auto pixmap = QStyle::StandardPixmap(which);
    const QIcon icon = style.standardIcon(pixmap);
    const QIcon own = style.baseStyle()->standardIcon(pixmap);
    QVERIFY(!own.isNull());
    QVERIFY(!icon.isNull());
    for (int side : {16, 32}) {
        const QImage drawn = icon.pixmap(side).toImage();
        QVERIFY(!drawn.isNull());
        QCOMPARE(drawn, own.pixmap(side).toImage());
    }
    QCOMPARE(icon.actualSize(QSize(24, 24)), own.actualSize(QSize(24, 24)));
}

void ShellTest::boatNamesShownAsWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("markup") << "<b>B</b><i>Zeta</i>";
    QTest::newRow("an entity") << "1 &lt; 2";
    QTest::newRow("an ampersand") << "Juan & Pedro";
}

// The default boat's name shows as it was written in the frame's title and status
// bar from the start, and in "Ventanas" in the title of a window over the boat.
void ShellTest::boatNamesShownAsWritten()
{
    QFETCH(QString, name);
    test::Fixture fixture;
    addSettings(addBoat(name), false);
    QVERIFY(readSettings());
    INI::NOMBRE = name;
    QCOMPARE(Access::INICIAL.Update(test::versionNow(Access::INICIAL)), Benign);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.show();
    QTRY_VERIFY(frame.firstWindowsOpened());
    const QString text = QStringLiteral("   %1    Beneteau Oceanis 40 -- REY 0123").arg(name);
    QCOMPARE(frame.windowTitle(), text);
    QCOMPARE(frame.boatStatus(), text);
    const QList<QLabel*> zones = frame.statusBar()->findChildren<QLabel*>();
    const auto zone = std::find_if(zones.begin(), zones.end(), [&](QLabel* l) { return l->text() == text; });
    QVERIFY(zone != zones.end());
    QCOMPARE((*zone)->textFormat(), Qt::PlainText);

    frame.action(QStringLiteral("Travesías"), QStringLiteral("Planificadas"))->trigger();
    QVERIFY(openWindow(frame, QStringLiteral("BrowseViajesProx")));
    frame.windowsMenu()->aboutToShow();
    // as the menu shows it: the key marks of "&" taken out
    QCOMPARE(frame.windowsMenu()->actions().first()->iconText(), QStringLiteral("1 Travesías planificadas del ") + name);
}

// The default boat's record cannot be read (its table damaged): the read says so,
// and the frame is not that of a first start. The boat stays current under the
// name it was chosen by, its menus stay enabled (each window over it says it
// cannot read it), no boat list opens, and no overdue mark is judged against
// counters that were never read.
void ShellTest::defaultBoatThatCannotBeRead()
{
    test::Fixture fixture;
    const qint32 boat = addBoat(QStringLiteral("Albatros"), "100.30", "2000");
    addSettings(boat, true);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    const qint64 row = addPlanRow({.boat = boat, .everyHours = 50, .nextHours = 100, .state = "X"});
    test::damageTable(BARCOS);
    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.show();
    QTRY_VERIFY(frame.firstWindowsOpened());
    QCOMPARE(GLO::NROINTERNO.get(), boat);
    QVERIFY(boatMenusEnabled(frame));
    QCOMPARE(openWindows(frame), QStringList());
    QCOMPARE(frame.boatStatus(), QStringLiteral("   Albatros"));
    QCOMPARE(planState(row), QStringLiteral("X"));
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
    QVERIFY(readSettings());
    QCOMPARE(INI::NROINTERNO.get(), boat);
}

void ShellTest::overdueScanAtStart_data()
{
    QTest::addColumn<PlanRow>("row");      // of the current boat unless boat says otherwise
    QTest::addColumn<bool>("scanOn");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("alert");
    const qint32 today = db::today();
    // the current boat's hour meter is at 100.30, its distance counter at 2000
    QTest::newRow("due yesterday") << PlanRow{.nextDate = today - 1} << true << "X" << true;
    QTest::newRow("due today") << PlanRow{.nextDate = today} << true << "" << false;
    QTest::newRow("hours passed") << PlanRow{.everyHours = 50, .nextHours = 100} << true << "X" << true;
    QTest::newRow("hours passed, no interval") << PlanRow{.nextHours = 100} << true << "" << false;
    QTest::newRow("distance passed") << PlanRow{.everyDistance = 500, .nextDistance = 1999} << true << "X" << true;
    QTest::newRow("marked before, no longer due") << PlanRow{.nextDate = today + 5, .state = "X"} << true << "" << false;
    QTest::newRow("never again") << PlanRow{.nextDate = today - 90, .state = "F"} << true << "F" << false;
    QTest::newRow("another boat's task") << PlanRow{.boat = -1, .nextDate = today - 1} << true << "" << false;
    QTest::newRow("scan switched off") << PlanRow{.nextDate = today - 1} << false << "" << false;
}

void ShellTest::overdueScanAtStart()
{
    QFETCH(PlanRow, row);
    QFETCH(bool, scanOn);
    QFETCH(QString, state);
    QFETCH(bool, alert);
    test::Fixture fixture;
    const qint32 boat = addBoat(QStringLiteral("Albatros"), "100.30", "2000");
    const qint32 other = addBoat(QStringLiteral("Bonanza"));
    addSettings(boat, scanOn);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    row.boat = row.boat < 0 ? other : boat;
    const qint64 rowid = addPlanRow(row);

    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.show();
    QTRY_VERIFY(frame.firstWindowsOpened());
    QCOMPARE(planState(rowid), state);
    QCOMPARE(openWindows(frame), alert ? QStringList{"WindowTareaProgAtra"} : QStringList());
    QVERIFY(fixture.port().isEmpty());
}

void ShellTest::readOnlyStartAlertsOfOverdueTasks_data()
{
    QTest::addColumn<bool>("folder");   // the folder cannot be written, or the database file alone
    QTest::newRow("a read-only database") << false;
    QTest::newRow("a logbook in a read-only folder") << true;
}

// Data that can only be read keep the plan's marks as stored: the start-up alert
// lists the tasks overdue now all the same (and not one marked once that no longer
// is), and nothing of the data folder changes.
void ShellTest::readOnlyStartAlertsOfOverdueTasks()
{
    QFETCH(bool, folder);
    test::Fixture fixture;
    const qint32 today = db::today();
    const qint32 boat = addBoat(QStringLiteral("Albatros"), "100.30", "2000");
    addSettings(boat, true);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    const QList<qint64> rows{
        addPlanRow({.boat = boat, .nextDate = today - 3}),                       // overdue, never marked
        addPlanRow({.boat = boat, .everyHours = 50, .nextHours = 100}),          // overdue by its hours
        addPlanRow({.boat = boat, .nextDate = today + 5, .state = "X"}),         // marked once, no longer due
        addPlanRow({.boat = boat, .nextDate = today - 90, .state = "F"}),        // never to be done again
    };
    db::Store::instance().close();
    const auto writableAgain = qScopeGuard([] { db::Store::setWritableCheck(nullptr); });
    if (folder)
        db::Store::setWritableCheck([](const QString& path) { return !QFileInfo(path).isDir(); });
    else
        db::Store::setWritableCheck([](const QString& path) { return QFileInfo(path).isDir(); });
    const auto bytes = [&fixture] {
        QMap<QString, QByteArray> out;
        for (const QString& name : QDir(fixture.folder()).entryList(QDir::Files | QDir::Hidden)) {
            QFile file(fixture.path(name));
            out.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
        }
        return out;
    };
    const QMap<QString, QByteArray> before = bytes();

    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.show();
    QTRY_VERIFY(frame.firstWindowsOpened());
    QVERIFY(db::Store::instance().isReadOnly());
    auto* alert = static_cast<shell::StartupAlert*>(openWindow(frame, QStringLiteral("WindowTareaProgAtra")));
    QVERIFY(alert);
    QStringList listed;   // by next date: the task without one first
    for (int r = 0; r < alert->tasks().rowCount(); ++r)
        listed << alert->tasks().cellText(r, 1) + QLatin1Char('/') + alert->tasks().cellText(r, 3);
    QCOMPARE(listed, (QStringList{QStringLiteral("/0 hs."),
                                  ui::Picture(QStringLiteral("@d06")).formatDate(today - 3) + QStringLiteral("/3 días")}));
    QCOMPARE(planState(rows[0]), QString());
    QCOMPARE(planState(rows[2]), QStringLiteral("X"));
    QMap<QString, QByteArray> after = bytes();
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("No pudo obtener acceso de escritura en los valores por "
                                                                "defecto del sistema, intentante Solo-Lectura.")});
}

void ShellTest::choosingABoatRefreshesTheFrame_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("with picture") << true;
    QTest::newRow("without picture") << false;
}

// As a new user would: the first start opens the boat list; a boat added there with
// its photo, chosen to work with, becomes the frame's title and wallpaper, and
// "Características" shows it.
void ShellTest::newUserRegistersABoatAndWorksWithIt()
{
    test::Fixture fixture;
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QVERIFY(QDir(fixture.folder()).mkpath(QStringLiteral("bitacora")));
    QVERIFY(photo.save(fixture.path(QStringLiteral("bitacora/gaviota.png"))));
    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.show();
    QTRY_VERIFY(openWindow(frame, QStringLiteral("BrowseBarcos")));
    auto* list = static_cast<ui::ListWindow*>(openWindow(frame, QStringLiteral("BrowseBarcos")));

    test::WindowScript script;
    script.then(QStringLiteral("UpdateBarcos"), [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        test::type(form, BAR::NOMBRE, QStringLiteral("Gaviota"));
        test::type(form, BAR::FOTO, QStringLiteral("bitacora/gaviota.png"));
        test::click(w, QStringLiteral("Nuevo"));   // the purchase state has no default
        test::click(w, QStringLiteral("OK"));
    });
    test::click(*list, QStringLiteral("&Agregar"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(list->list().rowCount(), 1);
    QCOMPARE(list->list().cellText(list->list().currentIndex(), 0), QStringLiteral("Gaviota"));

    test::click(*list, QStringLiteral("Seleccionar para trabajar"));
    QCOMPARE(GLO::NOMBRE.get(), QStringLiteral("Gaviota"));
    QTRY_VERIFY(frame.windowTitle().contains(QLatin1String("Gaviota")));
    frame.wallpaper()->waitForPicture();
    QCOMPARE(frame.wallpaper()->shownFile(), fixture.path(QStringLiteral("bitacora/gaviota.png")));
    QVERIFY(boatMenusEnabled(frame));

    ui::startProcedure(QStringLiteral("MiBarco"), frame.area());
    auto* mine = static_cast<ui::FormWindow*>(openWindow(frame, QStringLiteral("MiBarco")));
    QVERIFY(mine);
    QCOMPARE(test::entry(*mine, BAR::NOMBRE)->text(), QStringLiteral("Gaviota"));
    test::click(*mine, QStringLiteral("Cancelar"));
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

void ShellTest::firstStartWithTheKeyboard_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("chooses");   // else the highlighted boat's form opens
    QTest::newRow("Enter: the boat to work with") << int(Qt::NoModifier) << true;
    QTest::newRow("Enter of the keypad") << int(Qt::KeypadModifier) << true;
    QTest::newRow("Ctrl+Enter: the boat's form") << int(Qt::ControlModifier) << false;
}

// A start without a current boat opens the boat list with the focus on the boats:
// Enter presses its default button, "Seleccionar para trabajar"; Ctrl+Enter, as a
// double click, opens the highlighted boat's form.
void ShellTest::firstStartWithTheKeyboard()
{
    QFETCH(int, modifiers);
    QFETCH(bool, chooses);
    test::Fixture fixture;
    addBoat(QStringLiteral("Albatros"));
    const qint32 second = addBoat(QStringLiteral("Bonanza"));
    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.show();
    QTRY_VERIFY(openWindow(frame, QStringLiteral("BrowseBarcos")));
    auto* list = static_cast<ui::ListWindow*>(openWindow(frame, QStringLiteral("BrowseBarcos")));
    QApplication::setActiveWindow(&frame);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list->list().tableView()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    test::WindowScript script;
    if (!chooses)
        script.thenCancel(QStringLiteral("UpdateBarcos"));
    QTest::keyClick(QApplication::focusWidget(), modifiers == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return,
                    Qt::KeyboardModifiers(modifiers));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLO::NROINTERNO.get(), chooses ? second : 0);
    QCOMPARE(openWindows(frame), chooses ? QStringList() : QStringList{QStringLiteral("BrowseBarcos")});
}

void ShellTest::choosingABoatRefreshesTheFrame()
{
    QFETCH(bool, withPicture);
    test::Fixture fixture;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QVERIFY(picture.save(fixture.path(QStringLiteral("popa.png"))));
    addBoat(QStringLiteral("Albatros"));
    const qint32 chosen = addBoat(QStringLiteral("Bonanza"), "0", "0", withPicture ? QStringLiteral("popa.png") : QString());
    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.show();
    QTRY_VERIFY(openWindow(frame, QStringLiteral("BrowseBarcos")));
    auto* list = static_cast<ui::ListWindow*>(openWindow(frame, QStringLiteral("BrowseBarcos")));
    list->list().setCurrentIndex(1);
    test::click(*list, QStringLiteral("Seleccionar para trabajar"));
    QCOMPARE(GLO::NROINTERNO.get(), chosen);
    QCOMPARE(GLO::IMAGEN.get(), withPicture ? QStringLiteral("popa.png") : QStringLiteral("dalmoralogo.jpg"));

    // a form may be editing a boat meanwhile: the frame reads without disturbing it
    BARCOS.clear();
    BAR::NOMBRE = "en edición";
    const QString text = QStringLiteral("   Bonanza    Beneteau Oceanis 40 -- REY 0123");
    QTRY_COMPARE(frame.windowTitle(), text);
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("en edición"));
    QCOMPARE(frame.boatStatus(), text);
    QVERIFY(boatMenusEnabled(frame));
    frame.wallpaper()->waitForPicture();
    QCOMPARE(frame.wallpaper()->shownFile(), withPicture ? fixture.path(QStringLiteral("popa.png")) : kLogoFile);
    QCOMPARE(openWindows(frame), QStringList());

    // the current boat removed: the frame is back as without a boat
    GLO::NROINTERNO = 0;
    frame.watchCurrentBoat();
    QCOMPARE(frame.windowTitle(), kTitle);
    QVERIFY(!boatMenusEnabled(frame));
    QCOMPARE(frame.boatStatus(), QString());
    frame.wallpaper()->waitForPicture();
    QCOMPARE(frame.wallpaper()->shownFile(), kLogoFile);
}

// A frame destroyed while shown, a window active inside it: the windows that go
// after it move the focus and the active window, and the frame that is gone no
// longer looks at the current boat.
void ShellTest::renamedBoatShowsOneName_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("Mi embarcación, Características") << "MiBarco";
    QTest::newRow("the boat list's form") << "UpdateBarcos";
}

// The current, default boat renamed in either form shows its new name at once in
// the frame, in the windows open over it and in every window that reads it, and the
// settings record names it anew, so that the next start shows the same name
// everywhere; a settings record that still names the boat by an older name is not
// believed over the boat.
void ShellTest::renamedBoatShowsOneName()
{
    QFETCH(QString, form);
    test::Fixture fixture;
    const qint32 boat = addBoat(QStringLiteral("Albatros"));
    addSettings(boat, false);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    const QString renamed = QStringLiteral("   Albatros II    Beneteau Oceanis 40 -- REY 0123");
    {
        shell::MenuKelni frame;
        QVERIFY(frame.startUp());
        frame.show();
        QTRY_VERIFY(frame.firstWindowsOpened());
        ui::startProcedure(QStringLiteral("BrowseViajesCab"), frame.area());
        ui::Window* voyages = openWindow(frame, QStringLiteral("BrowseViajesCab"));
        QVERIFY(voyages);
        QCOMPARE(voyages->windowTitle(), QStringLiteral("Travesías del Albatros"));
        const auto rename = [](ui::Window& w) {
            test::type(static_cast<ui::FormWindow&>(w), BAR::NOMBRE, QStringLiteral("Albatros II"));
            test::click(w, QStringLiteral("OK"));
        };
        if (form == QLatin1String("MiBarco")) {
            ui::startProcedure(form, frame.area());
            ui::Window* mine = openWindow(frame, form);
            QVERIFY(mine);
            rename(*mine);
        } else {
            test::WindowScript script;
            script.then(form, rename);
            BAR::CODIDENT = boat;
            QCOMPARE(Access::BARCOS.TryFetch(BAR::PORCODINTERNO), Benign);
            GLOBALREQUEST = sys::ChangeRecord;
            ui::callProcedure(form);
            KELN_VERIFY_WINDOWS(script);
        }
        QTRY_COMPARE(frame.windowTitle(), renamed);
        QCOMPARE(frame.boatStatus(), renamed);
        QCOMPARE(voyages->windowTitle(), QStringLiteral("Travesías del Albatros II"));
        QCOMPARE(GLO::NOMBRE.get(), QStringLiteral("Albatros II"));
        QVERIFY(readSettings());
        QCOMPARE(qint32(INI::NROINTERNO.get()), boat);
        QCOMPARE(INI::NOMBRE.get(), QStringLiteral("Albatros II"));
        QVERIFY(fixture.port().isEmpty());
    }
    for (const char* remembered : {"Albatros II", "Albatros"}) {
        QVERIFY(readSettings());
        INI::NOMBRE = remembered;
        QCOMPARE(Access::INICIAL.Update(test::versionNow(Access::INICIAL)), Benign);
        GLO::NOMBRE.clear();
        shell::MenuKelni next;
        QVERIFY(next.startUp());
        QCOMPARE(next.windowTitle(), renamed);
        QCOMPARE(GLO::NOMBRE.get(), QStringLiteral("Albatros II"));
    }
}

void ShellTest::frameGoneWatchesNoMore()
{
    test::Fixture fixture;
    auto* frame = new shell::MenuKelni;
    QVERIFY(frame->startUp());
    frame->show();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QTRY_VERIFY(openWindow(*frame, QStringLiteral("BrowseBarcos")));
    QVERIFY(frame->area()->activeSubWindow());
    QVERIFY(QApplication::focusWidget());
    GLO::NROINTERNO = 5;   // as another window would change it
    GLO::APPNAME = "sin mirar";
    delete frame;
    QCOMPARE(GLO::APPNAME.get(), QStringLiteral("sin mirar"));
}

// A boat removed from "Definir embarcaciones" takes along the windows open over its
// records, each closed as its cancel closes it: nothing typed there is written or
// asked about. Windows over another boat's records, and the catalogues, stay.
void ShellTest::removedBoatTakesItsWindows()
{
    test::Fixture fixture;
    const qint32 gaviota = addBoat(QStringLiteral("Gaviota"));
    const qint32 alondra = addBoat(QStringLiteral("Alondra"));
    for (const qint32 boat : {gaviota, alondra}) {
        VIAJESCAB.clear();
        VCB::CODIDENT = boat;
        VCB::FECHA = db::today();
        QCOMPARE(Access::VIAJESCAB.Insert(), sys::Benign);
    }
    addSettings(gaviota, false);
    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.show();
    GLO::NOMBRE = "Gaviota";   // (the settings name another)
    ui::startProcedure(QStringLiteral("BrowseViajesCab"), frame.area());
    GLO::NROINTERNO = alondra;   // as "Seleccionar para trabajar" leaves it
    GLO::NOMBRE = "Alondra";
    for (const char* procedure : {"BrowseViajesCab", "NuevoConsumo", "MiBarco", "BrowseCargosDefinidos", "BrowseBarcos"})
        ui::startProcedure(QString::fromLatin1(procedure), frame.area());
    QCOMPARE(openWindows(frame), (QStringList{"BrowseViajesCab", "BrowseViajesCab", "NuevoConsumo", "MiBarco",
                                              "BrowseCargosDefinidos", "BrowseBarcos"}));
    auto* consumption = static_cast<ui::FormWindow*>(openWindow(frame, QStringLiteral("NuevoConsumo")));
    test::type(*consumption, GSA::DESCRIPCION, QStringLiteral("Hielo"));

    auto* list = static_cast<ui::ListWindow*>(openWindow(frame, QStringLiteral("BrowseBarcos")));
    frame.area()->setActiveSubWindow(list->subWindow());
    QCOMPARE(list->list().cellText(list->list().currentIndex(), 0), QStringLiteral("Alondra"));
    fixture.port().clear();   // what the start said
    fixture.port().answer({true, true});
    test::click(*list, QStringLiteral("&Eliminar"));
    QCOMPARE(fixture.port().captions(), (QStringList{"Confirmar Borrado", "Eliminar embarcación"}));
    QTRY_COMPARE(openWindows(frame), (QStringList{"BrowseViajesCab", "BrowseCargosDefinidos", "BrowseBarcos"}));
    QCOMPARE(openWindow(frame, QStringLiteral("BrowseViajesCab"))->windowTitle(), QStringLiteral("Travesías del Gaviota"));
    QCOMPARE(Access::GASTOS.Records(), 0);
    QCOMPARE(Access::VIAJESCAB.Records(), 1);
    QCOMPARE(GLO::NROINTERNO.get(), 0);
    QTRY_COMPARE(frame.windowTitle(), kTitle);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

// Every window the menus and the panels open over the boat Albatros, then the
// Gaviota made the boat to work with from the boat list: no window stays open under
// the Albatros's name (where it would list, offer and add the Gaviota's rows), and
// the user is told which closed.
void ShellTest::windowsOfTheFormerBoatClose()
{
    test::Fixture fixture;
    sys::setDocumentOpener([](const QUrl&) { return true; });
    const qint32 albatros = addBoat(QStringLiteral("Albatros"));
    const qint32 gaviota = addBoat(QStringLiteral("Gaviota"));
    for (const qint32 boat : {albatros, gaviota}) {
        VIAJESCAB.clear();
        VCB::CODIDENT = boat;
        VCB::FECHA = db::today();
        QCOMPARE(Access::VIAJESCAB.Insert(), sys::Benign);
    }
    shell::MenuKelni frame;
    frame.show();
    GLO::NROINTERNO = albatros;
    GLO::NOMBRE = "Albatros";
    // these call a window at once instead of opening one in the frame, or choose the boat
    const QSet<QString> notInTheFrame{"NuevoTrabajoWindow", "NuevoGastoWindow", "VentanaTraveActual", "BrowseBarcos"};
    QStringList procedures;
    for (const shell::MenuEntry& e : shell::menuEntries())
        if (e.procedure)
            procedures << QString::fromLatin1(e.procedure);
    for (const shell::Panel& p : shell::panels())
        for (const shell::PanelButton& b : p.buttons)
            if (b.procedure && b.action == shell::PanelAction::Open)
                procedures << QString::fromLatin1(b.procedure);
    procedures.removeDuplicates();
    QStringList ofAlbatros;
    for (const QString& procedure : std::as_const(procedures)) {
        if (notInTheFrame.contains(procedure))
            continue;
        GLOBALREQUEST = 0;
        ui::startProcedure(procedure, frame.area());
        QApplication::processEvents();
    }
    for (const QMdiSubWindow* w : frame.area()->subWindowList())
        if (w->isVisible() && w->widget()->windowTitle().contains(QLatin1String("Albatros")))
            ofAlbatros << w->widget()->windowTitle();
    QVERIFY(ofAlbatros.size() > 5);
    QVERIFY(ofAlbatros.contains(QStringLiteral("Consumo realizado en el Albatros")));
    // "Ventanas" tells apart the windows of one title by their menu entries
    frame.windowsMenu()->aboutToShow();
    QStringList listed;
    for (const QAction* a : frame.windowsMenu()->actions())
        listed << a->text().remove(QRegularExpression(QStringLiteral("^&\\d "))).replace(QStringLiteral("&&"), QStringLiteral("&"));
    QVERIFY2(listed.contains(QStringLiteral("Travesías del Albatros (Realizadas con esta embarcación)")),
             qPrintable(listed.join(u'\n')));
    QVERIFY2(listed.contains(QStringLiteral("Travesías del Albatros (Estadísticas)")), qPrintable(listed.join(u'\n')));

    ui::startProcedure(QStringLiteral("BrowseBarcos"), frame.area());
    auto* list = static_cast<ui::ListWindow*>(openWindow(frame, QStringLiteral("BrowseBarcos")));
    QVERIFY(list);
    frame.area()->setActiveSubWindow(list->subWindow());
    for (int row = 0; row < list->list().rowCount(); ++row)
        if (list->list().cellText(row, 0) == QLatin1String("Gaviota"))
            list->list().setCurrentIndex(row);
    fixture.port().clear();
    test::click(*list, QStringLiteral("Seleccionar para trabajar"));
    QCOMPARE(GLO::NROINTERNO.get(), gaviota);
    QApplication::processEvents();
    QStringList stillOpen;
    for (const QMdiSubWindow* w : frame.area()->subWindowList())
        if (w->isVisible() && w->widget()->windowTitle().contains(QLatin1String("Albatros")))
            stillOpen << w->widget()->windowTitle();
    QVERIFY2(stillOpen.isEmpty(), qPrintable(stillOpen.join(QLatin1Char('\n'))));
    QCOMPARE(fixture.port().messages().size(), 1);
    const QString said = fixture.port().texts().value(0);
    for (const QString& title : std::as_const(ofAlbatros))
        QVERIFY2(said.contains(title), qPrintable(title));
    // each window closed named as "Ventanas" named it, no two alike
    const QStringList named = said.split(u'|').mid(1);
    QCOMPARE(QSet<QString>(named.begin(), named.end()).size(), named.size());
    for (const QString& window : named)
        QVERIFY2(listed.contains(window), qPrintable(window));
    QVERIFY(frame.closeAllWindows());
}

void ShellTest::windowsKeyInAFormTypesNothing_data()
{
    shelltest::addEditions();
}

// A form open over the frame keeps its menus out of reach: the key of "Ventanas"
// (Alt+V) pressed in one of its entries or notes types nothing there, and the
// letter pressed alone still does.
void ShellTest::windowsKeyInAFormTypesNothing()
{
    QFETCH(bool, panels);
    test::Fixture fixture;
    const qint32 boat = addBoat(QStringLiteral("Albatros"));
    std::unique_ptr<shell::Frame> frame;
    if (panels)
        frame = std::make_unique<shell::MenuPaneles>();
    else
        frame = std::make_unique<shell::MenuKelni>();
    frame->show();
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Albatros";
    auto* boats = qobject_cast<ui::ListWindow*>(shelltest::openIn(*frame, QStringLiteral("BrowseBarcos"), panels));
    QVERIFY(boats);
    test::WindowScript script;
    script.then(QStringLiteral("UpdateBarcos"), [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        for (const db::Field* field : std::initializer_list<const db::Field*>{&BAR::NOMBRE, &BAR::OBSERV}) {
            ui::FieldControl* c = form.control(*field);
            QVERIFY(c);
            form.focusControl(*c);
            QWidget* typed = c->widget();
            if (auto* inside = typed->focusProxy())
                typed = inside;
            typed->setFocus();
            QTest::keyClicks(typed, QStringLiteral("Gaviot"));
            QTest::keyClick(typed, Qt::Key_V, Qt::AltModifier);
            QTest::keyClick(typed, Qt::Key_A);
            const QString text = typed->property(qobject_cast<QLineEdit*>(typed) ? "text" : "plainText").toString();
            QCOMPARE(text, QStringLiteral("Gaviota"));
            if (auto* line = qobject_cast<QLineEdit*>(typed))
                line->clear();
            else
                typed->setProperty("plainText", QString());
        }
        test::click(w, QStringLiteral("Cancelar"));
    });
    boats->insertButton()->click();
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(frame->closeAllWindows());
}

void ShellTest::menusInTheirOrder()
{
    test::Fixture fixture;
    shell::MenuKelni frame;
    QStringList menus;
    for (const QAction* a : frame.menuBar()->actions())
        menus << a->text();
    QCOMPARE(menus, (QStringList{"Parámetros del sistema", "Mi embarcación", "Mantenimiento", "Travesías",
                                 "Cartografía", "Listados", "&Ventanas"}));
    // each menu holds its entries (and submenus, where they first appear) in order
    QHash<QString, QStringList> expected;
    for (const shell::MenuEntry& e : shell::menuEntries()) {
        const QString path = QString::fromUtf8(e.menu);
        QString parent = path;
        QString child;
        for (qsizetype slash; (slash = parent.lastIndexOf(u'/')) >= 0; parent = parent.left(slash)) {
            child = parent.mid(slash + 1);
            if (!expected[parent.left(slash)].contains(child))
                expected[parent.left(slash)] << child;
        }
        expected[path] << QString::fromUtf8(e.item);
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QStringList items;
        for (const QAction* a : frame.menu(it.key())->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->title() : a->text());
        QCOMPARE(items, it.value());
    }
    QCOMPARE(frame.action(QStringLiteral("Parámetros del sistema"), QStringLiteral("Salir   "))->statusTip(),
             QStringLiteral("Exit this application"));
    QCOMPARE(frame.action(QStringLiteral("Parámetros del sistema"), QStringLiteral("Definir impresora..."))->statusTip(),
             QStringLiteral("Setup Printer"));
    QCOMPARE(frame.windowsMenu()->menuAction()->statusTip(), QStringLiteral("Create and Arrange windows"));
}

void ShellTest::everyMenuEntryStartsItsProcedure()
{
    test::Fixture fixture;
    sys::setDocumentOpener([](const QUrl&) { return true; });
    shell::MenuKelni frame;
    frame.show();
    GLO::NROINTERNO = addBoat(QStringLiteral("Albatros"));
    // these entries call a window at once instead of opening one in the frame
    const QHash<QString, QString> calledAtOnce{{"NuevoTrabajoWindow", "NuevoTrabajo"},
                                               {"NuevoGastoWindow", "NuevoGasto"},
                                               {"VentanaTraveActual", "VentanaSelecNuevaTravesia"}};
    const QString notBuilt = QStringLiteral("El Procedimiento %1 no fue definido.");
    for (const shell::MenuEntry& e : shell::menuEntries()) {
        if (!e.procedure)
            continue;
        const QString procedure = QString::fromLatin1(e.procedure);
        // linked as the program is, every procedure the menu names is there
        QVERIFY2(ui::isRegistered(procedure),
                 qPrintable(QStringLiteral("\"%1\" names %2, which is not registered")
                                .arg(QString::fromUtf8(e.item), procedure)));
        fixture.port().clear();
        if (calledAtOnce.contains(procedure)) {
            test::WindowScript script;
            script.thenCancel(calledAtOnce.value(procedure));
            frame.action(QString::fromUtf8(e.menu), QString::fromUtf8(e.item))->trigger();
        } else {
            frame.action(QString::fromUtf8(e.menu), QString::fromUtf8(e.item))->trigger();
        }
        QVERIFY2(!fixture.port().texts().contains(notBuilt.arg(procedure)), qPrintable(procedure));
        QVERIFY(frame.closeAllWindows());
        QApplication::processEvents();
    }

    // the windows of this program open inside the frame
    for (const char* own : {"BrowseBarcos", "Acercade"}) {
        const auto it = std::find_if(shell::menuEntries().cbegin(), shell::menuEntries().cend(),
                                     [&](const shell::MenuEntry& e) { return e.procedure && qstrcmp(e.procedure, own) == 0; });
        frame.action(QString::fromUtf8(it->menu), QString::fromUtf8(it->item))->trigger();
        QVERIFY2(openWindow(frame, QLatin1String(own)), own);
    }
}

// A button pressed to act that shows an icon shows its word beside it (an OK with
// a tick and no "OK" leaves the user guessing): every window the procedures make,
// as made. (The information icons beside some texts, which do nothing, are
// pictures on tool buttons, not buttons to press.)
void ShellTest::noButtonIsAnIconAlone()
{
    test::Fixture fixture;
    QStringList wordless;
    int windows = 0;
    ui::Window::setProbe([&](ui::Window* w) {
        ++windows;
        for (const QPushButton* b : w->findChildren<QPushButton*>())
            if (!b->icon().isNull() && b->text().trimmed().isEmpty())
                wordless << w->procedureName() + QStringLiteral(": ") + b->toolTip();
    });
    const QScopeGuard noProbe([] { ui::Window::setProbe({}); });
    for (const QString& procedure : ui::registeredProcedures()) {
        GLOBALREQUEST = 0;
        ui::callProcedure(procedure);
    }
    QVERIFY(windows > 100);
    QVERIFY2(wordless.isEmpty(), qPrintable(wordless.join(QLatin1Char('\n'))));
}

void ShellTest::secondChoiceBringsItsWindowForward_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("procedure");
    QTest::newRow("the voyages' statistics") << "Travesías" << "Estadísticas" << "BrowseResuTravesias";
    QTest::newRow("the printed statistics") << "Listados" << "Estadísticas" << "VentanaDatosEstadisticos";
    QTest::newRow("a catalogue") << "Parámetros del sistema" << "Definir embarcaciones" << "BrowseBarcos";
}

// A menu entry chosen again while the window it opened is open, behind another,
// brings that window to the front; once the working boat has changed, it opens
// one on the boat now current.
void ShellTest::secondChoiceBringsItsWindowForward()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, procedure);
    test::Fixture fixture;
    GLO::NROINTERNO = addBoat(QStringLiteral("Albatros"));
    shell::MenuKelni frame;
    frame.show();
    const auto choose = [&](const QString& m, const QString& i) {
        QAction* entry = frame.action(m, i);
        QVERIFY(entry);
        entry->trigger();
    };
    choose(menu, item);
    choose(QStringLiteral("Parámetros del sistema"), QStringLiteral("Acerca de ..."));
    QCOMPARE(activeWindow(frame), QStringLiteral("Acercade"));
    choose(menu, item);
    QCOMPARE(openWindows(frame), (QStringList{procedure, "Acercade"}));
    QCOMPARE(activeWindow(frame), procedure);

    GLO::NROINTERNO = addBoat(QStringLiteral("Gaviota"));
    choose(menu, item);
    QCOMPARE(openWindows(frame), (QStringList{procedure, "Acercade", procedure}));
    QVERIFY(fixture.port().isEmpty());
}

// What a copy tells of the data it replaced names the way back as the user finds
// it: the entry of the menu edition, with its menu, and the button of the panels
// that start the restore.
void ShellTest::theWayBackIsNamedAsTheUserFindsIt()
{
    const QString told = shell::whereTheReplacedDataWent(
        {QStringLiteral("/datos/Datos reemplazados/2024-05-01 10.00.00"), QDateTime(QDate(2024, 5, 1), QTime(10, 0))});
    const auto quoted = [](const char* name) { return QStringLiteral("\"%1\"").arg(QString::fromUtf8(name)); };
    QStringList ways;
    for (const shell::MenuEntry& e : shell::menuEntries())
        if (e.procedure && qstrcmp(e.procedure, "RestaurarBases") == 0) {
            ways << quoted(e.item);
            QVERIFY2(told.contains(QStringLiteral("menú ") + quoted(e.menu)), qPrintable(told));
        }
    for (const shell::Panel& panel : shell::panels())
        for (const shell::PanelButton& button : panel.buttons)
            if (button.procedure && qstrcmp(button.procedure, "RestaurarBases") == 0)
                ways << quoted(button.caption);
    QCOMPARE(ways.size(), 2);
    for (const QString& way : std::as_const(ways))
        QVERIFY2(told.contains(way), qPrintable(QStringLiteral("%1 is not named in: %2").arg(way, told)));
}

void ShellTest::salirClosesEveryWindowThroughItsCancel()
{
    test::Fixture fixture;
    shell::MenuKelni frame;
    frame.show();
    test::WindowScript script;
    script.then(QStringLiteral("BrowseTipBarco"), [&](ui::Window& list) {
        script.then(QStringLiteral("UpdateTipBarco"), [&](ui::Window&) {
            QCOMPARE(Access::TIPBARCO.Records(), 1);   // the new record is added as the form opens
            frame.action(QStringLiteral("Parámetros del sistema"), QStringLiteral("Salir   "))->trigger();
        });
        test::click(list, QStringLiteral("&Agregar"));
        QVERIFY(!list.isVisible());
    });
    frame.action(QStringLiteral("Parámetros del sistema"), QStringLiteral("Definir tipos de embarcaciones"))->trigger();
    test::runQueuedWork();
    KELN_VERIFY_WINDOWS(script);
    QTRY_VERIFY(!frame.isVisible());
    QCOMPARE(Access::TIPBARCO.Records(), 0);   // the cancelled form took it back
    QCOMPARE(openWindows(frame), QStringList());
}

// The system asks the program to end (SIGTERM) while "Imprimir ficha" shows the
// boat's sheet, first of its chain of listings: the chain ends where it is, nothing
// more waits for a person (no "No hay Registros" of the listings that would
// follow), and the program closes as from an idle frame.
void ShellTest::quitRequestEndsAChainOfListings()
{
    test::Fixture fixture;
    shell::MenuKelni frame;
    frame.show();
    GLO::NROINTERNO = addBoat(QStringLiteral("Albatros"));   // nothing installed on it: every listing is empty
    sys::TerminationRequests termination;
    connect(&termination, &sys::TerminationRequests::requested, &frame, [&frame] { ui::endProgram(&frame); });
    // the sheet's preview stays up, as for a person reading it, and the request comes
    fixture.printing().onPreview = [](const ui::ReportDocument&) {
        QDialog preview;
        preview.setWindowModality(Qt::ApplicationModal);
        QTimer::singleShot(0, &preview, [] { ::raise(SIGTERM); });
        preview.exec();
    };
    QTimer start;
    start.setSingleShot(true);
    connect(&start, &QTimer::timeout, &frame, [&frame] {
        // the user's choice of the entry, with the program's own records
        const ui::InRecordsOf program(ui::RecordContext(0));
        frame.action(QStringLiteral("Mi embarcación"), QStringLiteral("Imprimir ficha"))->trigger();
    });
    start.start(0);
    // a request that is lost leaves the program running: the run is ended with 1
    QTimer lost;
    lost.setSingleShot(true);
    connect(&lost, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    lost.start(60000);
    QCOMPARE(QCoreApplication::exec(), 0);   // the program's own event loop, as in kelnmain
    QCOMPARE(fixture.printing().previews().size(), 1);
    QCOMPARE(fixture.printing().previews().first().title.trimmed(), QStringLiteral("Ficha de la embarcación"));
    QVERIFY(!frame.isVisible());
}

void ShellTest::aboutShowsTheVersion()
{
    test::Fixture fixture;
    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.show();
    frame.action(QStringLiteral("Parámetros del sistema"), QStringLiteral("Acerca de ..."))->trigger();
    ui::Window* about = openWindow(frame, QStringLiteral("Acercade"));
    QVERIFY(about);
    // the version of this program's data, never the one before's
    QCOMPARE(about->findChild<QLabel*>(QStringLiteral("text"))->text(), QStringLiteral("Versión: 5.9"));
    QCOMPARE(shell::programVersionOf(db::Store::kSchemaVersion), QStringLiteral("5.9"));
    QCOMPARE(shell::programVersionOf(db::Store::kSchemaVersion - 1), QStringLiteral("5.8"));
    // "Ventanas" lists it by its title, as every window
    frame.windowsMenu()->aboutToShow();
    QCOMPARE(frame.windowsMenu()->actions().first()->text(), QStringLiteral("&1 Acerca de ..."));
    test::click(*about, QStringLiteral("OK"));
    QVERIFY(!openWindow(frame, QStringLiteral("Acercade")));
}

void ShellTest::manualOpensOrSaysWhyNot()
{
    test::Fixture fixture;
    QList<QUrl> opened;
    sys::setDocumentOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // installed with the program
    QVERIFY(QFileInfo::exists(shell::manualPath()));
    ui::callProcedure(QStringLiteral("VerManualUsuario"));
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(shell::manualPath())});
    QVERIFY(fixture.port().isEmpty());

    // missing: the routine's text with the file, and the window closes all the same
    QTemporaryDir empty;
    shell::setManualFolder(empty.path());
    ui::callProcedure(QStringLiteral("VerManualUsuario"));
    QCOMPARE(fixture.port().texts(), QStringList{"File not found|" + empty.filePath(QStringLiteral("dalmora.pdf"))});
    QCOMPARE(opened.size(), 1);
}

void ShellTest::manualHasASectionForEachTask()
{
    const QString text = test::pdfText(shell::manualPath()).simplified();
    QVERIFY2(!text.isEmpty(), "pdftotext could not read the manual");
    const QStringList sections{
        "1. El primer inicio",
        "2. La primera embarcación",
        "3. La embarcación de trabajo",
        "4. La ventana principal",
        "5. Lo que sorprende la primera vez",
        "6. Lugares, puestos y tripulantes",
        "7. Una travesía ya realizada",
        "8. Una travesía planificada",
        "9. La travesía en curso, paso a paso",
        "10. El rol oficial",
        "11. La bitácora impresa",
        "12. Trabajos realizados e incidentes",
        "13. El plan de mantenimiento y el aviso de inicio",
        "14. Gastos y listados",
        "15. Vencimientos y obligaciones",
        "16. Estadísticas y resúmenes de travesías",
        "17. Importar datos del GPS",
        "18. Resguardo y recuperación de datos",
        "19. La edición con paneles",
        "20. El curso de astronomía y las cartas",
    };
    // each title twice: in the table of contents, and over its section
    QVERIFY(text.contains(QStringLiteral("Índice")));
    for (const QString& section : sections)
        QVERIFY2(text.count(section) == 2, qPrintable(section));
}

void ShellTest::manualWithoutPdfViewerSaysWhereItIs()
{
    // xdg-open is there, but nothing on this desktop opens PDF files
    test::Fixture fixture;
    test::FakeDesktop desktop("exit 3");
    shell::MenuKelni frame;
    frame.show();
    frame.action(QStringLiteral("Parámetros del sistema"), QStringLiteral("Ver manual del usuario"))->trigger();
    QTRY_COMPARE(fixture.port().texts().size(), 1);
    QCOMPARE(desktop.asked(), shell::manualPath());
    QCOMPARE(fixture.port().texts(),
             QStringList{"No hay ningún programa para ver archivos PDF en este equipo."
                         "|Instale un visor de PDF, o abra el manual del usuario desde:|"
                         + shell::manualPath()});
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Manual del usuario"));
}

// Without a desktop session xdg-open runs the viewer itself and answers as it
// ends: a viewer that showed the manual and was ended by a signal makes xdg-open
// answer "operation failed". The desktop has a viewer, so no box says it has none.
void ShellTest::manualViewerEndedBySignalSaysNothing()
{
    test::Fixture fixture;
    test::FakeDesktop desktop("sh -c 'kill -TERM $$'; exit 4", "mupdf.desktop");
    shell::MenuKelni frame;
    frame.show();
    frame.action(QStringLiteral("Parámetros del sistema"), QStringLiteral("Ver manual del usuario"))->trigger();
    QTRY_COMPARE(desktop.asked(), shell::manualPath());
    QTRY_VERIFY(!openWindow(frame, QStringLiteral("VerManualUsuario")));
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join(QLatin1Char('\n'))));
}

// A desktop that answers late (xdg-open with no PDF viewer took 4.6 s): the
// program is used meanwhile, the loading window goes, and the answer, when it
// comes, is said.
void ShellTest::manualThatDidNotOpenIsSaidHoweverLate()
{
    test::Fixture fixture;
    test::FakeDesktop desktop("while [ ! -e \"$FAKE_DESKTOP/answer\" ]; do sleep 0.05; done; exit 3");
    shell::MenuKelni frame;
    frame.show();
    frame.action(QStringLiteral("Parámetros del sistema"), QStringLiteral("Ver manual del usuario"))->trigger();
    QTRY_COMPARE(desktop.asked(), shell::manualPath());
    QVERIFY(fixture.port().isEmpty());
    // the program goes on while the desktop looks for a viewer
    frame.action(QStringLiteral("Parámetros del sistema"), QStringLiteral("Acerca de ..."))->trigger();
    QVERIFY(openWindow(frame, QStringLiteral("Acercade")));
    QFile answer(desktop.path(QStringLiteral("answer")));
    QVERIFY(answer.open(QIODevice::WriteOnly));
    answer.close();
    QTRY_COMPARE(fixture.port().texts(),
                 QStringList{"No hay ningún programa para ver archivos PDF en este equipo."
                             "|Instale un visor de PDF, o abra el manual del usuario desde:|"
                             + shell::manualPath()});
    QVERIFY(!openWindow(frame, QStringLiteral("VerManualUsuario")));
}

void ShellTest::secondStartHandsOverToTheFirst()
{
    test::Fixture fixture;
    // this test is the program already running on the data folder
    sys::SingleInstance running(fixture.folder());
    QVERIFY(running.acquire());
    QSignalSpy shown(&running, &sys::SingleInstance::showRequested);
    QProcess second;
    second.start(programPath("kelnmain"), {QStringLiteral("--data"), fixture.folder()});
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, test::kPatienceWithAnotherProgramMs);
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, test::kPatienceWithAnotherProgramMs);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // it touched neither the data nor the INI file
    QVERIFY(!QFileInfo::exists(fixture.path(QStringLiteral("dalmora.db"))));
    QVERIFY(!QFileInfo::exists(fixture.path(QStringLiteral("Kelnmain.ini"))));

    // and the frame that is asked comes to the front, restored when minimised
    shell::MenuKelni frame;
    frame.showMinimized();
    QTRY_VERIFY(frame.isMinimized());
    frame.comeToFront();
    QTRY_VERIFY(!frame.isMinimized());
    QVERIFY(frame.isVisible());
}

void ShellTest::programStartsAndEndsWhenAsked()
{
    test::Fixture fixture;
    QProcess program;
    program.start(programPath("kelnmain"), {QStringLiteral("--data"), fixture.folder()});
    QVERIFY(program.waitForStarted());
    sys::SingleInstance probe(fixture.folder());
    QTRY_VERIFY_WITH_TIMEOUT(probe.askRunningToShow(), test::kPatienceWithAnotherProgramMs);
    QVERIFY(!probe.acquire());   // the program holds the data folder
    // the system asks it to end: the frame closes its windows and ends
    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    QVERIFY(program.waitForFinished(test::kPatienceWithAnotherProgramMs));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(probe.acquire());
    QCOMPARE(version(), QString::fromLatin1(shell::kVersion));
    QCOMPARE(Access::INICIAL.Records(), 1);
}

void ShellTest::commandLineReadInSpanish_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("kind");          // CommandLineRequest::Kind
    QTest::addColumn<QString>("folder");    // given with --data
    QTest::addColumn<QString>("refusal");
    using Kind = shell::CommandLineRequest::Kind;
    QTest::newRow("nothing") << QStringList() << int(Kind::Run) << "" << "";
    QTest::newRow("a folder") << QStringList{"--data", "/tmp/bitacora"} << int(Kind::Run) << "/tmp/bitacora" << "";
    QTest::newRow("a folder after =") << QStringList{"--data=/tmp/b c"} << int(Kind::Run) << "/tmp/b c" << "";
    QTest::newRow("a folder that looks like an option") << QStringList{"--data", "-raro"} << int(Kind::Run)
                                                        << "-raro" << "";
    QTest::newRow("the last folder counts") << QStringList{"--data", "a", "--data", "b"} << int(Kind::Run) << "b"
                                            << "";
    for (const char* help : {"-h", "--help", "-?", "--help-all"})
        QTest::newRow(help) << QStringList{QString::fromLatin1(help), "--bogus"} << int(Kind::Help) << "" << "";
    QTest::newRow("an option that is not the program's")
        << QStringList{"--bogus"} << int(Kind::Refused) << "" << "la opción «--bogus» no existe.";
    QTest::newRow("one of Qt's") << QStringList{"--qmljsdebugger=port:1234"} << int(Kind::Refused) << ""
                                 << "la opción «--qmljsdebugger=port:1234» no existe.";
    QTest::newRow("no folder after --data")
        << QStringList{"--data"} << int(Kind::Refused) << "" << "falta la carpeta de datos después de «--data».";
    QTest::newRow("an empty folder after =")
        << QStringList{"--data="} << int(Kind::Refused) << "" << "falta la carpeta de datos después de «--data».";
    QTest::newRow("a folder without --data")
        << QStringList{"/tmp/bitacora"} << int(Kind::Refused) << ""
        << "no se esperaba «/tmp/bitacora»: para usar otra carpeta de datos, escriba --data antes de ella.";
}

// The command line is read by the program's own rules: its two options, and every
// other word refused in Spanish by its name (Qt's parser answers in English and
// lists options of its own).
void ShellTest::commandLineReadInSpanish()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, kind);
    QFETCH(QString, folder);
    QFETCH(QString, refusal);
    arguments.prepend(QStringLiteral("kelnmain"));
    const shell::CommandLineRequest request = shell::parseCommandLine(arguments);
    QCOMPARE(int(request.kind), kind);
    QCOMPARE(request.refusal, refusal);
    QCOMPARE(request.dataFolder, folder);
    QCOMPARE(request.folderGiven, !folder.isEmpty());
}

void ShellTest::programsAnswerTheirCommandLineInSpanish_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");   // the standard output, then the error output
    for (const char* program : {"kelnmain", "kelndesk", "kelnrest", "kelncopy"}) {
        const QString name = QString::fromLatin1(program);
        QTest::addRow("%s --bogus", program)
            << name << QStringList{"--bogus"} << 1
            << "|Dalmora: la opción «--bogus» no existe.\nEscriba " + programPath(program)
                   + " --help para ver las opciones.\n";
        QTest::addRow("%s --data", program)
            << name << QStringList{"--data"} << 1
            << "|Dalmora: falta la carpeta de datos después de «--data».\nEscriba " + programPath(program)
                   + " --help para ver las opciones.\n";
    }
    QTest::newRow("kelnmain --help-all")
        << "kelnmain" << QStringList{"--help-all"} << 0
        << "Uso: " + programPath("kelnmain")
               + " [opciones]\nDalmora - Bitácora electrónica (edición con menús).\n\nOpciones:\n"
                 "  -h, --help         Muestra esta ayuda.\n"
                 "  --data <CARPETA>   Carpeta de los datos (si no se indica: "
               + QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Dalmora).\n|";
}

// What the programs print and end with: the help lists only their own options, a
// refused line says why in Spanish on the error output and ends with status 1,
// before any window or data folder.
void ShellTest::programsAnswerTheirCommandLineInSpanish()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QProcess run;
    run.start(programPath(program.toLatin1().constData()), arguments);
    QVERIFY(run.waitForFinished(test::kPatienceWithAnotherProgramMs));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), status);
    QCOMPARE(QString::fromLocal8Bit(run.readAllStandardOutput()) + QLatin1Char('|')
                 + QString::fromLocal8Bit(run.readAllStandardError()),
             output);
}

void ShellTest::startDoesWhatItsWindowLibrariesKnow_data()
{
    QTest::addColumn<QString>("edition");
    QTest::newRow("kelnmain") << "kelnmain";
    QTest::newRow("kelndesk") << "kelndesk";
}

// The programs load their libraries of windows once their frame has been seen;
// what a start needs of them still happens: a new boat whose form a killed program
// left open goes with the accessory added to it before OK (the boat library's
// rule).
void ShellTest::startDoesWhatItsWindowLibrariesKnow()
{
    QFETCH(QString, edition);
    test::Fixture fixture;
    const qint32 boat = addBoat(QStringLiteral("Albatros"));
    addSettings(boat, false);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    QCOMPARE(Access::BARCOS.PrimeRecord(), sys::Benign);   // the program dies with the form open
    const qint32 abandoned = qint32(BAR::CODIDENT.get());
    TIPOSACC.clear();
    TIA::DESCRIPCION = "Radar";
    QCOMPARE(Access::TIPOSACC.Insert(), sys::Benign);
    ACCESORIOS.clear();
    ACC::CODIDENT = abandoned;
    ACC::NROINTTIPACC = TIA::NROINTTIPACC.get();
    QCOMPARE(Access::ACCESORIOS.Insert(), sys::Benign);
    db::Store::instance().close();

    QVERIFY(startsAndEndsWhenAsked(qPrintable(edition), fixture.folder()));
    QCOMPARE(Access::BARCOS.Records(), 1);
    QCOMPARE(Access::ACCESORIOS.Records(), 0);
}

void ShellTest::startOnTheDataFolder_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");   // %1: the data folder
    QTest::addColumn<int>("status");        // the program's exit status; -1: it goes on
    QTest::newRow("a new folder") << "new" << "" << -1;
    QTest::newRow("the data folder is read-only")
        << "read-only folder"
        << "No se puede escribir en la carpeta de datos|%1|Verifique que la carpeta y el disco que la contiene admitan "
           "escritura."
        << 1;
    QTest::newRow("the data folder is on a full disk")
        << "full disk"
        << "No se puede escribir en la carpeta de datos|%1|El disco está lleno.|Verifique que la carpeta y el disco que "
           "la contiene admitan escritura."
        << 1;
    QTest::newRow("the database file is read-only")
        << "read-only database" << "No pudo obtener acceso de escritura en los valores por defecto del sistema, intentante "
           "Solo-Lectura." << -1;
    // a disk mounted to be read: the logbook is read as a read-only file is
    QTest::newRow("a logbook in a folder that cannot be written")
        << "read-only folder of a logbook" << "No pudo obtener acceso de escritura en los valores por defecto del sistema, "
           "intentante Solo-Lectura." << -1;
    QTest::newRow("a folder on a missing path")
        << "missing path"
        << "No se encuentra la carpeta de datos|%1|Verifique que el disco que la contiene esté conectado y vuelva a "
           "iniciar el programa."
        << 1;
    QTest::newRow("the default folder cannot be made")
        << "cannot make" << "No se puede usar la carpeta de datos|%1|No existe y no se puede crear." << 1;
    QTest::newRow("a file in place of the folder")
        << "a file" << "No se puede usar la carpeta de datos|%1|Es un archivo, no una carpeta." << 1;
    QTest::newRow("a file in the folder's path")
        << "a file in the path" << "No se puede usar la carpeta de datos|%1|No existe y no se puede crear: %2 es un archivo."
        << 1;
    QTest::newRow("data of a newer version") << "newer data" << newerDataRefusal(QStringLiteral("%1")) << 1;
    QTest::newRow("another copy is running") << "running" << "" << 0;
    // a folder that can only be read holds no lock file: a second start finds the
    // first all the same
    QTest::newRow("another copy reads the read-only folder")
        << "running read-only, read-only folder of a logbook" << "" << 0;
    QTest::newRow("another copy runs and the disk filled since")
        << "running, full disk with a logbook" << "" << 0;
    // a logbook on a full disk: read, printed and backed up, never written
    QTest::newRow("a logbook on a full disk")
        << "full disk with a logbook"
        << "El disco de la carpeta de datos está lleno|%1|Sus datos se abren solo para leer: puede verlos, imprimirlos y "
           "hacer un resguardo en otro disco, pero no grabar nada.|Libere espacio en ese disco y vuelva a iniciar "
           "Dalmora para grabar."
        << -1;
    QTest::newRow("another copy is running on the folder a link reaches") << "running, through a link" << "" << 0;
    // the same folder through another mount of it: the program that runs answers,
    // whether this start could write there or only read
    QTest::newRow("another copy is running, this start on a second mount of the folder")
        << "running, on a second mount" << "" << 0;
    QTest::newRow("another copy is running, this start on a read-only mount of its logbook")
        << "running with a logbook, on a read-only second mount" << "" << 0;
    // a program that works, never said not to answer: another user's, never asked
    // to come to this user's screen; one on a view of the folder this computer's
    // other programs cannot reach (a container's), named with its view
    QTest::newRow("another user's copy is running")
        << "running as another user"
        << "No se puede usar la carpeta de datos|%1|Dalmora está abierto con esta carpeta de datos por el usuario "
           "«nobody» de esta computadora (programa lock_holder_worker, proceso {pid}).|Una carpeta de datos la usa un "
           "solo programa a la vez: cuando ese usuario cierre Dalmora, vuelva a iniciarlo."
        << 1;
    QTest::newRow("another copy is running on a view of the folder of its own")
        << "running on a private view"
        << "No se puede usar la carpeta de datos|%1|Dalmora está abierto con esta carpeta de datos desde otra vista de "
           "ella: {view} (programa lock_holder_worker, proceso {pid}).|Una carpeta de datos la usa un solo programa a "
           "la vez: use ese programa, o ciérrelo y vuelva a iniciar Dalmora."
        << 1;
    // a program of another computer on a shared folder: this one cannot tell
    // whether it still runs, and says how to free the folder when it does not
    QTest::newRow("a lock of another computer")
        << "other computer's lock"
        << "No se puede usar la carpeta de datos|%1|El programa kelndesk (proceso 1) de la computadora «barco-de-ana» "
           "tiene tomada la carpeta de datos con el archivo %1/dalmora.lock.|Si sigue abierto en esa computadora, "
           "ciérrelo allí. Si esa computadora está apagada, o el programa se cerró allí sin terminar, borre el archivo "
           "%1/dalmora.lock y vuelva a iniciar Dalmora."
        << 1;
    // a lock that names no program (a power cut, a full disk) is taken over when
    // nobody holds it, and named when somebody does but does not answer
    QTest::newRow("an empty lock") << "empty lock" << "" << -1;
    QTest::newRow("a lock of garbage") << "garbage lock" << "" << -1;
    QTest::newRow("an empty lock only just left") << "fresh empty lock" << "" << -1;
    QTest::newRow("a lock held by a program that does not answer")
        << "held lock"
        << "No se puede usar la carpeta de datos|%1|El archivo %1/dalmora.lock tiene tomada la carpeta de datos: no dice "
           "qué programa la usa, y otro programa lo tiene abierto o no se puede borrar.|Cierre los programas que usen la "
           "carpeta de datos o reinicie la PC, y vuelva a iniciar Dalmora."
        << 1;
}

// How a main program takes its data folder, case by case: the message it shows, the
// exit status it ends with, and whether it touched the data.
void ShellTest::startOnTheDataFolder()
{
    QFETCH(QString, situation);
    QFETCH(QString, message);
    QFETCH(int, status);
    test::Fixture fixture;
    const QString usualFolder = QDir::currentPath();
    QProcess running;
    const auto restore = qScopeGuard([&] {
        db::Store::instance().close();
        db::Store::setWritableCheck(nullptr);
        QDir::setCurrent(usualFolder);
        sys::setDataFolder(fixture.folder());
        running.kill();
        running.waitForFinished();
    });
    shell::CommandLine options{fixture.path(QStringLiteral("datos")), true};
    std::optional<test::FullDisk> fullDisk;
    if (situation == QLatin1String("read-only folder") || situation == QLatin1String("full disk")) {
        options.dataFolder = QStringLiteral("/proc");   // no file can be made there, not even by the superuser
        if (situation == QLatin1String("full disk"))
            fullDisk.emplace();   // and the disk says it has no room
    } else if (situation == QLatin1String("missing path")) {
        options.dataFolder = fixture.path(QStringLiteral("desconectado/datos"));
    } else if (situation == QLatin1String("cannot make")) {
        options = {QStringLiteral("/proc/dalmora/datos"), false};
    } else if (situation == QLatin1String("a file") || situation == QLatin1String("a file in the path")) {
        QFile file(fixture.path(QStringLiteral("datos")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (situation == QLatin1String("a file in the path"))
            options.dataFolder = fixture.path(QStringLiteral("datos/Dalmora"));
    } else if (situation.contains(QLatin1String("read-only database")) || situation.contains(QLatin1String("of a logbook"))
               || situation.contains(QLatin1String("with a logbook"))) {
        QVERIFY(QDir().mkpath(options.dataFolder));
        sys::setDataFolder(options.dataFolder);
        QCOMPARE(db::Store::instance().open(), db::Store::OpenResult::Opened);
        db::Store::instance().close();
        if (situation.endsWith(QLatin1String("read-only database")))   // the file alone, also for the superuser
            db::Store::setWritableCheck([](const QString& path) { return QFileInfo(path).isDir(); });
        else if (situation.endsWith(QLatin1String("read-only folder of a logbook")))
            // the folder alone, as a disk mounted to be read says of it
            db::Store::setWritableCheck([](const QString& path) { return !QFileInfo(path).isDir(); });
    } else if (situation == QLatin1String("newer data")) {
        QVERIFY(QDir().mkpath(options.dataFolder));
        sys::setDataFolder(options.dataFolder);
        QCOMPARE(db::Store::instance().open(), db::Store::OpenResult::Opened);
        db::Store::instance().close();
        setDataVersion(QDir(options.dataFolder).filePath(QStringLiteral("dalmora.db")), db::Store::kSchemaVersion + 1);
    }
    std::optional<test::FolderView> secondMount;
    QString holdersView;
    if (situation.startsWith(QLatin1String("running"))) {
        QVERIFY(QDir().mkpath(options.dataFolder));
        QStringList arguments{options.dataFolder};
        if (situation.startsWith(QLatin1String("running read-only")))
            arguments << QStringLiteral("read-only");
        const bool mounts = situation.contains(QLatin1String("mount")) || situation.endsWith(QLatin1String("view"));
        const bool otherUser = situation.endsWith(QLatin1String("another user"));
        if ((mounts || otherUser) && ::geteuid() != 0)
            QSKIP("only the superuser can mount a folder again, or start a program as another user");
        if (situation.endsWith(QLatin1String("private view")))
            arguments << QStringLiteral("private-view");
        if (otherUser) {
            // the folder shared with "nobody", who starts the program that holds it
            QVERIFY(::chmod(QFile::encodeName(fixture.folder()).constData(), 0711) == 0);
            QVERIFY(::chmod(QFile::encodeName(options.dataFolder).constData(), 0777) == 0);
            running.setChildProcessModifier([] {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(4);
            });
        }
        running.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lock_holder_worker"), arguments);
        QVERIFY(running.waitForReadyRead(test::kPatienceWithAnotherProgramMs));
        const QByteArray said = running.readLine().trimmed();
        if (said == "cannot mount")
            QSKIP("this machine does not let a program mount a folder of its own");
        QVERIFY2(said.startsWith("holding"), said.constData());
        holdersView = QString::fromLocal8Bit(said.mid(int(qstrlen("holding"))).trimmed());
        if (situation.endsWith(QLatin1String("link"))) {
            QVERIFY(QFile::link(options.dataFolder, fixture.path(QStringLiteral("enlace"))));
            options.dataFolder = fixture.path(QStringLiteral("enlace"));
        }
        if (situation.contains(QLatin1String("second mount"))) {
            secondMount.emplace(options.dataFolder, fixture.path(QStringLiteral("vista")),
                                situation.contains(QLatin1String("read-only"))
                                    ? test::FolderView::Access::ReadOnly
                                    : test::FolderView::Access::Writable);
            if (!secondMount->missing().isEmpty())
                QSKIP(qPrintable(secondMount->missing()));
            options.dataFolder = secondMount->path();
        }
    }
    int heldLock = -1;
    const auto letGo = qScopeGuard([&heldLock] {
        if (heldLock >= 0)
            ::close(heldLock);
    });
    if (situation.endsWith(QLatin1String(" lock"))) {
        QVERIFY(QDir().mkpath(options.dataFolder));
        QFile lockFile(QDir(options.dataFolder).filePath(QStringLiteral("dalmora.lock")));
        QVERIFY(lockFile.open(QIODevice::WriteOnly));
        if (situation == QLatin1String("garbage lock"))
            QVERIFY(lockFile.write("\x01\xfe garbage\n") > 0 && lockFile.flush());
        if (situation == QLatin1String("other computer's lock"))   // as the lock names its program
            QVERIFY(lockFile.write("1\nkelndesk\nbarco-de-ana\n") > 0 && lockFile.flush());
        // left a while ago, as by a power cut
        if (situation != QLatin1String("fresh empty lock"))
            QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        lockFile.close();
        if (situation == QLatin1String("held lock")) {
            heldLock = ::open(QFile::encodeName(lockFile.fileName()).constData(), O_RDONLY);
            QVERIFY(heldLock >= 0 && ::flock(heldLock, LOCK_EX) == 0);
        }
    }

    if (situation.endsWith(QLatin1String("full disk with a logbook")))
        fullDisk.emplace();
    const auto noReadOnlyFolder = qScopeGuard([] { db::Store::setReadOnlyFolder(QString()); });
    std::unique_ptr<sys::SingleInstance> lock;
    const std::optional<int> ended = shell::takeDataFolder(options, lock);
    QCOMPARE(ended.value_or(-1), status);
    message = message.arg(options.dataFolder)
                  .replace(QLatin1String("{pid}"), QString::number(running.processId()))
                  .replace(QLatin1String("{view}"), holdersView);
    if (message.contains(QLatin1String("%2")))
        message = message.arg(fixture.path(QStringLiteral("datos")));   // what stands in the way
    QCOMPARE(fixture.port().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (message.contains(QLatin1String("carpeta de datos")))
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Dalmora"));   // before any window of the program is up
    if (!ended) {
        // where no lock file can be made, the folder is held all the same
        QVERIFY(lock);
        QVERIFY(lock->isHeld());
        QCOMPARE(sys::dataFolder(), options.dataFolder);
        QVERIFY(db::Store::instance().isOpen());
        QCOMPARE(db::Store::instance().isReadOnly(),
                 situation.startsWith(QLatin1String("read-only")) || situation.startsWith(QLatin1String("full disk")));
    } else {
        QVERIFY(!db::Store::instance().isOpen());   // nothing of the data touched
        if (situation == QLatin1String("newer data"))
            QCOMPARE(test::readFromOutside(options.dataFolder, QStringLiteral("PRAGMA user_version")),
                     QStringList{QString::number(db::Store::kSchemaVersion + 1)});
        else if (!situation.contains(QLatin1String("logbook")))
            QVERIFY(!QFile::exists(QDir(options.dataFolder).filePath(QStringLiteral("dalmora.db"))));
    }
}

void ShellTest::newerDataRefusedByEveryProgram_data()
{
    QTest::addColumn<QString>("program");
    for (const char* program : {"kelnmain", "kelndesk", "kelnrest", "kelncopy"})
        QTest::newRow(program) << program;
}

// Data that a newer version of the program wrote: each of the four programs says so
// as it starts, in the words a backup of them is refused with, and ends touching
// nothing of them; asked to end at its message, it ends as refused (status 1).
void ShellTest::newerDataRefusedByEveryProgram()
{
    QFETCH(QString, program);
    test::Fixture fixture;
    addSettings(addBoat(QStringLiteral("Albatros")), false);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    db::Store::instance().close();
    const QString database = fixture.path(QStringLiteral("dalmora.db"));
    setDataVersion(database, db::Store::kSchemaVersion + 1);
    QFile file(database);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // the folder is taken before the data are looked at
    QCOMPARE(statusEndedAtItsStart(qPrintable(program), fixture.folder()), 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();

    // what it said, as the start of that program says it
    const bool utility = program == QLatin1String("kelnrest") || program == QLatin1String("kelncopy");
    std::unique_ptr<sys::SingleInstance> lock;
    if (utility)
        QVERIFY(shell::refuseNewerData());
    else
        QCOMPARE(shell::takeDataFolder({fixture.folder(), true}, lock), std::optional<int>(1));
    QCOMPARE(fixture.port().texts(), QStringList{newerDataRefusal(fixture.folder())});
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Dalmora"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

// When the system ends the program (SIGTERM), the database file alone holds every
// table and row: no log is left beside it, and a copy of the file by itself opens
// whole.
void ShellTest::cleanExitLeavesTheDatabaseFileAlone()
{
    test::Fixture fixture;
    QProcess program;
    program.start(programPath("kelnmain"), {QStringLiteral("--data"), fixture.folder()});
    QVERIFY(program.waitForStarted());
    sys::SingleInstance probe(fixture.folder());
    QTRY_VERIFY_WITH_TIMEOUT(probe.askRunningToShow(), test::kPatienceWithAnotherProgramMs);   // its first records are written
    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    QVERIFY(program.waitForFinished(test::kPatienceWithAnotherProgramMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QCOMPARE(QDir(fixture.folder()).entryList({QStringLiteral("dalmora.db*")}, QDir::Files | QDir::Hidden),
             QStringList{"dalmora.db"});
    QTemporaryDir copy;
    QVERIFY(QFile::copy(fixture.path(QStringLiteral("dalmora.db")), copy.filePath(QStringLiteral("dalmora.db"))));
    QCOMPARE(test::readFromOutside(copy.path(), QStringLiteral("PRAGMA user_version")),
             QStringList{QString::number(db::Store::kSchemaVersion)});
    QCOMPARE(test::readFromOutside(copy.path(), QStringLiteral("SELECT count(*) FROM INICIAL")), QStringList{"1"});
}

// A default boat named after a picture that is a pipe nobody writes to: the
// program starts, shows the name as written and never opens the pipe.
void ShellTest::startWithABoatNamedAfterAPipe()
{
    test::Fixture fixture;
    QCOMPARE(::mkfifo(QFile::encodeName(fixture.path(QStringLiteral("tubo"))).constData(), 0600), 0);
    test::FileOpens opens(fixture.path(QStringLiteral("tubo")));
    addSettings(addBoat(QStringLiteral("<img src=tubo>Zeta")), false);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    db::Store::instance().close();
    QVERIFY(startsAndEndsWhenAsked("kelnmain", fixture.folder()));
    QCOMPARE(opens.count(), 0);
}

void ShellTest::endRequestDuringAStartUpBox_data()
{
    QTest::addColumn<QString>("edition");
    QTest::newRow("kelnmain") << "kelnmain";
    QTest::newRow("kelndesk") << "kelndesk";
}

// A data folder whose "Kelnmain.ini" is gone shows "Proceso de actualizacion" as the
// program starts; the system's request to end (SIGTERM) closes that box and ends
// the program there, cleanly: its status 0, its database whole and closed, nothing
// done after the box.
void ShellTest::endRequestDuringAStartUpBox()
{
    QFETCH(QString, edition);
    test::Fixture fixture;
    addSettings(0, false);   // data brought from elsewhere, without its INI file
    db::Store::instance().close();
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("Kelnmain.ini"))));
    // its lock is taken once it listens for the request, just before it opens the data
    QCOMPARE(statusEndedAtItsStart(qPrintable(edition), fixture.folder()), 0);
    QCOMPARE(QDir(fixture.folder()).entryList({QStringLiteral("dalmora.db*")}, QDir::Files | QDir::Hidden),
             QStringList{"dalmora.db"});
    QCOMPARE(test::readFromOutside(fixture.folder(), QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    QCOMPARE(test::readFromOutside(fixture.folder(), QStringLiteral("SELECT count(*) FROM INICIAL")), QStringList{"1"});
}

KELN_TEST_MAIN(ShellTest)
#include "tst_shell.moc"
