// The station table's operations: finding, adding (with the full-table overwrite), deleting or
// killing entries, the OtherList of position-less texts, reading a station line's position, and
// the changes other subsystems make to an entry (its fields, its object repeat schedule, the
// hooked and selected station). Writes the StationTable and CurrentStation; shows the one-time
// table-full notice.
#include "core/station_table.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/program.h"
#include "core/waiting.h"
#include "decode/decode_settings.h"
#include "devices/nmea_gps.h"
#include "transmit/morse.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace core {

namespace {

// The columns 1..37 a position is read from, at least that many characters. A shorter line is
// first copied with zero characters after its end, as CharAt reads columns it does not reach.
struct PositionColumns {
    // Must point at enough characters for the highest column asked for; At makes no check. Columns
    // count from 1.
    const char* chars;
    char At(int column) const { return chars[column - 1]; }
    // Digit value of a column; blanks and other characters count as 0.
    int Digit(int column) const {
        // A character below "0" wraps to a huge unsigned number, so one compare rejects both
        // sides.
        auto d = static_cast<unsigned>(At(column) - '0');
        return d <= 9 ? static_cast<int>(d) : 0;
    }
    // The digits of four columns as one number, a "." skipped. Counted in whole numbers: at most
    // four digits are exact in a float too, and every commit of a moved station reads two lines.
    float DigitsValue4(int first) const {
        int v = 0;
        auto take = [this, &v](int column) {
            // A blank still takes a decimal place: "3.25" gives 325 and "3.2 " gives 320, so
            // dividing by 100 is right for both.
            if (At(column) != '.') v = v * 10 + Digit(column);
        };
        take(first);
        take(first + 1);
        take(first + 2);
        take(first + 3);
        return static_cast<float>(v);
    }
};

// Degrees + (tens of minutes * 10 + minutes with hundredths) / 60.
float LatitudeOf(PositionColumns line) {
    // "4903.50N" gives 49 degrees, 0 tens of minutes and 350 / 100 = 3.5 minutes, which is
    // 49.0583.
    float latMinutes = static_cast<float>(line.Digit(21) * 10) + line.DigitsValue4(22) / 100;
    float lat = static_cast<float>(line.Digit(19) * 10 + line.Digit(20)) + latMinutes / 60;
    char ns = line.At(LatText.last);
    // Only S makes the value negative; any other character, a zero or blank included, counts as
    // north.
    return ns == 'S' || ns == 's' ? -lat : lat;
}

// West is positive here and east negative, the reverse of the usual map sign: "07201.75W" gives 72
// + 1.75 / 60 = 72.0292. Code that compares these values with other coordinates must use the same
// sign.
float LongitudeOf(PositionColumns line) {
    float lonMinutes = static_cast<float>(line.Digit(31) * 10) + line.DigitsValue4(32) / 100;
    float lon = static_cast<float>(line.Digit(28) * 100 + line.Digit(29) * 10 + line.Digit(30)) +
                lonMinutes / 60;
    char ew = line.At(LonText.last);
    return ew == 'E' || ew == 'e' ? -lon : lon;
}

LinePosition PositionOf(PositionColumns line) {
    LinePosition pos{};
    pos.reportType = line.At(ReportTypeColumn);
    pos.symTable = line.At(SymTableColumn);
    pos.symCode = line.At(SymCodeColumn);
    pos.lat = LatitudeOf(line);
    pos.lon = LongitudeOf(line);
    return pos;
}

// Entries from+1..last move down one index, all five records of each. Dropping the oldest
// entry is a turn of the rings; what the free indices above the table hold means nothing.
void MoveDown(StationTable& t, int from, int last) {
    // Deleting the newest entry arrives here with from equal to last: nothing lies above it, and
    // the lowered count alone removes it.
    if (last <= from) return;
    if (from == 1) {
        t.lines.DropFirst();
        t.paths.DropFirst();
        t.hours.DropFirst();
        t.RepeatInterval.DropFirst();
        t.NextRepeatTime.DropFirst();
        return;
    }
    // Goes upwards so that each entry is read before it is overwritten.
    for (int i = from; i < last; ++i) {
        t.lines[i] = t.lines[i + 1];
        t.paths[i] = t.paths[i + 1];
        t.hours[i] = t.hours[i + 1];
        t.RepeatInterval[i] = t.RepeatInterval[i + 1];
        t.NextRepeatTime[i] = t.NextRepeatTime[i + 1];
    }
}

// A slot taken into use may still hold the records of an earlier entry, so path, hour counts and
// repeat schedule are set back together. The line itself is left to the caller.
void ResetRecords(StationTable& t, int i) {
    t.paths[i].Clear();
    t.hours[i].Clear();
    t.NextRepeatTime[i] = 0;
    t.RepeatInterval[i] = 8;
}

// Deletes entry index without asking anything.
void DeleteEntry(Program& p, int index) {
    // Indices above the deleted one drop by one, so whatever names an entry by index has to
    // follow. The hook moves with its station, or is released when that station goes; the
    // selection is simply cleared. Index 0 is refused, which keeps the station's own line.
    StationTable& t = p.stations;
    if (index < 1 || index > t.StationCount) return;
    t.StationCount -= 1;
    // The count is already lowered, so adding one gives the old last index.
    MoveDown(t, index, t.StationCount + 1);
    if (t.HookedStation == index) {
        t.HookedStation = -1;
    } else if (t.HookedStation > index) {
        t.HookedStation -= 1;
    }
    devices::FollowDeletedStation(p, index);
    t.SelectedStation = -1;
}

}  // namespace

