// What the Windows build's write of a standard stream makes of each
// WriteFile: the errors told as the reasons a POSIX write gives for the
// same, and when to wait and try again. Pure, with the system's error
// codes spelled here, so that it is built and tested on every system;
// base/standard_stream_win32.cpp checks the codes against <windows.h>
// when it is compiled.
#pragma once

#include <cstdint>

// The Windows error codes the write tells apart (GetLastError's values).
namespace windows_error {
inline constexpr uint32_t access_denied = 5;         // a handle not open for writing
inline constexpr uint32_t invalid_handle = 6;
inline constexpr uint32_t handle_disk_full = 39;
inline constexpr uint32_t broken_pipe = 109;
inline constexpr uint32_t disk_full = 112;
inline constexpr uint32_t file_too_large = 223;
inline constexpr uint32_t no_data = 232;              // the pipe is being closed
inline constexpr uint32_t pipe_not_connected = 233;
inline constexpr uint32_t not_enough_quota = 1816;
}  // namespace windows_error

// A failed WriteFile's error as the reason (an errno value) a POSIX write
// gives for the same: a full disk or quota ENOSPC, a pipe closed or being
// closed EPIPE, a handle that is not there or not for writing EBADF, a file
// too large EFBIG, anything else EIO.
int write_reason_of(uint32_t error);

// What the write does after one WriteFile.
enum class write_next : uint8_t {
    go_on,  // take the bytes written and write the rest
    wait,   // a pipe that took nothing: wait a moment and try again
    stop,   // give up with `reason`
};

struct write_step {
    write_next next;
    int reason;  // an errno value when next is stop, else 0
};

// After a WriteFile that `succeeded` having taken `written` bytes (`error`
// GetLastError's value when it did not), on a handle that is a `pipe` or
// not. A pipe in non-blocking mode whose buffer is full takes no byte and
// still succeeds: its reader is slow, not gone, so the write waits for it
// as a blocking pipe's would. Any other handle that takes no byte has
// failed (EIO).
write_step after_write_file(bool succeeded, uint32_t written, uint32_t error, bool pipe);
