#pragma once

#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"

namespace boats {

// The plain catalogue pair of the register: a list of one description column in
// alphabetical order, with a step locator, a select button under the select
// request, and add, change and delete through a one-field form.
struct CatalogueList {
    const char* procedure;
    const char* title;
    db::Table* table;
    db::Key* order;              // null: record order
    db::Field* description;
    const char* header;
    db::Field* id;               // carried in a column of no width
    const char* select;          // caption of the select button
    const char* form;            // null: no form buttons
    const char* insert;
    const char* change;
    const char* remove;
    const char* close;
    bool stepLocator = true;
    const char* picture = "@s50";   // of the description column
    int width = 200;                // dialog units
    const char* locatorTip = nullptr;   // not null: an entry locator with this hint in place of the step locator
};

class CatalogueListWindow : public ui::ListWindow {
public:
    explicit CatalogueListWindow(const CatalogueList& declared);
};

struct CatalogueForm {
    const char* procedure;
    db::Table* table;
    const char* insertTitle;
    const char* changeTitle;
    db::Field* description;
    const char* prompt;
    const char* picture;
    const char* tip;
    bool okAsIcon = false;
    bool enterMovesFocus = true;   // false: the form leaves Enter alone
};

class CatalogueFormWindow : public ui::FormWindow {
public:
    explicit CatalogueFormWindow(const CatalogueForm& declared);
};

} // namespace boats
