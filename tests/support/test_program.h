#pragma once
// TestStation: a whole station on the fake platform, for tests. The clock is simulated (it
// starts wherever the test says and moves only when the program waits), files live in memory,
// COM1 and COM2 are byte queues, the display is headless and keys are queued by the test.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/memory_serial.h"
#include "support/watching_display.h"

namespace testing_support {

struct TestStationOptions {
    platform::DateTime start{2026, 12, 22, 12, 0, 0, 0};
    std::string ownCall = "N0CALL";
    // Loads the console fonts so that screen pictures show glyphs (text rows work without).
    bool fonts = false;
    // A data tree shared with other stations (a network directory, a restart on the same
    // disk); the station's own tree when none is given.
    platform::MemoryFiles* sharedFiles = nullptr;
    // The program time the station may wait in all: a wait that never ends (a question nobody
    // answers) fails the test with platform::RunTimeOver instead of hanging it.
    double programSecondsLimit = 4 * 3600;
};

// The test keyboard: keys queued for at once, and keys that only come once the program has run
// to a given time (a question answered late, or not before its time limit).
class TestKeyboard : public platform::QueuedKeyboard {
public:
    // A keyboard the program polls (as a keyboard of its own port would be) also ends every
    // wait after a poll step, so that waits go by in small steps as they did on such machines.
    enum class Polled { No, Yes };
    explicit TestKeyboard(platform::Clock& clock, Polled polled = Polled::No)
        : clock_(clock), polled_(polled) {}
    std::optional<platform::Key> PollKey() override;
    // A wait ends when the next later key is due.
    void PrepareWait(platform::WakeSet& wake) override;
    void PushAt(double runningSeconds, const platform::Key& key) {
        later_.emplace_back(runningSeconds, key);
    }
    // Keys not yet taken, those for now and those still to come.
    std::size_t Left() const { return Pending() + later_.size(); }

private:
    platform::Clock& clock_;
    Polled polled_;
    std::deque<std::pair<double, platform::Key>> later_;
};

class TestStation {
public:
    explicit TestStation(TestStationOptions options = {});
    ~TestStation();

    Program& program() { return *program_; }
    Program* operator->() { return program_.get(); }
    platform::SimulatedClock& clock() { return fakes_.clock; }
    platform::MemoryFiles& files() { return *files_; }
    platform::HeadlessDisplay& display() { return display_; }
    TestKeyboard& keyboard() { return keyboard_; }
    platform::FakeMouse& mouse() { return fakes_.mouse; }
    platform::RecordingSpeaker& speaker() { return fakes_.speaker; }
    platform::RecordingPrinter& printer() { return fakes_.printer; }
    platform::RecordingShell& shell() { return fakes_.shell; }
    // The station's devices, for a test that builds a platform with one of them replaced.
    platform::FakePlatform& fakes() { return fakes_; }
    platform::MemorySerialDevice& tnc() { return *tnc_; }
    platform::MemorySerialDevice& device() { return *device_; }

    // The own station as a configured station would have it: call, zero position, clock texts,
    // and a TNC on COM1 (open, as after start-up).
    void SetOwnCall(std::string_view call);
    // Runs the start-up sequence (the configuration and first-run questions included).
    void StartUp();
    // Gives the data tree a map list with one entry, the bundled world map, so that the map
    // can be drawn (start-up ends the program when no map can be loaded).
    void InstallWorldMap();

    // A monitor line heard from the TNC, decoded and committed as the main loop would.
    void Hear(std::string line);
    // The TNC sends bytes (taken by the main loop's next passes).
    void FeedTnc(std::string_view bytes) { tnc_->Feed(bytes); }
    // Typed characters, and named keys ("Enter", "F8", "Alt-X").
    void Type(std::string_view text) { keyboard_.Type(text); }
    void Press(std::string_view keyName);
    // Keys that arrive only after this much more program time (after the keys queued for now).
    void TypeLater(double seconds, std::string_view text);
    void PressLater(double seconds, std::string_view keyName);
    // Whether any screen presented since the start (or the last Forget) held the text.
    bool Showed(std::string_view text) const { return display_.Showed(text); }
    void ForgetShown() { display_.Forget(); }
    const std::vector<std::string>& ShownScreens() const { return display_.Shown(); }
    // Runs main-loop passes until this much program time has passed.
    void Advance(double seconds);
    // Lines the station wrote to the TNC since the last call, split at carriage returns.
    std::vector<std::string> SentToTnc();

    std::string TextRow(int row) const;
    std::string StationLine(int index) const;
    float Now() { return program_->Now(); }

private:
    platform::FakePlatform fakes_;
    platform::MemoryFiles* files_ = &fakes_.files;
    WatchingDisplay display_;
    TestKeyboard keyboard_{fakes_.clock};
    platform::MemorySerialDevice* tnc_ = nullptr;
    platform::MemorySerialDevice* device_ = nullptr;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<Program> program_;
};

// The map view centred at lat/lon (west positive) with the given range, its label reference
// range the same, ready for drawing stations without a redraw of the map.
void ViewAt(Program& p, float lat, float lon, float range);

// Reads a whole host file; empty when it is missing.
std::string ReadHostFile(const std::string& path);
// Reads a whole corpus file by path; empty when it is missing.
std::string ReadCorpusFile(const std::string& name);
// The names of the corpus files.
std::vector<std::string> CorpusFiles();
// Whether the shared traffic captures lie beside the source tree (a fresh clone has none), and
// what a test that needs them says when it skips.
bool CorpusPresent();
std::string NoCorpus();
// Reads a file of the project's own captures (tests/captures).
std::string ReadOwnCapture(const std::string& name);
// The lines of a capture as the offline decoder takes them: split at line feeds, one carriage
// return before a line feed dropped, no line after a final line feed.
std::vector<std::string> CaptureLines(std::string_view bytes);

}  // namespace testing_support
