#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// What one run of quenlark-count did: its exit status (-1 when a signal ended it) and what it
// wrote to standard output and standard error.
struct CounterResult {
    int status;
    std::string out, err;
};

// The whole content of the file at path.
inline std::string SlurpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the real counter with args in a child process, in the folder cwd when it is given;
// inChild runs in the child just before the counter starts (limits, another working folder,
// another output, another language), and a child it makes fail exits 127.
inline CounterResult RunCounter(const std::vector<std::string>& args, const std::string& cwd = "",
                                const std::function<bool()>& inChild = {}) {
    char outName[] = "/tmp/quenlark-out-XXXXXX", errName[] = "/tmp/quenlark-err-XXXXXX";
    int out = ::mkstemp(outName), err = ::mkstemp(errName);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::close(out);
        ::close(err);
        // The counter's list speaks the desktop's language: the child starts in the language of
        // record whatever the tests' own environment says; inChild may choose another.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(name);
        ::setenv("LANG", "C.UTF-8", 1);
        if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(127);
        if (inChild && !inChild()) ::_exit(127);
        std::vector<char*> argv{const_cast<char*>(QUENLARK_COUNT_EXE)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(QUENLARK_COUNT_EXE, argv.data());
        ::_exit(127);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    ::close(out);
    ::close(err);
    CounterResult r{WIFEXITED(st) ? WEXITSTATUS(st) : -1, SlurpFile(outName), SlurpFile(errName)};
    ::unlink(outName);
    ::unlink(errName);
    return r;
}
