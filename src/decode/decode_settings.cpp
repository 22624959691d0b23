// The decoders' settings and counts as the menus and the other subsystems change them (see the
// header). Each operation writes DecodeState only; what the change means for the screen or the
// TNC stays with the caller.
#include "decode/decode_settings.h"

#include <string>

#include "core/program.h"

namespace decode {

void AcceptZoltOnly(Program& p) {
    p.decode.ZoltOnly = true;
}

void ToggleOtherPackets(Program& p) {
    p.decode.ZoltOnly = !p.decode.ZoltOnly;
}

void ToggleSpecialMode(Program& p) {
    auto& d = p.decode;
    d.SpecialMode = !d.SpecialMode;
    if (d.SpecialMode) d.ZoltOnly = true;
}

void ToggleJunkFilter(Program& p) {
    p.decode.JunkFilter = !p.decode.JunkFilter;
}

void TogglePositionFilter(Program& p) {
    p.decode.PosFilter = !p.decode.PosFilter;
}

void ToggleHfGateFilter(Program& p) {
    p.decode.HfGateFilter = !p.decode.HfGateFilter;
}

void ToggleVicinityPlacement(Program& p) {
    p.decode.VicinityOff = !p.decode.VicinityOff;
}

void ToggleMasterRelay(Program& p) {
    auto& alias = p.decode.RelayAlias;
    alias = alias.empty() ? "VURAZ" : "";
}

void LimitDigiPath(Program& p, float length) {
    p.decode.PathLimit = length;
}

void TightenPathLimit(Program& p) {
    float& limit = p.decode.PathLimit;
    if (limit > 22 && limit < 41) limit *= 0.97f;
}

void UseAltNetAddress(Program& p, std::string_view address) {
    p.decode.AltNetAddress = std::string(address);
}

void ToggleGame(Program& p) {
    auto& d = p.decode;
    d.GameActive = !d.GameActive;
    if (d.GameActive) {
        d.MyMove = 0;
        d.HisMove = 0;
    }
}

int CountOwnMove(Program& p) {
    p.decode.MyMove += 1;
    return p.decode.MyMove;
}

void RestartPacketCount(Program& p) {
    p.decode.PacketTotal = 0;
}

void StartNewHour(Program& p) {
    float& limit = p.decode.PathLimit;
    if (limit > 20 && limit < 39) limit += 1;
    p.decode.TncIdCount = 0;
}

}  // namespace decode
