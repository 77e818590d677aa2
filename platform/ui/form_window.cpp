#include "form_window.h"

#include "control_look.h"
#include "line_entry.h"
#include "memo_edit.h"
#include "own_records.h"
#include "procedures.h"
#include "window_placement.h"

#include "platform/db/asked_when_blank.h"
#include "platform/db/clipped.h"
#include "platform/db/delete_plan.h"
#include "platform/db/field_rule.h"
#include "platform/db/file_manager.h"
#include "platform/db/names_held.h"
#include "platform/db/one_transaction.h"
#include "platform/db/relation_manager.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {
namespace {

// What takes the focus for a control: the control itself, or, for a group of
// options (a box that takes no focus), its chosen option, else its first. Given to
// the box, the focus would reach an option only once the window is active again,
// and a window coming back from a message is not yet: the focus stayed on OK.
QWidget* focusTakerOf(QWidget* control)
{
    if (control->focusPolicy() != Qt::NoFocus)
        return control;
    QWidget* first = nullptr;
    for (QAbstractButton* option : control->findChildren<QAbstractButton*>()) {
        if (!(option->focusPolicy() & Qt::TabFocus) || !option->isVisibleTo(control))
            continue;
        if (option->isChecked())
            return option;
        if (!first)
            first = option;
    }
    return first ? first : control;
}

// What a control showed and what its field held as they were last in step (the
// control loaded from the field, or the field stored from the control): a control
// still showing that, over a field still holding that, leaves the field as kept.
// A field that code changed since (a rule, a rollback) takes what the control shows.
class InStep {
public:
    void take(const QVariant& shown, const db::Field& field)
    {
        shown_ = shown;
        field.save(field_);
        set_ = true;
    }
    bool holds(const QVariant& shown, const db::Field& field) const
    {
        if (!set_ || shown != shown_)
            return false;
        db::Cell now;
        field.save(now);
        return now == field_;
    }

private:
    QVariant shown_;
    db::Cell field_;
    bool set_ = false;
};

// The values last saved through each form during the run, for the history key.
QHash<QString, QHash<const db::Field*, db::Cell>>& history()
{
    static QHash<QString, QHash<const db::Field*, db::Cell>> saved;
    return saved;
}

// What cannot be typed in is no stop of the Tab key, which goes from one field to
// type in to the next; a click still gets there, to select and copy its text.
void skippedByTab(QWidget* w, bool readOnly)
{
    w->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
}

// A box or a radio button that shows its value but takes no clicks (view mode).
void makeInert(QAbstractButton* button, bool inert)
{
    button->setAttribute(Qt::WA_TransparentForMouseEvents, inert);
    button->setFocusPolicy(inert ? Qt::NoFocus : Qt::StrongFocus);
}

class EntryControl final : public FieldControl {
public:
    EntryControl(db::Field& field, const QString& picture)
        : FieldControl(field, new LineEntry), picture_(picture)
    {
        LineEntry* e = edit();
        // Numbers, dates and times take whatever is typed: a key that does not
        // belong there must be seen and refused as the field is left, not dropped
        // unseen ("1x5.30" is no 15.30).
        switch (picture_.kind()) {
        case Picture::Kind::Number:
            e->setAlignment(Qt::AlignRight);
            break;
        case Picture::Kind::Date:
        case Picture::Kind::Time:
        case Picture::Kind::Pattern:
            break;
        case Picture::Kind::Text:
        case Picture::Kind::None:
            // a picture wider than its field still stops at what the field holds
            e->setLimit(picture_.textRoom(field));
            break;
        }
        const int chars = qBound(4, picture_.width() > 0 ? picture_.width() + 1 : 20, 52);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * chars + 12);
        if (picture_.width() > 0 && picture_.width() < 40)
            e->setMaximumWidth(e->fontMetrics().averageCharWidth() * (chars + 2) + 12);
    }
    LineEntry* edit() const { return static_cast<LineEntry*>(widget_); }
    void load() override
    {
        edit()->setText(shown());
        edit()->setModified(false);
    }
    bool store() override
    {
        // What the entry shows of a number kept with more decimals than it shows (a
        // price of three shown with two) reads back rounded, and a text read longer
        // than the entry takes would be refused: the field stays as it is kept until
        // something is typed there.
        if (!edit()->isModified() && edit()->text() == shown())
            return true;
        return picture_.take(edit()->text(), *field_);
    }
    void setReadOnly(bool readOnly) override
    {
        edit()->setReadOnly(readOnly);
        showReadOnly(edit(), readOnly);
        skippedByTab(edit(), readOnly);
    }
    QString refusal() const override { return picture_.refusal(edit()->text(), field_); }
    QString refusalCaption() const override { return picture_.refusalCaption(); }
    const Picture* picture() const override { return &picture_; }

private:
    QString shown() const
    {
        return picture_.kind() == Picture::Kind::None ? field_->text() : picture_.formatForEntry(*field_);
    }

    Picture picture_;
};

class CheckControl final : public FieldControl {
public:
    CheckControl(db::Field& field, const QString& caption, const QString& on, const QString& off)
        : FieldControl(field, new QCheckBox(caption)), on_(on), off_(off)
    {
    }
    QCheckBox* box() const { return static_cast<QCheckBox*>(widget_); }
    void load() override
    {
        box()->setChecked(field_->text() == on_);
        inStep_.take(box()->isChecked(), *field_);
    }
    bool store() override
    {
        // a value that is neither of the box's two stays as kept until the box is ticked or cleared
        if (inStep_.holds(box()->isChecked(), *field_))
            return true;
        field_->setText(box()->isChecked() ? on_ : off_);
        inStep_.take(box()->isChecked(), *field_);
        return true;
    }
    void setReadOnly(bool readOnly) override
    {
        makeInert(box(), readOnly);
        showReadOnly(box(), readOnly);
    }

private:
    QString on_;
    QString off_;
    InStep inStep_;
};

