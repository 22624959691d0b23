#pragma once
// State of the serial side: which ports lead to the TNC and the second device, the TNC's type
// and aliases, the path last written to it, the receive accumulator shared by monitor lines and
// command answers, and the shared-port and modem bookkeeping.
#include <string>

namespace transmit {

// TncType values: the command set the TNC speaks (it chooses the INIT file and a few commands).
// clang-format off
constexpr int kTncPlain      = 0;   // TAPR-style
constexpr int kTncAea        = -1;
constexpr int kTncKantronics = 3;
constexpr int kTncThD7       = 4;
constexpr int kTncPacComm    = 8;
constexpr int kTncDualPico   = 9;
// DualBandTnc values.
constexpr int kSingleBand    = 0;
constexpr int kDualBandKam   = 1;
constexpr int kDualBandAea   = 2;   // PK-900 / 2232
// HspMode values.
constexpr int kHspOff        = 0;
constexpr int kHspByDtr      = -1;  // HSP: the external switch follows DTR
constexpr int kHspByCtrlE    = -2;  // ESP: the TNC switches on a Ctrl-E
// ModemState values.
constexpr int kModemIdle     = 0;
constexpr int kModemLoggedOn = 1;
constexpr int kModemDialling = 2;
// clang-format on

struct TncState {
    // Settings.
    std::string TncPortName = "COM1:";
    std::string TncInputMode = "TNC";
    float TncBaud = 4800;
    bool TncPresent = false;
    bool ModemRemote = false;
    std::string DevicePortName = "NONE";
    float DeviceBaud = 4800;
    int TncType = kTncPlain;
    int DualBandTnc = kSingleBand;
    bool HfBand = false;
    bool MeteorScatter = false;  // not kept with the settings: off at every start
    std::string AliasHf = "ECHO";
    std::string AliasVhf = "RELAY";
    int HspMode = kHspOff;
    float GpsReadPeriod = 30;
    bool TelNoticeSeen = false;
    std::string TelInfoText;
    // The dial-up information service: the label the operator may answer with, and the number
    // it stands for.
    std::string ServiceLabel = "AVALON";
    std::string ServiceNumber = "555-0142";

    // TNC command state.
    std::string UnprotoPrefix = "UN ZOL844";
    std::string DigiPath = " VIA WIDE";
    std::string TncPath;
    std::string PendingPath;
    float LastTransmitTime = 0;
    // A frame went out and its digipeat has not been looked for yet.
    bool DigipeatAwaited = false;
    std::string Accumulator;  // received and not yet split into lines
    std::string TncLine;

    // Shared port. DTR tells the side in HSP mode; in ESP mode the TNC does not tell, so the
    // side last switched to is remembered here.
    float HspToGpsTime = 0;
    bool HspOnGps = false;

    // The device behind the TNC port, or behind the second device's port, is lost (gone away
    // or never opened); the status line marks it until the device is back.
    bool TncLost = false;
    bool DeviceLost = false;

    int ModemState = kModemIdle;
    float ModemTime = 0;
    bool MayBeConnected = false;  // the terminal was left with Alt-X, without disconnecting
};

}  // namespace transmit
