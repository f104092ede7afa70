// SPDX-License-Identifier: MIT
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "framework/backend/AddressOpener.h"
#include "support/OpenDescriptors.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A stand-in for the desktop's opener on PATH: it writes the number of its
// arguments, its working directory and its first argument to $OPENER_LOG.
constexpr const char* kStubOpener = R"(#!/bin/sh
{ printf '%s\n' "$#"; pwd; printf '%s' "$1"; } > "$OPENER_LOG.part" && mv "$OPENER_LOG.part" "$OPENER_LOG"
)";

// In a forked child: takes the given user's and group's identity, with no
// other groups. False where that cannot be done.
bool BecomeUser(uid_t id) { return setgroups(0, nullptr) == 0 && setgid(id) == 0 && setuid(id) == 0; }

// True when the test process has no child left, not even one that ended.
bool NoChildLeft() {
    errno = 0;
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

class AddressOpener : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qv-opener-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        FRoot = pattern;
        fs::create_directories(FRoot / "bin");
        fs::create_directories(FRoot / "home");
        const fs::path stub = FRoot / "bin" / "xdg-open";
        std::ofstream(stub) << kStubOpener;
        fs::permissions(stub, fs::perms::owner_all);
        Save("PATH");
        Save("HOME");
        Save("OPENER_LOG");
        const char* path = std::getenv("PATH");
        setenv("PATH", ((FRoot / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
        setenv("HOME", (FRoot / "home").c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : FSaved)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        std::error_code ec;
        fs::remove_all(FRoot, ec);
    }

    // What the stub saw, once it has written it; nullopt when it never ran.
    std::optional<std::string> Opened(const std::string& address, bool expectRun,
                                      const std::function<bool(const std::string&)>& launch = LaunchAddressOpener) {
        const fs::path log = FRoot / ("log" + std::to_string(++FRuns));
        setenv("OPENER_LOG", log.c_str(), 1);
        const bool started = launch(address);
        EXPECT_EQ(started, expectRun);
        // The opener runs detached: wait for its report (or, when it must
        // not run, give it a moment to prove that it does not).
        for (int i = 0; i < (expectRun ? 1000 : 10) && !fs::exists(log); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!fs::exists(log)) return std::nullopt;
        std::ostringstream text;
        text << std::ifstream(log, std::ios::binary).rdbuf();
        return text.str();
    }

    void Save(const std::string& name) {
        const char* v = std::getenv(name.c_str());
        FSaved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }

    fs::path FRoot;
    int FRuns = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

TEST_F(AddressOpener, Hands_the_address_over_whole_as_one_argument_from_the_home_folder) {
    const std::string home = fs::canonical(FRoot / "home").string();
    const std::string addresses[] = {
        "https://example.org/quorvastel",
        "https://example.org/a b?x=1&y=2;echo hi|cat > gotcha",
        "mailto:someone@example.org",
        "$(touch injected) `touch injected` ' \" \\",
        "http://example.org/\xc3\xa8\x01\x7f\xff -x --help",
        "file with spaces.txt",
        std::string(4000, 'w'),
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address.substr(0, 60));
        auto seen = Opened(address, true);
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(*seen, "1\n" + home + "\n" + address);
    }
    // Nothing the addresses held was run by a shell.
    EXPECT_FALSE(fs::exists(FRoot / "home" / "injected"));
    EXPECT_FALSE(fs::exists(FRoot / "home" / "gotcha"));
    // A signal that interrupted an earlier call left errno at EINTR: the
    // launch still reads the child's report once and returns.
    EXPECT_TRUE(Opened(addresses[0], true, [](const std::string& address) {
                    errno = EINTR;
                    return LaunchAddressOpener(address);
                }).has_value());
}

// With HOME unset or not a full path, the opener starts in the home the
// password database gives.
TEST_F(AddressOpener, Starts_in_the_password_databases_home_without_a_usable_HOME) {
    const passwd* pw = getpwuid(getuid());
    ASSERT_TRUE(pw && pw->pw_dir);
    std::error_code ec;
    const fs::path home = fs::canonical(pw->pw_dir, ec);
    if (ec) GTEST_SKIP() << "the password database's home is missing here";
    for (const char* value : {static_cast<const char*>(nullptr), "relative/home"}) {
        SCOPED_TRACE(value ? value : "unset");
        if (value)
            setenv("HOME", value, 1);
        else
            unsetenv("HOME");
        const auto seen = Opened("https://example.org/", true);
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(*seen, "1\n" + home.string() + "\nhttps://example.org/");
    }
}

// A user the password database does not know, with no HOME (a container
// run under a bare number, say): the opener starts at the root.
TEST_F(AddressOpener, Starts_at_the_root_for_a_user_with_no_home_anywhere) {
    constexpr uid_t kStranger = 54321;
    if (geteuid() != 0 || getpwuid(kStranger)) GTEST_SKIP() << "needs root and a user id no one has";
    fs::permissions(FRoot, fs::perms::all);
    fs::permissions(FRoot / "bin", fs::perms::all);
    fs::permissions(FRoot / "bin" / "xdg-open", fs::perms::all);
    unsetenv("HOME");
    const auto asStranger = [&](const std::function<bool()>& run) {
        const pid_t caller = fork();
        if (caller == 0) {
            if (!BecomeUser(kStranger)) _exit(77);
            _exit(run() ? 42 : 1);
        }
        int status = 0;
        return caller > 0 && waitpid(caller, &status, 0) == caller && WIFEXITED(status) && WEXITSTATUS(status) == 42;
    };
    const std::string stub = (FRoot / "bin" / "xdg-open").string();
    if (!asStranger([&] { return access(stub.c_str(), X_OK) == 0 && access(FRoot.c_str(), W_OK) == 0; }))
        GTEST_SKIP() << "the test's folder is out of a stranger's reach";
    EXPECT_EQ(
        Opened("https://example.org/", true,
               [&](const std::string& address) { return asStranger([&] { return LaunchAddressOpener(address); }); }),
        "1\n/\nhttps://example.org/");
}

// However many addresses are opened, the launches leave no descriptor open
// and no child of ours behind, not even one that ended.
TEST_F(AddressOpener, Leaves_no_descriptor_open_and_no_child_behind) {
    const long before = test::OpenDescriptors();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Opened("https://example.org/", true).has_value());
    EXPECT_EQ(test::OpenDescriptors(), before);
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(AddressOpener, Refuses_what_the_opener_would_misread_and_reports_a_missing_opener) {
    for (const std::string& address : {""s, "-h"s, "--version"s, "--manual x"s, "http://a\0b"s}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(Opened(address, false), std::nullopt);
    }
    setenv("PATH", (FRoot / "home").c_str(), 1);
    EXPECT_EQ(Opened("https://example.org/", false), std::nullopt);
}

// The launch forks on its way to the opener; only the forked copies end, and
// the call comes back in the process that made it, once. Made from a child
// of the test, so that a launch ending its caller shows in the child's exit.
TEST_F(AddressOpener, Returns_in_the_process_that_called_it) {
    const auto inChild = [](const std::string& address) {
        const pid_t caller = fork();
        if (caller == 0) {
            const pid_t self = getpid();
            const bool started = LaunchAddressOpener(address);
            _exit(getpid() == self && started ? 42 : 1);
        }
        int status = 0;
        return caller > 0 && waitpid(caller, &status, 0) == caller && WIFEXITED(status) && WEXITSTATUS(status) == 42;
    };
    EXPECT_TRUE(Opened("https://example.org/", true, inChild).has_value());
}

// With no process left to fork (the user's process limit reached), the
// launch says so and starts nothing. Made in a child of the test, which takes
// an ordinary user's identity when it is root, since root is not held to the
// limit.
TEST_F(AddressOpener, Reports_a_launch_that_cannot_fork) {
    const pid_t caller = fork();
    ASSERT_GE(caller, 0);
    if (caller == 0) {
        if (geteuid() == 0 && !BecomeUser(65534)) _exit(77);  // nobody
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_NPROC, &none) != 0) _exit(77);
        if (const pid_t probe = fork(); probe >= 0) {  // the limit does not hold here
            if (probe == 0) _exit(0);
            waitpid(probe, nullptr, 0);
            _exit(77);
        }
        _exit(LaunchAddressOpener("https://example.org/") ? 1 : 42);
    }
    int status = 0;
    ASSERT_EQ(waitpid(caller, &status, 0), caller);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "the process limit cannot be reached here";
    EXPECT_EQ(WEXITSTATUS(status), 42);
}

