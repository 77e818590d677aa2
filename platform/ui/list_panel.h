#pragma once

#include "browse_list.h"

#include <functional>

class QHBoxLayout;
class QMenu;
class QPushButton;

namespace ui {

// What else happens around a call of a list's row form.
struct RowFormCall {
    std::function<void()> newRecordValues;   // put into a new record (the list's range)
    std::function<void()> before;            // just before the form is called
    std::function<void()> after;             // as soon as it returns
};

// Calls the form of a list's rows with a request on the highlighted record, read
// whole first, and reads the rows again when it returns (on the new record, when
// one was added). False when no row was highlighted to change or delete.
bool callRowForm(BrowseList& list, const QString& form, int request, const RowFormCall& call = {});

// A button at the end of a row of buttons, calling an action.
QPushButton* addRowButton(QHBoxLayout* row, QWidget* parent, const QString& caption, std::function<void()> action);

// The insert, change and delete buttons of a list (an empty caption: no button),
// each calling `call` with its request.
struct FormButtons {
    QPushButton* insert = nullptr;
    QPushButton* change = nullptr;
    QPushButton* remove = nullptr;
};
FormButtons addFormButtons(QHBoxLayout* row, QWidget* parent, const QString& insert, const QString& change,
                           const QString& remove, std::function<void(int request)> call);

// A list inside another window (the engines of a boat on the boat form): a
// BrowseList with the three buttons that call the rows' form with the insert,
// change and delete requests, the highlighted record read whole before the call,
// and the rows read again when the form returns. A new record starts with the
// values the panel puts into it (its range, so that it belongs to the rows
// listed). While the panel is read-only (a window under the view request), or its
// rows could not be read whole, the buttons do nothing. The Insert and Delete keys
// do nothing unless the panel keeps the standard keys; a double click acts as the
// change button.
class ListPanel : public QWidget {
    Q_OBJECT
public:
    explicit ListPanel(db::Table& table, QWidget* parent = nullptr);

    BrowseList& list() { return *list_; }

    // The form and the captions of its three buttons (an empty caption: no button).
    void setForm(const QString& form, const QString& insert, const QString& change, const QString& remove);
    void setNewRecordValues(std::function<void()> fill) { newRecordValues_ = std::move(fill); }
    // The rows listed are one owner's (a route's waypoints, its files), which the
    // new record values link a new row to: while there is no owner (the owners'
    // list is empty) nothing is added, as a row added then would belong to none and
    // show nowhere. `owner` gives the owner's id, 0 when there is none.
    void setOwner(std::function<qint64()> owner);
    // The owner changed (its list highlights another, or none): the buttons follow
    // at once, also on a tab not in sight, whose rows are read only once shown.
    void ownerChanged() { updateButtons(); }
    // The standard keys of a list: Insert acts as the insert button and Delete as
    // the delete button (whose form asks before it deletes), when they are there
    // and enabled.
    void setStandardKeys(bool on);
    // A right-click menu on the list with the commands of the three buttons, acting
    // as they do (only those there and enabled).
    void setContextMenu(bool on);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // A further button in the row, after the three.
    QPushButton* addButton(const QString& caption, std::function<void()> action);
    // A further button that acts on the highlighted row: enabled only while the list
    // highlights one it could read.
    QPushButton* addButtonOnRow(const QString& caption, std::function<void()> action);

    // The procedure of the rows' form (empty: none).
    const QString& formProcedure() const { return form_; }
    QPushButton* insertButton() const { return insertButton_; }
    QPushButton* changeButton() const { return changeButton_; }
    QPushButton* deleteButton() const { return deleteButton_; }

    // Around every call of the form (the calling window keeps its own record).
    std::function<void()> beforeCall;
    std::function<void()> afterCall;

    void callForm(int request);

signals:
    // Something happened in the list: a row was highlighted, or a form returned and
    // the rows were read again.
    void listEvent();
    // The right-click menu is about to show (tests choose from it).
    void contextMenuShown(QMenu* menu);

private:
    void updateButtons();
    void showContextMenu(const QPoint& at);

    BrowseList* list_;
    QHBoxLayout* buttons_;
    QString form_;
    QPushButton* insertButton_ = nullptr;
    QPushButton* changeButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    bool hasOwner() const { return !owner_ || owner_() > 0; }

    std::function<void()> newRecordValues_;
    std::function<qint64()> owner_;
    bool readOnly_ = false;
    bool blockedShown_ = false;
};

} // namespace ui
