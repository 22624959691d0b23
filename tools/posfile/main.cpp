// posfile: makes an overlay file for the POS directory from a CSV file of name, latitude,
// longitude, symbol and comment, one place a line (a heading line is allowed). Latitude and
// longitude are decimal degrees, north and east positive ("38.9,-77.0"), or with hemisphere
// letters ("38.9N,77.0W"); the symbol is a table character and a symbol code ("/#" a digipeater,
// "/r" a repeater), a code alone, or empty. Records that cannot be used are named on stderr.
//
//   posfile PLACES.CSV POS/PLACES.POS ["title for the comment line"]
#include <cstdio>
#include <string>
#include <vector>

#include "maps/map_overlays.h"
#include "platform/linux/host_io.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: posfile CSV-FILE OVERLAY-FILE [TITLE]\n");
        return 2;
    }
    std::string csv, error;
    if (!platform::ReadHostFile(argv[1], csv, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::string title = argc == 4 ? argv[3] : std::string("Made by posfile from ") + argv[1];
    std::vector<std::string> problems;
    std::string overlay = maps::OverlayFileFromCsv(csv, title, problems);
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "%s: %s (left out)\n", argv[1], problem.c_str());
    }
    if (!platform::WriteHostFile(argv[2], overlay, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