// Options as the user reads them: a caption without its key's mark.
QList<QPair<QString, QString>> readable(QList<QPair<QString, QString>> options)
{
    for (auto& [caption, value] : options)
        caption = caption.remove(QLatin1Char('&')).trimmed();
    return options;
}

class RadioControl final : public FieldControl {
public:
    RadioControl(db::Field& field, const QString& title, const QList<QPair<QString, QString>>& options,
                 int columns = 0)
        : FieldControl(field, new QGroupBox(title)), options_(options)
    {
        group_ = new QButtonGroup(widget_);
        if (columns > 0) {
            auto* grid = new QGridLayout(widget_);
            for (int i = 0; i < options.size(); ++i) {
                auto* radio = new QRadioButton(options[i].first);
                group_->addButton(radio, i);
                grid->addWidget(radio, i / columns, i % columns);
            }
            grid->setColumnStretch(columns, 1);
            return;
        }
        auto* layout = new QHBoxLayout(widget_);
        for (int i = 0; i < options.size(); ++i) {
            auto* radio = new QRadioButton(options[i].first);
            group_->addButton(radio, i);
            layout->addWidget(radio);
        }
        layout->addStretch(1);
    }
    void load() override
    {
        for (int i = 0; i < options_.size(); ++i)
            if (options_[i].second == field_->text()) {
                group_->button(i)->setChecked(true);
                inStep_.take(i, *field_);
                return;
            }
        group_->setExclusive(false);
        for (QAbstractButton* b : group_->buttons())
            b->setChecked(false);
        group_->setExclusive(true);
        inStep_.take(-1, *field_);
    }
    bool store() override
    {
        const int checked = group_->checkedId();
        if (checked >= 0 && !inStep_.holds(checked, *field_)) {
            field_->setText(options_[checked].second);
            inStep_.take(checked, *field_);
        }
        return true;
    }
    void setReadOnly(bool readOnly) override
    {
        for (QAbstractButton* b : group_->buttons()) {
            makeInert(b, readOnly);
            showReadOnly(b, readOnly);
        }
    }
    QButtonGroup* group() const { return group_; }
    QList<QPair<QString, QString>> options() const override { return readable(options_); }

private:
    QList<QPair<QString, QString>> options_;
    QButtonGroup* group_;
    InStep inStep_;
};

// A note: what the editor holds never goes into its field cut. A text longer than
// the field that reached the editor all the same (read so from the database, put
// there by a window) is refused with the reason, and the field keeps its text.
class TextControl final : public FieldControl {
public:
    TextControl(db::Field& field, int lines)
        : FieldControl(field, new MemoEdit(field.isText() ? static_cast<db::TextField&>(field).size() : -1))
    {
        MemoEdit* e = edit();
        e->setTabChangesFocus(true);
        e->setMinimumHeight(e->fontMetrics().lineSpacing() * lines + 10);
    }
    MemoEdit* edit() const { return static_cast<MemoEdit*>(widget_); }
    void load() override
    {
        edit()->setPlainText(field_->text());
        inStep_.take(edit()->toPlainText(), *field_);
    }
    bool store() override
    {
        // shown, never typed in: the field holds what the form put there
        if (edit()->isReadOnly())
            return true;
        if (!edit()->fits())
            return false;
        // a note as shown keeps the field as kept (its line ends, its blanks)
        if (inStep_.holds(edit()->toPlainText(), *field_))
            return true;
        field_->setText(edit()->toPlainText());
        inStep_.take(edit()->toPlainText(), *field_);
        return true;
    }
    void setReadOnly(bool readOnly) override
    {
        edit()->setReadOnly(readOnly);
        showReadOnly(edit(), readOnly);
        skippedByTab(edit(), readOnly);
    }
    QString refusal() const override { return MemoEdit::tooLong(edit()->length(), edit()->limit()); }
    QString refusalCaption() const override { return MemoEdit::tooLongCaption(); }

private:
    InStep inStep_;
};

class ChoiceControl final : public FieldControl {
public:
    ChoiceControl(db::Field& field, const QList<QPair<QString, QString>>& options, bool editable)
        : FieldControl(field, new QComboBox), options_(options)
    {
        QComboBox* c = box();
        if (editable) {
            // a value typed in takes no more than the field holds, as an entry (or
            // than a caption, which stands for its value)
            auto* typed = new LineEntry;
            if (field.isText()) {
                int longest = static_cast<db::TextField&>(field).size();
                for (const auto& option : options)
                    longest = qMax(longest, int(option.first.size()));
                typed->setLimit(longest);
            }
            c->setLineEdit(typed);
        }
        c->setInsertPolicy(QComboBox::NoInsert);
        for (const auto& [caption, value] : options)
            c->addItem(caption);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    QComboBox* box() const { return static_cast<QComboBox*>(widget_); }
    void load() override
    {
        const QString value = field_->text();
        for (int i = 0; i < options_.size(); ++i)
            if (options_[i].second == value) {
                box()->setCurrentIndex(i);
                box()->setEditText(options_[i].first);
                inStep_.take(currentShown(), *field_);
                return;
            }
        if (box()->isEditable()) {
            box()->setCurrentIndex(-1);
            box()->setEditText(value);
        } else {
            box()->setCurrentIndex(-1);
        }
        inStep_.take(currentShown(), *field_);
    }
    bool store() override
    {
        const QString shown = currentShown();
        // a value none of the choices names stays as kept until another is chosen
        if (inStep_.holds(shown, *field_))
            return true;
        for (const auto& [caption, value] : options_)
            if (caption == shown) {
                field_->setText(value);
                inStep_.take(shown, *field_);
                return true;
            }
        if (box()->isEditable()) {
            if (tooLong(shown))
                return false;   // refused whole, never cut to the field
            field_->setText(shown);
            inStep_.take(shown, *field_);
        }
        return true;
    }
    void setReadOnly(bool readOnly) override { box()->setEnabled(!readOnly); }
    QString currentShown() const
    {
        return box()->isEditable() ? box()->currentText() : box()->itemText(box()->currentIndex());
    }
    QString refusal() const override
    {
        const QString shown = db::clipped(box()->currentText());
        return tooLong(shown) ? textTooLong(int(shown.size()), static_cast<db::TextField&>(*field_).size()) : QString();
    }
    QString refusalCaption() const override { return textTooLongCaption(); }
    QList<QPair<QString, QString>> options() const override { return readable(options_); }

private:
    bool tooLong(const QString& text) const
    {
        return field_->isText() && db::clipped(text).size() > static_cast<db::TextField&>(*field_).size();
    }

    QList<QPair<QString, QString>> options_;
    InStep inStep_;
};

QHash<db::Table*, std::function<void()>>& newRecordValues()
{
    static QHash<db::Table*, std::function<void()>> values;
    return values;
}

} // namespace

