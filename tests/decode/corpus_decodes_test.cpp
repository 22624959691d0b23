// Chosen lines of the shared traffic captures against what the decoding rules say they become
// (tests/captures/corpus-decodes.txt): each line heard by a new station set up as the offline
// decoder of "zolt --decode" sets one up. Skipped when the shared captures are not there.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/clock_texts.h"
#include "core/program.h"
#include "core/station_table.h"
#include "decode/offline_decode.h"
#include "files/config_file.h"
#include "platform/fake/fake_platform.h"
#include "support/test_program.h"

namespace {

struct Expectation {
    std::string where;  // "file:line", as the expectations name it
    std::string file;
    std::size_t line = 0;
    std::string tag;
    std::string index;
    std::string stationLine;
};

std::vector<Expectation> ReadExpectations() {
    std::vector<Expectation> out;
    for (const std::string& row :
         testing_support::CaptureLines(testing_support::ReadOwnCapture("corpus-decodes.txt"))) {
        if (row.empty() || row[0] == '#') continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (int i = 0; i < 3; ++i) {
            std::size_t tab = row.find('\t', start);
            if (tab == std::string::npos) break;
            fields.push_back(row.substr(start, tab - start));
            start = tab + 1;
        }
        fields.push_back(row.substr(start));
        if (fields.size() != 4) {
            ADD_FAILURE() << "an expectation without its four fields: " << row;
            continue;
        }
        Expectation e;
        e.where = fields[0];
        std::size_t colon = e.where.rfind(':');
        e.file = e.where.substr(0, colon);
        e.line = static_cast<std::size_t>(std::stoul(e.where.substr(colon + 1)));
        e.tag = fields[1];
        e.index = fields[2];
        e.stationLine = fields[3];
        out.push_back(e);
    }
    return out;
}

// A new station as the offline decoder sets one up when no configuration is found.
struct DecodingStation {
    platform::FakePlatform fakes{platform::DateTime{2026, 12, 22, 12, 0, 0, 0}};
    Program p{fakes.platform};

    DecodingStation() {
        files::ApplyDefaults(p);
        core::UpdateClockTexts(p);
        p.stations.lines[0] = core::NewStationLine(p, "NOCALL");
        decode::PrepareOfflineDecoding(p);
    }
};

TEST(CorpusDecodes, ChosenLinesDecodeAsTheRulesSay) {
    if (!testing_support::CorpusPresent()) GTEST_SKIP() << testing_support::NoCorpus();
    std::vector<Expectation> expectations = ReadExpectations();
    ASSERT_GE(expectations.size(), 250u) << "the expectations file is read whole";

    std::map<std::string, std::vector<std::string>> captures;
    for (const Expectation& e : expectations) {
        auto [it, added] = captures.try_emplace(e.file);
        if (added)
            it->second = testing_support::CaptureLines(testing_support::ReadCorpusFile(e.file));
        const std::vector<std::string>& lines = it->second;
        ASSERT_LE(e.line, lines.size()) << e.where << ": the capture is shorter";
        const std::string& line = lines[e.line - 1];
        SCOPED_TRACE(e.where + "  " + line);

        DecodingStation station;
        decode::DecodeOutcome outcome = decode::OfflineDecode(station.p, line);
        EXPECT_EQ(outcome.tag, e.tag);
        EXPECT_EQ(outcome.index >= 0 ? std::to_string(outcome.index) : "-", e.index);
        EXPECT_EQ(outcome.stationLine, e.stationLine);
    }
}

}  // namespace
