#pragma once
// The station table: the own station at index 0, up to 100 received stations and objects at
// 1..StationCount (oldest first), and a scratch slot at 101 used to draw a candidate. Beside
// each station line it keeps the header of the last packet, packets per hour and the object
// repeat schedule; OtherList keeps the texts of packets without a position. Everything is
// allocated once; adds, deletes and the full-table overwrite only move fixed records.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/core_state.h"
#include "core/fixed_text.h"

struct Program;

namespace core {

// Columns of the station line.
// clang-format off
constexpr Columns CallField{1, 9};
constexpr int     MarkColumn = 10;
constexpr int     ReportTypeColumn = 11;
constexpr Columns TimeStamp{12, 18};
constexpr Columns LatText{19, 26};
constexpr int     SymTableColumn = 27;
constexpr Columns LonText{28, 36};
constexpr int     SymCodeColumn = 37;
constexpr Columns CommentText{38, 80};
constexpr Columns OwnerTag{75, 80};
// Parts of those fields that the station reads on their own.
constexpr Columns PositionField{19, 36};   // latitude, symbol table and longitude
constexpr Columns LatDigits{19, 25};       // the latitude without its hemisphere
constexpr Columns LonDigits{28, 35};       // the longitude without its hemisphere
constexpr Columns DataExtension{38, 44};   // PHG, DFS or Rng and four digits, or course/speed
constexpr Columns ExtensionKind{38, 40};   // "PHG", "DFS", "Rng", or else the course
constexpr Columns CourseText{38, 40};
constexpr int     CourseSpeedColumn = 41;  // "/" between course and speed
constexpr Columns SpeedText{42, 44};
// clang-format on

using PathRecord = FixedText<50>;
using HourCounts = FixedText<23>;
using ListLine = FixedText<80>;

constexpr int kStationCapacity = 101;  // StationCapacity: reaching it on an add overwrites
constexpr int kMaxStations = 100;
constexpr int kScratchStation = 101;
constexpr int kQueryHourIndex = 103;  // hour counts of answered queries
constexpr int kOtherListLast = 78;

// Records of one kind addressed by index 0..N-1, of which indices 1..RingLast live in a ring:
// DropFirst makes index 2 the new 1, 3 the new 2 and so on (and the old index 1's slot the one
// at RingLast) by turning one counter instead of moving every record. Index 0 and any index
// above the ring stay where they are. The station table drops its oldest entry this way for
// every new station once it is full, a text list its oldest line for every new line.
template <class T, std::size_t N, std::size_t RingLast>
class RingRecords {
public:
    static_assert(RingLast >= 1 && RingLast < N);

