#pragma once

#include "report_document.h"

class QPainter;
class QPrinter;

namespace ui {

// The one drawing of a report's pages, on whatever the painter paints: the preview,
// a printer, a PDF file. The painter's origin is the paper's top left corner.
void drawPage(QPainter& painter, const Page& page);

// Draws the pages on a printer (within the page range chosen in its dialog), the
// preview's included, into whatever file it is set to: the pages the user prints go
// through the print port, which writes a printer's file as every file the user names.
[[nodiscard]] bool printDocument(const ReportDocument& document, QPrinter& printer);

// Writes the pages to a PDF file, through a temporary file that then replaces the
// one named (a link there is replaced, never written through; one of the program's
// own files is refused); false with the reason when the file cannot be written.
[[nodiscard]] bool writePdf(const ReportDocument& document, const QString& path, QString* reason = nullptr);

} // namespace ui
