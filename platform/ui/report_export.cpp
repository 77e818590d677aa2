/*
 * Turns the rows a report printed into an Excel, Word or plain text file of the user's choosing. A
 * site's columns and settings become descriptors and a fixed list of string parameters; exportRows
 * reads the formats, the start folder and the title's font back out of that list by position. It
 * asks for a format, then for a path, builds one table and hands it to the writer of that format.
 * The folder of the last successful export is shared by the whole process and decides where the
 * next save dialog opens.
 */
#include "report_export.h"

#include "export_table.h"
#include "file_chooser.h"
#include "window_placement.h"

#include "platform/sys/message_port.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ui {
namespace {

const QString kTitle = QStringLiteral("Exportar listado");
// The font a descriptor names "2": the exporter's default.
const QString kDefaultFontNumber = QStringLiteral("2");
const QString kDefaultFont = QStringLiteral("Arial");
// Where the parameters keep the folder, the formats and the title's font and size.
constexpr int kFolderEntry = 3;
// These indexes count from 0 and must match the order in which exportParameters lists its entries.
constexpr int kFormatsEntry = 7;
constexpr int kTitleFontEntry = 11;
constexpr int kTitleSizeEntry = 12;

// Built on the first call and handed out by reference, so callers assign or clear the one shared
// folder in place.
QString& lastExportFolder()
{
    static QString folder;
    return folder;
}

ExportTable tableOf(const QList<ColumnDescriptor>& columns, const QList<QStringList>& rows,
                    const QStringList& parameters, const QString& title)
{
    ExportTable table;
    table.title = title;
    // value() gives an empty string for an index past the end, so a parameter list that is too
    // short gets the default font instead of failing.
    table.titleFont = parameters.value(kTitleFontEntry).trimmed();
    if (table.titleFont.isEmpty())
        table.titleFont = kDefaultFont;
    // toInt gives 0 for text that is no number, so a blank, malformed or negative size ends up as
    // 14.
    table.titlePoints = parameters.value(kTitleSizeEntry).toInt();
    if (table.titlePoints <= 0)
        table.titlePoints = 14;
    for (const ColumnDescriptor& descriptor : columns) {
        ExportTable::Column column;
        column.heading = descriptor.NOMBRE;
        const QString font = descriptor.TEXTFONT.trimmed();
        column.font = font.isEmpty() || font == kDefaultFontNumber ? kDefaultFont : font;
        // A size of 0 or less keeps the size the table's column starts with.
        if (descriptor.TEXTFONTSIZE > 0)
            column.points = descriptor.TEXTFONTSIZE;
        table.columns << column;
    }
    table.rows = rows;
    return table;
}

bool write(ExportFormat format, const ExportTable& table, const QString& path, QString* reason)
{
    switch (format) {
    case ExportFormat::Excel:
        return writeExcel(table, path, reason);
    case ExportFormat::Word:
        return writeWord(table, path, reason);
    case ExportFormat::Text:
        return writeText(table, path, reason);
    }
    // Reached only with a value outside the three formats; `reason` then stays as it was.
    return false;
}

} // namespace

QList<ColumnDescriptor> columnDescriptors(const ExportSite& site)
{
    QList<ColumnDescriptor> out;
    for (qsizetype i = 0; i < site.columns.size(); ++i) {
        const ExportColumn& column = site.columns.at(i);
        ColumnDescriptor d;
        d.ID = int(i + 1);
        d.NOMBRE = column.heading;
        d.PICT = column.picture;
        d.TEXTFONT = column.font;
        d.FTEXTFONT = column.font;
        out << d;
    }
    return out;
}

QStringList exportParameters(const ExportSite& site)
{
    const int n = int(site.columns.size());
    QString numbers;
    for (int c = 1; c <= n; ++c)
        numbers += QString::number(c) + u',';
    const QString count = QString::number(n);
    // No separator stands between the count and the first name: three columns with text offered
    // give "3EXCEL|WORD|ASCII|".
    QString formats = count + QStringLiteral("EXCEL|WORD|");
    if (site.offersText)
        formats += QStringLiteral("ASCII|");
    // Position is the only key here: the folder is read at 3, the formats at 7, the title's font
    // at 11 and its size at 12, so an entry inserted before them shifts what the readers get.
    return {numbers,
            QStringLiteral(";"),
            site.language,
            site.folder,
            QStringLiteral("1"),
            QString(),
            count,
            formats,
            QStringLiteral("REPORT"),
            QStringLiteral("1"),
            QStringLiteral("2"),
            kDefaultFont,
            QStringLiteral("14"),
            QStringLiteral("1"),
            QStringLiteral("20")};
}

