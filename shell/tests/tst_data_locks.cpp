// The program's locks on its database against everything that lists, probes or
// previews files. On POSIX, closing any descriptor of a file drops every lock the
// process holds on it: a picker that opened the database files to sniff their types
// made another program take itself for the last user of the database, fold the log
// in and delete it, and the records saved afterwards went to a deleted file. Each
// case asks the system, from another process, whether this process still holds its
// locks.
#include "shell/copy_window.h"
#include "shell/wallpaper_area.h"
#include "testsupport/test_main.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/open_with.h"
#include "platform/sys/own_files.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/print_port.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report.h"
#include "platform/ui/report_preview.h"
#include "testsupport/data_probe.h"
#include "testsupport/fixture.h"
#include "testsupport/modal_dialogs.h"
#include "testsupport/window_script.h"
#include "testsupport/write_opens.h"

#include <QSignalSpy>
#include <QTest>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QPrintDialog>
#include <QPrinter>

using test::whenShown;

namespace {

const QString kHeld = QStringLiteral("held held");

void trigger(QWidget& window, const QString& text)
{
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == text)
            return action->trigger();
    QFAIL(qPrintable(QStringLiteral("no action \"%1\"").arg(text)));
}

// What a file dialog shows of the folder it is looking into.
QStringList shownIn(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    return names;
}

struct Seen {
    QString start;        // the folder the picker opened in
    QStringList listed;   // what it showed of the folder looked into
    QString locks;        // the locks on the data meanwhile
};

// Takes an open file dialog into `folder` and waits until it has read the folder
// whole and shows `entry`, the way a user looking in would.
void lookInto(QFileDialog& dialog, const QString& folder, const QString& entry, const QString& data, Seen& seen)
{
    seen.start = dialog.directory().path();
    auto* files = dialog.findChild<QFileSystemModel*>();
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    dialog.setDirectory(folder);
    const bool read = QTest::qWaitFor([&] {
        for (const QList<QVariant>& signal : std::as_const(loaded))
            if (QDir::cleanPath(signal.value(0).toString()) == QDir::cleanPath(folder))
                return shownIn(dialog).contains(entry);
        return false;
    }, 10000);
    if (!read)
        qWarning() << "the dialog did not show" << folder << "whole:" << loaded << shownIn(dialog);
    seen.listed = shownIn(dialog);
    seen.locks = test::locksOnData(data);
}

// The browse button of the printer's "print to file", as a user would take it.
void browseFromPrinterDialog(QPrintDialog& printDialog, const QString& folder, const QString& entry,
                             const QString& data, Seen& seen)
{
    whenShown<QFileDialog>([&](QFileDialog& d) { lookInto(d, folder, entry, data, seen); });
    auto* browse = printDialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    QVERIFY(browse);
    browse->click();
}

class DataLocksTest : public QObject {
    Q_OBJECT
private slots:
    // The pickers here are Qt's own file dialog, looked into as a user would.
    void init() { ui::setFileChooser(ui::fileDialog); }
    void cleanup() { ui::setFileChooser({}); }
    void locksOutliveEveryPickerAndPreview_data();
    void locksOutliveEveryPickerAndPreview();
    void pickersStartAwayFromTheData_data();
    void pickersStartAwayFromTheData();
    void savedRecordsOutliveTheBoatPhotoPicker();
    void qtsDialogsKeepNothingOfTheirOwn();
};

void DataLocksTest::locksOutliveEveryPickerAndPreview_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("onData");
    for (const char* kind : {"file picker", "folder picker", "save as PDF from the preview", "printer set-up",
                             "printing from the preview", "picture box", "wallpaper", "open with its program",
                             "picture in a report"}) {
        QTest::addRow("%s, data folder", kind) << QString::fromLatin1(kind) << true;
        QTest::addRow("%s, folder of images", kind) << QString::fromLatin1(kind) << false;
    }
}