NewRecordValues::NewRecordValues(db::Table& table, std::function<void()> fill)
    : table_(&table), previous_(newRecordValues().value(&table))
{
    newRecordValues().insert(table_, std::move(fill));
}

NewRecordValues::~NewRecordValues()
{
    if (previous_)
        newRecordValues().insert(table_, previous_);
    else
        newRecordValues().remove(table_);
}

void NewRecordValues::fill(db::Table& table)
{
    if (const std::function<void()> values = newRecordValues().value(&table))
        values();
}

namespace {
// A prompt as a message names its field: "&País:" is "País".
QString captionOf(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(u':') || text.endsWith(u';'))
        text = text.chopped(1).trimmed();
    return text;
}
} // namespace

QString FieldControl::shownAs() const
{
    QString text = caption;
    if (text.isEmpty() && prompt_)
        text = prompt_->text();
    else if (text.isEmpty() && qobject_cast<QGroupBox*>(widget_))
        text = static_cast<QGroupBox*>(widget_)->title();
    else if (text.isEmpty() && qobject_cast<QAbstractButton*>(widget_))
        text = static_cast<QAbstractButton*>(widget_)->text();
    return captionOf(text);
}

void FieldControl::setVisible(bool visible)
{
    widget_->setVisible(visible);
    if (prompt_)
        prompt_->setVisible(visible);
}

void FieldControl::setEnabled(bool enabled)
{
    widget_->setEnabled(enabled);
    if (prompt_)
        prompt_->setEnabled(enabled);
}

