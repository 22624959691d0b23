#pragma once
// Map files: the reader of the three encodings (plain numbers, "Compressed" three-character
// vertices, "LineFormat" one polyline a line) into a map slot, the vertex packing they share,
// the file name a map list entry stands for, and the slot store's choice of the slot a new map
// overwrites. The loader writes only the map slot store and the status line.
#include <string>
#include <string_view>

#include "maps/map_state.h"

struct Program;

namespace maps {

// The three characters (codes 27..154) that carry one vertex; x 0..2047, y 0..1023.
struct PackedVertex {
    unsigned char c1, c2, c3;
};
PackedVertex PackVertex(int x, int y);
struct RawVertex {
    int x, y;
};
// Decodes three character codes; y is the raw value, before vertFactor.
RawVertex UnpackVertex(unsigned char c1, unsigned char c2, unsigned char c3);

enum class MapFormat { Plain, Compressed, LineFormat };

// The outcome of reading a map file's text into a slot. errorNumber is 0 on success, else the
// run-time error the reading met: 9 past the 3000 records or the 199 labels (nothing beyond the
// limit is stored), 6 a coordinate outside 16 bits, 5 a packed vertex shorter than three
// characters, 11 a scale that is not above 0 (nothing is read).
struct MapFileResult {
    int errorNumber = 0;
    MapFormat format = MapFormat::Plain;
    std::string formatLine;
};

// Reads a whole map file into slot: header, vectors and labels (name and useCount untouched).
MapFileResult ReadMapText(std::string_view bytes, float vertFactor, MapSlot& slot);

// The file a map list entry names: ".MAP" appended when there is no "." from the third
// character on, and "MAPS\" put in front unless it starts with a drive, "\" or "..".
std::string MapFilePath(std::string_view entryName);

// Index of the slot that holds the entry name, or -1.
int FindSlot(const MapSlotStore& store, const MapName& name);
// The slot the next load overwrites: 0, 1, 2 in turn, then the least used one (the first of a
// tie), after which every slot's use count starts again at 1.
int ChooseSlotToFill(MapSlotStore& store);

enum class LoadOutcome { Loaded, NotFound, OpenFailed, Failed };
// Loads the map of map list entry `entry` into a slot, which becomes the shown slot.
LoadOutcome LoadMap(Program& p, int entry);

}  // namespace maps