// Signals arriving meanwhile (a timer's, say) interrupt the launch's waits
// for its children: it waits on, judges the launch alike and leaves no
// child behind. A long PATH of missing folders keeps the opener searching a
// while before it starts, long enough for many ticks to land.
TEST_F(AddressOpener, Judges_the_launch_alike_while_signals_keep_interrupting_it) {
    std::string path;
    for (int i = 0; i < 2000; ++i) path += (FRoot / "missing" / std::to_string(i)).string() + ":";
    setenv("PATH", (path + std::getenv("PATH")).c_str(), 1);
    struct TTicking {
        struct sigaction Old = {};
        itimerval OldTimer = {};
        TTicking() {
            struct sigaction tick = {};
            tick.sa_handler = [](int) {};  // without SA_RESTART: each tick interrupts a wait
            sigaction(SIGALRM, &tick, &Old);
            const itimerval every{{0, 100}, {0, 100}};
            setitimer(ITIMER_REAL, &every, &OldTimer);
        }
        ~TTicking() {
            setitimer(ITIMER_REAL, &OldTimer, nullptr);
            sigaction(SIGALRM, &Old, nullptr);
        }
    };
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Opened("https://example.org/", true, [](const std::string& address) {
                        const TTicking ticking;
                        return LaunchAddressOpener(address);
                    }).has_value());
    }
    EXPECT_TRUE(NoChildLeft());
}

// A launcher may start us with child signals ignored, so that the kernel
// reaps our children and waiting for one finds none: the launch is still
// judged by whether the opener started.
TEST_F(AddressOpener, Judges_the_launch_alike_when_started_with_child_signals_ignored) {
    struct TIgnored {
        struct sigaction Old = {};
        TIgnored() {
            struct sigaction ignore = {};
            ignore.sa_handler = SIG_IGN;
            sigaction(SIGCHLD, &ignore, &Old);
        }
        ~TIgnored() { sigaction(SIGCHLD, &Old, nullptr); }
    } ignored;
    EXPECT_TRUE(Opened("https://example.org/", true).has_value());
    setenv("PATH", (FRoot / "home").c_str(), 1);
    EXPECT_EQ(Opened("https://example.org/", false), std::nullopt);
}

}  // namespace
}  // namespace qv