// A line of full length is read where it stands. A shorter one is copied into a zero-filled
// buffer, so missing digits count as 0: a line that ends after its latitude gives longitude 0 and
// a zero symbol code.
LinePosition LineToDegrees(std::string_view line) {
    if (line.size() >= static_cast<std::size_t>(SymCodeColumn)) return PositionOf({line.data()});
    char padded[SymCodeColumn] = {};
    std::copy(line.begin(), line.end(), padded);
    return PositionOf({padded});
}

float LineLatitude(const StationLine& line) {
    return LatitudeOf({line.View().data()});
}
float LineLongitude(const StationLine& line) {
    return LongitudeOf({line.View().data()});
}

void FindStation(Program& p, std::string_view call) {
    FindStation(p, CallText(call));
}

void FindStation(Program& p, const CallText& call) {
    const StationTable& t = p.stations;
    // The search covers entry 0, the station's own line, as well as the table. The result is left
    // in CurrentStation, where the caller picks it up.
    p.core.CurrentStation = t.lines.FindCall(0, t.StationCount, call);
}

StationLine NewStationLine(const Program& p, std::string_view call) {
    StationLine line;
    line.Put(1, CallText(call).View());
    line.Put(ReportTypeColumn, "@");
    line.Put(TimeStamp.first, p.core.ZuluStamp);
    // A placeholder that LineToDegrees reads as 0, 0 until a real position is put over it.
    line.Put(LatText.first, "0000.00N/00000.00W/");
    return line;
}

// Below the capacity the new station takes the next index. At the capacity old entries go first,
// and in both cases there the new station ends at kStationCapacity - 1, so the last index is never
// left counted.
void AddStation(Program& p, std::string_view call) {
    StationTable& t = p.stations;
    t.NewStationFlag = true;
    t.StationCount += 1;
    if (t.StationCount < kStationCapacity) {
        transmit::SendMorse(p, "N");
    } else {
        t.StationCount = kStationCapacity;
        // After this overwrite the second-oldest entry would be the oldest and the next one to go,
        // so its mark has to be looked at now.
        if (t.lines[2].At(MarkColumn) != ' ') {
            // The marked second-oldest entry survives: the oldest goes, then the marked one moves
            // to the newest end and the new station is added after it.
            // Counting the new station, the table holds 101 entries here; each delete frees one.
            DeleteEntry(p, 1);
            // A copy is needed, since the next delete shifts the entries and index 1 then names
            // another station.
            StationLine survivor = t.lines[1];
            DeleteEntry(p, 1);
            t.lines[t.StationCount] = survivor;
            // Only the line is carried over; the survivor starts again with an empty path, empty
            // hour counts and the default repeat interval.
            ResetRecords(t, t.StationCount);
            t.StationCount += 1;
        } else {
            DeleteEntry(p, 1);
        }
        decode::TightenPathLimit(p);
        // On the text-only screen the notice is held back and the flag stays unset, so it still
        // appears at a later overwrite on the map screen.
        if (!t.ArraysFullShown && !p.core.TextScreenOn) {
            int row = p.core.TextRows - 3;
            p.screen.Print(row, 1,
                           "Arrays full.  Beginning to overwrite old stns.  Use ZOLTmax.EXE for "
                           "more room.",
                           Colour::White);
            ui::OutlineRows(p, row, row, Colour::Yellow);
            t.ArraysFullShown = true;
        }
    }
    // Read only now, because the deletes above have changed the count.
    int index = t.StationCount;
    p.core.CurrentStation = index;
    t.lines[index] = NewStationLine(p, call);
    ResetRecords(t, index);
}

