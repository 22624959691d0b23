// Login, filter and retry rules of the line-server client.
#include "platform/line_server_client.h"
#include "platform/ascii.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::line_server {

namespace {

constexpr double kKmPerDegree = 111.2;
constexpr double kPi = 3.14159265358979323846;
// The view's half-height is 0.0175 degrees of latitude per unit of range; the corners of a 4:3
// screen lie 5/3 of the half-height from the centre.
constexpr double kDegreesPerRangeUnit = 0.0175;
constexpr double kCornerFactor = 5.0 / 3.0;

// A NaN would pass through std::clamp unchanged and has no defined rounding in AreaFilter, so a
// radius that is not finite becomes the greatest one.
double ClampedRadius(double km) {
    if (!std::isfinite(km)) return kMostFilterKm;
    return std::clamp(km, kLeastFilterKm, kMostFilterKm);
}

bool SameCall(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
}

// Takes the next word off the front of s and leaves the space after it for the next call to skip.
// At the end of the text it returns an empty word, so callers need no check of their own.
std::string_view NextWord(std::string_view& s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    std::size_t end = s.find(' ');
    std::string_view word = s.substr(0, end);
    s.remove_prefix(end == std::string_view::npos ? s.size() : end);
    return word;
}

}  // namespace

MapArea AreaOfView(double centreLat, double centreLonWest, double viewRange) {
    MapArea a;
    a.latitude = centreLat;
    a.longitudeEast = -centreLonWest;
    a.radiusKm = viewRange * kDegreesPerRangeUnit * kKmPerDegree * kCornerFactor;
    return a;
}

std::string AreaFilter(const MapArea& area) {
    double lat = std::isfinite(area.latitude) ? std::clamp(area.latitude, -90.0, 90.0) : 0;
    double lon = std::isfinite(area.longitudeEast) ? area.longitudeEast : 0;
    // Wraps the longitude into -180 up to but not including 180: 190 becomes 730, then 10, then
    // -170.
    lon = std::fmod(lon + 540.0, 360.0) - 180.0;
    char text[64];
    std::snprintf(text, sizeof text, "r/%.2f/%.2f/%d", lat, lon,
                  static_cast<int>(std::lround(ClampedRadius(area.radiusKm))));
    return text;
}

bool AreaMovedEnough(const MapArea& sent, const MapArea& now) {
    double r0 = ClampedRadius(sent.radiusKm);
    double r1 = ClampedRadius(now.radiusKm);
    // With 100 km sent, a new filter is due above 150 km or below about 66.7 km. Both radii are
    // clamped first, so zooming beyond the bounds changes nothing.
    if (r1 > r0 * 1.5 || r1 * 1.5 < r0) return true;
    double dLat = (now.latitude - sent.latitude) * kKmPerDegree;
    // The remainder takes the short way round: from 179 to -179 is 2 degrees, not 358. The cosine
    // shrinks a degree of longitude with latitude.
    double dLon = std::remainder(now.longitudeEast - sent.longitudeEast, 360.0) * kKmPerDegree *
                  std::cos(sent.latitude * kPi / 180.0);
    return std::hypot(dLat, dLon) > r0 / 4;
}

// Five digits at most keep v at or below 99999, so it cannot overflow. The minus sign makes "-1"
// fail here.
bool IsSendingPasscode(std::string_view passcode) {
    if (passcode.empty() || passcode.size() > 5) return false;
    long v = 0;
    for (char c : passcode) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return v <= 32767;
}

std::string LoginLine(std::string_view call, std::string_view passcode, std::string_view version,
                      std::string_view filter) {
    std::string line = "user ";
    line += call;
    line += " pass ";
    line += IsSendingPasscode(passcode) ? passcode : std::string_view("-1");
    line += " vers zolt ";
    line += version;
    if (!filter.empty()) {
        line += " filter ";
        line += filter;
    }
    return line;
}

// The call is compared without regard to case, the answer word exactly. In "# logresp CALL
// verified, server NAME" the third word is "verified,", so its comma is removed before the
// comparison.
LoginAnswer ReadLoginAnswer(std::string_view line, std::string_view call) {
    if (line.empty() || line.front() != '#') return LoginAnswer::None;
    line.remove_prefix(1);
    if (NextWord(line) != "logresp") return LoginAnswer::None;
    if (!SameCall(NextWord(line), call)) return LoginAnswer::None;
    std::string_view answer = NextWord(line);
    if (!answer.empty() && answer.back() == ',') answer.remove_suffix(1);
    if (answer == "verified") return LoginAnswer::Verified;
    if (answer == "unverified") return LoginAnswer::Unverified;
    return LoginAnswer::None;
}

// 0 failures give 30 s, then 60, 120 and 240; the fourth doubling reaches 480 and is cut to 300.
// The loop stops there, so a large count does no harm.
double RetryDelaySeconds(int failures) {
    double delay = 30;
    for (int i = 0; i < failures && delay < 300; ++i) delay *= 2;
    return std::min(delay, 300.0);
}

}  // namespace platform::line_server
