#pragma once

#include "walk_columns.h"
#include "walk_controls.h"
#include "walk_rows.h"
#include "walk_windows.h"

#include <QVariant>

#include <functional>
#include <optional>

namespace test::walk {

// The form walk: every form the procedures can open, used as a user would.
//
// What it reaches. The forms a user reaches from the menus and panels (Driver,
// discover), on the data the test brings about through the program's own windows,
// each opened over the window that calls it (a list, with another row highlighted
// there than the record the form edits), or in the frame's area beside the other
// windows when the menus or panels open it there. In every one it types a distinct
// value in every control that takes one, whatever its kind (entries through their
// pictures, notes, boxes, radio groups, choices), picks a record with every button
// that picks one, brings another program's window to the front and then this one
// again, and presses OK; the form opened again on the record must show what the
// screen showed at OK. It confirms a form untouched on a stored record (nothing
// changes but what the rules say the form means to change), with a stored number
// holding more decimals than the form's picture shows (shown whole, kept whole),
// again once the data were closed and opened again (another writer), and again
// with each row the form read as it opened changed, or renamed, under it by
// another writer (worldMovesUnder). It changes a record again while another
// station writes every record the form writes (message 7, or the other station's
// values survive). A form that opens
// beside the frame's other windows is walked once more beside a list of its table,
// whose highlight moves and one of whose rows is deleted between the typing and OK.
//
// What it does not reach. A form no window offers on the data the test brought
// about (the test names those it knows of, with the reason); controls of a kind the
// platform does not make (walk_controls.h); what a form writes that no form shows
// and no stored row keeps (files, settings outside the database); values a form's
// own checks refuse, which it takes back and says so rather than judge; the
// printouts a form's buttons make. It walks windows in one frame's area of a
// headless screen: the window system's order of events is stood in for by the
// tests' helpers (test::clickRow, test::switchAwayAndBack).
class Walk {
public:
    // `wider`: the windows found on the sample logbook, through which a record the
    // form wrote is looked at again when the windows of the form's own survey cannot
    // (a leg the voyage under way wrote, in the voyages window).
    Walk(Driver& driver, const Survey& survey, const Survey* wider = nullptr);

    QStringList problems;
    // Whether the form was opened by a change on a stored record, by the untouched
    // OK or by the change the walk types.
    bool openedOnARecord = false;
    // The steps whose OK wrote the form's record and after which the form was not
    // opened again on it: what they stored is then checked only against the entries
    // (a pick, a primed value, a figure worked out go unchecked).
    QStringList notReopened;

    void walkForm(const QString& form);
    // A distinct value typed in every control that takes one, a record picked with
    // every button that picks one.
    void typeAll(ui::FormWindow& form, int salt, const QString& what);
    // A record picked with a lookup's button, as a user picks one (the pick list it
    // opens is answered by the driver).
    void pickWith(ui::FormWindow& form, ui::Lookup& l);
    // OK; a value the walk typed that the form refuses with its reason is taken
    // back and OK pressed again. `atOk`: what the screen showed as OK was pressed.
    bool ok(ui::FormWindow& form, const QString& what, Screen* atOk = nullptr);
    // The form opened on the stored record `row` of its table (0: the row its caller
    // shows first) and OK pressed with nothing typed: the database holds after it
    // what it held before, but for what the form is meant to change; a number it
    // shows with fewer decimals than its field holds is shown whole and kept. False
    // when no call opens the form on that record.
    bool okUntouched(const QString& form, qint64 row = 0);
    // The form opened on the record its caller shows first: every row it read as
    // it opened (the data layer lists them, db::RowsRead; up to a few of each
    // table, the rest of a list's page being more of the same), every record its
    // own names and those they name (walk_sources.h: a form may read them only at
    // OK), and a record of each table that names it and carries a copy of its
    // texts, changed in turn by another writer while it is open, in every column
    // it can change at once (what names the record stays: a copy a form takes
    // afresh at OK then differs, whichever column it copies; a column some form's
    // derivation copies that could not change is named), and every record of them
    // that leads a key with its name renamed (a place, a position, a person, a
    // club, a province), each before an untouched OK: the OK writes no row, or says message 7 when the row that moved is one of
    // the form's own records (its record, one a rename elsewhere was carried to,
    // one its controls edit). A value the form takes from another record is taken
    // again only when the user changed its source there. A form that asks, as it
    // opens or at OK, for a record of a table its own record's link leaves naming
    // nothing is named: the walk's logbook lacks what it would move (the rules say
    // where that is so, and why).
    void worldMovesUnder(const QString& form);
    // Every stored row the form's typed OK writes, of its own table or another,
    // shown or not (a leg a step writes, a first leg under its voyage, the boat's
    // readings on every engine, a leg's arrival entry beside its departure entry),
    // each in turn, changed by another writer in every column it can after the
    // form read it, while the user types in every control: the OK says message 7,
    // or what the other writer wrote is still stored. Whatever the form was opened for: on a stored record,
    // for a new one, or as the step its caller calls (the rows it reads or makes
    // as it opens).
    void everyRowWrittenMoves(const QString& form);
    // The data closed and opened again, as the next start of the program does: a
    // new writer.
    void reopenTheData();

