// Every window at first sight on a screen of 1600 x 1000 drawn at twice the scale
// (QT_SCALE_FACTOR=2): the room of 800 x 500, the least either edition is given
// (netbook_screen.h).
#include "netbook_screen.h"
#include "testsupport/test_main.h"

class FirstSightScaledTest : public FirstSightTest {
    Q_OBJECT
};

KELN_TEST_MAIN_ON_A_SCREEN(FirstSightScaledTest, 1600, 1000, 2)
#include "tst_first_sight_scaled.moc"
