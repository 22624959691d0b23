#pragma once
// Telemetry: the table of telemetry lines kept in the LOG, shown with the definitions (names,
// units, equations, bit senses) the sending stations published in PARM, UNIT, EQNS and BITS
// messages, and the comma-separated field reader those lists (and the configuration file) are
// read with.
#include <array>
#include <string>
#include <string_view>

struct Program;

namespace devices {

// The field of text from cursor (1-based) up to the next comma, or up to the end; the cursor
// moves past the comma (or past the end). A "{" within the last six characters (a message
// number) ends the last field. At or past the end the field is empty.
std::string SplitField(std::string_view text, int& cursor);

constexpr int kTelemetryColumns = 13;  // five analog channels, then eight bits
constexpr int kAnalogChannels = 5;

// The definitions in force, read from the traffic ring and the outgoing messages (the last one
// seen wins, whoever sent it), the built-in defaults where none was seen.
struct TelemetryDefinitions {
    std::array<std::string, kTelemetryColumns> names;
    std::array<std::string, kTelemetryColumns> units;
    std::array<float, 3 * kAnalogChannels> coefficients{};  // a, b, c for each channel
    std::array<int, 8> bitSenses{};
    std::string title;  // the project title of the BITS definition
};
TelemetryDefinitions CurrentTelemetryDefinitions(const Program& p);

// Draws the telemetry table; with openPage the page frame is drawn first, without it the shown
// table is redrawn in place (a new telemetry line arrived while it is shown).
void ShowTelemetry(Program& p, bool openPage);
// LIST T: the telemetry page with its frame.
void ShowTelemetryPage(Program& p);

}  // namespace devices
