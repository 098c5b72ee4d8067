// The standard streams' Windows half: WriteFile, its errors told as the
// reasons a POSIX write gives for the same.
#include "base/standard_stream.h"

#include <cerrno>
#include <windows.h>

namespace {

// WriteFile's errors as the reasons a POSIX write gives for the same.
int reason_of(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_NOT_ENOUGH_QUOTA:
        return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:  // the pipe is being closed
    case ERROR_PIPE_NOT_CONNECTED:
        return EPIPE;
    case ERROR_INVALID_HANDLE:
    case ERROR_ACCESS_DENIED:  // a handle not open for writing
        return EBADF;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    default:
        return EIO;
    }
}

}  // namespace

int write_standard_stream(standard_stream stream, const char* bytes, size_t count) {
    HANDLE handle = GetStdHandle(stream == standard_stream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return EBADF;
    while (count > 0) {
        DWORD part = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
        DWORD written = 0;
        if (!WriteFile(handle, bytes, part, &written, nullptr)) return reason_of(GetLastError());
        if (written == 0) return EIO;
        bytes += written;
        count -= written;
    }
    return 0;
}
