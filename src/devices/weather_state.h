#pragma once
// Run-time state of the own weather station: the smoothed wind and the gust tracker, the last
// weather text the station produced, and the rain history (the counter at the start of each
// ten-minute part of the hour and of each hour). Written only by the weather station's
// operations (devices/weather_station).
#include <array>
#include <string>

namespace devices {

// Ten-minute parts of the hour 0..5, then the index slot holding the current part.
constexpr int kTenMinuteSlots = 6;
constexpr int kTenMinuteIndex = 6;
// Hours 0..24, then the index slot holding the current hour.
constexpr int kHourSlots = 25;
constexpr int kHourIndex = 25;
// The index slot value that means "no history yet": the next reading fills every slot.
constexpr int kRainHistoryUnset = 9;

struct WxState {
    float SmoothedWind = 0;
    float GustTracker = 0;
    std::string LastWxText;
    float LastRainCounter = 0;
    std::array<int, kTenMinuteIndex + 2> RainSlots10Min{0, 0, 0, 0, 0, 0, kRainHistoryUnset, 0};
    std::array<int, kHourIndex + 2> RainSlotsHour{};
    // The gust the operator entered last by hand (mph).
    float ManualGust = 0;
};

}  // namespace devices
