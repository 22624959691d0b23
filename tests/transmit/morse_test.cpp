// Morse cues and sound patterns, as the recording speaker hears them.
#include "transmit/morse.h"

#include <gtest/gtest.h>

#include "support/test_program.h"
#include "ui/key_dispatcher.h"

namespace transmit {
namespace {

using testing_support::TestStation;

// The tones as "hz:ticks" items, pauses written as "-:ticks".
std::vector<std::string> Heard(TestStation& t) {
    std::vector<std::string> out;
    for (const auto& tone : t.speaker().Tones()) {
        char buf[48];
        // A tone at or above kSilentHz stands for a pause, so its pitch is dropped and only its
        // length is compared.
        if (tone.hz >= platform::kSilentHz) {
            std::snprintf(buf, sizeof buf, "-:%.2f", tone.ticks);
        } else {
            std::snprintf(buf, sizeof buf, "%.0f:%.2f", tone.hz, tone.ticks);
        }
        out.emplace_back(buf);
    }
    return out;
}

// Lookup ignores case, and a character without a pattern gives an empty string. A space is
// different: its three blanks are elements that are timed like others.
TEST(Morse, TableKeysEndEachPattern) {
    EXPECT_EQ(MorsePattern('Z'), "--**");
    EXPECT_EQ(MorsePattern('.'), "*-*-*-");
    EXPECT_EQ(MorsePattern('z'), "--**");
    EXPECT_EQ(MorsePattern('0'), "-----");
    EXPECT_EQ(MorsePattern('!'), "");
    EXPECT_EQ(MorsePattern(' '), "   ");
    EXPECT_EQ(MorsePattern('*'), "") << "pattern characters are no keys";
    EXPECT_EQ(MorsePattern('-'), "");
}

// The hyphen has no pattern, yet it still costs one letter gap of 2.25 ticks, unlike the
// exclamation mark, which leaves no trace at all.
TEST(Morse, AHyphenKeepsItsCharacterPause) {
    TestStation t;
    t->morse.CwSpeed = 20;
    SendMorse(t.program(), "E-E");
    // E, its letter gap, the hyphen's letter gap, E.
    EXPECT_EQ(Heard(t), (std::vector<std::string>{"800:0.75", "-:0.75", "-:2.25", "-:2.25",
                                                  "800:0.75", "-:0.75", "-:2.25"}));
}

TEST(Morse, ZAtTwentyWordsPerMinute) {
    TestStation t;
    t->morse.CwSpeed = 20;  // a dot is 0.75 ticks
    SendMorse(t.program(), "z");
    // A dash is three dots long, 3 x 0.75 = 2.25 ticks. Each element is followed by a gap of one
    // dot, and the letter ends with a further gap of 2.25, which makes nine entries for four
    // elements.
    EXPECT_EQ(Heard(t),
              (std::vector<std::string>{"800:2.25", "-:0.75", "800:2.25", "-:0.75", "800:0.75",
                                        "-:0.75", "800:0.75", "-:0.75", "-:2.25"}));
    EXPECT_EQ(t.speaker().QueuedSeconds(), 0) << "SendMorse returns after the last tone";
}

TEST(Morse, FullStopAndSkippedCharacters) {
    TestStation t;
    t->morse.CwSpeed = 20;
    SendMorse(t.program(), "!.!");
    auto heard = Heard(t);
    ASSERT_EQ(heard.size(), 13u) << "six elements with their gaps, one letter gap, nothing for !";
    // Elements and gaps alternate, so even indexes hold the elements: 0 is the first dot and 2 the
    // dash after it.
    EXPECT_EQ(heard[0], "800:0.75");
    EXPECT_EQ(heard[2], "800:2.25");
}

TEST(Morse, AWordGapIsThreeBlankElements) {
    TestStation t;
    t->morse.CwSpeed = 20;
    SendMorse(t.program(), " ");
    // Each blank is as long as a dash and has its own element gap, so the space takes 3 x (2.25 +
    // 0.75) + 2.25 = 11.25 ticks in all.
    EXPECT_EQ(Heard(t), (std::vector<std::string>{"-:2.25", "-:0.75", "-:2.25", "-:0.75", "-:2.25",
                                                  "-:0.75", "-:2.25"}));
}

TEST(Morse, SlowSpeedsAreRaisedToFive) {
    TestStation t;
    t->morse.CwSpeed = 2;
    SendMorse(t.program(), "E");
    // A dot lasts 0.75 ticks at speed 20 and four times as long at speed 5, hence 3.00; an
    // unraised speed of 2 would give 7.50.
    EXPECT_EQ(Heard(t).front(), "800:3.00");
}

TEST(Morse, SilentOnTheTextScreenAndWithBeepsOff) {
    TestStation t;
    t->core.TextScreenOn = true;
    SendMorse(t.program(), "N");
    // The text screen is switched off again before the beeps are, so each condition has to silence
    // the sender by itself.
    t->core.TextScreenOn = false;
    t->morse.BeepsOff = true;
    SendMorse(t.program(), "N");
    EXPECT_TRUE(Heard(t).empty());
}

TEST(Morse, LongTextsShowTheNotice) {
    TestStation t;
    SendMorse(t.program(), "HI HI");
    EXPECT_EQ(t.TextRow(1).substr(60, 19), "Paused - Sending CW");
}

TEST(SoundCue, Patterns) {
    struct Case {
        int cue;
        std::size_t tones;
        const char* first;
    };
    // The second number counts every entry from Heard, pauses included. Cue 3 has no pattern and
    // must stay silent.
    const Case cases[] = {{1, 1, "700:1.00"},   {2, 1, "700:1.00"},  {7, 3, "1000:1.00"},
                          {8, 3, "200:3.00"},   {9, 9, "200:3.00"},  {10, 10, "800:3.00"},
                          {11, 3, "1200:4.00"}, {12, 3, "800:2.00"}, {13, 1, "3000:1.00"},
                          {14, 8, "2000:1.00"}, {3, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cue);
        // A new station for each cue keeps the recorded tones of one case out of the next count.
        TestStation t;
        SoundCue(t.program(), c.cue);
        auto heard = Heard(t);
        ASSERT_EQ(heard.size(), c.tones);
        if (c.tones > 0) {
            EXPECT_EQ(heard.front(), c.first);
        }
    }
}

TEST(SoundCue, WithBeepsOffOnlyTheClickRemains) {
    TestStation t;
    t->morse.BeepsOff = true;
    SoundCue(t.program(), 14);
    SoundCue(t.program(), 1);
    // Cue 14 vanishes altogether, while cue 1 keeps its 700 Hz pitch but shrinks from 1.00 to 0.30
    // ticks.
    EXPECT_EQ(Heard(t), std::vector<std::string>{"700:0.30"});
}

TEST(CwCommands, TestSendsTheOwnCallAndTheSpeedIsAsked) {
    TestStation t;
    t->morse.CwSpeed = 20;
    t.Type("CCT");  // CONTROLS, CW, Test
    ui::KeyDispatcher(t.program());
    auto heard = Heard(t);
    // "t" (a dash) and "e" (a dot), each with its element and letter gaps.
    ASSERT_GE(heard.size(), 6u);
    EXPECT_EQ(
        std::vector<std::string>(heard.begin(), heard.begin() + 6),
        (std::vector<std::string>{"800:2.25", "-:0.75", "-:2.25", "800:0.75", "-:0.75", "-:2.25"}));
    EXPECT_EQ(t.TextRow(1).substr(60, 19), "Paused - Sending CW");
    std::size_t dashes = 0;
    // Comparing the whole entry counts only sounded dashes, because a letter gap of the same
    // length is written "-:2.25".
    for (const auto& h : heard) dashes += h == "800:2.25";
    // t e s t d e N 0 C A L L: dashes 1+0+0+1, 1+0, 1+5, 2+1, 1+1: 14.
    EXPECT_EQ(dashes, 14u);

    // The speed is typed as digits ended by a return, all queued before the dispatcher runs.
    t.Type("CCS13\r");
    ui::KeyDispatcher(t.program());
    EXPECT_FLOAT_EQ(t->morse.CwSpeed, 13);
    t.Type("CCE");
    ui::KeyDispatcher(t.program());
    EXPECT_TRUE(t->morse.CwEnabled);
    EXPECT_NE(t.TextRow(t->core.TextRows - 1).find("| CW "), std::string::npos);
}

TEST(CwCommands, ANetMinimizeIsRemindedOfWithTheLetterB) {
    TestStation t;
    t->morse.CwSpeed = 20;
    t->core.NetMinimizedTime = t.Now();
    // The net is minimized now and the last reminder lies 11 s back, just beyond the 10 s spacing,
    // so the next key brings one.
    t->ui.LastReminderTime = t.Now() - 11;
    t.Type("\t");
    ui::KeyDispatcher(t.program());
    EXPECT_EQ(t.TextRow(1).substr(11, 33), "NET MINIMIZED!  Overide with C-X)");
    EXPECT_EQ(Heard(t).front(), "800:2.25") << "B begins with a dash";
    // The speaker keeps adding to its record, so an unchanged count after the second key proves
    // that no further tone was sent.
    std::size_t heard = Heard(t).size();
    t.Type("\t");
    ui::KeyDispatcher(t.program());
    EXPECT_EQ(Heard(t).size(), heard) << "not again within 10 s";
}

}  // namespace
}  // namespace transmit
