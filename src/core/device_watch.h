#pragma once
// Devices that go away and come back. The serial layer keeps a lost port open and tries its
// device again every ten seconds; this is where the station tells the operator: once on the
// prompt row when a device it uses is lost or cannot be opened ("TNC on COM1 lost: reason"),
// once when it is back, with the status line's device field marked meanwhile. A TNC that comes
// back is initialised again. Writes TncState's lost flags.
#include <string>

struct Program;

namespace core {

// Runs at every main-loop pass: retries the lost ports that are due and tells each change.
void WatchDevices(Program& p);
// What the station uses the port for ("TNC", "GPS", ...), empty for a port it does not use.
std::string PortRole(const Program& p, int port);
// Seconds until the serial layer next tries a lost port (a large number when none is lost).
double SecondsUntilDeviceRetry(Program& p);

}  // namespace core
