#pragma once
// Running the independent peers of the tests (python3 with xlrd): programs are started with their
// arguments as given, never through a shell.

#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace peer {

// Runs argv[0] with its arguments and collects its standard output; true when it ran and exited 0.
inline bool RunProgram(const std::vector<std::string>& argv, std::string& out)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    out.clear();
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The first executable `name` in a folder of the PATH; empty when there is none.
inline std::string FindOnPath(const std::string& name)
{
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        std::string dir;
        while (std::getline(dirs, dir, ':'))
            if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0)
                return dir + "/" + name;
    }
    return {};
}

// A python3 that can import xlrd: Debian's has it, another python3 earlier on the PATH may not.
// Empty when there is none.
inline std::string PythonWithXlrd()
{
    static const std::string found = [] {
        std::vector<std::string> candidates = {"/usr/bin/python3"};
        if (const char* path = std::getenv("PATH")) {
            std::stringstream dirs(path);
            std::string dir;
            while (std::getline(dirs, dir, ':'))
                if (!dir.empty())
                    candidates.push_back(dir + "/python3");
        }
        for (const std::string& c : candidates) {
            std::string out;
            if (::access(c.c_str(), X_OK) == 0 && RunProgram({c, "-c", "import xlrd"}, out))
                return c;
        }
        return std::string();
    }();
    return found;
}

} // namespace peer
