/*
 * Checks the export of report listings to Excel, Word and plain text by producing real files and
 * reading them back. Sample sites and rows go through ui::ReportExport, or straight into the
 * writers, and small zip and XML readers turn the result into cells and paragraphs that are
 * compared with a grid written out by hand. The format and file windows are answered by
 * process-wide choosers that a scoped object installs and removes, so two such objects must not
 * overlap. Other cases cover cancelling, replacing, failed writes, links to the program's own
 * files, and the command the print preview offers. The last export folder is also shared state and
 * is forgotten before each test.
 */
#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/ui/export_format_window.h"
#include "platform/ui/export_table.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/report_export.h"
#include "platform/ui/report_process.h"
#include "platform/ui/report_renderer.h"
#include "platform/sys/ini_manager.h"
#include "testsupport/fixture.h"
#include "testsupport/full_disk.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QTest>

#include <zip.h>

#include <unistd.h>

using sys::Benign;

namespace {

// Used both for the headings of the comparative site and for the expected grid, so a change here
// moves both sides together. With "Total" added it gives thirteen headings, which follow the
// "Detalle" column.
const QStringList kMonths = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

// The sites of the cost listings (five columns, headed), of the percentage tables
// (six, no headings) and of the comparative table (fourteen, with plain text).
ui::ExportSite costSite()
{
    ui::ExportSite site;
    // Headings and pictures are paired by index. The first heading is blank, yet its column
    // carries text such as the period line, so a blank heading must not make a column disappear.
    const QStringList headings = {"", "Fecha", "Descripción", "Importe", "Observaciones"};
    const QStringList pictures = {"@s80", "@s20", "@s255", "@s20", "@s255"};
    for (int c = 0; c < 5; ++c)
        site.columns << ui::ExportColumn{headings[c], pictures[c], "2"};
    site.language = "English";
    site.folder = "c:\\";
    site.title = "Gastos del período x fecha";
    return site;
}

// Leaves folder, title and headings empty. The second half of startFolderNameAndExtension depends
// on that: the proposed name falls back to "Listado", and the Word table has no heading row.
ui::ExportSite percentSite()
{
    ui::ExportSite site;
    const QStringList pictures = {"@s80", "@s20", "@s20", "@s20", "@s20", "@s30"};
    for (const QString& picture : pictures)
        site.columns << ui::ExportColumn{QString(), picture, "2"};
    site.language = "English";
    return site;
}

ui::ExportSite comparativeSite()
{
    ui::ExportSite site;
    site.columns << ui::ExportColumn{"Detalle", "@s30", "Arial"};
    // One column for the detail and thirteen from this loop make the fourteen that the expected
    // grid, the parameter list and the landscape page count on.
    for (const QString& heading : kMonths + QStringList{"Total"})
        site.columns << ui::ExportColumn{heading, "@S20", "Arial"};
    site.language = "Spanish";
    site.folder = "c:\\";
    site.offersText = true;
    // The blank in front tests trimming, since the expected title starts at "Resumen". The text is
    // also longer than a sheet name may be, so excelRoundTrip expects it cut.
    site.title = " Resumen comparativo de travesías -- Río de la Plata";
    return site;
}

// Lets data rows name a site by a plain string. A name other than "cost" or "percent" gives the
// comparative site, so a misspelt one does not fail here.
ui::ExportSite siteNamed(const QString& name)
{
    if (name == QLatin1String("cost"))
        return costSite();
    if (name == QLatin1String("percent"))
        return percentSite();
    return comparativeSite();
}

// An observation of the longest kind the cost rows carry, with a line break.
QString longObservation()
{
    QString text = QStringLiteral("Viento del SO 25°\nMar gruesa, añadir ");
    // Pads to 255 UTF-16 units, the length in the column's "@s255" picture. The padding letter
    // takes two bytes in UTF-8, so a writer that measured bytes would cut the text and the
    // comparison would show it.
    while (text.size() < 255)
        text += u'ñ';
    return text;
}

// The rows each site's report adds, and what a reader of the file finds: the title,
// the headings, then the rows; "#" marks a cell stored as a number.
QList<QStringList> rowsOf(const QString& site)
{
    // Besides ordinary rows this holds an empty one, which must still take its place in the file,
    // and one with six cells for five columns, whose last cell must be dropped.
    if (site == QLatin1String("cost"))
        return {
            {"Período desde el 01/01/2026 al 31/12/2026", "", "Solo gastos relacionados con Ñandú", "", ""},
            {"", "14/12/2026", "Gasoil á 1.50 el litro", "             -1234.50", longObservation()},
            {},
            {"", "", "Total del 12/2026", "             -1234.50", "", "fuera de las columnas"},
        };
    // The second row has only two cells for fourteen columns, and two texts end in blanks. The
    // expected grid shows the short row filled up and the trailing blanks gone, while the leading
    // ones stay.
    QStringList trips{"Travesías:"}, hours{"Hrs. de navegación:", "  3ds  5hs "}, costs{"Gastos x travesía: "};
    for (int c = 1; c <= 13; ++c) {
        // Numbers arrive padded as a report prints them: 1 becomes "    1" and 13 becomes "   13".
        // The spreadsheet must still store them as numbers.
        trips << QString::number(c).rightJustified(5);
        costs << QStringLiteral("    -12.50");
    }
    // A fifteenth cell for fourteen columns. textFile looks for "fuera" to see that it was left
    // out.
    trips << "fuera de las columnas";
    return {trips, hours, costs, {}};
}

// Written out apart from rowsOf, not computed from it, so an error in the export cannot hide in
// both. A row added or changed there needs the same change here, in the same position.
QList<QStringList> expectedGrid(const QString& site)
{
    if (site == QLatin1String("cost"))
        return {
            {"Gastos del período x fecha", "", "", "", ""},
            {"", "Fecha", "Descripción", "Importe", "Observaciones"},
            {"Período desde el 01/01/2026 al 31/12/2026", "", "Solo gastos relacionados con Ñandú", "", ""},
            {"", "14/12/2026", "Gasoil á 1.50 el litro", "#-1234.50", longObservation()},
            {"", "", "", "", ""},
            {"", "", "Total del 12/2026", "#-1234.50", ""},
        };
    QStringList title{"Resumen comparativo de travesías -- Río de la Plata"}, headings{"Detalle"};
    QStringList trips{"Travesías:"}, hours{"Hrs. de navegación:", "  3ds  5hs"}, costs{"Gastos x travesía:"};
    for (int c = 1; c <= 13; ++c) {
        title << "";
        // The loop starts at 1 because the first column is the detail: c = 1 takes "Ene" and c =
        // 13 takes "Total".
        headings << (kMonths + QStringList{"Total"})[c - 1];
        trips << QStringLiteral("#%1").arg(c);
        costs << "#-12.50";
    }
    while (hours.size() < 14)
        hours << "";
    // The empty row of the report comes out as fourteen blank cells. The Word table must contain
    // them, while the spreadsheet must have no cell for them.
    return {title, headings, trips, hours, costs, QStringList(14, QString())};
}

// Fills only the rows. The title and the columns of an export come from the site.
ui::ReportDocument documentOf(const QString& site)
{
    ui::ReportDocument document;
    document.rows = rowsOf(site);
    return document;
}

// Gives the unpacked bytes of one entry, or nothing when the archive does not open, the entry is
// missing or the read falls short. The XML readers then find no content, so a broken file shows up
// as a failed comparison in the test.
QByteArray zipEntry(const QString& path, const char* name)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_stat(archive, name, 0, &stat) == 0) {
        if (zip_file_t* file = zip_fopen(archive, name, 0)) {
            bytes.resize(qsizetype(stat.size));
            // zip_fread answers -1 on an error and a smaller count on a short read. Both differ
            // from the size, and the half-filled buffer is cleared so that it is not parsed.
            if (zip_fread(file, bytes.data(), stat.size) != zip_int64_t(stat.size))
                bytes.clear();
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return bytes;
}

struct SheetCell {
    QString text;
    // Stays false for a default-made cell, which is what a lookup of an absent cell returns, so a
    // missing cell reads as blank text.
    bool number = false;
};

// The cells of the first sheet by row and column (from 0), strings read through the
// shared strings; the sheet's name.
struct Sheet {
    QString name;
    QMap<QPair<int, int>, SheetCell> cells;
};

// Turns a reference such as "B3" into row 2, column 1. Letters count in base 26 without a zero, so
// "AA10" goes 1, then 1 * 26 + 1 = 27, and gives row 9, column 26. It expects capital letters.
QPair<int, int> cellPosition(const QString& reference)
{
    int column = 0;
    qsizetype i = 0;
    while (i < reference.size() && reference.at(i).isLetter())
        column = column * 26 + (reference.at(i++).unicode() - 'A' + 1);
    return {reference.mid(i).toInt() - 1, column - 1};
}

Sheet readSheet(const QString& path)
{
    Sheet sheet;
    QXmlStreamReader book(zipEntry(path, "xl/workbook.xml"));
    while (!book.atEnd())
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == QLatin1String("sheet"))
            sheet.name = book.attributes().value("name").toString();
    // The shared strings must be read before the sheet, because a text cell there holds only an
    // index into this list.
    QStringList strings;
    QXmlStreamReader shared(zipEntry(path, "xl/sharedStrings.xml"));
    // Each "si" starts one string and each "t" inside adds to it, so a string split into several
    // formatted runs is still one entry and the later indexes stay right.
    while (!shared.atEnd()) {
        shared.readNext();
        if (shared.isStartElement() && shared.name() == QLatin1String("si"))
            strings << QString();
        else if (shared.isStartElement() && shared.name() == QLatin1String("t"))
            strings.last() += shared.readElementText();
    }
    QXmlStreamReader xml(zipEntry(path, "xl/worksheets/sheet1.xml"));
    // Position and kind are announced by "c" and the content comes later in "v", so both are kept
    // between the two. A cell with style but no value never reaches the assignment and is not
    // counted in the map.
    QPair<int, int> at;
    bool isString = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            at = cellPosition(xml.attributes().value("r").toString());
            isString = xml.attributes().value("t") == QLatin1String("s");
        } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
            const QString value = xml.readElementText();
            // An index outside the shared strings gives an empty text instead of a crash, and the
            // comparison with the expected text then fails.
            sheet.cells[at] = isString ? SheetCell{strings.value(value.toInt()), false} : SheetCell{value, true};
        }
    }
    return sheet;
}

