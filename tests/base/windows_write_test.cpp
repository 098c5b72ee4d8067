// The Windows build's judgement of each WriteFile, run here on every
// system: the reasons its errors are told as, and when it waits.
#include "base/windows_write.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

TEST(windows_write, each_error_is_told_as_the_posix_reason_for_the_same) {
    struct {
        uint32_t error;  // GetLastError's value, as Windows numbers it
        int reason;
    } cases[] = {
        {112, ENOSPC},   // ERROR_DISK_FULL
        {39, ENOSPC},    // ERROR_HANDLE_DISK_FULL
        {1816, ENOSPC},  // ERROR_NOT_ENOUGH_QUOTA
        {109, EPIPE},    // ERROR_BROKEN_PIPE
        {232, EPIPE},    // ERROR_NO_DATA: the pipe is being closed
        {233, EPIPE},    // ERROR_PIPE_NOT_CONNECTED
        {6, EBADF},      // ERROR_INVALID_HANDLE
        {5, EBADF},      // ERROR_ACCESS_DENIED: not open for writing
        {223, EFBIG},    // ERROR_FILE_TOO_LARGE
        // Anything else is an input/output error.
        {0, EIO},
        {1, EIO},           // ERROR_INVALID_FUNCTION
        {31, EIO},          // ERROR_GEN_FAILURE
        {38, EIO},          // ERROR_HANDLE_EOF
        {231, EIO},         // ERROR_PIPE_BUSY
        {995, EIO},         // ERROR_OPERATION_ABORTED
        {0xFFFFFFFFu, EIO},
    };
    for (const auto& c : cases) EXPECT_EQ(write_reason_of(c.error), c.reason) << c.error;
}

TEST(windows_write, a_pipe_that_takes_nothing_is_waited_for_and_nothing_else_is) {
    struct {
        const char* name;
        bool succeeded;
        uint32_t written, error;
        bool pipe;
        write_next next;
        int reason;
    } cases[] = {
        {"bytes taken", true, 100, 0, false, write_next::go_on, 0},
        {"bytes taken by a pipe", true, 1, 0, true, write_next::go_on, 0},
        {"a non-blocking pipe that is full", true, 0, 0, true, write_next::wait, 0},
        {"a file that took nothing", true, 0, 0, false, write_next::stop, EIO},
        {"a pipe whose reader is gone", false, 0, 109, true, write_next::stop, EPIPE},
        {"a pipe being closed", false, 0, 232, true, write_next::stop, EPIPE},
        {"a full disk, some bytes counted", false, 10, 112, false, write_next::stop, ENOSPC},
        {"a pipe that failed otherwise", false, 0, 31, true, write_next::stop, EIO},
    };
    for (const auto& c : cases) {
        write_step step = after_write_file(c.succeeded, c.written, c.error, c.pipe);
        EXPECT_EQ(step.next, c.next) << c.name;
        EXPECT_EQ(step.reason, c.reason) << c.name;
    }
}

}  // namespace
