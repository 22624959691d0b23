// DF units are not read yet, and readings are not written into station lines yet. The conversion
// of a typed heading (true, magnetic or relative to the vehicle) is here for every dialog that
// takes one.
#include "devices/df_unit.h"

#include "core/number_text.h"
#include "core/program.h"
#include "transmit/morse.h"
#include "transmit/tnc_control.h"
#include "ui/prompts.h"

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

std::string ConvertHeading(Program& p, std::string_view text) {
    char last = text.empty() ? ' ' : text.back();
    double value = core::Val(text);
    if (last == 'R') {
        if (p.devices.OwnHeading == 0) {
            ui::ShowPrompt(p, "", "Vehicle HEADING is ZERO!  Use INPUT-MY-HEADING to set!");
            transmit::SoundCue(p, 1);
            transmit::WaitSeconds(p, 2);
            value = 0;
        } else {
            value += p.devices.OwnHeading;
        }
    } else if (last == 'M') {
        value += p.devices.MagVariation;
    }
    if (value > 360) value -= 360;
    return core::ZeroPadded(static_cast<float>(value), 3);
}

}  // namespace devices
