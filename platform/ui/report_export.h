#pragma once

#include "export_format_window.h"
#include "report_document.h"

#include <QList>
#include <QStringList>

namespace ui {

// One exported column as a report declares it.
struct ExportColumn {
    QString heading;                       // blank: none
    QString picture;                       // "@s80", "@S20"
    QString font = QStringLiteral("2");    // "2": the exporter's default font, Arial
};

// An export site: what a report whose rows can be exported hands over.
struct ExportSite {
    QList<ExportColumn> columns;
    QString language;            // "English" or "Spanish"
    QString folder;              // "c:\" or blank: where the save dialog may start
    bool offersText = false;     // plain text beside Excel and Word
    QString title;               // the export's title, blank for none
};

// A column as the exporter reads it, field by field under the names the reports
// know them by.
struct ColumnDescriptor {
    int ID = 0;                  // 1 to n
    QString NOMBRE;              // the heading
    int LONGITUD = 100;
    QString PICT;
    int TEXTCOLOR = 0;
    int TEXTBACK = 0;
    QString TEXTFONT;
    int TEXTFONTSIZE = 8;
    int FTEXTCOLOR = 0;
    int FTEXTBACK = 0;
    QString FTEXTFONT;           // the same as TEXTFONT
    int FTEXTFONTSIZE = 8;

    friend bool operator==(const ColumnDescriptor&, const ColumnDescriptor&) = default;
};

// The descriptors of a site's columns, column 1 first.
QList<ColumnDescriptor> columnDescriptors(const ExportSite& site);
// The fifteen parameter entries of a site, in their order: the column numbers each
// followed by a comma, ";", the language, the folder, "1", empty, the column count,
// the count followed by the formats ("EXCEL|WORD|", and "ASCII|" where offered),
// "REPORT", "1", "2", the title's font "Arial", its size "14", "1", "20".
QStringList exportParameters(const ExportSite& site);
// The formats an entry list offers (its eighth entry).
QList<ExportFormat> formatsOf(const QStringList& parameters);

// The exporter: asks for one of the formats the parameters offer, then for the
// file (proposing the title as its name), and writes each row's first cells, one
// per descriptor, with the descriptors' headings and fonts. A cancel at any step
// writes nothing; a failure says so and leaves nothing behind. The rows are never
// changed and the current folder never moves.
void exportRows(const QList<ColumnDescriptor>& columns, const QList<QStringList>& rows, const QStringList& parameters,
                const QString& title, QWidget* parent = nullptr);

// A file name made of a report's title, without the characters no file name
// takes; `whenBlank` for a blank title.
QString fileNameOfTitle(const QString& title, const QString& whenBlank);

// Where the export's save dialog starts: the folder of the run's last export, else
// the folder the parameters name when it is one here, else the user's documents.
QString exportStartFolder(const QString& folderParameter);
// Forgets the run's last export folder (a fresh start, for the tests).
void forgetLastExportFolder();

// "Exportacion" of a report's preview: the report's site, and what the command
// handed to the exporter the last time it was chosen. Every choice builds the
// descriptors and parameters again from empty.
class ReportExport {
public:
    explicit ReportExport(ExportSite site) : site_(std::move(site)) {}

    ExportSite& site() { return site_; }
    const ExportSite& site() const { return site_; }
    const QList<ColumnDescriptor>& descriptors() const { return descriptors_; }
    const QStringList& parameters() const { return parameters_; }

    void run(const ReportDocument& document, QWidget* parent = nullptr);

private:
    ExportSite site_;
    QList<ColumnDescriptor> descriptors_;
    QStringList parameters_;
};

} // namespace ui
