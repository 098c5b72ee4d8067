/* The double-click trial's other end, a Windows program run under Wine:
 * starts a command line in a console window of its own, as Explorer starts
 * a double-clicked program, then attaches to that console and reads back
 * what a player would see: the screen buffer and window size, the output
 * code page and the text. Then it presses keys in that console as a player
 * would and reports when the started program ended and with what status.
 *
 *   console_probe LOG READY GO COMMAND-LINE
 *
 * LOG receives the report. Once the first look is written, READY is made;
 * the keys are pressed once GO exists (the trial takes its screenshot in
 * between). A command line that is not waiting for a key (a prompt's run
 * of tavrin) is read once its text stops changing. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

static FILE *logf;

static int exists(const char *path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

static void touch(const char *path) {
    FILE *f = fopen(path, "w");
    if (f) fclose(f);
}

/* Row `y` of the console's buffer as UTF-8, as the window shows it (each
 * byte written through the console's code page), trailing blanks cut, into
 * `row` (2048 bytes); its length, or -1 when it cannot be read. */
static int read_row(HANDLE out, const CONSOLE_SCREEN_BUFFER_INFO *info, SHORT y, char *row) {
    WCHAR cells[512];
    DWORD got = 0;
    COORD at = {0, y};
    DWORD width = info->dwSize.X < 512 ? (DWORD)info->dwSize.X : 512;
    if (!ReadConsoleOutputCharacterW(out, cells, width, at, &got)) return -1;
    while (got > 0 && cells[got - 1] == L' ') --got;
    if (got > 0) got = (DWORD)WideCharToMultiByte(CP_UTF8, 0, cells, (int)got, row, 2047, NULL, NULL);
    row[got] = '\0';
    return (int)got;
}

/* The console's text, row by row, empty rows left out; into `text` (at
 * most `size` bytes). Returns 0 when it cannot be read. */
static int read_text(HANDLE out, char *text, size_t size) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out, &info)) return 0;
    size_t used = 0;
    text[0] = '\0';
    int last = info.dwCursorPosition.Y;
    for (SHORT y = 0; y <= last; ++y) {
        char row[2048];
        int length = read_row(out, &info, y, row);
        if (length < 0) return 0;
        DWORD got = (DWORD)length;
        if (got == 0 || used + got + 2 >= size) continue;
        memcpy(text + used, row, got);
        used += got;
        text[used++] = '\n';
        text[used] = '\0';
    }
    return 1;
}

static void press(HANDLE in, WORD key, WCHAR ch) {
    INPUT_RECORD r[2];
    memset(r, 0, sizeof r);
    for (int i = 0; i < 2; ++i) {
        r[i].EventType = KEY_EVENT;
        r[i].Event.KeyEvent.bKeyDown = i == 0;
        r[i].Event.KeyEvent.wRepeatCount = 1;
        r[i].Event.KeyEvent.wVirtualKeyCode = key;
        r[i].Event.KeyEvent.uChar.UnicodeChar = ch;
    }
    DWORD written;
    if (!WriteConsoleInputW(in, r, 2, &written)) fprintf(logf, "key not written: error %lu\n", GetLastError());
}

static int still_running(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }

int main(int argc, char **argv) {
    if (argc != 5) return 2;
    logf = fopen(argv[1], "wb");
    if (!logf) return 2;
    STARTUPINFOA si;
    PROCESS_INFORMATION pi;
    memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    if (!CreateProcessA(NULL, argv[4], NULL, NULL, FALSE, CREATE_NEW_CONSOLE, NULL, NULL, &si, &pi)) {
        fprintf(logf, "not started: error %lu\n", GetLastError());
        return 1;
    }
    FreeConsole();
    /* Attached once the console is there; then the text is read until the
     * prompt shows, or until it has stood still for a second. */
    static char text[65536], before[65536];
    HANDLE out = INVALID_HANDLE_VALUE;
    int still = 0, prompt = 0;
    for (int i = 0; i < 200 && !prompt && still < 10; ++i) {
        Sleep(100);
        if (out == INVALID_HANDLE_VALUE) {
            if (!AttachConsole(pi.dwProcessId)) continue;
            out = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, 0, NULL);
        }
        if (!read_text(out, text, sizeof text)) continue;
        prompt = strstr(text, "Press any key to close this window.") != NULL;
        still = strcmp(text, before) == 0 && text[0] != '\0' ? still + 1 : 0;
        strcpy(before, text);
    }
    if (out == INVALID_HANDLE_VALUE) {
        fprintf(logf, "console not attached: error %lu\n", GetLastError());
        return 1;
    }
    /* The window is placed for the wait once the question is written. */
    if (prompt) Sleep(300);
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(out, &info);
    DWORD ids[8];
    fprintf(logf, "processes on the console: %lu (this probe among them)\n", GetConsoleProcessList(ids, 8));
    fprintf(logf, "buffer: %d x %d\n", info.dwSize.X, info.dwSize.Y);
    fprintf(logf, "window: columns %d-%d, rows %d-%d\n", info.srWindow.Left, info.srWindow.Right, info.srWindow.Top,
            info.srWindow.Bottom);
    char top[2048];
    if (read_row(out, &info, info.srWindow.Top, top) < 0) strcpy(top, "(unreadable)");
    fprintf(logf, "window's top row: %s\n", top);
    fprintf(logf, "output code page: %u\n", GetConsoleOutputCP());
    fprintf(logf, "running: %s\n", still_running(pi.hProcess) ? "yes" : "no");
    fprintf(logf, "text:\n%s", text);
    fprintf(logf, "end of text\n");
    fflush(logf);
    touch(argv[2]);
    for (int i = 0; i < 300 && !exists(argv[3]); ++i) Sleep(100);
    if (!prompt) {
        /* Nothing waits for a key: the prompt's run of tavrin has ended,
         * and the prompt is closed. */
        TerminateProcess(pi.hProcess, 0);
        fclose(logf);
        return 0;
    }

    HANDLE in = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                            OPEN_EXISTING, 0, NULL);
    /* Shift alone, as in a player's Alt-Tab, keeps the window. */
    press(in, VK_SHIFT, 0);
    Sleep(700);
    fprintf(logf, "after Shift: %s\n", still_running(pi.hProcess) ? "running" : "ended");
    press(in, 'A', L'a');
    DWORD waited = WaitForSingleObject(pi.hProcess, 10000);
    DWORD status = 259;
    GetExitCodeProcess(pi.hProcess, &status);
    fprintf(logf, "after a: %s, status %lu\n", waited == WAIT_OBJECT_0 ? "ended" : "running", status);
    if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
    fclose(logf);
    return 0;
}