    T& operator[](std::size_t index) { return slots_[Slot(index)]; }
    const T& operator[](std::size_t index) const { return slots_[Slot(index)]; }
    static constexpr std::size_t size() { return N; }
    void DropFirst() { first_ = first_ + 1 == RingLast ? 0 : first_ + 1; }
    // Where index lives in storage (the ring's slots turn; index 0 and those above stay).
    std::size_t Slot(std::size_t index) const {
        if (index < 1 || index > RingLast) return index;
        std::size_t k = index - 1 + first_;
        if (k >= RingLast) k -= RingLast;
        return 1 + k;
    }
    // The index whose record lives in a slot of the ring (1..RingLast).
    std::size_t IndexOfSlot(std::size_t slot) const {
        return slot > first_ ? slot - first_ : slot - first_ + RingLast;
    }
    T* SlotData() { return slots_.data(); }
    const T* SlotData() const { return slots_.data(); }

private:
    std::array<T, N> slots_{};
    std::size_t first_ = 0;
};

// The records of one kind for every station index: the received stations and the scratch slot
// (1..kStationCapacity) turn.
template <class T, std::size_t N>
using StationRecords = RingRecords<T, N, kStationCapacity>;

// A call padded (or cut) to the 9 characters of the call field.
struct CallText {
    CallText() { chars.fill(' '); }
    explicit CallText(std::string_view call) {
        if (call.size() >= chars.size()) {
            std::memcpy(chars.data(), call.data(), chars.size());
            return;
        }
        chars.fill(' ');
        // Calls are mostly four to eight characters: two four-byte copies that overlap in the
        // middle cover any of those, where a library copy of the exact length costs a call.
        std::size_t n = call.size();
        if (n >= 4) {
            std::memcpy(chars.data(), call.data(), 4);
            std::memcpy(chars.data() + n - 4, call.data() + n - 4, 4);
        } else if (n > 0) {
            chars[0] = call[0];
            chars[n / 2] = call[n / 2];
            chars[n - 1] = call[n - 1];
        }
    }
    std::string_view View() const { return std::string_view(chars.data(), chars.size()); }
    std::array<char, 9> chars;
};

// Whether a record's columns 1-9 hold the call. Every monitor line searches the table with
// this, so it compares the nine characters as one 8-byte word and one byte.
template <std::size_t N>
inline bool HoldsCall(const FixedText<N>& record, const CallText& call) {
    static_assert(N >= 9);
    const char* a = record.View().data();
    const char* b = call.chars.data();
    std::uint64_t wa, wb;
    std::memcpy(&wa, a, sizeof wa);
    std::memcpy(&wb, b, sizeof wb);
    return wa == wb && a[8] == b[8];
}

// One byte from a call field (columns 1-9) for the station table's quick search: equal calls
// always give equal bytes, and two different calls seldom do.
inline std::uint8_t CallKey(const char* call9) {
    std::uint64_t word;
    std::memcpy(&word, call9, sizeof word);
    word ^= static_cast<std::uint64_t>(static_cast<unsigned char>(call9[8])) << 3;
    return static_cast<std::uint8_t>((word * 0x9E3779B97F4A7C15ULL) >> 56);
}

// Bit j set where keys[j] equals key, for the 16 keys from keys on.
#if defined(__SSE2__)
inline std::uint32_t KeyMatches16(const std::uint8_t* keys, std::uint8_t key) {
    __m128i wanted = _mm_set1_epi8(static_cast<char>(key));
    __m128i have = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(have, wanted)));
}
// Whether any of the 32 keys from keys on equals key.
inline bool AnyKey32(const std::uint8_t* keys, std::uint8_t key) {
    __m128i wanted = _mm_set1_epi8(static_cast<char>(key));
    __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys));
    __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + 16));
    __m128i either = _mm_or_si128(_mm_cmpeq_epi8(low, wanted), _mm_cmpeq_epi8(high, wanted));
    return _mm_movemask_epi8(either) != 0;
}
#else
inline bool AnyKey32(const std::uint8_t* keys, std::uint8_t key) {
    for (int j = 0; j < 32; ++j) {
        if (keys[j] == key) return true;
    }
    return false;
}
inline std::uint32_t KeyMatches16(const std::uint8_t* keys, std::uint8_t key) {
    std::uint32_t matches = 0;
    for (int j = 0; j < 16; ++j) {
        if (keys[j] == key) matches |= std::uint32_t{1} << j;
    }
    return matches;
}
#endif

// 80-character lines 0..N-1 of which 1..RingLast turn (RingRecords), with the call key of every
// slot beside them. Every monitor line searches the station table for its sender and a new
// sender's first digipeater, and every text packet the OtherList, with up to a hundred lines to
// look through: the keys of sixteen slots are compared at once, and only a line whose key
// matches is compared itself. To keep the keys true, a line can be changed only through a
// LineRef, whose every write renews its slot's key; reading gives the line itself.
template <std::size_t N, std::size_t RingLast>
class KeyedLines {
public:
    static constexpr std::size_t kSlots = N;
    using Ring = RingRecords<FixedText<80>, N, RingLast>;

