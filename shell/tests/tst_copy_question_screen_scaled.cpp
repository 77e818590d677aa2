// kelncopy's question on a screen of 2048 x 1200 drawn at twice the scale
// (QT_SCALE_FACTOR=2): the room of 1024 x 600, every size doubled.
#include "copy_question_screen.h"
#include "testsupport/test_main.h"

class ScaledCopyQuestionTest : public CopyQuestionScreenTest {
    Q_OBJECT
};

KELN_TEST_MAIN_ON_A_SCREEN(ScaledCopyQuestionTest, 2048, 1200, 2)
#include "tst_copy_question_screen_scaled.moc"
