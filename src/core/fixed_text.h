#pragma once
// FixedText<N>: a text record of exactly N characters, addressed by 1-based columns as the
// station's records are (station lines, path records, list lines). Reads never fail: anything
// outside 1..N reads as blanks. Writes never change the length: Put writes what fits and leaves
// the old tail in place, PutPadded blanks the rest of the field. A malformed radio line can
// therefore never corrupt a neighbouring record.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace core {

// The length of text[0..n) without its trailing blanks (number_text.cpp).
std::size_t TrimmedLength(const char* text, std::size_t n);

// An inclusive, 1-based column range of a record.
struct Columns {
    int first;
    int last;
    constexpr int Width() const { return last - first + 1; }
};

template <std::size_t N>
class FixedText {
public:
    static constexpr int kWidth = static_cast<int>(N);

    FixedText() { chars_.fill(' '); }
    explicit FixedText(std::string_view text) {
        chars_.fill(' ');
        Put(1, text);
    }

    // The whole record, N characters.
    std::string_view View() const { return std::string_view(chars_.data(), N); }
    std::string Str() const { return std::string(View()); }
    // The record without trailing blanks.
    std::string_view Trimmed() const {
        return std::string_view(chars_.data(), TrimmedLength(chars_.data(), N));
    }

    char At(int column) const { return column >= 1 && column <= kWidth ? chars_[column - 1] : ' '; }
    // The field's full width; columns outside the record read as blanks.
    std::string Get(Columns c) const {
        std::string out;
        if (c.last < c.first) return out;
        out.reserve(static_cast<std::size_t>(c.Width()));
        for (int i = c.first; i <= c.last; ++i) out.push_back(At(i));
        return out;
    }
    std::string_view GetView(Columns c) const {
        int first = std::max(c.first, 1);
        int last = std::min(c.last, kWidth);
        if (last < first) return {};
        return std::string_view(chars_.data() + first - 1,
                                static_cast<std::size_t>(last - first + 1));
    }

    void PutAt(int column, char ch) {
        if (column >= 1 && column <= kWidth) chars_[column - 1] = ch;
    }
    // Writes text from column on, as far as the record reaches; the old tail stays. Only the
    // part of the text that lands inside the record is copied: every decoded line passes here.
    void Put(int column, std::string_view text) {
        long long first = column;
        long long last = first + static_cast<long long>(text.size()) - 1;
        long long from = std::max(first, 1LL);
        long long to = std::min(last, static_cast<long long>(kWidth));
        if (to < from) return;
        std::copy(text.begin() + (from - first), text.begin() + (to - first + 1),
                  chars_.begin() + (from - 1));
    }
    // Writes text into the field, cut to its width; the rest of the field becomes blanks.
    void PutPadded(Columns c, std::string_view text) {
        for (int i = c.first; i <= c.last; ++i) {
            std::size_t k = static_cast<std::size_t>(i - c.first);
            PutAt(i, k < text.size() ? text[k] : ' ');
        }
    }
    // Blanks the whole record and writes text from column 1.
    void Assign(std::string_view text) {
        chars_.fill(' ');
        Put(1, text);
    }
    void Clear() { chars_.fill(' '); }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.chars_ == b.chars_; }

private:
    std::array<char, N> chars_;
};

// ShortText<N>: a text of up to N characters kept in place, for the short texts that are set
// many times for every monitor line (the disposition tag, the step in progress, the source
// call): assigning one copies the characters and never touches the heap. A longer text is cut.
template <std::size_t N>
class ShortText {
public:
    ShortText() = default;
    ShortText(std::string_view text) { *this = text; }  // NOLINT: assigned from texts
    ShortText& operator=(std::string_view text) {
        length_ = std::min(text.size(), chars_.size());
        if constexpr (N <= 16) {
            // A source call on every monitor line: two eight- or four-byte copies that overlap
            // in the middle cover the length, where a library copy would cost a call.
            CopyShort(text.data(), length_);
        } else {
            std::copy_n(text.data(), length_, chars_.data());
        }
        return *this;
    }
    // Appends what fits.
    ShortText& operator+=(std::string_view text) {
        std::size_t n = std::min(text.size(), chars_.size() - length_);
        std::copy_n(text.data(), n, chars_.data() + length_);
        length_ += n;
        return *this;
    }
    std::string_view View() const { return std::string_view(chars_.data(), length_); }
    operator std::string_view() const { return View(); }  // NOLINT: reads as its text
    bool empty() const { return length_ == 0; }
    void clear() { length_ = 0; }
    friend bool operator==(const ShortText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const ShortText& a, const ShortText& b) { return a.View() == b.View(); }

private:
    void CopyShort(const char* in, std::size_t n) {
        char* out = chars_.data();
        if (n >= 8) {
            std::uint64_t head, tail;
            std::memcpy(&head, in, 8);
            std::memcpy(&tail, in + n - 8, 8);
            std::memcpy(out, &head, 8);
            std::memcpy(out + n - 8, &tail, 8);
        } else if (n >= 4) {
            std::uint32_t head, tail;
            std::memcpy(&head, in, 4);
            std::memcpy(&tail, in + n - 4, 4);
            std::memcpy(out, &head, 4);
            std::memcpy(out + n - 4, &tail, 4);
        } else if (n > 0) {
            out[0] = in[0];
            out[n / 2] = in[n / 2];
            out[n - 1] = in[n - 1];
        }
    }

    std::array<char, N> chars_{};
    std::size_t length_ = 0;
};

}  // namespace core
