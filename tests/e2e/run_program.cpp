#include "e2e/run_program.h"

#include <cerrno>
#include <filesystem>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "support/data_files.h"

namespace {

// A new folder under the system's temporary directory, its name beginning
// with `name`.
std::string make_scratch_dir(const char* name) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + name + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) std::abort();
    return buffer.data();
}

}  // namespace

temp_dir::temp_dir() : path_(make_scratch_dir("tavrin-test")) {}

namespace {

void remove_tree(const std::string& path) {
    // Leaving a temporary directory behind is no test failure.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// Makes each leading part in turn: "a/b" gives base/a, then base/a/b. The result of mkdir is
// ignored because parts may already exist, so any other failure shows up only when something is
// written there.
void make_dirs(const std::string& base, const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        mkdir((base + "/" + name.substr(0, slash)).c_str(), 0755);
        start = slash + 1;
    }
}

// Under Wine the tests run in a Wine prefix of their own, a scratch folder
// made at the first need, whatever WINEPREFIX the caller has: the caller's
// own prefix, its C:\F1GP and its Wine server are never touched. WINEPREFIX
// is set to it for every Wine this process starts; when the process ends,
// that prefix's server is stopped and the folder removed.
class scratch_wine_prefix {
public:
    const std::string& path() {
        if (path_.empty()) {
            folder_ = make_scratch_dir("tavrin-wine");
            path_ = folder_ + "/wine";
            if (setenv("WINEPREFIX", path_.c_str(), 1) != 0) std::abort();
        }
        return path_;
    }
    ~scratch_wine_prefix() {
        if (path_.empty()) return;
        // WINEPREFIX names this prefix alone: its server is the one stopped.
        std::string server = std::string(std::getenv("TAVRIN_TEST_WINE"));
        server = server.substr(0, server.rfind('/') + 1) + "wineserver";
        if (std::system((server + " -k >/dev/null 2>&1 </dev/null").c_str()) == 0)
            std::system((server + " -w >/dev/null 2>&1 </dev/null").c_str());
        remove_tree(folder_);
    }

private:
    std::string folder_;
    std::string path_;
};

scratch_wine_prefix own_wine_prefix;

void start_wine(const std::string& wine, const std::string& executable);

// The simulation's folder C:\F1GP of the tests' own prefix, its Wine
// started first, so that the prefix is made before anything is put in it.
std::string wine_data_dir() {
    start_wine(std::getenv("TAVRIN_TEST_WINE"), tavrin_program());
    return own_wine_prefix.path() + "/drive_c/f1gp";
}

}  // namespace

temp_dir::~temp_dir() {
    remove_tree(path_);
    // Under Wine the data directory lies in the prefix, outside path_, and is shared by every
    // temp_dir. Removing it takes the files of any other live object too, so objects that use it
    // must not overlap.
    if (wrote_data_) remove_tree(wine_data_dir());
}

std::string temp_dir::data_path(const std::string& name) const {
    // Outside Wine "c:" is an ordinary directory name, so a relative path that starts with "c:/"
    // leads here when this directory is the working directory.
    if (!under_wine()) return path_ + "/c:/f1gp/" + name;
    wrote_data_ = true;
    std::string base = wine_data_dir();
    mkdir(base.c_str(), 0755);
    return base + "/" + name;
}

void temp_dir::write_data(const std::string& name, const std::string& bytes) const {
    std::string full = data_path(name);
    std::string parent = full.substr(0, full.rfind('/'));
    // make_dirs puts a slash after its empty base, so the leading one is dropped here.
    make_dirs("", parent.substr(1));
    write_file(full, bytes);
}

void temp_dir::make_data_dir(const std::string& name) const {
    std::string full = data_path(name);
    make_dirs("", full.substr(1));
}

void temp_dir::make_dir(const std::string& name) const { make_dirs(path_, name); }

