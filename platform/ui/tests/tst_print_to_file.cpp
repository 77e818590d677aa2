// Printing to a file, by both ways a file reaches the printer: the name typed in
// the printer dialog of the preview's "Print", and the shared printer left set to
// that file for the listings sent straight to the printer afterwards. The
// program's own files are never printed over, and a file the user chose is written
// whole or not at all.
#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/print_port.h"
#include "platform/ui/process.h"
#include "platform/ui/report.h"
#include "platform/ui/report_preview.h"
#include "testsupport/data_probe.h"
#include "testsupport/file_size_limit.h"
#include "testsupport/fixture.h"
#include "testsupport/modal_dialogs.h"
#include "testsupport/print_dialog.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <sys/stat.h>
#include <unistd.h>

namespace {

ui::ReportDocument listing()
{
    ui::Report report(QStringLiteral("Listado de prueba"));
    report.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    ui::Band& line = report.addBand(10);
    line.text(0, 0, 80, QStringLiteral("Una línea del listado"));
    report.print(line);
    report.finish();
    return report.document();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The database's bytes, read by another process: a read of this one's own would drop
// the locks it holds on the file.
QByteArray databaseBytes(const QString& folder)
{
    QTemporaryDir elsewhere;
    if (!test::copyDatabaseAlone(folder, elsewhere.path()))
        return "not copied";
    return contents(elsewhere.filePath(QStringLiteral("dalmora.db")));
}

QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
}

// A listing previewed, then printed with the preview's "Imprimir" into `file`, the
// question asked of a file that is there answered Yes: how many times it was
// asked, and whether the preview stayed open after it (as it does when nothing was
// printed). Qt's own question, asked after Qt opened the file to test it, never
// comes.
int printFromThePreview(test::Fixture& fixture, const QString& file, bool* stayedOpen = nullptr)
{
    int qtAsked = 0;
    QPointer<QTimer> qtsOwn = test::whenShown<QMessageBox>([&qtAsked](QMessageBox& box) {
        ++qtAsked;
        box.button(QMessageBox::Yes)->click();
    });
    fixture.port().answer({true});
    const qsizetype before = fixture.port().messages().size();
    test::whenShown<ui::ReportPreview>([&](ui::ReportPreview& preview) {
        test::whenShown<QPrintDialog>([&](QPrintDialog& dialog) { test::printToFileFrom(dialog, file); });
        preview.printAction()->trigger();
        if (stayedOpen)
            *stayedOpen = preview.isVisible();
    });
    ui::DialogPrintPort().preview(listing(), {});
    delete qtsOwn.data();
    [&] { QCOMPARE(qtAsked, 0); }();
    int asked = 0;
    for (qsizetype i = before; i < fixture.port().messages().size(); ++i)
        asked += fixture.port().messages().at(i).text.contains(QStringLiteral("¿Desea reemplazarlo?")) ? 1 : 0;
    return asked;
}

// "Guardar PDF" of the preview of the pages into the file, answering "Sí" to
// "¿Desea reemplazarlo?".
void savePdfFromThePreview(test::Fixture& fixture, const ui::ReportDocument& document, const QString& file)
{
    ui::setFileChooser([&file](const ui::FileRequest&) { return file; });
    fixture.port().answer({true});
    test::whenShown<ui::ReportPreview>([&](ui::ReportPreview& preview) {
        for (QAction* action : preview.toolBar()->actions())
            if (action->text() == QLatin1String("Guardar PDF"))
                action->trigger();
    });
    ui::DialogPrintPort().preview(document, {});
    ui::setFileChooser({});
}

// The printer of the run, set to print into a file of no importance, and back to
// the system's printer when the test ends.
struct PrinterOnAFile {
    explicit PrinterOnAFile(const QString& file)
    {
        ui::printer().setOutputFormat(QPrinter::PdfFormat);
        ui::printer().setOutputFileName(file);
    }
    ~PrinterOnAFile()
    {
        ui::printer().setOutputFileName(QString());
        ui::printer().setOutputFormat(QPrinter::NativeFormat);
    }
};

} // namespace

