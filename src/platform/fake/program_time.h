#pragma once
// Program time as one running count of seconds, read from the station's clock: RunningSeconds,
// which lives with the clock's calendar arithmetic (platform/clock.h).
#include "platform/clock.h"
