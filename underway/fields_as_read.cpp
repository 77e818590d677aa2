/*
 * Saves each field into a cell keyed by the field's address, so a later check must pass the same
 * field objects.
 */
#include "fields_as_read.h"

namespace underway {

void FieldsAsRead::note(std::initializer_list<const db::Field*> fields)
{
    for (const db::Field* f : fields) {
        db::Cell now;
        f->save(now);
        // Noting a field again replaces its earlier cell.
        read_.insert(f, now);
    }
}

bool FieldsAsRead::changed(std::initializer_list<const db::Field*> fields) const
{
    for (const db::Field* f : fields) {
        const auto it = read_.constFind(f);
        if (it == read_.constEnd())
            return true;
        db::Cell now;
        f->save(now);
        if (!(now == *it))
            return true;
    }
    return false;
}

} // namespace underway
