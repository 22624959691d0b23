// DF units are not read yet.
#include "devices/df_unit.h"

#include "core/program.h"

namespace devices {

void ReadDfUnit(Program& p, DfSource source) {
    (void)p;
    (void)source;
}

}  // namespace devices
