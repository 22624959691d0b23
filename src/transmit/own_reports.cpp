// The own report frames and the dialogs that shape them. The builders read the own station line
// (index 0), the own status record (OtherList line 0) and object lines; the dialogs write those
// records, the formats and the status schedule, and leave every other table to its owner's
// operations (AddStation, CommitStation by the caller).
#include "transmit/own_reports.h"

#include <algorithm>
#include <cmath>

#include "core/commit.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "decode/compressed_position.h"
#include "decode/decode_settings.h"
#include "decode/objects_status_queries.h"
#include "devices/df_unit.h"
#include "display/symbol_table.h"
#include "maps/map_view.h"
#include "maps/overlays_grids.h"
#include "transmit/morse.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace transmit {

namespace {

// Layout of the own status record: columns 1-17 hold the call padded to 9, a blank and the local
// stamp, 18-25 hold ">" and the Zulu stamp, and the text runs from 26 to 80. StatusFrame sends the
// record from column 18 on, so the ">" there is the frame's type character.
constexpr core::Columns kStatusStampColumns{1, 17};
constexpr core::Columns kStatusTimeColumns{18, 25};
constexpr int kStatusTextColumn = 26;

std::string OwnCall(const Program& p) {
    return std::string(core::TrimRight(p.stations.lines[0].GetView(core::CallField)));
}

// Writes what from 1-based position start on, extending s when it reaches past its end.
void Overwrite(std::string& s, int start, std::string_view what) {
    auto at = static_cast<std::size_t>(start - 1);
    if (s.size() < at) s.resize(at, ' ');
    for (std::size_t k = 0; k < what.size(); ++k) {
        if (at + k < s.size()) {
            s[at + k] = what[k];
        } else {
            s.push_back(what[k]);
        }
    }
}

// A weather symbol alone is not enough: the line must also end in "ual". The other four endings
// count whatever the symbol is.
bool IsWeatherLine(const core::StationLine& line) {
    std::string_view trimmed = line.Trimmed();
    std::string_view last3 = core::Right(trimmed, 3);
    if (last3 == "UII" || last3 == "U2k" || last3 == "Dvs" || last3 == "Max") return true;
    char code = line.At(core::SymCodeColumn);
    return (code == '_' || code == 'W') && last3 == "ual";
}

// Course and speed at columns 38-44, and the speed they give (a PHG line has none).
float ReportedSpeed(const core::StationLine& line) {
    if (line.At(core::CourseSpeedColumn) != '/' || line.At(38) == 'P') return 0;
    std::string field = line.Get(core::SpeedText);
    if (field.find('%') != std::string::npos) return 0;
    return static_cast<float>(core::Val(field));
}

// Where the comment of a line starts: after a data extension at columns 38-45, or at 38.
int CommentStart(const core::StationLine& line) {
    // A data extension takes the eight columns 38-45, as "PHG3130/" does, so the comment behind it
    // starts at 46.
    std::string kind = line.Get(core::ExtensionKind);
    bool extension = line.At(core::CourseSpeedColumn) == '/' || kind == "PHG" || kind == "DFS" ||
                     kind == "Rng" || line.At(core::SymCodeColumn) == 'l';
    return extension ? 46 : 38;
}

// A text answer as the operator typed it: the proposal when nothing was typed, empty for "N".
std::string TypedAnswer(const ui::TextAnswer& answer, std::string_view proposal) {
    if (answer.typed.empty()) return std::string(proposal);
    if (answer.result.empty()) return {};
    return answer.typed;
}

// Anything but "_" goes out as "*", including the "+" that AddObjectDialog puts on a new object.
char StateCharacter(char reportType) {
    return reportType == '_' ? '_' : '*';
}

}  // namespace

void RefreshOwnGridSquare(Program& p) {
    core::LinePosition at = core::LineToDegrees(p.stations.lines[0]);
    p.transmit.OwnGridSquare = maps::MaidenheadLocator(at.lat, at.lon);
}

