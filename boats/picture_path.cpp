/*
 * Ties a text field that holds a picture's path to an entry, a file picker and an image on a form.
 * The field is the one copy of the path: accepting the entry, picking a file and opening the form
 * each end by showing the file the field then names. Saving puts the component and its picture row
 * into a single transaction.
 */
#include "picture_path.h"

#include "platform/db/one_transaction.h"

#include "data/dictionary.h"
#include "platform/db/field.h"
#include "platform/db/file_manager.h"
#include "platform/ui/chosen_path.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"

#include <QLineEdit>
#include <QPushButton>

namespace boats {

ui::FieldControl& addPicturePath(ui::FormWindow& form, db::TextField& field, const QString& prompt,
                                 const QString& tip, const QString& buttonTip, ui::ImageBox& picture,
                                 const ui::FileRequest& request)
{
    ui::FieldControl& path = form.addEntry(field, prompt, QStringLiteral("@s255"), tip);
    path.lookup = [&field, &picture] {
        picture.showFile(field.get());
        return true;
    };
    QPushButton* browse = ui::FormWindow::ellipsisButton(buttonTip);
    form.addBeside(browse);
    // The request is copied into the handler, but the form, field, entry and image are held by
    // reference and must live as long as the connection.
    QObject::connect(browse, &QPushButton::clicked, &form, [&form, &field, &path, &picture, request] {
        if (static_cast<QLineEdit*>(path.widget())->isReadOnly())
            return;   // viewed, not changed
        // Runs before the field is read, so that the picker starts from what is typed on the form.
        form.storeControls();
        ui::FileRequest asked = request;
        asked.current = field.get();
        asked.parent = &form;
        const QString chosen = ui::chooseFile(asked);
        if (chosen.isEmpty() || !ui::takeChosenPath(field, chosen))
            return;   // a cancelled picker, or a path the field cannot hold, keeps the path
        path.load();
        picture.showFile(field.get());
    });
    return path;
}

void showPictureAsOpened(db::TextField& field, const PictureOwner& owner, ui::FieldControl& path,
                         ui::ImageBox& image)
{
    if (field.isEmpty()) {
        // cut, a path would name another file: one the field cannot hold is not offered
        if (!field.set(firstAttachedPicture(owner)))
            field.clear();
        path.load();
    }
    image.showFile(field.get());
}

bool writeWithPictureRow(db::FileManager& component, const PictureOwner& owner, const db::TextField& picture,
                         const std::function<bool()>& write)
{
    // Outlives the transaction below, so the FOTOS buffer and position are put back whether it
    // succeeds or not.
    const db::KeptFile pictures(Access::FOTOS);
    // The picture row goes first; if it fails, && skips write(), and either failure refuses both.
    return db::writeTogether({&component},
                             [&] { return savePictureRow(owner, picture.get()) == sys::Benign && write(); });
}

} // namespace boats
