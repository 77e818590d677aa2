#pragma once

#include <QString>

// The writers of the export formats that need libraries of their own (a
// spreadsheet writer, a zip writer) live in a module loaded at the first export
// (sys::moduleFunction), so that a start does not load those libraries. Each
// writes a whole file at `path`; writeExcel and writeWord put it in place.

namespace ui {

struct ExportTable;

inline constexpr char kExportModule[] = "dalmora_export";
inline constexpr char kSheetWriter[] = "dalmora_write_sheet";
inline constexpr char kDocumentWriter[] = "dalmora_write_document";

using ExportFormatWriter = bool(const ExportTable& table, const QString& path, QString* reason);

} // namespace ui
