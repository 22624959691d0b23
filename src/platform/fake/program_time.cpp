// The running seconds count of a local date and time.
#include "platform/fake/program_time.h"

namespace platform {

double RunningSeconds(const DateTime& t) {
    const double days = static_cast<double>(DaysFromCivil(t.year, t.month, t.day));
    return days * 86400.0 + t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction;
}

}  // namespace platform
