#pragma once
// The rules of a well-kept client of a ZOLT network line server, as plain functions: the login
// line, the range filter around the area the map shows (never world-wide) and when a moved or
// zoomed view is worth a new one, the server's answer to the login, and how long to wait before
// connecting again after a failure. Pure code.
#include <optional>
#include <string>
#include <string_view>

namespace platform::line_server {

// A circle on the earth: its centre (longitude positive EAST, as the network counts it) and
// radius.
struct MapArea {
    double latitude = 0;
    double longitudeEast = 0;
    double radiusKm = 0;
};

// A filter never reaches further than this (the station's table holds 100 stations; a wider
// circle only floods the link), and never less far than the least.
constexpr double kMostFilterKm = 1000;
constexpr double kLeastFilterKm = 10;

// The circle around the map centre that holds the shown map (range in the map's units, about
// nautical miles from the centre to the top edge, on a 4:3 screen), longitude positive west as
// the station keeps it.
MapArea AreaOfView(double centreLat, double centreLonWest, double viewRange);
// "r/38.90/-77.03/250": the range filter for an area, its radius kept within the bounds above.
std::string AreaFilter(const MapArea& area);
// True when the view has moved by more than a quarter of the radius, or the radius has changed
// by more than half, since the filter was sent.
bool AreaMovedEnough(const MapArea& sent, const MapArea& now);

// "user CALL pass CODE vers zolt VERSION" with " filter TEXT" when there is a filter. A missing
// or malformed pass code is sent as -1 (receive only).
std::string LoginLine(std::string_view call, std::string_view passcode, std::string_view version,
                      std::string_view filter);
// A pass code that lets the station send: a number from 0 to 32767.
bool IsSendingPasscode(std::string_view passcode);

enum class LoginAnswer { None, Verified, Unverified };
// The server's "# logresp CALL verified, server NAME" (or "unverified") for this call; None for
// any other line.
LoginAnswer ReadLoginAnswer(std::string_view line, std::string_view call);

// Seconds to wait before the next attempt after this many failures in a row: 30, then doubling
// up to 5 minutes.
double RetryDelaySeconds(int failures);

}  // namespace platform::line_server
