#pragma once

#include "picture.h"
#include "window.h"

#include "platform/db/field_rule.h"
#include "platform/db/read_failure.h"
#include "platform/db/table.h"
#include "platform/db/version_read.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace ui {

class FormWindow;

// A control of a form bound to a field of the record buffer (or to a variable of
// the procedure's own): it shows the field, puts what was typed back into it, and
// may look its value up in another table when it is accepted.
class FieldControl {
public:
    virtual ~FieldControl() = default;

    db::Field& field() const { return *field_; }
    QWidget* widget() const { return widget_; }
    QLabel* prompt() const { return prompt_; }

    virtual void load() = 0;                    // field -> control
    virtual bool store() = 0;                   // control -> field; false when what was typed is no value
    virtual void setReadOnly(bool readOnly) = 0;
    // Why what was typed is no value (after store answered false), and the caption
    // of that message.
    virtual QString refusal() const { return {}; }
    virtual QString refusalCaption() const { return {}; }
    // How an entry shows and reads its value (none for a box, a choice, a note).
    virtual const Picture* picture() const { return nullptr; }
    // The options it offers (a group of radio buttons, a choice): each caption as
    // the user reads it, with the value it stores; none for any other control.
    virtual QList<QPair<QString, QString>> options() const { return {}; }

    // Accepting the control (when it loses the focus after a change, and in the
    // pass over all fields that OK makes): store, then the lookup. False stops.
    std::function<bool()> lookup;
    // A rule of the form's own that acts only as the user leaves the control after
    // changing it (after the lookup), never in the pass over all fields that OK
    // makes, which has its own checks. It may fill or clear fields (this one or
    // others), say why with a message, or refuse by answering false once it has put
    // the focus where the user must look (FormWindow::focusControl), which need not
    // be this control. The window shows every field again afterwards.
    std::function<bool()> whenLeft;
    bool required = false;
    QString requiredMessage;
    bool keepsHistory = true;
    // Shown, never typed in: a value the form fills itself, or a view of a field
    // typed in another control. It never writes its field, and Tab passes it by.
    bool readOnly = false;
    // How a message of the field's rule names it, where the dictionary gives the
    // field no words of its own; empty: by the prompt beside it (the title of a
    // group of radio buttons, the caption of a box).
    QString caption;
    QString shownAs() const;

    // Held to its field's rule as it is accepted (FormWindow::checkRuleWhenAccepted).
    enum class RuleCheck { None, Silent, WithMessage };
    RuleCheck ruleCheck = RuleCheck::None;
    // Its text shows red: the last value accepted in it failed its rule.
    bool showsInvalid() const { return invalid_; }

    void setVisible(bool visible);
    void setEnabled(bool enabled);

protected:
    FieldControl(db::Field& field, QWidget* widget) : field_(&field), widget_(widget) {}
    friend class FormWindow;
    db::Field* field_;
    QWidget* widget_;
    QLabel* prompt_ = nullptr;
    bool invalid_ = false;
    QColor normalText_;   // the text's colour before it showed red
};

// A code or name of another table named by a form field. When accepted: 0 or
// blank is left alone, a value found is kept, a value not found opens the table's
// pick list with the select request; a cancelled pick list puts the focus back on
// the field and stops the save. A button beside it opens the pick list on demand,
// and the description beside it is read again whenever the window is refreshed.
//
// A name (a text looked up by a text: a supplier's, a province's, a country's) is
// the one rule of every form that names a record by its name, kept here for all of
// them: taken from its register only when the user typed or picked it in the form,
// and then stored as the register spells it ("náutica del delta" typed is stored
// "Náutica del Delta"); a name left as the form showed it is not looked up at all,
// nor is what follows from it (a country from its province): it stays as stored,
// whatever spelling it has and whatever the register calls the record now. A record
// renamed by another station while the form is open was carried to the form's own
// record, which the form's write then meets as changed elsewhere (message 7), never
// as a name to choose again.
struct Lookup {
    db::Field* value = nullptr;          // the form's field (code or name)
    db::Table* table = nullptr;          // the table looked in
    db::Key* key = nullptr;
    db::Field* keyField = nullptr;       // the component set to the value before the fetch
    db::Field* picked = nullptr;         // what a pick brings back into the value (default keyField)
    QString pickList;                    // the pick list procedure
    FieldControl* control = nullptr;     // where the focus goes back to (none for a hidden code)
    QPushButton* button = nullptr;
    QLabel* description = nullptr;
    std::function<QString()> describe;   // the description, with the looked-up record in its buffer
    std::function<void()> afterPick;     // what else a pick changes (a country filled from a province)
    // What else follows from the value once accepted: found or picked (true, the
    // record in its table's buffer) or blank (false); a cancelled pick does not come here.
    std::function<void(bool found)> accepted;
    // Just before the pick list opens: what the list reads from the buffers besides
    // the value (the legs of the engine chosen on the form).
    std::function<void()> beforePick;
    // How the value is found where the key alone does not say which record it
    // names (a province by its name and its country's): answers found with the
    // record in its table's buffer; none set, the key's component takes the value
    // and the record is fetched along the key.
    std::function<db::Found()> find;
    // False: the OK pass leaves the value to the form's own check, which says in its
    // own words what is wrong with it.
    bool acceptedOnSave = true;
    // The button's pick list has returned, a record chosen or not: the value is
    // accepted as if typed (one that names nothing opens the list again).
    bool acceptedAfterPick = false;
    // How a message names the value (%Field) where it has no control: the prompt of
    // its row, as the user reads it ("País").
    QString caption;
};

