#include "file_manager.h"
#include "file_columns.h"

#include "calendar.h"
#include "delete_plan.h"
#include "field_rule.h"
#include "key_sql.h"
#include "logbook_account.h"
#include "names_held.h"
#include "one_transaction.h"
#include "rows_read.h"
#include "read_failure.h"
#include "rows_written.h"
#include "store.h"
#include "text_file.h"

#include "platform/sys/data_folder.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/message_port.h"

#include <sqlite3.h>

#include <algorithm>

namespace db {

namespace {

sys::ErrorManager* defaultDataErrors = nullptr;

// A read from a key often wants the few rows of one parent (a task's steps, a
// leg's entries): the first batch stays small and grows as the read goes on.
constexpr int kFirstBatch = 4;
constexpr int kLargestBatch = 512;
constexpr int kTextFieldSize = 255;

bool isCorrupt(int rc)
{
    return (rc & 0xff) == SQLITE_CORRUPT;
}

bool isUniqueViolation(int rc)
{
    return rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY;
}

sys::ErrorManager& fallbackErrors()
{
    static sys::ErrorManager errors;
    return errors;
}

// A write that changed no row: when the row is still at the version read, it
// already held every value the write would have put (the statements write only a
// row where one of them differs), and nothing is to be written. Otherwise it
// changed or went since it was read.
bool stillAtVersion(const QString& sqlName, qint64 rowid, qint64 version)
{
    Statement& s = Store::instance().cached(QStringLiteral("SELECT _ver FROM %1 WHERE _row=?").arg(sqlName));
    s.bind(1, rowid);
    const bool same = s.step() == SQLITE_ROW && s.int64(0) == version;
    s.reset();
    return same;
}

} // namespace

enum Purpose {
    FetchAlongKey = 1,
    ReadRow,
    CountRows,
    InsertRow,
    HighestNumber,
    FindDuplicate,
    WriteOverPreAdded,
    UpdateRow,
    DeleteRow,
    DeleteNote,
    ReadBatch = 16,   // + anchor * 2 + forward
};

struct FileManager::Row {
    Record cells;
    qint64 rowid = 0;
    qint64 version = 0;
};

// Where sequential reading stands, and the rows read ahead from there.
struct FileManager::Cursor {
    enum class Anchor { Start, Values, AtRow, AfterRow };
    Key* key = nullptr;               // null: record order
    Anchor anchor = Anchor::Start;
    Record anchorValues;              // the key components of the anchor
    qint64 anchorRow = 0;
    QList<Row> batch;
    qsizetype next = 0;
    bool forward = true;
    bool atEnd = false;               // the batch holds the last rows of the order
    quint64 serial = 0;
    int batchSize = kFirstBatch;
    // text files
    TextFileContent lines;
    bool linesLoaded = false;
    qsizetype line = -1;

