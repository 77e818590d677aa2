#pragma once

#include "report_document.h"

#include <functional>

class QPrinter;
class QWidget;

namespace ui {

// A command that a report adds to its print preview beside the preview's own (the
// export of the report's rows is one).
struct PreviewCommand {
    QString text;
    std::function<void(const ReportDocument&)> run;
};

// Where finished reports go: the print preview, the printer, and the printer set-up
// dialog. The program uses the platform's own dialogs; the tests install a port that
// keeps what it is given, so that no test ever opens a preview or a print dialog.
class PrintPort {
public:
    virtual ~PrintPort() = default;
    // Shows the pages and returns when the preview is closed.
    virtual void preview(const ReportDocument& document, const QList<PreviewCommand>& commands) = 0;
    // Prints the pages on the shared printer, without a preview.
    virtual void print(const ReportDocument& document) = 0;
    // The printer set-up dialog over the shared printer; true when the user accepted.
    virtual bool setupPrinter(QPrinter& printer) = 0;
};

// The port in force: the platform's dialogs until another is installed.
PrintPort& printPort();
// Installs a port (nullptr puts back the platform's dialogs). The caller keeps ownership.
void setPrintPort(PrintPort* port);

// The printer of the whole run: what "Definir impresora..." chose, what the preview
// prints on, and whose paper new reports are laid out for.
QPrinter& printer();

// "Definir impresora...": the printer set-up dialog; its choice holds for every
// report printed afterwards in the run.
bool definePrinter();

// The platform's own preview, printing and set-up dialog.
class DialogPrintPort final : public PrintPort {
public:
    void preview(const ReportDocument& document, const QList<PreviewCommand>& commands) override;
    void print(const ReportDocument& document) override;
    bool setupPrinter(QPrinter& printer) override;
};

} // namespace ui