    // A station line of the table that can be written: the line and its slot's key, as a
    // reference to the line would be (it follows the slot, not the index, when the ring turns).
    class LineRef {
    public:
        LineRef(StationLine& line, std::uint8_t& key) : line_(&line), key_(&key) {}
        // Assigning a line (or another entry's line) writes the text, not the reference.
        LineRef& operator=(const StationLine& line) {
            *line_ = line;
            Renew();
            return *this;
        }
        LineRef& operator=(const LineRef& other) { return *this = other.Line(); }
        LineRef(const LineRef&) = default;

        const StationLine& Line() const { return *line_; }
        operator const StationLine&() const { return *line_; }  // NOLINT: reads as the line

        std::string_view View() const { return line_->View(); }
        std::string Str() const { return line_->Str(); }
        std::string_view Trimmed() const { return line_->Trimmed(); }
        char At(int column) const { return line_->At(column); }
        std::string Get(Columns c) const { return line_->Get(c); }
        std::string_view GetView(Columns c) const { return line_->GetView(c); }

        void PutAt(int column, char ch) {
            line_->PutAt(column, ch);
            if (column <= 9) Renew();
        }
        void Put(int column, std::string_view text) {
            line_->Put(column, text);
            if (column <= 9) Renew();
        }
        void PutPadded(Columns c, std::string_view text) {
            line_->PutPadded(c, text);
            if (c.first <= 9) Renew();
        }
        void Assign(std::string_view text) {
            line_->Assign(text);
            Renew();
        }
        void Clear() {
            line_->Clear();
            Renew();
        }

    private:
        void Renew() { *key_ = CallKey(line_->View().data()); }
        StationLine* line_;
        std::uint8_t* key_;
    };

    KeyedLines() { keys_.fill(CallKey(StationLine().View().data())); }

    LineRef operator[](std::size_t index) {
        std::size_t slot = ring_.Slot(index);
        return LineRef(ring_.SlotData()[slot], keys_[slot]);
    }
    const StationLine& operator[](std::size_t index) const { return ring_[index]; }
    static constexpr std::size_t size() { return kSlots; }
    void DropFirst() { ring_.DropFirst(); }

    // The first index from..last whose call field holds call, or -1. The keys of the ring are
    // looked through in storage order, all of them, so that the search takes no turns at the
    // ring's end: a slot whose key matches counts when its index is in range, lower than any
    // found so far, and its line holds the call.
    int FindCall(int from, int last, const CallText& call) const {
        int i = std::max(from, 0);
        last = std::min(last, static_cast<int>(kSlots) - 1);
        const StationLine* lines = ring_.SlotData();
        if (i == 0 && i <= last) {
            if (HoldsCall(lines[0], call)) return 0;
            i = 1;
        }
        int ringLast = std::min(last, static_cast<int>(RingLast));
        if (i <= ringLast) {
            std::uint8_t key = CallKey(call.chars.data());
            int found = -1;
            auto take = [&](std::size_t first, std::uint32_t matches) {
                while (matches != 0) {
                    std::size_t slot = first + static_cast<std::size_t>(std::countr_zero(matches));
                    matches &= matches - 1;
                    auto index = static_cast<int>(ring_.IndexOfSlot(slot));
                    if (index < i || index > ringLast || (found >= 0 && index > found)) continue;
                    if (HoldsCall(lines[slot], call)) found = index;
                }
            };
            // Slots 1..kWhole in blocks of sixteen, two blocks to a test while nothing matches.
            constexpr std::size_t kWhole = RingLast / 16 * 16;
            std::size_t k = 1;
            for (; k + 32 <= kWhole + 1; k += 32) {
                if (!AnyKey32(keys_.data() + k, key)) continue;
                take(k, KeyMatches16(keys_.data() + k, key));
                take(k + 16, KeyMatches16(keys_.data() + k + 16, key));
            }
            if (k <= kWhole) take(k, KeyMatches16(keys_.data() + k, key));
            if constexpr (kWhole < RingLast) {
                constexpr std::uint32_t kLeft = (std::uint32_t{1} << (RingLast - kWhole)) - 1;
                std::uint32_t matches = KeyMatches16(keys_.data() + kWhole + 1, key) & kLeft;
                if (matches != 0) take(kWhole + 1, matches);
            }
            if (found >= 0) return found;
            i = ringLast + 1;
        }
        for (; i <= last; ++i) {
            if (HoldsCall(lines[i], call)) return i;
        }
        return -1;
    }

private:
    Ring ring_;
    // Thirty-two keys more after the last slot, so that a read of a block never leaves the array.
    std::array<std::uint8_t, kSlots + 32> keys_{};
};

