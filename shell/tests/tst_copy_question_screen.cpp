// kelncopy's question on a screen of 1024 x 600 (copy_question_screen.h).
#include "copy_question_screen.h"
#include "testsupport/test_main.h"

class CopyQuestionNetbookTest : public CopyQuestionScreenTest {
    Q_OBJECT
};

KELN_TEST_MAIN_ON_A_SCREEN(CopyQuestionNetbookTest, 1024, 600, 1)
#include "tst_copy_question_screen.moc"