    void restart(Anchor a)
    {
        anchor = a;
        batch.clear();
        next = 0;
        atEnd = false;
        batchSize = kFirstBatch;
        linesLoaded = false;
        line = -1;
    }
};

struct FileManager::SavedFile {
    Record buffer;
    Cursor cursor;
    bool hasCursor = false;
    qint64 rowid = 0;
    qint64 version = 0;
    bool eof = false;
    QString line;
};

void setDefaultErrors(sys::ErrorManager* errors)
{
    defaultDataErrors = errors;
}

FileManager::FileManager(Table& table) : table_(&table) {}

FileManager::~FileManager() = default;

sys::ErrorManager& FileManager::errors() const
{
    if (errors_)
        return *errors_;
    return defaultDataErrors ? *defaultDataErrors : fallbackErrors();
}

FileManager::Cursor& FileManager::cursor()
{
    // A reading set up before the first read since the store was last closed keeps
    // where it was set to start: what belonged to the closed store goes now, not
    // at that first read.
    if (generation_ != Store::instance().generation())
        ensureOpen();
    if (!cursor_)
        cursor_ = std::make_unique<Cursor>();
    return *cursor_;
}

Statement& FileManager::statement(int purpose, const void* variant, const std::function<QString()>& sql)
{
    Statement*& s = statements_[{purpose, variant}];
    if (!s)
        s = &Store::instance().cached(sql());
    return *s;
}

void FileManager::noteWrite()
{
    Store::instance().noteWrite();
    ++writeCount_;
}

void FileManager::forgetStatements()
{
    statements_.clear();
    fieldUpdates_.clear();
}

QString FileManager::sqlTable() const
{
    return sqlName_;
}

QString FileManager::columnList() const
{
    QStringList names;
    for (const Field* f : table_->fields())
        names << quoted(f->name());
    for (const Field* f : table_->memos())
        names << quoted(f->name());
    names << QStringLiteral("_row") << QStringLiteral("_ver");
    return names.join(QLatin1String(", "));
}

QString FileManager::nameInMessage() const
{
    return theRecords(*table_);
}

sys::Level FileManager::fail(int message, const QString& errorText, bool report)
{
    if (report) {
        sys::ErrorManager& e = errors();
        e.setFile(nameInMessage());
        e.setErrorText(errorText);
        e.raise(message);
    }
    return sys::Notify;
}

sys::Level FileManager::fail(int message, bool report)
{
    return fail(message, Store::instance().lastError(), report);
}

namespace {
// What keeps a table from being made only for the moment (a full disk, a disk that
// failed a write, another program holding the data): the program goes on.
bool passes(int resultCode)
{
    switch (resultCode & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return true;
    default:
        return false;
    }
}
} // namespace

// Opens the store and makes sure the table exists. The first failure to open or
// create is fatal, as a program without its tables cannot go on. Every read and
// write passes here, a text file's too: the records of the procedure reading learn
// here that it uses the table.
bool FileManager::ensureOpen()
{
    table_->noteUse();
    RowsRead::asked(*table_);
    if (table_->isTextFile())
        return true;
    Store& store = Store::instance();
    if (generation_ != store.generation()) {
        sqlName_.clear();
        forgetStatements();
        cursor_.reset();
        preAdded_ = 0;
        rowid_ = 0;
    }
    if (!store.isOpen()) {
        switch (store.open()) {
        case Store::OpenResult::CannotCreate:
            fail(10, true);
            return false;
        case Store::OpenResult::CannotOpen:
        case Store::OpenResult::Newer:
            fail(23, true);
            return false;
        case Store::OpenResult::OpenedReadOnly:
        case Store::OpenResult::Opened:
        case Store::OpenResult::AlreadyOpen:
            break;
        }
    }
    // Said by the first table read, also when the store was opened by the start-up
    // rather than by a table.
    if (store.takeReadOnlyNotice())
        fail(2, QString(), true);
    generation_ = store.generation();
    if (schemaSerial_ != store.schemaSerial()) {
        // a rollback may have undone the making of this table: make it again
        schemaSerial_ = store.schemaSerial();
        if (!sqlName_.isEmpty() && !store.isPrepared(*table_)) {
            sqlName_.clear();
            forgetStatements();
            cursor_.reset();
        }
    }
    if (table_->fileRule() == FileRule::Variable && openedFile_ != table_->fileName()) {
        // The file of a variable-named table is the one the variable names now.
        store.forgetTable(*table_);
        sqlName_.clear();
        forgetStatements();
    }
    if (sqlName_.isEmpty()) {
        bool created = false;
        bool unreadable = false;
        bool standIn = false;
        sqlName_ = store.prepareTable(*table_, &created, &unreadable, &standIn);
        if (standIn) {
            // Nothing was lost, as the table held nothing: it reads as empty, and the
            // user learns why what it would hold is missing (said as it is first
            // read so) and why a write to it is refused.
            if (!standIn_)
                reportTableStandingIn(errors(), *table_, store.lastError());
            standIn_ = true;
            openedFile_ = table_->fileName();
            return true;
        }
        if (sqlName_.isEmpty()) {
            const int message = unreadable || table_->fileRule() == FileRule::Variable ? 23 : 10;
            if (unreadable || !passes(store.preparationFailure())) {
                fail(message, true);
                return false;
            }
            // A table made (or completed) at its first use on a full disk: the data
            // are whole and the program goes on, but what the table holds cannot be
            // read now, and it is no table without rows (one of an earlier version
            // has rows). A read of it fails as a read of a damaged table does: a
            // window or listing that needs it shows nothing as if whole, each time
            // it is asked for.
            readFailed_ = true;
            reportUnmadeTable(errors(), *table_, message, store.lastError());
            return false;
        }
        openedFile_ = table_->fileName();
        if (created) {
            if (const DeliveredData write = deliveredDataOf(table_->storage())) {
                const Record buffer = table_->storage().save();
                store.setDeliveringRows(true);
                write();
                store.setDeliveringRows(false);
                const_cast<Table&>(table_->storage()).restore(buffer);
            }
        }
    }
    return true;
}

sys::Level FileManager::Open()
{
    if (users_ == 0 && table_->fileRule() == FileRule::Variable)
        openedFile_.clear();   // take the variable's file again
    if (users_ == 0 && standIn_) {
        // a table never made for want of room: each window that opens it tries again
        sqlName_.clear();
        forgetStatements();
        cursor_.reset();
        standIn_ = false;
    }
    ++users_;
    return ensureOpen() ? sys::Benign : sys::Notify;
}

sys::Level FileManager::UseFile()
{
    return ensureOpen() ? sys::Benign : sys::Notify;
}

void FileManager::Close()
{
    if (users_ > 0)
        --users_;
}

// A damaged index: tell the user, rebuild it, and let the caller try once more.
bool FileManager::repairIndexes(int resultCode, bool report)
{
    if (!isCorrupt(resultCode) || !Store::instance().keysAloneDamaged(*table_))
        return false;
    fail(27, QString(), report);
    if (!Store::instance().rebuildIndexes(*table_)) {
        fail(26, true);
        return false;
    }
    sqlName_.clear();
    forgetStatements();
    return ensureOpen();
}

sys::Level FileManager::readFailure(int resultCode)
{
    readFailed_ = true;
    reportReadFailure(errors(), *table_, resultCode);
    return sys::Notify;
}

void FileManager::bindBuffer(Statement& s)
{
    int i = 1;
    for (const Field* f : table_->fields())
        KeySql::bindField(s, i++, *f);
    for (const Field* f : table_->memos())
        KeySql::bindField(s, i++, *f);
}

void FileManager::loadBuffer(const Statement& s)
{
    int i = 0;
    Cell cell;
    const auto loadOne = [&](Field* f) {
        if (f->isText())
            cell.text = s.text(i);
        else
            cell.number = s.number(i);
        f->restore(cell);
        ++i;
    };
    for (Field* f : table_->fields())
        loadOne(f);
    for (Field* f : table_->memos())
        loadOne(f);
    rowid_ = s.int64(i);
    version_ = s.int64(i + 1);
    RowsRead::read(*table_, rowid_);
}

Record FileManager::keyValues(const Key* key) const
{
    Record values;
    if (!key)
        return values;
    values.reserve(key->components().size());
    for (const KeyComponent& c : key->components()) {
        Cell cell;
        c.field->save(cell);
        values.append(cell);
    }
    return values;
}

// ---- keyed reads --------------------------------------------------------------

sys::Level FileManager::fetch(Key& key, bool clearOnMiss)
{
    readFailed_ = false;
    if (!ensureOpen())
        return sys::Notify;
    const KeySql& k = KeySql::of(key);
    Statement& s = statement(FetchAlongKey, &key, [&] {
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 ORDER BY %5 LIMIT 1")
            .arg(columnList(), sqlName_, k.equalities(key.components().size(), 1), k.partialAnd(), k.orderBy(true));
    });
    for (int attempt = 0; attempt < 2; ++attempt) {
        int i = 1;
        for (const KeyComponent& c : key.components())
            k.bindField(s, i++, *c.field);
        const int rc = s.step();
        if (rc == SQLITE_ROW) {
            loadBuffer(s);
            s.reset();
            return sys::Benign;
        }
        s.reset();
        if (rc == SQLITE_DONE) {
            if (clearOnMiss)
                table_->clear();
            return sys::Notify;
        }
        if (attempt == 0 && repairIndexes(rc, true))
            continue;
        return readFailure(rc);
    }
    return sys::Notify;
}

sys::Level FileManager::Fetch(Key& key)
{
    return fetch(key, true);
}

sys::Level FileManager::TryFetch(Key& key)
{
    return fetch(key, false);
}

Found FileManager::TryFind(Key& key)
{
    if (fetch(key, false) == sys::Benign)
        return Found::Yes;
    return readFailed_ ? Found::Unreadable : Found::No;
}

sys::Level FileManager::Reget(const Position& position)
{
    return TryReget(position);
}

sys::Level FileManager::TryReget(const Position& position)
{
    readFailed_ = false;
    if (!ensureOpen() || position.rowid == 0)
        return sys::Notify;
    Statement& s = statement(ReadRow, nullptr, [&] {
        return QStringLiteral("SELECT %1 FROM %2 WHERE _row=?").arg(columnList(), sqlName_);
    });
    s.bind(1, position.rowid);
    const int rc = s.step();
    if (rc == SQLITE_ROW)
        loadBuffer(s);
    s.reset();
    if (isReadError(rc))
        return readFailure(rc);
    return rc == SQLITE_ROW ? sys::Benign : sys::Notify;
}

sys::Level FileManager::keep(sys::Level read, VersionRead& kept) const
{
    kept = read == sys::Benign ? VersionRead(rowid_, version_) : VersionRead();
    return read;
}

sys::Level FileManager::Update(const VersionRead& read, VersionRead& written)
{
    const sys::Level level = Update(read);
    if (level == sys::Benign)
        written = VersionRead(rowid_, version_);
    return level;
}
sys::Level FileManager::Insert(VersionRead& written) { return keep(Insert(), written); }
sys::Level FileManager::Add(VersionRead& written) { return keep(Add(), written); }
sys::Level FileManager::Fetch(Key& key, VersionRead& kept) { return keep(Fetch(key), kept); }
sys::Level FileManager::TryFetch(Key& key, VersionRead& kept) { return keep(TryFetch(key), kept); }
sys::Level FileManager::Next(VersionRead& kept) { return keep(Next(), kept); }
sys::Level FileManager::TryNext(VersionRead& kept) { return keep(TryNext(), kept); }
sys::Level FileManager::TryReget(const Position& position, VersionRead& kept)
{
    return keep(TryReget(position), kept);
}

sys::Level FileManager::Reread(VersionRead& kept)
{
    if (rowid_ == 0) {
        kept = {};
        return sys::Notify;
    }
    return keep(Reread(), kept);
}

sys::Level FileManager::Reread()
{
    Position p;
    p.rowid = rowid_;
    return TryReget(p);
}

qint64 FileManager::Records()
{
    readFailed_ = false;
    if (!ensureOpen())
        return 0;
    if (table_->isTextFile()) {
        const int id = SaveFile();
        SetRecordOrder();
        qint64 n = 0;
        while (stepText(true) == sys::Benign)
            ++n;
        RestoreFile(id);
        return n;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        Statement& s = statement(CountRows, nullptr, [&] { return QStringLiteral("SELECT count(*) FROM %1").arg(sqlName_); });
        const int rc = s.step();
        const qint64 n = rc == SQLITE_ROW ? s.int64(0) : 0;
        s.reset();
        if (!isReadError(rc))
            return n;
        if (attempt == 0 && repairIndexes(rc, true))
            continue;
        readFailure(rc);
        break;
    }
    return 0;
}

// ---- sequential reads ---------------------------------------------------------

void FileManager::SetKey(Key& key)
{
    Cursor& c = cursor();
    c.key = &key;
    c.restart(Cursor::Anchor::Start);
    eof_ = false;
}

void FileManager::SetKeyFrom(Key& key)
{
    Cursor& c = cursor();
    c.key = &key;
    c.restart(Cursor::Anchor::Values);
    c.anchorValues = keyValues(&key);
    eof_ = false;
}

void FileManager::SetRecordOrder()
{
    Cursor& c = cursor();
    c.key = nullptr;
    c.restart(Cursor::Anchor::Start);
    eof_ = false;
}

void FileManager::ClearKey(Key& key, int first, int last, bool high)
{
    const int count = int(key.components().size());
    if (last < 0 || last > count)
        last = count;
    for (int i = qMax(1, first); i <= last; ++i) {
        Field* f = key.components()[i - 1].field;
        if (!high) {
            f->clear();
        } else if (f->isText()) {
            auto* t = static_cast<TextField*>(f);
            t->setText(QString(t->size(), QChar(0xFFFF)));   // as long as the field: it fits
        } else if (f->type() == FieldType::Decimal) {
            auto* d = static_cast<Decimal*>(f);
            d->set(d->maximum());
        } else {
            auto* n = static_cast<IntegerField*>(f);
            n->set(n->maximum());
        }
    }
}

Position FileManager::GetPosition() const
{
    Position p;
    p.rowid = rowid_;
    if (cursor_ && cursor_->key)
        p.keyValues = cursor_->anchor == Cursor::Anchor::AfterRow ? cursor_->anchorValues : keyValues(cursor_->key);
    return p;
}

void FileManager::Reset(const Position& position)
{
    Cursor& c = cursor();
    c.restart(Cursor::Anchor::AtRow);
    c.anchorRow = position.rowid;
    c.anchorValues = position.keyValues;
    if (c.key && c.anchorValues.size() != c.key->components().size())
        c.anchorValues = keyValues(c.key);
    eof_ = false;
}

// Reads the next rows of the order from the anchor into the batch. Answers the
// SQLite result (SQLITE_DONE when all went well).
int FileManager::fillBatch(bool forward)
{
    Cursor& c = cursor();
    const KeySql& k = KeySql::of(c.key);
    const int n = c.key ? int(c.key->components().size()) : 0;
    const int limitParam = n + 2;
    Statement& s = statement(ReadBatch + int(c.anchor) * 2 + (forward ? 1 : 0), c.key, [&] {
        QString where = k.partial();
        QString position;
        switch (c.anchor) {
        case Cursor::Anchor::Start:
            break;
        case Cursor::Anchor::Values:
            position = k.position(forward, false, true);
            break;
        case Cursor::Anchor::AtRow:
            position = k.position(forward, true, true);
            break;
        case Cursor::Anchor::AfterRow:
            position = k.position(forward, true, false);
            break;
        }
        if (!position.isEmpty())
            where = where.isEmpty() ? position : where + QLatin1String(" AND ") + position;
        return QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT ?%5")
            .arg(columnList(), sqlName_, where.isEmpty() ? QString() : QLatin1String(" WHERE ") + where,
                 k.orderBy(forward))
            .arg(limitParam);
    });
    if (c.anchor != Cursor::Anchor::Start) {
        for (int i = 0; i < n && i < c.anchorValues.size(); ++i)
            k.bindCell(s, i + 1, *c.key->components()[i].field, c.anchorValues[i]);
        s.bind(n + 1, c.anchorRow);
    }
    s.bind(limitParam, c.batchSize);
    c.batch.clear();
    c.next = 0;
    const int fieldCount = int(table_->fields().size());
    const int memoCount = int(table_->memos().size());
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        Row row;
        row.cells.resize(fieldCount + memoCount);
        for (int i = 0; i < fieldCount + memoCount; ++i) {
            const Field* f = i < fieldCount ? table_->fields()[i] : table_->memos()[i - fieldCount];
            if (f->isText())
                row.cells[i].text = s.text(i);
            else
                row.cells[i].number = s.number(i);
        }
        row.rowid = s.int64(fieldCount + memoCount);
        row.version = s.int64(fieldCount + memoCount + 1);
        c.batch.append(std::move(row));
    }
    s.reset();
    c.atEnd = c.batch.size() < c.batchSize;
    c.forward = forward;
    c.serial = Store::instance().writeSerial();
    c.batchSize = qMin(c.batchSize * 2, kLargestBatch);
    return rc;
}

