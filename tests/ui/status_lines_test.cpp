// The status line and the control line as text, for sets of settings that exercise every field:
// the device field's order and upper-casing, "| OFF ", the rates field's later-wins rule, the
// alternates, HF and VHF, and the path's cut.
#include "ui/status_lines.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/number_text.h"
#include "ui/message_areas.h"
#include "ui/ui_station.h"

namespace ui::testing {
namespace {

// The table tests build a station of their own for each case; only the drawing test uses the one
// this fixture inherits.
class StatusLines : public UiStation {};

TEST_F(StatusLines, TheStatusLineField) {
    using Setup = std::function<void(Program&)>;
    // The setup runs on top of the defaults, so whatever differs from the first case's row is the
    // effect of the lines in that setup.
    struct Case {
        const char* legend;
        Setup setup;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"defaults", [](Program&) {},
         "     | TNC | 4800-5  | 20|filtrs| 30/540|BEEP|MYA RELAY| 0| 0| 0      |ZOL "},
        {"an AEA with a GPS: upper-cased, sentences, the later rates note wins, HF alias",
         [](Program& q) {
             q.tnc.TncType = -1;
             q.devices.GpsEnabled = true;
             q.devices.GpsSentenceChoice = 7;
             q.ui.ScreenSaverSetting = true;
             // The third field has room for one text: the elevation shows as "AGL= 350" although
             // the screen saver is on and daylight saving is set too.
             q.devices.StationElevation = 350;
             q.core.DaylightSaving = true;
             q.devices.WxLogOn = true;
             q.decode.JunkFilter = true;
             q.devices.DgpsRelay = true;
             q.tnc.HfBand = true;
             q.tnc.GpsReadPeriod = 5;
             q.transmit.DeviceXmtPeriod = 180;
             q.devices.DfPortMode = 55;
             // The three alternates share 14 columns, each a name followed by its number in two
             // places. "RW50", "W325" and "T3 5" with the two bars between them fill those columns
             // exactly.
             q.paths.Alternates[1] = {"RW", 50};
             q.paths.Alternates[2] = {"W3", 25};
             q.paths.Alternates[3] = {"T3", 5};
             q.maps.mapListExtension = "EAS";
         },
         " DFS | GPS | AGL= 350|LogW|GGA| JUNK | 5/180|DGPS|MYA ECHO |RW50|W325|T3 5|EAS "},
        {"GPS off in place of a Davis weather station",
         [](Program& q) {
             q.devices.WxStationKind = -4;
             q.devices.GpsOff = true;
             // Lock and redraw compete for the same field, and LOCKED is the one expected; the
             // last case shows REDRAW when the lock is off.
             q.ui.ScreenLock = true;
             q.maps.RedrawOn = true;
         },
         "     | OFF | LOCKED  | 20|filtrs| 30/540|BEEP|MYA RELAY| 0| 0| 0      |ZOL "},
        {"a Davis, upper-cased for the second port; DST; beeps off; RMC and the HF gate",
         [](Program& q) {
             q.devices.WxStationKind = -4;
             // Daylight saving adds the D in "4800-5D"; the -5 before it is the time zone the loop
             // sets.
             q.core.DaylightSaving = true;
             q.morse.BeepsOff = true;
             q.devices.SinglePortMode = 99;
             q.devices.GpsSentenceChoice = -7;
             q.decode.HfGateFilter = true;
             q.devices.DfPortMode = 66;
         },
         " DFj | MY$ | 4800-5D | 20|GFL|filtrs| 30/540|beep|MYA RELAY| 0| 0| 0      |ZOL "},
        {"the later devices win: modem over NMEA output over streets; a long alternate is cut",
         [](Program& q) {
             q.devices.StreetsMode = true;
             q.devices.NmeaOutput = true;
             q.tnc.ModemRemote = true;
             q.tnc.TncType = 8;
             q.maps.RedrawOn = true;
             // The name is kept whole and only the last two digits of 100 remain, giving
             // "WIDEPATH00". With a bar that takes 11 of the 14 columns, so "XX10" is cut to "XX1"
             // and the third alternate vanishes.
             q.paths.Alternates[1] = {"WIDEPATH", 100};
             q.paths.Alternates[2] = {"XX", 10};
             // The extension field is four columns wide: "LONGER" is cut to "LONG", while the
             // default "ZOL" is padded with a blank.
             q.maps.mapListExtension = "LONGER";
         },
         "     |MODEM| REDRAW  | 20|filtrs| 30/540|BEEP|MYA RELAY|WIDEPATH00|XX1|LONG"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // All cases share one expectation, so the legend in the trace is what tells which of them
        // failed.
        SCOPED_TRACE(c.legend);
        // A new station for each case keeps the switches set by one case from leaking into the
        // next.
        testing_support::TestStation fresh;
        Program& q = fresh.program();
        // The defaults must come before the setup, or they would overwrite what the case has just
        // set.
        files::ApplySettingDefaults(q);
        q.core.TimeZone = -5;
        c.setup(q);
        EXPECT_EQ(StatusLineText(q), c.expected);
    }
}

TEST_F(StatusLines, TheControlLine) {
    using Setup = std::function<void(Program&)>;
    struct Case {
        const char* legend;
        Setup setup;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"defaults", [](Program&) {},
         " XMT | log |UP|...|DR| cw |PFL| ZOLT |   VHF |FADE|VIA WIDE                    "},
        {"every switch the other way; no TNC clears XMT; VedEvi in place of the path",
         [](Program& q) {
             // This case overrides the TNC that the loop marks as present, and it is the one that
             // reaches the XmtEnabled check at the end of the loop.
             q.tnc.TncPresent = false;
             q.transmit.QrtMode = true;
             q.transmit.UplinkEnabled = false;
             q.transmit.CompressedFormat = -1;
             q.display.DeadReckoning = false;
             q.transmit.FreqMode = true;
             q.decode.PosFilter = true;
             q.decode.SpecialMode = true;
             q.transmit.DoubleSend = true;
             q.tnc.HfBand = true;
             q.display.FadeTime = 0;
             q.transmit.VedEviMode = true;
         },
         " xmt | QRT |up|CMP|dr|FREQ|pfl|*SPCL*| 2*HF  |fade|ON VEDEVI                   "},
        {"log and CW on; space mode shows OTHR even with ZOLT only; a long path is cut",
         [](Program& q) {
             q.files.LogOn = true;
             q.morse.CwEnabled = true;
             // ZoltOnly is left at its default here, and still the field reads OTHR, just as in
             // the next case, where ZoltOnly is switched off.
             q.transmit.SpaceMode = true;
             // The leading blank is not shown, and the path is cut after 28 characters, which is
             // right behind the third comma.
             q.tnc.DigiPath = " VIA WIDE1-1,WIDE2-2,WIDE3-3,WIDE4-4";
         },
         " XMT | LOG |UP|...|DR| CW |PFL| OTHR |   VHF |FADE|VIA WIDE1-1,WIDE2-2,WIDE3-3,"},
        {"other protocols", [](Program& q) { q.decode.ZoltOnly = false; },
         " XMT | log |UP|...|DR| cw |PFL| OTHR |   VHF |FADE|VIA WIDE                    "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        testing_support::TestStation fresh;
        Program& q = fresh.program();
        files::ApplySettingDefaults(q);
        // Set before the setup so that a case can still take the TNC away; without a TNC the row
        // would show a small "xmt".
        q.tnc.TncPresent = true;
        c.setup(q);
        EXPECT_EQ(ControlLineText(q), c.expected);
        // Building the text also changes the program: it clears XmtEnabled when there is no TNC.
        // The flag is therefore checked after the call to ControlLineText, not before.
        if (!q.tnc.TncPresent) {
            EXPECT_FALSE(q.transmit.XmtEnabled);
        }
    }
}

TEST_F(StatusLines, TheTwoRowsAtTheFootBoxedInLightRed) {
    ShowStatusLine(p);
    EXPECT_EQ(Row(41).substr(0, 12), "     | TNC |");
    EXPECT_EQ(Row(42).substr(0, 8), " XMT | l");
    // Text rows count from 1 and are 8 pixels high, so row 41 covers pixel rows 320 to 327 and the
    // box's upper edge lies on 319.
    int top = 40 * 8 - 1;  // above row 41: the last pixel row of row 40
    EXPECT_EQ(p.screen.Point(0, top), 12);
    // 319 + 16 = 335 is the last pixel row of row 42, so one box encloses both rows.
    EXPECT_EQ(p.screen.Point(639, top + 16), 12);
    // Nothing is drawn on the text-only screen.
    p.core.TextScreenOn = true;
    // QRT mode would turn "log" into "QRT" if the row were drawn again; the old text still being
    // there proves that nothing was.
    p.transmit.QrtMode = true;
    ShowStatusLine(p);
    EXPECT_EQ(Row(42).substr(0, 12), " XMT | log |");
}

// The 8-pixel font's letters begin on the first pixel row of their cell and leave the last one
// blank: a box around a text row runs along the row above, so that no letter loses its top
// (a boxed "TNC" read "|NC", "NOCALL" read "NUCALL").
TEST(BoxedText, KeepsTheTopsOfItsLetters) {
    testing_support::TestStationOptions withFonts;
    // The check reads single pixels of a letter, so the station needs real glyphs.
    withFonts.fonts = true;
    testing_support::TestStation station(withFonts);
    Program& p = station.program();
    files::ApplySettingDefaults(p);
    int row = p.core.TextRows - 1;
    // The leading blank puts the T in the second character cell, which starts at pixel column 8;
    // column 8 + 2 lies on its bar.
    ShowPromptLine(p, " TNC", 14);
    int top = RowTop(p, row);
    EXPECT_EQ(p.screen.Point(8 + 2, top), 15) << "the bar of the T";
    EXPECT_EQ(p.screen.Point(8 + 2, top - 1), 14) << "the box above it";
    // The lower edge may run inside the cell because the font leaves its last pixel row, top + 7,
    // empty.
    EXPECT_EQ(p.screen.Point(639, top + 7), 14) << "and below, in the row's blank last line";
}

}  // namespace
}  // namespace ui::testing
