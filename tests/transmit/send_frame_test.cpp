// SendFrame's bytes and warnings, and the duty-cycle displays of the transmit side: the status
// box, the mode line and the channel-load meter.
#include <gtest/gtest.h>

#include <memory>

#include "core/number_text.h"
#include "transmit/transmit_fixture.h"
#include "transmit/transmit_scheduler.h"
#include "ui/message_areas.h"

namespace transmit::testing {
namespace {

// Checks what the transmit side writes to the port and to the screen, with the fixture's program,
// clock, speaker and byte queue as shared state. A frame goes through SendFrame, which looks at
// the path, may draw a warning, and writes the bytes to the queued port. The display tests set
// times and flags in the program, run one step or text function, and read the result back as text
// rows or pixel colours. Times are set relative to p.Now(), so no test has to wait.
class Frames : public TransmitStation {};

// GATE as the first hop is accepted on both bands. On single-band VHF it is warned about as the
// second hop, while a dual-band TNC lets the second hop pass and is warned about the fifth. ECHO
// matters on HF alone.
TEST_F(Frames, PathWarningsByBandAndPath) {
    struct Case {
        const char* legend;
        const char* path;
        bool hf;
        int dualBand;
        const char* firstLine;  // empty: no warning
    };
    // clang-format off
    const Case cases[] = {
        {"echo on HF",           " VIA ECHO",            true,  0,
         " You have ECHO in your HF path!  Every packet from "},
        {"a digipeater on HF",   " VIA RELAY,GATE,WIDE", true,  0,
         " Do you really need to digipeat on HF?.  This cuts "},
        {"gate first on HF",     " VIA GATE,WIDE",       true,  0, ""},
        {"plain HF",             "",                     true,  0, ""},
        {"gate later on VHF",    " VIA WIDE,GATE,WIDE",  false, 0,
         " You have GATE in your VHF path!  This is bad!  HF "},
        {"gate first on VHF",    " VIA GATE,WIDE",       false, 0, ""},
        {"dual band, gate at 10", " VIA WIDE,GATE,WIDE", false, 1, ""},
        {"dual band, gate at 23", " VIA WIDE,WIDE,WIDE,WIDE,GATE,X", false, 1,
         " You have GATE in your VHF path!  This is bad!  HF "},
        {"echo on VHF",          " VIA ECHO",            false, 0, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        p.tnc.DigiPath = c.path;
        p.tnc.HfBand = c.hf;
        p.tnc.DualBandTnc = c.dualBand;
        auto warning = PathWarning(p);
        if (*c.firstLine == '\0') {
            EXPECT_TRUE(warning.empty());
        } else {
            // An ASSERT, because front() on an empty warning would be undefined behaviour.
            ASSERT_FALSE(warning.empty());
            EXPECT_EQ(warning.front(), c.firstLine);
        }
    }
}

TEST_F(Frames, AnOwnReportOnADangerousPathIsWarnedAboutAndSentAnyway) {
    auto& queue = UseQueue();
    p.tnc.HfBand = true;
    p.tnc.DigiPath = " VIA ECHO";
    // The report goes out although the path is warned about: the warning informs the operator and
    // does not hold the frame back. The blanks at the end are cut before the carriage return is
    // added.
    SendFrame(p, kOwnReport, "=3900.00N/07700.00W-Home   ");
    EXPECT_EQ(queue.TakeSent(), "=3900.00N/07700.00W-Home\r") << "trailing blanks go";
    const std::string first = " You have ECHO in your HF path!  Every packet from ";
    const std::string last = " Nationwide!   This is BAD!    PLEASE RE-CONSIDER! ";
    EXPECT_EQ(Row(7).substr(16, first.size()), first);
    EXPECT_EQ(Row(9).substr(16, last.size()), last);
    int cell = p.screen.CellHeight();
    // Samples the box rather than its text: x = 121 is 7 pixels left of text column 16, which
    // starts at 128, and y is half a row above row 7.
    EXPECT_EQ(p.screen.Point(121, static_cast<int>(5.5 * cell) + 1), 12) << "light-red box";
    // "?" in Morse after the 3000 Hz send cue: dot dot dash dash dot dot.
    std::vector<double> tones;
    // Keeps the 800 Hz tones, so the 3000 Hz cue does not get into the Morse pattern. A dash, 2.25
    // ticks, is three dots of 0.75.
    for (const auto& tone : speaker.Tones()) {
        if (tone.hz == 800) tones.push_back(tone.ticks);
    }
    EXPECT_EQ(tones, (std::vector<double>{0.75, 0.75, 2.25, 2.25, 0.75, 0.75}));
    EXPECT_EQ(Row(1).substr(60, 15), "Sending to TNC ");

    // A plain frame on the same path is not warned about.
    p.screen.Clear();
    // The screen was cleared just before, so a blank row 7 shows that this call drew no box,
    // rather than that the old one was overwritten.
    SendFrame(p, kPlainFrame, "Ping! CQ");
    EXPECT_EQ(Row(7), std::string(80, ' '));
}

// A double send writes the frame, switches a dual-band TNC to the other band, writes the frame
// again and switches back. On VHF with a KAM that is X, ~a, X, |A; on HF the two switch commands
// swap places, so the TNC ends on the band it started on. The PK-900 has |0 where the KAM has ~a.
// Kinds 2 and 3 are doubled, kind 1 is not.
TEST_F(Frames, BytesWrittenForEachMode) {
    struct Case {
        const char* legend;
        int kind;
        bool vedEvi, doubleSend, hf;
        int dualBand;
        const char* bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"plain",                      2, false, false, false, 0, "X\r"},
        {"VedEvi header",              2, true,  false, false, 0,
         "N0DEMO>ZOLZIP,VURAZ:X\r"},
        {"double, VHF, KAM",           2, false, true,  false, 1, "X\r~aX\r|A"},
        {"double, HF, KAM",            3, false, true,  true,  1, "X\r|AX\r~a"},
        {"double, VHF, PK-900",        2, false, true,  false, 2, "X\r|0X\r|A"},
        {"double, HF, PK-900",         2, false, true,  true,  2, "X\r|AX\r|0"},
        {"a plain frame goes once",    1, false, true,  false, 1, "X\r"},
    };
    // clang-format on
    auto& queue = UseQueue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        p.transmit.VedEviMode = c.vedEvi;
        p.transmit.DoubleSend = c.doubleSend;
        p.tnc.HfBand = c.hf;
        p.tnc.DualBandTnc = c.dualBand;
        p.tnc.DigiPath = "";
        // With an empty path neither band gives a warning, so the cases differ in their bytes
        // alone.
        SendFrame(p, c.kind, "X");
        // TakeSent also empties the queue, so the next case starts from nothing.
        EXPECT_EQ(queue.TakeSent(), c.bytes);
        EXPECT_FLOAT_EQ(p.tnc.LastTransmitTime, p.Now());
    }
}

TEST_F(Frames, StatusBoxCountdowns) {
    float now = p.Now();
    p.transmit.NextStatusTime = now + 12.5f;
    p.transmit.NextPositionTime = now + 5;
    // The 12.5 s left show as 12, and a one-digit count is padded to two characters, which gives
    // the blank after P5.
    EXPECT_EQ(CountdownText(p), "ToGo:S12 P5 ");
    p.transmit.XmtEnabled = false;
    p.transmit.ObjectsScheduled = true;
    p.transmit.NextObjectTime = now + 700;
    p.transmit.MessagesPending = true;
    p.transmit.NextMessageTime = now - 3;
    // 700 s left are 11 whole minutes, shown as '1, and a time already past shows as two dashes.
    // OFF! replaces ToGo: when XmtEnabled is false.
    EXPECT_EQ(CountdownText(p), "OFF! S12 P5  O'1 M--");
    p.tnc.TncPresent = false;
    // Without a TNC the prefix goes altogether, while the countdowns themselves stay.
    EXPECT_EQ(CountdownText(p), "S12 P5  O'1 M--");
}

TEST_F(Frames, TheClockAndTheZuluStampOfTheListPages) {
    clock.SetTime(14, 25, 0);
    // Refreshes the texts after the clock was set by hand, so that the pass below has 14:25 to
    // show.
    core::UpdateClockTexts(p);
    p.core.DisplayMode = "POS";
    PerPassChecks(p);
    EXPECT_EQ(Row(1).substr(55, 5), "1425 ");
    EXPECT_EQ(Row(4).substr(11, 7), "151425z");
    p.core.PcClockZulu = true;
    p.core.DisplayMode = "LSL";
    PerPassChecks(p);
    // PcClockZulu changes the blank after the time into a z. The stamp reads the same on both
    // pages but sits at offset 11 on POS and 18 on LSL.
    EXPECT_EQ(Row(1).substr(55, 5), "1425z");
    EXPECT_EQ(Row(4).substr(18, 7), "151425z");
}

// PrintMode is a set of bits: 1 + 4 + 64 lists three kinds. The bulletins come with a leading
// blank and the later kinds with a leading comma, so mode 2 alone reads "PRINT,Msgs". Where two
// other modes are on, the later check replaces the text of the earlier one.
TEST_F(Frames, ModeLine) {
    struct Case {
        const char* legend;
        void (*set)(Program&);
        const char* shown;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing to say",   [](Program&) {},                                   ""},
        {"printing",         [](Program& q) { q.ui.PrintMode = 1 + 4 + 64; },
         "PRINT Blns,Obj,Pos"},
        {"printing no bulletins", [](Program& q) { q.ui.PrintMode = 2; },       "PRINT,Msgs"},
        {"vicinity off",     [](Program& q) { q.decode.VicinityOff = true; },    " Mode is set to  VcntyOFF"},
        {"later ones win",   [](Program& q) { q.decode.VicinityOff = true; q.transmit.VedEviMode = true; },
         " Mode is set to  VedEvi"},
        {"space success",    [](Program& q) { q.transmit.SpaceMode = true; q.core.OwnDigipeated = true; },
         " Mode is set to  SUCCESS"},
        {"auto space",       [](Program& q) { q.transmit.AutoSpace = true; },   " Mode is set to  AUTO!"},
        {"grid square",      [](Program& q) { q.transmit.GridSquareFormat = true; },
         " Mode is set to  GS=FM19ma"},
        {"altnet",           [](Program& q) { q.decode.AltNetAddress = "NETX"; }, " Mode is set to  NETX"},
        {"meteor scatter",   [](Program& q) { q.tnc.MeteorScatter = true; q.transmit.MscatSector = 3;
                                              q.transmit.MscatDutyCycle = 25; },
         "MScat Sectr 3 25% Secs 07"},
    };
    // clang-format on
    clock.SetTime(14, 0, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // A new Program per case, so that a flag set by one case cannot show up in the next. It
        // shares the platform and thereby the clock, whose 7 seconds appear in the meteor scatter
        // text.
        auto fresh = std::make_unique<Program>(platform);
        fresh->stations.lines[0] = p.stations.lines[0];
        c.set(*fresh);
        EXPECT_EQ(ModeLineText(*fresh), c.shown);
    }
}

// The percentages follow lines * 200 / seconds, cut to a whole number: 5 lines in 15 s give 66.7,
// shown as 66, and 30 lines give 400. The colour rises with the load, from 10 through 14 to 12.
TEST_F(Frames, ChannelLoadMeter) {
    struct Case {
        long lines;
        float seconds;
        const char* shown;  // empty: nothing shown
        int colour;
    };
    // clang-format off
    const Case cases[] = {
        {30,  15, " Channel Load 400%", 12},  // no upper bound
        {5,   15, " Channel Load 66%",  14},
        {4,   15, " Channel Load 53%",  10},
        {2,   15, "",                    0},  // 26 % is not worth a box
        {300, 700, "",                   0},  // a window of 600 s or more only restarts
    };
    // clang-format on
    int row = p.core.TextRows - 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Removes the box of the case before, which would otherwise make the cases that show
        // nothing fail.
        p.screen.Clear();
        p.decode.PacketTotal = c.lines;
        p.transmit.LoadWindowStart = p.Now() - c.seconds;
        ChannelLoadStep(p);
        std::string shown(c.shown);
        EXPECT_EQ(Row(row).substr(61, 19), core::PadRight(shown, 19));
        if (!shown.empty()) {
            // The sampled pixel is x = 487, one to the left of the text that starts at column 61,
            // so it tests the box and not a letter.
            EXPECT_EQ(p.screen.Point(61 * 8 - 1, ui::RowTop(p, row)), c.colour);
        }
        // The count and the window start again on every path, also when nothing was shown.
        EXPECT_EQ(p.decode.PacketTotal, 0);
        EXPECT_FLOAT_EQ(p.transmit.LoadWindowStart, p.Now());
    }
}

