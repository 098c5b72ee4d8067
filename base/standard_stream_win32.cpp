// The standard streams' Windows half: WriteFile, each result judged as
// base/windows_write.h says.
#include "base/standard_stream.h"

#include <cerrno>
#include <windows.h>

#include "base/windows_write.h"

// The codes base/windows_write.h spells, as <windows.h> has them.
static_assert(windows_error::access_denied == ERROR_ACCESS_DENIED);
static_assert(windows_error::invalid_handle == ERROR_INVALID_HANDLE);
static_assert(windows_error::handle_disk_full == ERROR_HANDLE_DISK_FULL);
static_assert(windows_error::broken_pipe == ERROR_BROKEN_PIPE);
static_assert(windows_error::disk_full == ERROR_DISK_FULL);
static_assert(windows_error::file_too_large == ERROR_FILE_TOO_LARGE);
static_assert(windows_error::no_data == ERROR_NO_DATA);
static_assert(windows_error::pipe_not_connected == ERROR_PIPE_NOT_CONNECTED);
static_assert(windows_error::not_enough_quota == ERROR_NOT_ENOUGH_QUOTA);

int write_standard_stream(standard_stream stream, const char* bytes, size_t count) {
    HANDLE handle = GetStdHandle(stream == standard_stream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return EBADF;
    while (count > 0) {
        DWORD part = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
        DWORD written = 0;
        bool succeeded = WriteFile(handle, bytes, part, &written, nullptr) != 0;
        DWORD error = succeeded ? 0 : GetLastError();
        write_step step = after_write_file(succeeded, written, error, written == 0 && GetFileType(handle) == FILE_TYPE_PIPE);
        if (step.next == write_next::stop) return step.reason;
        if (step.next == write_next::wait) {
            // A pipe gives no signal that it has room again (only
            // overlapped handles do, and a standard stream is not one):
            // a short sleep, then the write is tried anew.
            Sleep(1);
            continue;
        }
        bytes += written;
        count -= written;
    }
    return 0;
}
