// Runs the built tavrin as a child process in a directory of the test's own
// and collects the exact bytes of its standard output and standard error.
#pragma once

#include <string>
#include <vector>

struct run_result {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or -1 when the program did not exit normally
    int signal = 0;   // the signal that ended it, if one did
    long max_rss_kb = 0;  // the program's peak resident memory
};

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class temp_dir {
public:
    temp_dir();
    ~temp_dir();
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file below the directory, making its parent directories.
    void write(const std::string& name, const std::string& bytes) const;
    void make_dir(const std::string& name) const;
    // The same in the simulation's directory "c:/f1gp/" as the program
    // sees it from this directory: below it on Linux, where "c:" is an
    // ordinary name; on the C: drive under Wine, emptied again when the
    // object goes.
    void write_data(const std::string& name, const std::string& bytes) const;
    void make_data_dir(const std::string& name) const;

private:
    std::string data_path(const std::string& name) const;
    std::string path_;
    mutable bool wrote_data_ = false;
};

// The path of the built program: TAVRIN_TEST_PROGRAM when set (tavrin.exe
// of the Windows build, say), else the one this build made.
const char* tavrin_program();

// Whether the program is a Windows build run under Wine (TAVRIN_TEST_WINE
// names the wine command). Tests of what only a POSIX system has skip then.
bool under_wine();

// The program path that the program sees for an executable: the path itself,
// or under Wine its Windows form ("Z:\\work\\...\\tavrin.exe").
std::string seen_path(const std::string& executable);
std::string seen_program_path();  // seen_path(tavrin_program())
std::string seen_basename();       // its part after the last separator

// Whether the programs are built with AddressSanitizer, whose shadow memory
// passes any small address-space limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool built_with_address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool built_with_address_sanitizer = true;
#else
constexpr bool built_with_address_sanitizer = false;
#endif
#else
constexpr bool built_with_address_sanitizer = false;
#endif

#define SKIP_UNDER_ADDRESS_SANITIZER(why)                                              \
    do {                                                                               \
        if (built_with_address_sanitizer) GTEST_SKIP() << "AddressSanitizer: " << why; \
    } while (0)

#define SKIP_UNDER_WINE(why)                   \
    do {                                       \
        if (under_wine()) GTEST_SKIP() << why; \
    } while (0)

struct run_request {
    std::string dir{};               // working directory
    std::vector<std::string> args{}; // the words after the program path
    std::string program_path{};      // argv[0]; empty means the executable's path
    std::string executable{};        // the file run; empty means tavrin_program()
    bool no_argv = false;            // start with an empty argument vector
    std::string stdout_path{};       // when set, standard output goes to this file
    std::string stderr_path{};       // when set, standard error goes to this file
    bool close_stdout = false;       // start with standard output closed
    bool close_stderr = false;       // start with standard error closed
    bool stdout_closed_pipe = false; // standard output is a pipe whose reader is gone
    // Standard output or error is a pipe left non-blocking and full when the
    // program starts, its reader slow: it begins to read a while after the
    // start (what it held before is not part of the result).
    bool stdout_full_nonblocking = false;
    bool stderr_full_nonblocking = false;
    long file_size_limit = -1;       // when not -1, the largest file it may write (ulimit -f)
    bool unprivileged = false;       // run as unprivileged_user()'s user and group
};

// A user without privileges that the program can be run as: the tests' own
// when they do not run as root; "nobody" when they do and can switch to it.
// False when there is none (then the tests of permissions skip).
bool unprivileged_user(unsigned& uid, unsigned& gid);

run_result run(const run_request& request);

// Copies the built program into `dir` (made when missing) under its own
// name, and returns the copy's path.
std::string copy_program_to(const std::string& dir);

// The usual case: the built program, by its full path, in `dir`.
run_result run_tavrin(const std::string& dir, const std::vector<std::string>& args);
