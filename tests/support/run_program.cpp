/*
 * Starts the quellmar binary as a child process with files standing in for its standard streams,
 * and turns the way it ends into one number. The constructor prepares arguments and environment,
 * then forks; the other methods act on the stored pid, which is positive only while there is a
 * child left to reap. runQuellmar goes through the whole cycle in one call: start, wait, then
 * collect status and output.
 */
#include "tests/support/run_program.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace qm::test {

namespace {

// Names are compared up to the '=', so both "DISPLAY" and "DISPLAY=:1" match an inherited
// "DISPLAY=:0".
bool changedBy(const std::vector<std::string>& environment, const std::string& variable)
{
    const std::string name = variable.substr(0, variable.find('='));
    return std::any_of(environment.begin(), environment.end(),
                       [&](const std::string& change) { return change.substr(0, change.find('=')) == name; });
}

// Killed by SIGKILL (9) gives 137; a plain exit(3) gives 3.
int statusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

} // namespace

QuellmarProcess::QuellmarProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                                 const std::string& input, const std::vector<std::string>& launcher)
{
    writeFile(files.file("in"), input);
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!changedBy(environment, *entry))
            variables.push_back(*entry);
    // A bare name was filtered out above and is not added back, which is what removes the
    // variable.
    for (const std::string& change : environment)
        if (change.find('=') != std::string::npos)
            variables.push_back(change);
    // With a launcher, its first entry is what execve runs, and quellmar becomes one of its
    // arguments. execve does not search PATH.
    std::vector<std::string> command = launcher;
    command.push_back(std::string(QM_BINARY_DIR) + "/quellmar");
    command.insert(command.end(), arguments.begin(), arguments.end());

    // These pointers lead into the strings of `command` and `variables`, so neither vector may
    // change before execve.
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

QuellmarProcess::~QuellmarProcess()
{
    // The check matters: kill with pid -1 would signal every process it may reach.
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

void QuellmarProcess::signal(int number) const
{
    if (pid > 0)
        ::kill(pid, number);
}

int QuellmarProcess::wait()
{
    if (pid <= 0)
        return status;
    int raw = 0;
    if (::waitpid(pid, &raw, 0) == pid)
        status = statusOf(raw);
    // The child is reaped, so its number may be reused; later calls return the stored status
    // instead.
    pid = -1;
    return status;
}

std::optional<int> QuellmarProcess::waitForExit(std::chrono::milliseconds patience)
{
    if (pid <= 0)
        return status;
    int raw = 0;
    // WNOHANG yields 0 while the child runs. On a timeout pid stays set, so waiting again or
    // signalling still works.
    const bool ended = waitFor([&] { return ::waitpid(pid, &raw, WNOHANG) == pid; }, patience);
    if (!ended)
        return std::nullopt;
    pid = -1;
    return status = statusOf(raw);
}

bool QuellmarProcess::hasThread(const std::string& prefix) const
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = pid > 0 ? ::opendir(tasks.c_str()) : nullptr;
    if (folder == nullptr)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(folder)) {
        std::ifstream comm(tasks + "/" + entry->d_name + "/comm");
        std::string name;
        // A thread that ended since the listing has no readable name and simply does not match.
        found = found || (std::getline(comm, name) && name.rfind(prefix, 0) == 0);
    }
    ::closedir(folder);
    return found;
}

std::string QuellmarProcess::text(const char* name) const
{
    const std::vector<uint8_t> bytes = readFile(files.file(name));
    return std::string(bytes.begin(), bytes.end());
}

ProcessResult runQuellmar(const std::vector<std::string>& arguments, bool display, const std::string& input,
                          const std::vector<std::string>& launcher, const std::vector<std::string>& environment)
{
    std::vector<std::string> changes = environment;
    if (!display)
        changes.insert(changes.end(), { "DISPLAY", "WAYLAND_DISPLAY" });
    // A caller's own setting wins, even a bare name that removes the variable.
    if (!changedBy(changes, "SDL_AUDIODRIVER"))
        changes.push_back("SDL_AUDIODRIVER=dummy");
    QuellmarProcess program(arguments, changes, input, launcher);
    ProcessResult run;
    const int status = program.wait();
    // 139 becomes signal 11, and `status` keeps its default.
    if (status >= 128)
        run.signal = status - 128;
    else
        run.status = status;
    run.out = program.out();
    run.err = program.err();
    return run;
}

} // namespace qm::test