// What a list that calls a form for a new record has already put into it: the
// values of its range (the boat of a boat's engine). The form keeps them in the
// record it primes, so that a pre-added record carries them from the start. In
// force for the lifetime of the object, around one call.
class NewRecordValues {
public:
    NewRecordValues(db::Table& table, std::function<void()> fill);
    ~NewRecordValues();
    NewRecordValues(const NewRecordValues&) = delete;
    NewRecordValues& operator=(const NewRecordValues&) = delete;

    // Puts the values in force for the table into its buffer.
    static void fill(db::Table& table);

private:
    db::Table* table_;
    std::function<void()> previous_;
};

// A form procedure over a table's record buffer. As it opens it takes the request:
// insert primes the record (and, on a table with an auto-numbered key, adds it at
// once so that children can be added before OK; cancelling removes it through the
// relations); change keeps the record as read and writes only when a field differs;
// view shows it read-only; delete opens no window and deletes through the relation
// manager once it has asked (RelationManager::ConfirmDelete). Requests
// the form does not serve are refused with messages 20, 38 and 12.
class FormWindow : public Window {
    Q_OBJECT
public:
    FormWindow(const QString& procedureName, db::Table& table);
    ~FormWindow() override;

    db::Table& table() const { return *table_; }

    void setTitles(const QString& insert, const QString& change);
    void setServes(bool insert, bool change, bool remove);
    bool servesInsert() const { return servesInsert_; }
    bool servesChange() const { return servesChange_; }

    // Layout: fields go into the current page (the window itself until a tab is added).
    QWidget* addTab(const QString& caption);
    FieldControl& addEntry(db::Field& field, const QString& prompt, const QString& picture, const QString& tip = {});
    FieldControl& addCheck(db::Field& field, const QString& caption, const QString& on, const QString& off = {},
                           const QString& tip = {});
    FieldControl& addRadios(db::Field& field, const QString& prompt, const QList<QPair<QString, QString>>& options,
                            const QString& tip = {});
    // The same options laid out in rows of `columns` (many options in a narrow form).
    FieldControl& addRadioGrid(db::Field& field, const QString& prompt, const QList<QPair<QString, QString>>& options,
                               int columns, const QString& tip = {});
    FieldControl& addText(db::Field& field, const QString& prompt, int lines = 4, const QString& tip = {});
    // A choice among values, each shown by its caption (shown, stored); an editable
    // choice also takes a value typed in, stored as typed (cut to the field).
    FieldControl& addChoice(db::Field& field, const QString& prompt, const QList<QPair<QString, QString>>& options,
                            bool editable, const QString& tip = {});
    // A control of a kind made outside the form (a drop list), placed and accepted
    // as the form's own are.
    FieldControl& addControl(std::unique_ptr<FieldControl> control, const QString& prompt, const QString& tip = {});
    // A code kept in the buffer without a control of its own, chosen with a lookup button.
    Lookup& addLookup(Lookup lookup);
    // A row with the lookup button and the description of the chosen record.
    Lookup& addLookupRow(const QString& prompt, const QString& tip, Lookup lookup);
    // A button beside the last control or on a row of its own.
    QPushButton* addButtonRow(const QString& caption, std::function<void()> action, const QString& tip = {});
    QLabel* addNote(const QString& prompt, std::function<QString()> text);
    QFormLayout* currentPage() const { return page_; }
    // Fields added after this go into a layout of the form's own making (a group on
    // a tab).
    void setCurrentPage(QFormLayout* page)
    {
        page_ = page;
        lastPlaced_ = nullptr;
    }
    // The next control goes on the row of the last one placed, after it (the second
    // field of a prompt that names two).
    void putNextBeside() { besideNext_ = true; }
    // A widget on the row of the last control placed, after it (a unit, a button).
    void addBeside(QWidget* widget);
    // The small "..." button that opens a pick list or a file picker beside a field.
    static QPushButton* ellipsisButton(const QString& tip = {});