// Counts the line that StageNextEntry wrote above the table and resets the records beside it.
// Unlike AddStation it never pushes out an old entry: a full table gives false and the staged line
// stays uncounted.
bool TakeNextEntry(Program& p) {
    StationTable& t = p.stations;
    if (t.StationCount + 1 >= kStationCapacity) return false;
    t.StationCount += 1;
    ResetRecords(t, t.StationCount);
    return true;
}

void RemoveStation(Program& p, int index) {
    StationTable& t = p.stations;
    // 999 stands for the oldest entry, which is deleted without a question.
    if (index == 999) {
        DeleteEntry(p, 1);
        return;
    }
    if (index >= 1 && index <= t.StationCount && t.lines[index].At(ReportTypeColumn) == '+') {
        std::string answer = ui::AskKey(p, "KILL from everyone elses screen too (Y/N) [N]");
        if (answer == "Y") {
            // The entry is not deleted: it stays in the table with its type changed and its repeat
            // due at once. Any answer but "Y" falls through to the plain delete.
            t.lines[index].PutAt(ReportTypeColumn, '_');
            t.RepeatInterval[index] = 8;
            t.NextRepeatTime[index] = p.Now();
            return;
        }
    }
    DeleteEntry(p, index);
}

void FindOther(Program& p, std::string_view call) {
    StationTable& t = p.stations;
    t.OtherIndex = t.OtherList.FindCall(0, t.OtherCount, CallText(call));
}

void AddOther(Program& p, std::string_view call) {
    StationTable& t = p.stations;
    t.OtherCount += 1;
    // The list uses every index up to kOtherListLast; one more text drops the oldest and takes the
    // freed last place.
    if (t.OtherCount >= kOtherListLast + 1) {
        t.OtherCount = kOtherListLast;
        t.OtherList.DropFirst();
        if (t.StatusPageStart > kOtherListLast) t.StatusPageStart = kOtherListLast;
    }
    auto line = t.OtherList[t.OtherCount];
    // The slot may still hold a dropped or removed text, so it is emptied before the call and the
    // time go in.
    line.Clear();
    line.Put(1, CallText(call).View());
    // OrderOthersByTime sorts by the text from this column on.
    line.Put(11, p.core.LocalStamp);
    t.OtherIndex = t.OtherCount;
    p.decode.StatusPrefix = "Add:";
}

// Closes the gap by copying the later texts down, then empties the slot left over at the end.
// OtherIndex stays on its text, or becomes -1 when that text was the one removed.
void RemoveOther(Program& p, int index) {
    StationTable& t = p.stations;
    if (index < 1 || index > t.OtherCount) return;
    for (int i = index; i < t.OtherCount; ++i) t.OtherList[i] = t.OtherList[i + 1].Line();
    t.OtherList[t.OtherCount].Clear();
    t.OtherCount -= 1;
    if (t.OtherIndex == index) {
        t.OtherIndex = -1;
    } else if (t.OtherIndex > index) {
        t.OtherIndex -= 1;
    }
}

// The count is held as one character, a blank being none: the first packet turns 32 into 33. It
// stops at 127, which is 95 packets, and does not wrap.
void CountPacket(Program& p, int index) {
    if (index < 0 || index > kQueryHourIndex) return;
    HourCounts& h = p.stations.hours[index];
    // Unsigned, so that a byte above 127 is not taken for a negative number and reset to a blank.
    int code = static_cast<unsigned char>(h.At(1));
    if (code < 32) code = 32;
    if (code < 127) h.PutAt(1, static_cast<char>(code + 1));
}

