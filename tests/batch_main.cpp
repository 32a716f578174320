// The main of a folder's test program. CTest gives it the name of one test, then that test's own
// arguments: the test runs alone in this process, as in a program of its own.
#include "tests/support/test_batch.h"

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

} // namespace

BatchedTest::BatchedTest(const char* name, TestMain run)
{
    entries().push_back({name, run});
}

} // namespace velmora::test

int main(int argc, char* argv[])
{
    using velmora::test::entries;
    for (const auto& entry : entries()) {
        if (argc > 1 && std::strcmp(argv[1], entry.name) == 0) {
            std::vector<char*> arguments{argv[0]};
            arguments.insert(arguments.end(), argv + 2, argv + argc);
            arguments.push_back(nullptr);
            return entry.run(argc - 1, arguments.data());
        }
    }
    std::fprintf(stderr, "usage: %s <test> [Qt Test arguments]; the tests here:\n", argv[0]);
    for (const auto& entry : entries())
        std::fprintf(stderr, "  %s\n", entry.name);
    return 2;
}
