#pragma once

// Included first by each batch of a folder's test program, before the tests' own files. Qt Test's
// QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN each write a main(); here they register the
// test instead, under the name the batch gives it (VELMORA_TEST_NAME), and the program's main
// (tests/batch_main.cpp) runs the one test CTest names, as that main() would have.

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace velmora::test {

using TestMain = int (*)(int argc, char* argv[]);

struct BatchedTest
{
    BatchedTest(const char* name, TestMain run);
};

} // namespace velmora::test

// Each registers a function that makes the application the macro's own main() would make (with no
// QApplication for QTEST_APPLESS_MAIN), then the test object, and runs it with QTest::qExec: Qt Test's
// public interface only.
#define VELMORA_BATCHED_TEST(TestObject, ...)                                                                          \
    namespace {                                                                                                        \
    int runTest##TestObject(int argc, char* argv[])                                                                    \
    {                                                                                                                  \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    const velmora::test::BatchedTest registered##TestObject(VELMORA_TEST_NAME, runTest##TestObject);                   \
    }

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                                                                                         \
    VELMORA_BATCHED_TEST(TestObject, QApplication app(argc, argv); app.setAttribute(Qt::AA_Use96Dpi, true);)
#undef QTEST_GUILESS_MAIN
#define QTEST_GUILESS_MAIN(TestObject)                                                                                 \
    VELMORA_BATCHED_TEST(TestObject, QCoreApplication app(argc, argv); app.setAttribute(Qt::AA_Use96Dpi, true);)
#undef QTEST_APPLESS_MAIN
#define QTEST_APPLESS_MAIN(TestObject) VELMORA_BATCHED_TEST(TestObject)