FormWindow::FormWindow(const QString& procedureName, db::Table& table) : Window(procedureName), table_(&table)
{
    setEnterMovesFocus(true);
    outer_ = new QVBoxLayout(this);
    page_ = new QFormLayout;
    page_->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    page_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    outer_->addLayout(page_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    cancelButton_ = new QPushButton(QStringLiteral("Cancelar"), this);
    okButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    outer_->addStretch(1);
    outer_->addLayout(buttons);
    connect(okButton_, &QPushButton::clicked, this, [this] { save(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancel(); });
}

FormWindow::~FormWindow()
{
    qDeleteAll(lookups_);
}

void FormWindow::setOkIcon()
{
    okButton_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
}

void FormWindow::setTitles(const QString& insert, const QString& change)
{
    insertTitle_ = insert;
    changeTitle_ = change;
}

void FormWindow::setServes(bool insert, bool change, bool remove)
{
    servesInsert_ = insert;
    servesChange_ = change;
    servesDelete_ = remove;
}

QWidget* FormWindow::addTab(const QString& caption)
{
    if (!tabs_) {
        tabs_ = new QTabWidget(this);
        outer_->insertWidget(outer_->indexOf(page_) + 1, tabs_, 1);
    }
    auto* pageWidget = new QWidget;
    page_ = new QFormLayout(pageWidget);
    page_->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    page_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    tabs_->addTab(pageWidget, caption);
    lastPlaced_ = nullptr;
    return pageWidget;
}

FieldControl& FormWindow::place(std::unique_ptr<FieldControl> control, const QString& prompt, const QString& tip)
{
    FieldControl& c = *control;
    if (!tip.isEmpty())
        c.widget_->setToolTip(tip);
    if (besideNext_ && lastPlaced_) {
        besideNext_ = false;
        if (!prompt.isEmpty()) {
            c.prompt_ = new QLabel(prompt);
            c.prompt_->setBuddy(c.widget_);
            addBeside(c.prompt_);
        }
        addBeside(c.widget_);
        controls_.push_back(std::move(control));
        return c;
    }
    besideNext_ = false;
    markPlaced(c.widget_);
    if (prompt.isEmpty()) {
        page_->addRow(c.widget_);
    } else {
        c.prompt_ = new QLabel(prompt);
        c.prompt_->setBuddy(c.widget_);
        page_->addRow(c.prompt_, c.widget_);
    }
    controls_.push_back(std::move(control));
    return c;
}

FieldControl& FormWindow::addEntry(db::Field& field, const QString& prompt, const QString& picture, const QString& tip)
{
    auto control = std::make_unique<EntryControl>(field, picture);
    auto* edit = static_cast<QLineEdit*>(control->widget());
    FieldControl* raw = control.get();
    // A changed field is accepted as the focus leaves it (or on Enter): what was
    // typed is read through the picture and shown as the picture shows it, then
    // its lookup runs.
    connect(edit, &QLineEdit::editingFinished, this, [this, raw, edit] {
        const InRecordsOf own(this);
        refusedEntry_ = nullptr;
        if (!edit->isModified() || !isVisible() || isView())
            return;
        QWidget* now = QApplication::focusWidget();
        // what took the focus, when a press of the mouse did
        QWidget* taker = QGuiApplication::mouseButtons() != Qt::NoButton ? now : nullptr;
        if (!raw->store()) {
            // Said at once while the user stays in this form; a field left for
            // another window or another tab, or for Cancel, is left alone: OK
            // tells then.
            if (now == edit || (now && isAncestorOf(now) && now != cancelButton_ && edit->isVisible()))
                refuse(*raw, taker);
            return;
        }
        edit->setModified(false);
        raw->load();
        // A value out of its rule shows red: an OK that took the focus runs its pass
        // and says there why it stops.
        const bool ruleHolds = raw->ruleCheck == FieldControl::RuleCheck::None || acceptRule(*raw, false);
        if (ruleHolds && raw->lookup && !raw->lookup()) {
            ignorePendingPress(taker);
            // a pick list cancelled sent the user back here: an Enter stays too
            if (focusWidget() == edit)
                refusedEntry_ = edit;
        } else if (ruleHolds && raw->whenLeft) {
            // what the other controls hold is kept: they are all shown again after
            storeControls();
            const bool passed = raw->whenLeft();
            if (!passed) {
                ignorePendingPress(taker);
                // an Enter that left the field does not move the user on from where
                // the rule sent them
                refusedEntry_ = qobject_cast<QLineEdit*>(focusWidget());
            }
            loadControls();
            return;
        }
        refreshWindow();
    });
    return place(std::move(control), prompt, tip);
}

FieldControl& FormWindow::addCheck(db::Field& field, const QString& caption, const QString& on, const QString& off,
                                   const QString& tip)
{
    return place(std::make_unique<CheckControl>(field, caption, on, off), QString(), tip);
}

FieldControl& FormWindow::addRadios(db::Field& field, const QString& prompt,
                                    const QList<QPair<QString, QString>>& options, const QString& tip)
{
    return place(std::make_unique<RadioControl>(field, prompt, options), QString(), tip);
}

FieldControl& FormWindow::addRadioGrid(db::Field& field, const QString& prompt,
                                       const QList<QPair<QString, QString>>& options, int columns, const QString& tip)
{
    return place(std::make_unique<RadioControl>(field, prompt, options, columns), QString(), tip);
}

FieldControl& FormWindow::addText(db::Field& field, const QString& prompt, int lines, const QString& tip)
{
    return place(std::make_unique<TextControl>(field, lines), prompt, tip);
}

FieldControl& FormWindow::addChoice(db::Field& field, const QString& prompt,
                                    const QList<QPair<QString, QString>>& options, bool editable, const QString& tip)
{
    auto control = std::make_unique<ChoiceControl>(field, options, editable);
    QComboBox* box = control->box();
    FieldControl* raw = control.get();
    // A choice is accepted as it is made, a typed value as the focus leaves it.
    const auto accept = [this, raw] {
        const InRecordsOf own(this);
        if (!isVisible() || isView())
            return;
        if (!raw->store()) {
            refuse(*raw, nullptr);
            return;
        }
        if (raw->lookup)
            raw->lookup();
        refreshWindow();
    };
    connect(box, &QComboBox::activated, this, accept);
    if (QLineEdit* typed = box->lineEdit())
        connect(typed, &QLineEdit::editingFinished, this, [typed, accept] {
            if (typed->isModified()) {
                typed->setModified(false);
                accept();
            }
        });
    return place(std::move(control), prompt, tip);
}

FieldControl& FormWindow::addControl(std::unique_ptr<FieldControl> control, const QString& prompt, const QString& tip)
{
    return place(std::move(control), prompt, tip);
}

Lookup& FormWindow::addLookup(Lookup lookup)
{
    auto* l = new Lookup(std::move(lookup));
    if (!l->picked)
        l->picked = l->keyField;
    lookups_.append(l);
    if (l->control)
        l->control->lookup = [this, l] { return (finalCheck_ && !l->acceptedOnSave) || acceptLookup(*l, finalCheck_); };
    if (l->button)
        connect(l->button, &QPushButton::clicked, this, [this, l] { pick(*l); });
    return *l;
}

Lookup& FormWindow::addLookupRow(const QString& prompt, const QString& tip, Lookup lookup)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    lookup.button = ellipsisButton(tip);
    lookup.description = new QLabel;
    lookup.description->setMinimumWidth(lookup.description->fontMetrics().averageCharWidth() * 40);
    layout->addWidget(lookup.button);
    layout->addWidget(lookup.description, 1);
    auto* label = new QLabel(prompt);
    label->setBuddy(lookup.button);
    page_->addRow(label, row);
    markPlaced(row);
    if (lookup.caption.isEmpty())
        lookup.caption = captionOf(prompt);
    return addLookup(std::move(lookup));
}

QPushButton* FormWindow::addButtonRow(const QString& caption, std::function<void()> action, const QString& tip)
{
    auto* button = new QPushButton(caption);
    button->setAutoDefault(false);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        const InRecordsOf own(this);
        action();
    });
    page_->addRow(QString(), button);
    markPlaced(button);
    return button;
}

QPushButton* FormWindow::ellipsisButton(const QString& tip)
{
    auto* button = new QPushButton(QStringLiteral("..."));
    button->setAutoDefault(false);
    button->setToolTip(tip);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    return button;
}

void FormWindow::addBeside(QWidget* widget)
{
    if (!lastPlaced_) {
        page_->addRow(widget);
        markPlaced(widget);
        return;
    }
    if (!lastStrip_) {
        // the row's field becomes a strip of widgets, the field first
        auto* strip = new QWidget;
        lastStrip_ = new QHBoxLayout(strip);
        lastStrip_->setContentsMargins(0, 0, 0, 0);
        delete lastPage_->replaceWidget(lastPlaced_, strip);
        lastStrip_->addWidget(lastPlaced_);
        lastPlaced_ = strip;
    }
    lastStrip_->addWidget(widget);
}

