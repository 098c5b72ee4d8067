/* Runs a program RUNS times with standard output and standard error to
 * /dev/null, in an empty environment, and prints the median of the runs'
 * peak resident memory (KiB) and their median wall-clock time (us). The
 * median, because a run now and then maps a few more pages of the program
 * file than the rest, whatever the input.
 * Statically linked and small, so that the memory a child inherits before
 * it starts the program is as little as a process can have.
 *
 *   measure RUNS PROGRAM [ARG ...] */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static int compare(const void *a, const void *b) {
    double x = *(const double *)a, y = *(const double *)b;
    return x < y ? -1 : x > y;
}

int main(int argc, char **argv) {
    if (argc < 3) return 2;
    int runs = atoi(argv[1]);
    if (runs < 1 || runs > 10000) return 2;
    static double times[10000], peaks[10000];
    char *envp[] = {NULL};
    for (int i = 0; i < runs; ++i) {
        struct timespec start, end;
        clock_gettime(CLOCK_MONOTONIC, &start);
        pid_t pid = fork();
        if (pid == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            close(null);
            execve(argv[2], argv + 2, envp);
            _exit(127);
        }
        int status;
        struct rusage usage;
        if (wait4(pid, &status, 0, &usage) < 0) return 1;
        clock_gettime(CLOCK_MONOTONIC, &end);
        times[i] = (end.tv_sec - start.tv_sec) * 1e6 + (end.tv_nsec - start.tv_nsec) / 1e3;
        peaks[i] = (double)usage.ru_maxrss;
        if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return 1;
    }
    qsort(times, runs, sizeof times[0], compare);
    qsort(peaks, runs, sizeof peaks[0], compare);
    printf("%.0f %.1f\n", peaks[runs / 2], times[runs / 2]);
    return 0;
}
