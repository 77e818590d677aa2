#pragma once

#include "report_document.h"

#include <QKeySequence>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace ui {

// What the printer dialogs say of the margins typed in the printer's properties:
// a listing prints as it was laid out, on the whole paper, with its own margins.
inline const QString kOwnLayoutNote =
    QStringLiteral("Cada listado se imprime con sus propios márgenes y diseño: los márgenes que se "
                   "escriban en las propiedades de la impresora no cambian lo impreso.");

// A command that a report adds to its print preview beside the preview's own (the
// export of the report's rows is one), with the key that chooses it: the preview's
// tool bar takes no focus, and a user without a mouse reaches it by its keys.
struct PreviewCommand {
    QString text;
    std::function<void(const ReportDocument&)> run;
    QKeySequence keys;
};

// A report whose first pages are shown while the rest are still being laid out.
class GrowingLayout {
public:
    virtual ~GrowingLayout() = default;
    // The layout has stopped: every page laid out, or cancelled, or failed.
    virtual bool ended() const = 0;
    // Every page is laid out, the end of the report included.
    virtual bool complete() const = 0;
    // Stops laying out: the preview was closed before the last page.
    virtual void stop() = 0;
};

// Where finished reports go: the print preview, the printer, and the printer set-up
// dialog. The program uses the platform's own dialogs; the tests install a port that
// keeps what it is given, so that no test ever opens a preview or a print dialog.
class PrintPort {
public:
    virtual ~PrintPort() = default;
    // Shows the pages and returns when the preview is closed.
    virtual void preview(const ReportDocument& document, const QList<PreviewCommand>& commands) = 0;
    // Whether a long report's preview opens on its first pages while the rest are
    // laid out behind it. Only the platform's preview does: elsewhere a report is
    // previewed once laid out whole.
    virtual bool opensEarly() const { return false; }
    // The preview of a report still being laid out, its pages growing until the
    // layout ends; returns when the preview is closed. A port that has nothing to
    // show meanwhile waits for the layout and previews the whole report.
    virtual void previewGrowing(const ReportDocument& document, const QList<PreviewCommand>& commands,
                                GrowingLayout& layout);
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
    bool opensEarly() const override { return true; }
    void previewGrowing(const ReportDocument& document, const QList<PreviewCommand>& commands,
                        GrowingLayout& layout) override;
    void print(const ReportDocument& document) override;
    bool setupPrinter(QPrinter& printer) override;
};

} // namespace ui