void RaiseAlarm(Program& p, int index) {
    if (index < 0 || index > kStationCapacity) return;
    p.stations.AlarmStation = index;
    // Being a mark that is not blank, the "A" also makes AddStation keep the entry when the table
    // is full.
    p.stations.lines[static_cast<std::size_t>(index)].PutAt(MarkColumn, 'A');
}

// Takes the mark off the line and forgets the index. The range test is needed because -1 stands
// for no alarm.
void ClearAlarm(Program& p) {
    auto& t = p.stations;
    if (t.AlarmStation >= 0 && t.AlarmStation <= kStationCapacity) {
        t.lines[static_cast<std::size_t>(t.AlarmStation)].PutAt(MarkColumn, ' ');
    }
    t.AlarmStation = -1;
}

// Drops only the index; an "A" already in the line stays there, unlike with ClearAlarm.
void ForgetAlarm(Program& p) {
    p.stations.AlarmStation = -1;
}

// The index is not checked here or in the field changes that follow, so the caller must pass a
// valid entry. Any mark but a blank protects the entry as described in AddStation.
void MarkStation(Program& p, int index, char mark) {
    p.stations.lines[static_cast<std::size_t>(index)].PutAt(MarkColumn, mark);
}

void PlaceStation(Program& p, int index, std::string_view text) {
    p.stations.lines[static_cast<std::size_t>(index)].Put(LatText.first, text);
}

void ChangeSymbol(Program& p, int index, char code) {
    p.stations.lines[static_cast<std::size_t>(index)].PutAt(SymCodeColumn, code);
}

void ChangeReportType(Program& p, int index, char type) {
    p.stations.lines[static_cast<std::size_t>(index)].PutAt(ReportTypeColumn, type);
}

void PutHeading(Program& p, int index, std::string_view heading) {
    p.stations.lines[static_cast<std::size_t>(index)].Put(CommentText.first, heading);
}

void PutAltitude(Program& p, int index, std::string_view altitude) {
    p.stations.lines[static_cast<std::size_t>(index)].Put(63, altitude);
}

void ReplaceComment(Program& p, int index, std::string_view text) {
    p.stations.lines[static_cast<std::size_t>(index)].PutPadded(CommentText, text);
}

// Replaces the line alone; the path, the hour counts and the repeat schedule of the entry stay as
// they were.
void RewriteEntry(Program& p, int index, const StationLine& line) {
    p.stations.lines[static_cast<std::size_t>(index)] = line;
}

// Writes into the first index above the table without counting it, so that the line can be looked
// at before it is accepted. TakeNextEntry then counts it; no station may be added or deleted in
// between, since both calls go by StationCount.
int StageNextEntry(Program& p, const StationLine& line) {
    int index = p.stations.StationCount + 1;
    p.stations.lines[static_cast<std::size_t>(index)] = line;
    return index;
}

void LoadScratch(Program& p, const StationLine& line) {
    p.stations.lines[kScratchStation] = line;
}

// Exchanges all five records, so that history and schedule stay with their station.
void SwapEntries(Program& p, int a, int b) {
    StationTable& t = p.stations;
    auto i = static_cast<std::size_t>(a);
    auto j = static_cast<std::size_t>(b);
    StationLine line = t.lines[i];
    t.lines[i] = t.lines[j];
    t.lines[j] = line;
    std::swap(t.paths[i], t.paths[j]);
    std::swap(t.hours[i], t.hours[j]);
    std::swap(t.RepeatInterval[i], t.RepeatInterval[j]);
    std::swap(t.NextRepeatTime[i], t.NextRepeatTime[j]);
    // The selection, the hook and the alarm follow their station: with 3 selected, a swap of 3 and
    // 7 leaves 7 selected. CurrentStation is not among them.
    for (int* named : {&t.SelectedStation, &t.HookedStation, &t.AlarmStation}) {
        if (*named == a) {
            *named = b;
        } else if (*named == b) {
            *named = a;
        }
    }
}

