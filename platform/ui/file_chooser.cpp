#include "file_chooser.h"
#include "unanswered_dialog.h"
#include "window_placement.h"

#include "platform/sys/data_folder.h"
#include "platform/sys/kept_paths.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/message_port.h"
#include "platform/sys/own_files.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QSortFilterProxyModel>
#include <QStringList>

namespace ui {
namespace {

FileChooser& chooser()
{
    static FileChooser c;
    return c;
}

// Types and icons told by the file's name alone: Qt's own provider reads every file
// it lists to recognise its type.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        const QMimeType type = mimeTypes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        QIcon themed = QIcon::fromTheme(type.iconName());
        if (themed.isNull())
            themed = QIcon::fromTheme(type.genericIconName());
        return themed.isNull() ? icon(File) : themed;
    }

    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);   // folders and drives: never read
        const QMimeType type = mimeTypes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    QMimeDatabase mimeTypes_;
};

QAbstractFileIconProvider& nameOnlyIcons()
{
    static NameOnlyIconProvider provider;
    return provider;
}

// The program's own files are no choice for the user: they never show.
class OwnFilesHidden final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        return !files || !sys::isOwnFileName(files->filePath(files->index(row, 0, parent)));
    }
};

// Qt's file dialog keeps what it saw (its history, the last folder, its side bar)
// in a settings file of the user's own, "QtProject.conf" of the user's settings
// folder, read as it opens and written, beside a lock it waits on, as it closes: a
// pipe at either name would hold the program for ever. The program starts each
// picker where it chooses, and lets Qt's dialogs keep nothing: their settings go
// to a place where no file can be, read or made.
void keepNothingOfQtsDialogs()
{
    static const bool redirected = [] {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
        return true;
    }();
    Q_UNUSED(redirected);
}

bool sameFolder(const QString& a, const QString& b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString fileDialog(const FileRequest& request)
{
    QStringList filters;
    for (const auto& [description, pattern] : request.filters)
        filters << QStringLiteral("%1 (%2)").arg(description, pattern);
    const QString folder = startFolderOf(request);
    // Built over a folder that is never the data folder, so that not even what the
    // dialog lists before it is guarded touches the program's files.
    QWidget* caller = callingWindow();
    QWidget* owner = request.parent ? request.parent : caller;
    QFileDialog dialog(owner, request.title, folder, filters.join(QLatin1String(";;")));
    guardFileDialog(dialog);
    // Over the window that asked, also when it is a window of the frame that owns
    // the picker (Qt would centre it on the whole frame).
    placeOver(&dialog, caller && owner && caller->window() == owner->window() ? caller : owner);
    dialog.setDirectory(folder);
    switch (request.kind) {
    case FileRequest::Kind::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileRequest::Kind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The dialog would ask before the extension is added: chooseFile asks of the final name.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!request.suggestedName.isEmpty())
            dialog.selectFile(request.suggestedName);
        break;
    case FileRequest::Kind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString startFolderOf(const FileRequest& request)
{
    const QString data = sys::dataFolder();
    QStringList candidates;
    const QString current = request.current.trimmed();
    if (!current.isEmpty()) {
        const QString path = sys::fileNamedBy(current);
        candidates << (request.kind == FileRequest::Kind::Folder ? path : QFileInfo(path).absolutePath());
    }
    if (!request.startFolder.isEmpty())
        candidates << QDir(data).filePath(request.startFolder);
    candidates << QStandardPaths::writableLocation(request.fallback) << QDir::homePath();
    for (const QString& folder : std::as_const(candidates))
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !sameFolder(folder, data))
            return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return QDir::rootPath();
}

QString chooseFile(const FileRequest& request)
{
    const auto ask = [](const FileRequest& r) {
        if (chooser())
            return chooser()(r);
        static const char* const kinds[] = {"to open a file", "to save a file", "to choose a folder"};
        const QString title = r.title.isEmpty() ? QStringLiteral("(untitled)") : QStringLiteral("\"%1\"").arg(r.title);
        if (takenByGuard(QStringLiteral("file dialog %1 (%2)").arg(title, QLatin1String(kinds[int(r.kind)]))))
            return QString();
        return fileDialog(r);
    };
    if (request.kind != FileRequest::Kind::Save)
        return ask(request);
    const QDir folder(startFolderOf(request));
    FileRequest again = request;
    for (;;) {
        QString path = ask(again);
        if (path.isEmpty())
            return {};
        path = folder.absoluteFilePath(path);
        if (!request.suffix.isEmpty() && QFileInfo(path).suffix().compare(request.suffix, Qt::CaseInsensitive) != 0)
            path += u'.' + request.suffix;
        // The program's own files are refused before anything is asked of them.
        if (QString reason; !sys::mayReplace(path, &reason)) {
            tellNotWritten(path, reason, request.title);
        } else if (!request.confirmOverwrite || !QFileInfo::exists(path)) {
            return path;
        } else if (sys::ask(QStringLiteral("El archivo %1 ya existe.|¿Desea reemplazarlo?").arg(QDir::toNativeSeparators(path)),
                     request.title)) {
            return path;
        }
        again.current = path;
        again.suggestedName = QFileInfo(path).fileName();
    }
}

void setFileChooser(FileChooser c)
{
    chooser() = std::move(c);
}

void guardFileDialog(QFileDialog& dialog)
{
    keepNothingOfQtsDialogs();
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&nameOnlyIcons());
    dialog.setProxyModel(new OwnFilesHidden(&dialog));
}

