#pragma once
// DX-cluster spots and Maidenhead grid-square reports: positions given as a locator or found
// from a callsign prefix instead of latitude and longitude text.
#include <string>
#include <string_view>

struct Program;

namespace decode {

// What the locator decoder gives: an 18-character position text (empty when the locator is not
// valid) and the label text that goes with it.
struct GridSquare {
    std::string position;
    std::string label;
};

// One record of the prefix table "SYSTEM\dxcalls.dat": a 3-character key (a callsign prefix,
// "#" + district + "," for a United States call district, "*" + area + "," for a Canadian call
// area), whole degrees of latitude (north positive) and longitude (west positive). A line holds
// one record: the key in double quotes, then the two numbers, comma-separated.
struct PrefixRecord {
    std::string key;
    int lat = 0;
    int lon = 0;
};

constexpr std::string_view kPrefixFile = "SYSTEM\\dxcalls.dat";

// Reads one record line; false when the line holds none.
bool ReadPrefixRecord(std::string_view text, PrefixRecord& record);
// The line a record is written as.
std::string PrefixRecordLine(const PrefixRecord& record);

// Decodes the locator found at start + 1 of text ("[" + locator + "]"); call is the
// 9-character call whose letters scatter stations within one square.
GridSquare DecodeGridSquare(Program& p, std::string_view text, int start, std::string_view call);
// A report of type "[", "]" or ">" (or any report in the weak-signal modes) tried as a
// grid-square report; s is the source end, c the data colon. True when it gave a position
// (candidate built, PositionChanged set); otherwise the packet becomes a text entry.
bool GridSquareReport(Program& p, std::string& line, int s, int c);
// A "DX de " spot: kept in the DX spot lines and placed by its locator or its call prefix.
void DecodeDxSpot(Program& p, std::string& line, int c);
// The own resource broadcast as the DX list's first line (the spots follow it).
void KeepResourceLine(Program& p, std::string_view line);
// The position text (table "\", scattered by a few degrees) of the last prefix-table record at
// or below key; empty when the table has no position for it or cannot be read.
std::string PrefixPosition(Program& p, std::string_view key);

}  // namespace decode
