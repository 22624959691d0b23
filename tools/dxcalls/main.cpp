// dxcalls: makes the prefix table SYSTEM\dxcalls.dat from a country file in the CT format
// (Debian's hamradio-files package ships one as /usr/share/hamradio-files/cty.dat; its data is
// Copyright (c) 1994- Jim Reisert AD1C, under the MIT licence, which data/SOURCES.md repeats).
//
//   dxcalls /usr/share/hamradio-files/cty.dat data/SYSTEM/dxcalls.dat
//
// The station looks a call up by its first three characters and takes the last record whose key
// is at or below them, so every three-character key must fall after the record of its own
// country. The converter therefore resolves every key of three call characters by its longest
// prefix in the country file and writes a record wherever the position changes, in key order.
// The United States call districts ("#" + digit + ",") and Canadian call areas ("*" + digit +
// ",") come first; the country file has one position per country, so they are placed here.
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "decode/dx_grid_reports.h"
#include "platform/file_system.h"
#include "platform/linux/host_io.h"

namespace {

struct Position {
    int lat = 0;
    int lon = 0;  // west positive
    bool operator==(const Position&) const = default;
};

// Whole degrees in the populated part of the states or provinces each district or area covers,
// chosen by hand (west positive). Canada's area 0 has no province of its own and takes Canada's
// position from the country file.
// clang-format off
constexpr std::array<Position, 10> kUsDistricts = {{
    {42, 97},   // 0: Colorado, Iowa, Kansas, Minnesota, Missouri, Nebraska, the Dakotas
    {43, 71},   // 1: New England
    {41, 74},   // 2: New York, New Jersey
    {40, 77},   // 3: Pennsylvania, Delaware, Maryland
    {34, 83},   // 4: the south-east
    {32, 97},   // 5: Texas, Oklahoma, Louisiana, Arkansas, Mississippi, New Mexico
    {36, 120},  // 6: California
    {43, 115},  // 7: the north-west and the mountain states
    {41, 83},   // 8: Michigan, Ohio, West Virginia
    {41, 88},   // 9: Illinois, Indiana, Wisconsin
}};
constexpr std::array<Position, 10> kCanadianAreas = {{
    {0, 0},     // 0: Canada's own position
    {45, 63},   // 1: Nova Scotia
    {47, 72},   // 2: Quebec
    {44, 79},   // 3: Ontario
    {50, 97},   // 4: Manitoba
    {51, 106},  // 5: Saskatchewan
    {52, 114},  // 6: Alberta
    {50, 123},  // 7: British Columbia
    {62, 114},  // 8: the Northwest Territories
    {46, 66},   // 9: New Brunswick
}};
// clang-format on

// The characters of calls, in the order of their codes: the order the lookup compares in.
constexpr std::string_view kCallCharacters = "/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Whole degrees; a country close to the equator or the zero meridian keeps one degree, since
// the station takes 0 as "no position".
int WholeDegrees(double v) {
    long whole = std::lround(v);
    if (whole == 0 && v != 0) whole = v > 0 ? 1 : -1;
    return static_cast<int>(whole);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t at = s.find(separator);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

// Prefixes of up to three characters, and longer ones cut to three (used only where no prefix
// of exactly those three characters exists).
struct PrefixMap {
    std::map<std::string, Position> exact;
    std::map<std::string, Position> cut;

    void Add(std::string_view prefix, Position pos) {
        if (prefix.size() <= 3) {
            exact.emplace(std::string(prefix), pos);
        } else {
            cut.emplace(std::string(prefix.substr(0, 3)), pos);
        }
    }
    // The position of the longest prefix of a three-character key; none gives 0, 0.
    Position Resolve(const std::string& key) const {
        if (auto it = exact.find(key); it != exact.end()) return it->second;
        if (auto it = cut.find(key); it != cut.end()) return it->second;
        for (std::size_t n = 2; n >= 1; --n) {
            if (auto it = exact.find(key.substr(0, n)); it != exact.end()) return it->second;
        }
        return {};
    }
};

// Reads the country file: a header line per country (name, zones, continent, latitude,
// longitude west positive, time offset, main prefix, separated by ":"), then its prefixes
// separated by "," up to ";". Exact calls ("=...") are left out, and the zone and position
// overrides after a prefix are dropped.
bool ReadCountryFile(std::string_view text, PrefixMap& prefixes, Position& canada) {
    Position current;
    bool inCountry = false;
    for (const std::string& raw : platform::SplitLines(text)) {
        std::string_view line = raw;
        if (!inCountry) {
            if (Trim(line).empty()) continue;
            std::vector<std::string_view> fields = Split(line, ':');
            if (fields.size() < 8) return false;
            std::string lat(Trim(fields[4]));
            std::string lon(Trim(fields[5]));
            current = {WholeDegrees(std::strtod(lat.c_str(), nullptr)),
                       WholeDegrees(std::strtod(lon.c_str(), nullptr))};
            if (Trim(fields[7]) == "VE") canada = current;
            inCountry = true;
            continue;
        }
        bool last = line.find(';') != std::string_view::npos;
        for (std::string_view item : Split(line.substr(0, line.find(';')), ',')) {
            item = Trim(item);
            if (item.empty() || item.front() == '=') continue;
            item = item.substr(0, item.find_first_of("([<{~"));
            if (!item.empty()) prefixes.Add(item, current);
        }
        if (last) inCountry = false;
    }
    return !prefixes.exact.empty();
}

std::string TableText(const PrefixMap& prefixes, Position canada) {
    std::vector<std::string> lines;
    auto add = [&lines](std::string key, Position pos) {
        lines.push_back(decode::PrefixRecordLine({std::move(key), pos.lat, pos.lon}));
    };
    for (int d = 0; d <= 9; ++d) add("#" + std::to_string(d) + ",", kUsDistricts[d]);
    for (int d = 0; d <= 9; ++d)
        add("*" + std::to_string(d) + ",", d == 0 ? canada : kCanadianAreas[d]);
    bool first = true;
    Position previous;
    for (char a : kCallCharacters) {
        for (char b : kCallCharacters) {
            for (char c : kCallCharacters) {
                std::string key{a, b, c};
                Position pos = prefixes.Resolve(key);
                if (first || !(pos == previous)) add(key, pos);
                first = false;
                previous = pos;
            }
        }
    }
    add("END", {});
    return platform::JoinLines(lines);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dxcalls COUNTRY-FILE OUTPUT\n");
        return 2;
    }
    std::string text, error;
    if (!platform::ReadHostFile(argv[1], text, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    PrefixMap prefixes;
    Position canada;
    if (!ReadCountryFile(text, prefixes, canada)) {
        std::fprintf(stderr, "%s: not a country file\n", argv[1]);
        return 1;
    }
    if (!platform::WriteHostFile(argv[2], TableText(prefixes, canada), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