void guardPrintDialog(QPrintDialog& dialog)
{
    keepNothingOfQtsDialogs();   // its "..." opens Qt's own file dialog
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!name)
        return;
    // Its completion lists every folder typed with Qt's own icon provider.
    name->setCompleter(nullptr);
    qDeleteAll(name->findChildren<QFileSystemModel*>());

    FileRequest request;
    request.kind = FileRequest::Kind::Save;
    request.fallback = QStandardPaths::DocumentsLocation;
    const QFileInfo proposed(name->text());
    if (name->text().isEmpty() || sameFolder(proposed.absolutePath(), sys::dataFolder()))
        name->setText(QDir(startFolderOf(request))
                          .filePath(proposed.fileName().isEmpty() ? QStringLiteral("listado.pdf") : proposed.fileName()));

    // Qt's own check of the name (the slot its print button was connected to) opens
    // the file to see whether it may be written: through a link (leaving an empty
    // file where a broken one leads), and waiting for ever on a pipe. The program
    // checks the name itself, as every file it writes is checked (the program's own
    // files, a pipe, a device, a folder refused; a file or a link there replaced
    // once the user says so), and Qt's check runs with the name out of its reach:
    // it then looks only at the rest of the dialog.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, name] {
            bool checked = false;
            if (name->isEnabled()) {
                // a relative name is the home folder's, as the printer takes it
                const QString path = QDir::home().absoluteFilePath(name->text().trimmed());
                QString reason;
                if (!sys::mayReplace(path, &reason)) {
                    tellNotWritten(path, reason, dialog.windowTitle());
                    return;
                }
                if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
                    if (!sys::ask(QStringLiteral("El archivo %1 ya existe.|¿Desea reemplazarlo?")
                                      .arg(QDir::toNativeSeparators(path)),
                                  dialog.windowTitle()))
                        return;
                }
                name->setText(path);
                name->setEnabled(false);
                checked = true;
            }
            if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
                dialog.accept();
            if (checked)
                name->setEnabled(true);
        });
    }

    auto* browse = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    if (!browse)
        return;
    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, &dialog, [&dialog, name, request]() mutable {
        request.title = QCoreApplication::translate("QPrintDialog", "Print To File ...");
        request.current = name->text();
        request.suggestedName = QFileInfo(name->text()).fileName();
        request.confirmOverwrite = false;   // the printer dialog asks as it prints
        request.parent = &dialog;
        const QString chosen = chooseFile(request);
        if (chosen.isEmpty())
            return;
        name->setText(chosen);
        // Printing to a file is the last printer of the list, as Qt's own "..." leaves it.
        if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
            printers->setCurrentIndex(printers->count() - 1);
    });
}

void tellNotWritten(const QString& path, const QString& reason, const QString& caption)
{
    sys::notify(QStringLiteral("No se pudo grabar el archivo|%1|%2").arg(QDir::toNativeSeparators(path), reason), caption);
}

} // namespace ui
