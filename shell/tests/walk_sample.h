#pragma once

// What the walks of the windows start from: the sample logbook with what it lacks
// for every window to have something to show, what the walks are told about this
// program (each rule with its reason), the procedures a user starts, and the states
// of the data a user brings about before some windows open at all.
#include "testsupport/walk_rules.h"
#include "testsupport/walk_windows.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

namespace ui {
class Window;
}

namespace shelltest {

using test::walk::Driver;
using test::walk::Rules;
using test::walk::Survey;

// What the walk is told about this program.
const Rules& rules();

// The procedures a user starts: the entries of the menus and the buttons of the
// panels that open a window.
QStringList startingProcedures();

// How an edition opens a window of the frame: the menus by the procedure, the
// panels by the button of the panel that holds it.
struct FrameOpening {
    QString procedure;
    QString panel;    // empty: the menu edition
    QString button;
};
// Every window a menu entry starts, then every window a panel's button opens.
QList<FrameOpening> frameOpenings();

// The sample logbook of the manual, with a chart, a second supplier, the boat's
// engine, drive leg, generator, accessory and equipment, a plan's task, an expense
// of a voyage and a GPS route file; the sample's boat current.
void addSample();

// Two boats more beside the sample's (the Albatros): the Gaviota, with an engine
// and a part of it, and the Aguila, made current, with an engine, a secondary
// engine, an accessory, an item of equipment and a sector of its own (so that a
// list or pick list of the current boat has rows, which are no other boat's). The
// Aguila's name comes first in the boat list. Answers the Aguila.
qint64 addOtherBoats();

// What a user has made through the program's own windows before some windows open
// at all (a voyage under way, a leg's route read): a state of the data reached from
// another (none: the sample logbook) by what the user does, and the procedures of
// the menus whose windows then show it. The forms first found in a state are walked
// in it.
struct DataState {
    const char* name;
    const char* after;
    QStringList starts;
    std::function<void(Driver&, const Survey& sample)> reach;
};

// The states, each after the one it names (none: the sample logbook).
std::span<const DataState> dataStates();

// The state brought about from the sample logbook, each state it follows first.
void bringAbout(const DataState* state, Driver& d, const Survey& sample);

// The windows as the walk found them, once for every form: from the menus and
// panels on the sample logbook, then from where each state shows.
struct Surveys {
    QList<std::pair<const DataState*, Survey>> states;   // the sample logbook's first
    QHash<QString, int> stateOf;                          // form -> where it is walked
    QStringList forms;
    QStringList unreached;                                // forms the registry opens that no path reaches
};
const Surveys& found();

// The forms this process walks: all of them, or, where the suite runs a walk as
// several processes side by side (DALMORA_WALK_SHARE=k/n, set by
// keln_test_shares), every n-th of them from the k-th on.
QStringList formsOfThisShare();
// Whether the n-th of a test's rows is walked by this process (all of them, unless
// the suite runs the test as several processes side by side).
bool inThisShare(qsizetype index);

// The procedure of the window of the voyage under way.
extern const QString liveVoyage;

// The period of a window moved as far as it goes, as a user does to see every
// record it may list: its date entries typed from an early day (the first of a row
// of them) to a late one (the others), a period's first day left blank too.
void widenPeriods(ui::Window& w, const QString& lastDay = QStringLiteral("31122099"));

// The window the voyage under way opens now, and a button of it pressed: the window
// that opens filled in and OK pressed, or given to `then`.
std::function<void(Driver&, const Survey&)> onLiveVoyage(const char* button, Driver::OnWindow then = {});

} // namespace shelltest