    // How a window of the frame is opened: by its menu entry, or by a button of a
    // panel (the panel edition).
    struct Opening {
        QString procedure;
        QString panel;
        QString button;
    };
    // The form, opened in the frame's area, beside the list `list` of its table
    // opened there too: everything typed in the form, then the list's highlight
    // moved to other rows (the rows read as the clicks arrive, before the window
    // system makes the list the active window), a row of the list deleted, and OK in
    // the form. The form writes the record it shows and nothing else; the record
    // keeps its number; the form opened again shows what it showed at OK.
    void besideAList(const Opening& form, const Opening& list);

private:
    using FormAction = std::function<void(ui::FormWindow&)>;
    // Opens the form one way a user does and gives it to the action; false when
    // it did not open.
    using Opener = std::function<bool(const FormAction&)>;

    // The call that opens the form for a new record, as a user adds one: its
    // list's own request first, a caller on a stored record before one on a record
    // being added (whose Cancel takes the new record away with it).
    std::optional<std::pair<QString, Trigger>> newRecordCall(const QString& form) const;
    // The ways a user opens the form, each named: on a stored record (or as the
    // frame shows it), for a new record, as the step its caller calls.
    QList<std::pair<QString, Opener>> openers(const QString& form);

    // Opens the form from its caller with a request, the row `row` (0: the first)
    // highlighted in the caller's list. False when it did not open.
    bool open(const QString& caller, const Trigger& trigger, int request, qint64 row, const QString& form,
              const FormAction& onForm, const Survey* in = nullptr);
    // Opens a form on the record `row` of `table` through a call on it (the form
    // `form` and the caller `caller` first; only `form` when `sameForm`).
    bool openRecord(const QString& table, qint64 row, const QString& form, const QString& caller, bool sameForm,
                    const FormAction& onForm);
    // What the one row of `table` a save wrote holds, against what the form showed.
    void compareWritten(const QString& form, const QString& table, const Stored& before, const Stored& after,
                        const QList<Entry>& shown);
    void reportUnexpected(const QString& form);
    // What the form shows and what was changed in it, as OK is about to be pressed:
    // every column its OK then changes is accounted for (walk_columns.h).
    struct TypedOk {
        TypedAtOk atOk;
        QList<TypedAtOk> ofChange;   // what each of changes_ changed, in order
    };
    TypedOk beforeOk(ui::FormWindow& f);
    void everyColumnAccounted(TypedOk typed, const QString& what, const QString& form, const Stored& before,
                              const Stored& after);
    // Every row a save added or changed carries the mark of its change, and its
    // table is noted as written then: what a copy from elsewhere lacks is read from
    // them (change_marks.h).
    void checkMarks(const QString& what, const Stored& before, const Stored& after);
    // An OK with nothing typed writes no row it leaves as it stood: no version and
    // no mark moves where no value changed (a copy from elsewhere would count it
    // as this PC's change, another station's mark would be taken over).
    void nothingRewritten(const QString& what, const Stored& before, const Stored& after);
    // The form opened again on what its OK stored, and OK pressed with nothing
    // typed: no row is written, but for what the rules name as meant.
    void untouchedAgain(ui::FormWindow& f, const QString& form);
    // One control typed in while another station writes each of `rows` (rows the
    // form writes), then OK: message 7 and the form showing what the other station
    // wrote, Ctrl+' bringing back what was typed; or, without a word, the other
    // station's writes still there. In a row the form writes without showing it
    // whole, the other station leaves alone the columns the form sets there from
    // what it shows elsewhere (`written`: a picture row kept in step with the form's
    // picture, the settings' default boat), whose value the form's OK means to set
    // whatever stood there; a column whose value a value of the form's own shows
    // (a reading of a logbook entry) is the form's to hold to.
    void secondWriter(ui::FormWindow& f, const QString& form, const QList<std::pair<QString, qint64>>& rows,
                      int salt, const QList<Written>& written = {});
    // The records the form shows that are stored: its own, and the row of every
    // other table its controls show.
    static QList<std::pair<QString, qint64>> storedRecordsShown(ui::FormWindow& f);
    bool typeInto(ui::FormWindow& form, ui::FieldControl& c, int salt, const QString& what);
    void switchAwayAndBack(ui::FormWindow& f, const QString& what);
    void tabSkipsReadOnly(ui::FormWindow& f, const QString& what);
    // Each field has one control to type in: a second view of it is shown only.
    void oneControlPerField(ui::FormWindow& f, const QString& what);
    void compare(const Screen& atOk, const Screen& stored, const QString& form, const QString& what,
                 bool byAnother = false);
    // The numbers the form shows with fewer decimals than their fields hold, as
    // (table, column, row, decimals shown).
    struct Hidden {
        QString table;
        QString column;
        qint64 row = 0;
        int shown = 0;
        QString key;     // the control, as keyOf names it
        QString value;   // as stored, once it holds a decimal more than shown
    };
    static QList<Hidden> hiddenDecimals(ui::FormWindow& f);

    // Where open() lists the rows the form read as it opened, when set, and the
    // tables it asked for anything then.
    QList<std::pair<QString, qint64>>* rowsRead_ = nullptr;
    QSet<QString> tablesAsked_;
    Driver& d_;
    test::Fixture& fixture_;
    const Survey& survey_;
    const Survey* wider_;
    // What the walk changed on the form, in order, and what each control showed before.
    struct Change {
        ui::FieldControl* control;
        QVariant before;
        bool undone;
    };
    QList<Change> changes_;
    int repicks_ = 0;
    Screen newAtOk_;
    Screen againAtOk_;   // what the form showed at the OK after message 7
};

} // namespace test::walk
