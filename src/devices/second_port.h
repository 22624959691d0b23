#pragma once
// The weather station or DF unit on the second port, read from the main loop.
struct Program;

namespace devices {

// Once per main-loop pass: the weather station or DF unit on the second port is read into the
// own station once the read period has passed and enough has arrived (a flood is dropped); a DF
// unit that signals on the TNC port's DSR line is read when it drops DSR, and the own GPS is read
// on the next pass after it raises DSR again.
void SecondPortDeviceStep(Program& p);

}  // namespace devices