// The form is chosen in order: grid square first, then time-stamped, then plain. The grid square
// text is built from own, not from work, so the compressed format has no effect on it.
PositionReport BuildPositionReport(Program& p) {
    RefreshOwnGridSquare(p);
    auto own = p.stations.lines[0];
    const auto& d = p.devices;
    bool fromGps = (d.GpsEnabled || d.SinglePortMode != devices::kSinglePortOff) && !d.GpsOff;
    // A moving, GPS-fed or weather station keeps the stamp its line already has; the others are
    // stamped with the present time here.
    bool timeStamped = ReportedSpeed(own) != 0 || fromGps || IsWeatherLine(own);
    if (!timeStamped) own.Put(core::ReportTypeColumn, "@" + p.core.ZuluStamp);

    core::StationLine work = own;
    if (p.transmit.CompressedFormat != 0) {
        // Everything from column 19 to the end is replaced, so no part of the uncompressed
        // position or comment stays behind the compressed text.
        work.PutPadded(core::Columns{19, 80},
                       decode::CompressPosition(p, own) + std::string(20, ' '));
    }

    PositionReport report;
    if (p.transmit.GridSquareFormat) {
        report.text = ">" + p.transmit.OwnGridSquare + own.At(core::SymCodeColumn) + " " +
                      std::string(core::Mid(own.View(), 38));
        report.offset = 2;
    } else if (timeStamped) {
        // The text starts at column 11 with the type character and the seven-character stamp, so
        // column 19, where the position begins, is character 9.
        report.text = std::string(core::Mid(work.View(), 11));
        report.offset = 9;
    } else {
        // "=" stands in for columns 11-18, which moves the position up to character 2 and leaves
        // the stamp out of the report.
        report.text = "=" + std::string(core::Mid(work.View(), 19));
        report.offset = 2;
    }
    report.text = std::string(core::TrimRight(report.text));
    // Read from own rather than from work or the report text, where the compressed and grid square
    // forms no longer show the latitude digits.
    report.hasPosition = own.GetView(core::Columns{19, 22}) != "0000";
    return report;
}

bool PositionReportChanged(const PositionReport& report, std::string_view lastSent) {
    // Both texts are cut at the new report's offset. The stamp lies before it, so a new time alone
    // is no change, while a switch between plain and time-stamped shifts the old text and normally
    // counts as one. Characters at+19 to at+25 are columns 38-44 of the line, and the second
    // comparison starts at column 45.
    int at = report.offset;
    return core::Mid(report.text, at, 19) != core::Mid(lastSent, at, 19) ||
           core::Mid(report.text, at + 26) != core::Mid(lastSent, at + 26);
}

std::string BuildObjectFrame(Program& p, int index) {
    const core::StationLine& line = p.stations.lines[static_cast<std::size_t>(index)];
    std::string frame = ";" + line.Get(core::CallField);
    frame += StateCharacter(line.At(core::ReportTypeColumn));
    // ToggleCompressedFormat sets -1, which compresses the own position but leaves objects in the
    // plain form; only 999 compresses both. The time stamp is kept in front of the position either
    // way.
    if (p.transmit.CompressedFormat == 999) {
        frame += line.Get(core::TimeStamp) + decode::CompressPosition(p, line);
    } else {
        frame += std::string(core::Mid(line.View(), 12));
    }
    return frame;
}

std::string OwnStatusText(const Program& p) {
    return std::string(
        core::TrimRight(core::Mid(p.stations.OtherList[0].View(), kStatusTextColumn)));
}

StatusForm CurrentStatusForm(const Program& p) {
    // Mscatter is never chosen here; a caller that wants that form has to pass it to StatusFrame
    // itself.
    return p.transmit.SpaceMode || p.transmit.GridSquareFormat ? StatusForm::GridSquare
                                                               : StatusForm::Normal;
}

std::string StatusFrame(Program& p, StatusForm form) {
    if (form == StatusForm::Normal) {
        return std::string(core::TrimRight(core::Mid(p.stations.OtherList[0].View(), 18)));
    }
    RefreshOwnGridSquare(p);
    std::string frame = ">" + p.transmit.OwnGridSquare;
    // The symbol code follows the locator in the grid square form only; the Mscatter form goes
    // straight on to the blank and the text.
    if (form == StatusForm::GridSquare) frame += p.stations.lines[0].At(core::SymCodeColumn);
    return frame + " " + OwnStatusText(p);
}