// The station lines 0..102; the received stations and the scratch slot (1..kStationCapacity)
// turn.
using StationLines = KeyedLines<103, kStationCapacity>;
// The 80-character lines of a text list (OtherList, the LOG): indices 0..80; lines 1..79 turn.
using ListLines = KeyedLines<81, 79>;

struct StationTable {
    StationLines lines;                                // 0..102
    StationRecords<PathRecord, 103> paths;             // 0..102
    StationRecords<HourCounts, 104> hours;             // 0..103
    StationRecords<std::int16_t, 102> RepeatInterval;  // 0..101
    StationRecords<float, 102> NextRepeatTime;         // 0..101
    ListLines OtherList;                               // 0..80, lines 1..78 used, 0 the own status

    int StationCount = 0;
    int HookedStation = -1;
    int AlarmStation = -1;
    bool NewStationFlag = false;
    bool ArraysFullShown = false;
    int OtherCount = 0;
    int OtherIndex = -1;
    int StatusPageStart = 0;   // first OtherList line shown by the status list
    int SelectedStation = -1;  // the station chosen with the map cursor for key commands
};

// A position read from a station line.
struct LinePosition {
    char reportType;
    char symTable;
    char symCode;
    float lat;  // north positive
    float lon;  // west positive
};

// Latitude and longitude of a station line (blank digits count as 0), with its report type and
// symbol characters.
LinePosition LineToDegrees(std::string_view line);
inline LinePosition LineToDegrees(const StationLine& line) {
    return LineToDegrees(line.View());
}
// The same latitude or longitude alone, for a test that often needs only one of them.
float LineLatitude(const StationLine& line);
float LineLongitude(const StationLine& line);

// Sets CurrentStation to the first index 0..StationCount whose call field equals call (padded
// to 9, case-sensitive), else -1.
void FindStation(Program& p, std::string_view call);
void FindStation(Program& p, const CallText& call);
// Appends a new entry for call; CurrentStation becomes its index. A full table first frees the
// oldest slot (a marked second-oldest entry survives and moves to the newest end).
void AddStation(Program& p, std::string_view call);
// Takes the line already written at StationCount + 1 (an overlay file's entry) into the table
// as its newest entry, quietly and with fresh records; false when the table has no room.
bool TakeNextEntry(Program& p);
// Deletes an entry (999: the oldest). An own object being transmitted may instead be marked for
// a kill transmission when the operator says so.
void RemoveStation(Program& p, int index);

// The station alarm. RaiseAlarm: the station at index raised it (AlarmStation, "A" in its mark
// column). ClearAlarm: the raising station's mark is blanked and no station has the alarm;
// ForgetAlarm: no station has it, marks stay as they are.
void RaiseAlarm(Program& p, int index);
void ClearAlarm(Program& p);
void ForgetAlarm(Program& p);