sys::Level FileManager::step(bool forward, bool report)
{
    readFailed_ = false;
    // a text file's lines are read with the reader's records, as a table's rows are
    if (!ensureOpen())
        return sys::Notify;
    if (table_->isTextFile())
        return stepText(forward);
    Cursor& c = cursor();
    const bool batchUsable = c.forward == forward && c.serial == Store::instance().writeSerial();
    if (!batchUsable || c.next >= c.batch.size()) {
        if (batchUsable && c.atEnd && !c.batch.isEmpty()) {
            eof_ = true;
            return sys::Notify;
        }
        int rc = fillBatch(forward);
        if (rc != SQLITE_DONE && repairIndexes(rc, report))
            rc = fillBatch(forward);
        if (rc != SQLITE_DONE) {
            if (c.batch.isEmpty())
                return readFailure(rc);
            c.atEnd = false;   // the rows before the damage first: the next read meets it again
        }
        if (c.batch.isEmpty()) {
            eof_ = true;
            return sys::Notify;
        }
    }
    const Row& row = c.batch[c.next++];
    table_->restore(row.cells);
    rowid_ = row.rowid;
    version_ = row.version;
    c.anchor = Cursor::Anchor::AfterRow;
    c.anchorRow = row.rowid;
    if (c.key) {
        c.anchorValues.resize(c.key->components().size());
        const KeySql& k = KeySql::of(c.key);
        for (int i = 0; i < c.anchorValues.size(); ++i)
            c.anchorValues[i] = row.cells[k.cellIndex(i)];
    }
    eof_ = false;
    return sys::Benign;
}