void EnterStatus(Program& p) {
    auto record = p.stations.OtherList[0];
    auto show = [&] {
        ui::ShowPromptLine(p, " Status Text is: " + record.Get(core::Columns{18, 80}),
                           Colour::LightGreen);
    };
    show();
    ui::TextAnswer answer = ui::AskText(p, "", "Enter your STATUS text");
    // An empty answer leaves the record, the schedule and the log as they were.
    if (answer.result.empty()) return;
    record.PutPadded(kStatusStampColumns, core::PadRight(OwnCall(p), 9) + " " + p.core.LocalStamp);
    record.PutPadded(kStatusTimeColumns, ">" + p.core.ZuluStamp);
    record.PutPadded(core::Columns{kStatusTextColumn, 80}, answer.typed);
    show();
    p.transmit.StatusInterval = 8;
    // Makes the new text due at once instead of at the end of the interval already running.
    p.transmit.NextStatusTime = p.Now();
    core::ChooseOther(p, 0);
    core::AnnounceLine(p, record.View(), " Bcn");
    decode::AddLogLine(p, record.Trimmed());
}

char BeamHeadingCharacter(float degrees) {
    // Tens of degrees counted from "0", with a jump of 7 over the signs between "9" and "A": 90
    // gives "9", 100 gives 58 + 7 = 65, "A", and 350 gives "Z". The clamp keeps an odd heading
    // within printable characters.
    double code = 48 + static_cast<double>(degrees) / 10;
    if (code > 57) code += 7;
    return static_cast<char>(std::clamp<long>(core::RoundHalfEven(code), 32, 126));
}

char PowerCharacter(float watts) {
    // The digit is the root of the power in hundreds of watts: 400 W gives "2", and 8100 W or more
    // gives "9". Less than 100 W is raised to "1". The root is capped before the cast so that a
    // huge entry cannot overflow it.
    double root = std::sqrt(std::max(0.0, static_cast<double>(watts) / 100));
    long code = 48 + static_cast<long>(std::min(root, 100.0));
    return static_cast<char>(std::clamp<long>(code, 49, 57));
}

int DefaultMscatSector(const core::StationLine& own) {
    std::string lat = own.Get(core::Columns{19, 20});
    std::string lon = own.Get(core::Columns{28, 30});
    // The fields are compared as text, which orders them like numbers as long as they are
    // zero-filled. Latitude 33 with longitude 097 gives 3. Exactly 38 or 095 matches none of the
    // tests and leaves 1.
    int sector = 1;
    if (lat < "38" && lon < "095") sector = 2;
    if (lat < "38" && lon > "095") sector = 3;
    if (lat > "38" && lon > "095") sector = 4;
    return sector;
}

void ToggleCompressedFormat(Program& p) {
    float& c = p.transmit.CompressedFormat;
    // Any value other than 0, 999 included, is switched to 0; switching on gives -1.
    c = c != 0 ? 0 : -1;
}

void ToggleGridSquareFormat(Program& p) {
    p.transmit.GridSquareFormat = !p.transmit.GridSquareFormat;
}

bool ToggleSpaceMode(Program& p) {
    auto& t = p.transmit;
    t.SpaceMode = !t.SpaceMode;
    if (!t.SpaceMode) t.AutoSpace = false;
    return t.SpaceMode;
}

bool ToggleAutoSpace(Program& p) {
    p.transmit.AutoSpace = !p.transmit.AutoSpace;
    return p.transmit.AutoSpace;
}

void NormalFormats(Program& p) {
    // Only the modes are reset. The status text, digipeater path and sector set by MscatterFormat
    // stay as they are.
    auto& t = p.transmit;
    t.SpaceMode = false;
    p.tnc.MeteorScatter = false;
    t.AutoSpace = false;
    t.GridSquareFormat = false;
    t.CompressedFormat = 0;
}

