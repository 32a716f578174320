// The main of a folder's test program. CTest gives it the name of one test, then that test's own
// arguments: the test runs alone in this process, as in a program of its own. Without a name it runs
// every test of the folder, each in a process of its own as CTest runs it (a test's application, its
// leftovers and a crash stay its own), and tells which failed; the environment and time limits
// CTest gives each test are the caller's to give.
#include "tests/support/test_batch.h"

#include <QProcess>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <vector>

namespace velmora::test {

namespace {

struct Entry
{
    const char* name;
    TestMain run;
};

std::vector<Entry>& entries()
{
    static std::vector<Entry> all;
    return all;
}

int runAll(const char* program)
{
    QStringList failed;
    for (const auto& entry : entries()) {
        std::printf("=== %s\n", entry.name);
        std::fflush(stdout);
        // The test's output goes where this program's goes.
        const int code = QProcess::execute(QString::fromLocal8Bit(program), {QString::fromUtf8(entry.name)});
        if (code != 0) {
            failed << QString::fromUtf8(entry.name);
            const QString why = code == -1   ? QStringLiteral("crashed")
                                : code == -2 ? QStringLiteral("did not start")
                                             : QStringLiteral("exit code %1").arg(code);
            std::printf("=== %s failed: %s\n", entry.name, qPrintable(why));
        }
    }
    if (failed.isEmpty())
        std::printf("=== all %zu tests passed\n", entries().size());
    else
        std::printf("=== %lld of %zu tests failed: %s\n", static_cast<long long>(failed.size()), entries().size(),
                    qPrintable(failed.join(QStringLiteral(", "))));
    return failed.isEmpty() ? 0 : 1;
}

} // namespace

BatchedTest::BatchedTest(const char* name, TestMain run)
{
    entries().push_back({name, run});
}

} // namespace velmora::test

int main(int argc, char* argv[])
{
    using velmora::test::entries;
    using velmora::test::runAll;
    if (argc == 1)
        return runAll(argv[0]);
    for (const auto& entry : entries()) {
        if (argc > 1 && std::strcmp(argv[1], entry.name) == 0) {
            std::vector<char*> arguments{argv[0]};
            arguments.insert(arguments.end(), argv + 2, argv + argc);
            arguments.push_back(nullptr);
            return entry.run(argc - 1, arguments.data());
        }
    }
    std::fprintf(stderr, "usage: %s [<test> [Qt Test arguments]] (no test: all of them); the tests here:\n", argv[0]);
    for (const auto& entry : entries())
        std::fprintf(stderr, "  %s\n", entry.name);
    return 2;
}
