/*
 * Asks which file format an export takes and holds the texts that describe each one. A request
 * passes an empty-offer check, then a replacement chooser if one is set, then the guard, and only
 * then opens the modal window; the first of these to answer ends it. The window builds its buttons
 * from the same table of texts that the name, extension and file-kind functions read.
 */
#include "export_format_window.h"

#include "unanswered_dialog.h"
#include "window.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {
namespace {
// Starts empty, and empty means that the window is used.
ExportFormatChooser& formatChooser()
{
    static ExportFormatChooser c;
    return c;
}

struct FormatTexts {
    ExportFormat format;
    const char* name;
    const char* extension;
    const char* files;
};

const FormatTexts kFormats[] = {
    {ExportFormat::Excel, "Excel (.xlsx)", "xlsx", "Libros de Excel"},
    {ExportFormat::Word, "Word (.docx)", "docx", "Documentos de Word"},
    {ExportFormat::Text, "Texto ASCII (.txt)", "txt", "Textos"},
};

// A format without a row in kFormats gets the first row, Excel's, so a new enum value needs its
// own row.
const FormatTexts& formatOf(ExportFormat format)
{
    for (const FormatTexts& texts : kFormats)
        if (texts.format == format)
            return texts;
    return kFormats[0];
}
} // namespace

QString formatName(ExportFormat format)
{
    return QString::fromUtf8(formatOf(format).name);
}

QString formatExtension(ExportFormat format)
{
    return QString::fromUtf8(formatOf(format).extension);
}

QString formatFiles(ExportFormat format)
{
    return QString::fromUtf8(formatOf(format).files);
}

ExportFormatWindow::ExportFormatWindow(const QList<ExportFormat>& offered, QWidget* parent)
    : QDialog(parent), offered_(offered)
{
    setWindowTitle(QStringLiteral("Exportar listado"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Formato del archivo"), this);
    auto* choices = new QVBoxLayout(group);
    for (ExportFormat format : offered_) {
        auto* choice = new QRadioButton(formatName(format), group);
        choices->addWidget(choice);
        // Kept in step with offered_, one button for each format in the same order: chosen() turns
        // a button's index into its format.
        choices_ << choice;
    }
    if (!choices_.isEmpty())
        choices_.first()->setChecked(true);
    // Wide enough for the title bar to show the whole title.
    group->setMinimumWidth(dialogUnitsX(140, this));
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog stays at its size hint, so the group's minimum width is what widens it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ExportFormat ExportFormatWindow::chosen() const
{
    for (qsizetype i = 0; i < choices_.size(); ++i)
        if (choices_.at(i)->isChecked())
            return offered_.at(i);
    // With nothing offered there is no button to check, and value(0) gives a default ExportFormat,
    // Excel, where at(0) would need an element.
    return offered_.value(0);
}

std::optional<ExportFormat> chooseExportFormat(const QList<ExportFormat>& offered, QWidget* parent)
{
    if (offered.isEmpty())
        return std::nullopt;
    if (formatChooser())
        return formatChooser()(offered);
    // A true answer here ends the request with the same empty result as a cancel.
    if (takenByGuard(QStringLiteral("export format window \"Exportar listado\"")))
        return std::nullopt;
    ExportFormatWindow window(offered, parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.chosen();
}

void setExportFormatChooser(ExportFormatChooser c)
{
    formatChooser() = std::move(c);
}

} // namespace ui