void MscatterFormat(Program& p) {
    auto& t = p.transmit;
    p.tnc.MeteorScatter = true;
    decode::LimitDigiPath(p, 4);

    float heading = 0;
    ui::AskNumber(p, heading, "Enter beam heading");
    float watts = 100;
    ui::AskNumber(p, watts, "Enter transmitter power");
    ui::TextAnswer beacon = ui::AskText(p, "", "Enter BText if any");
    auto record = p.stations.OtherList[0];
    record.PutPadded(kStatusStampColumns, core::PadRight(OwnCall(p), 9) + " " + p.core.LocalStamp);
    // The two characters follow a "^" at the end of the text: heading 0 and 100 W without a text
    // give "^01". Columns 18-25 are not written, so the status keeps its earlier time.
    record.PutPadded(
        core::Columns{kStatusTextColumn, 80},
        TypedAnswer(beacon, "") + "^" + BeamHeadingCharacter(heading) + PowerCharacter(watts));
    ui::AskNumber(p, t.MscatDutyCycle, "Enter XMT duty cycle in percent");

    // Both paths are emptied before ApplyUnprotoPath is called, so that no digipeater is left for
    // it to apply.
    p.tnc.DigiPath.clear();
    p.tnc.PendingPath.clear();
    ApplyUnprotoPath(p);

    float sector = static_cast<float>(DefaultMscatSector(p.stations.lines[0]));
    ui::AskNumber(p, sector, "NE=1, SE=2, SW=3 & NW=4.  Select transmit sector");
    t.MscatSector = static_cast<int>(sector);
}

int PowerDigit(float watts) {
    if (!(watts > 0)) return 0;
    // Whole part of the root: 10 W gives 3, 50 W gives 7, and 81 W or more gives 9.
    return std::min(9, static_cast<int>(std::sqrt(watts)));
}

int HeightDigit(float feet) {
    // Below about 7 ft the formula turns negative, and 0 ft has no logarithm: both give 0.
    if (!(feet > 0)) return 0;
    // Each doubling from 10 ft adds one, rounded to the nearest step: 20 ft gives 1, 30 ft gives 2
    // (log2 of 3 is 1.58), 80 ft gives 3, and 5120 ft gives 9.
    double digit = std::floor(std::log2(static_cast<double>(feet) / 10) + 0.5);
    return static_cast<int>(std::clamp(digit, 0.0, 9.0));
}

int GainDigit(float decibels) {
    if (!(decibels >= 1)) return 0;
    // The fraction is dropped, so 3.9 dB gives 3.
    return std::min(9, static_cast<int>(decibels));
}

int DirectionDigit(float degrees) {
    if (!(degrees >= 1)) return 0;
    // Turns beyond a full circle point the same way as what is left over.
    if (degrees > 360) degrees = std::fmod(degrees, 360.0f);
    if (degrees < 1) return 0;
    // Rounds to the nearest 45 degrees: 90 gives 2 and 350 gives 8. Exactly 360 is not reduced
    // above, so north comes out as 8 and stays distinct from 0, which means omni.
    return std::min(9, static_cast<int>(degrees / 45 + 0.5f));
}

void EnterPhg(Program& p, PhgKind kind, core::StationLine& line) {
    float first = 0;
    int firstDigit = 0;
    if (kind == PhgKind::Phg) {
        first = 10;
        ui::AskNumber(p, first, "XMIT power in watts");
        firstDigit = PowerDigit(first);
    } else {
        ui::AskNumber(p, first, "Signal strength 0-9 (0 = not heard)");
        firstDigit = static_cast<int>(std::clamp(first, 0.0f, 9.0f));
    }
    float height = 20, gain = 3, direction = 0;
    ui::AskNumber(p, height, "Height-Above-Average-Terrain in feet");
    ui::AskNumber(p, gain, "Antenna GAIN in dB");
    ui::AskNumber(p, direction, "Direction of your best horizon (0=omni, 360=north, etc)");
    // An area object keeps its shape, size and colour in columns 38-45, where the digits would go,
    // so its line is left unchanged.
    if (line.At(core::SymCodeColumn) == 'l') return;

    std::string present = line.Get(core::ExtensionKind);
    // Without an extension the comment begins at column 38 and is moved to 46 to make room. A PHG,
    // DFS or course and speed already there is simply overwritten.
    if (present != "PHG" && present != "DFS" && line.At(core::CourseSpeedColumn) != '/') {
        line.Put(46, core::Mid(line.View(), 38));
    }
    std::string extension = kind == PhgKind::Phg ? "PHG" : "DFS";
    for (int digit :
         {firstDigit, HeightDigit(height), GainDigit(gain), DirectionDigit(direction)}) {
        // With 10 W, 20 ft, 3 dB and omni the digits are 3, 1, 3 and 0, and "PHG3130/" fills
        // columns 38-45 exactly.
        extension += static_cast<char>('0' + digit);
    }
    line.Put(core::CommentText.first, extension + "/");
}

