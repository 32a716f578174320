#pragma once

// Included first by each batch of a folder's test program, before the tests' own files. Every test
// keeps Qt Test's own main: its QTEST_MAIN, QTEST_GUILESS_MAIN or QTEST_APPLESS_MAIN is Qt's, untouched
// (the application, initMain(), the source folder for QFINDTESTDATA, then QTest::qExec). While a
// test's files are read, the batch has `main` stand for a name of that test's own, and registers the
// function under the test's name; the program's main (tests/batch_main.cpp) runs the one test CTest
// names.

#include <QTest>

namespace velmora::test {

using TestMain = int (*)(int argc, char* argv[]);

struct BatchedTest
{
    BatchedTest(const char* name, TestMain run);
};

} // namespace velmora::test

// Registers `run`, a test's main, under the test's name (the batch writes one per test).
#define VELMORA_BATCHED_TEST(name, run) static const velmora::test::BatchedTest run##_registered(name, run);