// The Word document's title paragraph (and whether it is bold), its table's rows of
// cell texts (breaks as "\n"), and whether its page lies in landscape.
struct WordDocument {
    QString title;
    bool titleBold = false;
    QList<QStringList> rows;
    bool landscape = false;
};

// The page's "orient" attribute carries a prefix in the file. Looking it up by namespace finds it
// whatever prefix the writer uses.
const QString kWordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Walks the document once, keeping three things between elements: the table depth, whether it is
// inside the title paragraph, and the text of the current cell. Text goes to the title or to the
// cell depending on the second of these.
WordDocument readWord(const QString& path)
{
    WordDocument word;
    QXmlStreamReader xml(zipEntry(path, "word/document.xml"));
    int tableDepth = 0;
    bool inTitle = false;
    QString cell;
    while (!xml.atEnd()) {
        xml.readNext();
        // Only a view into the reader, good until the reader moves on. The branch for "t" moves it
        // with readElementText, so the name must not be used after that.
        const auto name = xml.name();
        if (xml.isStartElement()) {
            // A paragraph counts as the title only outside tables, before the first row and while
            // no title text has been found. With no title, a paragraph after the table is
            // therefore not mistaken for one.
            if (name == QLatin1String("tbl"))
                ++tableDepth;
            else if (name == QLatin1String("p") && tableDepth == 0 && word.rows.isEmpty() && word.title.isEmpty())
                inTitle = true;
            else if (name == QLatin1String("b") && inTitle)
                word.titleBold = true;
            else if (name == QLatin1String("tr"))
                word.rows << QStringList();
            else if (name == QLatin1String("tc"))
                cell.clear();
            else if (name == QLatin1String("br"))
                cell += u'\n';
            else if (name == QLatin1String("t")) {
                // Also consumes the closing tag of the text, so the end branch below sees
                // paragraphs, cells and tables but not this element.
                const QString text = xml.readElementText();
                if (inTitle)
                    word.title += text;
                else
                    cell += text;
            } else if (name == QLatin1String("pgSz"))
                word.landscape = xml.attributes().value(kWordNamespace, "orient") == QLatin1String("landscape");
        } else if (xml.isEndElement()) {
            // A cell is added to its row when it closes, because its text may come in several runs
            // and breaks. An empty cell adds an empty string, so the columns keep their places.
            if (name == QLatin1String("tbl"))
                --tableDepth;
            else if (name == QLatin1String("p"))
                inTitle = false;
            else if (name == QLatin1String("tc"))
                word.rows.last() << cell;
        }
    }
    return word;
}