int AreaOffset(float deltaDegrees) {
    // The sign is dropped, and a zero difference still gives 1. One degree gives 38, and the limit
    // of 99 is reached at about 6.5 degrees.
    double root = std::sqrt(std::fabs(static_cast<double>(deltaDegrees)) * 1500 + 1);
    return static_cast<int>(std::min(root, 99.0));
}

bool EditPosition(Program& p, core::StationLine& line) {
    core::StationLine work = line;
    // During a game nothing is asked or confirmed: the move number becomes the comment, and each
    // "+" line except the own one gets "*" in the last column of its time stamp.
    if (p.decode.GameActive) {
        work.Put(45, "Move #" + core::Str(decode::CountOwnMove(p)));
        for (int i = 1; i <= p.stations.StationCount; ++i) {
            auto object = p.stations.lines[static_cast<std::size_t>(i)];
            if (object.At(core::ReportTypeColumn) == '+') object.PutAt(18, '*');
        }
        line = work;
        return true;
    }

    ui::ShowPromptLine(p, " POS: " + std::string(core::Left(work.View(), 74)), Colour::Cyan);
    // The comment is where the line had it before a new symbol changes the layout.
    std::string comment(core::TrimRight(core::Mid(work.View(), CommentStart(work))));
    std::string code{work.At(core::SymTableColumn), work.At(core::SymCodeColumn)};
    display::PickSymbol(p, code);
    // Anything but a pair of table and code characters keeps the symbol the line had.
    if (code.size() == 2) {
        work.PutAt(core::SymTableColumn, code[0]);
        work.PutAt(core::SymCodeColumn, code[1]);
    }
    char symbol = work.At(core::SymCodeColumn);
    // Both branches below fill columns 38-45, so the comment goes behind them unless a DF bearing
    // or a typed PHG moves it.
    int commentStart = 46;
    std::string corridor;

    if (symbol != 'l') {
        bool moving = work.At(core::CourseSpeedColumn) == '/';
        float course = moving ? static_cast<float>(core::Val(work.Get(core::CourseText))) : 0;
        ui::AskNumber(p, course, "Enter new COURSE");
        work.Put(core::CommentText.first, core::ZeroPadded(course, 3) + "/");
        if (p.core.CurrentStation == 0) devices::NoteVehicleHeading(p, course);
        float speed = moving ? static_cast<float>(core::Val(work.Get(core::SpeedText))) : 0;
        ui::AskNumber(p, speed, "Enter new SPEED");
        // Starts on the "/" that followed the course and writes it again: course 90 and speed 36
        // become "090/036/".
        work.Put(41, "/" + core::ZeroPadded(speed, 3) + "/");
    } else {
        const auto& v = p.maps.view;
        // The area's size is the distance from the map centre to the cursor, so the cursor has to
        // be placed before the dialog starts.
        float dLon = v.centreLon - v.cursorLon;
        float dLat = v.centreLat - v.cursorLat;
        int lonOffset = AreaOffset(dLon);
        int latOffset = AreaOffset(dLat);
        if (lonOffset >= 99 || latOffset >= 99) {
            ui::ShowTopMessage(p, "WARNING:  Size truncated to 400 miles. ", Colour::Yellow);
            SoundCue(p, 1);
        }
        std::string shape = ui::AskKey(p, "Type of AREA:  Box, Circle, Line, or Triangle");
        // Any other key, not only C, gives a circle. Filling adds 5, so a filled circle is 5, a
        // filled triangle 8 and a filled box 9.
        int type = shape == "B" ? 4 : shape == "L" ? 1 : shape == "T" ? 3 : 0;
        if (type != 1) {
            if (ui::AskKey(p, "Fill it with color [N]") == "Y") type += 5;
        } else {
            float halfWidth = 0;
            ui::AskNumber(p, halfWidth, "Enter half-width if box either-side-of-line");
            if (halfWidth > 0) corridor = "{" + core::ZeroPadded(halfWidth, 3) + "}";
            // A line is never filled. Type 6 tells apart the lines for which the cursor's
            // longitude value is greater than the centre's, a direction the unsigned offsets
            // cannot carry.
            if (dLon < 0) type = 6;
        }
        std::string colour =
            ui::AskText(p, "5", "Select color.  (0 to 8 are dim, 9 to 15 are bright)").result;
        // Keeps the colour two characters wide, "5" as "/5" and "12" as it is, so that the
        // latitude offset behind it stays in its columns.
        if (colour.size() == 1) colour = "/" + colour;
        work.PutPadded(core::Columns{38, 45},
                       std::string(1, static_cast<char>('0' + type)) +
                           core::ZeroPadded(static_cast<float>(lonOffset), 2) +
                           core::PadRight(colour, 2) +
                           core::ZeroPadded(static_cast<float>(latOffset), 2));
    }
    if (symbol == '\\') {
        devices::DfBearingDialog(p, work);
        // Keeps the comment clear of columns 46-53 as well when the line carries a DF bearing.
        commentStart = 54;
    }

    ui::TextAnswer typed = ui::AskText(p, comment, "Enter Comments");
    comment = TypedAnswer(typed, comment);
    // A comment typed as a PHG extension belongs at column 38 and replaces the course and speed
    // just entered.
    if (core::UpperCase(core::Left(comment, 3)) == "PHG") commentStart = 38;
    work.PutPadded(core::Columns{commentStart, 80}, corridor + comment);
    work.PutAt(core::MarkColumn, '%');

    ui::TextAnswer stamp = ui::AskText(p, p.core.ZuluStamp, "Enter DATE-TIME. (Use S if SAME)");
    // The time is written as typed: its zone letter is a small "z".
    if (stamp.result != "S") work.Put(core::TimeStamp.first, TypedAnswer(stamp, p.core.ZuluStamp));

    // Only Y or N ends the dialog. Until Y the edits exist in work alone, so N leaves the caller's
    // line as it was.
    for (;;) {
        std::string key = ui::AskKey(p, "New position report correct and accurate (y/n)");
        if (key == "Y") {
            line = work;
            return true;
        }
        if (key == "N") return false;
        SoundCue(p, 1);
    }
}