void FormWindow::markPlaced(QWidget* field)
{
    lastPlaced_ = field;
    lastPage_ = page_;
    lastStrip_ = nullptr;
}

QLabel* FormWindow::addNote(const QString& prompt, std::function<QString()> text)
{
    auto* label = new QLabel;
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (prompt.isEmpty())
        page_->addRow(label);
    else
        page_->addRow(prompt, label);
    notes_.append({label, std::move(text)});
    return label;
}

FieldControl* FormWindow::control(const db::Field& field) const
{
    for (const auto& c : controls_)
        if (c->field_ == &field)
            return c.get();
    return nullptr;
}

QList<FieldControl*> FormWindow::controls() const
{
    QList<FieldControl*> all;
    for (const auto& c : controls_)
        all << c.get();
    return all;
}

void FormWindow::writesInto(const db::Field& own, std::initializer_list<const db::Field*> columns)
{
    for (const db::Field* column : columns)
        if (!ownWrites_.contains(std::pair{&own, column}))
            ownWrites_ << std::pair{&own, column};
}

QList<db::Table*> FormWindow::recordsAnswered() const
{
    if (request() == sys::InsertRecord)
        return {table_};
    return {};
}

QList<db::Table*> FormWindow::recordsHeld() const
{
    QList<db::Table*> tables{table_};
    for (const auto& c : controls_)
        if (db::Table* t = c->field().table(); t && !tables.contains(t))
            tables << t;
    for (const Lookup* l : lookups_)
        if (db::Table* t = l->value->table(); t && !tables.contains(t))
            tables << t;
    return tables;
}

void FormWindow::loadControls()
{
    const InRecordsOf own(this);
    for (const auto& c : controls_)
        c->load();
    refreshWindow();
}

void FormWindow::storeControls()
{
    const InRecordsOf own(this);
    for (const auto& c : controls_)
        if (takesTyping(*c))
            c->store();
}

bool FormWindow::takesTyping(const FieldControl& control) const
{
    return !isView() && !control.readOnly;
}

void FormWindow::refreshWindow()
{
    const InRecordsOf own(this);
    for (Lookup* l : lookups_) {
        if (!l->description || !l->describe)
            continue;
        QString text;
        if (!l->value->isEmpty() && l->table && l->key && l->keyField) {
            l->keyField->setText(l->value->text());
            if (l->table->access().TryFetch(*l->key) == sys::Benign)
                text = l->describe();
        }
        l->description->setText(text);
    }
    for (const auto& [label, text] : notes_)
        label->setText(text());
    onRefresh();
}

bool FormWindow::handledWithoutWindow()
{
    sys::ErrorManager& errors = table_->access().errors();
    const auto refuse = [&](int message) {
        errors.raise(message);
        setResponse(sys::RequestCancelled);
        return true;
    };
    switch (request()) {
    case sys::DeleteRecord:
        if (!servesDelete_)
            return refuse(12);
        // Every delete asks first: a delete the relations refuse says so at once,
        // and a record that takes others along names them before the last yes.
        if (!table_->relate().ConfirmDelete()) {
            setResponse(sys::RequestCancelled);
            return true;
        }
        setResponse(table_->relate().Delete(false) == sys::Benign ? sys::RequestCompleted : sys::RequestCancelled);
        return true;
    case sys::InsertRecord:
        if (!servesInsert_)
            return refuse(20);
        // The values the calling list put into the new record stay in it, also in
        // the pre-added record.
        table_->clear();
        NewRecordValues::fill(*table_);
        if (table_->autoNumberKey() && table_->access().PrimeAutoInc() != sys::Benign) {
            setResponse(sys::RequestCancelled);
            return true;
        }
        primeFields();
        return false;
    case sys::ChangeRecord:
        if (!servesChange_)
            return refuse(38);
        return false;
    default:
        return false;
    }
}

void FormWindow::aboutToShow()
{
    original_ = table_->save();
    read_ = isChange() || isView() ? table_->access().lastRead() : db::VersionRead();
    rememberNamesShown();
    // what goes with a new record as the form opens, the record itself among it
    if (isInsert() && table_->access().isPreAdded())
        goingAtOpening_ = db::DeletePlan(*table_, table_->access().preAddedRowid(), false).going();
    if (isView())
        setWindowTitle(QStringLiteral("Ver registro"));
    else if (isInsert() && !insertTitle_.isEmpty())
        setWindowTitle(insertTitle_);
    else if (isChange() && !changeTitle_.isEmpty())
        setWindowTitle(changeTitle_);
    for (const auto& c : controls_)
        c->setReadOnly(isView() || c->readOnly);
    for (Lookup* l : lookups_)
        if (l->button)
            l->button->setEnabled(!isView());
    loadControls();
    adjustSize();
    setMinimumSize(sizeHint());
    // the first field to type in has the focus as the window opens
    for (const auto& c : controls_)
        if (takesTyping(*c) && c->widget()->isEnabled()) {
            focusTakerOf(c->widget())->setFocus();
            return;
        }
    if (!controls_.empty())
        focusTakerOf(controls_.front()->widget())->setFocus();
}

// Back in front after a window beside it, where a record the form names may have
// been deleted: what it shows of them is read again, so that a description goes
// blank as the save, which looks the code up, already finds it gone. (A form of the
// frame that called a window waits for it to return: see whenInFront. A form called
// modally reaches other windows only through its own calls, after which it is
// refreshed.)
void FormWindow::backInFront()
{
    Window::backInFront();
    refreshWindow();
}

bool FormWindow::looksUpAName(const Lookup& l)
{
    return l.value->isText() && l.picked && l.picked->isText();
}

db::Found FormWindow::findValue(Lookup& l)
{
    if (l.find)
        return l.find();
    // a name is found as the name rule compares it: whatever its letter case,
    // accents and blanks
    if (looksUpAName(l))
        return db::findByName(*l.table, *l.keyField, l.value->text());
    return l.table->access().TryFind(*l.key);
}

