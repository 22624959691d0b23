// The zolt program: reads the command line, builds the real (or headless) platform and the
// program on it, and runs the station until the operator quits.
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock_texts.h"
#include "core/command_line.h"
#include "core/main_loop.h"
#include "core/program.h"
#include "core/startup.h"
#include "core/waiting.h"
#include "decode/offline_decode.h"
#include "files/config_file.h"
#include "platform/ega/self_test_picture.h"
#include "platform/fake/fake_mouse.h"
#include "platform/fake/headless_display.h"
#include "platform/fake/key_script.h"
#include "platform/fake/queued_keyboard.h"
#include "platform/fake/recorders.h"
#include "platform/fake/recording_speaker.h"
#include "platform/fake/screen_shots.h"
#include "platform/fake/scripted_keyboard.h"
#include "platform/fake/simulated_clock.h"
#include "platform/linux/console_fonts.h"
#include "platform/linux/data_directory.h"
#include "platform/linux/end_signals.h"
#include "platform/linux/host_clock.h"
#include "platform/linux/host_files.h"
#include "platform/linux/host_io.h"
#include "platform/linux/host_printer.h"
#include "platform/linux/host_shell.h"
#include "platform/linux/png_file.h"
#include "platform/linux/sdl_speaker.h"
#include "platform/linux/sdl_window.h"
#include "platform/linux/serial_device_factory.h"
#include "platform/ports_file.h"
#include "platform/sim/simulated_df_unit.h"
#include "platform/sim/simulated_tnc.h"
#include "platform/sim/simulated_weather_station.h"
#include "transmit/tnc_control.h"

