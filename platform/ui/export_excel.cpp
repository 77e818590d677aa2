#include "export_module.h"
#include "export_table.h"

#include <QFile>
#include <QHash>

#include <algorithm>

#include <xlsxwriter.h>
#include <type_traits>

namespace ui {
namespace {

// Excel's own limits: a cell holds at most 32,767 characters; a sheet's name at
// most 31 and none of these.
constexpr int kCellCharacters = 32767;
constexpr int kSheetNameCharacters = 31;
const QString kSheetNameRefused = QStringLiteral("[]:*?/\\");

QString sheetNameOf(const QString& title)
{
    QString name;
    for (const QChar c : documentText(title))
        if (!kSheetNameRefused.contains(c) && c != u'\n')
            name += c;
    name = name.simplified();
    // Counted in characters, not in the halves of a character that takes two.
    qsizetype cut = 0;
    for (int counted = 0; cut < name.size() && counted < kSheetNameCharacters; ++counted)
        cut += name.at(cut).isHighSurrogate() && cut + 1 < name.size() ? 2 : 1;
    name = name.left(cut).trimmed();
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    // "History" is a name Excel keeps for itself.
    if (name.isEmpty() || name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Listado");
    return name;
}

// The number format that shows a number as the report wrote it: its decimals, and
// its leading zeros when it was zero-filled.
QByteArray numberFormatOf(const PlainNumber& number)
{
    QByteArray format = number.zeroFilled ? QByteArray(number.integerDigits, '0') : QByteArray("0");
    if (number.decimals > 0)
        format += '.' + QByteArray(number.decimals, '0');
    return format;
}

class Workbook {
public:
    explicit Workbook(const QString& path)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_FALSE;   // strings shared, as Excel writes them
        book_ = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    }
    ~Workbook()
    {
        if (book_)
            workbook_close(book_);
    }
    Workbook(const Workbook&) = delete;

    lxw_workbook* get() const { return book_; }

    // One format object for each look: the library finds the style of a cell
    // quickly only through the first object made with those properties.
    lxw_format* format(const QString& font, int points, bool bold, const QByteArray& numberFormat = {})
    {
        const QString key = font + u'|' + QString::number(points) + (bold ? u'b' : u'|') + QLatin1String(numberFormat);
        lxw_format*& made = formats_[key];
        if (!made) {
            made = workbook_add_format(book_);
            format_set_font_name(made, font.toUtf8().constData());
            format_set_font_size(made, points);
            if (bold)
                format_set_bold(made);
            if (!numberFormat.isEmpty())
                format_set_num_format(made, numberFormat.constData());
        }
        return made;
    }

    // Writes the file and frees the workbook.
    lxw_error close()
    {
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        return error;
    }

private:
    lxw_workbook* book_ = nullptr;
    QHash<QString, lxw_format*> formats_;
};

// The formats of a column's cells, looked up once: its text, and each number format.
struct ColumnFormats {
    lxw_format* text = nullptr;
    QHash<QByteArray, lxw_format*> numbers;
};

bool writeSheet(const ExportTable& table, const QString& path, QString* reason)
{
    Workbook book(path);
    if (!book.get()) {
        *reason = QStringLiteral("No hay memoria suficiente para armar la planilla");
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), sheetNameOf(table.title).toUtf8().constData());
    if (!sheet) {
        *reason = QStringLiteral("No se pudo agregar la hoja a la planilla");
        return false;
    }
    lxw_error error = LXW_NO_ERROR;
    const auto note = [&error](lxw_error e) {
        if (error == LXW_NO_ERROR)
            error = e;
    };
    const int n = table.columnCount();
    QList<int> widest(n, 0);
    lxw_row_t row = 0;
    if (table.hasTitle()) {
        const QString title = documentText(table.title.trimmed());
        note(worksheet_write_string(sheet, row++, 0, title.toUtf8().constData(),
                                    book.format(table.titleFont, table.titlePoints, true)));
    }
    if (table.hasHeadings()) {
        for (int c = 0; c < n; ++c) {
            const ExportTable::Column& column = table.columns.at(c);
            const QString heading = documentText(column.heading.trimmed());
            widest[c] = int(heading.size());
            if (!heading.isEmpty())
                note(worksheet_write_string(sheet, row, lxw_col_t(c), heading.toUtf8().constData(),
                                            book.format(column.font, column.points, true)));
        }
        ++row;
    }
    QList<ColumnFormats> formats(n);
    for (int c = 0; c < n; ++c)
        formats[c].text = book.format(table.columns.at(c).font, table.columns.at(c).points, false);
    for (const QStringList& values : table.rows) {
        for (int c = 0; c < n; ++c) {
            const QString text = ExportTable::cell(values, c);
            if (text.isEmpty())
                continue;
            if (const std::optional<PlainNumber> number = plainNumber(text)) {
                const QByteArray shape = numberFormatOf(*number);
                lxw_format*& format = formats[c].numbers[shape];
                if (!format)
                    format = book.format(table.columns.at(c).font, table.columns.at(c).points, false, shape);
                note(worksheet_write_number(sheet, row, lxw_col_t(c), number->value, format));
                widest[c] = std::max(widest[c], int(text.trimmed().size()));
            } else {
                const QString shown = documentText(text).left(kCellCharacters);
                note(worksheet_write_string(sheet, row, lxw_col_t(c), shown.toUtf8().constData(), formats[c].text));
                widest[c] = std::max(widest[c], int(shown.size()));
            }
        }
        ++row;
    }
    // Widths from the content, in characters of the sheet's default font: a
    // smaller font needs fewer; a long observation does not take the whole screen.
    for (int c = 0; c < n; ++c) {
        const double characters = std::max(widest[c], 4) * table.columns.at(c).points / 11.0 * 1.1 + 1;
        note(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(characters, 80.0), nullptr));
    }
    if (error != LXW_NO_ERROR) {
        *reason = QStringLiteral("No se pudo armar la planilla (código %1)").arg(int(error));
        return false;
    }
    error = book.close();
    if (error != LXW_NO_ERROR) {
        *reason = QStringLiteral("No se pudo grabar la planilla (código %1)").arg(int(error));
        return false;
    }
    return true;
}

} // namespace
} // namespace ui

extern "C" Q_DECL_EXPORT bool dalmora_write_sheet(const ui::ExportTable& table, const QString& path, QString* reason)
{
    return ui::writeSheet(table, path, reason);
}

// the type its loader calls it by
static_assert(std::is_same_v<decltype(dalmora_write_sheet), ui::ExportFormatWriter>);
