#include "e2e/run_program.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/data_files.h"

temp_dir::temp_dir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tavrin-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) std::abort();
    path_ = buffer.data();
}

temp_dir::~temp_dir() {
    std::string command = "rm -rf '" + path_ + "'";
    if (std::system(command.c_str()) != 0) {
        // Leaving a temporary directory behind is no test failure.
    }
}

void temp_dir::make_dir(const std::string& name) const {
    std::string full = path_;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        full = path_ + "/" + name.substr(0, slash);
        mkdir(full.c_str(), 0755);
        start = slash + 1;
    }
}

void temp_dir::write(const std::string& name, const std::string& bytes) const {
    size_t slash = name.rfind('/');
    if (slash != std::string::npos) make_dir(name.substr(0, slash));
    write_file(*this / name, bytes);
}

const char* tavrin_program() { return TAVRIN_PROGRAM; }

namespace {

void read_both(int out_fd, int err_fd, run_result& result, bool discard_out) {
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
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                if (i == 0) result.out_size += static_cast<size_t>(n);
                if (i == 1 || !discard_out) sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
}

}  // namespace

run_result run(const run_spec& spec) {
    int out_pipe[2] = {-1, -1}, err_pipe[2];
    bool capture_out = spec.stdout_path.empty() && !spec.close_stdout;
    if (capture_out && pipe(out_pipe) != 0) std::abort();
    if (pipe(err_pipe) != 0) std::abort();
    if (spec.stdout_closed_pipe && capture_out) {
        // The reader is gone before the program starts, so its first write
        // of the report meets a pipe with no reader.
        close(out_pipe[0]);
        out_pipe[0] = -1;
    }

    std::string executable = spec.executable.empty() ? tavrin_program() : spec.executable;
    std::string program = spec.program_path.empty() ? executable : spec.program_path;
    std::vector<char*> argv;
    if (!spec.no_argv) {
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : spec.args) argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    char* envp[] = {nullptr};

    pid_t pid = fork();
    if (pid < 0) std::abort();
    if (pid == 0) {
        if (chdir(spec.dir.c_str()) != 0) _exit(126);
        if (spec.close_stdout) {
            close(1);
        } else if (!spec.stdout_path.empty()) {
            int fd = open(spec.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) _exit(126);
            dup2(fd, 1);
            close(fd);
        } else {
            dup2(out_pipe[1], 1);
            if (out_pipe[0] >= 0) close(out_pipe[0]);
            close(out_pipe[1]);
        }
        dup2(err_pipe[1], 2);
        close(err_pipe[0]);
        close(err_pipe[1]);
        // The test runner may ignore SIGPIPE; the program starts with the default.
        signal(SIGPIPE, SIG_DFL);
        execve(executable.c_str(), argv.data(), envp);
        _exit(127);
    }
    if (capture_out) close(out_pipe[1]);
    close(err_pipe[1]);

    run_result result;
    read_both(capture_out ? out_pipe[0] : -1, err_pipe[0], result, spec.discard_stdout);
    int status = 0;
    struct rusage usage {};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.max_rss_kb = usage.ru_maxrss;
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

run_result run_tavrin(const std::string& dir, const std::vector<std::string>& args) {
    run_spec spec;
    spec.dir = dir;
    spec.args = args;
    return run(spec);
}