// The screen is deliberately not cleared between the two steps. " Channel Load 400%" is one
// character longer than the 66% text, so drawing over it without blanking would leave a second
// percent sign.
TEST_F(Frames, AShorterLoadFigureLeavesNothingOfTheLongerOneBefore) {
    int row = p.core.TextRows - 2;
    p.decode.PacketTotal = 30;
    p.transmit.LoadWindowStart = p.Now() - 15;
    ChannelLoadStep(p);
    p.decode.PacketTotal = 5;
    p.transmit.LoadWindowStart = p.Now() - 15;
    ChannelLoadStep(p);
    EXPECT_EQ(Row(row).substr(61, 19), core::PadRight(" Channel Load 66%", 19));
}

TEST_F(Frames, AWatchedStationRestartsTheStatusSoonWithAutospace) {
    p.transmit.AutoSpace = true;
    p.core.WatchHeardTime = p.Now() - 3;
    // A hearing 3 s ago drops the status interval to 4 and puts the next status within 15 s.
    // Resetting WatchHeardTime to 0 uses the hearing up, so one hearing acts once.
    AutoSpaceStep(p);
    EXPECT_FLOAT_EQ(p.transmit.StatusInterval, 4);
    EXPECT_GE(p.transmit.NextStatusTime, p.Now());
    EXPECT_LT(p.transmit.NextStatusTime, p.Now() + 15);
    EXPECT_EQ(p.core.WatchHeardTime, 0);

    // Once the own packet was digipeated, a watched station changes nothing.
    p.transmit.StatusInterval = 300;
    p.core.OwnDigipeated = true;
    p.core.OwnDigipeatedTime = p.Now();
    // Set again because the first call cleared it; otherwise the interval of 300 would survive for
    // lack of a hearing and not because of the digipeat.
    p.core.WatchHeardTime = p.Now() - 3;
    AutoSpaceStep(p);
    EXPECT_FLOAT_EQ(p.transmit.StatusInterval, 300);
}

// The limit is 7200 s, bracketed here by 7000 and 7300. Cancelling replaces the comment part of
// the own station line and sets BeamHeadingTime to 0.
TEST_F(Frames, ABeamHeadingIsCanceledAfterTwoHours) {
    p.transmit.BeamHeadingTime = p.Now() - 7000;
    BeamHeadingTimeout(p);
    EXPECT_EQ(p.stations.lines[0].Get(core::Columns{38, 41}), "Home");
    p.transmit.BeamHeadingTime = p.Now() - 7300;
    BeamHeadingTimeout(p);
    // Offset 37 is the same place as column 38 above, since Columns counts from 1 and substr from
    // 0.
    EXPECT_EQ(std::string(p.stations.lines[0].Trimmed().substr(37)),
              "Beam heading canceled after 2 hours");
    EXPECT_EQ(p.transmit.BeamHeadingTime, 0);
}

}  // namespace
}  // namespace transmit::testing
