#pragma once
// The frames the station originates about itself and its objects (position, status, object
// frames with their extensions) and the operator's dialogs that make them: the status text, the
// transmit formats, PHG and DFS, the position and object editor, the latitude/longitude entry,
// adding an object and the query.
#include <string>
#include <string_view>

#include "core/core_state.h"

struct Program;

namespace transmit {

// The own position report as it would go out now. offset is where its 19 position characters
// start (2 in the plain form, 9 in the time-stamped form); without an own position (latitude
// "0000") hasPosition is false and the report is not sent.
struct PositionReport {
    std::string text;
    int offset = 2;
    bool hasPosition = false;
};

// Recomputes the own grid square from the own station line.
void RefreshOwnGridSquare(Program& p);
// Builds the own position report. A station sending the plain form also gets "@" + ZuluStamp
// at columns 11-18 of its own line, the time of this report.
PositionReport BuildPositionReport(Program& p);
// Whether a report differs from the one sent before in what matters: its position characters
// or its text from 26 characters after them (the course and speed between do not count).
bool PositionReportChanged(const PositionReport& report, std::string_view lastSent);

// ";" + name + state + the line from column 12 (compressed only when the compressed format is
// 999).
std::string BuildObjectFrame(Program& p, int index);

// The own status text: the status record from column 26, trailing blanks removed.
std::string OwnStatusText(const Program& p);
enum class StatusForm { Normal, GridSquare, Mscatter };
// The form the status goes out in with the present formats (Space mode counts as grid square).
StatusForm CurrentStatusForm(const Program& p);
std::string StatusFrame(Program& p, StatusForm form);
// INPUT MY Status.
void EnterStatus(Program& p);

// SETUP Formats Mscatter: the meteor-scatter set-up.
void MscatterFormat(Program& p);
// SETUP Formats as the menu switches them: compressed positions and grid-square status on or
// off, Space mode (off also ends Autospace) and Autospace, each returning whether it is on
// now; Normal turns Space mode, meteor scatter, Autospace and both formats off.
void ToggleCompressedFormat(Program& p);
void ToggleGridSquareFormat(Program& p);
bool ToggleSpaceMode(Program& p);
bool ToggleAutoSpace(Program& p);
void NormalFormats(Program& p);
// The status record's meteor-scatter characters: beam heading and transmitter power.
char BeamHeadingCharacter(float degrees);
char PowerCharacter(float watts);
// The transmit sector that faces the middle of the country from the own position: 1 NE, 2 SE,
// 3 SW, 4 NW.
int DefaultMscatSector(const core::StationLine& own);

// The PHG and DFS digits.
int PowerDigit(float watts);
int HeightDigit(float feet);
int GainDigit(float decibels);
int DirectionDigit(float degrees);
enum class PhgKind { Phg, Dfs };
// INPUT PwrHtGain (PHG) and the DF signal report (DFS) into a station line.
void EnterPhg(Program& p, PhgKind kind, core::StationLine& line);

// The size digits of an area object: whole part of sqrt(|delta| * 1500 + 1), at most 99.
int AreaOffset(float deltaDegrees);
// The position and object editor. Returns true when the operator confirmed the edited line
// (which then replaces line); false leaves line unchanged.
bool EditPosition(Program& p, core::StationLine& line);
// The latitude/longitude dialog on an 18-character position text (columns 19-36 of a line).
void EnterPosition(Program& p, std::string& text);
// INPUT AddOBJ: text is the map cursor's position text; true when an object was confirmed, its
// entry added to the station table (CurrentStation) and its line left in line.
bool AddObjectDialog(Program& p, std::string text, core::StationLine& line);
// XMT Query: sets PendingQuery and its flag.
void QueryDialog(Program& p);

}  // namespace transmit