void RecordPath(Program& p, int index, const PathRecord& path, bool direct) {
    PathRecord& record = p.stations.paths[static_cast<std::size_t>(index)];
    // Column 1 is left out of the copy, so a station once heard direct keeps its "*" when a later
    // packet comes by another path. ClearHeardDirect takes it off.
    record.Put(2, path.GetView({2, 50}));
    if (direct) record.PutAt(1, '*');
}

void ClearHeardDirect(Program& p) {
    for (int i = 0; i <= p.stations.StationCount; ++i) {
        p.stations.paths[static_cast<std::size_t>(i)].PutAt(1, ' ');
    }
}

void RepeatObjectNow(Program& p, int index, int interval) {
    auto slot = static_cast<std::size_t>(index);
    // The interval is narrowed without a limit here, so it must fit 16 bits; RepeatObjectAfter
    // clamps its own.
    p.stations.RepeatInterval[slot] = static_cast<std::int16_t>(interval);
    p.stations.NextRepeatTime[slot] = p.Now();
}

void RepeatObjectAfter(Program& p, int index, float interval) {
    StationTable& t = p.stations;
    auto slot = static_cast<std::size_t>(index);
    t.RepeatInterval[slot] =
        static_cast<std::int16_t>(std::clamp<long>(RoundHalfEven(interval), 0, 32767));
    // Uses the stored whole number, not the argument, so the first wait equals the interval kept:
    // 12.5 is stored as 12, and 40000 as 32767.
    t.NextRepeatTime[slot] = p.Now() + t.RepeatInterval[slot];
}

// Spreads waiting repeats so that they do not all fall due together. With now 1000, delay 10 and
// spacing 5, three entries due at 2000 move to 1010, 1015 and 1020, and 25 is returned for the
// caller to go on from.
float BringObjectsForward(Program& p, float now, float delay, float spacing) {
    StationTable& t = p.stations;
    for (int i = 1; i <= t.StationCount; ++i) {
        float& next = t.NextRepeatTime[static_cast<std::size_t>(i)];
        // A repeat is only ever brought forward; one already due sooner keeps its time and uses up
        // no step of the spacing.
        if (next > now + delay) {
            next = now + delay;
            delay += spacing;
        }
    }
    return delay;
}

// Sets each repeat as if its interval had begun at time 0. The clock gives seconds of the day, so
// times set late in one day would otherwise lie far ahead after midnight.
void RebaseObjectRepeats(Program& p) {
    StationTable& t = p.stations;
    for (int i = 1; i <= t.StationCount; ++i) {
        t.NextRepeatTime[static_cast<std::size_t>(i)] =
            t.RepeatInterval[static_cast<std::size_t>(i)];
    }
}

void HookStation(Program& p, int index) {
    p.stations.HookedStation = index;
}

void UnhookStation(Program& p) {
    p.stations.HookedStation = -1;
}

void SelectStation(Program& p, int index) {
    p.stations.SelectedStation = index;
}

// AddStation sets the flag and nothing in the table's own operations lowers it, so whoever acts on
// a new station calls this afterwards.
void ForgetNewStation(Program& p) {
    p.stations.NewStationFlag = false;
}

void RewriteOther(Program& p, int index, const ListLine& line) {
    p.stations.OtherList[static_cast<std::size_t>(index)] = line;
}

void ChooseOther(Program& p, int index) {
    p.stations.OtherIndex = index;
}

// A plain exchange sort, earliest stamp text first. Entries change places but OtherIndex keeps its
// number, so it may name another text afterwards.
void OrderOthersByTime(Program& p) {
    StationTable& t = p.stations;
    for (int i = 1; i <= t.OtherCount; ++i) {
        for (int j = i + 1; j <= t.OtherCount; ++j) {
            auto a = static_cast<std::size_t>(i);
            auto b = static_cast<std::size_t>(j);
            if (t.OtherList[b].GetView({11, 16}) < t.OtherList[a].GetView({11, 16})) {
                // A full copy, since the slot it came from is overwritten on the next line.
                ListLine line = t.OtherList[a];
                t.OtherList[a] = t.OtherList[b];
                t.OtherList[b] = line;
            }
        }
    }
}

void StartStatusPageAt(Program& p, int first) {
    p.stations.StatusPageStart = first;
}

}  // namespace core
