#pragma once
// A child process killed with SIGKILL in the middle of its work. The child runs `work(reportFd)`:
// it writes one byte once it is ready, then an int64 step number after each step that has
// reached the disk, and never returns by itself. The parent waits `delay` after the ready byte,
// kills the child, and keeps in `lastStep` the last step it reported (unchanged when none).
// Failures are the calling test's (wrap the call in ASSERT_NO_FATAL_FAILURE).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace game::test {

inline void KillChildDuring(const std::function<void(int reportFd)>& work, std::chrono::microseconds delay,
                            int64_t& lastStep) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        work(fds[1]);
        _exit(99);
    }
    close(fds[1]);
    char ready = 0;
    ASSERT_EQ(read(fds[0], &ready, 1), 1) << "the child did not start";
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int64_t step = 0;
    while (read(fds[0], &step, sizeof step) == sizeof step) lastStep = step;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
}

}  // namespace game::test