// A text file: each line is a record, its first 255 characters the first field
// and the next 255 the second; the line itself, however long, stays whole for
// the readers that want more than the two fields hold.
sys::Level FileManager::stepText(bool forward)
{
    Cursor& c = cursor();
    if (!c.linesLoaded) {
        c.lines = table_->fileName().isEmpty() ? TextFileContent() : readTextFile(sys::dataPath(table_->fileName()));
        c.linesLoaded = true;
        c.line = forward ? -1 : c.lines.lineCount();
    }
    c.line += forward ? 1 : -1;
    if (c.line < 0 || c.line >= c.lines.lineCount()) {
        c.line = qBound<qsizetype>(-1, c.line, c.lines.lineCount());
        currentLine_.clear();
        eof_ = true;
        return sys::Notify;
    }
    currentLine_ = c.lines.line(c.line);
    auto* first = static_cast<TextField*>(table_->fields().value(0));
    auto* second = static_cast<TextField*>(table_->fields().value(1));
    if (first)
        first->setText(currentLine_.left(kTextFieldSize));
    if (second)
        second->setText(currentLine_.mid(kTextFieldSize, kTextFieldSize));
    rowid_ = c.line + 1;
    eof_ = false;
    return sys::Benign;
}

sys::Level FileManager::Next() { return step(true, true); }
sys::Level FileManager::Previous() { return step(false, true); }
sys::Level FileManager::TryNext() { return step(true, false); }
sys::Level FileManager::TryPrevious() { return step(false, false); }

// ---- field rules --------------------------------------------------------------

sys::Level FileManager::validate(Field* only, bool report, bool wholeChange)
{
    for (const FieldRule* rule : rulesOf(*table_)) {
        if (only && rule->field != only)
            continue;
        if (wholeChange && !rule->heldOnChange())
            continue;
        const ReadWatch lookUp;   // a rule that looks a record up
        if (rule->passes())
            continue;
        // A record that could not be read is no record that is not there: the read
        // has said why, and the write does not happen.
        if (report && !lookUp.failed()) {
            refusedField_ = rule->field;
            sys::ErrorManager& e = errors();
            e.setFile(nameInMessage());
            e.setField(FieldCaptions::shownAs(*rule));
            e.setMessage(FieldCaptions::valuesShown(*rule));
            e.raise(rule->messageNumber());
        }
        return sys::Notify;
    }
    return sys::Benign;
}

// A name the owner knows a record by is stored folded, and names one record or
// nothing (names_held.h).
bool FileManager::nameIsItsOwn(qint64 ownRow, bool adding, bool report)
{
    if (!foldNamesToStore(*table_, ownRow, adding))
        return false;   // the read has said why
    Field* refused = nullptr;
    const std::optional<QString> refusal = nameRefusal(*table_, ownRow, adding, &refused);
    if (!refusal)
        return false;   // the read has said why
    if (!refusal->isEmpty() && report) {
        refusedField_ = refused;
        sys::notify(*refusal);
    }
    return refusal->isEmpty();
}

