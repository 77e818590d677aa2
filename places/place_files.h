#pragma once

#include "boats/attachment_panel.h"

namespace places {

// The files list of one place (its LUGMAPAS rows in the order they were stored),
// as the place form, its detail window and the place's own files window show it:
// the form's add, change and delete when `withForm`.
boats::AttachmentList placeFiles(bool withForm);

} // namespace places