void EnterPosition(Program& p, std::string& text) {
    // Characters 1-8 are the latitude as in "3912.34N", 9 lies between the two, and 10-18 are the
    // longitude as in "07630.12W". The blanking below adds up with the range: at 40 the latitude
    // is offered as "3912.  N".
    text = core::PadRight(text, 18);
    float range = p.maps.view.viewRange;
    // Digits finer than the map can show are not offered.
    if (range >= 4) {
        Overwrite(text, 7, " ");
        Overwrite(text, 17, " ");
    }
    if (range >= 32) {
        Overwrite(text, 6, "  ");
        Overwrite(text, 16, "  ");
    }
    if (range >= 256) {
        Overwrite(text, 4, " .  ");
        Overwrite(text, 14, " .  ");
    }
    if (range >= 2048) {
        Overwrite(text, 3, "  .  ");
        Overwrite(text, 13, "  .  ");
    }
    for (;;) {
        text = core::PadRight(text, 18);
        std::string lat = ui::AskText(p, core::Left(text, 8), "Latitude").result;
        if (!lat.empty()) {
            // The blank form goes in first so that old digits do not remain behind a short answer:
            // "39" gives "39  .  " and keeps the hemisphere letter in column 8.
            Overwrite(text, 1, "00  .  ");
            Overwrite(text, 1, lat);
        }
        std::string lon = ui::AskText(p, core::Mid(text, 10), "Longitude").result;
        if (!lon.empty()) {
            Overwrite(text, 10, "000  .  ");
            Overwrite(text, 10, lon);
        }
        // An answer that is too long pushes the text past 18 characters and is refused here, as is
        // a longitude starting with 2 or more. The refused text is offered again for correction.
        char hemisphere = text.empty() ? ' ' : text.back();
        if ((hemisphere == 'E' || hemisphere == 'W') && text.size() == 18 &&
            core::Val(core::Mid(text, 10, 1)) < 2) {
            return;
        }
        ui::ShowPrompt(p, "", "BAD FORMAT! Include leading zeros... and N/S or E/W\a");
        WaitSeconds(p, 2);
    }
}

