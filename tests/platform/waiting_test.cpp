// The waiting primitive on the fake platform: presents paced to sixty a second and at once after
// a key, a change held back shown when its frame is due, and sleeps that last until the first
// thing due, neither ended over and over by a key the program leaves waiting nor cut short.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fake/fake_platform.h"
#include "platform/fake/memory_serial.h"
#include "platform/platform.h"

namespace platform {
namespace {

class Waiting : public ::testing::Test {
protected:
    Waiting() { screen->SetMode(ega::VideoMode::Colour640x350, 43); }
    void Change(int i) { screen->Print(1, 1, "change " + std::to_string(i), 15); }
    void Step(double seconds) { IdleStep(fakes.platform, state, *screen, seconds); }
    int Shown() const { return fakes.display.ChangedPresents(); }

    FakePlatform fakes{DateTime{2026, 12, 22, 12, 0, 0, 0}};
    WaitState state;
    std::unique_ptr<ega::EgaScreen> screen = std::make_unique<ega::EgaScreen>();
};

TEST_F(Waiting, AHundredChangesWithinAFrameArePresentedOnceAndTheLastIsShownWhenItsFrameIsDue) {
    Step(0);
    ASSERT_EQ(Shown(), 1);
    for (int i = 0; i < 100; ++i) {
        Change(i);
        Step(0);  // a busy station looks around between lines without waiting
    }
    EXPECT_EQ(Shown(), 1) << "no present within the frame";
    double before = fakes.clock.IdledSeconds();
    Step(5);
    EXPECT_NEAR(fakes.clock.IdledSeconds() - before, 1.0 / 60, 1e-6) << "woken for the frame";
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(fakes.display.LastScreen()->TextRow(1).substr(0, 9), "change 99");
}

TEST_F(Waiting, AChangeAfterAKeyIsShownAtOnce) {
    Step(0);
    Change(1);
    Step(0);
    ASSERT_EQ(Shown(), 1) << "held back for its frame";
    fakes.keyboard.Type("x");
    Step(0);  // the key is seen waiting
    ASSERT_TRUE(fakes.keyboard.PollKey());
    Change(2);
    Step(0);
    EXPECT_EQ(Shown(), 2) << "what the key changed, without waiting for the frame";
}

TEST_F(Waiting, ASleepLastsUntilTheFirstThingDueAndAKeyLeftWaitingDoesNotEndIt) {
    Step(0);
    double before = fakes.clock.IdledSeconds();
    Step(30);
    EXPECT_NEAR(fakes.clock.IdledSeconds() - before, 30, 1e-6) << "nothing due: the whole time";

    fakes.keyboard.Type("x");
    before = fakes.clock.IdledSeconds();
    Step(30);
    EXPECT_EQ(fakes.clock.IdledSeconds(), before) << "a key that comes ends the wait at once";
    Step(2);
    EXPECT_NEAR(fakes.clock.IdledSeconds() - before, 2, 1e-6)
        << "the same key, left waiting by a pause between TNC commands, does not end it again";

    auto owned = std::make_unique<MemorySerialDevice>();
    MemorySerialDevice* tnc = owned.get();
    fakes.serial.Attach(1, std::move(owned), "test TNC");
    ASSERT_EQ(fakes.serial.Open(1, 4800), Fault::None);
    tnc->Feed(std::string(3000, 'x'));
    before = fakes.clock.IdledSeconds();
    Step(1);
    EXPECT_NEAR(fakes.clock.IdledSeconds() - before, 1, 1e-6)
        << "bytes beyond a full buffer do not keep the wait from sleeping";
    EXPECT_EQ(fakes.serial.BytesWaiting(1), 2048u) << "the wait filled the buffer";
}

}  // namespace
}  // namespace platform
