// SPDX-License-Identifier: MIT
#include "AddressOpener.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace qv {

namespace {

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    return "/";
}

}  // namespace

bool LaunchAddressOpener(const std::string& utf8Address) {
    if (utf8Address.empty() || utf8Address[0] == '-' || utf8Address.find('\0') != std::string::npos) return false;
    // Everything the child needs is made before forking.
    const std::string home = HomeFolder();
    char program[] = "xdg-open";
    std::string argument = utf8Address;
    char* argv[] = {program, argument.data(), nullptr};

    // The opener's child reports a failed exec through this pipe; a
    // successful exec closes it empty.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (pid == 0) {
        // The middle child ends at once, so the opener is never a zombie of
        // ours, and the opener leads a session of its own.
        setsid();
        const pid_t opener = fork();
        if (opener != 0) _exit(opener < 0 ? 1 : 0);
        if (chdir(home.c_str()) != 0 && chdir("/") != 0) _exit(126);
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, STDIN_FILENO);
        // Our windows' connections and files stay ours.
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(SIGPIPE, SIG_DFL);
        execvp(program, argv);
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

}  // namespace qv
