#pragma once
// Direction finding: bearings read from a DF unit (on the second port, or on the TNC port while
// the unit signals with DSR, or among the monitor lines from a dfJr), bearings typed by the
// operator, and the DF report they become in the own station line. Also the two helpers of a DF
// hunt that make own objects: fade points at the map cursor and copies of the own position.
#include <string>
#include <string_view>

#include "core/core_state.h"

struct Program;

namespace devices {

enum class DfSource { Port, Line };

// Reads the bearings waiting from the DF unit into the candidate line (the own station's): the
// second port (Port), or the TNC port in DFSP mode (Line), where only lines made of bearing
// letters are taken and the TNC's own lines stay for the monitor-line reader. With no valid
// bearing the candidate is left as it was.
void ReadDfUnit(Program& p, DfSource source);

// The running sums of a reading: each bearing adds the sine and cosine of its angle (radians,
// counted from east against the clock as the unit's arithmetic has it).
struct BearingSums {
    double s = 0;
    double c = 0;
    int n = 0;
    void Add(double angle);
};
// The angle of a numeric bearing in degrees, and of a letter unit's character; false for a
// character outside the unit's two letter ranges.
double BearingAngle(double degrees);
bool LetterAngle(char letter, double& angle);
// The mean bearing (whole degrees, 0..360) and the quality digit (0..8: 8 when every bearing
// agreed) of a reading with at least one bearing.
struct DfSolution {
    int bearing = 0;
    int quality = 0;
};
DfSolution SolveBearings(const BearingSums& sums);

// The range digit of a DF report: the first digit of the whole part of log2 of the view range.
char DfRangeDigit(float viewRange);
// Writes a DF reading (bearing in degrees relative to the vehicle, hits, quality, the unit's tag
// such as "/DFjr") into a station line as a DF report, and shows it on the top line.
void DfReportText(Program& p, float bearing, int hits, float quality, std::string_view tag,
                  core::StationLine& line);
// The vehicle's heading in degrees, which relative bearings are taken from and the own symbol
// points along: typed by the operator or given as the own report's course.
void NoteVehicleHeading(Program& p, float heading);
// A typed heading as three digits: "R" at the end adds the vehicle heading (relative bearing),
// "M" the magnetic variation; anything else is the heading itself. A relative bearing without a
// vehicle heading gives "000" after a warning.
std::string ConvertHeading(Program& p, std::string_view text);

// The typed DF bearing dialog on a line: an omni report with its signal strength, a bearing with
// its quality, or nothing (no answer, or a relative bearing without heading).
enum class DfEntry { Nothing, Omni, Bearing };
DfEntry DfBearingDialog(Program& p, core::StationLine& line);
// INPUT DF: the dialog on the own station's candidate line; a typed bearing goes out at once and
// is repeated quickly.
void InputDf(Program& p);

// A dfJr's output among the monitor lines ("%" and a bearing, then a quality digit): a bearing
// that differs from the last becomes the own DF report in the candidate line (PositionChanged
// set), and the GPS/WX/DF report is made due when the last was made due a DeviceXmtPeriod ago.
void TakeDfJrLine(Program& p, std::string_view line);

// The three letters that name own objects: the three characters before the call's "-" (when it
// stands at position 5 to 7) or before the end of the call.
std::string CallLetters(std::string_view call);
// F5: a fade point (the signal was lost here) at the map cursor, as an own object scheduled for
// transmission, named after the antenna or receiver configuration and the point number.
void FadePoint(Program& p);
// Adds an own object at the position of line, named after the own call and the object counter;
// marker " *" makes a live object, " +" one scheduled for transmission. Returns its index.
// CurrentStation and the candidate line are left as they were.
int OwnPositionObject(Program& p, const core::StationLine& line, std::string_view marker);
// INPUT Save-pos and Up-pos: the own position as a live or a scheduled object, committed.
void InputSavePosition(Program& p);
void InputUploadPosition(Program& p);

}  // namespace devices
