#include "file_chooser.h"

#include "platform/sys/data_folder.h"

#include <QDir>
#include <QFileDialog>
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

} // namespace ui
