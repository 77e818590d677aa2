#pragma once

// The test classes of one folder are linked into one test program, so that the
// folder is compiled, moc'ed and linked once; each class still runs alone, in a
// process of its own, named by its file: `boats_tests tst_counters [QtTest options]`.
// End a test file with KELN_TEST_MAIN(Class) (a widgets application) or
// KELN_TEST_GUILESS_MAIN(Class) (a core application) where a QtTest file would
// end with QTEST_MAIN or QTEST_GUILESS_MAIN; KELN_TEST_MAIN_ON_A_SMALL_SCREEN(Class)
// for windows tried on a screen of 800 x 600, the smallest a user may have (run
// headless, the tests' screen is otherwise the offscreen platform's 800 x 800);
// KELN_TEST_MAIN_ON_A_SCREEN(Class, width, height, scale) for a screen of that many
// pixels, its windows drawn at that scale (as QT_SCALE_FACTOR does on a desktop).

#include <QObject>
#include <memory>

namespace test {

enum class Application { Widgets, WidgetsOnASmallScreen, WidgetsOnAScreen, Core };

// The headless screen of a test class run on a screen of its own: its pixels, and
// the scale its windows are drawn at.
struct TestScreen {
    int width = 0;
    int height = 0;
    int scale = 1;
};

// Registers a test class under the base name of `sourceFile`; used by the macros.
bool registerTestClass(const char* sourceFile, Application application,
                       std::unique_ptr<QObject> (*make)(), TestScreen screen = {});

} // namespace test

#define KELN_TEST_REGISTER_ON(TestObject, application, screen)                              \
    namespace {                                                                              \
    const bool kelnTestRegistered = ::test::registerTestClass(                               \
        __FILE__, application, []() -> std::unique_ptr<QObject> { return std::make_unique<TestObject>(); }, \
        screen);                                                                             \
    }
#define KELN_TEST_REGISTER(TestObject, application) KELN_TEST_REGISTER_ON(TestObject, application, {})

#define KELN_TEST_MAIN(TestObject) KELN_TEST_REGISTER(TestObject, ::test::Application::Widgets)
#define KELN_TEST_MAIN_ON_A_SMALL_SCREEN(TestObject) \
    KELN_TEST_REGISTER(TestObject, ::test::Application::WidgetsOnASmallScreen)
#define KELN_TEST_MAIN_ON_A_SCREEN(TestObject, width, height, scale) \
    KELN_TEST_REGISTER_ON(TestObject, ::test::Application::WidgetsOnAScreen, (::test::TestScreen{width, height, scale}))
#define KELN_TEST_GUILESS_MAIN(TestObject) KELN_TEST_REGISTER(TestObject, ::test::Application::Core)
