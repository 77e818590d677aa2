/*
 * Builds a window round one table's list and a row of buttons, and turns a choice in the list into
 * either an answer to the caller or a call of the table's form. The request decides which: under
 * select, a chosen row completes the window; otherwise it goes to the form through callForm. The
 * record buffers are shared with the caller, so they are copied before the window shows and put
 * back on any close that isn't completed.
 */
#include "list_window.h"

#include "commands_follow.h"
#include "list_panel.h"
#include "procedures.h"

#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

ListWindow::ListWindow(const QString& procedureName, db::Table& table) : Window(procedureName)
{
    list_ = new BrowseList(table, this);
    buttons_ = new QHBoxLayout;
    // Added before any button, the stretch takes the spare width and keeps what is appended after
    // it on the right.
    buttons_->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons_);
    connect(list_, &BrowseList::activated, this, [this] {
        // Without a select button, activating a row falls through to change even under the select
        // request.
        if (isSelecting() && selectButton_)
            selectRecord();
        else if (changeButton_ && changeButton_->isEnabled())
            callForm(sys::ChangeRecord);
    });
    connect(list_, &BrowseList::rowShown, this, [this] { updateButtons(); });
    // rows it could not read are never offered as the table's
    connect(list_, &BrowseList::readFailed, this, [this] { closeAfterReadFailure(); });
    resize(560, 380);
}

QPushButton* ListWindow::addButton(const QString& caption, std::function<void()> action)
{
    QPushButton* b = addRowButton(buttons_, this, caption, std::move(action));
    commandsFollowTheList(list_->tableView(), buttons_);
    return b;
}

QPushButton* ListWindow::addButtonOnRow(const QString& caption, std::function<void()> action)
{
    QPushButton* b = addButton(caption, std::move(action));
    // Set here for the rows already present, because updateButtons handles just its own three
    // buttons.
    b->setEnabled(!list_->isEmpty());
    list_->addRowButton(b);
    return b;
}

void ListWindow::setSelectButton(const QString& caption)
{
    selectButton_ = addButton(caption, [this] { selectRecord(); });
    selectButton_->setVisible(isSelecting());
    selectButton_->setDefault(isSelecting());
}

void ListWindow::setFormButtons(const QString& form, const QString& insert, const QString& change,
                                const QString& remove)
{
    form_ = form;
    const FormButtons b = addFormButtons(buttons_, this, insert, change, remove, [this](int r) { callForm(r); });
    commandsFollowTheList(list_->tableView(), buttons_);
    insertButton_ = b.insert;
    changeButton_ = b.change;
    deleteButton_ = b.remove;
}

void ListWindow::setCloseButton(const QString& caption)
{
    closeButton_ = addButton(caption, [this] { closeCancelled(); });
}

void ListWindow::updateButtons()
{
    const bool rows = !list_->isEmpty();
    if (!disableWhenEmpty_)
        return;
    // Insert is left out, so a first record can still be added to an empty list; buttons never
    // made are null and skipped.
    for (QPushButton* b : {changeButton_, deleteButton_, selectButton_})
        if (b)
            b->setEnabled(rows);
}

void ListWindow::aboutToShow()
{
    // What the caller had in the buffers, to put back when the list is closed
    // without a choice.
    callerBuffers_ = list_->view().saveBuffers();
    // Must follow the save above, since the lookup works on the same table's file access; 0 means
    // no record to start from.
    if (isSelecting())
        list_->openOn(recordOfBuffer());
}

qint64 ListWindow::recordOfBuffer() const
{
    // The record the caller left named in the buffer, by its own code: a choice made
    // again starts where the last one stands.
    db::Table& table = list_->table();
    db::Key* primary = table.primaryKey();
    if (!primary)
        return 0;
    bool named = false;
    // One filled component is enough: a two-part key with one part empty is still looked up.
    for (const db::KeyComponent& c : primary->components())
        named = named || !c.field->isEmpty();
    if (!named)
        return 0;
    const db::KeptFile kept(table.access());
    return table.access().TryFind(*primary) == db::Found::Yes ? table.access().currentRowid() : 0;
}

void ListWindow::callForm(int request)
{
    // The parameter hides the method of the same name, hence this->request() for the window's own
    // request.
    if (this->request() == sys::ViewRecord || form_.isEmpty())
        return;
    if (request == sys::InsertRecord)
        beforeInsert();
    callRowForm(*list_, form_, request);
}

void ListWindow::selectRecord()
{
    // If the highlighted record can't be read, the window stays open with nothing answered.
    if (!isSelecting() || !list_->readSelection())
        return;
    finish(sys::RequestCompleted);
}

void ListWindow::closeCancelled()
{
    // Restored before finish, so the caller's records are back by the time the answer is given.
    list_->view().restoreBuffers(callerBuffers_);
    finish(sys::RequestCancelled);
}

QList<db::Table*> ListWindow::recordsAnswered() const
{
    if (!isSelecting())
        return {};
    return list_->view().tables();
}

void ListWindow::backInFront()
{
    list_->refresh();
}

bool ListWindow::canClose()
{
    // Closed without a choice: the caller's record is back in the buffers.
    if (response() != sys::RequestCompleted)
        list_->view().restoreBuffers(callerBuffers_);
    return true;
}

} // namespace ui
