#pragma once

#include "boats/attachment_panel.h"

namespace routes {

// The files attached to one route, as the route window lists them: their
// descriptions, the form of a row, and the button that opens the highlighted file,
// named by its kind. No preview: a route's charts and documents open in their
// own programs.
boats::AttachmentList routeFiles();

// The file picker's filters for a document kept by its path (texts, documents,
// pictures), the first one chosen; the last, every file, captioned as the form has it.
QList<QPair<QString, QString>> documentFilters(const QString& everyFile);

} // namespace routes