// A file that cannot be opened gives the same as an empty one. Compare the result with some
// expected text, or check that the file exists; a comparison with "" would also pass for a missing
// file.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Answers the export's two windows: the format, and the file (the list of answers in
// order; an empty one cancels). Counts the save dialogs and keeps their requests.
struct ExportAnswers {
    // Its size also picks the next answer, so it must not be cleared or changed while the choosers
    // are installed.
    QList<ui::FileRequest> requests;

    // The file chooser keeps a pointer to this object, so the object must stay where it was made
    // until its destructor runs. The format chooser ignores the offered list and returns the fixed
    // answer, or cancels with std::nullopt.
    ExportAnswers(std::optional<ui::ExportFormat> format, QStringList files)
    {
        ui::setExportFormatChooser([format](const QList<ui::ExportFormat>&) { return format; });
        ui::setFileChooser([this, files](const ui::FileRequest& request) {
            // The request is stored first, so the first call reads answer 0. Once the answers run
            // out, value() gives an empty string, which cancels, so a dialog that keeps coming
            // back cannot loop forever.
            requests << request;
            return files.value(requests.size() - 1);
        });
    }
    // Removes the choosers, whose captured pointer would otherwise dangle. It clears whatever is
    // installed at that moment, which is why the tests close one block before making the next
    // object.
    ~ExportAnswers()
    {
        ui::setExportFormatChooser({});
        ui::setFileChooser({});
    }
};

// The files of a folder, hidden ones included: an export leaves nothing else.
QStringList filesIn(const QString& folder)
{
    // Sorted by name, so a listing taken before an export can be compared directly with one taken
    // after it.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Exports a site's small document to a file of the fixture's folder, the format
// and the file answered; the file's path.
QString exportTo(test::Fixture& fixture, const QString& site, ui::ExportFormat format, const QString& name)
{
    const QString path = fixture.path(name);
    // The answers must outlive run(), which calls the choosers. The name should already have the
    // format's extension, because the export adds a missing one and the returned path would then
    // point to no file.
    ExportAnswers answers(format, {path});
    ui::ReportExport(siteNamed(site)).run(documentOf(site));
    return path;
}

} // namespace

// The private slots are the tests, run by Qt Test in the order declared; a slot ending in "_data"
// supplies the rows for the one of the same name. Each test makes its own fixture where it needs
// files or messages, so the rows do not build on one another.
class ReportExportTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and each data row. Without it, the first export in
    // startFolderNameAndExtension would open in the folder used by an earlier test.
    void init() { ui::forgetLastExportFolder(); }

    void parameters_data();
    void parameters();
    void exportTwiceBuildsTheSameLists();
    void excelRoundTrip_data();
    void excelRoundTrip();
    void wordRoundTrip_data();
    void wordRoundTrip();
    void textFile();
    void charactersNoDocumentHolds_data();
    void charactersNoDocumentHolds();
    void numbersAsTheyAreWritten_data();
    void numbersAsTheyAreWritten();
    void startFolderNameAndExtension();
    void failureLeavesNothing_data();
    void failureLeavesNothing();
    void replacesOnlyAfterYes();
    void fullDiskKeepsTheFile_data();
    void fullDiskKeepsTheFile();
    void programFilesAreRefusedBeforeAsking_data();
    void programFilesAreRefusedBeforeAsking();
    void linksAreReplacedNeverWrittenThrough_data();
    void linksAreReplacedNeverWrittenThrough();
    void cancelWritesNothing();
    void formatWindow();
    void previewOffersExportacion();
};

// Each expected list has fifteen entries, and their order matters. Those that follow the site are
// the column numbers, the language, the folder, the column count, and the formats with that count
// written directly in front: five columns give "5EXCEL|WORD|".
void ReportExportTest::parameters_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("five columns, English, c:\\")
        << "cost"
        << QStringList{"1,2,3,4,5,", ";", "English", "c:\\", "1", "", "5", "5EXCEL|WORD|",
                       "REPORT", "1", "2", "Arial", "14", "1", "20"};
    QTest::newRow("six columns")
        << "percent"
        << QStringList{"1,2,3,4,5,6,", ";", "English", "", "1", "", "6", "6EXCEL|WORD|",
                       "REPORT", "1", "2", "Arial", "14", "1", "20"};
    // The only row whose site offers text, so the only one whose format entry ends in "ASCII|".
    QTest::newRow("fourteen columns, Spanish, ASCII")
        << "comparative"
        << QStringList{"1,2,3,4,5,6,7,8,9,10,11,12,13,14,", ";", "Spanish", "c:\\", "1", "", "14",
                       "14EXCEL|WORD|ASCII|", "REPORT", "1", "2", "Arial", "14", "1", "20"};
}

void ReportExportTest::parameters()
{
    QFETCH(QString, site);
    QFETCH(QStringList, entries);
    const ui::ExportSite s = siteNamed(site);
    QCOMPARE(ui::exportParameters(s), entries);

    const QList<ui::ColumnDescriptor> descriptors = ui::columnDescriptors(s);
    QCOMPARE(descriptors.size(), s.columns.size());
    for (qsizetype i = 0; i < descriptors.size(); ++i) {
        const ui::ColumnDescriptor& d = descriptors[i];
        // Numbered from 1, as in the column list of the parameters, while the site's columns are
        // indexed from 0.
        QCOMPARE(d.ID, int(i + 1));
        QCOMPARE(d.NOMBRE, s.columns[i].heading);
        // The same length is expected for each column, whatever its picture says: "@s20" and
        // "@s255" both give 100.
        QCOMPARE(d.LONGITUD, 100);
        QCOMPARE(d.PICT, s.columns[i].picture);
        QCOMPARE(d.TEXTFONT, s.columns[i].font);
        QCOMPARE(d.FTEXTFONT, s.columns[i].font);
        QCOMPARE(d.TEXTFONTSIZE, 8);
        QCOMPARE(d.FTEXTFONTSIZE, 8);
        QCOMPARE(d.TEXTCOLOR + d.TEXTBACK + d.FTEXTCOLOR + d.FTEXTBACK, 0);
    }
    // Reads the formats back out of the parameter list, so the text built from the site and the
    // code that parses it are checked against each other. Excel and Word must come first, in that
    // order.
    const QList<ui::ExportFormat> offered = ui::formatsOf(entries);
    QCOMPARE(offered.contains(ui::ExportFormat::Text), s.offersText);
    QCOMPARE(offered.mid(0, 2), (QList<ui::ExportFormat>{ui::ExportFormat::Excel, ui::ExportFormat::Word}));
}

