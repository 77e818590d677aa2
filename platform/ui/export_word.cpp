#include "export_module.h"
#include "export_table.h"

#include <QFile>

#include <zip.h>
#include <type_traits>

namespace ui {
namespace {

// Wider tables go on a landscape page.
constexpr int kPortraitColumns = 6;

// A4 in twentieths of a point, with margins of 2 cm.
constexpr int kShortSide = 11906;
constexpr int kLongSide = 16838;
constexpr int kMargin = 1134;

const QByteArray kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const QByteArray kRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

// Text for XML: the characters markup takes escaped (quotes too, for attributes).
void appendEscaped(QByteArray& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

// The run properties of a font: its name and its size in half-points.
QByteArray runProperties(const QString& font, int points, bool bold)
{
    QByteArray out = "<w:rPr><w:rFonts w:ascii=\"";
    appendEscaped(out, font);
    out += "\" w:hAnsi=\"";
    appendEscaped(out, font);
    out += "\" w:cs=\"";
    appendEscaped(out, font);
    out += "\"/>";
    if (bold)
        out += "<w:b/>";
    out += "<w:sz w:val=\"" + QByteArray::number(points * 2) + "\"/></w:rPr>";
    return out;
}

// A paragraph of one run; the text's line breaks kept as breaks. An empty one
// still takes its font, so that an empty row is as high as the others.
void appendParagraph(QByteArray& out, const QString& text, const QByteArray& properties, bool right)
{
    out += "<w:p>";
    if (right || text.isEmpty()) {
        out += "<w:pPr>";
        if (right)
            out += "<w:jc w:val=\"right\"/>";
        if (text.isEmpty())
            out += properties;
        out += "</w:pPr>";
    }
    if (!text.isEmpty()) {
        out += "<w:r>" + properties;
        const QStringList lines = documentText(text).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                out += "<w:br/>";
            if (lines.at(i).isEmpty())
                continue;
            out += "<w:t xml:space=\"preserve\">";
            appendEscaped(out, lines.at(i));
            out += "</w:t>";
        }
        out += "</w:r>";
    }
    out += "</w:p>";
}

QByteArray documentOf(const ExportTable& table)
{
    const int n = table.columnCount();
    QList<QByteArray> plain, bold;
    for (const ExportTable::Column& column : table.columns) {
        plain << runProperties(column.font, column.points, false);
        bold << runProperties(column.font, column.points, true);
    }
    QByteArray out;
    out.reserve(qsizetype(table.rows.size()) * n * 160 + 4096);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
    if (table.hasTitle())
        appendParagraph(out, table.title.trimmed(), runProperties(table.titleFont, table.titlePoints, true), false);
    out += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        out += QByteArray("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>";
    out += "</w:tblBorders><w:tblCellMar><w:left w:w=\"57\" w:type=\"dxa\"/><w:right w:w=\"57\" w:type=\"dxa\"/>"
           "</w:tblCellMar></w:tblPr><w:tblGrid>";
    for (int c = 0; c < n; ++c)
        out += "<w:gridCol/>";
    out += "</w:tblGrid>";
    if (table.hasHeadings()) {
        out += "<w:tr><w:trPr><w:tblHeader/></w:trPr>";   // repeated at the top of every page
        for (int c = 0; c < n; ++c) {
            out += "<w:tc>";
            appendParagraph(out, table.columns.at(c).heading.trimmed(), bold.at(c), false);
            out += "</w:tc>";
        }
        out += "</w:tr>";
    }
    for (const QStringList& row : table.rows) {
        out += "<w:tr>";
        for (int c = 0; c < n; ++c) {
            const QString text = ExportTable::cell(row, c);
            const bool number = plainNumber(text).has_value();
            out += "<w:tc>";
            appendParagraph(out, number ? text.trimmed() : text, plain.at(c), number);
            out += "</w:tc>";
        }
        out += "</w:tr>";
    }
    // A document does not end in a table.
    out += "</w:tbl><w:p/>";
    const bool landscape = n > kPortraitColumns;
    out += "<w:sectPr><w:pgSz w:w=\"" + QByteArray::number(landscape ? kLongSide : kShortSide) + "\" w:h=\""
           + QByteArray::number(landscape ? kShortSide : kLongSide) + "\"" + (landscape ? " w:orient=\"landscape\"" : "")
           + "/><w:pgMar w:top=\"" + QByteArray::number(kMargin) + "\" w:right=\"" + QByteArray::number(kMargin)
           + "\" w:bottom=\"" + QByteArray::number(kMargin) + "\" w:left=\"" + QByteArray::number(kMargin)
           + "\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
    return out;
}

// The document's parts zipped in memory, then written into `path` (the file the
// export has just made afresh beside the one the user named): the library's own way
// of writing a file by its name would make one more file of a name of its own there.
bool zipDocument(const QByteArray& document, const QString& path, QString* reason)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        *reason = QStringLiteral("No se pudo crear el documento (código %1)").arg(zip_error_code_zip(&error));
        if (memory)
            zip_source_free(memory);
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    zip_source_keep(memory);   // read back once the archive is closed
    const auto dropped = [&] {
        zip_discard(archive);
        zip_source_free(memory);
        return false;
    };
    // The parts' bytes stay alive until the archive is closed, which reads them.
    const QList<std::pair<const char*, const QByteArray*>> parts = {
        {"[Content_Types].xml", &kContentTypes},
        {"_rels/.rels", &kRelationships},
        {"word/document.xml", &document},
    };
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes->constData(), zip_uint64_t(bytes->size()), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) : -1;
        // The quickest deflate: the markup repeats itself, and shrinks well all the same.
        if (index < 0 || zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) < 0) {
            if (source && index < 0)
                zip_source_free(source);
            *reason = QStringLiteral("No se pudo armar el documento (código %1)").arg(zip_error_code_zip(zip_get_error(archive)));
            return dropped();
        }
    }
    if (zip_close(archive) < 0) {
        *reason = QStringLiteral("No se pudo grabar el documento (código %1)").arg(zip_error_code_zip(zip_get_error(archive)));
        return dropped();
    }
    QByteArray zipped;
    zip_stat_t made;
    zip_stat_init(&made);
    bool ok = zip_source_stat(memory, &made) == 0 && (made.valid & ZIP_STAT_SIZE) != 0 && zip_source_open(memory) == 0;
    if (ok) {
        zipped.resize(qsizetype(made.size));
        ok = zip_source_read(memory, zipped.data(), made.size) == zip_int64_t(made.size);
        zip_source_close(memory);
    }
    zip_source_free(memory);
    QFile file(path);
    if (!ok || !file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly) || file.write(zipped) != zipped.size()
        || !file.flush()) {
        *reason = QStringLiteral("No se pudo grabar el documento");
        return false;
    }
    return true;
}

} // namespace
} // namespace ui

extern "C" Q_DECL_EXPORT bool dalmora_write_document(const ui::ExportTable& table, const QString& path, QString* reason)
{
    return ui::zipDocument(ui::documentOf(table), path, reason);
}

// the type its loader calls it by
static_assert(std::is_same_v<decltype(dalmora_write_document), ui::ExportFormatWriter>);
