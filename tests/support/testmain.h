#pragma once

#include <QTest>

// The tests of one folder share one program; each test's source registers
// its class here in place of QTEST_MAIN, and the program runs the class its
// first argument names, as that test's own program would have.
namespace lab::test {

enum class TestApplication { None, Core, Widgets };

struct RegisteredTest
{
    const char *file; // __FILE__ of the registering source; its base name names the test
    TestApplication application;
    void (*initMain)();
    int (*run)(int argc, char **argv);
};

bool registerTest(const RegisteredTest &test);

} // namespace lab::test

#define LAB_TEST_REGISTER(TestObject, application)                                                                     \
    namespace {                                                                                                        \
    const bool registered##TestObject =                                                                                \
        lab::test::registerTest({__FILE__, application, [] { QTest::Internal::callInitMain<TestObject>(); },           \
                                 [](int argc, char **argv) {                                                           \
                                     TestObject tc;                                                                    \
                                     return QTest::qExec(&tc, argc, argv);                                             \
                                 }});                                                                                  \
    }

// QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN of a shared program.
#define LAB_TEST_MAIN(TestObject) LAB_TEST_REGISTER(TestObject, lab::test::TestApplication::Widgets)
#define LAB_TEST_GUILESS_MAIN(TestObject) LAB_TEST_REGISTER(TestObject, lab::test::TestApplication::Core)
#define LAB_TEST_APPLESS_MAIN(TestObject) LAB_TEST_REGISTER(TestObject, lab::test::TestApplication::None)