namespace {

// The signal that asked the program to end (0: none yet); the waits of the program look at it.
volatile std::sig_atomic_t endSignal = 0;

// Does nothing but store the number, since a signal handler may portably do little more than write
// a volatile sig_atomic_t. A second signal overwrites the first. The program reads the value
// through the pointer that Run puts in platformRefs.endSignal.
void NoteEndSignal(int signalNumber) {
    endSignal = signalNumber;
}

// Messages go to stderr, so the decoded text that RunDecode writes to stdout can be piped on
// without them. The newline is added here.
void Say(const std::string& text) {
    std::fprintf(stderr, "zolt: %s\n", text.c_str());
}

// Reports its own failure, so a caller needs just the result: ScreenShots gets this function as a
// callback, and Run turns false into exit code 1.
bool SaveScreen(const platform::ega::EgaScreen& screen, const std::string& path) {
    std::string error;
    if (!platform::SavePng(screen, path, error)) {
        Say(error);
        return false;
    }
    return true;
}

bool SaveScreenText(const platform::ega::EgaScreen& screen, const std::string& path) {
    std::string error;
    if (!platform::WriteHostFile(path, platform::ScreenText(screen), error)) {
        Say(error);
        return false;
    }
    return true;
}

// The self-test picture, shown until the window closes or the run time is over. Headless there
// is nobody to look at it: it is shown once (for --screenshot) and the run ends, unless a run
// time was asked for.
void RunSelfTest(Program& program, bool headless) {
    program.screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
    platform::ega::DrawSelfTestPicture(program.screen);
    try {
        core::IdleFor(program, 0);
        // A negative runForSeconds means that no run time was asked for; 0 or more goes on to the
        // loop.
        if (headless && program.options.runForSeconds < 0) return;
        // The loop has no condition of its own: it is left by one of the exceptions caught below.
        // They are swallowed, so Run goes on to its screenshots and its orderly teardown.
        for (;;) core::IdleFor(program, core::kUntilInput);
    } catch (const core::ProgramEnd&) {
    } catch (const core::EndSignalled&) {
    } catch (const core::CloseWanted&) {
    }
}

// Offline decoding: each monitor line of a capture goes through the same path as a line from
// the TNC, on a headless station with the simulated clock and the configured own call.
int RunDecode(const core::CommandLine& options) {
    std::string error;
    platform::HostLineReader input;
    // Opened before the station is built, so an unreadable capture ends with code 1 and nothing on
    // stdout.
    if (!input.Open(options.decodeFile, error)) {
        Say(error);
        return 1;
    }
    std::string dataDir =
        options.dataDirectory.empty() ? platform::DefaultDataDirectory() : options.dataDirectory;
    // Unlike Run, this path does not call PrepareDataDirectory first: the directory is taken as it
    // stands, and a configuration that cannot be loaded is covered by the NOCALL line below.
    platform::HostFiles files(dataDir);
    platform::HostClock hostClock;
    platform::SimulatedClock clock(options.clockStart.value_or(hostClock.Now()));
    platform::HeadlessDisplay display;
    platform::QueuedKeyboard keyboard;
    platform::FakeMouse mouse(platform::MousePresence::Absent);
    platform::RecordingSpeaker speaker(clock);
    platform::SerialPorts serial;
    platform::RecordingPrinter printer;
    platform::RecordingShell shell;
    platform::Platform platformRefs{display, keyboard, mouse,   serial, clock,
                                    speaker, files,    printer, shell};
    // Declared after the devices it works on, so it is destroyed before them.
    auto program = std::make_unique<Program>(platformRefs);
    Program& p = *program;
    // Defaults come before the switches; the other way round they could undo what the command line
    // asked for.
    files::ApplyDefaults(p);
    files::ApplyCommandLine(p, options.dosSwitches);
    core::UpdateClockTexts(p);
    if (!files::LoadConfiguration(p)) p.stations.lines[0] = core::NewStationLine(p, "NOCALL");
    decode::PrepareOfflineDecoding(p);

    // Outcomes leave in blocks, input comes in blocks: memory stays flat for any length.
    std::string out;
    // The size is tested after appending, so a block may exceed 65536 bytes by part of one text:
    // 65500 bytes held plus 100 new ones leave as a single block of 65600, while exactly 65536
    // stay until the next call.
    auto write = [&out](std::string_view text) {
        out.append(text);
        if (out.size() > 65536) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    };
    decode::TagCounter tags = decode::DecodeLines(
        p, [&input](std::string& line) { return input.Next(line); }, write);
    // Writes what the last block left over, which is 65536 bytes at most. The flush then puts the
    // decoded text out ahead of the report on stderr.
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    std::string report = tags.Report();
    std::fwrite(report.data(), 1, report.size(), stderr);
    // The line source can just say that there is no next line, so a read error has to be asked for
    // separately. By now the lines decoded before it and their report are already out; the exit
    // code tells that they are incomplete.
    if (input.Failed()) {
        Say(options.decodeFile + ": read error");
        return 1;
    }
    return 0;
}

// Returns the exit code of the process. The parts are built in the order they need each other:
// data directory, clock, key script, display and input, serial devices, then the program. A part
// the run cannot do without returns 1 before StartUp.
int Run(const core::CommandLine& options) {
    std::string dataDir =
        options.dataDirectory.empty() ? platform::DefaultDataDirectory() : options.dataDirectory;
    std::string message;
    // message serves both outcomes: on failure it is the reason, and on success it may still hold
    // a notice, which is shown below.
    if (!platform::PrepareDataDirectory(dataDir, ZOLT_BUNDLED_DATA, message)) {
        Say(message);
        return 1;
    }
    if (!message.empty()) Say(message);
    platform::HostFiles files(dataDir);

    // Needed with a simulated clock too, which takes its UTC offset from here, and its start time
    // when none was given.
    platform::HostClock hostClock;
    std::optional<platform::SimulatedClock> simClock;
    if (options.simulatedClock) {
        simClock.emplace(options.clockStart.value_or(hostClock.Now()));
        simClock->SetUtcOffsetSeconds(hostClock.UtcOffsetSeconds());
    }
    // Everything below takes this one reference, so script, devices and program share the same
    // time. The cast gives both branches a common type; the two clock classes would not combine
    // without it.
    platform::Clock& clock = simClock ? static_cast<platform::Clock&>(*simClock) : hostClock;

    std::vector<platform::ScriptItem> items;
    if (!options.keyScript.empty()) {
        std::string text, error;
        if (!platform::ReadHostFile(options.keyScript, text, error)) {
            Say(error);
            return 1;
        }
        platform::ParsedScript script = platform::ParseKeyScript(text);
        // The whole script is parsed before anything opens, so a mistake in its last line also
        // stops the run here and not halfway through.
        if (!script.error.empty()) {
            Say(options.keyScript + ": " + script.error);
            return 1;
        }
        items = std::move(script.items);
    }
    platform::ScriptPlayer player(items, clock);
    platform::ScreenShots shots(player, SaveScreen, SaveScreenText);

    std::unique_ptr<platform::SdlWindow> window;
    std::optional<platform::HeadlessDisplay> headless;
    std::optional<platform::FakeMouse> noMouse;
    std::unique_ptr<platform::Speaker> speaker;
    // Exactly one set of devices comes out of this choice: either window is set, or headless and
    // noMouse are. The selections below dereference the optionals on the strength of that.
    if (options.headless) {
        headless.emplace(&shots);
        noMouse.emplace(platform::MousePresence::Absent);
        speaker = std::make_unique<platform::RecordingSpeaker>(clock);
    } else {
        std::string error;
        window = platform::SdlWindow::Open(error, &shots);
        if (!window) {
            Say("cannot open the window: " + error + " (use --headless without a display)");
            return 1;
        }
        speaker = std::make_unique<platform::SdlSpeaker>();
    }
    platform::Display& display = window ? static_cast<platform::Display&>(*window) : *headless;
    // Null in a headless run, where there is no window to type into.
    platform::Keyboard* typed = window.get();
    platform::ScriptedKeyboard keyboard(player, typed);
    platform::Mouse& mouse = window ? static_cast<platform::Mouse&>(*window) : *noMouse;

    platform::SerialPorts serial;
    platform::PortsConfig ports = platform::LoadPortsFile(files);
    for (const auto& w : ports.warnings) Say(w);
    // Applied after the ports file, so a device named on the command line replaces the file's
    // entry; an empty option leaves that entry alone.
    if (!options.tncDevice.empty()) ports.devices[0] = options.tncDevice;
    if (!options.gpsDevice.empty()) ports.devices[1] = options.gpsDevice;
    // Simulated devices named "sim..." are the simulated weather stations ("sim:davis",
    // "sim:ultimeter"), DF units ("sim:doppler", "sim:dfletters") or else simulated TNCs; the first
    // TNC keeps the transcript that --tnc-log asks for.
    platform::sim::SimulatedTnc* simTnc = nullptr;
    auto makeSimulated =
        [&](const std::string& description) -> std::unique_ptr<platform::SerialDevice> {
        std::string why;
        if (auto wx =
                platform::sim::MakeSimulatedWeatherStationFor(description, clock, files, why)) {
            if (!why.empty()) Say(why);
            return wx;
        }
        if (auto df = platform::sim::MakeSimulatedDfUnitFor(description, clock, files, why)) {
            if (!why.empty()) Say(why);
            return df;
        }
        auto tnc = platform::sim::MakeSimulatedTncFor(description, clock, files, why);
        if (!why.empty()) Say(why);
        // A plain pointer beside the owning one that is returned. With two simulated TNCs the
        // second finds it already set, so the transcript stays that of the first.
        if (tnc && simTnc == nullptr) simTnc = tnc.get();
        return tnc;
    };
    // KISS TNCs and line servers run on the station's clock; a line server's filter follows the
    // map the program shows, once there is a program.
    Program* shownMap = nullptr;
    platform::EmulatedTncContext emulated;
    emulated.clock = &clock;
    emulated.lineServer.passcode = ports.netPasscode;
    emulated.lineServer.filter = ports.netFilter;
    emulated.lineServer.version = ZOLT_VERSION;
    // Captures shownMap by reference, because it is still null when the devices are attached. It
    // is set once the program exists and cleared before the program is destroyed, so the area is
    // never taken from a program that is gone.
    emulated.mapArea = [&shownMap]() -> std::optional<platform::line_server::MapArea> {
        if (shownMap == nullptr) return std::nullopt;
        return transmit::ShownMapArea(*shownMap);
    };
    std::vector<std::string> portMessages;
    platform::AttachSerialDevices(serial, ports.devices, makeSimulated, portMessages, &emulated);
    // These messages do not end the run.
    for (const auto& m : portMessages) Say(m);

    platform::HostPrinter printer(dataDir, "");
    platform::HostShell shell;
    platform::Platform platformRefs{display,  keyboard, mouse,   serial, clock,
                                    *speaker, files,    printer, shell};
    // Made before StartUp, so that a signal arriving during start-up is noted as well.
    platform::EndSignals endSignals(NoteEndSignal);
    platformRefs.endSignal = &endSignal;

    auto program = std::make_unique<Program>(platformRefs);
    shownMap = program.get();
    program->options.commandLine = options.dosSwitches;
    program->options.runForSeconds = options.runForSeconds;
    platform::HostLineWriter heardLog;
    if (!options.heardLog.empty()) {
        std::string error;
        if (!heardLog.Open(options.heardLog, error)) {
            Say(error);
            return 1;
        }
        // The callback refers to heardLog, which lives until Run returns, while program.reset()
        // below has by then destroyed the options holding the callback.
        program->options.lineHeard = [&heardLog](std::string_view line) { heardLog.Line(line); };
    }
    program->options.console = [](std::string_view text) { Say(std::string(text)); };
    {
        std::string error;
        // Missing only in a broken installation; the data tree's own lists are read first.
        platform::ReadHostFile(std::string(ZOLT_BUNDLED_DATA) + "/MAPLISTS/MAPLIST.ZOL",
                               program->options.bundledMapList, error);
    }

    platform::ConsoleFontPaths fonts;
    if (!options.font8.empty()) fonts.font8 = options.font8;
    if (!options.font14.empty()) fonts.font14 = options.font14;
    // Loaded before the self-test or StartUp draws anything. A font that fails is reported and the
    // run continues.
    std::string fontError = platform::LoadConsoleFonts(fonts, program->screen);
    if (!fontError.empty()) Say(fontError);

    int code = 0;
    if (options.selfTest) {
        RunSelfTest(*program, options.headless);
    } else {
        try {
            core::StartUp(*program);
            // StartUp can return normally with an end already requested; the main loop is then
            // skipped and the code stays 0.
            if (!program->core.EndRequested) code = core::MainLoop(*program);
        } catch (const core::ProgramEnd& end) {
            code = end.code;
        } catch (const core::EndSignalled& end) {
            // During start-up: the main loop answers the signals that come later.
            core::EndOnSignal(*program, end.signalNumber);
        } catch (const core::CloseWanted&) {
            // The window closed before the station was running: nothing to ask about yet.
        } catch (const platform::ClockStop& stop) {
            // Only the simulated clock stops a run: a busy wait, which would never end.
            Say(stop.what());
            code = 1;
        }
    }
    // Taken while the program still owns its screen, whichever way the run ended. A failed save
    // turns the code into 1, and a successful one never resets an earlier 1 to 0.
    if (!options.screenshot.empty() && !SaveScreen(program->screen, options.screenshot)) code = 1;
    if (!options.screenText.empty() && !SaveScreenText(program->screen, options.screenText)) {
        code = 1;
    }
    if (!options.tncLog.empty()) {
        std::string error;
        // Without a simulated TNC the log is still written, as an empty file. A failure here is
        // reported but leaves the exit code as it is.
        std::string text = simTnc ? simTnc->TranscriptText() : std::string();
        if (!simTnc) Say("--tnc-log: no simulated TNC in this run");
        if (!platform::WriteHostFile(options.tncLog, text, error)) Say(error);
    }
    // The order matters: first the map callback loses its program, then the program goes while its
    // speaker and window still exist, and SDL is shut down last, after both objects that use it.
    shownMap = nullptr;
    program.reset();
    speaker.reset();
    window.reset();
    if (!options.headless) platform::ShutdownSdl();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    core::ParsedCommandLine parsed = core::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        Say(parsed.error);
        // Code 2 marks a command line that could not be understood; failures of a run return 1.
        return 2;
    }
    const core::CommandLine& options = parsed.options;
    // The order decides between combined options: help wins over version, and both win over
    // decoding and a normal run.
    if (options.help) {
        std::fputs(core::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("zolt %s (station version 844)\n", ZOLT_VERSION);
        return 0;
    }
    if (!options.decodeFile.empty()) return RunDecode(options);
    return Run(options);
}
