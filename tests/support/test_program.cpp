// The test station: a Program on fakes, with the helpers tests drive it through.
#include "support/test_program.h"

#include <cstdio>
#include <filesystem>

#include "core/clock_texts.h"
#include "core/main_loop.h"
#include "core/startup.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "decode/monitor_line.h"
#include "maps/map_view.h"
#include "platform/fake/program_time.h"
#include "platform/key_names.h"
#include "platform/linux/console_fonts.h"
#include "transmit/tnc_control.h"

namespace testing_support {

// Assembles a complete program on in-memory devices and drives it in simulated time. The
// constructor joins the fakes, display and keyboard into one platform and builds the program on
// it. Tests then queue keys or serial bytes, and Advance runs main-loop passes that take them,
// while Hear hands a line straight to the decoder. Late keys are timed by the clock in fakes_, the
// same one the program waits on. SentToTnc and the row readers fetch the results, and the free
// functions read host files, split captures and set a map view.
TestStation::TestStation(TestStationOptions options) : fakes_(options.start) {
    fakes_.clock.LimitIdling(options.programSecondsLimit);
    // Must come before the platform is built, which is given files_. The caller keeps ownership,
    // so a shared tree has to outlive the station.
    if (options.sharedFiles != nullptr) files_ = options.sharedFiles;
    auto tnc = std::make_unique<platform::MemorySerialDevice>();
    auto device = std::make_unique<platform::MemorySerialDevice>();
    // Taken before the moves below, which leave the unique_ptrs empty; tests reach the devices
    // through these pointers afterwards.
    tnc_ = tnc.get();
    device_ = device.get();
    fakes_.serial.Attach(1, std::move(tnc), "test TNC");
    fakes_.serial.Attach(2, std::move(device), "test device");
    platform_ = std::make_unique<platform::Platform>(
        fakes_.With({.display = &display_, .keyboard = &keyboard_, .files = files_}));
    program_ = std::make_unique<Program>(*platform_);
    program_->screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
    if (options.fonts) platform::LoadConsoleFonts({}, program_->screen);
    SetOwnCall(options.ownCall);
}

// Members go in reverse order of declaration: the program first, then the platform, and only then
// the keyboard, display and fakes they use.
TestStation::~TestStation() = default;

void TestStation::SetOwnCall(std::string_view call) {
    Program& p = *program_;
    core::UpdateClockTexts(p);
    p.stations.lines[0] = core::NewStationLine(p, call);
    p.tnc.TncPresent = true;
    p.tnc.TncPortName = "COM1:";
    // The constructor has already been here once, so a test that sets another call finds the port
    // open and leaves it alone.
    if (!fakes_.serial.IsOpen(1)) fakes_.serial.Open(1, static_cast<int>(p.tnc.TncBaud));
}

void TestStation::StartUp() {
    core::StartUp(*program_);
}

void TestStation::InstallWorldMap() {
    std::string world = ReadHostFile(std::string(ZOLT_SOURCE_DIR) + "/data/MAPS/WORLD.MAP");
    files_->AddFile("MAPS/WORLD.MAP", world);
    files_->AddFile("MAPLISTS/MAPLIST.ZOL",
                    "39.0, home latitude\r\n77.0, home longitude\r\n512, home range\r\n0\r\n"
                    "* BEGIN *\r\nWORLD,0,0,16384\r\n");
}

void TestStation::Hear(std::string line) {
    // Takes effect before returning, with no main-loop pass and no bytes in the serial queue,
    // unlike FeedTnc.
    decode::ProcessMonitorLine(*program_, std::move(line));
}

void TestStation::Press(std::string_view keyName) {
    auto key = platform::KeyFromName(keyName);
    if (!key) {
        // A string_view need not end in a zero byte, so the length is passed as the precision.
        std::fprintf(stderr, "TestStation::Press: unknown key name %.*s\n",
                     static_cast<int>(keyName.size()), keyName.data());
        std::abort();
    }
    keyboard_.Push(*key);
}

std::optional<platform::Key> TestKeyboard::PollKey() {
    // Keys queued for now go first, even when a later key is already due.
    if (Pending() > 0) return QueuedKeyboard::PollKey();
    // Only the front is looked at, so late keys come in the order they were pushed, not by time:
    // one due at 10 s holds back one pushed after it for 5 s.
    if (later_.empty() || platform::RunningSeconds(clock_.Now()) < later_.front().first) {
        return std::nullopt;
    }
    platform::Key key = later_.front().second;
    later_.pop_front();
    return key;
}

void TestKeyboard::PrepareWait(platform::WakeSet& wake) {
    QueuedKeyboard::PrepareWait(wake);
    if (polled_ == Polled::Yes) wake.DueIn(platform::kPollSeconds);
    if (later_.empty()) return;
    double left = later_.front().first - platform::RunningSeconds(clock_.Now());
    // A key due at 10 s gives a wait of 3 s when the clock stands at 7. At 10 or beyond, the key
    // is already there and the wait must end at once.
    if (left > 0) {
        wake.DueIn(left);
    } else {
        wake.KeyWaiting();
    }
}

void TestStation::TypeLater(double seconds, std::string_view text) {
    // Worked out once, so the whole text falls due together: at 3 s, a delay of 2 makes each
    // character due at 5, and PollKey hands them out one by one.
    double due = platform::RunningSeconds(fakes_.clock.Now()) + seconds;
    for (char c : text) keyboard_.PushAt(due, platform::Key::Char(c));
}

void TestStation::PressLater(double seconds, std::string_view keyName) {
    auto key = platform::KeyFromName(keyName);
    if (!key) {
        std::fprintf(stderr, "TestStation::PressLater: unknown key name %.*s\n",
                     static_cast<int>(keyName.size()), keyName.data());
        std::abort();
    }
    keyboard_.PushAt(platform::RunningSeconds(fakes_.clock.Now()) + seconds, *key);
}

void TestStation::Advance(double seconds) {
    // With zero or negative seconds the loop below runs no pass at all.
    double end = core::RunSeconds(*program_) + seconds;
    // No wait of the station sleeps past the end, so that the test looks at it exactly then.
    program_->options.lookAtSeconds = end;
    while (core::RunSeconds(*program_) < end) core::MainLoopPass(*program_);
    program_->options.lookAtSeconds = -1;
}

std::vector<std::string> TestStation::SentToTnc() {
    std::vector<std::string> lines;
    // Takes the bytes out of the device, so the next call starts with what is sent after this one.
    std::string sent = tnc_->TakeSent();
    std::size_t start = 0;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i] == '\r') {
            lines.push_back(sent.substr(start, i - start));
            start = i + 1;
        }
    }
    // Bytes after the last carriage return still count as a line: "AB\rCD" gives "AB" and "CD".
    // They are not kept back to be joined with the next call's.
    if (start < sent.size()) lines.push_back(sent.substr(start));
    return lines;
}

