#pragma once
// An Xvfb screen of the test's own, on a display number the server picks
// itself (-displayfd), so that tests running side by side never race for
// one. Ended with the object.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace qm::test {

class XServer {
public:
    XServer(int width, int height)
    {
        if (::access("/usr/bin/Xvfb", X_OK) != 0) {
            problem = "needs Xvfb (Debian package xvfb)";
            return;
        }
        int ends[2];
        if (::pipe(ends) != 0) {
            problem = "no pipe for Xvfb";
            return;
        }
        pid = ::fork();
        if (pid == 0) {
            ::close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                    "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ends[1]);
        // Xvfb writes its display number once it takes connections.
        std::string number;
        char c = 0;
        while (::read(ends[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ends[0]);
        if (number.empty())
            problem = "Xvfb did not start";
        else
            display = ":" + number;
    }
    ~XServer()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    std::string display; // ":N"; empty when there is none
    std::string problem; // why there is none

private:
    pid_t pid = -1;
};

} // namespace qm::test
