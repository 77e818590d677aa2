#include "print_port.h"
#include "print_or_pdf.h"

#include "file_chooser.h"
#include "page_progress.h"
#include "report_export.h"
#include "report_preview.h"
#include "report_renderer.h"
#include "window_placement.h"

#include "platform/sys/message_port.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace ui {
namespace {

DialogPrintPort dialogPort;
PrintPort* installedPort = nullptr;

bool systemHasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}
PrinterCheck printerCheck = systemHasPrinter;

// Every page is drawn on the whole paper as its listing laid it out (its own
// margins, printDocument), whatever margins the printer's properties take: the
// printer dialogs say so, so that nobody types margins that change nothing (nor
// wonders how a desktop in Spanish read "2.5" there).
void sayTheListingsLayoutGoverns(QPrintDialog& dialog)
{
    auto* box = qobject_cast<QBoxLayout*>(dialog.layout());
    if (!box)
        return;
    auto* note = new QLabel(kOwnLayoutNote, &dialog);
    note->setObjectName(QStringLiteral("ownLayoutNote"));
    note->setWordWrap(true);
    box->insertWidget(qMax(0, box->count() - 1), note);
}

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
    PageProgress progress(document.pageCount(), parent);
    if (!writePdf(document, path, &reason, {}, &progress) && !progress.cancelled())
        tellNotWritten(path, reason, QStringLiteral("Guardar como PDF"));
}

// Prints the pages on the printer. One that prints to a file (the printer dialog's
// "print to file", kept by the shared printer for the listings printed after it)
// writes a PDF, Qt's only file for a printer, as "Guardar PDF" writes one: checked
// as it is written, never one of the program's own files, into a file beside it
// that then takes its name. A print cancelled on its way prints nothing and says
// nothing.
bool printOn(const ReportDocument& document, QPrinter& printer, QWidget* over)
{
    const QString file = printer.outputFileName();
    const PageSpan span = pagesChosen(printer, document.pageCount());
    PageProgress progress(span.to - span.from + 1, over);
    if (file.isEmpty()) {
        if (printDocument(document, printer, &progress))
            return true;
        if (!progress.cancelled())
            sys::notify(QStringLiteral("No se pudo imprimir en la impresora %1").arg(printer.printerName()),
                        document.title.trimmed());
        return false;
    }
    QString reason;
    if (writePdf(document, file, &reason, span, &progress))
        return true;
    if (!progress.cancelled())
        tellNotWritten(file, reason, document.title.trimmed());
    return false;
}

// The preview of the run's printer. A report still being laid out shows its pages
// as they come; printing and the commands wait for the last one, and a layout that
// stops short (a failed read, the program ending) closes the preview, as a listing
// is never shown from rows it could not read whole.
void showPreview(const ReportDocument& document, const QList<PreviewCommand>& commands, GrowingLayout* layout)
{
    // The pages print on their own paper; afterwards the printer goes back to its
    // own setting, which the next reports start from.
    QPrinter& target = printer();
    const QPageLayout chosen = target.pageLayout();
    target.setPageLayout(document.layout);
    ReportPreview dialog(document, callingWindow());
    dialog.setWindowModality(Qt::ApplicationModal);
    QObject::connect(dialog.printAction(), &QAction::triggered, &dialog, [&dialog, &target, &document] {
        QPrintDialog ask(&target, &dialog);
        guardPrintDialog(ask);
        sayTheListingsLayoutGoverns(ask);
        ask.setMinMax(1, qMax(1, document.pageCount()));
        if (ask.exec() == QDialog::Accepted && printOn(document, target, &dialog))
            dialog.accept();
    });
    QAction* pdf = dialog.addCommand(QStringLiteral("Guardar PDF"), QKeySequence(Qt::CTRL | Qt::Key_G),
                                     QStringLiteral("Guarda las hojas en un archivo PDF"));
    QObject::connect(pdf, &QAction::triggered, &dialog, [&document, &dialog] { savePdf(document, &dialog); });
    for (const PreviewCommand& command : commands) {
        QAction* action = dialog.addCommand(command.text, command.keys);
        QObject::connect(action, &QAction::triggered, &dialog, [&document, run = command.run] { run(document); });
    }
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QSize room = screen->availableSize();
        dialog.resize(room.width() * 3 / 4, room.height() * 9 / 10);
    }
    QTimer watch;
    if (layout) {
        dialog.setLayingOut(true);
        QObject::connect(&watch, &QTimer::timeout, &dialog, [&dialog, &watch, layout] {
            dialog.pagesGrew();
            if (!layout->ended())
                return;
            watch.stop();
            if (layout->complete())
                dialog.setLayingOut(false);
            else
                dialog.reject();
        });
        watch.start(100);
    }
    dialog.exec();
    target.setPageLayout(chosen);
}

} // namespace

void PrintPort::previewGrowing(const ReportDocument& document, const QList<PreviewCommand>& commands,
                               GrowingLayout& layout)
{
    QEventLoop wait;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &wait, [&] {
        if (layout.ended())
            wait.quit();
    });
    watch.start(10);
    if (!layout.ended())
        wait.exec();
    if (layout.complete())
        preview(document, commands);
}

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
    showPreview(document, commands, nullptr);
}

void DialogPrintPort::previewGrowing(const ReportDocument& document, const QList<PreviewCommand>& commands,
                                     GrowingLayout& layout)
{
    showPreview(document, commands, &layout);
}

void DialogPrintPort::print(const ReportDocument& document)
{
    // The pages were laid out for their paper (a form for A4, whatever the last
    // listing used): the printer takes it for them, then goes back to its own.
    QPrinter& target = printer();
    const QPageLayout chosen = target.pageLayout();
    target.setPageLayout(document.layout);
    static_cast<void>(printOn(document, target, callingWindow()));
    target.setPageLayout(chosen);
}

bool DialogPrintPort::setupPrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, callingWindow());
    guardPrintDialog(dialog);
    sayTheListingsLayoutGoverns(dialog);
    dialog.setWindowTitle(QStringLiteral("Definir impresora"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("Aceptar"));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ui
