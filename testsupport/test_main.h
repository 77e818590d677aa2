#pragma once

// The test classes of one folder are linked into one test program, so that the
// folder is compiled, moc'ed and linked once; each class still runs alone, in a
// process of its own, named by its file: `boats_tests tst_counters [QtTest options]`.
// End a test file with KELN_TEST_MAIN(Class) (a widgets application) or
// KELN_TEST_GUILESS_MAIN(Class) (a core application) where a QtTest file would
// end with QTEST_MAIN or QTEST_GUILESS_MAIN; KELN_TEST_MAIN_ON_A_SMALL_SCREEN(Class)
// for windows tried on a screen of 800 x 600, the smallest a user may have (run
// headless, the tests' screen is otherwise the offscreen platform's 800 x 800).

#include <QObject>
#include <memory>

namespace test {

enum class Application { Widgets, WidgetsOnASmallScreen, Core };

// Registers a test class under the base name of `sourceFile`; used by the macros.
bool registerTestClass(const char* sourceFile, Application application,
                       std::unique_ptr<QObject> (*make)());

} // namespace test

#define KELN_TEST_REGISTER(TestObject, application)                                          \
    namespace {                                                                              \
    const bool kelnTestRegistered = ::test::registerTestClass(                               \
        __FILE__, application, []() -> std::unique_ptr<QObject> { return std::make_unique<TestObject>(); }); \
    }

#define KELN_TEST_MAIN(TestObject) KELN_TEST_REGISTER(TestObject, ::test::Application::Widgets)
#define KELN_TEST_MAIN_ON_A_SMALL_SCREEN(TestObject) \
    KELN_TEST_REGISTER(TestObject, ::test::Application::WidgetsOnASmallScreen)
#define KELN_TEST_GUILESS_MAIN(TestObject) KELN_TEST_REGISTER(TestObject, ::test::Application::Core)
