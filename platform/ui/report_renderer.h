#pragma once

#include "report_document.h"

class QPainter;
class QPrinter;

namespace ui {

class PageProgress;

// The one drawing of a report's pages, on whatever the painter paints: the preview,
// a printer, a PDF file. The painter's origin is the paper's top left corner.
void drawPage(QPainter& painter, const Page& page);
// The same on a painter already scaled to the pages' units (kUnitsPerInch to the
// inch), as the preview scales it to its zoom.
void drawPageItems(QPainter& painter, const Page& page);

// The pages the printer's dialog chose (all unless a range was given), from 0.
struct PageSpan {
    int from = 0;
    int to = -1;
};
PageSpan pagesChosen(const QPrinter& printer, int pageCount);

// Draws the pages on a printer (within the page range chosen in its dialog); false
// when the printer refused them, or when `progress` was cancelled (the print job
// then abandoned).
[[nodiscard]] bool printDocument(const ReportDocument& document, QPrinter& printer, PageProgress* progress = nullptr);

// Writes the pages (those of `span`, all unless given) to a PDF file, through a
// temporary file that then replaces the one named once every byte of it is on the
// disk (a link there is replaced, never written through; one of the program's own
// files is refused); false with the reason when the file cannot be written whole,
// the file that was there left as it was. Cancelled through `progress`, nothing is
// written and the reason is empty.
[[nodiscard]] bool writePdf(const ReportDocument& document, const QString& path, QString* reason = nullptr,
                            PageSpan span = {}, PageProgress* progress = nullptr);

// The processors a long report's PDF is written with, in parts side by side: the
// machine's unless set (0 puts the machine's back). The program sets none; a test
// sets it so that a long report goes through the parts on any machine, one with a
// single processor included.
void setPdfProcessors(int count);

} // namespace ui
