// Log files are not written yet.
#include "files/logs_history.h"

#include "core/program.h"

namespace files {

void SaveLog(Program& p) { (void)p; }

}  // namespace files
