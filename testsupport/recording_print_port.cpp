/*
 * Keeps reports in lists instead of showing or printing them. Previews and prints add up until
 * clear(), while the commands kept are those of the latest preview alone.
 */
#include "recording_print_port.h"

namespace test {

void RecordingPrintPort::preview(const ui::ReportDocument& document, const QList<ui::PreviewCommand>& commands)
{
    previews_.append(document);
    commands_ = commands;
    // Called after recording, so lastPreview() already gives this report.
    if (onPreview)
        onPreview(document);
}

void RecordingPrintPort::print(const ui::ReportDocument& document)
{
    printed_.append(document);
}

bool RecordingPrintPort::setupPrinter(QPrinter& printer)
{
    ++setups_;
    return onSetup ? onSetup(printer) : true;
}

void RecordingPrintPort::clear()
{
    previews_.clear();
    printed_.clear();
    commands_.clear();
    setups_ = 0;
}

} // namespace test
