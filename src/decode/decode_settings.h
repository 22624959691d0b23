#pragma once
// The decoders' settings and counts as the menus and the other subsystems change them: the
// reception filters, the digipeater path limit, the AltNet destination, the game's move counts,
// the count of received lines the channel load is measured by and the hourly counts. Writes
// DecodeState only.
#include <string_view>

struct Program;

namespace decode {

// FILTERS ZoltOnly: only ZOLT packets are decoded.
void AcceptZoltOnly(Program& p);
// FILTERS Other: other packets are decoded too, or again only ZOLT ones.
void ToggleOtherPackets(Program& p);
// Special mode on or off; switching it on also decodes only ZOLT packets.
void ToggleSpecialMode(Program& p);
// The filters on or off: junk packets, HF gateways, and the position filter (a move of 30 ft
// and every weather or DF report make a track point).
void ToggleJunkFilter(Program& p);
void TogglePositionFilter(Program& p);
void ToggleHfGateFilter(Program& p);
// Placing stations without a position near their digipeater off or on.
void ToggleVicinityPlacement(Program& p);
// The master station relays packets that name its alias, or relays none.
void ToggleMasterRelay(Program& p);
// The longest digipeater path a decoded packet may carry (21 to 38 grow by one each hour).
void LimitDigiPath(Program& p, float length);
// The station table is full: a self-adjusting path limit (23 to 40) shrinks by 3 %, so that
// fewer far stations are taken.
void TightenPathLimit(Program& p);
// The AltNet destination: own frames go to it and packets to it are our net's (empty: none).
void UseAltNetAddress(Program& p, std::string_view address);
// The game on or off; a new game counts both sides' moves from 0.
void ToggleGame(Program& p);
// The own station made a game move; returns its move number.
int CountOwnMove(Program& p);
// The channel load was measured: the count of received lines starts again from 0.
void RestartPacketCount(Program& p);
// A new hour: a self-adjusting path limit (21 to 38) grows by one and the TNC identifications
// of the hour are counted from 0.
void StartNewHour(Program& p);

}  // namespace decode