class PrintToFileTest : public QObject {
    Q_OBJECT
private slots:
    void neverOverTheProgramsFiles_data();
    void neverOverTheProgramsFiles();
    void theChosenFileIsWrittenWhole_data();
    void theChosenFileIsWrittenWhole();
    void noFileAtTheNameIsRefused_data();
    void noFileAtTheNameIsRefused();
    void aRefusedWriteKeepsTheOldFile_data();
    void aRefusedWriteKeepsTheOldFile();
    void aLongPdfCanBeCancelled();
    void printerDialogsSayTheListingsMarginsGovern_data();
    void printerDialogsSayTheListingsMarginsGovern();
};

void PrintToFileTest::neverOverTheProgramsFiles_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("name");
    for (const char* way : {"the preview's Print", "a listing sent to a printer set to the file"})
        for (const char* name : {"the database", "a hard link to it", "a symbolic link to it"})
            QTest::addRow("%s, %s", way, name) << QString::fromLatin1(way) << QString::fromLatin1(name);
}

// The name is refused with the reason, by the printer dialog where one is open
// (before Qt's own check opens the file) and by the printing itself where the
// printer was left set to the file; the database stays byte for byte as it was,
// with its locks, and its records read as before.
void PrintToFileTest::neverOverTheProgramsFiles()
{
    QFETCH(QString, way);
    QFETCH(QString, name);
    test::Fixture fixture;
    TDPADRES.clear();
    ZPA::NOMBRE = "Guardado";
    ZPA::ESTADO = "A";
    QCOMPARE(TDPADRES.access().Insert(), sys::Benign);
    const QString database = db::Store::instance().databasePath();
    QString target = database;
    if (name == QLatin1String("a hard link to it")) {
        target = fixture.path(QStringLiteral("copia.pdf"));
        QCOMPARE(::link(QFile::encodeName(database).constData(), QFile::encodeName(target).constData()), 0);
    } else if (name == QLatin1String("a symbolic link to it")) {
        target = fixture.path(QStringLiteral("enlace.pdf"));
        QVERIFY(QFile::link(database, target));
    }
    const QByteArray before = databaseBytes(fixture.folder());

    if (way == QLatin1String("the preview's Print")) {
        PrinterOnAFile printerOnAFile(fixture.path(QStringLiteral("antes.pdf")));
        printFromThePreview(fixture, target);
    } else {
        PrinterOnAFile printerOnAFile(target);
        ui::DialogPrintPort().print(listing());
    }

    QVERIFY(databaseBytes(fixture.folder()) == before);
    QCOMPARE(test::locksOnData(fixture.folder()), QStringLiteral("held held"));
    QCOMPARE(leftovers(fixture.folder()), QStringList());
    QCOMPARE(fixture.port().messages().size(), 1);
    QVERIFY2(fixture.port().last().text.startsWith(QStringLiteral("No se pudo grabar el archivo|")),
             qPrintable(fixture.port().last().text));
    QVERIFY2(fixture.port().last().text.contains(QStringLiteral("es del programa")),
             qPrintable(fixture.port().last().text));
    db::Store::instance().close();
    QCOMPARE(TDPADRES.access().Records(), 1);
}

void PrintToFileTest::theChosenFileIsWrittenWhole_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("name");
    for (const char* way : {"the preview's Print", "a listing sent to a printer set to the file"})
        for (const char* name : {"a new file", "a file that is there", "a symbolic link to another file", "a broken link"})
            QTest::addRow("%s, %s", way, name) << QString::fromLatin1(way) << QString::fromLatin1(name);
}

