#pragma once

#include <QString>
#include <functional>

class QComboBox;

namespace db {
class Field;
class Key;
class Table;
} // namespace db

namespace ui {

class FieldControl;
class FormWindow;

// A drop list with typing on a form: every row of a table (in stored order, or by
// description when asked), shown by a description, the chosen row's code kept in
// a field of the form's record.
// What is typed is matched against the descriptions as the name rule compares
// names (letter case, accents and blanks not counting: db::sameName); a text that
// matches none opens the table's form with the insert request (the new record
// named by the text as typed), and the record it adds becomes the choice. The
// list takes no longer a text than a description holds. A creation that is
// cancelled clears the text and keeps the focus on the list, and whatever was
// going on (the OK pass) stops.
struct DropList {
    db::Table* table = nullptr;         // the rows offered
    db::Field* code = nullptr;          // the row's code
    db::Key* byCode = nullptr;          // reads a row by its code
    db::Field* description = nullptr;   // what is shown and typed
    db::Field* value = nullptr;         // the form's field that holds the chosen code (0: none)
    QString newRecordForm;              // the table's form, for a text that matches no row
    bool byDescription = false;         // offered in the order of their descriptions (else stored order)
    // After a choice (made, typed or created), with the chosen row in the table's
    // buffer: what else the form takes from it.
    std::function<void()> chosen;
};

// Adds the drop list to the form's current page.
FieldControl& addDropList(FormWindow& form, DropList list, const QString& prompt, const QString& tip = {});

// The list's combo box (tests type into it).
QComboBox* dropListBox(FieldControl& control);

} // namespace ui
