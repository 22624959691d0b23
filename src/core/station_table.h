#pragma once
// The station table: the own station at index 0, up to 100 received stations and objects at
// 1..StationCount (oldest first), and a scratch slot at 101 used to draw a candidate. Beside
// each station line it keeps the header of the last packet, packets per hour and the object
// repeat schedule; OtherList keeps the texts of packets without a position. Everything is
// allocated once; adds, deletes and the full-table overwrite only move fixed records.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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
// clang-format on

using PathRecord = FixedText<50>;
using HourCounts = FixedText<23>;
using ListLine = FixedText<80>;

constexpr int kStationCapacity = 101;  // StationCapacity: reaching it on an add overwrites
constexpr int kMaxStations = 100;
constexpr int kScratchStation = 101;
constexpr int kQueryHourIndex = 103;  // hour counts of answered queries
constexpr int kOtherListLast = 78;

// The first of run neighbouring records that satisfies match, or -1. Eight at a time: every
// monitor line searches the station table at least once, and every text packet the OtherList,
// and a record's test is only a compare and a branch, so the loop's own steps would otherwise be
// a good part of the work.
template <class T, class Match>
int FindInRun(const T* record, int run, Match& match) {
    const T* r = record;
    const T* end8 = record + (run & ~7);
    for (; r != end8; r += 8) {
        if (match(r[0])) return static_cast<int>(r - record);
        if (match(r[1])) return static_cast<int>(r - record) + 1;
        if (match(r[2])) return static_cast<int>(r - record) + 2;
        if (match(r[3])) return static_cast<int>(r - record) + 3;
        if (match(r[4])) return static_cast<int>(r - record) + 4;
        if (match(r[5])) return static_cast<int>(r - record) + 5;
        if (match(r[6])) return static_cast<int>(r - record) + 6;
        if (match(r[7])) return static_cast<int>(r - record) + 7;
    }
    const T* end = record + run;
    for (; r != end; ++r) {
        if (match(*r)) return static_cast<int>(r - record);
    }
    return -1;
}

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
    // The first index from..last whose record satisfies match, or -1. The slots are walked in
    // storage order: every monitor line searches the station table at least once, and every
    // text packet the OtherList.
    template <class Match>
    int FindFirst(int from, int last, Match match) const {
        int i = std::max(from, 0);
        last = std::min(last, static_cast<int>(N) - 1);
        if (i == 0 && i <= last) {
            if (match(slots_[0])) return 0;
            i = 1;
        }
        // Within the ring the indices are at most two runs of neighbouring slots.
        int ringLast = std::min(last, static_cast<int>(RingLast));
        while (i <= ringLast) {
            std::size_t slot = Slot(static_cast<std::size_t>(i));
            int run = std::min(ringLast - i + 1, static_cast<int>(RingLast - slot + 1));
            int k = FindInRun(&slots_[slot], run, match);
            if (k >= 0) return i + k;
            i += run;
        }
        for (; i <= last; ++i) {
            if (match(slots_[static_cast<std::size_t>(i)])) return i;
        }
        return -1;
    }

private:
    std::size_t Slot(std::size_t index) const {
        if (index < 1 || index > RingLast) return index;
        std::size_t k = index - 1 + first_;
        if (k >= RingLast) k -= RingLast;
        return 1 + k;
    }

    std::array<T, N> slots_{};
    std::size_t first_ = 0;
};

// The 80-character lines of a text list (OtherList, the LOG): indices 0..80; lines 1..79 turn.
using ListLines = RingRecords<ListLine, 81, 79>;

// The records of one kind for every station index: the received stations and the scratch slot
// (1..kStationCapacity) turn.
template <class T, std::size_t N>
using StationRecords = RingRecords<T, N, kStationCapacity>;

struct StationTable {
    StationRecords<StationLine, 103> lines;            // 0..102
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
    int OtherListStart = 1;    // first OtherList line shown by the status list
    int SelectedStation = -1;  // the station chosen with the map cursor for key commands
};

// A call padded (or cut) to the 9 characters of the call field.
struct CallText {
    CallText() { chars.fill(' '); }
    explicit CallText(std::string_view call) {
        if (call.size() >= chars.size()) {
            std::memcpy(chars.data(), call.data(), chars.size());
            return;
        }
        chars.fill(' ');
        for (std::size_t i = 0; i < call.size(); ++i) chars[i] = call[i];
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
// Deletes an entry (999: the oldest). An own object being transmitted may instead be marked for
// a kill transmission when the operator says so.
void RemoveStation(Program& p, int index);
// OtherList: find a call (result in OtherIndex) or append a line for it.
void FindOther(Program& p, std::string_view call);
void AddOther(Program& p, std::string_view call);
// Adds one packet to the current hour of an entry (at most 95 per hour).
void CountPacket(Program& p, int index);
// The line a new entry starts with.
StationLine NewStationLine(const Program& p, std::string_view call);

}  // namespace core
