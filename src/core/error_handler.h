#pragma once
// The one place run-time faults are reported. Device and file faults are shown in the top-right
// area and the program carries on with the next step; anything else stops on a red-framed report
// until the operator resumes or quits.
#include <string_view>

#include "platform/fault.h"

struct Program;

namespace core {

using platform::Fault;

// What the caller does after a fault was reported.
enum class Disposition { ResumeNext, Retry, RestartLoop, EndProgram };

// The whole handler for a numbered error: it counts the error, names file and device faults in
// the top-right corner, sends "EH" in Morse and, for any other number, shows the red report.
Disposition HandleError(Program& p, int number);
Disposition ReportFault(Program& p, Fault fault);
// The red report alone (the last step of HandleError); asks ENTER or Q.
Disposition ReportUnexpected(Program& p, int number);
// The operator's last typed line, which the red report names.
void NoteTypedText(Program& p, std::string_view typed);

}  // namespace core