// Runs one exporter twice to see that its lists are rebuilt and not extended: appending would give
// 10 descriptors and 30 parameters the second time instead of 5 and 15.
void ReportExportTest::exportTwiceBuildsTheSameLists()
{
    test::Fixture fixture;
    // The format window is cancelled, and the lists are still expected to be full, so they have to
    // be built before the user is asked.
    ExportAnswers answers(std::nullopt, {});
    ui::ReportExport exporter(costSite());
    const ui::ReportDocument document = documentOf("cost");
    exporter.run(document);
    const QList<ui::ColumnDescriptor> first = exporter.descriptors();
    const QStringList firstEntries = exporter.parameters();
    exporter.run(document);
    QCOMPARE(exporter.descriptors().size(), 5);
    QCOMPARE(exporter.parameters().size(), 15);
    QCOMPARE(exporter.descriptors(), first);
    QCOMPARE(exporter.parameters(), firstEntries);
    // The document belongs to the preview and may be exported again, so the rows must come out of
    // an export unchanged.
    QCOMPARE(document.rows, rowsOf("cost"));
    QVERIFY(answers.requests.isEmpty());   // the cancelled format window asks for no file
    QVERIFY(fixture.port().isEmpty());
}

void ReportExportTest::excelRoundTrip_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("sheetName");
    QTest::newRow("five columns") << "cost" << "Gastos del período x fecha";
    // Excel allows 31 characters in a sheet name. The title loses its leading blank and is cut
    // after the 31st, which is the last letter of "travesía".
    QTest::newRow("fourteen columns") << "comparative" << "Resumen comparativo de travesía";
}

void ReportExportTest::excelRoundTrip()
{
    QFETCH(QString, site);
    QFETCH(QString, sheetName);
    test::Fixture fixture;
    const Sheet sheet = readSheet(exportTo(fixture, site, ui::ExportFormat::Excel, "salida.xlsx"));
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join(" / ")));
    QCOMPARE(sheet.name, sheetName);
    const QList<QStringList> grid = expectedGrid(site);
    // Counts the expected cells that are not blank. For the cost site that is 1 title, 4 headings
    // and rows of 2, 4, 0 and 2, so 13.
    int written = 0;
    for (int r = 0; r < grid.size(); ++r)
        for (int c = 0; c < grid[r].size(); ++c) {
            const QString expected = grid[r][c];
            const SheetCell cell = sheet.cells.value({r, c});
            if (expected.startsWith(u'#')) {
                QVERIFY2(cell.number, qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
                // Compared as values, because the sheet may store -1234.50 as -1234.5.
                QCOMPARE(cell.text.toDouble(), expected.mid(1).toDouble());
            } else {
                // Blank expectations pass through here too: the lookup of an absent cell gives an
                // empty text that is not a number. Whether such a cell really is absent is settled
                // by the count at the end.
                QVERIFY(!cell.number);
                QCOMPARE(cell.text, expected);
            }
            written += expected.isEmpty() ? 0 : 1;
        }
    // Nothing but the expected cells: none beyond the last column, no blank ones.
    QCOMPARE(sheet.cells.size(), written);
}

void ReportExportTest::wordRoundTrip_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("five columns") << "cost" << false;
    // Fourteen columns turn the page to landscape; five keep it upright.
    QTest::newRow("fourteen columns") << "comparative" << true;
}

void ReportExportTest::wordRoundTrip()
{
    QFETCH(QString, site);
    QFETCH(bool, landscape);
    test::Fixture fixture;
    const WordDocument word = readWord(exportTo(fixture, site, ui::ExportFormat::Word, "salida.docx"));
    QVERIFY(fixture.port().isEmpty());
    QList<QStringList> grid = expectedGrid(site);
    // Takes the title row out of the grid, since Word has it as a paragraph above the table. What
    // remains starts with the headings and must match the table row for row.
    QCOMPARE(word.title, grid.takeFirst().first());
    QVERIFY(word.titleBold);
    QCOMPARE(word.landscape, landscape);
    for (QStringList& row : grid)
        for (QString& cell : row)
            if (cell.startsWith(u'#'))
                cell.remove(0, 1);   // numbers as the report wrote them
    // Unlike the sheet, the table is compared whole, with its blank cells and its empty row, and
    // the line break of the long observation comes back as "\n".
    QCOMPARE(word.rows, grid);
}

// Each row gives one character and what must be left of it. QChar holds a single UTF-16 unit, so
// characters beyond the first plane are built with fromUcs4 and take two units, which must be
// dropped or kept together.
void ReportExportTest::charactersNoDocumentHolds_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("kept");   // what stays of it in the file
    QTest::newRow("U+FFFF") << QString(QChar(0xFFFF)) << "";
    QTest::newRow("U+FFFE") << QString(QChar(0xFFFE)) << "";
    QTest::newRow("a noncharacter of the middle") << QString(QChar(0xFDD0)) << "";
    QTest::newRow("a noncharacter beyond the first plane") << QString::fromUcs4(U"\U0001FFFF") << "";
    // Half of a surrogate pair has no meaning alone and cannot be encoded as UTF-8. The last row
    // shows that a complete pair must survive the same filter.
    QTest::newRow("a lone first half") << QString(QChar(0xD83D)) << "";
    QTest::newRow("a lone second half") << QString(QChar(0xDE00)) << "";
    QTest::newRow("a control") << QString(QChar(0x01)) << "";
    QTest::newRow("escape") << QString(QChar(0x1B)) << "";
    QTest::newRow("a control of the second set") << QString(QChar(0x85)) << "";
    // letters beyond the first plane are whole letters, and stay
    QTest::newRow("a face") << QString::fromUcs4(U"\U0001F600") << QString::fromUcs4(U"\U0001F600");
}

