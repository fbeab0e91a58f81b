// house-statement-driver N: runs N statements of the mix through
// ProcessCommand and nothing else, for instruction counts under callgrind
// (the difference of two N cancels start-up). With --script N it prints N
// lines of the mix instead, a script for house-shell.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "StatementMix.h"

int main(int argc, char** argv)
{
    const bool script = argc == 3 && std::string_view(argv[1]) == "--script";
    if (argc != 2 && !script) {
        std::fprintf(stderr, "usage: house-statement-driver [--script] N\n");
        return 2;
    }
    const long count = std::strtol(argv[argc - 1], nullptr, 10);
    if (script) {
        for (long i = 0; i < count; ++i)
            std::printf("%s\n",
                        bench::kStatementMix[static_cast<std::size_t>(i) % bench::kStatementMix.size()].c_str());
        return 0;
    }
    bench::MixRunner runner;
    for (long i = 0; i < count; ++i)
        runner.RunOne();
    std::printf("log lines %zu\n", runner.system.Console().Log().size());
    return 0;
}