void FormWindow::rememberNamesShown()
{
    namesShown_.clear();
    namesPicked_.clear();
    for (const Lookup* l : std::as_const(lookups_))
        if (looksUpAName(*l))
            l->value->save(namesShown_[l]);
}

bool FormWindow::nameTypedHere(const Lookup& l) const
{
    if (namesPicked_.contains(&l))
        return true;   // chosen in its list, the one shown or another
    const auto shown = namesShown_.constFind(&l);
    if (shown == namesShown_.cend())
        return true;
    db::Cell now;
    l.value->save(now);
    return !(now == *shown);
}

bool FormWindow::acceptLookup(Lookup& l, bool onSave)
{
    if (l.value->isEmpty()) {
        if (l.accepted)
            l.accepted(false);
        return true;
    }
    // A name the user neither typed nor picked here stays as stored: it is not
    // looked up, and nothing follows from it.
    const bool name = looksUpAName(l);
    if (name && !nameTypedHere(l))
        return true;
    l.keyField->setText(l.value->text());
    const db::Found found = findValue(l);
    if (found == db::Found::Yes) {
        // a name typed in another letter case or with other accents is the
        // register's record: stored as the register spells it
        if (name && l.value->text() != l.picked->text()) {
            l.value->setText(l.picked->text());
            if (l.control)
                l.control->load();
        }
        if (l.accepted)
            l.accepted(true);
        return true;
    }
    // A value that could not be looked up is neither taken nor offered a pick list
    // over the same rows: back to the field, as after a cancelled pick list.
    if (found == db::Found::No && takePick(l)) {
        if (l.control)
            l.control->load();
        refreshWindow();
        return true;
    }
    // A cancelled pick list: back to the field, and whatever was going on stops. An
    // OK it stops says why (message 14): the value names no record of the table,
    // both named as the user knows them, the field by its caption, the table by its
    // records ("El valor de País debe existir en tabla Países.").
    if (onSave && found == db::Found::No) {
        sys::ErrorManager& e = table_->access().errors();
        e.setFile(table_->access().nameInMessage());
        e.setField(shownAs(l));
        e.raise(14, db::recordsAsTable(*l.table));
    }
    if (l.control)
        showControl(l.control->widget());
    else if (l.button)
        showControl(l.button);
    return false;
}

// Opens the lookup's pick list; a picked record's value goes into the form's field.
bool FormWindow::takePick(Lookup& l)
{
    // Whatever the pick list and the windows it calls read, the form's own record
    // and reading position are as they were when it returns.
    const bool ownTable = l.table == table_;
    const int kept = ownTable ? 0 : table_->access().SaveFile();
    // The list opens on the record the form's value names (the whole record in its
    // buffer), as a user choosing again expects; a value that names none opens it
    // on its first row. Closed without a choice, the buffer is as it was.
    const db::Record before = l.table->save();
    if (!ownTable) {
        l.table->clear();
        if (!l.value->isEmpty()) {
            l.keyField->setText(l.value->text());
            if (findValue(l) != db::Found::Yes)
                l.table->clear();
        }
    }
    if (l.beforePick)
        l.beforePick();
    GLOBALREQUEST = sys::SelectRecord;
    callProcedure(l.pickList);
    if (!ownTable)
        table_->access().RestoreFile(kept);
    if (GLOBALRESPONSE != sys::RequestCompleted) {
        if (!ownTable)
            l.table->restore(before);
        return false;
    }
    // A name cut to the form's field names no record: it would be looked up in vain.
    const QString picked = l.picked->text();
    if (l.value->isText() && db::clipped(picked).size() > static_cast<db::TextField*>(l.value)->size()) {
        sys::notify(QStringLiteral("«%1» tiene %2 caracteres y este campo guarda hasta %3: no se puede elegir.")
                        .arg(db::clipped(picked))
                        .arg(db::clipped(picked).size())
                        .arg(static_cast<db::TextField*>(l.value)->size()),
                    textTooLongCaption());
        return false;
    }
    l.value->setText(picked);
    namesPicked_.insert(&l);
    if (l.afterPick)
        l.afterPick();
    if (l.accepted)
        l.accepted(true);
    return true;
}

void FormWindow::pick(Lookup& l)
{
    const InRecordsOf own(this);
    if (isView())
        return;
    storeControls();
    takePick(l);
    if (l.acceptedAfterPick)
        acceptLookup(l, false);
    loadControls();
}

void FormWindow::checkRuleWhenAccepted(FieldControl& control, bool messageOnLeaving)
{
    control.ruleCheck = messageOnLeaving ? FieldControl::RuleCheck::WithMessage : FieldControl::RuleCheck::Silent;
}

// The field's rule, as the value stands in the buffer: a failure shows red, and
// says why on OK (and as the focus leaves, when the form wants that).
bool FormWindow::acceptRule(FieldControl& c, bool onSave)
{
    db::Table* owner = c.field().table();
    if (!owner)
        return true;
    db::FileManager& access = owner->access();
    const bool passes = access.TryValidateField(c.field()) == sys::Benign;
    if (c.invalid_ == passes) {   // the colour changes
        QPalette palette = c.widget()->palette();
        if (!passes)
            c.normalText_ = palette.color(QPalette::Text);
        palette.setColor(QPalette::Text, passes ? c.normalText_ : QColor(Qt::red));
        c.widget()->setPalette(palette);
        c.invalid_ = !passes;
    }
    if (!passes && (onSave || c.ruleCheck == FieldControl::RuleCheck::WithMessage)) {
        if (onSave)
            showControl(c.widget());   // the refused field's tab comes forward
        const db::FieldCaptions captions = namingFields();
        access.ValidateField(c.field());
        showControl(c.widget());
    }
    return passes;
}

