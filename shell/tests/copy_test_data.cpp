/*
 * Fills the data folder with records and INI files that carry one mark, and reads the marks back
 * to tell which set, or which mix of sets, is there. The logbook side works through the global
 * record fields (INI::, BAR::), so both writing and reading marks leave other values in them. The
 * remaining helpers write plain files and take snapshots of a folder for comparison.
 */
#include "copy_test_data.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"

#include <QDir>
#include <QTest>

namespace copytest {

void writeIni(const QString& folder, const QString& name, const QString& mark)
{
    writeFile(QDir(folder).filePath(name), "[Prueba]\nMarca=" + mark.toUtf8() + "\n");
}

QString iniMark(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no %1)").arg(QFileInfo(path).fileName());
    const QByteArray text = file.readAll();
    const int at = text.indexOf("Marca=");
    // Takes all that follows the key's six characters to the end of the file, so Marca has to be
    // the last entry, as writeIni leaves it.
    return at < 0 ? QStringLiteral("(unmarked)") : QString::fromUtf8(text.mid(at + 6).trimmed());
}

void writeData(const QString& mark, int boats)
{
    // One transaction: a flush to the disk for the whole set, not one a row.
    Access::INICIAL.UseFile();
    db::Transaction t;
    Access::INICIAL.SetRecordOrder();
    while (Access::INICIAL.Next() == sys::Benign)
        QCOMPARE(Access::INICIAL.DeleteRecord(), sys::Benign);
    INICIAL.clear();
    INI::PROPIETARIO = mark;
    QCOMPARE(Access::INICIAL.Insert(), sys::Benign);
    Access::BARCOS.SetRecordOrder();
    while (Access::BARCOS.Next() == sys::Benign)
        QCOMPARE(Access::BARCOS.DeleteRecord(), sys::Benign);
    for (int i = 0; i < boats; ++i) {
        BARCOS.clear();
        // With the mark "A" the boats are "A 1", "A 2"; logbookMarks cuts at the first space, so a
        // mark must be a single word.
        BAR::NOMBRE = mark + QStringLiteral(" %1").arg(i + 1);
        BAR::ESTADOCPRA = "N";
        BAR::TIPOMOTOR = "I";
        QCOMPARE(Access::BARCOS.Insert(), sys::Benign);
    }
    // A failed check returns from here, so the INI files get the new mark only once the records
    // are committed.
    QVERIFY(t.commit());
    writeIni(sys::dataFolder(), QStringLiteral("kelnmain.INI"), mark);
    writeIni(sys::dataFolder(), QStringLiteral("kelndesk.INI"), mark);
}

namespace {
QStringList logbookMarks()
{
    QStringList marks;
    Access::INICIAL.SetRecordOrder();
    marks << (Access::INICIAL.Next() == sys::Benign ? INI::PROPIETARIO.get().trimmed() : QStringLiteral("(no settings)"));
    Access::BARCOS.SetRecordOrder();
    while (Access::BARCOS.Next() == sys::Benign)
        marks << BAR::NOMBRE.get().trimmed().section(QLatin1Char(' '), 0, 0);
    return marks;
}
} // namespace

QString dataMark()
{
    QStringList marks = logbookMarks();
    marks << iniMark(sys::dataPath(QStringLiteral("kelnmain.INI")))
          << iniMark(sys::dataPath(QStringLiteral("kelndesk.INI")));
    // Five equal marks collapse to "A"; boats of another set give "A + B", in the order read.
    marks.removeDuplicates();
    return marks.join(QLatin1String(" + "));
}

QString logbookMark()
{
    QStringList marks = logbookMarks();
    marks.removeDuplicates();
    return marks.join(QLatin1String(" + "));
}

QMap<QString, QByteArray> contents(const QString& folder)
{
    QMap<QString, QByteArray> out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm")))
            continue;
        QFile file(dir.filePath(name));
        // An unreadable file keeps its entry, so a comparison tells it from a missing one.
        out.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // On failure this returns from writeFile alone; the caller runs on.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
}

QString makeFolder(const QString& parent, const QString& name)
{
    const QString path = QDir(parent).filePath(name);
    QDir().mkpath(path);
    return path;
}

} // namespace copytest
