#pragma once

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

class QRadioButton;

namespace ui {

// The files a report's rows can be exported to.
enum class ExportFormat { Excel, Word, Text };

QString formatName(ExportFormat format);        // "Excel (.xlsx)", "Word (.docx)", "Texto ASCII (.txt)"
QString formatExtension(ExportFormat format);   // "xlsx", "docx", "txt"
QString formatFiles(ExportFormat format);       // the save dialog's kind of file: "Libros de Excel"

// The export's first window: the formats offered, one to choose, the first chosen
// as it opens.
class ExportFormatWindow : public QDialog {
    Q_OBJECT
public:
    explicit ExportFormatWindow(const QList<ExportFormat>& offered, QWidget* parent = nullptr);

    ExportFormat chosen() const;
    QList<QRadioButton*> choices() const { return choices_; }

private:
    QList<ExportFormat> offered_;
    QList<QRadioButton*> choices_;
};

// Shows the format window: the chosen format, nothing when the user cancelled.
std::optional<ExportFormat> chooseExportFormat(const QList<ExportFormat>& offered, QWidget* parent = nullptr);

// Replaces the format window (tests answer it without a window); an empty function
// puts the window back.
using ExportFormatChooser = std::function<std::optional<ExportFormat>(const QList<ExportFormat>&)>;
void setExportFormatChooser(ExportFormatChooser chooser);

} // namespace ui
