#pragma once
// The position field of a station line: latitude text, hemisphere, symbol table, longitude text
// and hemisphere, written from degrees (north and WEST positive).
#include <string>
#include <string_view>

namespace decode {

// 18 characters: "DDMM.mmN" + table + "DDDMM.mmW". Longitudes beyond +-180 are wrapped by 360.
std::string PositionText(float lat, float lon, char table);

}  // namespace decode
