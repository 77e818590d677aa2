#pragma once

namespace ui {

// The keys every window of the program answers alike, whatever it is made of (a
// form, a list, a window of the voyage under way, a progress window, a preview, a
// box), so that the program can be used with the keyboard alone:
// - Enter on a button that has the focus presses it. A check box or a radio
//   button is an entry like any other: Enter leaves it as it is.
// - The arrows in a group of radio buttons move to the next option and choose it,
//   also in a group where nothing was chosen yet (Qt moves there without choosing
//   until an option is chosen, and a user who never sees the dot move takes the
//   option for chosen).
// - Tab in a table or a list moves on to the next control, as in any other control,
//   never to the next cell (Qt's tables keep Tab for their cells: the controls after
//   a table could never be reached).
// - The control with the focus shows it, however the focus got there: a default
//   button (which the style draws alike focused or not), a list without rows or
//   without a current row (no row to draw the focus on), a text or the preview's
//   pages (whose frame looks alike either way) carry a mark of it.
// - Enter on a drop list, once it has taken what was typed, moves on where Enter
//   moves on from an entry (Qt's drop list keeps the key).
// - The arrows in a group of options where nothing is chosen choose, also where
//   there is no option further that way (Left on the first): the one they are on.
// - A letter held with Alt types nothing in an entry or a text: it is a menu's or a
//   button's key (the window list's, "Ventanas"), which a window called over the
//   frame keeps from its menus, never the letter typed.
// Qt alone presses a button on Enter only inside its dialogs, and only a button
// not told otherwise: the windows of the program are not dialogs.
//
// The program's application object (ui::Application) calls this as it is made,
// before any window shows.
void answerKeysEverywhere();

} // namespace ui
