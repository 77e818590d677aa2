#pragma once

#include "platform/ui/file_chooser.h"

namespace db {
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

} // namespace boats
