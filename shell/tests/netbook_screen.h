#pragma once

// The program on a small wide screen, 1024 x 600 (a netbook's; the same room at
// twice the scale on a screen of 2048 x 1200): the figures a window exists for
// are in sight as it opens, and "Mosaico" tiles inside the frame as it stands.
// Both screens try the same: every window the program opens, and a few at first
// sight.
#include <QObject>
#include <functional>
#include <memory>

namespace shell {
class Frame;
}
namespace test::walk {
class Driver;
struct Survey;
} // namespace test::walk
namespace ui {
class Window;
}

namespace shelltest {

// A frame of either edition, started as the program starts it on a boat of the
// data, maximized on the screen, its first windows open (null when it did not
// start).
std::unique_ptr<shell::Frame> startedFrame(bool panels);

// Opens a procedure's window in the frame as the edition does: the menu's entry, or
// the button of the panel that holds it (the panel closed again).
ui::Window* openIn(shell::Frame& frame, const QString& procedure, bool panels);

// The two editions as rows of a test: "menus" and "panels" (a column "panels").
void addEditions();

// Every window the walk reaches in the edition, each in the room the edition's
// frame gives it on the screen, told to `look` as it opens (with the driver that
// reached it); after the survey of each state of the data, `afterwards` may reach
// windows of it again, on the data as the survey left them.
using Look = std::function<void(ui::Window&, test::walk::Driver&)>;
using Afterwards = std::function<void(test::walk::Driver&, const test::walk::Survey&)>;
void surveyEveryWindow(bool panels, const Look& look, const Afterwards& afterwards = {});

// What is wrong with the window at first sight, as it opened (empty: nothing): the
// window beyond its room (its title bar off the screen), a list window's list out
// of sight or its first column of text too narrow for a word, the focus on no
// control or out of sight (a form's on no field).
QString firstSightProblem(ui::Window& w);

} // namespace shelltest

class NetbookScreenTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowInSight_data();
    void everyWindowInSight();
    void expenseListAtFirstSight_data();
    void expenseListAtFirstSight();
    void voyageSummariesAtFirstSight_data();
    void voyageSummariesAtFirstSight();
    void tileKeepsTheFrame_data();
    void tileKeepsTheFrame();
};

// The windows at first sight in the least room a screen gives them (a netbook's, or
// a screen drawn at twice the scale: 1600 x 1000 gives 800 x 500).
class FirstSightTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowAtFirstSight_data();
    void everyWindowAtFirstSight();
};
