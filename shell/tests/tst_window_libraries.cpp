// The libraries of windows a main program loads once its frame has been seen, when
// one of them is not this build's own: damaged, of another build, without its
// entry, unreadable or gone. The program names it and its cause in Spanish, ends
// with status 1, and leaves the data folder as it found it.
#include "shell_test_data.h"
#include "shell_test_windows.h"
#include "testsupport/patience.h"
#include "testsupport/test_main.h"

#include "shell/program.h"

#include "platform/db/store.h"
#include "platform/sys/ini_manager.h"
#include "testsupport/fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace shelltest;

namespace {

enum class Damage { Cut, OtherBuild, LacksAFunction, WithoutEntry, NobodyMayRead, Gone };

// The stamp of another build in place of this one's, in a copy of a library.
bool stampOfAnotherBuild(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const QByteArray marker("dalmora-build-");
    const qsizetype at = bytes.indexOf(marker);
    if (at < 0)
        return false;
    for (qsizetype i = at + marker.size(); i < bytes.size() && bytes.at(i) != '\0'; ++i)
        bytes[i] = bytes.at(i) == '0' ? '1' : '0';
    return file.seek(0) && file.write(bytes) == bytes.size();
}

// The worker and the seven libraries in a folder of their own, as an installation
// lays them beside the program; `damaged` a copy of its own, the others the build's
// files themselves.
bool layOut(const QString& tree, const QString& damaged)
{
    const QDir build(QCoreApplication::applicationDirPath());
    QStringList files{QStringLiteral("window_libraries_worker")};
    for (int n = 1; n <= 7; ++n)
        files << QStringLiteral("libkeln%1.so").arg(n);
    for (const QString& name : std::as_const(files)) {
        const QString from = build.filePath(name);
        const QString to = QDir(tree).filePath(name);
        if (name == damaged ? !QFile::copy(from, to)
                            : ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0
                    && !QFile::copy(from, to))
            return false;
    }
    return true;
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class WindowLibrariesTest : public QObject {
    Q_OBJECT
private slots:
    void libraryNotOfThisBuildIsNamed_data();
    void libraryNotOfThisBuildIsNamed();
};

void WindowLibrariesTest::libraryNotOfThisBuildIsNamed_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("said");   // %1: the library's file
    const QString unusable = QStringLiteral("Dalmora|Una parte del programa no se puede usar, y el programa debe reinstalarse: ");
    QTest::newRow("cut short") << Damage::Cut << "libkeln4.so"
                               << unusable + "la biblioteca %1 está incompleta: tiene 5000 bytes de los ";
    QTest::newRow("of another build") << Damage::OtherBuild << "libkeln6.so"
                                      << unusable + "la biblioteca %1 es de otra compilación del programa.";
    QTest::newRow("calling what the program lacks")
        << Damage::LacksAFunction << "libkeln6.so"
        << unusable + "el sistema no pudo cargar la biblioteca %1 [undefined symbol: KELN_FUNCTION_THE_PROGRAM_LACKS].";
    QTest::newRow("without its entry") << Damage::WithoutEntry << "libkeln6.so"
                                       << unusable + "a la biblioteca %1 le falta su entrada KELN6_INIT.";
    QTest::newRow("that nobody may read")
        << Damage::NobodyMayRead << "libkeln5.so"
        << unusable + "no se puede leer la biblioteca %1: No hay permiso para usar el archivo o la carpeta.";
    QTest::newRow("gone") << Damage::Gone << "libkeln7.so"
                          << "Dalmora|Falta una parte del programa, que debe reinstalarse (libkeln7): no está junto al "
                             "programa ni en ";
}

void WindowLibrariesTest::libraryNotOfThisBuildIsNamed()
{
    QFETCH(Damage, damage);
    QFETCH(QString, library);
    QFETCH(QString, said);
    test::Fixture fixture;
    // a data folder as an earlier run left it: the start has nothing to add to it
    addSettings(addBoat(QStringLiteral("Albatros")), false);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    db::Store::instance().close();
    const QStringList before = namesIn(fixture.folder());

    QTemporaryDir tree;
    QVERIFY(layOut(tree.path(), library));
    const QString file = QDir(tree.path()).filePath(library);
    switch (damage) {
    case Damage::Cut:
        QVERIFY(QFile::resize(file, 5000));
        break;
    case Damage::OtherBuild:
        QVERIFY(stampOfAnotherBuild(file));
        break;
    case Damage::LacksAFunction:
    case Damage::WithoutEntry: {
        const QString kind = damage == Damage::LacksAFunction ? QStringLiteral("lacking") : QStringLiteral("initless");
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::copy(QStringLiteral(DALMORA_FOREIGN_LIBRARIES "/%1/libkeln6.so").arg(kind), file));
        break;
    }
    case Damage::NobodyMayRead:
        QVERIFY(QFile::setPermissions(file, {}));
        break;
    case Damage::Gone:
        QVERIFY(QFile::remove(file));
        break;
    }

    QProcess program;
    program.start(QDir(tree.path()).filePath(QStringLiteral("window_libraries_worker")),
                  {QStringLiteral("--data"), fixture.folder()});
    QVERIFY(program.waitForStarted());
    QVERIFY2(program.waitForFinished(test::kPatienceWithAnotherProgramMs), "the program did not end");
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(out.startsWith(said.arg(QDir::toNativeSeparators(file))),
             qPrintable(out + QString::fromUtf8(program.readAllStandardError())));
    QCOMPARE(out.count(u'\n'), 1);   // one message, and nothing after it
    QCOMPARE(program.exitCode(), 1);
    // no lock, no journal of the database left behind
    QCOMPARE(namesIn(fixture.folder()), before);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

KELN_TEST_MAIN(WindowLibrariesTest)
#include "tst_window_libraries.moc"
