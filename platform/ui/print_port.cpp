#include "print_port.h"
#include "print_or_pdf.h"

#include "file_chooser.h"
#include "report_export.h"
#include "report_renderer.h"
#include "window_placement.h"

#include "platform/sys/file_copy.h"
#include "platform/sys/message_port.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>

namespace ui {
namespace {

DialogPrintPort dialogPort;
PrintPort* installedPort = nullptr;

bool systemHasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}
PrinterCheck printerCheck = systemHasPrinter;

void savePdf(const ReportDocument& document, QWidget* parent)
{
    FileRequest request;
    request.kind = FileRequest::Kind::Save;
    request.title = QStringLiteral("Guardar como PDF");
    request.fallback = QStandardPaths::DocumentsLocation;
    request.filters = {{QStringLiteral("Documentos PDF"), QStringLiteral("*.pdf")}};
    request.suffix = QStringLiteral("pdf");
    request.suggestedName = fileNameOfTitle(document.title, QStringLiteral("listado")) + QStringLiteral(".pdf");
    request.parent = parent;
    const QString path = chooseFile(request);
    if (path.isEmpty())
        return;
    QString reason;
    if (!writePdf(document, path, &reason))
        tellNotWritten(path, reason, QStringLiteral("Guardar como PDF"));
}

// Prints the pages on the printer. One that prints to a file (the printer dialog's
// "print to file", kept by the shared printer for the listings printed after it)
// writes it as every file the user names is written: checked as it prints, never
// one of the program's own files, into a file beside it that then takes its name.
bool printOn(const ReportDocument& document, QPrinter& printer)
{
    const QString file = printer.outputFileName();
    if (file.isEmpty()) {
        if (printDocument(document, printer))
            return true;
        sys::notify(QStringLiteral("No se pudo imprimir en la impresora %1").arg(printer.printerName()),
                    document.title.trimmed());
        return false;
    }
    QString reason;
    const bool printed = sys::replaceWhole(file, [&](const QString& temporary, QString* why) {
        printer.setOutputFileName(temporary);
        const bool done = printDocument(document, printer);
        printer.setOutputFileName(file);
        if (!done)
            *why = QStringLiteral("No se pudo grabar el documento");
        return done;
    }, &reason);
    if (!printed)
        tellNotWritten(file, reason, document.title.trimmed());
    return printed;
}

} // namespace

PrintPort& printPort()
{
    return installedPort ? *installedPort : dialogPort;
}

void setPrintPort(PrintPort* port)
{
    installedPort = port;
}

void setPrinterCheck(PrinterCheck check)
{
    printerCheck = check ? check : systemHasPrinter;
}

bool printerInstalled()
{
    return printerCheck();
}

void printOrKeepAsPdf(const std::function<void()>& printing, const QString& caption)
{
    PrintPort& port = printPort();
    if (printerInstalled()) {
        printing();
        return;
    }
    if (!sys::ask(QStringLiteral("No hay una impresora instalada.|¿Desea guardar las hojas en un archivo PDF para "
                                 "imprimirlas en otro equipo?"),
                  caption))
        return;
    // Every page meant for the printer is kept, in order, in one document.
    class Keeping final : public PrintPort {
    public:
        explicit Keeping(PrintPort& next) : next_(next) {}
        void preview(const ReportDocument& d, const QList<PreviewCommand>& c) override { next_.preview(d, c); }
        void print(const ReportDocument& d) override
        {
            if (kept.pages.isEmpty())
                kept.layout = d.layout;
            kept.pages += d.pages;
        }
        bool setupPrinter(QPrinter& p) override { return next_.setupPrinter(p); }
        ReportDocument kept;

    private:
        PrintPort& next_;
    };
    PrintPort* const installed = installedPort;
    Keeping keeping(port);
    installedPort = &keeping;
    printing();
    installedPort = installed;
    keeping.kept.title = caption;
    if (!keeping.kept.pages.isEmpty())
        savePdf(keeping.kept, callingWindow());
}

QPrinter& printer()
{
    // Made once and kept for the whole run, past the end of the application object.
    static QPrinter* shared = new QPrinter(QPrinter::HighResolution);
    return *shared;
}

bool definePrinter()
{
    return printPort().setupPrinter(printer());
}

void DialogPrintPort::preview(const ReportDocument& document, const QList<PreviewCommand>& commands)
{
    // The preview shows the pages on their own paper; afterwards the printer goes
    // back to its own setting, which the next reports start from.
    QPrinter& target = printer();
    const QPageLayout chosen = target.pageLayout();
    target.setPageLayout(document.layout);
    QPrintPreviewDialog dialog(&target, callingWindow());
    const QString title = document.title.trimmed();
    dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("Vista previa") : title);
    dialog.setWindowModality(Qt::ApplicationModal);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     // the preview's own pages: one it cannot draw stays blank there
                     [&document](QPrinter* p) { static_cast<void>(printDocument(document, *p)); });
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        // The preview's own "Print" runs a printer dialog of Qt's that the program
        // cannot guard: the same steps, over a guarded one.
        const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        for (QAction* action : bar->actions())
            if (action->text() == print) {
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                QObject::connect(action, &QAction::triggered, &dialog, [&dialog, &target, &document] {
                    QPrintDialog ask(&target, &dialog);
                    guardPrintDialog(ask);
                    if (ask.exec() == QDialog::Accepted && printOn(document, target))
                        dialog.accept();
                });
            }
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("Guardar PDF"));
        pdf->setToolTip(QStringLiteral("Guarda las hojas en un archivo PDF"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&document, &dialog] { savePdf(document, &dialog); });
        for (const PreviewCommand& command : commands) {
            QAction* action = bar->addAction(command.text);
            QObject::connect(action, &QAction::triggered, &dialog, [&document, run = command.run] { run(document); });
        }
    }
    // The pages open at the width of the window, as the reader scrolls down a
    // listing: through the preview's own command, so that its button shows it.
    if (auto* bar = dialog.findChild<QToolBar*>(); bar && document.zoom == ReportDocument::Zoom::PageWidth)
        for (QAction* action : bar->actions())
            if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Fit width"))
                action->trigger();
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QSize room = screen->availableSize();
        dialog.resize(room.width() * 3 / 4, room.height() * 9 / 10);
    }
    dialog.exec();
    target.setPageLayout(chosen);
}

void DialogPrintPort::print(const ReportDocument& document)
{
    // The pages were laid out for their paper (a form for A4, whatever the last
    // listing used): the printer takes it for them, then goes back to its own.
    QPrinter& target = printer();
    const QPageLayout chosen = target.pageLayout();
    target.setPageLayout(document.layout);
    printOn(document, target);
    target.setPageLayout(chosen);
}

bool DialogPrintPort::setupPrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, callingWindow());
    guardPrintDialog(dialog);
    dialog.setWindowTitle(QStringLiteral("Definir impresora"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("Aceptar"));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ui
