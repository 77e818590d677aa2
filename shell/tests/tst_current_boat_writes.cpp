// The current boat's number becomes a record's boat through one door: a declaration
// of boats::CurrentBoatRecord, which says why the record is the current boat's and
// which tst_other_boats_records makes, another boat's records about. A record of
// another boat written over with the current boat's number moves to it unsaid.
//
// The program's sources are the oracle for the door: no statement outside it puts
// GLO:NROINTERNO into the boat column of a table (each table of the dictionary
// whose field is named as the boat's own code), but to read by it, the statement
// after it reading that table by a key.
#include "testsupport/test_main.h"

#include "data/dictionary.h"
#include "platform/db/table.h"
#include "testsupport/program_sources.h"

#include <QRegularExpression>
#include <QTest>

class CurrentBoatWritesTest : public QObject {
    Q_OBJECT
private slots:
    void theCurrentBoatIsPutInARecordOnlyByItsDoor();
};

namespace {

// The boat columns of the dictionary, by their tables' prefixes: every table's field
// named as the boat's code, but the boats' own.
QStringList boatColumns()
{
    QStringList columns;
    const QString boatCode = BAR::CODIDENT.name();
    for (const db::Table* t : db::Table::all())
        if (t != &BARCOS && t->field(boatCode))
            columns << t->prefix() + QStringLiteral("::") + boatCode;
    columns.removeDuplicates();
    return columns;
}

} // namespace

void CurrentBoatWritesTest::theCurrentBoatIsPutInARecordOnlyByItsDoor()
{
    const QStringList columns = boatColumns();
    // the tables of works, incidents, plan rows, voyages, expenses and inventory
    for (const char* known : {"TRA::", "DPB::", "PRO::", "VCB::", "GSA::", "STK::"})
        QVERIFY2(columns.contains(QString::fromLatin1(known) + BAR::CODIDENT.name()), known);
    QStringList escaped;
    for (const QString& c : columns)
        escaped << QRegularExpression::escape(c);
    // a boat column given a value the current boat's number is part of, and the
    // statement after it
    const QRegularExpression put(QStringLiteral("\\b(%1)\\s*(?:=(?!=)|\\.set\\s*\\()[^;]*\\bGLO::NROINTERNO\\b[^;]*;"
                                                "\\s*([^;]*)")
                                     .arg(escaped.join(u'|')));
    // a keyed read of a table: Access::LABEL.SetKeyFrom / Fetch / TryFetch
    static const QRegularExpression keyedRead(
        QStringLiteral("^Access::(\\w+)\\.(SetKeyFrom|Fetch|TryFetch)\\s*\\("));
    QStringList found;
    const QList<test::SourceFile> sources =
        test::programSources(QStringLiteral(DALMORA_SOURCE_DIR), {QStringLiteral("boats/current_boat.cpp")});
    for (const test::SourceFile& source : sources) {
        QVERIFY2(source.read, qPrintable(source.relative));
        // a statement may run over several lines: each is read whole
        QRegularExpressionMatchIterator it = put.globalMatch(source.text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString prefix = m.captured(1).section(QStringLiteral("::"), 0, 0);
            const QRegularExpressionMatch read = keyedRead.match(m.captured(2).trimmed());
            bool readsByIt = false;
            if (read.hasMatch())
                for (const db::Table* t : db::Table::all())
                    if (t->prefix() == prefix && t->label() == read.captured(1))
                        readsByIt = true;
            if (readsByIt)
                continue;
            const int line = int(source.text.left(m.capturedStart()).count(u'\n')) + 1;
            found << QStringLiteral("%1:%2: %3")
                         .arg(source.relative)
                         .arg(line)
                         .arg(m.captured(0).section(u';', 0, 0).simplified());
        }
    }
    QVERIFY(sources.size() > 300);   // the program's sources were found
    QVERIFY2(found.isEmpty(),
             qPrintable(QStringLiteral("the current boat put into a record's boat by hand, not through a "
                                       "boats::CurrentBoatRecord that says why the record is the current boat's:\n")
                        + found.join(u'\n')));
}

KELN_TEST_MAIN(CurrentBoatWritesTest)
#include "tst_current_boat_writes.moc"