void temp_dir::write(const std::string& name, const std::string& bytes) const {
    size_t slash = name.rfind('/');
    if (slash != std::string::npos) make_dir(name.substr(0, slash));
    write_file(*this / name, bytes);
}

const char* tavrin_program() {
    const char* program = std::getenv("TAVRIN_TEST_PROGRAM");
    return program && *program ? program : TAVRIN_PROGRAM;
}

bool under_wine() {
    const char* wine = std::getenv("TAVRIN_TEST_WINE");
    return wine && *wine;
}

// Wine's drive Z: stands for the Unix root by default: "/opt/t" becomes "Z:\opt\t".
std::string seen_path(const std::string& executable) {
    if (!under_wine()) return executable;
    std::string windows = "Z:" + executable;
    for (char& c : windows)
        if (c == '/') c = '\\';
    return windows;
}

std::string seen_program_path() { return seen_path(tavrin_program()); }

std::string seen_basename() {
    std::string path = seen_program_path();
    size_t sep = path.find_last_of(under_wine() ? "/\\" : "/");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// Gives the caller's own ids unless it is root, in which case it looks up "nobody". False means
// that root found no such user, or one that is itself uid 0; the ids are then left unchanged.
bool unprivileged_user(unsigned& uid, unsigned& gid) {
    if (geteuid() != 0) {
        uid = geteuid();
        gid = getegid();
        return true;
    }
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr || nobody->pw_uid == 0) return false;
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
    return true;
}

namespace {

// Reads both streams as they fill. Reading one to its end first could deadlock, with the child
// blocked on the other's full pipe. A descriptor of -1 is skipped by poll and not counted as open.
void read_both(int out_fd, int err_fd, run_result& result) {
    struct pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_count = 0;
    for (auto& p : fds) open_count += p.fd >= 0;
    char buffer[65536];
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            // A hang-up also sets revents, so the read that returns 0 at end of file is reached
            // and the descriptor is closed.
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
}

// The wineserver and the services that a start of Wine leaves running would
// hold that run's pipes open until they exit. Once per test run they are
// started away from any pipe: a first start makes the Wine prefix if it is
// new, and once its server has gone a persistent one takes over, with the
// services of a second start.
void start_wine(const std::string& wine, const std::string& executable) {
    static bool started = false;
    if (started) return;
    started = true;
    own_wine_prefix.path();
    std::string quiet = " >/dev/null 2>&1 </dev/null";
    std::string server = wine.substr(0, wine.rfind('/') + 1) + "wineserver";
    std::string warm_up = wine + " '" + executable + "' -I -R -S" + quiet;
    if (std::system(warm_up.c_str()) != 0) std::abort();
    if (std::system((server + " -w" + quiet).c_str()) != 0) std::abort();
    if (std::system((server + " -p" + quiet).c_str()) != 0) std::abort();
    if (std::system(warm_up.c_str()) != 0) std::abort();
}

// Makes the pipe's writing end non-blocking and fills the pipe; returns
// the bytes it took.
size_t fill_non_blocking(int fd) {
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) std::abort();
    static const char bytes[4096] = {};
    size_t filled = 0;
    for (;;) {
        ssize_t n = write(fd, bytes, sizeof bytes);
        if (n > 0) {
            filled += static_cast<size_t>(n);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return filled;
        } else if (errno != EINTR) {
            std::abort();
        }
    }
}

// In the child: the stream `target` writes to a new file at `path`.
void redirect_to_file(const std::string& path, int target) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips the exit handlers and the flushing of stdio buffers that the child inherited
    // from the test process.
    if (fd < 0) _exit(126);
    dup2(fd, target);
    close(fd);
}

}  // namespace