bool FormWindow::save()
{
    const InRecordsOf own(this);
    if (isView()) {
        finish(sys::RequestCompleted);
        return true;
    }
    if (stayingOpen_)
        return false;   // written already: what follows is written as the window closes
    if (!acceptAndWrite())
        return false;
    rememberHistory(historyValues());
    if (isInsert() && insertStaysOpen_) {
        stayingOpen_ = true;
        original_ = table_->save();
        rememberNamesShown();
        okButton_->setEnabled(false);
        afterStayingOpen();
        return true;
    }
    saved_ = true;
    afterSave();
    finish(sys::RequestCompleted);
    return true;
}

QHash<const db::Field*, QString> FormWindow::fieldCaptions() const
{
    QHash<const db::Field*, QString> captions;
    for (const auto& c : controls_)
        if (const QString shown = c->shownAs(); !shown.isEmpty())
            captions.insert(&c->field(), shown);
    return captions;
}

db::FieldCaptions FormWindow::namingFields() const
{
    QHash<const db::Field*, db::OptionsShown> options;
    for (const auto& c : controls_)
        if (const db::OptionsShown offered = c->options(); !offered.isEmpty())
            options.insert(&c->field(), offered);
    return db::FieldCaptions(fieldCaptions(), std::move(options));
}

bool FormWindow::blankAmountsMeant()
{
    for (const auto& c : controls_) {
        const QString what = db::askedWhenBlank(c->field());
        const auto* entry = qobject_cast<const QLineEdit*>(c->widget());
        if (what.isEmpty() || !entry || entry->isReadOnly() || !entry->isEnabled() || !entry->isVisibleTo(this)
            || !entry->text().trimmed().isEmpty())
            continue;
        if (sys::askDefaultingToNo(db::blankAmountQuestion(what)))
            continue;
        showControl(c->widget());
        return false;
    }
    return true;
}

bool FormWindow::acceptAndWrite()
{
    const InRecordsOf own(this);
    // what the rules say names the fields as the user reads them here
    const db::FieldCaptions captions = namingFields();
    finalCheck_ = true;
    const bool accepted = acceptAll();
    finalCheck_ = false;
    if (!accepted)
        return false;
    refreshWindow();
    if (!validateForm())
        return false;
    if (!blankAmountsMeant())
        return false;
    if (!keepsItsNumber())
        return false;
    const FieldValues typed = typedValues();
    const qint64 ownRow = table_->access().currentRowid();
    for (const auto& c : controls_)
        if (db::Table* owner = c->field().table())
            (void)owner->access().takeRefusedField();
    db::FormSave saving;
    saving.changedHereBy(calledWrites());
    if (!write()) {
        // a field the data layer's rules refused takes the focus, not OK
        QSet<const db::Field*> refused;
        for (const auto& c : controls_)
            if (db::Table* owner = c->field().table())
                if (const db::Field* f = owner->access().takeRefusedField())
                    refused << f;
        for (const auto& c : controls_)
            if (refused.contains(&c->field())) {
                showControl(c->widget());
                break;
            }
        // The data layer said why. When another station had changed a record the
        // form writes, the form goes on from its records as stored now (message 7
        // said so): what was typed is what the history key then brings back,
        // field by field, and the next OK writes over them.
        if (saving.metChangeElsewhere()) {
            saving.tell(table_->access());
            typedBeforeRefusal_ = typed;
            db::FileManager& own = table_->access();
            own.returnTo(ownRow);
            readRecordsAgain();
            original_ = table_->save();   // what the next OK writes over
            if (own.currentRowid() == ownRow && ownRow != 0)
                read_ = own.lastRead();
            rememberNamesShown();
        }
        // Otherwise the records are as they were read: the next OK writes what was
        // typed, never taking it for what is stored.
        loadControls();
        return false;
    }
    typedBeforeRefusal_.clear();
    // the record as this write left it: a window that stays open writes over it next
    const db::FileManager& ownAccess = table_->access();
    if (ownAccess.currentRowid() != 0 && (!read_.found() || ownAccess.currentRowid() == read_.row()))
        read_ = ownAccess.lastRead();
    return true;
}

bool FormWindow::keepsItsNumber()
{
    // A stored record is written where it was read, under the number it was read
    // with: a form never renumbers a record (and its records with it) unless it
    // lets the user type the number.
    if (!isChange() && !stayingOpen_)
        return true;
    const db::Key* numbered = table_->autoNumberKey();
    if (!numbered || numbered->components().size() != 1)
        return true;
    db::Field* number = numbered->components().first().field;
    const FieldControl* shown = control(*number);
    if (shown && takesTyping(*shown))
        return true;
    const qsizetype at = table_->fields().indexOf(number);
    db::Cell now;
    number->save(now);
    if (at < 0 || at >= original_.size() || original_[at] == now)
        return true;
    sys::notify(QStringLiteral("El número del registro que muestra esta ventana ya no es el que se leyó: "
                               "no se guarda nada. Cierre la ventana y ábrala de nuevo."));
    return false;
}

void FormWindow::readRecordsAgain()
{
    if (isChange() || stayingOpen_)
        (void)table_->access().Reread(read_);
}

bool FormWindow::acceptAll()
{
    for (const auto& c : controls_) {
        if (takesTyping(*c) && !c->store()) {
            refuse(*c, nullptr);
            return false;
        }
        if (c->required && c->field().isEmpty()) {
            showControl(c->widget());
            sys::notify(c->requiredMessage);
            showControl(c->widget());
            return false;
        }
        if (c->ruleCheck != FieldControl::RuleCheck::None && !acceptRule(*c, true))
            return false;
        if (c->lookup && !c->lookup())
            return false;
    }
    for (Lookup* l : lookups_)
        if (!l->control && l->acceptedOnSave && !acceptLookup(*l, true))
            return false;
    return true;
}

