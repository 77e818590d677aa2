/*
 * Registers table declarations for the whole process and runs the record buffer their fields make
 * up. A table enters the shared list as it is constructed, keys then attach themselves to it, and
 * lookups by name walk these lists ignoring case. Saving and restoring the buffer share one cell
 * order, and clearing or restoring tells the use hook before the old values go. The access object
 * and relation manager are made only when asked for.
 */
#include "table.h"

#include <QHash>

namespace db {
namespace {
// A local static is built on the first call, so tables constructed during static initialization in
// other source files find the list ready.
QList<Table*>& declaredTables()
{
    static QList<Table*> tables;
    return tables;
}
} // namespace

Table::Table(const TableSpec& declared)
    : label_(QString::fromLatin1(declared.label)), prefix_(QString::fromLatin1(declared.prefix)),
      display_(declared.display ? QString::fromUtf8(declared.display) : QString()),
      file_(declared.file ? QString::fromUtf8(declared.file) : QString()),
      variable_(declared.fileVariable), base_(declared.aliasOf), textFile_(declared.textFile)
{
    // An alias copies its base's rule here, so the base must be constructed before it. A file
    // variable wins over a given file name.
    if (base_)
        rule_ = base_->rule_;
    else if (variable_)
        rule_ = FileRule::Variable;
    else if (!file_.isEmpty())
        rule_ = FileRule::Given;
    else
        rule_ = FileRule::Label;
    declaredTables().append(this);
}

const QList<Table*>& Table::all()
{
    return declaredTables();
}

Table* Table::find(QStringView label)
{
    for (Table* t : declaredTables())
        if (t->label_.compare(label, Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

QString Table::fileName() const
{
    if (base_)
        return base_->fileName();
    switch (rule_) {
    case FileRule::Given:
        return file_;
    case FileRule::Variable:
        return variable_->get();
    case FileRule::Label:
        break;
    }
    // The label MOVIMIENTOS gives MOVIMIEN.TPS; one of 8 characters or fewer is kept whole.
    return label_.left(8) + QLatin1String(".TPS");
}

QString Table::displayName() const
{
    // An alias shows its base's file name even under the label rule; its own display label is not
    // used.
    if (rule_ == FileRule::Label && !base_)
        return display_.isEmpty() ? label_ : display_;
    return fileName();
}

void Table::add(Field* field)
{
    (field->isMemo() ? memos_ : fields_).append(field);
}

void Table::add(Key* key)
{
    keys_.append(key);
}

Field* Table::field(QStringView name) const
{
    for (Field* f : fields_)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    for (Field* f : memos_)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

Key* Table::key(QStringView name) const
{
    for (Key* k : keys_)
        if (k->name().compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return nullptr;
}

Key* Table::autoNumberKey() const
{
    for (Key* k : keys_)
        if (k->isAutoNumbered())
            return k;
    return nullptr;
}

Key* Table::primaryKey() const
{
    for (Key* k : keys_)
        if (k->isPrimary())
            return k;
    return nullptr;
}

int Table::recordSize() const
{
    int size = 0;
    for (const Field* f : fields_)
        size += f->bytes();
    return size;
}

void Table::clear()
{
    noteUse();
    for (Field* f : fields_)
        f->clear();
    for (Field* f : memos_)
        f->clear();
}

bool Table::isClear() const
{
    for (const Field* f : fields_)
        if (!f->isEmpty())
            return false;
    for (const Field* f : memos_)
        if (!f->isEmpty())
            return false;
    return true;
}

Record Table::save() const
{
    Record record(fields_.size() + memos_.size());
    qsizetype i = 0;
    for (const Field* f : fields_)
        f->save(record[i++]);
    for (const Field* f : memos_)
        f->save(record[i++]);
    return record;
}

// Cells match by position, so only a record with as many cells as this table has fields and memos
// is taken; with any other the buffer stays untouched and the hook is not told.
void Table::restore(const Record& record)
{
    if (record.size() != fields_.size() + memos_.size())
        return;
    noteUse();
    qsizetype i = 0;
    for (Field* f : fields_)
        f->restore(record[i++]);
    for (Field* f : memos_)
        f->restore(record[i++]);
}

Key::Key(Table& table, const char* name, const char* description, std::initializer_list<KeyComponent> components,
         int attributes)
    : table_(&table), name_(QString::fromLatin1(name)), description_(QString::fromUtf8(description)),
      components_(components), attributes_(attributes)
{
    table.add(this);
}

QString Key::label() const
{
    return table_->prefix() + QLatin1Char(':') + name_;
}

bool Key::componentsEmpty() const
{
    for (const KeyComponent& c : components_)
        if (!c.field->isEmpty())
            return false;
    return true;
}

} // namespace db

#include "file_manager.h"
#include "relation_manager.h"

namespace db {

// Defined here, where FileManager and RelationManager are complete types, as unique_ptr needs them
// to be to delete them.
Table::~Table() = default;

FileManager& Table::access()
{
    if (!access_)
        access_ = std::make_unique<FileManager>(*this);
    return *access_;
}

RelationManager& Table::relate()
{
    // The access object is made first if need be, and access_ is declared before relate_, so it
    // outlives the manager built on it.
    if (!relate_)
        relate_ = std::make_unique<RelationManager>(access());
    return *relate_;
}

namespace {
QHash<const Table*, DeliveredData>& deliveredData()
{
    static QHash<const Table*, DeliveredData> all;
    return all;
}
} // namespace

void declareDeliveredData(Table& table, void (*write)())
{
    deliveredData().insert(&table, write);
}

// Null when nothing was declared for the table.
DeliveredData deliveredDataOf(const Table& table)
{
    return deliveredData().value(&table);
}

} // namespace db
