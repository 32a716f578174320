#pragma once

// Included first by each batch of a folder's test program, before the tests' own files. Qt Test's
// QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN each write a main(); here they register the
// test instead, under the name the batch gives it (VELMORA_TEST_NAME), and the program's main
// (tests/batch_main.cpp) runs the one test CTest names, just as that main() would have.

#include <QTest>

namespace velmora::test {

using TestMain = int (*)(int argc, char* argv[]);

struct BatchedTest
{
    BatchedTest(const char* name, TestMain run);
};

} // namespace velmora::test

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                            \
    namespace {                                                                                                        \
    int runTest##TestObject(int argc, char* argv[])                                                                    \
    {                                                                                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    const velmora::test::BatchedTest registered##TestObject(VELMORA_TEST_NAME, runTest##TestObject);                   \
    }
