#pragma once

#include <QString>

namespace db {
class TextField;
}

namespace ui {

// A file or folder picked with "..." goes into its field whole or not at all, named
// relative to the data folder when it lies inside it (sys::keptFileName): a path
// cut to the field names another file, or none. False, the field as it was and the
// user told the path's length and the field's, when it does not fit.
[[nodiscard]] bool takeChosenPath(db::TextField& field, const QString& chosen);

// Why a path of `length` characters was not taken where `limit` fit, as the user
// reads it ("|" breaks lines), and the caption of that message.
QString pathTooLong(const QString& path, int limit);
QString pathTooLongCaption();

} // namespace ui