sys::Level FileManager::ValidateField(Field& field) { return validate(&field, true); }
sys::Level FileManager::TryValidateField(Field& field) { return validate(&field, false); }
sys::Level FileManager::ValidateRecord() { return validate(nullptr, true); }

// ---- writes -------------------------------------------------------------------

// Adds the buffer as a new row (marked pre-added or not). Answers the SQLite result.
int FileManager::writeRow(bool preAdded, qint64* newRowid)
{
    const int i = int(table_->fields().size() + table_->memos().size()) + 1;
    Statement& s = statement(InsertRow, nullptr, [&] {
        QStringList names;
        QStringList params;
        int p = 1;
        for (const Field* f : table_->fields()) {
            names << quoted(f->name());
            params << QStringLiteral("?%1").arg(p++);
        }
        for (const Field* f : table_->memos()) {
            names << quoted(f->name());
            params << QStringLiteral("?%1").arg(p++);
        }
        // made at the moment of its first mark, kept through its changes
        return QStringLiteral("INSERT INTO %1 (%2, _pre, %5, %6, %9) VALUES (%3, ?%4, ?%7, ?%8, ?%8)")
            .arg(sqlName_, names.join(QLatin1String(", ")), params.join(QLatin1String(", ")))
            .arg(p)
            .arg(QLatin1String(kWriterColumn), QLatin1String(kMomentColumn))
            .arg(p + 1)
            .arg(p + 2)
            .arg(QLatin1String(kMadeColumn));
    });
    bindBuffer(s);
    s.bind(i, preAdded ? 1 : 0);
    int written = 0;
    const int rc = stepMarked(s, i + 1, &written);
    if (rc == SQLITE_DONE) {
        *newRowid = sqlite3_last_insert_rowid(Store::instance().handle());
        noteWrite();
    }
    return rc;
}

int FileManager::stepMarked(Statement& s, int markAt, int* written)
{
    Store& store = Store::instance();
    const auto failure = [&store] {
        const int rc = store.lastErrorCode();
        return rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    };
    *written = 0;
    // The table's note goes before the row: a row is never there without it, in
    // the caller's transaction or in one of its own. A write that changes no row (a
    // record written as it stands) takes back the note it made: an untouched OK
    // leaves the notes of its tables as they were.
    WriteGroup group;
    if (!group.started() || (!store.changeMarkWritesNothing(*table_) && !group.severalWrites()))
        return failure();
    const std::optional<ChangeMark> mark = store.changeMark(*table_);
    if (!mark)
        return failure();
    s.bind(markAt, mark->writer);
    s.bind(markAt + 1, mark->moment);
    int rc = s.step();
    if (rc == SQLITE_DONE)
        *written = sqlite3_changes(store.handle());
    else
        store.holdReason();
    s.reset();
    if (rc == SQLITE_DONE && *written > 0 && !group.commit()) {
        *written = 0;
        rc = failure();
    }
    return rc;
}

// The next number of an auto-numbered key, put into the buffer's numbered field.
// A single-component id is never given twice: the highest number a deleted record
// had counts as given.
bool FileManager::nextNumber(Key& key)
{
    Field* numbered = key.numberedField();
    const int groups = int(key.components().size()) - 1;
    const KeySql& k = KeySql::of(key);
    // The key's own condition lets SQLite read the highest entry of its index
    // instead of the whole table.
    Statement& s = statement(HighestNumber, &key, [&] {
        QString where = groups > 0 ? k.equalities(groups, 1) : QString();
        if (!k.partial().isEmpty())
            where = where.isEmpty() ? k.partial() : where + QLatin1String(" AND ") + k.partial();
        return QStringLiteral("SELECT max(%1) FROM %2%3")
            .arg(quoted(numbered->name()), sqlName_, where.isEmpty() ? QString() : QLatin1String(" WHERE ") + where);
    });
    for (int i = 0; i < groups; ++i)
        k.bindField(s, i + 1, *key.components()[i].field);
    const int rc = s.step();
    const qint64 highest = rc == SQLITE_ROW ? s.int64(0) : 0;
    s.reset();
    if (rc != SQLITE_ROW)
        return false;
    if (numbered->type() == FieldType::Decimal) {
        auto* d = static_cast<Decimal*>(numbered);
        d->set(Dec::fromUnits(highest, d->places()) + Dec(1));
        return true;
    }
    const qint64 given = groups == 0 ? Store::instance().highWater(sqlName_) : 0;
    if (given < 0)
        return false;
    static_cast<IntegerField*>(numbered)->set(qMax(highest, given) + 1);
    return true;
}

// The first unique key whose values another record has: what a refused write
// duplicated. Unreadable (told) when the records could not be read to find it.
std::optional<Key*> FileManager::duplicatedKey(qint64 exceptRowid)
{
    for (Key* key : table_->keys()) {
        if (!key->isUnique() || (!key->keepsEmpty() && key->componentsEmpty()))
            continue;
        const KeySql& k = KeySql::of(key);
        Statement& s = statement(FindDuplicate, key, [&] {
            return QStringLiteral("SELECT 1 FROM %1 WHERE %2%3 AND _row<>?%4 LIMIT 1")
                .arg(sqlName_, k.equalities(key->components().size(), 1), k.partialAnd())
                .arg(key->components().size() + 1);
        });
        int i = 1;
        for (const KeyComponent& c : key->components())
            k.bindField(s, i++, *c.field);
        s.bind(i, exceptRowid);
        const int rc = s.step();
        s.reset();
        if (rc == SQLITE_ROW)
            return key;
        if (isReadError(rc)) {
            readFailure(rc);
            return std::nullopt;
        }
    }
    return nullptr;
}