bool FormWindow::write()
{
    if (isInsert() && !stayingOpen_)
        return table_->access().Insert() == sys::Benign;
    if (isChange() || stayingOpen_) {
        if (table_->save() == original_)
            return true;   // nothing differs: nothing to write
        return table_->relate().Update(read_, true) == sys::Benign;
    }
    return true;
}

void FormWindow::cancel()
{
    const InRecordsOf own(this);
    if (!canClose())
        return;
    finish(stayingOpen_ ? sys::RequestCompleted : sys::RequestCancelled);
}

bool FormWindow::canClose()
{
    if (saved_ || response() == sys::RequestCompleted)
        return true;
    if (stayingOpen_ && !recordsGone()) {
        // the record was written: what was typed since goes into it as the window closes
        if (!acceptAndWrite())
            return false;
        rememberHistory(historyValues());
        setResponse(sys::RequestCompleted);
        return true;
    }
    if (isInsert() && table_->access().isPreAdded()
        && (!mayTakeAwaySavedRecords() || table_->relate().CancelAutoInc() != sys::Benign))
        return false;
    table_->restore(original_);
    setResponse(sys::RequestCancelled);
    return true;
}

bool FormWindow::mayTakeAwaySavedRecords()
{
    if (recordsGone())
        return true;
    const db::DeletePlan plan(*table_, table_->access().preAddedRowid());
    if (plan.failed())
        return false;
    // what refuses to go is said by the removal itself, as it stops
    if (!plan.takesAlong() || plan.refusedBy())
        return true;
    // what the form put there itself as it opened (a planned task's lines) goes
    // unasked: the question is about what was saved since
    const bool savedSince = std::any_of(plan.going().cbegin(), plan.going().cend(),
                                        [this](const auto& record) { return !goingAtOpening_.contains(record); });
    return !savedSince
        || sys::askDefaultingToNo(plan.newRecordQuestion(*table_), plan.newRecordCaption(*table_), sys::Icon::Warning);
}

void FormWindow::showControl(QWidget* control)
{
    for (QTabWidget* tabs : findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(control))
                tabs->setCurrentIndex(i);
    focusTakerOf(control)->setFocus(Qt::OtherFocusReason);
    // in sight also when it had the focus already (given back as a box closed)
    bringIntoSight(control);
}

void FormWindow::refuse(FieldControl& control, QWidget* pressTaker)
{
    QWidget* w = control.widget();
    showControl(w);
    ignorePendingPress(pressTaker);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setModified(true);   // still to be read when it is left again
        refusedEntry_ = edit;
    }
    const QString why = control.refusal();
    if (why.isEmpty())
        QApplication::beep();
    else
        sys::notify(why, control.refusalCaption());
    showControl(w);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
}

void FormWindow::ignorePendingPress(QWidget* taker)
{
    // The focus left the field for a press of the mouse on another control (OK, for
    // one): the user is back on the field, so that press must not reach the control.
    if (!taker || taker == focusWidget())
        return;
    if (pressTaker_)
        pressTaker_->removeEventFilter(this);
    pressTaker_ = taker;
    taker->installEventFilter(this);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pressTaker_ && event->type() == QEvent::MouseButtonPress) {
        pressTaker_->removeEventFilter(this);
        pressTaker_ = nullptr;
        return true;
    }
    return Window::eventFilter(watched, event);
}

FormWindow::FieldValues FormWindow::historyValues() const
{
    return valuesOf(true);
}

FormWindow::FieldValues FormWindow::typedValues() const
{
    return valuesOf(false);
}

FormWindow::FieldValues FormWindow::valuesOf(bool historyOnly) const
{
    FieldValues values;
    for (const auto& c : controls_) {
        if (historyOnly && !c->keepsHistory)
            continue;
        db::Cell cell;
        c->field().save(cell);
        values.insert(&c->field(), cell);
    }
    // the codes kept without a control of their own, chosen with their button
    for (const Lookup* l : lookups_) {
        if (l->control || !l->button)
            continue;
        db::Cell cell;
        l->value->save(cell);
        values.insert(l->value, cell);
    }
    return values;
}

void FormWindow::rememberHistory(const FieldValues& values)
{
    history()[procedureName()].insert(values);
}

void FormWindow::recallHistory()
{
    const InRecordsOf own(this);
    const QHash<const db::Field*, db::Cell> saved =
        typedBeforeRefusal_.isEmpty() ? history().value(procedureName()) : typedBeforeRefusal_;
    QWidget* focus = focusWidget();
    for (Lookup* l : lookups_) {
        if (l->control || !l->button || l->button != focus)
            continue;
        const auto it = saved.constFind(l->value);
        if (it == saved.constEnd() || isView())
            return;
        l->value->restore(*it);
        refreshWindow();
        return;
    }
    for (const auto& c : controls_) {
        if (c->widget() != focus && !c->widget()->isAncestorOf(focus))
            continue;
        const auto it = saved.constFind(&c->field());
        if (it == saved.constEnd() || isView() || c->readOnly)
            return;
        c->field().restore(*it);
        c->load();
        if (auto* edit = qobject_cast<QLineEdit*>(c->widget()))
            edit->setModified(true);
        // what it names (a task by its code) is described at once
        refreshWindow();
        return;
    }
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Apostrophe && (event->modifiers() & Qt::ControlModifier)) {
        recallHistory();
        return;
    }
    // Enter on an entry whose text was just refused: the user stays there to mend it.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && refusedEntry_ && refusedEntry_ == focusWidget()) {
        refusedEntry_ = nullptr;
        return;
    }
    Window::keyPressEvent(event);
}

QString FormWindow::shownAs(const Lookup& lookup) const
{
    QString shown = lookup.control ? lookup.control->shownAs() : fieldCaptions().value(lookup.value);
    if (shown.isEmpty())
        shown = lookup.caption;
    return shown.isEmpty() ? lookup.value->name() : shown;
}

} // namespace ui
