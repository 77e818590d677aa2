#pragma once

#include <QString>

namespace db {

class Field;

// An amount a record is kept for (what an expense cost): a form whose entry of it
// is left blank does not take that for 0.00 unasked, as a cost forgotten would
// count as nothing in every total. `what` names the amount in the question ("el
// importe del gasto"). Only addresses are kept, so declarations may run before the
// fields they name are constructed.
class AskedWhenBlank {
public:
    AskedWhenBlank(const Field& field, const char* what);
    ~AskedWhenBlank();
    AskedWhenBlank(const AskedWhenBlank&) = delete;
    AskedWhenBlank& operator=(const AskedWhenBlank&) = delete;

private:
    const Field* field_;
};

// The amount a field holds, as the question names it (empty: not declared).
QString askedWhenBlank(const Field& field);
// The question a form asks before it keeps the amount as 0.00.
QString blankAmountQuestion(const QString& what);

} // namespace db