sys::Level FileManager::primeAutoInc(bool ask)
{
    if (!ensureOpen())
        return sys::Notify;
    Key* key = table_->autoNumberKey();
    if (!key)
        return sys::Benign;
    Store& store = Store::instance();
    for (;;) {
        QString error;
        for (int attempt = 0; attempt < 3; ++attempt) {
            // Reading the highest number and adding the record go together against
            // other stations; the add is one statement.
            WriteGroup t;
            if (!t.started()) {
                error = store.lastError();
                continue;
            }
            qint64 rowid = 0;
            if (!nextNumber(*key)) {
                error = store.lastError();
                continue;
            }
            const int rc = writeRow(true, &rowid);
            if (rc != SQLITE_DONE || !t.commit()) {
                error = store.lastError();
                continue;
            }
            preAdded_ = rowid;
            rowid_ = rowid;
            version_ = 0;
            return sys::Benign;
        }
        if (!ask)
            return sys::Notify;
        sys::ErrorManager& e = errors();
        e.setFile(nameInMessage());
        e.setErrorText(error);
        if (e.raise(32) != sys::Benign)
            return sys::Notify;
    }
}

sys::Level FileManager::PrimeAutoInc() { return primeAutoInc(true); }
sys::Level FileManager::TryPrimeAutoInc() { return primeAutoInc(false); }

sys::Level FileManager::PrimeRecord()
{
    table_->clear();
    if (!table_->autoNumberKey())
        return sys::Benign;
    return primeAutoInc(true);
}

sys::Level FileManager::CancelAutoInc()
{
    if (!preAdded_)
        return sys::Benign;
    rowid_ = preAdded_;
    const sys::Level level = deleteRecord(true);
    if (level == sys::Benign)
        preAdded_ = 0;
    return level;
}

sys::Level FileManager::insert(bool report, bool numbered)
{
    if (!ensureOpen())
        return sys::Notify;
    if (validate(nullptr, report) != sys::Benign || !keepFileNamesRelative(*table_, preAdded_, true)
        || !nameIsItsOwn(preAdded_, true, report))
        return sys::Notify;
    Store& store = Store::instance();
    if (preAdded_) {
        // The record was added as its form opened: this writes over it.
        const int count = int(table_->fields().size() + table_->memos().size());
        Statement& s = statement(WriteOverPreAdded, nullptr, [&] {
            return QStringLiteral("UPDATE %1 SET %2, _pre=0, _ver=_ver+1, %3=?%4, %5=?%6 WHERE _row=?%7")
                .arg(sqlName_, KeySql::assignments(*table_), QLatin1String(kWriterColumn))
                .arg(count + 2)
                .arg(QLatin1String(kMomentColumn))
                .arg(count + 3)
                .arg(count + 1);
        });
        bindBuffer(s);
        s.bind(count + 1, preAdded_);
        int written = 0;
        const int rc = stepMarked(s, count + 2, &written);
        if (rc == SQLITE_DONE) {
            if (written != 1) {
                // Removed by another station since it was added: nothing was saved.
                if (report) {
                    errors().setFile(nameInMessage());
                    errors().raise(6);
                }
                return sys::Notify;
            }
            noteWrite();
            rowid_ = preAdded_;
            ++version_;
            preAdded_ = 0;
            WritesWatch::written(*table_, rowid_, version_);
            return sys::Benign;
        }
        if (isUniqueViolation(rc)) {
            const std::optional<Key*> k = duplicatedKey(preAdded_);
            if (!k)
                return sys::Notify;   // the read that would name the key has said why
            if (*k && report) {
                errors().setFile(nameInMessage());
                errors().raise(13, (*k)->description());
                return sys::Notify;
            }
        }
        return fail(4, report);
    }
    Key* autoKey = table_->autoNumberKey();
    for (int attempt = 0; attempt < 3; ++attempt) {
        // One statement adds the record: refused, it leaves a caller's transaction
        // as it was without a savepoint of its own.
        WriteGroup t;
        if (!t.started())
            return fail(4, report);
        if (numbered && autoKey && !nextNumber(*autoKey))
            return fail(4, report);
        qint64 rowid = 0;
        const int rc = writeRow(false, &rowid);
        if (rc == SQLITE_DONE) {
            if (!t.commit())
                return fail(4, report);
            rowid_ = rowid;
            version_ = 0;
            WritesWatch::written(*table_, rowid_, version_);
            return sys::Benign;
        }
        const QString error = store.lastError();
        t.rollback();
        if (isUniqueViolation(rc)) {
            const std::optional<Key*> k = duplicatedKey(0);
            if (!k)
                return sys::Notify;   // the read that would name the key has said why
            if (*k && *k == autoKey && numbered)
                continue;   // another station took the number meanwhile
            if (*k) {
                if (report) {
                    errors().setFile(nameInMessage());
                    errors().raise(13, (*k)->description());
                }
                return sys::Notify;
            }
        }
        return fail(4, error, report);
    }
    return fail(4, report);
}

sys::Level FileManager::Insert() { return insert(true); }
sys::Level FileManager::TryInsert() { return insert(false); }
sys::Level FileManager::Add() { return insert(true, false); }

