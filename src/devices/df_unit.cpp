// DF units are not read yet, and readings are not written into station lines yet.
#include "devices/df_unit.h"

#include "core/program.h"

namespace devices {

void ReadDfUnit(Program& p, DfSource source) {
    (void)p;
    (void)source;
}

void DfReportText(Program& p, float bearing, int hits, float quality, std::string_view tag,
                  core::StationLine& line) {
    (void)p;
    (void)bearing;
    (void)hits;
    (void)quality;
    (void)tag;
    (void)line;
}

}  // namespace devices
