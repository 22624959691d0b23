#pragma once
// Settings and state of drawing stations on the map: the label and fading settings, the JUST
// filter, the pen the glyph strings draw with, the overlay glyphs read at start-up, the symbol
// names read at their first use, what the station drawer remembers between calls, and the track
// store of recorded positions.
#include <array>
#include <string>

#include "core/fixed_text.h"
#include "platform/ega/colour.h"

namespace display {

// The graphics pen of the glyph language: where the next pen command starts and the colour it
// draws in. Point plots and lines of the symbol drawer set it; it carries over from one glyph
// string to the next.
struct GlyphPen {
    float x = 0;
    float y = 0;
    int colour = Colour::White;
};

constexpr int kOverlayGlyphCount = 37;  // "\", 1..9, 0, A..Z
constexpr int kSymbolNameCount = 145;   // names 1..145; entry 0 is "//None" once loaded

struct SymbolNames {
    std::array<std::string, kSymbolNameCount + 1> entries{};
    int count = 0;
    bool loaded = false;
};

// The course line of the last station drawn, erased when that station is drawn highlighted.
struct LastDrawn {
    float x = 0, y = 0;
    float endX = 0, endY = 0;
};

// The track store: every recorded position as its station line, oldest first, in lines
// 1..count. Before it overflows it is written to a track-history file or loses its oldest points.
constexpr int kTrackStoreLast = 160;
struct TrackStore {
    std::array<core::FixedText<80>, kTrackStoreLast + 1> lines{};
    int count = 0;
};

// The DF omni plot the next redraws draw under the stations: the signal reports of stations that
// heard the fox (strength 1-9), of those that did not (0), or of both.
enum class DfPlotRequest { None, Heard, NotHeard, Omni };

// Which station each layer of the screen shows (the screen keeps a station's picture as a
// layer, so that the picture can be taken off when the station moves): the call of layer t at
// index t, blank when the layer is free; layers are handed out in turn from nextLayer.
struct StationLayers {
    static constexpr int kLayers = 255;
    std::array<core::FixedText<9>, kLayers + 1> calls{};
    int nextLayer = 1;
    int highest = 0;  // the highest layer handed out so far
};

struct DisplayState {
    int LabelFormat = 9;
    bool LabelsOn = true;
    bool DeadReckoning = true;
    float FadeTime = 120;  // minutes; 0 while a reloaded file's age would fade everything
    float FadeZeroTime = 0;
    bool ShowAllStations = true;
    bool FadeGray = false;
    // The JUST filter: empty, a group ("DoD", "DoM", "DoW", "DoN", "DoT", "spcl", "obj") or a
    // two-character symbol code.
    std::string JustFilter;
    bool DotsMode = false;  // replay draws every station as a dot
    int RangePlotMode = 0;  // 0 off, 2 while the filled DF plot is drawn, 3 after it
    DfPlotRequest dfPlotRequest = DfPlotRequest::None;

    GlyphPen pen;
    std::array<std::string, kOverlayGlyphCount> overlayGlyphs{};
    SymbolNames names;
    LastDrawn last;
    StationLayers layers;
    TrackStore tracks;
    int chartShift = 0;  // the symbol chart moves by one pixel and back on successive calls
};

}  // namespace display
