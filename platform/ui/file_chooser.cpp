#include "file_chooser.h"

#include "platform/sys/data_folder.h"
#include "platform/sys/message_port.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace ui {
namespace {
FileChooser& chooser()
{
    static FileChooser c;
    return c;
}
} // namespace

QString startFolderOf(const FileRequest& request)
{
    const QDir data(sys::dataFolder());
    if (!request.startFolder.isEmpty() && data.exists(request.startFolder))
        return QDir::cleanPath(data.filePath(request.startFolder));
    return data.path();
}

QString chooseFile(const FileRequest& request)
{
    if (request.mode == FileRequest::Mode::Save)
        return chooseFileToSave(request);
    if (chooser())
        return chooser()(request);
    QStringList filters;
    for (const auto& [description, pattern] : request.filters)
        filters << QStringLiteral("%1 (%2)").arg(description, pattern);
    return QFileDialog::getOpenFileName(request.parent, request.title, startFolderOf(request),
                                        filters.join(QLatin1String(";;")));
}

void setFileChooser(FileChooser c)
{
    chooser() = std::move(c);
}

QString chooseFileToSave(const FileRequest& request)
{
    const QString folder = QDir::isAbsolutePath(request.startFolder) && QDir(request.startFolder).exists()
                               ? QDir::cleanPath(request.startFolder)
                               : startFolderOf(request);
    QStringList filters;
    for (const auto& [description, pattern] : request.filters)
        filters << QStringLiteral("%1 (%2)").arg(description, pattern);
    QString proposed = QDir(folder).filePath(request.fileName);
    for (;;) {
        // The dialog's own question would come before the extension is added, so
        // the question about replacing a file is asked here, of the final name.
        QString path = chooser() ? chooser()(request)
                                 : QFileDialog::getSaveFileName(request.parent, request.title, proposed,
                                                                filters.join(QLatin1String(";;")), nullptr,
                                                                QFileDialog::DontConfirmOverwrite);
        if (path.isEmpty())
            return {};
        path = QDir(folder).absoluteFilePath(path);
        if (!request.suffix.isEmpty() && QFileInfo(path).suffix().compare(request.suffix, Qt::CaseInsensitive) != 0)
            path += u'.' + request.suffix;
        if (!QFileInfo::exists(path))
            return path;
        if (sys::ask(QStringLiteral("El archivo %1 ya existe.|¿Desea reemplazarlo?").arg(QDir::toNativeSeparators(path)),
                     request.title, sys::Icon::Warning))
            return path;
        proposed = path;
    }
}

} // namespace ui