std::string TestStation::TextRow(int row) const {
    return program_->screen.TextRow(row);
}

std::string TestStation::StationLine(int index) const {
    return std::string(program_->stations.lines[static_cast<std::size_t>(index)].Trimmed());
}

std::string ReadHostFile(const std::string& path) {
    std::string bytes;
    // Binary mode keeps carriage returns as they are on every platform, and CaptureLines deals
    // with them.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

std::string ReadCorpusFile(const std::string& name) {
    return ReadHostFile(std::string(ZOLT_CORPUS_DIR) + "/" + name);
}

bool CorpusPresent() {
    return std::filesystem::is_directory(ZOLT_CORPUS_DIR);
}

std::string NoCorpus() {
    return std::string("the shared traffic captures are not at ") + ZOLT_CORPUS_DIR +
           " (a clone without ../shared beside it); tests/captures covers the same paths";
}

std::string ReadOwnCapture(const std::string& name) {
    return ReadHostFile(std::string(ZOLT_SOURCE_DIR) + "/tests/captures/" + name);
}

std::vector<std::string> CaptureLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // Just one is dropped, and also from a last line that has no line feed. "A\r\n\nB\r" gives
        // "A", an empty line and "B".
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> CorpusFiles() {
    return {"rf-monitor.txt",    "internet-feed.txt",     "weather-feed.txt", "balloon-flights.txt",
            "other-network.txt", "parser-test-lines.txt", "robustness.txt"};
}

void ViewAt(Program& p, float lat, float lon, float range) {
    maps::MapView& v = p.maps.view;
    v.centreLat = lat;
    v.centreLon = lon;
    v.viewRange = range;
    v.labelReferenceRange = range;
    // Follows the new centre latitude, and BeginDrawing comes last so that it starts from the
    // finished view.
    maps::RecomputeCosine(v);
    maps::BeginDrawing(v, p.core.vertFactor);
}

}  // namespace testing_support
