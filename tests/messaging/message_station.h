#pragma once
// A station for the message tests: the test station as N0CALL with its TNC on COM1, a run that
// ends (instead of hanging) when a prompt waits for keys the test forgot, and readers for what
// the operator hears in Morse and what the TNC was given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program.h"
#include "support/test_program.h"
#include "transmit/morse.h"

namespace messaging_test {

class MessageStation : public ::testing::Test {
protected:
    MessageStation() { s->options.runForSeconds = 4 * 3600; }

    Program& p() { return s.program(); }
    // A packet heard from a station: source, then the data after the header.
    void Hear(std::string_view source, std::string_view data) {
        s.Hear(std::string(source) + ">ZOL,WIDE*:" + std::string(data));
    }
    // A station heard once before, so that the cue of a new station is out of the way.
    void Know(std::string_view source) {
        Hear(source, ">on the air");
        s.SentToTnc();
        s.speaker().ClearRecord();
    }
    std::vector<std::string> Sent() { return s.SentToTnc(); }
    // The frames the TNC was given, without the path commands between them.
    std::vector<std::string> Frames() {
        std::vector<std::string> frames;
        for (const std::string& line : s.SentToTnc()) {
            if (!line.empty() && line[0] == ':') frames.push_back(line);
        }
        return frames;
    }
    // The Morse the speaker sounded since the last call: "*" a dot, "-" a dash, a blank after
    // each character.
    std::string Morse() {
        std::string heard;
        double dot = 15.0 / p().morse.CwSpeed;
        for (const auto& tone : s.speaker().Tones()) {
            if (tone.hz == 800) {
                heard += tone.ticks < 2 * dot ? '*' : '-';
            } else if (tone.hz == 20000 && tone.ticks > 2 * dot) {
                heard += ' ';
            }
        }
        s.speaker().ClearRecord();
        return heard;
    }
    // The same representation for a text, as the Morse table sounds it.
    static std::string MorseOf(std::string_view text) {
        std::string expected;
        for (char c : text) {
            std::string_view pattern = transmit::MorsePattern(c);
            // A hyphen has no pattern but keeps its character pause.
            if (pattern.empty() && c != ' ' && c != '-') continue;
            expected.append(pattern);
            expected += ' ';
        }
        return expected;
    }
    // The newest LOG line, without trailing blanks.
    std::string NewestLog() {
        const auto& d = p().decode;
        return std::string(d.LogList[static_cast<std::size_t>(d.LogCount)].Trimmed());
    }
    // Runs the station for a while, one second at a time, calling back after each second.
    template <class Each>
    void Run(double seconds, Each each) {
        for (double t = 0; t < seconds; t += 1) {
            s.Advance(1);
            each();
        }
    }

    testing_support::TestStation s;
};

}  // namespace messaging_test
