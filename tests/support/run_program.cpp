#include "tests/support/run_program.h"

#include "tests/support/test_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace qm::test {

ProcessResult runQuellmar(const std::vector<std::string>& arguments, bool display, const std::string& input,
                          const std::vector<std::string>& launcher, const std::vector<std::string>& extra)
{
    TempFolder files;
    const std::string inPath = files.file("in");
    const std::string outPath = files.file("out");
    const std::string errPath = files.file("err");
    writeFile(inPath, input);

    std::vector<std::string> given = extra;
    if (std::none_of(given.begin(), given.end(), [](const std::string& v) { return v.rfind("SDL_AUDIODRIVER=", 0) == 0; }))
        given.push_back("SDL_AUDIODRIVER=dummy");
    const auto replaced = [&](const std::string& variable) {
        const std::string name = variable.substr(0, variable.find('=') + 1);
        return std::any_of(given.begin(), given.end(), [&](const std::string& v) { return v.rfind(name, 0) == 0; });
    };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const bool isDisplay = variable.rfind("DISPLAY=", 0) == 0 || variable.rfind("WAYLAND_DISPLAY=", 0) == 0;
        if ((!isDisplay || display) && !replaced(variable))
            environment.push_back(variable);
    }
    environment.insert(environment.end(), given.begin(), given.end());
    std::vector<std::string> command = launcher;
    command.push_back(std::string(QM_BINARY_DIR) + "/quellmar");
    const std::string program = command.front();
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    ProcessResult run;
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open(inPath.c_str(), O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child) {
        if (WIFEXITED(status))
            run.status = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            run.signal = WTERMSIG(status);
    }
    const std::vector<uint8_t> out = readFile(outPath);
    const std::vector<uint8_t> err = readFile(errPath);
    run.out.assign(out.begin(), out.end());
    run.err.assign(err.begin(), err.end());
    return run;
}

} // namespace qm::test
