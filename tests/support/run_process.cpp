/*
 * Runs external programs for tests and captures what they print. RunProcess forks, sends the
 * child's stdout and stderr into two temporary files, waits for it, then reads both files back by
 * name and deletes them; RunQlr points it at the qlr binary of this build.
 */
#include "support/run_process.h"

#include "support/test_paths.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace qlrtest {

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args) {
    char outName[] = "/tmp/qlrtest-out-XXXXXX";
    char errName[] = "/tmp/qlrtest-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    ProcessResult result;
    const pid_t pid = fork();
    // In the child: execv does no PATH lookup, so `program` must be a path; exit code 127 tells
    // the parent that exec failed.
    if (pid == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // exitCode stays -1 when fork or waitpid fails or when the child ends by a signal instead of
    // exiting.
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    close(outFd);
    close(errFd);
    result.out = Slurp(outName);
    result.err = Slurp(errName);
    unlink(outName);
    unlink(errName);
    return result;
}

ProcessResult RunQlr(const std::vector<std::string>& args) {
    return RunProcess(BinPath("qlr"), args);
}

} // namespace qlrtest
