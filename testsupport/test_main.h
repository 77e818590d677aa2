#pragma once

// The test classes of one folder are linked into one test program, so that the
// folder is compiled, moc'ed and linked once; each class still runs alone, in a
// process of its own, named by its file: `boats_tests tst_counters [QtTest options]`.
// End a test file with KELN_TEST_MAIN(Class) (a widgets application) or
// KELN_TEST_GUILESS_MAIN(Class) (a core application) where a QtTest file would
// end with QTEST_MAIN or QTEST_GUILESS_MAIN.

#include <QObject>
#include <memory>

namespace test {

enum class Application { Widgets, Core };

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
#define KELN_TEST_GUILESS_MAIN(TestObject) KELN_TEST_REGISTER(TestObject, ::test::Application::Core)
