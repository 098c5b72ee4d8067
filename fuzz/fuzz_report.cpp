// The report of any season table: its bytes are the C library's printf
// rendering of the layout, framed by the selected printer's codes.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "report/printer_table.h"
#include "report/report.h"
#include "support/report_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    uint8_t choice = data[0];
    static season_table table;
    init_season_table(table);
    // The rest of the input fills the slots, circuit by circuit.
    size_t at = 1;
    for (int c = 0; c < circuit_count && at < size; ++c) {
        for (int k = 0; k < 2 && at < size; ++k) {
            size_t n = std::min(size - at, sizeof(setup));
            std::memcpy(&table.circuits[c].setup[k], data + at, n);
            at += n;
            n = std::min(size - at, sizeof(lap_record));
            std::memcpy(&table.circuits[c].lap_record[k], data + at, n);
            at += n;
        }
    }
    print_flags flags;
    flags.print_setups = choice & 1;
    flags.print_records = choice & 2;
    bool pcl = choice & 4;
    const printer_def* printer = select_printer(pcl ? "pcl" : nullptr);
    FUZZ_CHECK(printer != nullptr);

    memory_sink sink;
    emit_printer_code(*printer, code_start, sink.out);
    print_report(table, flags, *printer, sink.out);
    emit_printer_code(*printer, code_end, sink.out);
    std::string got = sink.text();

    oracle_options options;
    options.setups = flags.print_setups;
    options.records = flags.print_records;
    options.between = pcl ? "\x1b=" : "";
    std::string report = oracle_report(table, options);
    std::string expected = pcl ? "\x1b&l1O\x1b(s15H" + report + "\x1b(s10H\x0c\x1b&l0O" : report + "\x0c";
    FUZZ_CHECK(got == expected);
    return 0;
}
