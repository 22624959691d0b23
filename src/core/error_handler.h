#pragma once
// The one place run-time faults are reported. Device and file faults are shown in the top-right
// area and the program carries on with the next step; anything else stops on a red-framed report
// until the operator resumes or quits.
#include "platform/fault.h"

struct Program;

namespace core {

using platform::Fault;

// What the caller does after a fault was reported.
enum class Disposition { ResumeNext, Retry, RestartLoop, EndProgram };

Disposition ReportFault(Program& p, Fault fault);
// The red report for an unexpected failure; asks ENTER or Q.
Disposition ReportUnexpected(Program& p, int number);

}  // namespace core
