#pragma once

// Included first by each batch of a folder's test program, before the tests' own files. Qt Test's
// QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN each write a main(); here they register the
// test instead, under the name the batch gives it (VELMORA_TEST_NAME), and the program's main
// (tests/batch_main.cpp) runs the one test CTest names, as that main() would have.

#include "tests/support/wait_for_fact.h"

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

// Qt Test's QTRY_ macros look at their expression every 50 ms and sleep between turns of the event
// loop, so each step of a test that waits for an answer costs tens of milliseconds of sleep. Here
// they wait as long, for the same expression, through waitForFact: looked at after every turn of
// the event loop, which an answer wakes at once. Their failures are QVERIFY's and QCOMPARE's.
#undef QTRY_VERIFY_WITH_TIMEOUT
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                                        \
    do {                                                                                                               \
        (void)::velmora::test::waitForFact([&] { return QTest::currentTestFailed() || bool(expr); }, timeout);         \
        QVERIFY(expr);                                                                                                 \
    } while (false)
#undef QTRY_VERIFY2_WITH_TIMEOUT
#define QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, timeout)                                                    \
    do {                                                                                                               \
        (void)::velmora::test::waitForFact([&] { return QTest::currentTestFailed() || bool(expr); }, timeout);         \
        QVERIFY2(expr, messageExpression);                                                                             \
    } while (false)
#undef QTRY_COMPARE_WITH_TIMEOUT
#define QTRY_COMPARE_WITH_TIMEOUT(expr, expected, timeout)                                                             \
    do {                                                                                                               \
        (void)::velmora::test::waitForFact([&] { return QTest::currentTestFailed() || bool((expr) == (expected)); },   \
                                           timeout);                                                                   \
        QCOMPARE(expr, expected);                                                                                      \
    } while (false)
