/* The floor of a tavrin run: start a process, open and read the same input
 * files, and write the same output bytes, already formatted. No parsing and
 * no formatting: what is left is the cost that no implementation can beat.
 * The output bytes are compiled in (floor_output.h, made by the benchmark).
 *
 *   floor [-i FILE] [-f INI] [FILE ...]
 *
 * -i FILE reads a whole text file in one request; -f INI reads it with
 * fgets in 256-byte pieces, as a line-by-line reader must. Each other FILE
 * is opened and read in one request of up to 1442 bytes, then closed. */
#include <stdio.h>
#include <string.h>

#include "floor_output.h" /* static const unsigned char floor_output[]; */

static char bytes[1 << 20];

static void read_whole(const char *name, size_t size) {
    FILE *f = fopen(name, "rb");
    if (f == NULL) return;
    setvbuf(f, NULL, _IONBF, 0);
    fread(bytes, 1, size, f);
    fclose(f);
}

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "-i") == 0 && i + 1 < argc) {
            read_whole(argv[++i], sizeof bytes);
        } else if (strcmp(argv[i], "-f") == 0 && i + 1 < argc) {
            char line[256];
            FILE *f = fopen(argv[++i], "r");
            if (f == NULL) continue;
            while (fgets(line, sizeof line, f) != NULL) {
            }
            fclose(f);
        } else {
            read_whole(argv[i], 1442);
        }
    }
    fwrite(floor_output, 1, sizeof floor_output, stdout);
    return 0;
}