run_result run(const run_request& request) {
    std::string executable = request.executable.empty() ? tavrin_program() : request.executable;
    std::string wine = under_wine() ? std::getenv("TAVRIN_TEST_WINE") : "";
    if (!wine.empty()) start_wine(wine, executable);

    // Close-on-exec, so that no other child holds them: the program's own
    // copies are the dup2'ed standard streams.
    int out_pipe[2] = {-1, -1}, err_pipe[2] = {-1, -1};
    bool capture_out = request.stdout_path.empty() && !request.close_stdout;
    if (capture_out && pipe2(out_pipe, O_CLOEXEC) != 0) std::abort();
    bool capture_err = request.stderr_path.empty() && !request.close_stderr;
    if (capture_err && pipe2(err_pipe, O_CLOEXEC) != 0) std::abort();
    size_t out_filled = request.stdout_full_nonblocking && capture_out ? fill_non_blocking(out_pipe[1]) : 0;
    size_t err_filled = request.stderr_full_nonblocking && capture_err ? fill_non_blocking(err_pipe[1]) : 0;
    if (request.stdout_closed_pipe && capture_out) {
        // The reader is gone before the program starts, so its first write
        // of the report meets a pipe with no reader.
        close(out_pipe[0]);
        out_pipe[0] = -1;
    }

    std::string program = request.program_path.empty() ? executable : request.program_path;
    std::vector<char*> argv;
    if (!wine.empty()) {
        // Wine starts the Windows program and hands it its own path.
        argv.push_back(wine.data());
        argv.push_back(executable.data());
        for (const auto& a : request.args) argv.push_back(const_cast<char*>(a.c_str()));
    } else if (!request.no_argv) {
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : request.args) argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    // The program reads no environment; Wine needs its own.
    char* no_environment[] = {nullptr};
    char** envp = wine.empty() ? no_environment : environ;

    unsigned uid = 0, gid = 0;
    if (request.unprivileged && !unprivileged_user(uid, gid)) std::abort();

    pid_t pid = fork();
    if (pid < 0) std::abort();
    if (pid == 0) {
        if (request.unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            _exit(125);
        if (chdir(request.dir.c_str()) != 0) _exit(126);
        if (request.close_stdout) {
            close(1);
        } else if (!request.stdout_path.empty()) {
            redirect_to_file(request.stdout_path, 1);
        } else {
            dup2(out_pipe[1], 1);
            if (out_pipe[0] >= 0) close(out_pipe[0]);
            close(out_pipe[1]);
        }
        if (request.close_stderr) {
            close(2);
        } else if (!request.stderr_path.empty()) {
            redirect_to_file(request.stderr_path, 2);
        } else {
            dup2(err_pipe[1], 2);
            close(err_pipe[0]);
            close(err_pipe[1]);
        }
        if (request.file_size_limit >= 0) {
            struct rlimit limit = {static_cast<rlim_t>(request.file_size_limit),
                                   static_cast<rlim_t>(request.file_size_limit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        }
        // The test runner may ignore SIGPIPE; the program starts with the default.
        signal(SIGPIPE, SIG_DFL);
        signal(SIGXFSZ, SIG_DFL);
        execve(wine.empty() ? executable.c_str() : wine.c_str(), argv.data(), envp);
        _exit(127);
    }
    if (capture_out) close(out_pipe[1]);
    if (capture_err) close(err_pipe[1]);

    run_result result;
    if (out_filled + err_filled != 0) {
        // A slow reader: the program meets the full pipe first.
        struct timespec pause = {0, 200 * 1000 * 1000};
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
    }
    read_both(capture_out ? out_pipe[0] : -1, capture_err ? err_pipe[0] : -1, result);
    if (result.out.size() < out_filled || result.err.size() < err_filled) std::abort();
    result.out.erase(0, out_filled);
    result.err.erase(0, err_filled);
    int status = 0;
    struct rusage usage {};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.max_rss_kb = usage.ru_maxrss;
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

std::string copy_program_to(const std::string& dir) {
    std::string exe = tavrin_program();
    std::string copy = dir + "/" + exe.substr(exe.rfind('/') + 1);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(exe, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

run_result run_tavrin(const std::string& dir, const std::vector<std::string>& args) {
    run_request request;
    request.dir = dir;
    request.args = args;
    return run(request);
}
