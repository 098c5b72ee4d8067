/*
 * Turns the result of one WriteFile into the write loop's next step, with an errno value when it
 * must stop.
 */
#include "base/windows_write.h"

#include <cerrno>

int write_reason_of(uint32_t error) {
    switch (error) {
    case windows_error::disk_full:
    case windows_error::handle_disk_full:
    case windows_error::not_enough_quota:
        return ENOSPC;
    case windows_error::broken_pipe:
    case windows_error::no_data:
    case windows_error::pipe_not_connected:
        return EPIPE;
    case windows_error::invalid_handle:
    case windows_error::access_denied:
        return EBADF;
    case windows_error::file_too_large:
        return EFBIG;
    // Never 0, which the caller would take for success.
    default:
        return EIO;
    }
}

write_step after_write_file(bool succeeded, uint32_t written, uint32_t error, bool pipe) {
    // Tested first because `pipe` may also be true on failure: error 109 with nothing written
    // stops with EPIPE instead of waiting forever.
    if (!succeeded) return {write_next::stop, write_reason_of(error)};
    if (written != 0) return {write_next::go_on, 0};
    if (pipe) return {write_next::wait, 0};
    return {write_next::stop, EIO};
}
