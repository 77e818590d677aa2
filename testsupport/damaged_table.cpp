/*
 * Overwrites chosen pages of one table's b-tree directly in the database file, so that later reads
 * meet corrupt pages. The store is closed first, a read-only connection then lists the page
 * numbers and page size, and once that is closed too the pages are filled with random bytes. A
 * failed check returns from this function alone, and the caller runs on.
 */
#include "damaged_table.h"

#include "platform/db/store.h"
#include "platform/db/table.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <sqlite3.h>

namespace test {

void damageTable(const db::Table& table, Damage damage)
{
    db::Store& store = db::Store::instance();
    if (!store.isOpen())
        QVERIFY(store.open() != db::Store::OpenResult::CannotOpen);
    const QString path = store.databasePath();
    store.close();   // the last connection folds the log into the file
    QList<qint64> pages;
    int pageSize = 0;
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        // the last leaf along the tree's paths holds the highest record numbers
        const char* which = "SELECT pageno FROM dbstat WHERE name=?";
        if (damage == Damage::LastPage)
            which = "SELECT pageno FROM dbstat WHERE name=? AND pagetype='leaf' ORDER BY path DESC LIMIT 1";
        else if (damage == Damage::MiddlePages)
            which = "SELECT pageno FROM dbstat WHERE name=? AND pagetype='leaf' ORDER BY path";
        // Where SQLite is built without dbstat, s stays null, the loop adds no pages, and a check
        // further down fails the test.
        sqlite3_prepare_v2(db, which, -1, &s, nullptr);
        const QByteArray label = table.storage().label().toUtf8();
        sqlite3_bind_text(s, 1, label.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW)
            pages << sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        if (damage == Damage::MiddlePages) {
            QVERIFY2(pages.size() > 2, "the table has no pages between its first and last");
            // Of five leaves in path order, mid(1, 3) keeps the second to the fourth.
            pages = pages.mid(1, pages.size() - 2);
        }
        sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW)
            pageSize = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    QVERIFY2(!pages.isEmpty() && pageSize > 0, "the table has no pages to damage");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QRandomGenerator random(20240611);   // the same damage at every run
    for (const qint64 page : pages) {
        QByteArray bytes(pageSize, Qt::Uninitialized);
        // The range is counted in 32-bit words: 1024 of them fill a 4096-byte page.
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), pageSize / 4);
        // SQLite numbers pages from 1, so with 4096-byte pages, page 3 starts at byte 8192.
        QVERIFY(file.seek((page - 1) * pageSize));
        QCOMPARE(file.write(bytes), qint64(pageSize));
    }
}

} // namespace test
