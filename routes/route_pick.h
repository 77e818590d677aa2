#pragma once

namespace ui {
class BrowseList;
}

namespace routes {

// The stored routes as the pick lists show them, over the second buffer of the
// routes' file (ALCABDER) so that a form's route stays in the first: by number,
// with a locator on it, the description and the names of both places (blank for
// none), and the notes and GPS name of the highlighted route below.
void listStoredRoutes(ui::BrowseList& list);

} // namespace routes
