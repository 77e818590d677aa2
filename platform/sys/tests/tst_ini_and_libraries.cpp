/*
 * Tests the settings files, the per-library frames and the shared globals against a temporary data
 * folder. Settings go through sys::IniManager and are checked both by fetching them back and by
 * looking at the folder. Frames and globals outlive a single test, so the frame tests call reset()
 * on the frames they hand managers to, and the globals test fills values before it clears them.
 * The last test switches contexts to show that one global queue keeps separate entries for each.
 */
#include "boats/keln2.h"
#include "data/globals.h"
#include "data/keln1.h"
#include "plan/keln6.h"
#include "platform/sys/context_local.h"
#include "platform/sys/data_folder.h"
#include "routes/keln5.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"
#include "underway/keln7.h"
#include "voyages/keln3.h"
#include "works/keln4.h"

#include <QTest>

class IniAndLibrariesTest : public QObject {
    Q_OBJECT
private slots:
    void iniValuesAreWrittenAsTheyArePut();
    void iniFileNameIgnoresCase();
    void unwritableIniIsSaidOnce();
    void initReplacesOnlyWhatIsGiven();
    void everyLibraryHasItsOwnFrame();
    void globalsAreBlankAfterLoad();
    void voyageSelectionsArePerContext();
};

void IniAndLibrariesTest::iniValuesAreWrittenAsTheyArePut()
{
    test::Fixture fixture;
    // The file does not exist yet; the first update has to create it, along with its section.
    sys::IniManager ini(QStringLiteral("kelnmain.INI"));
    ini.update(QStringLiteral("Sistema"), QStringLiteral("Version"), QStringLiteral("5.5"));
    QFile file(fixture.path(QStringLiteral("kelnmain.INI")));
    // The file is read while ini is still alive, so update must have reached the disk by the time
    // it returns, not at destruction.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    QVERIFY2(content.contains(QLatin1String("[Sistema]")), qPrintable(content));
    QVERIFY2(content.contains(QLatin1String("Version=5.5")), qPrintable(content));
    QCOMPARE(ini.fetch(QStringLiteral("Sistema"), QStringLiteral("Version")), QStringLiteral("5.5"));
    // "Otra" was never put, so fetch hands back its third argument, "x".
    QCOMPARE(ini.fetch(QStringLiteral("Sistema"), QStringLiteral("Otra"), QStringLiteral("x")), QStringLiteral("x"));
}