bool AddObjectDialog(Program& p, std::string text, core::StationLine& line) {
    if (!maps::MapShown(p)) return false;
    EnterPosition(p, text);
    ui::TextAnswer name = ui::AskText(p, "", "Enter callsign or object name to add");
    if (name.result.empty()) return false;
    // The name fills columns 1-9, "+" stands at 11, the stamp at 12-18 and the position text at
    // 19-36. The "/" ends the position characters at 37, and "object" becomes the comment
    // EditPosition proposes.
    core::StationLine work(core::PadRight(name.typed, 9) + " +" + p.core.ZuluStamp + text +
                           "/object" + std::string(30, ' '));
    // Must be set before EditPosition, which passes the course on as the own vehicle's heading
    // when the current station is 0.
    p.core.CurrentStation = -1;
    if (!EditPosition(p, work)) return false;
    line = work;
    // The table gets its entry only after the operator has confirmed; the caller receives the
    // finished line to store.
    core::AddStation(p, work.GetView(core::CallField));
    return true;
}

void QueryDialog(Program& p) {
    auto& t = p.transmit;
    std::string key =
        ui::AskKey(p, "Query for: All, Directs, Heard-other, Msgs, Objects, Posit, Status, Trace");
    // With "GATE" in the path an "A" does not go out as a general query: it falls to the other
    // branch and asks one station with "?ZOLT?".
    if (key == "A" && core::InStr(p.tnc.TncPath, "GATE") == 0) {
        core::CountPacket(p, core::kQueryHourIndex);
        float radius = p.tnc.HfBand ? 4096 : 64;
        ui::AskNumber(p, radius, "Enter Query radius in miles");
        const auto& v = p.maps.view;
        // The longitude goes out with its sign reversed. Cursor 39.25 and 76.5 with radius 64 give
        // "?ZOLT? 39.25,-76.5  , 64".
        t.PendingQuery = "?ZOLT?" + std::string(core::Left(core::Str(v.cursorLat), 6)) + "," +
                         core::PadRight(core::Str(-v.cursorLon), 7) + "," + core::Str(radius);
    } else {
        std::string station = ui::AskText(p, t.LastQueriedStation, "Station to Query").result;
        t.LastQueriedStation = station;
        std::string keyword = "?ZOLT?";
        // One of these letters is added to the keyword, so S gives "?ZOLTS". H also names a
        // station or object, and any other key leaves the general "?ZOLT?".
        if (key.size() == 1 && std::string_view("PMOSDT").find(key[0]) != std::string_view::npos) {
            keyword = "?ZOLT" + key;
        } else if (key == "H") {
            std::string about =
                ui::AskText(p, "", "Enter station or object to query " + station + " for").result;
            keyword = "?ZOLTH " + about;
        }
        // The station is padded to 9 so that the second colon keeps its fixed place in the
        // message.
        t.PendingQuery = ":" + core::PadRight(station, 9) + ":" + keyword;
    }
    // Set last, when PendingQuery is complete in either branch.
    t.PendingQueryFlag = true;
}

}  // namespace transmit
