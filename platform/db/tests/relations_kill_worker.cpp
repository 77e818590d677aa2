// Deletes one parent of the tests' dictionary, with all its children, in the data
// folder given, writing a progress mark before each row goes ("delete"), as the
// transaction is about to be committed ("commit") and once it has been
// ("committed"). Given the number of a mark, it stops there for the relation tests
// to kill it.
#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "testsupport/progress_marks.h"
#include "testsupport/test_dictionary.h"

#include <sqlite3.h>

namespace {

test::ProgressMarks* marks = nullptr;

void rowChanged(void*, int operation, const char*, const char*, sqlite3_int64)
{
    if (operation == SQLITE_DELETE)
        marks->pass(QStringLiteral("delete"));
}

int committing(void*)
{
    marks->pass(QStringLiteral("commit"));
    return 0;   // go on with the commit
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    ZPA::CODIGO = std::atoi(argv[2]);
    test::ProgressMarks progress(std::atol(argv[3]));
    marks = &progress;
    if (TDPADRES.access().Fetch(ZPA::PORCODIGO) != sys::Benign)
        return 1;
    sqlite3* db = db::Store::instance().handle();
    sqlite3_update_hook(db, rowChanged, nullptr);
    sqlite3_commit_hook(db, committing, nullptr);
    if (TDPADRES.relate().Delete(false) != sys::Benign)
        return 1;
    progress.pass(QStringLiteral("committed"));
    db::Store::instance().close();
    return 0;
}