sys::Level FileManager::update(bool report, int conflictMessage, bool checkRules)
{
    if (!ensureOpen())
        return sys::Notify;
    // A row another station changed since it was read is said to be so before any
    // rule looks at the buffer: what the rules would refuse there (a name whose
    // record was renamed meanwhile, the rename carried to the row) is the other
    // station's change, shown as the row stands now.
    if (checkRules && rowid_ != 0 && !stillAtVersion(sqlName_, rowid_, version_)) {
        FormSave::changedElsewhere(*this, report, conflictMessage);
        Reread();
        return sys::Notify;
    }
    if (checkRules
        && (validate(nullptr, report, true) != sys::Benign || !keepFileNamesRelative(*table_, rowid_, false)
            || !nameIsItsOwn(rowid_, false, report)))
        return sys::Notify;
    if (rowid_ == 0)
        return fail(25, QStringLiteral("no se leyó ningún registro"), report);
    const int count = int(table_->fields().size() + table_->memos().size());
    // A row that would hold after the write what it holds now is not written: its
    // version and its mark stay as they are (see stillAtVersion).
    // what a row of before the marks held goes with its first change (logbook_account.h)
    const BoundSql base = baseKeptOnChange(*table_);
    Statement& s = statement(UpdateRow, nullptr, [&] {
        return QStringLiteral("UPDATE %1 SET %2, _ver=_ver+1, %3=?%4, %5=?%6%10 WHERE _row=?%7 AND _ver=?%8 AND %9")
            .arg(sqlName_, KeySql::assignments(*table_), QLatin1String(kWriterColumn))
            .arg(count + 3)
            .arg(QLatin1String(kMomentColumn))
            .arg(count + 4)
            .arg(count + 1)
            .arg(count + 2)
            .arg(KeySql::anyDiffers(*table_), base.isEmpty() ? QString() : QLatin1String(", ") + base.text(count + 5));
    });
    for (int attempt = 0; attempt < 2; ++attempt) {
        bindBuffer(s);
        s.bind(count + 1, rowid_);
        s.bind(count + 2, version_);
        base.bindTo(s, count + 5);
        int written = 0;
        const int rc = stepMarked(s, count + 3, &written);
        if (rc == SQLITE_DONE) {
            if (written == 1) {
                noteWrite();
                ++version_;
                WritesWatch::written(*table_, rowid_, version_, true);
                return sys::Benign;
            }
            if (stillAtVersion(sqlName_, rowid_, version_))
                return sys::Benign;   // the buffer holds what the version read holds
            // Changed (or removed) by another station since it was read: say so and
            // show what is stored now.
            FormSave::changedElsewhere(*this, report, conflictMessage);
            Reread();
            return sys::Notify;
        }
        if (isUniqueViolation(rc)) {
            const std::optional<Key*> k = duplicatedKey(rowid_);
            if (!k)
                return sys::Notify;   // the read that would name the key has said why
            if (*k) {
                if (report) {
                    errors().setFile(nameInMessage());
                    errors().raise(13, (*k)->description());
                }
                return sys::Notify;
            }
        }
        if (attempt == 0 && repairIndexes(rc, report))
            continue;
        return fail(25, report);
    }
    return sys::Notify;
}

sys::Level FileManager::TryUpdateField(Field& field, const VersionRead& read)
{
    Field* const one = &field;
    return TryUpdateFields({&one, 1}, read);
}

sys::Level FileManager::TryUpdateFields(std::span<Field* const> fields, const VersionRead& read)
{
    holdTo(read);
    if (!ensureOpen() || rowid_ == 0 || fields.empty())
        return sys::Notify;
    for (Field* field : fields) {
        if (validate(field, false) != sys::Benign)
            return sys::Notify;
    }
    const QList<const Field*> set(fields.begin(), fields.end());
    // What the program works out by itself (the overdue mark of a plan row, at every
    // start) is nobody's change: written alone, the row keeps the mark of whoever
    // last changed it, and its table's notes stay as they were.
    const bool byItself = std::all_of(set.begin(), set.end(), [](const Field* f) { return isWrittenByItself(*f); });
    Statement*& s = fieldUpdates_[set];
    if (!s) {
        QStringList assignments;
        QStringList differs;
        int i = 1;
        for (const Field* field : set) {
            assignments << KeySql::assignment(*field, i);
            differs << KeySql::differs(*field, i);
            ++i;
        }
        const BoundSql base = baseKeptOnChange(*table_);
        const QString marked = byItself
            ? QString()
            : QStringLiteral(", %1=?%2, %3=?%4%5")
                  .arg(QLatin1String(kWriterColumn))
                  .arg(i + 2)
                  .arg(QLatin1String(kMomentColumn))
                  .arg(i + 3)
                  .arg(base.isEmpty() ? QString() : QLatin1String(", ") + base.text(i + 4));
        s = &Store::instance().cached(QStringLiteral("UPDATE %1 SET %2, _ver=_ver+1%3 WHERE _row=?%4 AND _ver=?%5 AND (%6)")
                                          .arg(sqlName_, assignments.join(QLatin1String(", ")), marked)
                                          .arg(i)
                                          .arg(i + 1)
                                          .arg(differs.join(QLatin1String(" OR "))));
    }
    int i = 1;
    for (const Field* field : set)
        KeySql::bindField(*s, i++, *field);
    s->bind(i, rowid_);
    s->bind(i + 1, version_);
    int written = 0;
    int rc = SQLITE_ERROR;
    if (byItself) {
        rc = s->step();
        written = rc == SQLITE_DONE ? sqlite3_changes(Store::instance().handle()) : 0;
        if (rc != SQLITE_DONE)
            Store::instance().holdReason();
        s->reset();
    } else {
        baseKeptOnChange(*table_).bindTo(*s, i + 4);
        rc = stepMarked(*s, i + 2, &written);
    }
    if (rc == SQLITE_DONE && written == 0 && stillAtVersion(sqlName_, rowid_, version_))
        return sys::Benign;   // the fields hold those values already: nothing written
    if (rc != SQLITE_DONE || written != 1)
        return sys::Notify;
    noteWrite();
    ++version_;
    WritesWatch::written(*table_, rowid_, version_, true);
    return sys::Benign;
}

sys::Level FileManager::UpdateFromForm(const VersionRead& read)
{
    holdTo(read);
    return update(true, 7);
}
sys::Level FileManager::RereadAndWrite(const VersionRead& row, const std::function<void()>& change, Refusal refusal,
                                       Carried carried)
{
    const bool report = refusal == Refusal::Said;
    if (!ensureOpen())
        return sys::Notify;
    if (!row.found_)
        return fail(25, QStringLiteral("no se leyó ningún registro"), report);
    const bool written = inOneTransaction(*this, [&] {
        Position at;
        at.rowid = row.row_;
        if (TryReget(at) != sys::Benign) {
            if (!readFailed_) {
                // gone since it was read
                FormSave::changedElsewhere(*this, report, 6);
            }
            return false;
        }
        change();
        return update(report, 6, carried == Carried::Fields) == sys::Benign;
    });
    return written ? sys::Benign : sys::Notify;
}

bool FileManager::storedAsRead(const VersionRead& read)
{
    return read.found_ && ensureOpen() && stillAtVersion(sqlName_, read.row_, read.version_);
}

sys::Level FileManager::Update(const VersionRead& read)
{
    holdTo(read);
    return update(true, 6);
}

sys::Level FileManager::TryUpdate(const VersionRead& read)
{
    holdTo(read);
    return update(false, 6);
}

