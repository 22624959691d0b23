#pragma once
// The TNC link: pauses paced to the TNC's speed, commands, the line reader shared by monitor
// lines and command answers, opening the ports at start-up, the TNC's initialisation, its
// UNPROTO path, the port set-up dialog, the keyboard terminal, the single-port GPS sharing, the
// exit sequence and the telephone modem that can take the TNC's place.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/line_server_client.h"

struct Program;

namespace transmit {

// The serial port number (1..4) of a "COMn:" name; 0 when the name names none.
int PortNumber(std::string_view portName);
int TncPort(const Program& p);
int DevicePort(const Program& p);
// A serial port went away (lost) or came back: the lost mark of the TNC's port or the device
// port follows it.
void MarkPortLost(Program& p, int port, bool lost);
// The station works without a TNC (decoding a file offline).
void WorkWithoutTnc(Program& p);
// SETUP Bands HF or VHF: the band and its path (the relay alias belongs in VHF paths only); an
// AEA or dual-band TNC is told the band, and a changed path has to reach the TNC as well.
void ChooseBand(Program& p, bool hf);

// Waits on the seconds clock; a pause of 0.1 s or less is a per-character pause and is scaled
// by the TNC's baud rate and type.
void WaitSeconds(Program& p, float seconds);
// The factor a per-character pause is scaled by.
float PauseFactor(float baud, int tncType);
void SendTncCommand(Program& p, std::string_view text);
// The next line from the TNC, or what has arrived when timeoutSeconds pass first.
std::string ReadTncLine(Program& p, float timeoutSeconds);
// The TNC's next line that answers a command: frames heard meanwhile (monitor lines) are not
// the answer and are kept for the main loop, in their order. Empty when none came in time.
std::string ReadTncAnswer(Program& p, float timeoutSeconds);
// Drops what the TNC said to the commands just sent (after a short pause), and keeps the
// monitor lines among it for the main loop.
void FlushTncInput(Program& p);
// What a port holds, read up to `rounds` times while more comes (a device keeps what the
// receive ring cannot hold); a reported overflow is forgotten.
std::string DrainPort(Program& p, int port, int rounds);
// What has come in on the TNC's port, its complete lines offered in their order to `take`
// (without leading line feeds or NULs): the lines it does not take and an unfinished one stay,
// in their order, for the monitor-line reader.
void TakeTncPortLines(Program& p, const std::function<bool(std::string_view)>& take);
// Writes text to the TNC port as it is (no line end added).
void WriteTnc(Program& p, std::string_view text);

// The INIT file of a TNC type: "INIT" + its type word + ".TNC".
std::string InitFileName(int tncType);
// The UNPROTO command without its path, from the destination settings.
std::string BuildUnprotoPrefix(const Program& p);

void OpenPorts(Program& p);
// mode 0: destination, call and converse mode only; 1: also the INIT file; above 99: asks for
// the INIT file's name first.
void InitializeTnc(Program& p, int mode);
// Asks the TNC for its UNPROTO and takes DigiPath from the answer.
void ReadTncUnproto(Program& p);
// Extracts the path from an answer to "UN" (with its leading blank), or empty.
std::string PathFromUnprotoAnswer(std::string_view answer);
// Brings PendingPath into the TNC when it differs from TncPath, 5 s after the last frame.
void ApplyUnprotoPath(Program& p);
// Before a scheduled status report: call, disconnect, the off-the-air beacon text, the path.
void RefreshTncBeforeStatus(Program& p);
void RestoreTnc(Program& p, char quitChoice);

// Port set-up (SETUP Ports and the first run).
void PortSetupDialog(Program& p);
// Two ports that cannot be used together (the same port, or two sharing an interrupt).
bool PortsConflict(int tncPort, int devicePort);
// The GPS/WX/DF refresh and transmit rates; fromSetupMenu selects the SETUP Rates rules.
void RatesDialog(Program& p, bool fromSetupMenu);
// The transmit rate of the reports a device drives (GPS, weather station, DF unit): at most one
// every `seconds`.
void SendDeviceReportsEvery(Program& p, float seconds);

// The transparent keyboard terminal to the TNC.
void TncTerminal(Program& p, char choice, std::string_view trigger);
// OPS COMM: asks which port and opens the terminal on it.
void OpsComm(Program& p);

// Single-port GPS sharing.
void HspSwitch(Program& p, bool toGps);
void HspPoll(Program& p);
// The TNC's port is shared with a GPS through a switch worked by DTR (kHspByDtr) or by a Ctrl-E
// to the TNC (kHspByCtrlE).
void ShareTncPortBySwitch(Program& p, int hspMode);

// TNCs the station emulates (KISS, network line servers): whether the TNC port leads to one,
// the plain TNC type such a TNC is worked as, and what devices have to tell the operator besides
// their losses (a line server's unverified login), shown once on the prompt row.
bool PortIsEmulatedTnc(const Program& p, int port);
bool TncIsEmulated(const Program& p);
// " PORTS.TXT: COM1 kiss:localhost:8001  COM2 /dev/ttyUSB0": where the ports
// that lead somewhere lead.
std::string PortWiringText(const Program& p);
void WorkEmulatedTncAsPlain(Program& p);
void ShowDeviceNotices(Program& p);
// The area the map shows, as a line server's filter wants it.
std::optional<platform::line_server::MapArea> ShownMapArea(const Program& p);

// Modem-remote operation.
void ModemDial(Program& p);
void ModemLineReceived(Program& p, std::string_view line);
void ModemHangUp(Program& p);

}  // namespace transmit
