#pragma once

#include "boats/attachment_panel.h"

namespace routes {

// The files attached to one route, as the route window lists them: their
// descriptions, the form of a row, and the button that opens the highlighted file,
// named by its kind. No preview: a route's charts and documents open in their
// own programs.
boats::AttachmentList routeFiles();

} // namespace routes
