// Files opened for reading, the Windows half: its file systems match names
// without case and take "\" as "/" themselves, so a name is opened as written.
#include "base/input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

int open_for_reading(const char* name, name_cache&, input_file& file) {
    int fd = _open(name, _O_RDONLY | _O_BINARY);
    if (fd < 0) return errno;
    return take_unless_directory(fd, file);
}

int read_available(input_file file, char* buffer, size_t size, size_t& got) {
    unsigned wanted = size < 0x40000000u ? static_cast<unsigned>(size) : 0x40000000u;
    int n = _read(file.descriptor, buffer, wanted);
    got = n > 0 ? static_cast<size_t>(n) : 0;
    return n < 0 ? errno : 0;
}

bool bytes_waiting(input_file file) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.descriptor));
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_PIPE) return false;
    DWORD available = 0;
    return PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) != 0 && available != 0;
}

void close_input(input_file& file) {
    if (file.descriptor < 0) return;
    _close(file.descriptor);
    file.descriptor = -1;
}