// A character no XML document may hold, typed into a record (a pasted U+FFFF),
// never breaks a spreadsheet or a document: each writer's files parse, and hold the
// text without it, in the title, the headings and the cells alike.
void ReportExportTest::charactersNoDocumentHolds()
{
    QFETCH(QString, character);
    QFETCH(QString, kept);
    test::Fixture fixture;
    // The character sits between letters, so what is dropped must close up: with nothing kept, the
    // text reads "Cable".
    const QString typed = QStringLiteral("Ca") + character + QStringLiteral("ble");
    const QString shown = QStringLiteral("Ca") + kept + QStringLiteral("ble");
    ui::ExportTable table;
    table.title = typed;
    table.columns = {{typed}, {QStringLiteral("Importe")}};
    table.rows = {{typed, QStringLiteral("12.50")}};
    QString reason;

    const QString excel = fixture.path("salida.xlsx");
    QVERIFY2(ui::writeExcel(table, excel, &reason), qPrintable(reason));
    // readSheet does not look at parse errors, so the three parts it relies on are first read
    // through on their own. atEnd() is also true after an error, hence the separate check of
    // hasError().
    for (const char* part : {"xl/workbook.xml", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
        QXmlStreamReader xml(zipEntry(excel, part));
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(part), xml.errorString())));
    }
    const Sheet sheet = readSheet(excel);
    QCOMPARE(sheet.cells.value({0, 0}).text, shown);   // the title
    QCOMPARE(sheet.cells.value({1, 0}).text, shown);   // the heading
    QCOMPARE(sheet.cells.value({2, 0}).text, shown);   // the cell
    QCOMPARE(sheet.name, shown);

    const QString word = fixture.path("salida.docx");
    QVERIFY2(ui::writeWord(table, word, &reason), qPrintable(reason));
    QXmlStreamReader xml(zipEntry(word, "word/document.xml"));
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    const WordDocument document = readWord(word);
    QCOMPARE(document.title, shown);
    // The first table row is the headings and the second the data, so the filter is checked in
    // both.
    QCOMPARE(document.rows, (QList<QStringList>{{shown, QStringLiteral("Importe")}, {shown, QStringLiteral("12.50")}}));

    const QString text = fixture.path("salida.txt");
    QVERIFY2(ui::writeText(table, text, &reason), qPrintable(reason));
    QVERIFY2(readText(text).startsWith(shown + u'\n'), qPrintable(readText(text)));
}

void ReportExportTest::textFile()
{
    test::Fixture fixture;
    const QString path = fixture.path("salida.txt");
    // A title with blanks at both ends, a column without heading, a fourth cell to drop, an empty
    // row, a line break inside a cell and a row that is too short.
    ui::ExportTable table;
    table.title = " Resumen -- Río ";
    table.columns = {{"Detalle"}, {"Ene"}, {""}};
    table.rows = {
        {"Travesías:", "    1", "ñandú", "fuera"},
        {},
        {"Viento 25°", "  -12.50", "dos\nlíneas"},
        {"Gastos x travesía: ", "  3ds  5hs "},
    };
    QString reason;
    QVERIFY(ui::writeText(table, path, &reason));
    // Columns are as wide as their longest text, with two blanks between them. "Gastos x
    // travesía:" has 18 characters, so the second column starts after 20. "  3ds  5hs" makes it 10
    // wide, so numbers end at 30 and the third column starts after 32. Numbers are aligned right,
    // a line break becomes a blank, and lines have no trailing blanks.
    QCOMPARE(readText(path), QStringLiteral("Resumen -- Río\n"
                                            "Detalle             Ene\n"
                                            "Travesías:                   1  ñandú\n"
                                            "\n"
                                            "Viento 25°              -12.50  dos líneas\n"
                                            "Gastos x travesía:    3ds  5hs\n"));

    // Through the export, on the site that offers plain text.
    const QStringList lines = readText(exportTo(fixture, "comparative", ui::ExportFormat::Text, "tabla.txt")).split(u'\n');
    QCOMPARE(lines.first(), QStringLiteral("Resumen comparativo de travesías -- Río de la Plata"));
    // The same arithmetic on the larger table: "Hrs. de navegación:" has 19 characters, so "Ene"
    // starts after 21, and with a column 10 wide "Feb" starts after 33.
    QVERIFY(lines[1].startsWith(QStringLiteral("Detalle              Ene         Feb")));
    QVERIFY(!lines.join(u' ').contains(QStringLiteral("fuera")));
}

// A number is digits with an optional minus and a point followed by decimals, with blanks allowed
// only around it. Dates, decimal commas and "12." stay text. The value columns of the false rows
// are fillers that are not compared.
void ReportExportTest::numbersAsTheyAreWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("zeroFilled");
    QTest::newRow("padded negative") << "      -1234.50" << true << -1234.5 << 2 << false;
    QTest::newRow("whole") << "42" << true << 42.0 << 0 << false;
    // The flag tells "0007" from "7", which have the same value, so the leading zeros can be shown
    // again. "0.00" does not count as filled.
    QTest::newRow("zero filled") << "0007" << true << 7.0 << 0 << true;
    QTest::newRow("zero") << "0.00" << true << 0.0 << 2 << false;
    QTest::newRow("date") << "14/12/2026" << false << 0.0 << 0 << false;
    QTest::newRow("comma") << "1,50" << false << 0.0 << 0 << false;
    QTest::newRow("point without decimals") << "12." << false << 0.0 << 0 << false;
    QTest::newRow("minus alone") << "-" << false << 0.0 << 0 << false;
    QTest::newRow("blank") << "   " << false << 0.0 << 0 << false;
    QTest::newRow("inner blank") << "12 34" << false << 0.0 << 0 << false;
    // A double keeps 15 significant decimal digits reliably. Sixteen could change in the file, so
    // such a text is left as it is; the next row has 13 + 2 = 15 and is still a number.
    QTest::newRow("sixteen digits stay text") << "1234567890123456" << false << 0.0 << 0 << false;
    QTest::newRow("fifteen digits") << "1234567890123.45" << true << 1234567890123.45 << 2 << false;
}

void ReportExportTest::numbersAsTheyAreWritten()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    const std::optional<ui::PlainNumber> read = ui::plainNumber(text);
    // Checked before the early return, so the rows that are not numbers are tested too.
    QCOMPARE(read.has_value(), number);
    if (!read)
        return;
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, zeroFilled);
    QCOMPARE(read->value, value);
    QCOMPARE(read->decimals, decimals);
    QCOMPARE(read->zeroFilled, zeroFilled);
}

