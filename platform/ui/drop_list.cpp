#include "drop_list.h"

#include <optional>

#include "form_window.h"
#include "line_entry.h"
#include "procedures.h"

#include "platform/db/collation.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

#include <algorithm>
#include <optional>

namespace ui {
namespace {

class DropListControl final : public FieldControl {
public:
    DropListControl(FormWindow& form, DropList list)
        : FieldControl(*list.value, new QComboBox), form_(form), list_(std::move(list))
    {
        QComboBox* c = box();
        c->setEditable(true);
        // what is typed names the row a new text creates: never more than its
        // description holds, so that the new row takes it whole
        auto* typed = new LineEntry;
        if (list_.description->isText())
            typed->setLimit(static_cast<db::TextField*>(list_.description)->size());
        c->setLineEdit(typed);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        lookup = [this] { return accept(); };
    }

    QComboBox* box() const { return static_cast<QComboBox*>(widget_); }

    void load() override
    {
        if (!filled_)
            fill();
        const qint64 code = field_->text().toLongLong();
        if (code == 0 && !pending_.isEmpty()) {
            box()->setCurrentIndex(-1);
            box()->setEditText(pending_);
            inStep(true);
            return;
        }
        const int at = code == 0 ? -1 : box()->findData(code);
        box()->setCurrentIndex(at);
        box()->setEditText(at < 0 ? QString() : box()->itemText(at));
        shown_ = at < 0 ? 0 : code;
        inStep(true);
    }

    bool store() override
    {
        if (inStep(false))
            return true;
        const QString typed = box()->currentText().trimmed();
        const int at = match(typed);
        pending_ = at < 0 ? typed : QString();
        field_->setText(QString::number(at < 0 ? 0 : box()->itemData(at).toLongLong()));
        inStep(true);
        return true;
    }

    void setReadOnly(bool readOnly) override { box()->setEnabled(!readOnly); }

    // Accepting the list: a text of a row chooses it, a new text creates the row.
    bool accept()
    {
        // The new row's form takes the focus: what was typed is being accepted now,
        // not again as the focus leaves the list.
        if (QLineEdit* typed = box()->lineEdit())
            typed->setModified(false);
        if (creating_)
            return false;
        store();
        const QString typed = box()->currentText().trimmed();
        if (db::foldedName(typed).isEmpty())
            return true;
        const int at = match(typed);
        if (at >= 0) {
            const qint64 code = box()->itemData(at).toLongLong();
            readRow(code);
            box()->setEditText(box()->itemText(at));
            // The row the list showed as it was loaded takes nothing from it again:
            // what the record copied of it as it was chosen (a position's level) stays.
            if (list_.chosen && code != shown_)
                list_.chosen();
            shown_ = code;
            return true;
        }
        // a list without a form takes only its rows: no row is chosen, and the
        // form's own check says what is missing
        if (list_.newRecordForm.isEmpty())
            return true;
        return create();
    }

private:
    // Every row of the table, read whole: a catalogue of a few dozen positions.
    void fill()
    {
        db::FileManager& access = list_.table->access();
        const db::KeptFile kept(access);
        box()->clear();
        access.SetRecordOrder();
        QList<QPair<QString, qint64>> rows;
        while (access.TryNext() == sys::Benign)
            rows.append({list_.description->text().trimmed(), list_.code->text().toLongLong()});
        if (list_.byDescription)
            std::stable_sort(rows.begin(), rows.end(),
                             [](const auto& a, const auto& b) { return db::compareText(a.first, b.first) < 0; });
        for (const auto& [text, code] : rows)
            box()->addItem(text, code);
        filled_ = true;
    }

    // The row a text names: the one it spells, else the one whose description is
    // the same name (db::sameName: letter case, accents and blanks not counting).
    int match(const QString& typed) const
    {
        if (db::foldedName(typed).isEmpty())
            return -1;
        for (int i = 0; i < box()->count(); ++i)
            if (box()->itemText(i).compare(typed, Qt::CaseInsensitive) == 0)
                return i;
        for (int i = 0; i < box()->count(); ++i)
            if (db::sameName(box()->itemText(i), typed))
                return i;
        return -1;
    }

    void readRow(qint64 code)
    {
        list_.table->clear();
        list_.code->setText(QString::number(code));
        list_.table->access().TryFetch(*list_.byCode);
    }

    bool create()
    {
        // The form's own record and reading position are as they were once the
        // new row's form returns, whatever it read.
        db::FileManager& own = form_.table().access();
        const int kept = own.SaveFile();
        // the new row's form opens on the text as typed
        const QString typed = box()->currentText().trimmed();
        const NewRecordValues named(*list_.table, [this, typed] { (void)list_.description->setText(typed); });
        GLOBALREQUEST = sys::InsertRecord;
        creating_ = true;
        callProcedure(list_.newRecordForm);
        creating_ = false;
        const bool created = GLOBALRESPONSE == sys::RequestCompleted;
        const qint64 code = created ? list_.code->text().toLongLong() : 0;
        own.RestoreFile(kept);
        pending_.clear();
        if (!created) {
            field_->setText(QString::number(0));
            box()->setCurrentIndex(-1);
            box()->setEditText(QString());
            box()->setFocus(Qt::OtherFocusReason);
            return false;
        }
        fill();
        field_->setText(QString::number(code));
        load();
        readRow(code);
        if (list_.chosen)
            list_.chosen();
        return true;
    }

    FormWindow& form_;
    DropList list_;
    bool filled_ = false;
    bool creating_ = false;
    qint64 shown_ = 0;   // the row shown as the field was loaded
    QString pending_;   // a text typed that matches no row yet
    // What the list showed and the code its field held as they were last in step
    // (`take`: now; else whether they still are): a list still showing that, over
    // the same code, leaves the code as kept, one the list does not offer too.
    bool inStep(bool take)
    {
        if (take) {
            shownInStep_ = box()->currentText();
            codeInStep_ = field_->text();
            return true;
        }
        return shownInStep_ && *shownInStep_ == box()->currentText() && codeInStep_ == field_->text();
    }
    std::optional<QString> shownInStep_;
    QString codeInStep_;
};

} // namespace

FieldControl& addDropList(FormWindow& form, DropList list, const QString& prompt, const QString& tip)
{
    auto control = std::make_unique<DropListControl>(form, std::move(list));
    DropListControl* raw = control.get();
    QComboBox* box = raw->box();
    // A choice is accepted as it is made, a typed text as the focus leaves it.
    const auto accept = [&form, raw] {
        if (!form.isVisible() || form.request() == sys::ViewRecord)
            return;
        raw->accept();
        form.refreshWindow();
    };
    QObject::connect(box, &QComboBox::activated, &form, accept);
    QLineEdit* typed = box->lineEdit();
    QObject::connect(typed, &QLineEdit::editingFinished, &form, [typed, accept] {
        if (typed->isModified()) {
            typed->setModified(false);
            accept();
        }
    });
    return form.addControl(std::move(control), prompt, tip);
}

QComboBox* dropListBox(FieldControl& control) { return static_cast<QComboBox*>(control.widget()); }

} // namespace ui
