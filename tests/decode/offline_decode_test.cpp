// Offline decoding: the outcome each line reports (tag, changed entry, its line), the printed
// form of an outcome, the tag counts of a run, and the whole traffic corpus decoded on a full
// station table without a line going unanswered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "decode/decode_helpers.h"
#include "decode/offline_decode.h"
#include "support/test_program.h"

namespace {

using decode_test::ExpectedLine;
using Station = testing_support::TestStation;

TEST(OfflineDecode, ReportsTheEntryTheLineChanged) {
    Station station;
    Program& p = station.program();
    std::string pos = "W1AW>ZOL:!4903.50N/07201.75W-Test";
    // The test station starts on the 22nd at 12:00 local time, with the time zone at 0.
    std::string stored = ExpectedLine("W1AW", '!', "221200z", "4903.50N/07201.75W", '-', "Test");

    decode::DecodeOutcome created = decode::OfflineDecode(p, pos);
    EXPECT_EQ(created.tag, "Pos:");
    EXPECT_EQ(created.index, 1);
    EXPECT_EQ(created.stationLine, stored);

    // The same report again within 8 s changes nothing.
    decode::DecodeOutcome duplicate = decode::OfflineDecode(p, pos);
    EXPECT_EQ(duplicate.tag, "DUP:");
    EXPECT_EQ(duplicate.index, -1);
    EXPECT_EQ(duplicate.stationLine, "");

    // The same report later changes neither the line nor the path record.
    station.clock().Advance(10);
    EXPECT_EQ(decode::OfflineDecode(p, pos).index, -1);

    // The same report through a digipeater changes the path record.
    station.clock().Advance(10);
    decode::DecodeOutcome relayed =
        decode::OfflineDecode(p, "W1AW>ZOL,DIGI*:!4903.50N/07201.75W-Test");
    EXPECT_EQ(relayed.index, 1);
    EXPECT_EQ(relayed.stationLine, stored);

    // A status text from a new sender creates its entry.
    decode::DecodeOutcome status = decode::OfflineDecode(p, "K1ABC>ZOL:>on the air");
    EXPECT_EQ(status.index, 2);

    EXPECT_EQ(decode::OfflineDecode(p, "K1ABC>QQQ:>not for us").index, -1);
    EXPECT_EQ(decode::OfflineDecode(p, "garbage").index, -1);
}

TEST(OfflineDecode, FormatsTagIndexAndLine) {
    EXPECT_EQ(decode::FormatOutcome({"Pos:", 3, "W1AW      !151200z"}),
              "Pos:\t3\tW1AW      !151200z");
    EXPECT_EQ(decode::FormatOutcome({"To?", -1, ""}), "To?\t-\t");
}

TEST(TagCounter, CountsKnownTagsAndGathersTheRestAsOther) {
    decode::TagCounter counter;
    for (const char* tag : {"Pos:", "To?", "Pos:", "Kwx-E", "???", "", "Pos:"}) counter.Count(tag);
    EXPECT_EQ(counter.CountOf("Pos:"), 3);
    EXPECT_EQ(counter.CountOf("Kwx-E"), 1);
    EXPECT_EQ(counter.CountOf("No>:"), 0);
    EXPECT_EQ(counter.CountOf("other"), 2);
    EXPECT_EQ(counter.Total(), 7);
    EXPECT_EQ(counter.Report(), "To?\t1\nPos:\t3\nKwx-E\t1\nother\t2\n");
}

// Lines of any bytes and any length: every one gets a tag and leaves the table whole. The
// generator favours the characters the header and the decoders look for.
TEST(OfflineDecode, ArbitraryBytesAlwaysGetATag) {
    Station station;
    Program& p = station.program();
    decode::PrepareOfflineDecoding(p);
    std::vector<std::string> lines;
    for (int b = 0; b < 256; ++b) lines.emplace_back(1, static_cast<char>(b));
    std::string valid = "W1AW-1>ZOL,DIGI*,WIDE2-1:!4903.50N/07201.75W-Test";
    for (std::size_t n = 0; n <= valid.size(); ++n) lines.push_back(valid.substr(0, n));
    core::Random random(99);
    const std::string alphabet = ">:*,!}=@/;_-$%.0123456789NSEWZOLABC \x01\x7f\xff";
    for (int i = 0; i < 4000; ++i) {
        auto length = static_cast<std::size_t>(random.Next() * 200);
        std::string line = random.Next() < 0.5f ? valid.substr(0, 9) : std::string();
        while (line.size() < length) {
            line.push_back(alphabet[static_cast<std::size_t>(random.Next() * alphabet.size())]);
        }
        lines.push_back(line);
    }
    for (const std::string& line : lines) {
        station.clock().Advance(0.3);
        decode::DecodeOutcome outcome = decode::OfflineDecode(p, line);
        ASSERT_FALSE(outcome.tag.empty()) << line;
        ASSERT_LE(p.stations.StationCount, 100);
        ASSERT_LE(outcome.stationLine.size(), 80u);
    }
}

// Every line of the captures gets a tag on a full table, none leaves an entry out of range.
// Returns the tag counts.
decode::TagCounter DecodeOnAFullTable(const std::vector<std::string>& captureNames,
                                      std::string (*read)(const std::string&)) {
    Station station;
    Program& p = station.program();
    for (int i = 1; i <= 100; ++i) {
        std::string call = "FILL" + std::to_string(i);
        decode::OfflineDecode(p, call + ">ZOL:!4903.50N/07201.75W-");
    }
    EXPECT_EQ(p.stations.StationCount, 100);

    decode::TagCounter counter;
    long lines = 0;
    for (const std::string& name : captureNames) {
        SCOPED_TRACE(name);
        std::vector<std::string> capture = testing_support::CaptureLines(read(name));
        EXPECT_FALSE(capture.empty());
        for (const std::string& line : capture) {
            station.clock().Advance(0.5);
            decode::DecodeOutcome outcome = decode::OfflineDecode(p, line);
            ++lines;
            counter.Count(outcome.tag);
            EXPECT_FALSE(outcome.tag.empty()) << line;
            EXPECT_LE(p.stations.StationCount, 100);
            if (outcome.index >= 0) {
                EXPECT_LE(outcome.index, p.stations.StationCount) << line;
                EXPECT_LE(outcome.stationLine.size(), 80u) << line;
            }
        }
    }
    EXPECT_EQ(counter.Total(), lines);
    return counter;
}

TEST(OfflineDecode, EveryLineOfOurCapturesGetsATagOnAFullTable) {
    decode::TagCounter counter =
        DecodeOnAFullTable({"own-traffic.txt"}, testing_support::ReadOwnCapture);
    EXPECT_EQ(counter.CountOf("other"), 0) << counter.Report();
}

TEST(OfflineDecode, EveryCorpusLineGetsATagOnAFullTable) {
    if (!testing_support::CorpusPresent()) GTEST_SKIP() << testing_support::NoCorpus();
    decode::TagCounter counter =
        DecodeOnAFullTable(testing_support::CorpusFiles(), testing_support::ReadCorpusFile);
    // Most of the captured traffic is ZOLT positions.
    EXPECT_GT(counter.CountOf("Pos:"), counter.Total() / 4) << counter.Report();
}

// A long capture streams through: three million lines, made here one at a time as they are
// asked for, each read the clock as a line from the TNC does. Decoding lines as fast as they
// come is not a busy wait, so the simulated clock's guard (two million reads without idling)
// must not take it for one.
TEST(OfflineDecode, ThreeMillionLinesStreamThroughOnTheSimulatedClock) {
    Station station;
    Program& p = station.program();
    decode::PrepareOfflineDecoding(p);
    constexpr long kLines = 3'000'000;
    long made = 0;
    char line[64];
    auto next = [&](std::string& out) {
        if (made == kLines) return false;
        long i = made++;
        // Mostly lines the filters turn away at once, to keep the test quick; every hundredth a
        // position from one of 150 stations, with the carriage return a capture may keep.
        if (i % 100 == 0) {
            std::snprintf(line, sizeof line, "N%ldT%c>ZOL:!39%02ld.00N/077%02ld.00W-\r",
                          i / 100 % 10, static_cast<char>('A' + i / 1000 % 15), i / 100 % 60,
                          i % 60);
        } else {
            std::snprintf(line, sizeof line, "%s", i % 2 == 0 ? "K1ABC>QQQ:>not for us" : "noise");
        }
        out = line;
        return true;
    };
    long written = 0;
    std::string last;
    auto write = [&](std::string_view text) {
        ++written;
        last = text;
    };
    decode::TagCounter tags = decode::DecodeLines(p, next, write);
    EXPECT_EQ(tags.Total(), kLines);
    EXPECT_EQ(written, kLines);
    EXPECT_EQ(last.back(), '\n');
    EXPECT_GE(tags.CountOf("Pos:"), 150) << tags.Report();
    EXPECT_EQ(p.stations.StationCount, 100) << "the table stays at its size";
}

}  // namespace
