// The watchdog's three ways: an orderly end in time lets the program go on to its own end; a
// program that does not end is ended when the grace is over; a second request ends it at once.
// The ending ones run in a child process (death tests), the grace made long where it must not
// be what ends it.
#include "termination/termination_watchdog.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace zestawak::termination {
namespace {

using namespace std::chrono_literals;

[[noreturn]] void stuckForever() {
    for (;;) {
        std::this_thread::sleep_for(1h);
    }
}

class TerminationWatchdogDeathTest : public ::testing::Test {
protected:
    TerminationWatchdogDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST(TerminationWatchdog, OrderlyEndInTimeLetsTheProgramGoOn) {
    std::mutex mutex;
    std::condition_variable asked;
    bool askedForEnd = false;
    {
        const TerminationWatchdog watchdog({.programName = "test",
                                            .exitCode = 9,
                                            .askForEnd =
                                                [&] {
                                                    const std::lock_guard lock(mutex);
                                                    askedForEnd = true;
                                                    asked.notify_all();
                                                },
                                            .grace = 1h});
        std::raise(SIGTERM);
        std::unique_lock lock(mutex);
        ASSERT_TRUE(asked.wait_for(lock, 60s, [&] { return askedForEnd; }));
        EXPECT_TRUE(watchdog.endRequested());
    } // the orderly end: the watchdog goes, and with it the grace
    SUCCEED() << "still running";
}

TEST_F(TerminationWatchdogDeathTest, ProgramStuckPastTheGraceIsEndedWithTheExitCode) {
    EXPECT_EXIT(
        {
            const TerminationWatchdog watchdog(
                {.programName = "test", .exitCode = 7, .askForEnd = {}, .grace = 100ms});
            std::raise(SIGTERM);
            stuckForever();
        },
        ::testing::ExitedWithCode(7), "nie zakończył się w ciągu");
}

TEST_F(TerminationWatchdogDeathTest, SecondRequestEndsTheProgramAtOnce) {
    EXPECT_EXIT(
        {
            const TerminationWatchdog watchdog(
                {.programName = "test", .exitCode = 5, .askForEnd = {}, .grace = 1h});
            std::raise(SIGINT);
            std::raise(SIGINT);
            stuckForever();
        },
        ::testing::ExitedWithCode(5), "drugie żądanie zakończenia");
}

TEST_F(TerminationWatchdogDeathTest, OrderlyEndThatThrowsStillEndsAfterTheGrace) {
    EXPECT_EXIT(
        {
            const TerminationWatchdog watchdog({.programName = "test",
                                                .exitCode = 3,
                                                .askForEnd = [] { throw std::runtime_error("x"); },
                                                .grace = 100ms});
            std::raise(SIGHUP);
            stuckForever();
        },
        ::testing::ExitedWithCode(3), "");
}

} // namespace
} // namespace zestawak::termination
