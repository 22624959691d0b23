#pragma once
// State of the serial side: which ports lead to the TNC and the second device, the TNC's type
// and aliases, the path last written to it, the receive accumulator shared by monitor lines and
// command answers, and the shared-port and modem bookkeeping.
#include <string>

namespace transmit {

struct TncState {
    // Settings.
    std::string TncPortName = "COM1:";
    std::string TncInputMode = "TNC";
    float TncBaud = 4800;
    bool TncPresent = false;
    bool ModemRemote = false;
    std::string DevicePortName = "NONE";
    float DeviceBaud = 4800;
    int TncType = 0;
    int DualBandTnc = 0;
    bool HfBand = false;
    bool MeteorScatter = false;
    std::string AliasHf = "ECHO";
    std::string AliasVhf = "RELAY";
    int HspMode = 0;
    float GpsReadPeriod = 30;
    bool TelNoticeSeen = false;
    std::string TelInfoText;

    // TNC command state.
    std::string UnprotoPrefix = "UN ZOL844";
    std::string DigiPath = " VIA WIDE";
    std::string TncPath;
    std::string PendingPath;
    float LastTransmitTime = 0;
    std::string Accumulator;  // received and not yet split into lines
    std::string TncLine;
    float HspToGpsTime = 0;
    int ModemState = 0;
    float ModemTime = 0;
    bool MayBeConnected = false;
};

}  // namespace transmit