// Skips the leading column count, then splits at the bars: "3EXCEL|WORD|" leaves "EXCEL|WORD|",
// which gives Excel, then Word. The order is kept, case is ignored and names it does not know are
// dropped.
QList<ExportFormat> formatsOf(const QStringList& parameters)
{
    QString entry = parameters.value(kFormatsEntry);
    qsizetype digits = 0;
    while (digits < entry.size() && entry.at(digits).isDigit())
        ++digits;
    QList<ExportFormat> formats;
    for (const QString& name : entry.mid(digits).split(u'|', Qt::SkipEmptyParts)) {
        const QString format = name.trimmed().toUpper();
        if (format == QLatin1String("EXCEL"))
            formats << ExportFormat::Excel;
        else if (format == QLatin1String("WORD"))
            formats << ExportFormat::Word;
        else if (format == QLatin1String("ASCII"))
            formats << ExportFormat::Text;
    }
    return formats;
}

QString fileNameOfTitle(const QString& title, const QString& whenBlank)
{
    // Tabs and line breaks become single blanks here, before the loop could turn them into
    // underscores: "Ventas: 1/2" ends as "Ventas_ 1_2".
    QString name = title.simplified();
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
            c = u'_';
    return name.isEmpty() ? whenBlank : name;
}

QString exportStartFolder(const QString& folderParameter)
{
    // The folder is looked up again on each call, since it may have been removed after the last
    // export.
    if (!lastExportFolder().isEmpty() && QDir(lastExportFolder()).exists())
        return lastExportFolder();
    // A folder of another system ("c:\") means the user's documents here.
    const QString named = folderParameter.trimmed();
    if (!named.isEmpty() && QDir::isAbsolutePath(named) && !named.contains(u'\\') && QDir(named).exists())
        return QDir::cleanPath(named);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

void forgetLastExportFolder()
{
    lastExportFolder().clear();
}

void exportRows(const QList<ColumnDescriptor>& columns, const QList<QStringList>& rows, const QStringList& parameters,
                const QString& title, QWidget* parent)
{
    // The export's windows stand over the preview it was chosen in.
    if (!parent)
        parent = callingWindow();
    // The format is asked for first because the suffix, the filter and the proposed file name
    // below depend on it.
    const std::optional<ExportFormat> format = chooseExportFormat(formatsOf(parameters), parent);
    if (!format)
        return;
    FileRequest request;
    request.kind = FileRequest::Kind::Save;
    request.title = kTitle;
    request.parent = parent;
    request.startFolder = exportStartFolder(parameters.value(kFolderEntry));
    request.suffix = formatExtension(*format);
    request.filters = {{formatFiles(*format), QStringLiteral("*.") + request.suffix}};
    request.suggestedName = fileNameOfTitle(title, QStringLiteral("Listado")) + u'.' + request.suffix;
    const QString path = chooseFile(request);
    if (path.isEmpty())
        return;
    QString reason;
    if (!write(*format, tableOf(columns, rows, parameters, title), path, &reason)) {
        // Both values go in through one arg call, so a "%2" within the path is not mistaken for
        // the place of the reason.
        sys::notify(QStringLiteral("No se pudo exportar el listado|%1|%2").arg(QDir::toNativeSeparators(path), reason),
                    kTitle);
        return;
    }
    // Recorded only after a successful write: a cancelled or failed export leaves the earlier
    // start folder in force.
    lastExportFolder() = QFileInfo(path).absolutePath();
}

void ReportExport::run(const ReportDocument& document, QWidget* parent)
{
    // Kept as members so that descriptors() and parameters() still tell what was handed over after
    // the run, even a cancelled one.
    descriptors_ = columnDescriptors(site_);
    parameters_ = exportParameters(site_);
    exportRows(descriptors_, document.rows, parameters_, site_.title, parent);
}

} // namespace ui
