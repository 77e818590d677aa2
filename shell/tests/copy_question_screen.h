#pragma once

// The question kelncopy asks before it copies, over a large logbook, on a small wide
// screen (1024 x 600, and the same room at twice the scale): the box stays on the
// screen, its title and its Yes and No in sight, and its text, taller than the
// screen, scrolls between them.
#include <QObject>

class CopyQuestionScreenTest : public QObject {
    Q_OBJECT
private slots:
    void questionOverALargeLogbookFitsTheScreen();
};
