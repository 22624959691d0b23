// The error handler. Device and file faults are named in the top-right corner and the program
// carries on; an unexpected failure stops on a red-framed report that names the line being
// decoded, the operator's last command text and the step in progress, until the operator
// resumes or quits.
#include "core/error_handler.h"

#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "devices/nmea_gps.h"
#include "transmit/morse.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace core {

namespace {

// Writes nothing while a text screen is up. Elsewhere the text is padded to 20 columns, 61 to 80,
// so a short notice blanks what a longer one left there.
void PrintAtCorner(Program& p, std::string_view text) {
    if (p.core.TextScreenOn) return;
    p.screen.Print(1, 61, PadRight(text, 20), Colour::White);
}

}  // namespace

// Zero returns at once and is not counted; any other number is recorded and counted before it is
// sorted. HandledPass acts only on EndProgram: after any other answer the loop simply goes on to
// its next pass.
Disposition HandleError(Program& p, int n) {
    if (n == 0) return Disposition::ResumeNext;
    p.core.LastError = n;
    p.core.ErrorCount += 1;
    const auto fault = static_cast<Fault>(n);
    // This fault and the buffer overflow return before the Morse cue, so they make no sound.
    if (fault == Fault::DeviceIo) {
        PrintAtCorner(p, "I/O-glitch-");
        return Disposition::Retry;
    }
    if (fault == Fault::CommBufferOverflow) {
        // With a GPS enabled the overflow is counted but not shown.
        if (!p.devices.GpsEnabled) PrintAtCorner(p, "Comm-buffer-overflow");
        if (p.core.ProcessingStep == "TNCcomms") p.core.ProcessingStep.clear();
        return Disposition::ResumeNext;
    }
    // Every fault that gets this far is heard, even InputPastEnd, which prints nothing.
    transmit::SendMorse(p, "EH");
    const std::string& file = p.core.CurrentFileName;
    // 24 to 27: the device time-out, the device faults and the printer out of paper.
    if (n >= 24 && n <= 27) {
        PrintAtCorner(p, "*DEVICE FAULT* ");
        return Disposition::ResumeNext;
    }
    switch (fault) {
        case Fault::FileNotFound:
            PrintAtCorner(p, file + "NotFnd");
            return Disposition::ResumeNext;
        case Fault::BadFileNumber:
            PrintAtCorner(p, file + "-Bad #");
            return Disposition::ResumeNext;
        case Fault::BadFileName:
            PrintAtCorner(p, file + "BadNme");
            return Disposition::ResumeNext;
        case Fault::DiskFull:
            PrintAtCorner(p, file + "DskFul");
            return Disposition::ResumeNext;
        case Fault::PermissionDenied:
            PrintAtCorner(p, file + "NoAccs");
            return Disposition::ResumeNext;
        case Fault::InputPastEnd:
            return Disposition::ResumeNext;
        case Fault::PathNotFound:
            p.screen.Print(1, 61, "ERROR! Check your ZOLT SUBDIRECTORIES", Colour::White);
            return Disposition::ResumeNext;
        default:
            break;
    }
    return ReportUnexpected(p, n);
}

Disposition ReportFault(Program& p, Fault fault) {
    return HandleError(p, platform::FaultNumber(fault));
}

// Blocks in ReadLine until the operator answers. It sets LastError itself but leaves ErrorCount to
// HandleError.
Disposition ReportUnexpected(Program& p, int number) {
    p.core.LastError = number;
    if (number == 2) p.screen.Print(1, 61, "SYNTAX-error", Colour::White);
    p.screen.Print(2, 1, "***", Colour::White);
    int h = p.screen.CellHeight();
    // With 8-pixel cells the frame spans y 80 to 135, text rows 11 to 17, which encloses the
    // report lines from row 13 on.
    p.screen.Box(0, 10 * h, 639, 17 * h - 1, Colour::LightRed);
    int row = 13;
    // Error 7 prints one line, so the question lands on row 14; otherwise three lines push it to
    // row 16.
    if (number == 7) {
        p.screen.Print(row++, 2, "OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...", Colour::White);
    } else {
        p.screen.Print(row++, 2, PadRight("A$:" + p.decode.MonitorLine, 78), Colour::White);
        p.screen.Print(row++, 2, PadRight("C$:" + p.core.CurrentCommandText, 78), Colour::White);
        std::string step(p.core.ProcessingStep.View());
        p.screen.Print(row++, 2, PadRight("ES$" + step, 78), Colour::White);
        devices::ForgetPositionSentence(p);
    }
    std::string text =
        "ERROR" + Str(number) + " See TROUBLE.TXT.  Hit ENTER to resume or Q to Quit";
    p.screen.Print(row, 2, PadRight(text, 78), Colour::White);
    // The question starts in column 2 and ends at size + 1, so size + 3 leaves one blank before
    // the answer.
    std::string answer = ui::ReadLine(p, row, static_cast<int>(text.size()) + 3);
    // Leading blanks and case are ignored, and only the first letter counts; a bare ENTER resumes.
    if (UpperCase(TrimLeft(answer)).rfind('Q', 0) == 0) return Disposition::EndProgram;
    p.core.LastError = 0;
    // Back to the default name, so that a later fault is not blamed on the old file.
    p.core.CurrentFileName = "COMM";
    return Disposition::RestartLoop;
}

void NoteTypedText(Program& p, std::string_view typed) {
    p.core.CurrentCommandText = typed;
}

}  // namespace core
