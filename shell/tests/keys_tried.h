#pragma once

// The keys a user without a mouse has, tried on a window of any kind as it shows
// (a window of the program, a box, a picker, a progress window, the preview): every
// button that shows is reached by Tab (or by a letter or keys of its own), Enter on
// it presses it, the control with the focus looks otherwise than without it (as the
// window opens too, before any key, and a list without rows), Enter on an entry
// moves on to the next control, and the arrows in a group of options where nothing
// is chosen choose.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace keystest {

// What names a window in what the test says: its procedure, or its class and title.
QString nameOf(const QWidget& w);

// The keys tried on the window (each tab of its tabs in front in turn); what is
// wrong goes into `problems`, and the buttons tried are counted. `entries`: Enter is
// tried on every entry too (a window whose entries may call others as they are
// left, a lookup's pick list, tries them only where the walk of its own fills them).
void tryTheKeys(QWidget& w, QStringList& problems, int& buttons, bool entries = true);

// Every window the program shows, of whatever kind, as it shows: on its own (a
// top-level window) or inside a frame's window area; the keys are tried on each
// once (Enter on its entries in the program's own windows, not in Qt's dialogs,
// where it answers them), from inside its own event loop when it runs one, and a
// dialog of Qt's kind (the preview, a box, a picker) is closed once tried. The
// frames themselves, which hold the others, and Qt's popups (menus, tips) are not
// among them.
class ShownWindows : public QObject {
public:
    ShownWindows(QStringList& problems, int& buttons);
    ~ShownWindows() override;

    // The kinds of window tried, by their class.
    QSet<QString> kinds;
    QStringList windows;

    void tryOnce(QWidget& w);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList& problems_;
    int& buttons_;
    QList<QPointer<QWidget>> tried_;
};

} // namespace keystest
