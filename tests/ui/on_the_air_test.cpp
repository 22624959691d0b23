// What the list and hooked-station commands put on the air, on the simulated TNC: the resource
// broadcast of INPUT Resource and XMT Resource, and a received station that the operator moved,
// which from then on goes out as an own object.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "platform/key_names.h"
#include "transmit/transmit_fixture.h"

namespace ui::testing {
namespace {

class OnTheAir : public transmit::testing::TransmitStation {
protected:
    OnTheAir() {
        p.transmit.NextStatusTime = p.Now() + 10000;
        p.transmit.NextPositionTime = p.Now() + 10000;
    }
    // The frames sent since the last call.
    std::vector<platform::sim::TransmittedFrame> NewFrames() {
        auto all = tnc->Frames();
        std::vector<platform::sim::TransmittedFrame> out(
            all.begin() + static_cast<std::ptrdiff_t>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return out;
    }
    void Press(std::string_view name) { TypeKey(*platform::KeyFromName(name)); }
    std::size_t seen = 0;
};

TEST_F(OnTheAir, TheResourceLineGoesToTheResourceDestination) {
    Start();
    p.transmit.NextStatusTime = p.Now() + 10000;
    p.transmit.NextPositionTime = p.Now() + 10000;
    NewFrames();

    // Before any resource was entered XMT Resource sends the bare tag.
    Type("XR");
    Advance(8);
    auto frames = NewFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].text, "DX de");  // (trailing blanks never go out)
    EXPECT_EQ(frames[0].destination, "RESORC");
    EXPECT_EQ(p.decode.AltNetAddress, "") << "the usual destination afterwards";

    struct Case {
        const char* answers;  // RESOURCE, Field 1 .. Field 4
        const char* line;     // 71 characters
    };
    // clang-format off
    const Case cases[] = {
        {"ares net\r146.52\rN\rshelter\rOpen 24h\r",
         "N0DEMO   >146.52    ARES NET               SHELTER              OPEN 24"},
        // Field 1 reaches into the resource's columns: the resource, written later, wins.
        {"EOC\r146.520 MHZ SIMPLEX\rA\rB\rC\r",
         "N0DEMO   >146.520 MHEOCIMPLEX    A         B                    C      "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        Type(std::string("IR") + c.answers, 10);
        Advance(20);
        EXPECT_EQ(p.ui.lists.ResourceLine, c.line);
        frames = NewFrames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].text, "DX de " + std::string(core::TrimRight(c.line)));
        EXPECT_EQ(frames[0].destination, "RESORC");
        EXPECT_EQ(p.decode.DxList[0].View(), std::string(c.line).substr(0, 70));
    }

    // XMT Resource sends the line entered last.
    Type("XR", 10);
    Advance(20);
    frames = NewFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].text, "DX de " + std::string(core::TrimRight(p.ui.lists.ResourceLine)));
    auto sent = SentSinceStart();
    auto resorc = std::find_if(sent.begin(), sent.end(), [](const std::string& line) {
        return line.rfind(transmit::testing::Cmd("UN RESORC"), 0) == 0;
    });
    ASSERT_NE(resorc, sent.end());
    auto last = std::find_if(sent.rbegin(), sent.rend(), [](const std::string& line) {
        return line.rfind(transmit::testing::Cmd("UN "), 0) == 0;
    });
    EXPECT_EQ(last->rfind(transmit::testing::Cmd("UN ZOL844"), 0), 0u)
        << "the TNC is given its usual destination again";
}

TEST_F(OnTheAir, AMovedReceivedStationIsSentAsAnOwnObject) {
    Start();
    p.stations.StationCount = 1;
    p.stations.lines[1] = core::StationLine("K1ABC     !151400z3905.00N/07705.00W-Portable");
    p.stations.RepeatInterval[1] = 8;
    p.stations.NextRepeatTime[1] = 0;
    p.maps.view.cursorLat = 39 + 5.0f / 60;
    p.maps.view.cursorLon = 77 + 5.0f / 60;
    Type("\r");  // hooked
    Advance(1);
    ASSERT_EQ(p.stations.HookedStation, 1);
    NewFrames();

    p.maps.view.cursorLat = 39.25f;
    p.maps.view.cursorLon = 77.25f;
    Press("Ins");
    Type("90\r5\r\r\rY");  // course, speed, the comment and the time as they are, and yes
    Advance(30);
    EXPECT_EQ(p.stations.lines[1].At(11), '+');
    std::vector<std::string> objects;
    for (const auto& f : NewFrames()) {
        if (f.text.rfind(";K1ABC", 0) == 0) objects.push_back(f.text);
    }
    ASSERT_FALSE(objects.empty()) << "the object goes out at once";
    EXPECT_EQ(objects[0], ";K1ABC    *151400z3915.00N/07715.00W-090/005/Portable");
    Advance(60);
    EXPECT_FALSE(NewFrames().empty()) << "and again on its schedule";
}

}  // namespace
}  // namespace ui::testing
