/*
 * Excel and Word exports take one path: their writer is looked up by name in the export module,
 * then run through sys::replaceWhole.
 */
#include "export_module.h"
#include "export_table.h"

#include "platform/sys/file_copy.h"
#include "platform/sys/module.h"

namespace ui {
namespace {

bool writeWithModule(const char* writerName, const ExportTable& table, const QString& path, QString* reason)
{
    // The lookup comes before the target is touched: when it gives no writer, the export ends with
    // nothing written.
    ExportFormatWriter* writer = sys::moduleFunction<ExportFormatWriter>(kExportModule, writerName, reason);
    if (!writer)
        return false;
    return sys::replaceWhole(path, [&](const QString& temporary, QString* why) { return writer(table, temporary, why); }, reason);
}

} // namespace

bool writeExcel(const ExportTable& table, const QString& path, QString* reason)
{
    return writeWithModule(kSheetWriter, table, path, reason);
}

bool writeWord(const ExportTable& table, const QString& path, QString* reason)
{
    return writeWithModule(kDocumentWriter, table, path, reason);
}

} // namespace ui
