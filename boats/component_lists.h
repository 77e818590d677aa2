#pragma once

#include "platform/db/field.h"
#include "platform/ui/list_window.h"

#include <QString>

class QPushButton;

namespace boats {

// Where a component of the boat is, as its list shows it: the description of its
// sector, or, once it was taken off the boat (an uninstall date, a day number),
// "Desintalado el " and that date. Computed for the cell only: the sector's record
// buffer is left as the row's join read it.
QString placeOnBoard(qint64 uninstalled, const QString& sector);

// Calls a window of the highlighted component (its uses, its files) with the row
// read whole in the buffers, joins included, then reads the rows again, so that
// what the window changed shows. Nothing on an empty list.
void callForHighlighted(ui::BrowseList& list, const QString& procedure);

// The list of the current boat's accessories or equipment: the component form's
// buttons, its printed list and the highlighted one's files (both greyed on an
// empty list); a new component belongs to the boat listed.
class ComponentList : public ui::ListWindow {
public:
    struct Calls {
        QString form;           // the component's form
        QString print;          // its printed list, called on the highlighted row
        QString filesCaption;
        QString files;          // the viewer of the highlighted one's files
        db::Long* boatField;    // the component's boat
    };
    ComponentList(const QString& procedure, db::Table& table, Calls calls);

protected:
    // The buttons below the list, once its tabs, columns and details are declared.
    void addButtons();
    void callForm(int request) override;

    db::Long boat_;   // the boat listed: the current one as the window opened
    db::Long zero_;
    db::Long one_{1};

private:
    void showHighlighted();

    Calls calls_;
    QPushButton* print_ = nullptr;
    QPushButton* files_ = nullptr;
};

} // namespace boats
