/*
 * Puts a browse list above a row of command buttons and runs the form of its rows. The three form
 * buttons, the list's signals and the context menu all lead to ListPanel::callForm, which checks
 * the panel's state and hands over to callRowForm. There the request goes out in GLOBALREQUEST,
 * the outcome is read from GLOBALRESPONSE, and the list is positioned or refreshed. updateButtons
 * keeps the enabled states in step with the rows, a failed read, the owner and the read-only flag.
 * The free functions take their list or row of buttons as arguments and need no panel.
 */
#include "list_panel.h"

#include "commands_follow.h"
#include "form_window.h"
#include "procedures.h"

#include "platform/db/row_shown.h"
#include "platform/sys/requests.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

namespace ui {

bool callRowForm(BrowseList& list, const QString& form, int request, const RowFormCall& call)
{
    if (request != sys::InsertRecord && !list.readSelection())
        return false;
    // the list's window may close while the form is open (the record whose rows it
    // lists gone): then nothing is read after it
    const QPointer<BrowseList> alive(&list);
    if (call.before)
        call.before();
    {
        // Both optionals last until the closing brace: they cover the whole form call and are gone
        // before call.after runs and the list is read.
        std::optional<NewRecordValues> values;
        if (call.newRecordValues)
            values.emplace(list.table(), call.newRecordValues);
        // the question before the delete names the row the user highlighted
        std::optional<db::RowShownForDelete> named;
        if (request == sys::DeleteRecord)
            named.emplace(list.table(), list.highlightedRowid(), list.highlightedText(), list.highlightedVersion());
        GLOBALREQUEST = request;
        callProcedure(form);
    }
    // Taken before call.after, so that nothing done there to the response changes the answer.
    const bool added = request == sys::InsertRecord && GLOBALRESPONSE == sys::RequestCompleted;
    if (!alive)
        return true;
    if (call.after)
        call.after();
    // A change, a delete or an insert given up goes straight to refresh; after a completed insert,
    // refresh runs only if positionOnBuffer returns false.
    if (!added || !list.positionOnBuffer())
        list.refresh();
    return true;
}

QPushButton* addRowButton(QHBoxLayout* row, QWidget* parent, const QString& caption, std::function<void()> action)
{
    auto* button = new QPushButton(caption, parent);
    // Otherwise, in a dialog, Enter pressed in another control could click this button.
    button->setAutoDefault(false);
    // With parent as the context, the connection ends when parent is destroyed, so the action
    // can't outlive it.
    QObject::connect(button, &QPushButton::clicked, parent, std::move(action));
    row->addWidget(button);
    return button;
}

void commandsFollowTheList(QWidget* list, QHBoxLayout* row)
{
    QWidget* after = list;
    // Layout items that hold no widget, such as a stretch, give null here and are skipped. The
    // order is rebuilt from the list on, so this can run again after each button added: with A and
    // B in the row, Tab goes list, A, B.
    for (int i = 0; i < row->count(); ++i)
        if (auto* b = qobject_cast<QAbstractButton*>(row->itemAt(i)->widget())) {
            QWidget::setTabOrder(after, b);
            after = b;
        }
}

void leadsToTheList(const QList<QWidget*>& controls, QWidget* list)
{
    // each goes in between the list and the last stop before it: not after a frame
    // of the list that hands its focus on, whose place in the chain stands for the
    // whole of it (Qt places after a stop only)
    QWidget* before = list->previousInFocusChain();
    // The focus chain is a ring, so the walk back ends at the list at the latest. With the chain
    // X, c1, list and c1 among the controls, it passes c1 and stops at X.
    while (before != list
           && (controls.contains(before) || before->focusPolicy() == Qt::NoFocus
               || (before->focusProxy() && before->isAncestorOf(list))))
        before = before->previousInFocusChain();
    if (before == list)
        return;
    for (QWidget* c : controls) {
        QWidget::setTabOrder(before, c);
        before = c;
    }
}

FormButtons addFormButtons(QHBoxLayout* row, QWidget* parent, const QString& insert, const QString& change,
                           const QString& remove, std::function<void(int request)> call)
{
    FormButtons buttons;
    // The inner lambda copies call and request, since the clicks come after this function has
    // returned.
    const auto add = [&](const QString& caption, int request) {
        return caption.isEmpty() ? nullptr : addRowButton(row, parent, caption, [call, request] { call(request); });
    };
    buttons.insert = add(insert, sys::InsertRecord);
    buttons.change = add(change, sys::ChangeRecord);
    buttons.remove = add(remove, sys::DeleteRecord);
    return buttons;
}

ListPanel::ListPanel(db::Table& table, QWidget* parent) : QWidget(parent)
{
    list_ = new BrowseList(table, this);
    buttons_ = new QHBoxLayout;
    // The stretch goes in first, so the buttons added later are pushed to the far end of the row.
    buttons_->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons_);
    connect(list_, &BrowseList::activated, this, [this] {
        if (changeButton_ && changeButton_->isEnabled())
            callForm(sys::ChangeRecord);
    });
    // The buttons are updated before the signal, so its receivers find them in their new state.
    connect(list_, &BrowseList::rowShown, this, [this] {
        updateButtons();
        emit listEvent();
    });
    connect(list_, &BrowseList::readFailed, this, [this] { updateButtons(); });
    connect(list_, &BrowseList::insertKey, this, [this] {
        if (insertButton_ && insertButton_->isEnabled())
            callForm(sys::InsertRecord);
    });
    connect(list_, &BrowseList::deleteKey, this, [this] {
        if (deleteButton_ && deleteButton_->isEnabled())
            callForm(sys::DeleteRecord);
    });
}

