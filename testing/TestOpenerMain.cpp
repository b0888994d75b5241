// The stand-in of the system's "open" program that tests hand the module:
// it appends each argument it gets, a line each, to the file that
// ORBAK_TEST_OPENER_LOG names, and exits with ORBAK_TEST_OPENER_EXIT (0 when
// unset). A program of its own, so that no shell runs in any test.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* log = std::getenv("ORBAK_TEST_OPENER_LOG");
    if (log != nullptr && *log != '\0') {
        std::FILE* out = std::fopen(log, "a");
        if (out == nullptr)
            return 126;
        for (int i = 1; i < argc; i++)
            std::fprintf(out, "%s\n", argv[i]);
        if (std::fclose(out) != 0)
            return 126;
    }
    const char* status = std::getenv("ORBAK_TEST_OPENER_EXIT");
    return status != nullptr ? std::atoi(status) : 0;
}
