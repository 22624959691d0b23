#pragma once
// The position field of a station line: latitude text, hemisphere, symbol table, longitude text
// and hemisphere, written from degrees (north and WEST positive).
#include <string>

namespace decode {

// Latitude (north positive) and longitude (west positive) as 18 characters: "DDMM.mmN",
// the table character, "DDDMM.mmW". Longitudes beyond +-180 are wrapped by 360.
std::string PositionText(float latitude, float longitude, char table);
// The same 18 characters written into out, for decoders that build a line in place.
void PositionTextInto(float latitude, float longitude, char table, char out[18]);

}  // namespace decode
