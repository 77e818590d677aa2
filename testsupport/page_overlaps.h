#pragma once

#include "platform/ui/report_document.h"

#include <QStringList>

namespace test {

// The texts of a report's pages printed over another text on the same line, as
// "page n: left | right" for each pair whose extents cross: as long as a value
// is, a report keeps it within its column.
QStringList textsOverOthers(const ui::ReportDocument& document);

} // namespace test
