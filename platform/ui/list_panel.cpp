#include "list_panel.h"

#include "form_window.h"
#include "procedures.h"

#include "platform/sys/requests.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

ListPanel::ListPanel(db::Table& table, QWidget* parent) : QWidget(parent)
{
    list_ = new BrowseList(table, this);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons_);
    connect(list_, &BrowseList::activated, this, [this] {
        if (changeButton_ && changeButton_->isEnabled())
            callForm(sys::ChangeRecord);
    });
    connect(list_, &BrowseList::rowChanged, this, [this] {
        updateButtons();
        emit listEvent();
    });
}

QPushButton* ListPanel::addButton(const QString& caption, std::function<void()> action)
{
    auto* button = new QPushButton(caption, this);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, std::move(action));
    buttons_->addWidget(button);
    return button;
}

void ListPanel::setForm(const QString& form, const QString& insert, const QString& change, const QString& remove)
{
    form_ = form;
    if (!insert.isEmpty())
        insertButton_ = addButton(insert, [this] { callForm(sys::InsertRecord); });
    if (!change.isEmpty())
        changeButton_ = addButton(change, [this] { callForm(sys::ChangeRecord); });
    if (!remove.isEmpty())
        deleteButton_ = addButton(remove, [this] { callForm(sys::DeleteRecord); });
    updateButtons();
}

void ListPanel::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (insertButton_)
        insertButton_->setEnabled(!readOnly);
    updateButtons();
}

void ListPanel::updateButtons()
{
    const bool rows = !list_->isEmpty();
    for (QPushButton* b : {changeButton_, deleteButton_})
        if (b)
            b->setEnabled(rows && !readOnly_);
}

void ListPanel::callForm(int request)
{
    if (readOnly_ || form_.isEmpty())
        return;
    if (request != sys::InsertRecord && !list_->readSelection())
        return;
    if (beforeCall)
        beforeCall();
    {
        const NewRecordValues values(list_->table(), newRecordValues_);
        GLOBALREQUEST = request;
        callProcedure(form_);
    }
    const bool added = request == sys::InsertRecord && GLOBALRESPONSE == sys::RequestCompleted;
    if (afterCall)
        afterCall();
    if (!added || !list_->positionOnBuffer())
        list_->refresh();
    emit listEvent();
}

} // namespace ui
