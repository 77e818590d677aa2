// The tries of a screen of 1024 x 600 on one of 2048 x 1200 drawn at twice the
// scale (QT_SCALE_FACTOR=2): the same room, every size doubled.
#include "netbook_screen.h"
#include "testsupport/test_main.h"

class ScaledNetbookScreenTest : public NetbookScreenTest {
    Q_OBJECT
};

KELN_TEST_MAIN_ON_A_SCREEN(ScaledNetbookScreenTest, 2048, 1200, 2)
#include "tst_netbook_screen_scaled.moc"