// The station lines' fields, written for an entry (0..kScratchStation).
// MarkStation: the mark column takes mark (' ' clears it).
void MarkStation(Program& p, int index, char mark);
// PlaceStation: the position fields take text from the latitude column on (as far as it goes).
void PlaceStation(Program& p, int index, std::string_view text);
// ChangeSymbol: the symbol code becomes code, the symbol table stays.
void ChangeSymbol(Program& p, int index, char code);
// ChangeReportType: the report-type column takes type ('+' an object this station sends).
void ChangeReportType(Program& p, int index, char type);
// PutHeading: a heading or course goes into the first columns of the comment.
void PutHeading(Program& p, int index, std::string_view heading);
// PutAltitude: an altitude text ("/A=...") goes into the comment at its column 63.
void PutAltitude(Program& p, int index, std::string_view altitude);
// ReplaceComment: the whole comment becomes text (blank-padded).
void ReplaceComment(Program& p, int index, std::string_view text);
// RewriteEntry: the entry's line becomes line whole; its path, hours and schedule stay.
void RewriteEntry(Program& p, int index, const StationLine& line);
// StageNextEntry: line goes after the table's last entry, to be drawn and perhaps taken in by
// TakeNextEntry; gives its index (StationCount + 1).
int StageNextEntry(Program& p, const StationLine& line);
// LoadScratch: the scratch slot takes a line to be drawn without entering the table.
void LoadScratch(Program& p, const StationLine& line);
// SwapEntries: two entries change places with every record they have; the table's hooked,
// selected and alarm indices keep naming the same stations.
void SwapEntries(Program& p, int a, int b);
// RecordPath: the entry's path record takes the path it was heard by (its columns 2-50) and,
// when it was heard direct, the heard-direct mark; without one the old mark stays.
void RecordPath(Program& p, int index, const PathRecord& path, bool direct);
// ClearHeardDirect: no entry's path record keeps its heard-direct mark (column 1).
void ClearHeardDirect(Program& p);

// The object repeat schedule of an entry (0..kStationCapacity).
// RepeatObjectNow: the entry goes out at once and repeats from interval seconds on.
void RepeatObjectNow(Program& p, int index, int interval);
// RepeatObjectAfter: the interval, kept as whole seconds, is the entry's new repeat interval,
// and its next repeat falls due that long from now.
void RepeatObjectAfter(Program& p, int index, float interval);
// BringObjectsForward: every entry (1..StationCount) whose next repeat falls after now + delay
// falls due then, the delay growing by spacing after each; returns the delay reached.
float BringObjectsForward(Program& p, float now, float delay, float spacing);
// RebaseObjectRepeats: after the clock turned back past midnight, every entry's next repeat
// falls due its interval after the day's start.
void RebaseObjectRepeats(Program& p);

// The stations the operator works on (index, or -1 for none).
// HookStation: the hooked station becomes index; UnhookStation: none is hooked.
void HookStation(Program& p, int index);
void UnhookStation(Program& p);
// SelectStation: the station the station keys work on becomes index (-1: none).
void SelectStation(Program& p, int index);
// ForgetNewStation: the packet being taken in has added no station yet.
void ForgetNewStation(Program& p);
// OtherList: find a call (result in OtherIndex) or append a line for it.
void FindOther(Program& p, std::string_view call);
void AddOther(Program& p, std::string_view call);
// RewriteOther: OtherList line index (0 the own status) becomes line whole.
void RewriteOther(Program& p, int index, const ListLine& line);
// ChooseOther: OtherList line index (0 the own status, -1 none) is the one worked on, as if
// FindOther had found it.
void ChooseOther(Program& p, int index);
// OrderOthersByTime: the OtherList's lines 1..OtherCount ordered by their time (columns 11-16),
// earliest first.
void OrderOthersByTime(Program& p);
// StartStatusPageAt: the status list shows OtherList from line first on.
void StartStatusPageAt(Program& p, int first);
// Deletes OtherList line index (1..OtherCount); the lines after it move up.
void RemoveOther(Program& p, int index);
// Adds one packet to the current hour of an entry (at most 95 per hour).
void CountPacket(Program& p, int index);
// The line a new entry starts with.
StationLine NewStationLine(const Program& p, std::string_view call);

}  // namespace core