void IniAndLibrariesTest::iniFileNameIgnoresCase()
{
    test::Fixture fixture;
    // The name on disk differs in case from the one the manager is given below. On a file system
    // that tells case apart, opening by the exact name would find nothing and the fetch would not
    // give 5.4.
    QFile file(fixture.path(QStringLiteral("Kelnmain.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Sistema]\nVersion=5.4\n");
    file.close();
    sys::IniManager ini(QStringLiteral("kelnmain.INI"));
    QCOMPARE(ini.fetch(QStringLiteral("Sistema"), QStringLiteral("Version")), QStringLiteral("5.4"));
    ini.update(QStringLiteral("Sistema"), QStringLiteral("Version"), QStringLiteral("5.5"));
    // Exactly one file, under its old spelling: the update went into the file that was found and
    // did not create kelnmain.INI beside it.
    QCOMPARE(QDir(fixture.folder()).entryList(QDir::Files), QStringList{QStringLiteral("Kelnmain.ini")});
}

// A settings file that cannot be written (here a folder has its name, which nobody
// can write over) is said once a run, whatever writes to it and how often; the
// values put stay for the run.
void IniAndLibrariesTest::unwritableIniIsSaidOnce()
{
    test::Fixture fixture;
    QVERIFY(QDir(fixture.folder()).mkdir(QStringLiteral("kelnmain.INI")));
    // Two managers share the name, so three failed updates through two objects must still give one
    // message. A flag kept inside each manager would give two.
    sys::IniManager positions(QStringLiteral("kelnmain.INI"));
    sys::IniManager version(QStringLiteral("kelnmain.INI"));
    version.update(QStringLiteral("Sistema"), QStringLiteral("Version"), QStringLiteral("5.5"));
    positions.update(QStringLiteral("BrowseBarcos"), QStringLiteral("XPos"), QStringLiteral("40"));
    positions.update(QStringLiteral("BrowseBarcos"), QStringLiteral("YPos"), QStringLiteral("50"));
    // The whole list is compared, so a second message would fail here as well as a wrong text. The
    // %1 is filled with the full path in the data folder.
    QCOMPARE(fixture.port().texts(),
             QStringList{QStringLiteral("No se puede grabar el archivo de configuración %1|La posición de las ventanas y "
                                        "lo demás que el programa guarda en él se perderán al salir.|Verifique que el "
                                        "archivo y la carpeta de datos admitan escritura.")
                             .arg(fixture.path(QStringLiteral("kelnmain.INI")))});
    // No file could hold the 40, so it comes from what is kept in memory.
    QCOMPARE(positions.fetch(QStringLiteral("BrowseBarcos"), QStringLiteral("XPos")), QStringLiteral("40"));

    // another file that can be written says nothing
    sys::IniManager utility(QStringLiteral("kelnrest.INI"));
    utility.update(QStringLiteral("RestaurarBases"), QStringLiteral("XPos"), QStringLiteral("10"));
    QCOMPARE(fixture.port().texts().size(), 1);
}

// INIT takes its two pointers separately: a null one leaves that manager as it was, whether the
// library's own or one given earlier.
void IniAndLibrariesTest::initReplacesOnlyWhatIsGiven()
{
    test::Fixture fixture;
    sys::LibraryFrame& frame = KELN1::frame();
    frame.reset();
    sys::ErrorManager programErrors;
    sys::IniManager programIni(QStringLiteral("kelnmain.INI"));
    KELN1::INIT(nullptr, &programIni);
    QCOMPARE(&frame.ini(), &programIni);
    QCOMPARE(&frame.errors(), &frame.ownErrors());
    // The null here must not undo the settings manager given by the previous call.
    KELN1::INIT(&programErrors, nullptr);
    QCOMPARE(&frame.errors(), &programErrors);
    QCOMPARE(&frame.ini(), &programIni);
    KELN1::KILL();   // does nothing
    QCOMPARE(&frame.errors(), &programErrors);
    // The frame refers to the two local managers by address, so it has to let go of them before
    // they are destroyed at the end of this test.
    frame.reset();
    // A library whose INIT was never called keeps its own file.
    QCOMPARE(frame.ini().fileName(), QStringLiteral("keln1.INI"));
}

void IniAndLibrariesTest::everyLibraryHasItsOwnFrame()
{
    test::Fixture fixture;
    sys::LibraryFrame* frames[] = {&KELN1::frame(), &KELN2::frame(), &KELN3::frame(), &KELN4::frame(),
                                   &KELN5::frame(), &KELN6::frame(), &KELN7::frame()};
    sys::ErrorManager programErrors;
    sys::IniManager programIni(QStringLiteral("kelnmain.INI"));
    for (int i = 0; i < 7; ++i) {
        // The array order matters: index 0 must be the frame of keln1.INI and index 6 that of
        // keln7.INI.
        QCOMPARE(frames[i]->ownIni().fileName(), QStringLiteral("keln%1.INI").arg(i + 1));
        QVERIFY(frames[i]->fuzzy().ignoreCase());
        QVERIFY(!frames[i]->fuzzy().wholeWordsOnly());
    }
    // Only one library is given the program's managers; its neighbour KELN5 must still answer with
    // its own, which shows the frames share no state.
    KELN4::INIT(&programErrors, &programIni);
    QCOMPARE(&KELN4::frame().errors(), &programErrors);
    QCOMPARE(&KELN5::frame().errors(), &KELN5::frame().ownErrors());
    KELN4::frame().reset();
    // Nothing was written to the libraries' own files.
    QVERIFY(QDir(fixture.folder()).entryList(QDir::Files).isEmpty());
}

void IniAndLibrariesTest::globalsAreBlankAfterLoad()
{
    test::Fixture fixture;
    // Something other than blank goes into a number, two strings, a queue and both request
    // variables, so that the checks below can tell clearing from never having been set.
    GLO::NROINTERNO = 4;
    GLO::NOMBRE = "Gaviota";
    GLO::TEMPORAL = "temporal.tps";
    GLO::QUETRAV.add(12);
    GLOBALREQUEST = sys::InsertRecord;
    VCRREQUEST = sys::NextRecord;
    KELN1::clearGlobalsAndBuffers();
    QCOMPARE(GLO::NROINTERNO.get(), 0);
    QVERIFY(GLO::NOMBRE.isEmpty());
    QVERIFY(GLO::TEMPORAL.isEmpty());   // blank until the frame names the scratch file
    QCOMPARE(GLO::QUETRAV.size(), 0);
    QCOMPARE(GLOBALREQUEST.get(), 0);
    QCOMPARE(VCRREQUEST.get(), 0);
    // Blank does not mean zero length: NOMBRE passes isEmpty() above and still has its full size
    // of 30.
    QCOMPARE(GLO::NOMBRE.size(), 30);
    QCOMPARE(GLO::UNIVOL.size(), 3);
}

void IniAndLibrariesTest::voyageSelectionsArePerContext()
{
    test::Fixture fixture;
    const sys::ContextId first = sys::newContext();
    const sys::ContextId second = sys::newContext();
    {
        // The context is current only while scope lives, so the braces decide which context each
        // add goes to.
        sys::ContextScope scope(first);
        GLO::QUETRAV.add(1);
        GLO::QUETRAV.add(2);
    }
    {
        sys::ContextScope scope(second);
        // The 1 and 2 were added under the first context and must not show here.
        QCOMPARE(GLO::QUETRAV.size(), 0);
        GLO::QUETRAV.add(9);
    }
    sys::ContextScope scope(first);
    // Back in the first context the entries are 1 and 2 in the order added, without the 9. The
    // outer parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(GLO::QUETRAV.entries(), (QList<qint32>{1, 2}));
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in this .cpp and
// not in a header.
KELN_TEST_GUILESS_MAIN(IniAndLibrariesTest)
#include "tst_ini_and_libraries.moc"
