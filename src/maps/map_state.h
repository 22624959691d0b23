#pragma once
// The map window's view and the map-related settings the configuration keeps.
#include <string>

namespace maps {

struct MapView {
    float centreLat = 0;
    float centreLon = 0;   // west positive
    float viewRange = 8192;
    float cosCentreLat = 1;
    float lonFactor = 1.3714f;
    float pixelsPerDegree = 0;
    float cursorLat = 0;
    float cursorLon = 0;
    bool perspective = false;
    int overdrawRequest = 0;
};

struct MapState {
    MapView view;
    std::string mapListExtension = "ZOL";
    bool DefaultMapFlag = false;  // the first-run hint is shown until a fix moves the map
    float RedrawPeriod = 0;
    bool RedrawOn = false;
    float LastRedrawTime = 0;
    float mapOffsetUpYards = 0;
    float mapOffsetLeftYards = 0;
    int CapGridMode = 0;
    bool FeatureAll = true;
    bool HeldDisplay = false;  // MAPS SHOW or PLOTS keep the picture
    // The view saved with the configuration (End restores it).
    float savedLat = 0, savedLon = 0, savedRange = 8192;
};

}  // namespace maps