void ListPanel::setStandardKeys(bool on)
{
    list_->setInsertDeleteKeysAct(on);
}

void ListPanel::setContextMenu(bool on)
{
    QTableView* table = list_->tableView();
    table->setContextMenuPolicy(on ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // Dropping the earlier connection first means that turning the menu on twice doesn't open it
    // twice for one click.
    disconnect(table, &QWidget::customContextMenuRequested, this, nullptr);
    if (on)
        connect(table, &QWidget::customContextMenuRequested, this, &ListPanel::showContextMenu);
}

void ListPanel::showContextMenu(const QPoint& at)
{
    QTableView* table = list_->tableView();
    // the row clicked on is the one the commands act on
    const QModelIndex clicked = table->indexAt(at);
    // Done before the menu is built, so the button states copied below are read with the clicked
    // row already current.
    if (clicked.isValid())
        list_->setCurrentIndex(clicked.row());
    QMenu menu(this);
    const QList<std::pair<QPushButton*, int>> commands{
        {insertButton_, sys::InsertRecord}, {changeButton_, sys::ChangeRecord}, {deleteButton_, sys::DeleteRecord}};
    for (const auto& [button, request] : commands) {
        if (!button)
            continue;
        QAction* action = menu.addAction(button->text());
        action->setEnabled(button->isEnabled() && !readOnly_);
        action->setData(request);
    }
    if (menu.isEmpty())
        return;
    emit contextMenuShown(&menu);
    // The position of a table's menu request is in viewport coordinates, hence the mapping through
    // the viewport. exec gives null when the menu is dismissed; otherwise the action's data
    // carries the request.
    if (QAction* chosen = menu.exec(table->viewport()->mapToGlobal(at)))
        callForm(chosen->data().toInt());
}

QPushButton* ListPanel::addButton(const QString& caption, std::function<void()> action)
{
    QPushButton* b = addRowButton(buttons_, this, caption, std::move(action));
    commandsFollowTheList(list_->tableView(), buttons_);
    return b;
}

QPushButton* ListPanel::addButtonOnRow(const QString& caption, std::function<void()> action)
{
    QPushButton* b = addButton(caption, std::move(action));
    // Sets the state for the rows listed now; updateButtons doesn't touch this button, as it
    // handles only those of setForm.
    b->setEnabled(!list_->isEmpty() && !list_->hasFailed());
    list_->addRowButton(b);
    return b;
}

void ListPanel::setForm(const QString& form, const QString& insert, const QString& change, const QString& remove)
{
    form_ = form;
    const FormButtons b = addFormButtons(buttons_, this, insert, change, remove, [this](int r) { callForm(r); });
    commandsFollowTheList(list_->tableView(), buttons_);
    // Null for an empty caption, which is why these pointers are tested wherever they are used.
    insertButton_ = b.insert;
    changeButton_ = b.change;
    deleteButton_ = b.remove;
    updateButtons();
}

void ListPanel::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // Comes before updateButtons, which disables the insert button again if a failed read or a
    // missing owner blocks it.
    if (insertButton_)
        insertButton_->setEnabled(!readOnly);
    updateButtons();
}

void ListPanel::setOwner(std::function<qint64()> owner)
{
    owner_ = std::move(owner);
    updateButtons();
}

void ListPanel::updateButtons()
{
    // Rows that could not be read are neither added to nor changed: the list says
    // under its rows that it is incomplete. Nor is a row added with no owner.
    const bool failed = list_->hasFailed();
    const bool blocked = failed || !hasOwner();
    // The insert button is enabled here only when a block ends, not at every call, so a state set
    // from outside through insertButton() survives the next row shown. If the owner goes from 0 to
    // 7, blocked turns false while blockedShown_ is still true, and the button comes back unless
    // the panel is read-only; the next call finds blockedShown_ false and leaves it alone.
    if (insertButton_ && blocked)
        insertButton_->setEnabled(false);
    else if (insertButton_ && blockedShown_)
        insertButton_->setEnabled(!readOnly_);
    blockedShown_ = blocked;
    // Change and delete need a row to act on; insert doesn't, so an empty list leaves it enabled.
    const bool rows = !list_->isEmpty() && !failed;
    for (QPushButton* b : {changeButton_, deleteButton_})
        if (b)
            b->setEnabled(rows && !readOnly_);
}

void ListPanel::callForm(int request)
{
    // Tested here as well as on the buttons, because this method is public and can be called
    // without them. The owner matters only to an insert: existing rows can be changed or deleted
    // without one.
    if (readOnly_ || form_.isEmpty() || list_->hasFailed() || (request == sys::InsertRecord && !hasOwner()))
        return;
    if (callRowForm(*list_, form_, request, {newRecordValues_, beforeCall, afterCall}))
        emit listEvent();
}

} // namespace ui
