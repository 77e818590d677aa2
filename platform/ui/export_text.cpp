/*
 * Turns a report's table into aligned plain text in UTF-8 and saves it. The whole text is built in
 * memory in two passes: the first prepares each cell and finds the widest text of each column, the
 * second pads headings and rows to those widths. Only then is the file opened, through
 * sys::replaceWhole.
 */
#include "export_table.h"

#include "platform/db/clipped.h"
#include "platform/sys/file_copy.h"

#include <QFile>

#include <cerrno>

#include <algorithm>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace ui {
namespace {

const QString kBetweenColumns = QStringLiteral("  ");

// A cell on one line: a line break inside it would break the columns.
QString oneLine(const QString& text)
{
    QString line = documentText(text);
    line.replace(u'\n', u' ');
    return line;
}

QString line(const QStringList& cells, const QList<int>& widths, const QList<bool>& right)
{
    QString out;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        if (c > 0)
            out += kBetweenColumns;
        // Numbers end at the column's right edge: at width 5, "12" gets three blanks before it,
        // while the text "ab" gets three after.
        out += right.at(c) ? cells.at(c).rightJustified(widths.at(c)) : cells.at(c).leftJustified(widths.at(c));
    }
    return db::clipped(out) + u'\n';
}

QByteArray textOf(const ExportTable& table)
{
    const int n = table.columnCount();
    QList<QStringList> cells;
    QList<QList<bool>> numbers;
    cells.reserve(table.rows.size());
    QList<int> widths(n, 0);
    QStringList headings;
    if (table.hasHeadings()) {
        for (int c = 0; c < n; ++c) {
            headings << oneLine(table.columns.at(c).heading.trimmed());
            widths[c] = int(headings.last().size());
        }
    }
    for (const QStringList& row : table.rows) {
        QStringList texts;
        QList<bool> number;
        for (int c = 0; c < n; ++c) {
            const QString text = ExportTable::cell(row, c);
            const bool isNumber = plainNumber(text).has_value();
            // Blanks around a number would count in the width and push it off the right edge, so
            // they go; a text keeps its leading ones as indent.
            texts << (isNumber ? text.trimmed() : oneLine(text));
            number << isNumber;
            widths[c] = std::max(widths[c], int(texts.last().size()));
        }
        cells << texts;
        numbers << number;
    }
    QString out;
    if (table.hasTitle())
        out += oneLine(table.title.trimmed()) + u'\n';
    if (!headings.isEmpty())
        out += line(headings, widths, QList<bool>(n, false));
    for (qsizetype r = 0; r < cells.size(); ++r)
        out += line(cells.at(r), widths, numbers.at(r));
    return out.toUtf8();
}

} // namespace

bool writeText(const ExportTable& table, const QString& path, QString* reason)
{
    const QByteArray bytes = textOf(table);
    return sys::replaceWhole(path, [&bytes](const QString& temporary, QString* why) {
        QFile file;
        int fd = sys::openToWrite(temporary, sys::Standing::TakeAway, why);
        if (fd < 0)
            return false;
        errno = 0;
        // The descriptor is the QFile's to close only once this open succeeds; otherwise it is
        // closed here, and -1 leads to the error shared with a failed write.
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            fd = -1;
        }
        // QFile may still hold the bytes in its buffer after the write, so a full disk can show
        // only at the flush.
        if (fd < 0 || file.write(bytes) != bytes.size() || !file.flush()) {
            *why = QStringLiteral("No se pudo grabar el texto: %1").arg(sys::fileSystemReason(errno != 0 ? errno : EIO));
            return false;
        }
        return true;
    }, reason);
}

} // namespace ui