// Two exports in a fixed order: the second depends on the folder the first one left behind.
void ReportExportTest::startFolderNameAndExtension()
{
    test::Fixture fixture;
    // The relative name used below must be resolved against the start folder without changing the
    // working directory, which the end of the test compares with this.
    const QString current = QDir::currentPath();
    QDir(fixture.folder()).mkdir("exportes");
    const QString folder = fixture.path("exportes");
    {
        ExportAnswers answers(ui::ExportFormat::Excel, {folder + "/gastos"});
        ui::ReportExport(costSite()).run(documentOf("cost"));
        QCOMPARE(answers.requests.size(), 1);
        const ui::FileRequest& asked = answers.requests.first();
        QCOMPARE(asked.kind, ui::FileRequest::Kind::Save);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Nothing has been exported yet, so the dialog opens in the documents folder, or in the
        // home folder if there is none. The site's own "c:\" is not used for it.
        QCOMPARE(ui::startFolderOf(asked), QDir(documents).exists() ? documents : QDir::homePath());
        QCOMPARE(asked.suggestedName, QStringLiteral("Gastos del período x fecha.xlsx"));
        QVERIFY(QFile::exists(folder + "/gastos.xlsx"));   // the extension added
    }
    {
        // The next export starts where the last one went; a blank title proposes "Listado".
        ExportAnswers answers(ui::ExportFormat::Word, {"porcentajes.DOCX"});
        ui::ReportExport(percentSite()).run(documentOf("cost"));
        QCOMPARE(ui::startFolderOf(answers.requests.first()), folder);
        QCOMPARE(answers.requests.first().suggestedName, QStringLiteral("Listado.docx"));
        // The extension is recognised in capitals, so no second one is added and the name stays as
        // typed.
        QVERIFY(QFile::exists(folder + "/porcentajes.DOCX"));   // a relative name in the start folder
        // No title and no heading row where there is none: the rows alone.
        const WordDocument word = readWord(folder + "/porcentajes.DOCX");
        QVERIFY(word.title.isEmpty());
        QCOMPARE(word.rows.size(), rowsOf("cost").size());
        QCOMPARE(word.rows.first().first(), rowsOf("cost").first().first());
    }
    QCOMPARE(filesIn(folder), (QStringList{"gastos.xlsx", "porcentajes.DOCX"}));
    QCOMPARE(QDir::currentPath(), current);
    QVERIFY(fixture.port().isEmpty());
}

// The format travels as an int and is turned back into the enum in the test. The flag picks the
// obstacle: a folder standing where the file should go, or a file standing where its folder should
// be.
void ReportExportTest::failureLeavesNothing_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("targetIsFolder");
    QTest::newRow("Excel, folder that is a file") << int(ui::ExportFormat::Excel) << false;
    QTest::newRow("Word, folder that is a file") << int(ui::ExportFormat::Word) << false;
    QTest::newRow("text, folder that is a file") << int(ui::ExportFormat::Text) << false;
    QTest::newRow("Excel, target that is a folder") << int(ui::ExportFormat::Excel) << true;
    QTest::newRow("Word, target that is a folder") << int(ui::ExportFormat::Word) << true;
}

void ReportExportTest::failureLeavesNothing()
{
    QFETCH(int, format);
    QFETCH(bool, targetIsFolder);
    test::Fixture fixture;
    const auto chosen = ui::ExportFormat(format);
    const QString extension = ui::formatExtension(chosen);
    QString target;
    if (targetIsFolder) {
        // A folder already has the name: it is neither replaced nor touched, and
        // refused as it is chosen.
        target = fixture.path("ocupado." + extension);
        // The inner folder gives the target some content, so the test can tell at the end that the
        // folder was not emptied or made again.
        QDir(fixture.folder()).mkpath("ocupado." + extension + "/dentro");
    } else {
        // Nobody, root included, can write into a folder that is a file.
        QFile blocker(fixture.path("bloqueo"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        target = fixture.path("bloqueo/salida." + extension);
    }
    // Taken after the obstacle is in place, so the comparison at the end shows only what the
    // export itself left.
    const QStringList before = filesIn(fixture.folder());
    ExportAnswers answers(chosen, {target});
    ui::ReportExport(comparativeSite()).run(documentOf("comparative"));
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    // The message has parts divided by "|": the heading, the path and the cause. A folder is
    // refused when it is chosen and says "grabar"; the other obstacle appears only on writing and
    // says "exportar".
    QVERIFY2(fixture.port().last().text.startsWith(
                 (targetIsFolder ? QStringLiteral("No se pudo grabar el archivo|%1|%1 no es un archivo sino una carpeta")
                                 : QStringLiteral("No se pudo exportar el listado|%1|"))
                     .arg(QDir::toNativeSeparators(target))),
             qPrintable(fixture.port().last().text));
    QVERIFY(fixture.port().last().text.section(u'|', 2).size() > 0);   // and why
    QCOMPARE(filesIn(fixture.folder()), before);
    if (targetIsFolder)
        QVERIFY(QDir(target + "/dentro").exists());
}

// Goes through the question twice, first with No and then with Yes, on the same old file. The
// message list keeps growing across both blocks, so the second count is 2.
void ReportExportTest::replacesOnlyAfterYes()
{
    test::Fixture fixture;
    const QString path = fixture.path("gastos.xlsx");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("anterior");
    old.close();

    // No goes back to the dialog; cancelled there, the old file stays as it was.
    fixture.port().answerNo();
    {
        // The empty second answer cancels the dialog that returns after No, so exactly two
        // requests are expected.
        ExportAnswers answers(ui::ExportFormat::Excel, {path, ""});
        ui::ReportExport(costSite()).run(documentOf("cost"));
        QCOMPARE(answers.requests.size(), 2);
    }
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(fixture.port().last().buttons, sys::Buttons::YesNo);
    QCOMPARE(fixture.port().last().icon, sys::Icon::Question);   // a question, not an error
    QVERIFY(fixture.port().last().text.contains(QDir::toNativeSeparators(path)));
    QCOMPARE(readText(path), QStringLiteral("anterior"));

    fixture.port().answerYes();
    {
        ExportAnswers answers(ui::ExportFormat::Excel, {fixture.path("gastos")});   // the extension makes the same name
        ui::ReportExport(costSite()).run(documentOf("cost"));
    }
    QCOMPARE(fixture.port().messages().size(), 2);
    QCOMPARE(readSheet(path).name, QStringLiteral("Gastos del período x fecha"));
    // Exactly one file with that name is left, so the Yes neither made a second copy beside it nor
    // left a working file under a similar name.
    QCOMPARE(filesIn(fixture.folder()).filter(QStringLiteral("gastos")), QStringList{"gastos.xlsx"});
}

void ReportExportTest::fullDiskKeepsTheFile_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("Excel") << int(ui::ExportFormat::Excel);
    QTest::newRow("Word") << int(ui::ExportFormat::Word);
    QTest::newRow("text") << int(ui::ExportFormat::Text);
}

// An export over a file on a full disk keeps the file that was there, leaves
// nothing behind and says the cause in Spanish.
void ReportExportTest::fullDiskKeepsTheFile()
{
    QFETCH(int, format);
    test::Fixture fixture;
    const auto chosen = ui::ExportFormat(format);
    const QString path = fixture.path("gastos." + ui::formatExtension(chosen));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("anterior");
    old.close();
    const QStringList before = filesIn(fixture.folder());
    fixture.port().answerYes();   // replace it
    {
        // Limited to this block, so the old file is read and the folder listed after it has gone.
        const test::FullDisk full;
        ExportAnswers answers(chosen, {path});
        ui::ReportExport(costSite()).run(documentOf("cost"));
    }
    QCOMPARE(readText(path), QStringLiteral("anterior"));
    QCOMPARE(filesIn(fixture.folder()), before);
    const QString said = fixture.port().last().text;
    // Start and end are checked apart: heading and path first, the translated cause last, with
    // room between them for details that vary with the format.
    QVERIFY2(said.startsWith(QStringLiteral("No se pudo exportar el listado|%1|").arg(QDir::toNativeSeparators(path))),
             qPrintable(said));
    QVERIFY2(said.endsWith(QStringLiteral(": El disco está lleno")), qPrintable(said));
}

void ReportExportTest::programFilesAreRefusedBeforeAsking_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a link to the settings file") << "Kelnmain.ini";
    QTest::newRow("a link to the database") << "dalmora.db";
}