    // An entry held to its field's rule whenever it is accepted: a value that fails
    // turns its text red until a valid value is accepted in it, and stops the OK
    // pass there with the data layer's message naming the field, so nothing is
    // written. Silent: no message as the focus leaves it, only the colour.
    void checkRuleWhenAccepted(FieldControl& control, bool messageOnLeaving = false);

    // Under the insert request, OK writes the new record and the window stays open,
    // so that what belongs to the record can be added to it once it is written: OK
    // is disabled, and from then on the form changes the record written (cancelling
    // no longer removes it). Whatever closes the window afterwards (the cancel
    // button, the close box, Escape) accepts every control as OK does and writes the
    // record again when a field differs from what was written, then answers
    // completed; a refused write keeps the window open.
    void setInsertStaysOpen(bool on) { insertStaysOpen_ = on; }
    // That first save of a new record is done: the window is open on the record written.
    bool isStayingOpen() const { return stayingOpen_; }

    // The OK button with the icon some forms show on it, beside its word: an icon
    // alone leaves the user guessing what the button does.
    void setOkIcon();
    QPushButton* okButton() const { return okButton_; }
    QTabWidget* tabWidget() const { return tabs_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    FieldControl* control(const db::Field& field) const;
    // Every control of the form, in the order they were placed.
    QList<FieldControl*> controls() const;
    const QList<Lookup*>& lookups() const { return lookups_; }
    // An entry of the form's own (a field of no record: a logbook entry's
    // conditions, the crew list's texts, a moment typed once for a voyage and its
    // first leg) whose value its OK writes into columns of records: declared as the
    // form is built, beside the entry. What a check of the forms reads, form by
    // form, to tell a column written from what was typed there from one written
    // unasked (a value that happens to equal an entry's is no excuse).
    void writesInto(const db::Field& own, std::initializer_list<const db::Field*> columns);
    const QList<std::pair<const db::Field*, const db::Field*>>& ownWrites() const { return ownWrites_; }
    // How a message names a lookup's value (%Field): by its control's caption, or
    // the prompt of its row.
    QString shownAs(const Lookup& lookup) const;
    // How the data layer's messages name the form's fields and the options it
    // offers for them, while the object lives (its checks and its OK pass).
    db::FieldCaptions namingFields() const;

    // Puts every field into its control and every description beside its field.
    void loadControls();
    // Puts what every control that takes typing holds into its field (before
    // another window reads the record). A control shown read-only is a view of its
    // field, filled from it, and never writes it: a second view of a field typed
    // elsewhere on the form (a reading shown again beside the one it is compared
    // with) never puts back what it showed before the typing.
    void storeControls();
    // Whether the control takes what the user types (not a read-only view).
    bool takesTyping(const FieldControl& control) const;
    void refreshWindow();
    // The OK path: accept every control in order, the form's own checks, then write.
    bool save();
    void cancel();

    // Brings forward the tab that holds the control and gives it the focus (a rule
    // that refuses sends the user there).
    void focusControl(const FieldControl& control) { showControl(control.widget()); }

    // The focused control takes the value its field had in the last record saved
    // through this form during the run (Ctrl+', the history key); after an OK
    // refused because another station had changed a record the form writes (the
    // form then shows its records as stored now), the value typed before that OK,
    // in whichever control it was typed.
    void recallHistory();

protected:
    // After the buffer is primed for a new record.
    virtual void primeFields() {}
    // The form's own checks after all fields were accepted; false stops the save
    // (the form put the focus where the user must look).
    virtual bool validateForm() { return true; }
    // Writes the record; the default inserts over the primed record or changes the
    // one read through the table's relation manager.
    [[nodiscard]] virtual bool write();
    // After an OK refused because another station had changed one of the records
    // the form writes (message 7 said so): every record the form shows is read
    // again as stored now, so that the form shows them and its next OK writes over
    // them; what was typed stays for the history key. The default reads the form's
    // own record again (a new one is the form's alone: nothing to read). A form
    // whose OK writes records of other tables besides reads them again as it read
    // them when it opened.
    virtual void readRecordsAgain();
    // After a successful write, before the window closes.
    virtual void afterSave() {}
    // After the first save of a new record, when the window stays open on it
    // (setInsertStaysOpen).
    virtual void afterStayingOpen() {}
    // The window is refreshed (descriptions of lookups read again).
    virtual void onRefresh() {}

    // What the lookup's button does: its pick list opened on the record the value
    // names (none: on its first row), and a record picked taken. For a form whose
    // button must first make sure the list has something to offer.
    void pick(Lookup& lookup);

    bool handledWithoutWindow() override;
    // The form's own record (the row it read or primes, its version, its pre-added
    // row) and the records of other tables its controls edit.
    QList<db::Table*> recordsHeld() const override;
    // Called to add a record and completed: the record added, for the caller to
    // show it.
    QList<db::Table*> recordsAnswered() const override;
    void aboutToShow() override;
    void backInFront() override;
    bool canClose() override;
    // A new record that records were saved for while its form was open (through
    // the windows it calls: a new boat's engine) takes them away as the form is
    // cancelled, however it is (Cancel, Esc, its close box): the user is asked
    // first. False when the user answered No, or what goes could not be read.
    bool mayTakeAwaySavedRecords();
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The OK pass is accepting every control: rules that act only when the user
    // leaves a field (a lookup that fills another field) keep still.
    bool inFinalCheck() const { return finalCheck_; }

    // The OK pass, the form's checks and the write, without closing the window: a
    // write refused because another station changed a record the form writes says
    // so once (message 7) and shows the records as stored now (readRecordsAgain).
    // For a second button that writes as OK does (the window then closes itself).
    bool acceptAndWrite();

    bool isInsert() const { return request() == 1; }
    bool isChange() const { return request() == 2; }
    bool isView() const { return request() == 6; }
    const db::Record& recordAsRead() const { return original_; }
    // The form's own record as it read it (or as its own last write, or the reading
    // after message 7, left it): every change of it holds to this version, so that
    // a record another station changed since is refused, never written over.
    const db::VersionRead& versionAsRead() const { return read_; }

private:
    FieldControl& place(std::unique_ptr<FieldControl> control, const QString& prompt, const QString& tip);
    bool acceptAll();   // the OK pass over every control and lookup
    bool keepsItsNumber();
    // An entry of an amount declared asked when blank (db::AskedWhenBlank) left
    // blank: true when the user says it is meant as 0.00; otherwise its entry takes
    // the focus and nothing is written.
    bool blankAmountsMeant();
    bool acceptLookup(Lookup& lookup, bool onSave);
    // A lookup's value is a name, not a code (see Lookup).
    static bool looksUpAName(const Lookup& lookup);
    // The record the lookup's value names, into its table's buffer.
    static db::Found findValue(Lookup& lookup);
    // What every lookup by a name holds as the form shows its records now (as it
    // opens, and as it reads them again): a name still holding that, and not
    // chosen in its pick list since, was neither typed nor picked here.
    void rememberNamesShown();
    bool nameTypedHere(const Lookup& lookup) const;
    // The fields the form shows, as the rules' messages are to name them.
    QHash<const db::Field*, QString> fieldCaptions() const;
    bool acceptRule(FieldControl& control, bool onSave);
    bool takePick(Lookup& lookup);
    // What the fields that keep a history hold now, and keeping it as the values the
    // history key brings back.
    using FieldValues = QHash<const db::Field*, db::Cell>;
    FieldValues historyValues() const;
    void rememberHistory(const FieldValues& values);
    // What every control and every code chosen with a button holds now, the
    // controls that keep no history between records included.
    FieldValues typedValues() const;
    FieldValues valuesOf(bool historyOnly) const;
    void ignorePendingPress(QWidget* taker);
    // Brings forward the tab that holds a control and gives it the focus.
    void showControl(QWidget* control);
    // What was typed in a control is no value: the user is told why, on the control.
    void refuse(FieldControl& control, QWidget* pressTaker);
    void markPlaced(QWidget* field);

    db::Table* table_;
    QString insertTitle_;
    QString changeTitle_;
    bool servesInsert_ = true;
    bool servesChange_ = true;
    bool servesDelete_ = true;
    QVBoxLayout* outer_;
    QTabWidget* tabs_ = nullptr;
    QFormLayout* page_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    std::vector<std::unique_ptr<FieldControl>> controls_;
    QList<Lookup*> lookups_;
    QList<std::pair<const db::Field*, const db::Field*>> ownWrites_;
    db::VersionRead read_;
    QHash<const Lookup*, db::Cell> namesShown_;
    QSet<const Lookup*> namesPicked_;
    QList<QPair<QLabel*, std::function<QString()>>> notes_;
    db::Record original_;
    // what goes with a new record as its form opens (records the form puts under it
    // itself): a cancel asks about what was saved since
    QSet<QPair<const db::Table*, qint64>> goingAtOpening_;
    FieldValues typedBeforeRefusal_;   // the OK another station's change refused
    bool saved_ = false;
    bool insertStaysOpen_ = false;
    bool stayingOpen_ = false;
    bool finalCheck_ = false;
    QPointer<QWidget> pressTaker_;
    QPointer<QWidget> refusedEntry_;   // an entry whose text was just refused: Enter stays there
    QWidget* lastPlaced_ = nullptr;   // the field column of the last row placed
    QFormLayout* lastPage_ = nullptr;
    QHBoxLayout* lastStrip_ = nullptr;
    bool besideNext_ = false;   // a control whose press is not to act (ignorePendingPress)
};

} // namespace ui
