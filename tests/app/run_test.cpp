// The end of a run's report output: a failed write of the report told once
// on the messages' stream, whatever became of the messages before it.
#include "app/run.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A stream that fails its first `failing` writes with `reason`, then
// takes every byte; it counts the writes it is given.
struct flaky_sink {
    int failing;
    int reason;
    std::string taken;
    int writes = 0;

    static int write(void* target, const char* bytes, size_t count) {
        flaky_sink& s = *static_cast<flaky_sink*>(target);
        if (s.writes++ < s.failing) return s.reason;
        s.taken.append(bytes, count);
        return 0;
    }
};

TEST(run, a_failed_report_is_told_even_after_a_message_was_lost) {
    const std::string warning = "tavrin: warning, can't find \"tavrin.ini\"\r\n";
    struct {
        const char* name;
        int out_failing, out_reason;  // the report's stream
        int err_failing, err_reason;  // the messages' stream
        std::string told;             // what the messages' stream took
        int err_writes;
        int status;
        run_end end;
    } cases[] = {
        {"the report written", 0, 0, 0, 0, warning, 1, 0, run_end::report},
        {"the report on a full disk", 1, ENOSPC, 0, 0, warning + "tavrin: write error: No space left on device\r\n",
         2, 1, run_end::write_error},
        {"the warning lost once, then the report", 1, ENOSPC, 1, EAGAIN,
         "tavrin: write error: No space left on device\r\n", 2, 1, run_end::write_error},
        {"the warning lost once, the report written", 0, 0, 1, EIO, "", 1, 0, run_end::report},
        {"the messages' stream lost for good: tried once more", 1, EIO, 100, EBADF, "", 2, 1, run_end::write_error},
        {"the report's reader gone", 1, EPIPE, 1, EAGAIN, "", 1, 0, run_end::report},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto out_sink = std::make_unique<flaky_sink>(flaky_sink{c.out_failing, c.out_reason, {}});
        auto err_sink = std::make_unique<flaky_sink>(flaky_sink{c.err_failing, c.err_reason, {}});
        auto out = std::make_unique<text_out>(text_out{{flaky_sink::write, out_sink.get()}, 0});
        auto err = std::make_unique<text_out>(text_out{{flaky_sink::write, err_sink.get()}, 0});
        run_context run("tavrin", *err, nullptr);
        run.end = run_end::report;
        put_message(*err, "tavrin", ": warning, can't find \"tavrin.ini\"");
        put_text(*out, "the report");
        EXPECT_EQ(finish_report_output(run, *out, 0), c.status);
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(err_sink->taken, c.told);
        EXPECT_EQ(err_sink->writes, c.err_writes);
        EXPECT_EQ(out_sink->writes, 1);
    }
}

}  // namespace