// A name that reaches one of the program's files is refused with the reason before
// "¿Desea reemplazarlo?" is asked, and the dialog comes back.
void ReportExportTest::programFilesAreRefusedBeforeAsking()
{
    QFETCH(QString, name);
    test::Fixture fixture;
    // The name differs from the data row's "Kelnmain.ini" only in the case of its letters, so the
    // refusal must not depend on how the name is spelt.
    const sys::IniManager settings(QStringLiteral("kelnmain.INI"));
    QCOMPARE(TDPADRES.access().Records(), 0);   // the database is open
    const QString own = fixture.path(name);
    // Creates the file only if it is not there yet, so an existing one is not overwritten by the
    // test's own preparation.
    if (!QFile::exists(own)) {
        QFile file(own);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Sistema]\nVersion=5.5\n");
    }
    const QByteArray before = readText(own).toUtf8();
    // The link lies in another folder under a harmless name, so neither the chosen path nor its
    // name gives away the program file. Only following the link does.
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("listado.txt"));
    QVERIFY(QFile::link(own, chosen));
    {
        // The second answer is empty and cancels the dialog that returns after the refusal. Two
        // requests and a single message show that no question about replacing came in between.
        ExportAnswers answers(ui::ExportFormat::Text, {chosen, ""});
        ui::ReportExport(costSite()).run(documentOf("cost"));
        QCOMPARE(answers.requests.size(), 2);
    }
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    QCOMPARE(fixture.port().messages().size(), 1);
    QVERIFY2(fixture.port().last().text.contains(QStringLiteral("es del programa y no se puede reemplazar")),
             qPrintable(fixture.port().last().text));
    QCOMPARE(readText(own).toUtf8(), before);
}

// A name the user chose that is a link: one to the program's database (symbolic or
// hard) is refused with the reason and the database stays whole; one to another
// file is replaced by the new file, the other file left as it was.
void ReportExportTest::linksAreReplacedNeverWrittenThrough_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("link");
    // Four writers by three kinds of link make twelve rows. The wording of the link is read by the
    // test: its beginning selects a hard or symbolic link, its end the file it leads to.
    for (const char* suffix : {"pdf", "xlsx", "docx", "txt"})
        for (const char* link : {"symbolic to the database", "hard to the database", "symbolic to another file"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(suffix, link))) << suffix << link;
}

void ReportExportTest::linksAreReplacedNeverWrittenThrough()
{
    QFETCH(QString, suffix);
    QFETCH(QString, link);
    test::Fixture fixture;
    TDPADRES.clear();
    ZPA::NOMBRE = "Guardado";
    ZPA::ESTADO = "A";
    // Puts one record in the database, so the last checks can tell an intact file from one that
    // was emptied or created again.
    QCOMPARE(TDPADRES.access().Insert(), sys::Benign);
    const QString database = db::Store::instance().databasePath();
    const QString other = fixture.path("ajeno.txt");
    QFile otherFile(other);
    QVERIFY(otherFile.open(QIODevice::WriteOnly));
    otherFile.write("ajeno");
    otherFile.close();
    const bool toDatabase = link.endsWith(QLatin1String("database"));
    const QString target = fixture.path("salida." + suffix);
    // A hard link is a second name of the same file, with nothing to follow, so comparing resolved
    // paths would not reveal it. It needs the system call, because QFile::link makes a symbolic
    // one here.
    if (link.startsWith(QLatin1String("hard")))
        QCOMPARE(::link(QFile::encodeName(database).constData(), QFile::encodeName(target).constData()), 0);
    else
        QVERIFY(QFile::link(toDatabase ? database : other, target));

    QString reason;
    ui::ExportTable table;
    table.columns = {{"Detalle"}};
    table.rows = {{"Una línea"}};
    bool written = false;
    // The writers are called directly, without the dialog, so the refusal has to come from them as
    // well and not only from the step that checks the chosen name. The PDF writer takes the whole
    // document, the others a table.
    if (suffix == QLatin1String("pdf"))
        written = ui::writePdf(documentOf("cost"), target, &reason);
    else if (suffix == QLatin1String("xlsx"))
        written = ui::writeExcel(table, target, &reason);
    else if (suffix == QLatin1String("docx"))
        written = ui::writeWord(table, target, &reason);
    else
        written = ui::writeText(table, target, &reason);

    // Success is expected exactly when the link does not lead to the database.
    QCOMPARE(written, !toDatabase);
    if (toDatabase)
        QVERIFY2(reason.contains(QStringLiteral("es del programa")), qPrintable(reason));
    else
        QVERIFY(!QFileInfo(target).isSymLink() && QFileInfo(target).size() > 0);
    QCOMPARE(readText(other), QStringLiteral("ajeno"));
    QFile header(database);
    QVERIFY(header.open(QIODevice::ReadOnly));
    // An SQLite file starts with this text and a zero byte. Fifteen bytes are read to leave out
    // the zero.
    QCOMPARE(header.read(15), QByteArray("SQLite format 3"));
    header.close();
    // Closing first makes the count come from the file as it is on disk, not from a connection
    // opened before the export.
    db::Store::instance().close();
    QCOMPARE(TDPADRES.access().Records(), 1);
    QCOMPARE(filesIn(fixture.folder()).filter(QStringLiteral(".part")), QStringList());
}