// A file the user chose is printed into a file beside it that then takes its name:
// the old one is replaced whole, a link there is replaced and what it pointed to
// stays as it was, and nothing is left behind. The printer dialog still asks its
// question before it takes a file that is there, or a link.
void PrintToFileTest::theChosenFileIsWrittenWhole()
{
    QFETCH(QString, way);
    QFETCH(QString, name);
    test::Fixture fixture;
    const QString target = fixture.path(QStringLiteral("hojas.pdf"));
    const QString other = fixture.path(QStringLiteral("ajeno.txt"));
    writeFile(other, "ajeno");
    QTemporaryDir elsewhere;   // where a broken link leads
    const QString nowhere = QDir(elsewhere.path()).filePath(QStringLiteral("nada.pdf"));
    if (name == QLatin1String("a file that is there"))
        writeFile(target, "anterior");
    else if (name == QLatin1String("a symbolic link to another file"))
        QVERIFY(QFile::link(other, target));
    else if (name == QLatin1String("a broken link"))
        QVERIFY(QFile::link(nowhere, target));

    if (way == QLatin1String("the preview's Print")) {
        PrinterOnAFile printerOnAFile(fixture.path(QStringLiteral("antes.pdf")));
        QCOMPARE(printFromThePreview(fixture, target), name == QLatin1String("a new file") ? 0 : 1);
        QCOMPARE(ui::printer().outputFileName(), target);   // the listings printed next go there too
    } else {
        PrinterOnAFile printerOnAFile(target);
        ui::DialogPrintPort().print(listing());
    }

    for (const QString& said : fixture.port().texts())   // nothing but the question
        QVERIFY2(said.endsWith(QStringLiteral("¿Desea reemplazarlo?")), qPrintable(said));
    QVERIFY(!QFileInfo(target).isSymLink());
    QVERIFY(contents(target).startsWith("%PDF"));
    QCOMPARE(contents(other), QByteArray("ajeno"));
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(leftovers(fixture.folder()), QStringList());
}

void PrintToFileTest::noFileAtTheNameIsRefused_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("what");
    for (const char* way : {"Guardar PDF", "the preview's Print", "a listing sent to a printer set to the file"})
        for (const char* what : {"a pipe", "a folder"})
            QTest::addRow("%s, %s", way, what) << QString::fromLatin1(way) << QString::fromLatin1(what);
}

