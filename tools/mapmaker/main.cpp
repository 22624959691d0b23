// mapmaker: makes the station's map files and a map list from public geographic data. Layers
// are polylines in GMT's multi-segment text (for example `gmt coast -M -W1/thin`), each given a
// colour and the maps it is used for (coarse: maps of range 512 and more, fine: the smaller
// ones, all: every map); places are tab-separated latitude, longitude (east positive), rank and
// name. The maps are a world map, the named maps given on the command line, and tiles of the
// given ranges over the places. The output goes into DATA/MAPS and DATA/MAPLISTS.
//
//   mapmaker --out DATA --ext ZOL --home 39,80,512 [--title TEXT]
//            --layer 3:coarse:/abs/coast_l.txt --layer 3:fine:/abs/coast_h.txt ...
//            --places /abs/places.tsv [--world WORLD] [--map NAME,LAT,LON,RANGE]...
//            [--region NORTH,SOUTH,WEST,EAST] [--tiles RANGE,BUDGET,MINPLACES,PREFIX]...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mapmaker/map_maker.h"
#include "platform/linux/host_files.h"

namespace {

using namespace maps::maker;

// One --layer option. The tier is compared only with "coarse" and "fine"; a layer with any other
// word, "all" included, goes into both sets.
struct Layer {
    int colour = 3;
    std::string tier;
    std::string file;
};

// One --tiles option. The region is copied in when the option is read, so a --region applies to
// the --tiles options after it and leaves earlier ones alone.
struct TileRequest {
    double range = 0;
    int budget = 0;
    int minPlaces = 1;
    std::string prefix;
    Extent region;
};

// Empty fields are kept, so the field count is always one more than the number of commas:
// "39,,512" gives three fields, the middle one empty, and a text without a comma gives one. The
// option checks in main rely on that count.
std::vector<std::string> SplitCommas(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = s.find(',', start);
        out.push_back(
            s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Returns the exit status 2 for main to pass on; failures while reading or writing files end with
// 1 instead.
int Usage() {
    std::fprintf(stderr,
                 "usage: mapmaker --out DATA --ext EXT --home LAT,LON,RANGE --layer C:TIER:FILE "
                 "--places FILE [--world NAME] [--map NAME,LAT,LON,RANGE] [--region N,S,W,E] "
                 "[--tiles RANGE,BUDGET,MINPLACES,PREFIX]\n");
    return 2;
}

// Ends the whole process when the file can't be read, so callers use the result without a check.
// Nothing has been written at that point, since main reads all its input before it makes the first
// map.
std::string ReadOrDie(platform::HostFiles& files, const std::string& path) {
    platform::FileRead r = files.Read(path);
    if (r.fault != platform::Fault::None) {
        std::fprintf(stderr, "mapmaker: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return r.bytes;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, ext = "ZOL", title = "Maps made by mapmaker from public geographic data.";
    Home home{39, 80, 512};
    std::vector<Layer> layers;
    std::vector<std::string> placeFiles;
    std::vector<MapPlan> named;
    std::vector<TileRequest> tiles;
    std::string world;
    // Longitudes are west positive, so the west edge of the whole world is 180 and the east edge
    // -180.
    Extent region{90, -90, 180, -180};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Each option takes exactly one value; an option that ends the command line without one is
        // an error.
        if (i + 1 >= argc) return Usage();
        std::string v = argv[++i];
        // Every value is split, but options such as --title use the unsplit text, so a title may
        // contain commas. An option with the wrong number of fields matches no branch and ends in
        // the usage text.
        auto f = SplitCommas(v);
        if (a == "--out") {
            out = v;
        } else if (a == "--ext") {
            ext = v;
        } else if (a == "--title") {
            title = v;
        } else if (a == "--home" && f.size() == 3) {
            home = {std::atof(f[0].c_str()), std::atof(f[1].c_str()), std::atof(f[2].c_str())};
        } else if (a == "--layer") {
            // Only the first two colons separate, so the file name may contain more of them. If
            // there is no first colon, c1 + 1 wraps to 0 and the second search fails as well,
            // which the check below catches.
            std::size_t c1 = v.find(':'), c2 = v.find(':', c1 + 1);
            if (c1 == std::string::npos || c2 == std::string::npos) return Usage();
            layers.push_back({std::atoi(v.substr(0, c1).c_str()), v.substr(c1 + 1, c2 - c1 - 1),
                              v.substr(c2 + 1)});
        } else if (a == "--places") {
            placeFiles.push_back(v);
        } else if (a == "--world") {
            world = v;
        } else if (a == "--map" && f.size() == 4) {
            named.push_back({f[0] + ".MAP", std::atof(f[1].c_str()), std::atof(f[2].c_str()),
                             std::atof(f[3].c_str()), false});
        } else if (a == "--region" && f.size() == 4) {
            region = {std::atof(f[0].c_str()), std::atof(f[1].c_str()), std::atof(f[2].c_str()),
                      std::atof(f[3].c_str())};
        } else if (a == "--tiles" && f.size() == 4) {
            tiles.push_back({std::atof(f[0].c_str()), std::atoi(f[1].c_str()),
                             std::atoi(f[2].c_str()), f[3], region});
        } else {
            return Usage();
        }
    }
    if (out.empty()) return Usage();

    // Input names are resolved from the root directory, which is why layers and places are given
    // as absolute paths.
    platform::HostFiles input("/");
    platform::HostFiles data(out);
    std::vector<Polyline> coarse, fine;
    for (const Layer& layer : layers) {
        // Segments are joined before anything is clipped or simplified, since a coast in many
        // short pieces would otherwise lose them one by one as too small.
        std::vector<Polyline> lines =
            JoinSegments(ParseSegments(ReadOrDie(input, layer.file), layer.colour));
        std::fprintf(stderr, "mapmaker: %s: %zu lines\n", layer.file.c_str(), lines.size());
        if (layer.tier != "fine") coarse.insert(coarse.end(), lines.begin(), lines.end());
        if (layer.tier != "coarse") fine.insert(fine.end(), lines.begin(), lines.end());
    }
    std::vector<Place> places;
    for (const std::string& file : placeFiles) {
        std::vector<Place> more = ParsePlaces(ReadOrDie(input, file));
        places.insert(places.end(), more.begin(), more.end());
    }

    std::vector<MapPlan> maps;
    // The world map is centred on 0, 0; its flag, not its range, makes MakeMap cover the full
    // globe.
    if (!world.empty()) maps.push_back({world + ".MAP", 0, 0, 16384, true});
    maps.insert(maps.end(), named.begin(), named.end());
    std::sort(tiles.begin(), tiles.end(),
              [](const TileRequest& a, const TileRequest& b) { return a.range > b.range; });
    for (const TileRequest& t : tiles) {
        // Each request is planned without knowledge of the others, and its tile numbers start at 1
        // again, so prefix and range together have to keep the file names apart.
        auto planned = PlanTiles(places, t.region, t.range, t.budget, t.minPlaces, t.prefix);
        maps.insert(maps.end(), planned.begin(), planned.end());
    }
    // The sort is stable, so among maps of equal range the world map comes first, then the named
    // maps in command-line order, then the tiles.
    std::stable_sort(maps.begin(), maps.end(),
                     [](const MapPlan& a, const MapPlan& b) { return a.range > b.range; });
    // Only a warning: all the maps are still made and listed.
    if (maps.size() > 167) {
        std::fprintf(stderr, "mapmaker: %zu maps, more than a map list should hold (167)\n",
                     maps.size());
    }

    for (const MapPlan& plan : maps) {
        // The condition groups as (world or range >= 512), and both choices are existing vectors,
        // so the reference copies nothing.
        const auto& lines = plan.world || plan.range >= 512 ? coarse : fine;
        MadeMap made = MakeMap(plan, lines, places);
        std::string text = MapFileText(plan, made);
        if (data.Write("MAPS\\" + plan.name, text) != platform::Fault::None) {
            std::fprintf(stderr, "mapmaker: cannot write MAPS/%s\n", plan.name.c_str());
            return 1;
        }
        std::fprintf(stderr, "%-14s range %6.0f  %4d records  %3zu labels  %6zu bytes\n",
                     plan.name.c_str(), plan.range, made.Records(), made.labels.size(),
                     text.size());
    }
    // The list is written last, after every map it names has been written; a failed map write
    // returns before this point.
    std::string list = MapListText(home, maps, title);
    if (data.Write("MAPLISTS\\MAPLIST." + ext, list) != platform::Fault::None) {
        std::fprintf(stderr, "mapmaker: cannot write the map list\n");
        return 1;
    }
    std::fprintf(stderr, "mapmaker: %zu maps in MAPLIST.%s\n", maps.size(), ext.c_str());
    return 0;
}