void DataLocksTest::locksOutliveEveryPickerAndPreview()
{
    QFETCH(QString, kind);
    QFETCH(bool, onData);
    test::Fixture fixture;
    // The program at work: records saved, the scratch database attached.
    TIPBARCO.clear();
    TIP::DESCRIPCION = "Lancha";
    QCOMPARE(Access::TIPBARCO.Insert(), sys::Benign);
    GLO::TEMPORAL = "temporal.tps";
    QCOMPARE(Access::TEMPORAL.Open(), sys::Benign);
    TMP::DESCRIPCION = "renglón";
    QCOMPARE(Access::TEMPORAL.Insert(), sys::Benign);
    const QString data = fixture.folder();
    QVERIFY(QDir(data).mkdir(QStringLiteral("bitacora")));
    QTemporaryDir images;
    QVERIFY(QDir(images.path()).mkdir(QStringLiteral("viejas")));
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(images.filePath(QStringLiteral("casco.png"))));
    QVERIFY(picture.save(images.filePath(QStringLiteral("vela.jpg"))));
    QCOMPARE(test::locksOnData(data), kHeld);

    const QString folder = onData ? data : images.path();
    const QString entry = onData ? QStringLiteral("bitacora") : QStringLiteral("viejas");
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files << QDir(folder).filePath(name);
    QVERIFY(files.size() >= (onData ? 4 : 2));   // the database, its two journals, the scratch file

    Seen seen;
    ui::DialogPrintPort dialogs;
    if (kind == QLatin1String("file picker")) {
        whenShown<QFileDialog>([&](QFileDialog& d) { lookInto(d, folder, entry, data, seen); });
        ui::chooseFile({});
    } else if (kind == QLatin1String("folder picker")) {
        shell::LocationField field;
        field.show();
        whenShown<QFileDialog>([&](QFileDialog& d) { lookInto(d, folder, entry, data, seen); });
        test::click(field, QStringLiteral("..."));
    } else if (kind == QLatin1String("save as PDF from the preview")) {
        whenShown<ui::ReportPreview>([&](ui::ReportPreview& preview) {
            whenShown<QFileDialog>([&](QFileDialog& d) { lookInto(d, folder, entry, data, seen); });
            trigger(preview, QStringLiteral("Guardar PDF"));
        });
        dialogs.preview(ui::ReportDocument{}, {});
    } else if (kind == QLatin1String("printer set-up")) {
        whenShown<QPrintDialog>([&](QPrintDialog& d) { browseFromPrinterDialog(d, folder, entry, data, seen); });
        QPrinter printer;
        dialogs.setupPrinter(printer);
    } else if (kind == QLatin1String("printing from the preview")) {
        whenShown<ui::ReportPreview>([&](ui::ReportPreview& preview) {
            whenShown<QPrintDialog>([&](QPrintDialog& d) { browseFromPrinterDialog(d, folder, entry, data, seen); });
            trigger(preview, QStringLiteral("Imprimir"));
        });
        dialogs.preview(ui::ReportDocument{}, {});
    } else if (kind == QLatin1String("picture box")) {
        ui::ImageBox box;
        for (const QString& file : std::as_const(files))
            box.showFile(file);
        QCOMPARE(box.hasPicture(), !onData);   // the last of the images shows
    } else if (kind == QLatin1String("wallpaper")) {
        shell::WallpaperArea area;
        for (const QString& file : std::as_const(files)) {
            area.setPicture(file);
            area.waitForPicture();
        }
    } else if (kind == QLatin1String("open with its program")) {
        QStringList opened;
        sys::setDocumentOpener([&](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
        for (const QString& file : std::as_const(files))
            sys::openWithAssociatedProgram(file, {});
        sys::setDocumentOpener({});
        for (const QString& file : std::as_const(opened))
            QVERIFY2(!sys::isOwnFile(file), qPrintable(file));   // the program's files are no documents
    } else if (kind == QLatin1String("picture in a report")) {
        ui::Report report(QStringLiteral("Fotos"));
        for (const QString& file : std::as_const(files)) {
            ui::Band& band = report.addBand(20);
            band.image(0, 0, 20, 20, [file] { return file; });
            report.print(band);
        }
        report.finish();
    } else {
        QFAIL("no such kind");
    }

    if (kind.contains(QLatin1String("picker")) || kind.contains(QLatin1String("print"))
        || kind.contains(QLatin1String("PDF"))) {
        QVERIFY2(seen.listed.contains(entry), qPrintable(seen.listed.join(QLatin1Char(','))));
        for (const char* own : {"dalmora.db", "dalmora.db-wal", "dalmora.db-shm", "temporal.tps"})
            QVERIFY2(!seen.listed.contains(QLatin1String(own)), own);
        QCOMPARE(seen.locks, kHeld);
    }
    QCOMPARE(test::locksOnData(data), kHeld);
}

void DataLocksTest::pickersStartAwayFromTheData_data()
{
    QTest::addColumn<QString>("current");       // the field's value
    QTest::addColumn<QString>("startFolder");   // the request's folder of the data folder
    QTest::addColumn<QString>("made");          // folders there are (of the data folder, or ~ for home)
    QTest::addColumn<QString>("expected");
    QTest::newRow("the folder of the field's file") << "~/fotos/casco.jpg" << "bitacora/" << "bitacora ~/fotos ~/Pictures"
                                                    << "~/fotos";
    QTest::newRow("a file of the data folder: bitacora") << "casco.jpg" << "bitacora/" << "bitacora ~/Pictures"
                                                         << "bitacora";
    QTest::newRow("a folder that is gone: bitacora") << "~/borrada/casco.jpg" << "bitacora/" << "bitacora"
                                                     << "bitacora";
    QTest::newRow("no bitacora: the pictures") << "" << "bitacora/" << "~/Pictures" << "~/Pictures";
    QTest::newRow("neither: the home folder") << "" << "bitacora/" << "" << "~";
}

// A picker never opens in the data folder, whatever the field holds.
void DataLocksTest::pickersStartAwayFromTheData()
{
    QFETCH(QString, current);
    QFETCH(QString, startFolder);
    QFETCH(QString, made);
    QFETCH(QString, expected);
    test::Fixture fixture;
    QTemporaryDir home;
    const QByteArray usualHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto restore = qScopeGuard([&] { qputenv("HOME", usualHome); });
    const auto place = [&](QString path) {
        return path.startsWith(u'~') ? home.path() + path.mid(1) : fixture.path(path);
    };
    for (const QString& folder : made.split(u' ', Qt::SkipEmptyParts))
        QVERIFY(QDir().mkpath(place(folder)));

    ui::FileRequest request;
    request.current = current.startsWith(u'~') ? place(current) : current;
    request.startFolder = startFolder;
    QCOMPARE(ui::startFolderOf(request), QDir::cleanPath(place(expected)));
}

// Saved records survive a file picker: add a boat type, open the photo picker of a
// new boat and leave it, add another; an outside program reads the data; a third
// type is added; the program ends and starts again, and the third is there.
void DataLocksTest::savedRecordsOutliveTheBoatPhotoPicker()
{
    test::Fixture fixture;
    // A new user: no "bitacora" yet, a photo in the pictures folder.
    QTemporaryDir home;
    const QByteArray usualHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto restore = qScopeGuard([&] { qputenv("HOME", usualHome); });
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Pictures")));
    QImage photo(16, 16, QImage::Format_RGB32);
    photo.fill(Qt::white);
    QVERIFY(photo.save(home.filePath(QStringLiteral("Pictures/alondra.bmp"))));
    test::WindowScript script;
    const auto addType = [&](const QString& name) {
        GLOBALREQUEST = sys::InsertRecord;
        script.then(QStringLiteral("UpdateTipBarco"), [&](ui::Window& w) {
            test::type(static_cast<ui::FormWindow&>(w), TIP::DESCRIPCION, name);
            test::click(w, QStringLiteral("OK"));
        });
        ui::callProcedure(QStringLiteral("UpdateTipBarco"));
    };
    const QString types = QStringLiteral("SELECT DESCRIPCION FROM TIPBARCO ORDER BY _row");

    addType(QStringLiteral("T1"));
    bool pickerShown = false;
    script.then(QStringLiteral("BrowseBarcos"), [&](ui::Window& list) {
        script.then(QStringLiteral("UpdateBarcos"), [&](ui::Window& w) {
            auto& form = static_cast<ui::FormWindow&>(w);
            whenShown<QFileDialog>([&](QFileDialog& picker) {
                // as long as a user takes to look at what it lists
                pickerShown = true;
                auto* files = picker.findChild<QFileSystemModel*>();
                const bool listed = QTest::qWaitFor(
                    [&] { return files->rowCount(files->index(picker.directory().absolutePath())) > 0; }, 3000);
                if (!listed)
                    qWarning() << "the picker lists nothing in" << picker.directory().absolutePath();
                QTest::keyClick(&picker, Qt::Key_Escape);
            });
            ui::FieldControl* photo = form.control(BAR::FOTO);
            QVERIFY(photo);
            QTest::mouseClick(photo->widget()->parentWidget()->findChild<QPushButton*>(), Qt::LeftButton);
            QTest::keyClick(&form, Qt::Key_Escape);
        });
        test::click(list, QStringLiteral("&Agregar"));
    });
    ui::callProcedure(QStringLiteral("BrowseBarcos"));
    QVERIFY(pickerShown);
    addType(QStringLiteral("T2"));
    QCOMPARE(test::readFromOutside(fixture.folder(), types), (QStringList{"T1", "T2"}));
    addType(QStringLiteral("T3"));
    QCOMPARE(test::readFromOutside(fixture.folder(), types), (QStringList{"T1", "T2", "T3"}));
    KELN_VERIFY_WINDOWS(script);

    // "Salir", and a start again
    db::Store::instance().close();
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("dalmora.db-wal"))));
    QCOMPARE(test::readFromOutside(fixture.folder(), types), (QStringList{"T1", "T2", "T3"}));
    QCOMPARE(Access::TIPBARCO.Records(), 3);
}

} // namespace

// Qt's file dialog keeps what it saw (the last folder, a history) in a settings
// file of the user's, beside a lock it would wait on for ever were it a pipe:
// used by the program, it writes nothing of its own anywhere.
void DataLocksTest::qtsDialogsKeepNothingOfTheirOwn()
{
    test::Fixture fixture;
    QVERIFY(test::WriteOpens::works());
    test::WriteOpens written;
    for (const auto kind : {ui::FileRequest::Kind::Open, ui::FileRequest::Kind::Save, ui::FileRequest::Kind::Folder}) {
        test::whenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        ui::FileRequest request;
        request.kind = kind;
        request.title = QStringLiteral("Guardar PDF");
        QCOMPARE(ui::fileDialog(request), QString());
    }
    QStringList outside = written.paths();
    outside.removeIf([&fixture](const QString& path) { return path.startsWith(fixture.folder() + u'/'); });
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));
}

KELN_TEST_MAIN(DataLocksTest)
#include "tst_data_locks.moc"
