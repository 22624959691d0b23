#pragma once
// The TNC link: pauses paced to the TNC's speed, commands, the line reader shared by monitor
// lines and command answers, opening the ports at start-up, and the exit sequence.
#include <string>
#include <string_view>

struct Program;

namespace transmit {

// The serial port number (1..4) of a "COMn:" name; 0 when the name names none.
int PortNumber(std::string_view portName);
int TncPort(const Program& p);
int DevicePort(const Program& p);

void WaitSeconds(Program& p, float seconds);
void SendTncCommand(Program& p, std::string_view text);
std::string ReadTncLine(Program& p, float timeoutSeconds);
void FlushTncInput(Program& p);
// Writes text to the TNC port as it is (no line end added).
void WriteTnc(Program& p, std::string_view text);

void OpenPorts(Program& p);
void InitializeTnc(Program& p, int mode);
void RestoreTnc(Program& p, char quitChoice);
void PortSetupDialog(Program& p);
void TncTerminal(Program& p, char choice, std::string_view trigger);
void HspPoll(Program& p);
void ModemLineReceived(Program& p, std::string_view line);
void ModemHangUp(Program& p);

}  // namespace transmit
