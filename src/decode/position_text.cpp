// Writing a position as station-line text: degrees and minutes with hundredths, the
// hemisphere letters, and the symbol table character between the two fields. Writes nothing
// but its result.
#include "decode/position_text.h"

#include <cmath>

#include "core/number_text.h"

namespace decode {

namespace {

// Degrees (three digits) and minutes x 100 (four digits, "." after the second) of |v|.
void Coordinate(float v, char* degrees3, char* minutes5) {
    float a = std::fabs(v);
    if (!std::isfinite(a) || a > 999) a = 0;
    float whole = std::floor(a);
    float minutes = (a - whole) * 60;
    char m[4];
    core::ZeroPaddedInto(whole, 3, degrees3);
    core::ZeroPaddedInto(minutes * 100, 4, m);
    minutes5[0] = m[0];
    minutes5[1] = m[1];
    minutes5[2] = '.';
    minutes5[3] = m[2];
    minutes5[4] = m[3];
}

// The 18 characters of PositionText, without building a string.
void WritePositionText(float latitude, float longitude, char table, char out[18]) {
    char ns = latitude >= 0 ? 'N' : 'S';
    char ew = longitude >= 0 ? 'W' : 'E';
    if (longitude > 180) {
        longitude -= 360;
        ew = 'E';
    } else if (longitude < -180) {
        longitude += 360;
        ew = 'W';
    }
    char degrees[3];
    // Latitude: the first degree digit is dropped.
    Coordinate(latitude, degrees, out + 2);
    out[0] = degrees[1];
    out[1] = degrees[2];
    out[7] = ns;
    out[8] = table;
    Coordinate(longitude, out + 9, out + 12);
    out[17] = ew;
}

}  // namespace

void PositionTextInto(float latitude, float longitude, char table, char out[18]) {
    WritePositionText(latitude, longitude, table, out);
}

std::string PositionText(float latitude, float longitude, char table) {
    char out[18];
    WritePositionText(latitude, longitude, table, out);
    return std::string(out, sizeof out);
}

}  // namespace decode
