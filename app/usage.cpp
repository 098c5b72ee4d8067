#include "app/usage.h"

#include <cstdlib>

#include "report/printer_table.h"
#include "base/text_out.h"

void print_usage(const char* program_path, own_console console) {
    text_out& err = std_err;
    put_text(err, "Usage: ");
    put_text(err, program_path);
    put_text(err, " [-I] [-R] [-S] [-r FILE] [-s FILE]\r\n"
                  "  Options: \r\n"
                  "    -I        Ignore \"tavrin.ini\"\r\n"
                  "    -R        Don't print lap records\r\n"
                  "    -S        Don't print setups\r\n"
                  "    -p NAME   Name a printer for codes; one of:\r\n");
    list_printers(err, "      ");
    put_text(err, "    -r FILE   Additional lap records file\r\n"
                  "    -s FILE   Setups file\r\n");
    flush_out(err);
    std::exit(close_own_console(console, err, 1));
}
