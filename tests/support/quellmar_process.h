#pragma once
// build/quellmar started as a user starts it: a child process with its own
// arguments, environment and standard input, its output kept in files.

#include "tests/support/test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace qm::test {

class QuellmarProcess {
public:
    // Starts build/quellmar with `arguments` and the test's environment
    // changed by `environment`: "NAME=value" sets a variable, a bare "NAME"
    // removes it. `input` is its standard input.
    QuellmarProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                    const std::string& input = "")
    {
        writeFile(files.file("in"), input);
        std::vector<std::string> variables;
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (!changedBy(environment, *entry))
                variables.push_back(*entry);
        for (const std::string& change : environment)
            if (change.find('=') != std::string::npos)
                variables.push_back(change);
        std::vector<std::string> command { std::string(QM_BINARY_DIR) + "/quellmar" };
        command.insert(command.end(), arguments.begin(), arguments.end());

        std::vector<char*> argv;
        for (std::string& part : command)
            argv.push_back(part.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        const std::string inPath = files.file("in");
        const std::string outPath = files.file("out");
        const std::string errPath = files.file("err");
        pid = ::fork();
        if (pid == 0) {
            ::dup2(::open(inPath.c_str(), O_RDONLY), 0);
            ::dup2(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
    }

    // A program still running when the test ends is killed.
    ~QuellmarProcess()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    QuellmarProcess(const QuellmarProcess&) = delete;
    QuellmarProcess& operator=(const QuellmarProcess&) = delete;

    bool started() const { return pid > 0; }
    void signal(int number) const
    {
        if (pid > 0)
            ::kill(pid, number);
    }

    // Its exit status, or 128 + the signal that ended it.
    int wait()
    {
        if (pid <= 0)
            return status;
        int raw = 0;
        if (::waitpid(pid, &raw, 0) == pid)
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        pid = -1;
        return status;
    }

    // Polls `condition` every 10 ms until it holds or `patience` has passed
    // (a slow start is no failure in itself); true when it held.
    template <typename Condition>
    bool waitFor(Condition condition, std::chrono::milliseconds patience = std::chrono::seconds(60)) const
    {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // True once one of its threads has a name starting with `prefix` (SDL's
    // sound device runs on "SDLAudio..." once it is open).
    bool hasThread(const std::string& prefix) const
    {
        const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
        DIR* folder = pid > 0 ? ::opendir(tasks.c_str()) : nullptr;
        if (folder == nullptr)
            return false;
        bool found = false;
        while (const dirent* entry = ::readdir(folder)) {
            std::ifstream comm(tasks + "/" + entry->d_name + "/comm");
            std::string name;
            found = found || (std::getline(comm, name) && name.rfind(prefix, 0) == 0);
        }
        ::closedir(folder);
        return found;
    }

    std::string out() const { return text("out"); }
    std::string err() const { return text("err"); }

private:
    static bool changedBy(const std::vector<std::string>& environment, const std::string& variable)
    {
        const std::string name = variable.substr(0, variable.find('='));
        for (const std::string& change : environment)
            if (change.substr(0, change.find('=')) == name)
                return true;
        return false;
    }

    std::string text(const char* name) const
    {
        const std::vector<uint8_t> bytes = readFile(files.file(name));
        return std::string(bytes.begin(), bytes.end());
    }

    TempFolder files;
    pid_t pid = -1;
    int status = -1;
};

} // namespace qm::test
