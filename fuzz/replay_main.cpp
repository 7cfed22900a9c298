// Replays every file of the folders (or files) given on the command line through
// the fuzz target, so the committed corpus runs as an ordinary test.
// -timeout=N (as libFuzzer takes it) ends the run with a failure when one
// input takes more than N seconds.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace {

// The input being replayed, for the time limit's report (a signal handler may
// only write what is ready).
char current[4096];

void TimedOut(int) {
    const char head[] = "input took longer than the time limit: ";
    (void)!::write(2, head, sizeof head - 1);
    (void)!::write(2, current, std::strlen(current));
    (void)!::write(2, "\n", 1);
    ::_exit(70);
}

int Replay(const fs::path& file, unsigned seconds) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::snprintf(current, sizeof current, "%s", file.c_str());
    ::alarm(seconds);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    ::alarm(0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int failures = 0;
    size_t count = 0;
    unsigned seconds = 0;
    std::signal(SIGALRM, TimedOut);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-timeout=", 9) == 0) {
            seconds = unsigned(std::strtoul(argv[i] + 9, nullptr, 10));
            continue;
        }
        const fs::path arg(argv[i]);
        if (fs::is_directory(arg)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::recursive_directory_iterator(arg))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const fs::path& f : files) {
                failures += Replay(f, seconds);
                ++count;
            }
        } else {
            failures += Replay(arg, seconds);
            ++count;
        }
    }
    std::printf("replayed %zu inputs\n", count);
    return failures == 0 ? 0 : 1;
}
