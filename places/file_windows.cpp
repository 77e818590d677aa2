/*
 * Builds two windows about attached files, both from a declaration the caller fills in. The list
 * window wraps an attachment panel and reads the request just before it shows, to decide whether
 * the select button is visible and the panel read-only; under the select request it also hands
 * back the panel's tables as its answer. The zoom window reads the caller's field buffers once, in
 * its constructor, so the wanted row must be in them before it is built.
 */
#include "file_windows.h"

#include "boats/attachments.h"
#include "platform/db/view.h"
#include "platform/sys/requests.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "voyages/keln3.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace places {

FilesWindow::FilesWindow(const FilesWindowDeclared& declared)
    : Window(QString::fromLatin1(declared.procedure)), declared_(declared)
{
    if (declared_.keepsPosition)
        keepPositionIn(&KELN3::frame().ini());
    setEnterMovesFocus(true);
    auto* layout = new QVBoxLayout(this);
    if (declared_.tab.isEmpty()) {
        files_ = new boats::AttachmentPanel(declared_.files, this);
        layout->addWidget(files_, 1);
    } else {
        auto* tabs = new QTabWidget(this);
        // Built without a parent: addTab moves the panel into the tab widget, which owns it from
        // then on.
        files_ = new boats::AttachmentPanel(declared_.files);
        tabs->addTab(files_, declared_.tab);
        layout->addWidget(tabs, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (!declared_.select.isEmpty())
        select_ = ui::addRowButton(buttons, this, declared_.select, [this] {
            // Completed is answered only under the select request and after the highlighted row
            // has been read; otherwise the click leaves the window open.
            if (request() == sys::SelectRecord && files_->rows().readSelection())
                finish(sys::RequestCompleted);
        });
    ui::addRowButton(buttons, this, QStringLiteral("Cerrar"), [this] { finish(sys::RequestCancelled); });
    layout->addLayout(buttons);
    // Runs once files_ and select_ are set, so the extras can use files() and selectButton(); the
    // latter is null when no select caption was declared.
    if (declared_.extras)
        declared_.extras(*this);
    resize(760, 480);
}

QList<db::Table*> FilesWindow::recordsAnswered() const
{
    if (request() != sys::SelectRecord)
        return {};
    return files_->rows().view().tables();
}

void FilesWindow::aboutToShow()
{
    // Title and owner are read here and not in the constructor, so they follow the buffers as they
    // stand when the window is shown.
    if (declared_.title)
        setWindowTitle(declared_.title());
    if (select_)
        select_->setVisible(request() == sys::SelectRecord);
    files_->setReadOnly(request() == sys::ViewRecord);
    if (declared_.owner)
        files_->setOwner(qint32(declared_.owner->get()));
}

FileZoomWindow::FileZoomWindow(const FileZoomDeclared& declared) : Window(QString::fromLatin1(declared.procedure))
{
    if (declared.keepsPosition)
        keepPositionIn(&KELN3::frame().ini());
    setEnterMovesFocus(true);
    // The owner's name is read only when no title is declared, so ownerName may be null only if
    // title is set.
    setWindowTitle(declared.title ? declared.title()
                                  : QStringLiteral("Imagen de ") + declared.ownerName->get().trimmed());
    // A copy of the path: the preview, the file line and the open button keep to the same file
    // even if the buffer moves to another row.
    const QString path = declared.path->get().trimmed();
    QPlainTextEdit* note = nullptr;
    if (declared.note) {
        note = new QPlainTextEdit(declared.note->get(), this);
        note->setReadOnly(true);
        note->setTabChangesFocus(true);
        // Room for four lines and 12 pixels more: a line spacing of 16 gives a height of 76.
        note->setFixedHeight(note->fontMetrics().lineSpacing() * 4 + 12);
    }
    auto* picture = new ui::ImageBox(this);
    picture->setMinimumSize(480, 360);
    picture->showFile(path);
    auto* fileRow = new QHBoxLayout;
    auto* prompt = new QLabel(QStringLiteral("Archivo de la imagen:"), this);
    auto* file = new QLineEdit(path, this);
    file->setReadOnly(true);
    prompt->setBuddy(file);
    fileRow->addWidget(prompt);
    fileRow->addWidget(file, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The file itself, with the program the desktop gives its kind.
    if (declared.opensFile)
        ui::addRowButton(buttons, this, QStringLiteral("Ver imagen completa"),
                         [this, path] { boats::openAttachment(this, path); });
    ui::addRowButton(buttons, this, QStringLiteral("Cerrar"), [this] { finish(sys::RequestCancelled); });
    auto* layout = new QVBoxLayout(this);
    if (note)
        layout->addWidget(note);
    layout->addWidget(picture, 1);
    layout->addLayout(fileRow);
    layout->addLayout(buttons);
}

QList<QPair<QString, QString>> fileFilters(const QStringList& shown)
{
    QList<QPair<QString, QString>> filters;
    // "*.JPG" gives the pair "*.JPG", "*.jpg": the caption keeps its capitals, the pattern does
    // not.
    for (const QString& name : shown)
        filters.append({name, name.toLower()});
    return filters;
}

} // namespace places