// A pipe (or a folder) at the name is refused with what it is before anything opens
// it, the printer dialog's own test of the name included: nothing waits for a
// reader that never comes, the preview that printed nothing stays open.
void PrintToFileTest::noFileAtTheNameIsRefused()
{
    QFETCH(QString, way);
    QFETCH(QString, what);
    test::Fixture fixture;
    const QString target = fixture.path(QStringLiteral("hojas.pdf"));
    if (what == QLatin1String("a pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(target));
    if (way == QLatin1String("Guardar PDF")) {
        // the picker asks again once the name is refused: the user gives up
        int asked = 0;
        ui::setFileChooser([&](const ui::FileRequest&) { return asked++ == 0 ? target : QString(); });
        test::whenShown<ui::ReportPreview>([&](ui::ReportPreview& preview) {
            for (QAction* action : preview.toolBar()->actions())
                if (action->text() == QLatin1String("Guardar PDF"))
                    action->trigger();
        });
        ui::DialogPrintPort().preview(listing(), {});
        ui::setFileChooser({});
        QCOMPARE(asked, 2);
    } else if (way == QLatin1String("the preview's Print")) {
        PrinterOnAFile printerOnAFile(fixture.path(QStringLiteral("antes.pdf")));
        bool stayedOpen = false;
        QCOMPARE(printFromThePreview(fixture, target, &stayedOpen), 0);
        QVERIFY(stayedOpen);
    } else {
        PrinterOnAFile printerOnAFile(target);
        ui::DialogPrintPort().print(listing());
    }
    QCOMPARE(leftovers(fixture.folder()), QStringList());
    QVERIFY(!fixture.port().isEmpty());
    const QString told = fixture.port().last().text;
    QVERIFY2(told.startsWith(QStringLiteral("No se pudo grabar el archivo|")), qPrintable(told));
    QVERIFY2(told.contains(what == QLatin1String("a pipe") ? QStringLiteral("no es un archivo sino una tubería (FIFO)")
                                                           : QStringLiteral("no es un archivo sino una carpeta")),
             qPrintable(told));
}

void PrintToFileTest::aRefusedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("way");
    for (const char* way : {"Guardar PDF", "the preview's Print", "a listing sent to a printer set to the file"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

// The disk takes only part of the pages (as a full one does): the file that was
// there stays as it was, nothing is left beside it, the user is told why, and a
// preview that printed nothing stays open.
void PrintToFileTest::aRefusedWriteKeepsTheOldFile()
{
    QFETCH(QString, way);
    test::Fixture fixture;
    const QString target = fixture.path(QStringLiteral("gastos.pdf"));
    writeFile(target, "anterior");
    bool stayedOpen = false;
    {
        const test::FileSizeLimit smallDisk(1000);
        if (way == QLatin1String("Guardar PDF")) {
            savePdfFromThePreview(fixture, listing(), target);
        } else if (way == QLatin1String("the preview's Print")) {
            PrinterOnAFile printerOnAFile(fixture.path(QStringLiteral("antes.pdf")));
            printFromThePreview(fixture, target, &stayedOpen);
            QVERIFY(stayedOpen);
        } else {
            PrinterOnAFile printerOnAFile(target);
            ui::DialogPrintPort().print(listing());
        }
    }
    QCOMPARE(contents(target), QByteArray("anterior"));
    QCOMPARE(leftovers(fixture.folder()), QStringList());
    QVERIFY(!fixture.port().isEmpty());
    const QString told = fixture.port().last().text;
    QVERIFY2(told.startsWith(QStringLiteral("No se pudo grabar el archivo|%1|El archivo es demasiado grande para el disco")
                                 .arg(QDir::toNativeSeparators(target))),
             qPrintable(told));
}

// "Guardar PDF" of many pages shows the page being written; "Cancelar" stops it
// with the file that was there as it was, nothing beside it and nothing to tell.
void PrintToFileTest::aLongPdfCanBeCancelled()
{
    test::Fixture fixture;
    const QString target = fixture.path(QStringLiteral("bitacora.pdf"));
    writeFile(target, "anterior");
    ui::Report report(QStringLiteral("Bitácora"));
    ui::Band& line = report.addBand(10);
    line.text(0, 0, 80, QStringLiteral("Una hoja"));
    for (int page = 0; page < 400; ++page) {
        report.print(line);
        report.newPage();
    }
    report.finish();
    QString shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* progress = qobject_cast<ui::ProgressWindow*>(QApplication::activeModalWidget())) {
            shown = progress->userText()->text();
            progress->cancelButton()->click();
        }
    });
    watch.start(1);
    savePdfFromThePreview(fixture, report.document(), target);
    QVERIFY2(shown.startsWith(QStringLiteral("Hoja ")) && shown.endsWith(QStringLiteral(" de 400")), qPrintable(shown));
    QCOMPARE(contents(target), QByteArray("anterior"));
    QCOMPARE(leftovers(fixture.folder()), QStringList());
    QCOMPARE(fixture.port().messages().size(), 1);   // the question alone
}

// Both printer dialogs (the preview's "Imprimir" and the printer's set-up) say that
// the margins typed in the printer's properties change nothing: every listing
// prints on the whole paper with its own.
void PrintToFileTest::printerDialogsSayTheListingsMarginsGovern_data()
{
    QTest::addColumn<bool>("fromThePreview");
    QTest::newRow("the preview's print") << true;
    QTest::newRow("the printer's set-up") << false;
}

void PrintToFileTest::printerDialogsSayTheListingsMarginsGovern()
{
    QFETCH(bool, fromThePreview);
    test::Fixture fixture;
    QString said;
    const auto look = [&said](QPrintDialog& dialog) {
        if (const auto* note = dialog.findChild<QLabel*>(QStringLiteral("ownLayoutNote")); note && note->isVisible())
            said = note->text();
        dialog.reject();
    };
    if (fromThePreview) {
        test::whenShown<ui::ReportPreview>([&](ui::ReportPreview& preview) {
            test::whenShown<QPrintDialog>(look);
            preview.printAction()->trigger();
            preview.reject();
        });
        ui::DialogPrintPort().preview(listing(), {});
    } else {
        test::whenShown<QPrintDialog>(look);
        QPrinter printer;
        QVERIFY(!ui::DialogPrintPort().setupPrinter(printer));
    }
    QCOMPARE(said, ui::kOwnLayoutNote);
    QVERIFY(said.contains(QStringLiteral("márgenes")));
}

KELN_TEST_MAIN(PrintToFileTest)
#include "tst_print_to_file.moc"
