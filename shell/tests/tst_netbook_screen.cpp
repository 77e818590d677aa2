// The tries of a screen of 1024 x 600 (netbook_screen.h), with the survey of every
// window the program opens there.
#include "netbook_screen.h"
#include "testsupport/test_main.h"

class NetbookScreenSurveyTest : public NetbookScreenTest {
    Q_OBJECT
};

KELN_TEST_MAIN_ON_A_SCREEN(NetbookScreenSurveyTest, 1024, 600, 1)
#include "tst_netbook_screen.moc"
