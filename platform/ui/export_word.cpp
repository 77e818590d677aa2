#include "export_table.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <zip.h>

namespace ui {
namespace {

const QString kWordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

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

class DocumentXml {
public:
    DocumentXml() : xml_(&bytes_) {}

    QByteArray make(const ExportTable& table)
    {
        xml_.writeStartDocument(QStringLiteral("1.0"), true);
        xml_.writeNamespace(kWordNamespace, QStringLiteral("w"));
        xml_.writeStartElement(kWordNamespace, QStringLiteral("document"));
        w("body");
        if (table.hasTitle())
            paragraph(table.title.trimmed(), table.titleFont, table.titlePoints, true, false);
        const int n = table.columnCount();
        w("tbl");
        tableProperties();
        w("tblGrid");
        for (int c = 0; c < n; ++c)
            empty("gridCol");
        end();
        if (table.hasHeadings()) {
            w("tr");
            w("trPr");
            empty("tblHeader");   // repeated at the top of every page
            end();
            for (int c = 0; c < n; ++c) {
                const ExportTable::Column& column = table.columns.at(c);
                cell(column.heading.trimmed(), column, true, false);
            }
            end();
        }
        for (const QStringList& row : table.rows) {
            w("tr");
            for (int c = 0; c < n; ++c) {
                const QString text = ExportTable::cell(row, c);
                const bool number = plainNumber(text).has_value();
                cell(number ? text.trimmed() : text, table.columns.at(c), false, number);
            }
            end();
        }
        end();   // tbl
        empty("p");   // a document does not end in a table
        section(n > kPortraitColumns);
        end();   // body
        end();   // document
        xml_.writeEndDocument();
        return bytes_;
    }

private:
    void w(const char* name) { xml_.writeStartElement(kWordNamespace, QLatin1String(name)); }
    void end() { xml_.writeEndElement(); }
    void empty(const char* name) { xml_.writeEmptyElement(kWordNamespace, QLatin1String(name)); }
    void attribute(const char* name, const QString& value) { xml_.writeAttribute(kWordNamespace, QLatin1String(name), value); }
    void valued(const char* name, const QString& value)
    {
        empty(name);
        attribute("val", value);
    }

    void tableProperties()
    {
        w("tblPr");
        empty("tblW");
        attribute("w", QStringLiteral("0"));
        attribute("type", QStringLiteral("auto"));
        w("tblBorders");
        for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
            empty(side);
            attribute("val", QStringLiteral("single"));
            attribute("sz", QStringLiteral("4"));
            attribute("space", QStringLiteral("0"));
            attribute("color", QStringLiteral("auto"));
        }
        end();
        w("tblCellMar");
        for (const char* side : {"left", "right"}) {
            empty(side);
            attribute("w", QStringLiteral("57"));
            attribute("type", QStringLiteral("dxa"));
        }
        end();
        end();
    }

    void cell(const QString& text, const ExportTable::Column& column, bool bold, bool number)
    {
        w("tc");
        paragraph(text, column.font, column.points, bold, number);
        end();
    }

    // A paragraph of one run in a font; the text's line breaks kept as breaks.
    void paragraph(const QString& text, const QString& font, int points, bool bold, bool right)
    {
        w("p");
        if (right) {
            w("pPr");
            valued("jc", QStringLiteral("right"));
            end();
        }
        w("r");
        w("rPr");
        empty("rFonts");
        for (const char* kind : {"ascii", "hAnsi", "cs"})
            attribute(kind, font);
        if (bold)
            empty("b");
        valued("sz", QString::number(points * 2));   // half-points
        end();
        const QStringList lines = withoutControlCharacters(text).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                empty("br");
            if (lines.at(i).isEmpty())
                continue;
            w("t");
            xml_.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            xml_.writeCharacters(lines.at(i));
            end();
        }
        end();   // r
        end();   // p
    }

    void section(bool landscape)
    {
        w("sectPr");
        empty("pgSz");
        attribute("w", QString::number(landscape ? kLongSide : kShortSide));
        attribute("h", QString::number(landscape ? kShortSide : kLongSide));
        if (landscape)
            attribute("orient", QStringLiteral("landscape"));
        empty("pgMar");
        for (const char* side : {"top", "right", "bottom", "left"})
            attribute(side, QString::number(kMargin));
        for (const char* side : {"header", "footer"})
            attribute(side, QStringLiteral("709"));
        attribute("gutter", QStringLiteral("0"));
        end();
    }

    QByteArray bytes_;
    QXmlStreamWriter xml_;
};

bool zipDocument(const QByteArray& document, const QString& path, QString* reason)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        *reason = QStringLiteral("No se pudo crear el documento (%1)").arg(QString::fromUtf8(zip_error_strerror(&error)));
        zip_error_fini(&error);
        return false;
    }
    // The parts' bytes stay alive until the archive is closed, which reads them.
    const QList<std::pair<const char*, const QByteArray*>> parts = {
        {"[Content_Types].xml", &kContentTypes},
        {"_rels/.rels", &kRelationships},
        {"word/document.xml", &document},
    };
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes->constData(), zip_uint64_t(bytes->size()), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source)
                zip_source_free(source);
            *reason = QStringLiteral("No se pudo armar el documento (%1)").arg(QString::fromUtf8(zip_strerror(archive)));
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) < 0) {
        *reason = QStringLiteral("No se pudo grabar el documento (%1)").arg(QString::fromUtf8(zip_strerror(archive)));
        zip_discard(archive);
        return false;
    }
    return true;
}

} // namespace

bool writeWord(const ExportTable& table, const QString& path, QString* reason)
{
    const QByteArray document = DocumentXml().make(table);
    return replaceWhole(path, [&document](const QString& temporary, QString* why) { return zipDocument(document, temporary, why); },
                        reason);
}

} // namespace ui