// Cancels at each of the two windows in turn: the file dialog with an empty name, then the format
// window, after which the prepared file name must not even be asked for.
void ReportExportTest::cancelWritesNothing()
{
    test::Fixture fixture;
    const QStringList before = filesIn(fixture.folder());
    {
        ExportAnswers answers(ui::ExportFormat::Word, {""});
        ui::ReportExport(costSite()).run(documentOf("cost"));
        QCOMPARE(answers.requests.size(), 1);
    }
    {
        ExportAnswers answers(std::nullopt, {fixture.path("nunca.xlsx")});
        ui::ReportExport(costSite()).run(documentOf("cost"));
        QVERIFY(answers.requests.isEmpty());
    }
    QCOMPARE(filesIn(fixture.folder()), before);
    QVERIFY(fixture.port().isEmpty());
}

void ReportExportTest::formatWindow()
{
    ui::ExportFormatWindow all({ui::ExportFormat::Excel, ui::ExportFormat::Word, ui::ExportFormat::Text});
    QStringList texts;
    for (QRadioButton* choice : all.choices())
        texts << choice->text();
    QCOMPARE(texts, (QStringList{"Excel (.xlsx)", "Word (.docx)", "Texto ASCII (.txt)"}));
    // The first format offered is selected from the start, so accepting the window without
    // touching it gives Excel.
    QCOMPARE(all.chosen(), ui::ExportFormat::Excel);
    all.choices()[2]->click();
    QCOMPARE(all.chosen(), ui::ExportFormat::Text);

    ui::ExportFormatWindow two({ui::ExportFormat::Excel, ui::ExportFormat::Word});
    QCOMPARE(two.choices().size(), 2);
}

void ReportExportTest::previewOffersExportacion()
{
    test::Fixture fixture;
    // Names and values both rise with the code, so the row of a record in the sheet can be told
    // beforehand: "Padre 1" comes first and "Padre 3" last.
    for (int code = 1; code <= 3; ++code) {
        TDPADRES.clear();
        ZPA::NOMBRE = QStringLiteral("Padre %1").arg(code);
        ZPA::ESTADO = "A";
        ZPA::VALOR = db::Dec(code);
        QCOMPARE(TDPADRES.access().Insert(), Benign);
    }
    // A listing that prints its lines and adds a row for each.
    class Listing : public ui::ReportProcess {
    public:
        Listing() : ReportProcess(QStringLiteral("ListadoPadres"), TDPADRES, QStringLiteral("Padres"))
        {
            // Ordering by name fixes the row positions checked at the end.
            view().setOrder(&ZPA::PORNOMBRE);
            line_.field(0, 0, 40, ZPA::NOMBRE, QStringLiteral("@s30"));
        }

    protected:
        bool takeRecord() override
        {
            // Two outputs for each record: the printed line for the preview and the row of texts
            // for the export. The export sees only the second, so its cells must follow the order
            // of the site's columns.
            report().print(line_);
            report().addRow({ZPA::NOMBRE.get(), ui::Picture("@n-7.2").format(ZPA::VALOR)});
            return true;
        }

    private:
        // Initialised before the constructor's body, which uses it to add the field, and after the
        // base class, which report() belongs to.
        ui::Band& line_ = report().addBand(5);
    };

    // Without an export site the preview has no extra command and the process has no exporter.
    Listing plain;
    plain.run();
    QVERIFY(fixture.printing().lastCommands().isEmpty());
    QVERIFY(!plain.reportExport());

    Listing exported;
    ui::ExportSite site;
    site.columns = {{"Nombre", "@s30"}, {"Valor", "@n-7.2"}};
    site.language = "English";
    // The title is set after the site was handed over, through the exporter's own copy, so it is
    // taken into account when the export runs and not fixed earlier.
    exported.setExportSite(site).site().title = QStringLiteral("Padres");
    const QString path = fixture.path("padres.xlsx");
    ExportAnswers answers(ui::ExportFormat::Excel, {path});
    // Runs while the preview is showing, when the document exists. A failed QCOMPARE in here only
    // leaves the lambda, so the checks on the file below still run.
    fixture.printing().onPreview = [&fixture](const ui::ReportDocument& document) {
        const QList<ui::PreviewCommand> commands = fixture.printing().lastCommands();
        QCOMPARE(commands.size(), 1);
        QCOMPARE(commands.first().text, QStringLiteral("Exportacion"));
        commands.first().run(document);   // chosen while the preview is up
    };
    exported.run();
    // Removed once the run is over; it holds a reference to the fixture and is not meant for later
    // previews.
    fixture.printing().onPreview = {};
    QCOMPARE(exported.reportExport()->parameters().value(7), QStringLiteral("2EXCEL|WORD|"));
    const Sheet sheet = readSheet(path);
    // Row 0 is the title and row 1 the headings, so the three records take rows 2 to 4.
    QCOMPARE(sheet.cells.value({2, 0}).text, QStringLiteral("Padre 1"));
    QCOMPARE(sheet.cells.value({4, 1}).text, QStringLiteral("3"));
    // The value was formatted with two decimals by the picture, yet the sheet holds the number 3
    // and not the text.
    QVERIFY(sheet.cells.value({4, 1}).number);
    // One preview for the plain listing and one for the exported one; exporting from the preview
    // opens no other.
    QCOMPARE(fixture.printing().previews().size(), 2);
    QVERIFY(fixture.port().isEmpty());
}

KELN_TEST_MAIN(ReportExportTest)
#include "tst_report_export.moc"
