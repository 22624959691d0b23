// Writing a position as station-line text: degrees and minutes with hundredths, the
// hemisphere letters, and the symbol table character between the two fields.
#include "decode/position_text.h"

#include <cmath>

#include "core/number_text.h"

namespace decode {

namespace {

// Three degree digits and the minutes times 100 as four digits with the point after the second.
std::string DegreesMinutes(float v) {
    float a = std::fabs(v);
    float degrees = std::floor(a);
    float minutes = (a - degrees) * 60;
    std::string d = core::ZeroPadded(degrees, 3);
    std::string m = core::ZeroPadded(minutes * 100, 4);
    return d + m.substr(0, 2) + "." + m.substr(2, 2);
}

}  // namespace

std::string PositionText(float lat, float lon, char table) {
    char ns = lat >= 0 ? 'N' : 'S';
    char ew = lon >= 0 ? 'W' : 'E';
    if (lon > 180) {
        lon -= 360;
        ew = 'E';
    } else if (lon < -180) {
        lon += 360;
        ew = 'W';
    }
    std::string latText = DegreesMinutes(lat).substr(1);
    return latText + ns + table + DegreesMinutes(lon) + ew;
}

}  // namespace decode
