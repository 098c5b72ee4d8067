/*
 * Writes fixed help texts to a message sink and flushes it before returning, so nothing of them is
 * still buffered when the caller goes on.
 */
#include "app/usage.h"

#include "base/text_out.h"
#include "report/printer_table.h"

void print_usage(run_context& run) {
    text_out& err = run.err;
    put_text(err, "Usage: ");
    put_text(err, run.program_path);
    put_text(err, " [-I] [-R] [-S] [-r FILE] [-s FILE]\r\n"
                  "  Options: \r\n"
                  "    -I        Ignore \"tavrin.ini\"\r\n"
                  "    -R        Don't print lap records\r\n"
                  "    -S        Don't print setups\r\n"
                  "    -p NAME   Name a printer for codes; one of:\r\n");
    // The printer names come from the printer table's own code, so the option text is split around
    // this call, and -r and -s are put after it to keep the order.
    list_printers(err, "      ");
    put_text(err, "    -r FILE   Additional lap records file\r\n"
                  "    -s FILE   Setups file\r\n");
    flush_out(err);
}

void print_where_to_run(text_out& err) {
    // Two lines, each narrower than the report's, so the window keeps its width.
    put_text(err, "\r\n"
                  "tavrin reads the simulation's files in the folder it runs in.\r\n"
                  "Copy tavrin.exe into the simulation's folder (where RECORDS is), or open tavrin.html and pick "
                  "that folder.\r\n");
    flush_out(err);
}
