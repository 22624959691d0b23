#pragma once
// The shown page scaled into a window's own 32-bit pixel buffer on the CPU: nearest-neighbour,
// into the largest 4:3 rectangle of the buffer with black bars around it. Only the picture rows
// that changed since the last update are drawn again, and the buffer rows they cover are
// reported, so that the window hands the window system just those. Plain code, no SDL.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/ega/ega_screen.h"

namespace platform {

// Where the picture lies in a drawable area: the largest 4:3 rectangle, centred.
struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
};
PictureRect FitPicture(int areaWidth, int areaHeight);

// A run of buffer rows first..first+count-1 that were drawn.
struct RowSpan {
    int first = 0, count = 0;
};

class WindowPicture {
public:
    struct Target {
        std::uint32_t* pixels = nullptr;
        int pitchBytes = 0;
        int width = 0, height = 0;
        // The buffer's pixel value of each colour of the screen's colour numbers 0..15.
        std::array<std::uint32_t, 16> colours{};
        std::uint32_t black = 0;  // the bars around the picture
    };

    // Brings the target up to the screen's shown page. With whole (a new or resized buffer,
    // one the window system lost) everything is drawn, bars included. The drawn rows go to
    // drawn, in order; none when nothing changed.
    void Update(const ega::EgaScreen& screen, const Target& target, bool whole,
                std::vector<RowSpan>& drawn);

private:
    void Layout(const Target& target);
    void DrawPictureRow(const Target& target, int pictureRow);

    PictureRect rect_;
    int targetWidth_ = -1, targetHeight_ = -1;
    std::array<std::uint32_t, 16> colours_{};
    int pageHeight_ = -1;
    std::vector<int> sourceColumn_;    // per picture column of the rectangle: page column
    std::vector<int> firstTargetRow_;  // per picture row: its first buffer row (kMaxHeight+1)
    std::vector<std::uint8_t> shown_;  // the colour numbers last drawn, per picture row
};

}  // namespace platform
