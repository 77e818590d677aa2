#pragma once

#include "attachments.h"

#include "platform/ui/file_chooser.h"

#include <functional>

namespace db {
class FileManager;
class TextField;
}

namespace ui {
class FieldControl;
class FormWindow;
class ImageBox;
}

namespace boats {

// The path of a file on a form with a picture control: the entry, and the "..."
// button beside it that runs the file picker. The control shows the file whenever
// the path is accepted or chosen; a cancelled picker leaves the path as it was.
ui::FieldControl& addPicturePath(ui::FormWindow& form, db::TextField& field, const QString& prompt,
                                 const QString& tip, const QString& buttonTip, ui::ImageBox& picture,
                                 const ui::FileRequest& request);

// As a component form opens: a blank picture field takes the owner's first
// attached picture (it reaches the record only if the user saves), and the image
// shows the field.
void showPictureAsOpened(db::TextField& field, const PictureOwner& owner, ui::FieldControl& path,
                         ui::ImageBox& image);

// A component form's write with its picture row (savePictureRow), in one
// transaction: a refused write leaves neither, and the component's access object
// as it was (or as stored now, when another station changed the component
// meanwhile), so that the form can stay open and save again.
[[nodiscard]] bool writeWithPictureRow(db::FileManager& component, const PictureOwner& owner, const db::TextField& picture,
                         const std::function<bool()>& write);

} // namespace boats
