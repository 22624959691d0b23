#pragma once
// NTS radiogram traffic: radiograms sent as a series of messages and shown on a radiogram form.
struct Program;

namespace messaging {

// The last record of a radiogram (a text beginning "NS\") was stored as incoming line index:
// the receipt line and the radiogram form follow.
void RadiogramReceived(Program& p, int index);

}  // namespace messaging
