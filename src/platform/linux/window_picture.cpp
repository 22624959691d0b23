// Scaling the shown page into the window's buffer, row by changed row.
#include "platform/linux/window_picture.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Update compares the shown page with the copy kept from the last drawing and redraws just the
// picture rows that differ, or everything when the size, colours or page height changed. Layout
// turns a new buffer size into two lookup tables, from picture column to page column and from
// picture row to first buffer row. DrawPictureRow scales by following these tables, so Layout must
// have filled them for the target's size first.
constexpr int kWidth = ega::EgaScreen::kWidth;
constexpr int kRows = ega::EgaScreen::kMaxHeight;

// The pitch is in bytes and may exceed width * 4, so the step is made on a byte pointer.
std::uint32_t* Row(const WindowPicture::Target& t, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(t.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * t.pitchBytes);
}

// Joins rows that touch the last span: {10, 2} followed by first 12, count 3 becomes {10, 5}. This
// relies on rows being added from top to bottom.
void AddRows(std::vector<RowSpan>& drawn, int first, int count) {
    if (count <= 0) return;
    if (!drawn.empty() && drawn.back().first + drawn.back().count == first) {
        drawn.back().count += count;
    } else {
        drawn.push_back({first, count});
    }
}

}  // namespace

PictureRect FitPicture(int areaWidth, int areaHeight) {
    PictureRect rect;
    // An area of 1000 by 600 gives min(1000, 800) = 800 wide and 600 high, with x = 100 and y = 0.
    rect.width = std::max(1, std::min(areaWidth, areaHeight * 4 / 3));
    rect.height = std::max(1, rect.width * 3 / 4);
    rect.x = (areaWidth - rect.width) / 2;
    rect.y = (areaHeight - rect.height) / 2;
    return rect;
}

void WindowPicture::Layout(const Target& target) {
    targetWidth_ = target.width;
    targetHeight_ = target.height;
    rect_ = FitPicture(target.width, target.height);
    // The picture is clipped to the buffer should the buffer be smaller than one pixel a row.
    rect_.width = std::min(rect_.width, target.width);
    rect_.height = std::min(rect_.height, target.height);
    sourceColumn_.resize(static_cast<std::size_t>(rect_.width));
    for (int x = 0; x < rect_.width; ++x) {
        sourceColumn_[static_cast<std::size_t>(x)] =
            static_cast<int>(long{x} * kWidth / rect_.width);
    }
    // Buffer row y shows picture row y * kRows / height: picture row r covers the buffer rows
    // from the first y with that quotient up to the next row's first.
    firstTargetRow_.assign(kRows + 1, rect_.height);
    // Several buffer rows can show one picture row; going from the bottom up, the last write to an
    // entry is its smallest y.
    for (int y = rect_.height - 1; y >= 0; --y) {
        firstTargetRow_[static_cast<std::size_t>(long{y} * kRows / rect_.height)] = y;
    }
    // A picture row that no buffer row shows takes the next row's first. Its range is then empty
    // and DrawPictureRow skips it. At half height, row 1 gets row 2's first, which is 1.
    for (int r = kRows - 1; r >= 0; --r) {
        auto& first = firstTargetRow_[static_cast<std::size_t>(r)];
        first = std::min(first, firstTargetRow_[static_cast<std::size_t>(r) + 1]);
    }
}

void WindowPicture::DrawPictureRow(const Target& target, int pictureRow) {
    const int first = firstTargetRow_[static_cast<std::size_t>(pictureRow)];
    const int end = firstTargetRow_[static_cast<std::size_t>(pictureRow) + 1];
    if (first >= end) return;  // a buffer too low to show every row
    const std::uint8_t* in = shown_.data() + static_cast<std::size_t>(pictureRow) * kWidth;
    std::uint32_t* out = Row(target, rect_.y + first) + rect_.x;
    for (int x = 0; x < rect_.width; ++x) {
        // The mask keeps the index within the 16 colours.
        out[x] = colours_[in[sourceColumn_[static_cast<std::size_t>(x)]] & 15];
    }
    const std::size_t bytes = static_cast<std::size_t>(rect_.width) * sizeof(std::uint32_t);
    for (int y = first + 1; y < end; ++y)
        std::memcpy(Row(target, rect_.y + y) + rect_.x, out, bytes);
}

void WindowPicture::Update(const ega::EgaScreen& screen, const Target& target, bool whole,
                           std::vector<RowSpan>& drawn) {
    drawn.clear();
    if (target.pixels == nullptr || target.width <= 0 || target.height <= 0) return;
    if (target.width != targetWidth_ || target.height != targetHeight_) {
        Layout(target);
        whole = true;
    }
    // New colours leave the page's colour numbers as they were, so the row comparison below would
    // not notice them.
    if (target.colours != colours_ || screen.Height() != pageHeight_) {
        colours_ = target.colours;
        pageHeight_ = screen.Height();
        whole = true;
    }
    shown_.resize(static_cast<std::size_t>(kWidth) * kRows);
    const std::uint8_t* page = screen.PagePixels(screen.ShownPage());
    if (whole) {
        for (int y = 0; y < target.height; ++y) {
            std::fill_n(Row(target, y), target.width, target.black);
        }
    }
    for (int r = 0; r < kRows; ++r) {
        const std::uint8_t* now =
            page + static_cast<std::size_t>(screen.PageRowOfPictureRow(r)) * kWidth;
        std::uint8_t* before = shown_.data() + static_cast<std::size_t>(r) * kWidth;
        if (!whole && std::memcmp(now, before, kWidth) == 0) continue;
        // The copy must be brought up to date before the drawing, because DrawPictureRow reads its
        // pixels from shown_.
        std::memcpy(before, now, kWidth);
        DrawPictureRow(target, r);
        if (!whole) {
            const int first = firstTargetRow_[static_cast<std::size_t>(r)];
            AddRows(drawn, rect_.y + first,
                    firstTargetRow_[static_cast<std::size_t>(r) + 1] - first);
        }
    }
    // The bars were painted too, so one span covers the whole buffer and not just the picture's
    // rows.
    if (whole) AddRows(drawn, 0, target.height);
}

}  // namespace platform
