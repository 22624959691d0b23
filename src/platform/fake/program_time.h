#pragma once
// Program time as one running count of seconds, read from the station's clock. The fakes that
// let things happen "later" (scripted keys, recorded tones) measure with it, so that a run
// started just before midnight still counts forward across it.
#include "platform/clock.h"

namespace platform {

// Seconds since 1970-01-01 00:00 of a local date and time.
double RunningSeconds(const DateTime& t);

}  // namespace platform