void FileManager::holdTo(const VersionRead& read)
{
    // no row has this version: the write finds its record changed elsewhere
    constexpr qint64 noVersion = -1;
    if (read.found_)
        setCurrent(read.row_, read.version_);
    else
        setCurrent(rowid_, noVersion);
}

sys::Level FileManager::deleteRecord(bool report)
{
    if (!ensureOpen())
        return sys::Notify;
    if (rowid_ == 0)
        return fail(11, QStringLiteral("no se leyó ningún registro"), report);
    Store& store = Store::instance();
    Statement& s = statement(DeleteRow, nullptr, [&] { return QStringLiteral("DELETE FROM %1 WHERE _row=?").arg(sqlName_); });
    Statement& noted = statement(DeleteNote, nullptr, [&] { return deleteNoteSql(*table_, sqlName_); });
    const Key* autoKey = table_->autoNumberKey();
    const bool keepsHighWater = autoKey && autoKey->components().size() == 1;
    // The delete goes with its note (logbook_account.h), written first: a note of a
    // record still here is harmless (the record stands alike on both sides of an
    // account), a record gone unnoted would come back unsaid with a copy. Scratch
    // rows are nobody's record.
    const bool notes = table_->fileRule() != FileRule::Variable && !store.isReadOnly();
    const auto note = [&]() -> int {
        if (!notes)
            return SQLITE_DONE;
        noted.bind(1, rowid_);
        int rc = noted.step();
        const QString rowkey = rc == SQLITE_ROW ? noted.text(0) : QString();
        noted.reset();
        if (rc != SQLITE_ROW)
            return rc == SQLITE_DONE ? SQLITE_DONE : rc;   // none for a row a form was still adding
        Statement& add = store.cached(QStringLiteral("INSERT INTO %1(tbl, rowkey, at) VALUES (?1, ?2, ?3)")
                                          .arg(QLatin1String(kDeletesTable)));
        add.bind(1, table_->storage().label());
        add.bind(2, rowkey);
        add.bind(3, currentMoment().toMSecsSinceEpoch());
        rc = add.step();
        add.reset();
        return rc;
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = SQLITE_DONE;
        {
            // one write outside a transaction, none of its own inside one
            WriteGroup group;
            if (!group.started())
                return fail(11, report);
            if (keepsHighWater && !store.raiseHighWater(sqlName_, autoKey->numberedField()->name(), rowid_))
                rc = store.lastErrorCode();
            if (rc == SQLITE_DONE)
                rc = note();
            if (rc == SQLITE_DONE) {
                s.bind(1, rowid_);
                rc = s.step();
                s.reset();
            }
            if (rc != SQLITE_DONE)
                store.holdReason();
            else if (!group.commit())
                return fail(11, report);
        }
        if (rc == SQLITE_DONE) {
            noteWrite();
            if (rowid_ == preAdded_)
                preAdded_ = 0;
            WritesWatch::written(*table_, rowid_, RowsWritten::kGone);
            return sys::Benign;
        }
        if (attempt == 0 && repairIndexes(rc, report))
            continue;
        return fail(11, report);
    }
    return sys::Notify;
}

sys::Level FileManager::DeleteRecord() { return deleteRecord(true); }
sys::Level FileManager::TryDeleteRecord() { return deleteRecord(false); }

// ---- saving the buffer and the position ---------------------------------------

int FileManager::SaveBuffer()
{
    const int id = nextSaveId_++;
    savedBuffers_.insert(id, table_->save());
    return id;
}

void FileManager::RestoreBuffer(int id, bool restore)
{
    const auto it = savedBuffers_.find(id);
    if (it == savedBuffers_.end())
        return;
    if (restore)
        table_->restore(*it);
    savedBuffers_.erase(it);
}

FileManager::SavedFile FileManager::savedFile() const
{
    SavedFile saved;
    saved.buffer = table_->save();
    if (cursor_) {
        saved.cursor = *cursor_;
        saved.hasCursor = true;
    }
    saved.rowid = rowid_;
    saved.version = version_;
    saved.eof = eof_;
    saved.line = currentLine_;
    return saved;
}

void FileManager::putBack(const SavedFile& saved)
{
    table_->restore(saved.buffer);
    // a reading position of a store closed since is no position: putting one back
    // never opens the store again (a copy of the data may have it closed); a text
    // file's line is read from the file, whatever the store
    if (saved.hasCursor && (table_->isTextFile() || generation_ == Store::instance().generation()))
        cursor() = saved.cursor;
    else
        cursor_.reset();
    rowid_ = saved.rowid;
    version_ = saved.version;
    eof_ = saved.eof;
    currentLine_ = saved.line;
}

int FileManager::SaveFile()
{
    const int id = nextSaveId_++;
    savedFiles_.insert(id, std::make_shared<SavedFile>(savedFile()));
    return id;
}

FileManager::State::State() : saved_(std::make_unique<SavedFile>()) {}
FileManager::State::~State() = default;
FileManager::State::State(const State& other)
    : saved_(std::make_unique<SavedFile>(*other.saved_)), preAdded_(other.preAdded_)
{
}
FileManager::State& FileManager::State::operator=(const State& other)
{
    *saved_ = *other.saved_;
    preAdded_ = other.preAdded_;
    return *this;
}

FileManager::State FileManager::state() const
{
    State s;
    *s.saved_ = savedFile();
    s.preAdded_ = preAdded_;
    return s;
}

void FileManager::setState(const State& s)
{
    putBack(*s.saved_);
    preAdded_ = s.preAdded_;
}

bool FileManager::standsAs(const State& s) const
{
    const SavedFile& saved = *s.saved_;
    return s.preAdded_ == preAdded_ && saved.rowid == rowid_ && saved.version == version_ && saved.eof == eof_
        && saved.hasCursor == bool(cursor_) && saved.line == currentLine_ && saved.buffer == table_->save();
}

void FileManager::clearPosition()
{
    cursor_.reset();
    rowid_ = 0;
    version_ = 0;
    eof_ = false;
    currentLine_.clear();
    preAdded_ = 0;
}

void FileManager::RestoreFile(int id)
{
    const auto it = savedFiles_.find(id);
    if (it == savedFiles_.end())
        return;
    putBack(**it);
    savedFiles_.erase(it);
}

} // namespace db
