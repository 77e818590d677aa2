#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ui {

// The rows of a report as the export writes them: a title, the columns with their
// headings and fonts, and the rows, of which only the first cells (one per column)
// are ever written.
struct ExportTable {
    struct Column {
        QString heading;
        QString font = QStringLiteral("Arial");
        int points = 8;
    };

    QString title;
    QString titleFont = QStringLiteral("Arial");
    int titlePoints = 14;
    QList<Column> columns;
    QList<QStringList> rows;

    int columnCount() const { return int(columns.size()); }
    bool hasTitle() const { return !title.trimmed().isEmpty(); }
    // A heading row is written when any heading is not blank.
    bool hasHeadings() const;
    // The text of a cell, without the trailing blanks of the report's fixed-width
    // texts (leading blanks indent, and stay); empty where the row is short.
    static QString cell(const QStringList& row, int column);
};

// A text as every writer of a document (the spreadsheet's and the document's XML,
// the plain text) may hold it: line breaks kept (as "\n"); every other control
// character, every noncharacter (U+FFFE, U+FFFF...) and half a letter of two halves
// without its other half dropped. A record may hold any of them (a paste): an
// export never breaks on one.
QString documentText(const QString& text);

// A cell that reads as a number as the pictures write one: blanks around, an
// optional minus, digits, an optional point and decimals.
struct PlainNumber {
    double value = 0;
    int integerDigits = 0;   // as written, leading zeros included
    int decimals = 0;
    bool zeroFilled = false;  // "0007": shown with as many digits
};
// Nothing when the text is no such number, or has more significant digits than a
// spreadsheet's number keeps (it stays text, whole).
std::optional<PlainNumber> plainNumber(const QString& text);

// The writers. Each writes a temporary file beside the target and puts it in place
// only when it is complete, so a failure never leaves half a file nor spoils the
// file that was there; false with the reason when it fails.
[[nodiscard]] bool writeExcel(const ExportTable& table, const QString& path, QString* reason);
[[nodiscard]] bool writeWord(const ExportTable& table, const QString& path, QString* reason);
[[nodiscard]] bool writeText(const ExportTable& table, const QString& path, QString* reason);


} // namespace ui
