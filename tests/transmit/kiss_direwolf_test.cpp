// The station against a real Dire Wolf over KISS TCP. Dire Wolf runs headless: its audio input
// comes from UDP, its audio output goes through ALSA's file plugin into a file, and its KISS
// port is on 127.0.0.1. Dire Wolf's own gen_packets makes the audio for a handful of packets;
// the station must decode exactly those into its station table. The other way, the station
// sends its position and a message as the operator asks for them; Dire Wolf's atest must decode
// its transmitted audio back into the very frames the station handed over KISS.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ax25_frame.h"
#include "platform/kiss_framing.h"
#include "platform/kiss_tnc.h"
#include "platform/linux/tcp_serial.h"
#include "platform/temp_dir.h"
#include "transmit/emulated_station.h"

extern char** environ;

namespace transmit::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A program on the PATH, or empty.
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// Runs a program to its end with its output into a file; its exit status, or -1.
int RunProgram(const std::vector<std::string>& args, const std::string& output,
               char* const* env = environ) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    int ok = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env);
    posix_spawn_file_actions_destroy(&actions);
    if (ok != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Dire Wolf can be installed here when the package registry knows it.
bool DireWolfInstallable() {
    std::string aptCache = FindProgram("apt-cache");
    if (aptCache.empty()) return false;
    test::TempDir dir;
    return RunProgram({aptCache, "show", "direwolf"}, dir / "apt.txt") == 0 &&
           dir.Get("apt.txt").find("Package: direwolf") != std::string::npos;
}

// A port of the given socket type nobody uses, in the range Dire Wolf takes (it refuses the
// ephemeral ports above 49151), starting at a place of its own for each test process.
int FreePort(int type) {
    static_assert(sizeof(pid_t) <= sizeof(long));
    long seed = static_cast<long>(::getpid()) * 7919 +
                static_cast<long>(Clock::now().time_since_epoch().count() % 100000);
    for (int attempt = 0; attempt < 500; ++attempt) {
        int port = 20000 + static_cast<int>((seed + attempt * 37) % 25000);
        int fd = ::socket(AF_INET, type, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        if (free) return port;
    }
    return 0;
}

bool CanConnect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

// The audio samples of a WAV file written by gen_packets (16-bit mono).
std::string WavSamples(const std::string& wav) {
    std::size_t at = wav.find("data");
    return at == std::string::npos || at + 8 > wav.size() ? std::string() : wav.substr(at + 8);
}

// Raw 16-bit mono samples wrapped as a WAV file, for atest.
std::string AsWav(const std::string& samples, int rate) {
    auto le32 = [](uint32_t v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i)
            s[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
        return s;
    };
    auto le16 = [](uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    auto size = static_cast<uint32_t>(samples.size());
    return "RIFF" + le32(36 + size) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
           le32(static_cast<uint32_t>(rate)) + le32(static_cast<uint32_t>(rate * 2)) + le16(2) +
           le16(16) + "data" + le32(size) + samples;
}

// Monitor lines in a Dire Wolf tool's output: "[0] SRC>DST:info", colours taken out.
std::vector<std::string> DecodedFrames(const std::string& output) {
    std::string plain;
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (output[i] == '\x1b') {
            while (i < output.size() && output[i] != 'm') ++i;
            continue;
        }
        plain += output[i];
    }
    std::vector<std::string> frames;
    std::size_t start = 0;
    while (start < plain.size()) {
        std::size_t end = plain.find('\n', start);
        if (end == std::string::npos) end = plain.size();
        std::string line = plain.substr(start, end - start);
        if (line.rfind("[0] ", 0) == 0) frames.push_back(line.substr(4));
        start = end + 1;
    }
    return frames;
}

// Between the KISS TNC and its TCP link: keeps every KISS data frame the station sent.
class KissTap : public platform::SerialDevice {
public:
    explicit KissTap(std::unique_ptr<platform::SerialDevice> inner) : inner_(std::move(inner)) {}
    platform::Fault Open(int baud) override { return inner_->Open(baud); }
    void Close() override { inner_->Close(); }
    std::size_t Receive(char* buf, std::size_t max) override { return inner_->Receive(buf, max); }
    platform::Fault Send(std::string_view bytes) override {
        deframer_.Take(bytes, [this](const platform::kiss::Deframed& d) {
            platform::ax25::UiFrame frame;
            if (d.command == platform::kiss::kData &&
                platform::ax25::DecodeUi(d.payload, frame) == platform::ax25::FrameFault::None) {
                sent.push_back(platform::ax25::MonitorLine(frame));
            }
        });
        return inner_->Send(bytes);
    }
    void SetModemControl(bool dtr, bool rts) override { inner_->SetModemControl(dtr, rts); }
    bool Dsr() override { return inner_->Dsr(); }
    bool Vanished() override { return inner_->Vanished(); }
    std::string Problem() const override { return inner_->Problem(); }
    void PrepareWait(platform::WakeSet& wake) override { inner_->PrepareWait(wake); }

    std::vector<std::string> sent;

private:
    std::unique_ptr<platform::SerialDevice> inner_;
    platform::kiss::Deframer deframer_;
};

class DireWolf {
public:
    ~DireWolf() { Stop(); }

    // Starts Dire Wolf on free ports; false with the reason when it does not come up.
    bool Start(const test::TempDir& dir, std::string& why) {
        udpPort = FreePort(SOCK_DGRAM);
        kissPort = FreePort(SOCK_STREAM);
        audioOut = dir / "transmitted.raw";
        dir.Put("home/.asoundrc", "pcm.zoltout {\n  type file\n  slave.pcm \"null\"\n  file \"" +
                                      audioOut + "\"\n  format \"raw\"\n}\n");
        dir.Put("direwolf.conf", "ADEVICE UDP:" + std::to_string(udpPort) +
                                     " zoltout\nACHANNELS 1\nARATE 44100\nCHANNEL 0\n"
                                     "MYCALL N0TEST\nMODEM 1200\nKISSPORT " +
                                     std::to_string(kissPort) + "\nAGWPORT 0\n");
        std::string home = "HOME=" + dir / "home";
        std::string pathVar =
            std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "");
        std::vector<char*> env{home.data(), pathVar.data(), nullptr};
        std::vector<std::string> args{FindProgram("direwolf"), "-c", dir / "direwolf.conf", "-t",
                                      "0"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        log = dir / "direwolf.log";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        int ok = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        if (ok != 0) {
            why = "direwolf could not be started";
            pid_ = -1;
            return false;
        }
        auto end = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < end) {
            if (CanConnect(kissPort)) return true;
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                why = "direwolf ended at once";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        why = "direwolf's KISS port did not open";
        return false;
    }

    // Plays 16-bit samples into Dire Wolf's audio input at twice real time, with some silence
    // after them so that the last frame is finished.
    void Play(const std::string& samples) {
        int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(udpPort));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string all = samples + std::string(44100, '\0');
        constexpr std::size_t kChunk = 1024;
        for (std::size_t at = 0; at < all.size(); at += kChunk) {
            std::string_view piece = std::string_view(all).substr(at, kChunk);
            ::sendto(fd, piece.data(), piece.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
            std::this_thread::sleep_for(std::chrono::microseconds(5800));
        }
        ::close(fd);
    }

    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        auto end = Clock::now() + std::chrono::seconds(3);
        while (Clock::now() < end && ::waitpid(pid_, &status, WNOHANG) != pid_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }

    int udpPort = 0;
    int kissPort = 0;
    std::string audioOut;
    std::string log;

private:
    pid_t pid_ = -1;
};

// Packets of our own invention, as gen_packets takes them.
const std::vector<std::string> kHeard = {
    "W1ABC>ZOL844,WIDE1-1:!3854.00N/07702.00W-Home station",
    "K2XYZ-9>ZOL844,W1DIG*,WIDE2-1:=3900.50N/07710.25W>mobile",
    "N3QQQ-7>ZOL844:/221150z3910.00N/07650.00W#hilltop digi",
    "W1ABC>ZOL844,WIDE1-1:;LEADER   *221150z3905.00N/07705.00W>lead car",
};

TEST(KissDireWolf, HearsWhatDireWolfDecodesAndSendsWhatAtestDecodes) {
    const std::string direwolf = FindProgram("direwolf");
    const std::string genPackets = FindProgram("gen_packets");
    const std::string atest = FindProgram("atest");
    if (direwolf.empty() || genPackets.empty() || atest.empty()) {
        if (!DireWolfInstallable()) GTEST_SKIP() << "direwolf cannot be installed on this machine";
        FAIL() << "direwolf, gen_packets and atest are needed: scripts/install-deps installs them";
    }
    test::TempDir dir;
    DireWolf modem;
    std::string why;
    ASSERT_TRUE(modem.Start(dir, why)) << why << "\n" << dir.Get("direwolf.log");

    // The station: N0DEMO at 39° N 77° W, its TNC on COM1 a KISS TNC at Dire Wolf's port.
    EmulatedTncStation net;
    testing_support::TestStation& station = net.station;
    Program& p = net.p;
    const std::string address = "127.0.0.1:" + std::to_string(modem.kissPort);
    auto tap = std::make_unique<KissTap>(std::make_unique<platform::TcpSerialDevice>(address));
    KissTap* sentOverKiss = tap.get();
    net.Attach(std::make_unique<platform::KissTnc>(std::move(tap), platform::KissTncOptions{}),
               "kiss:" + address);
    auto& serial = p.platform.serial;

    // Radio to station.
    std::string samples;
    for (std::size_t i = 0; i < kHeard.size(); ++i) {
        std::string name = "heard" + std::to_string(i);
        dir.Put(name + ".txt", kHeard[i]);  // no line end: it would become part of the frame
        ASSERT_EQ(RunProgram({genPackets, "-o", dir / (name + ".wav"), dir / (name + ".txt")},
                             dir / "gen.txt"),
                  0)
            << dir.Get("gen.txt");
        samples += WavSamples(dir.Get(name + ".wav")) + std::string(8820, '\0');
    }
    // The station keeps working while the audio plays, as it would on the air.
    std::thread player([&] { modem.Play(samples); });
    net.RunUntil([&] { return p.stations.StationCount >= 4; }, 20);
    player.join();
    station.Advance(1);
    std::set<std::string> stations;
    for (int i = 1; i <= p.stations.StationCount; ++i) stations.insert(station.StationLine(i));
    auto has = [&](const std::string& call, const std::string& position) {
        for (const std::string& line : stations) {
            if (line.rfind(call, 0) == 0 && line.find(position) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_EQ(p.stations.StationCount, 4) << "exactly the packets played";
    EXPECT_TRUE(has("W1ABC ", "3854.00N/07702.00W"));
    EXPECT_TRUE(has("K2XYZ-9", "3900.50N/07710.25W"));
    EXPECT_TRUE(has("N3QQQ-7", "3910.00N/07650.00W"));
    EXPECT_TRUE(has("LEADER", "3905.00N/07705.00W"));

    // Station to radio: the forced position, then a message to W1ABC.
    station.Type("XP");
    station.Advance(2);
    station.Type("S");
    station.Type("W1ABC\rhello from the station\r");
    station.Advance(2);
    const std::vector<std::string>& sent = sentOverKiss->sent;
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].rfind("N0DEMO>ZOL844,WIDE:=3900.00N/07700.00W", 0), 0u) << sent[0];
    EXPECT_EQ(sent[1].rfind("N0DEMO>ZOL844,WIDE::W1ABC    :hello from the station", 0), 0u)
        << sent[1];

    // Dire Wolf puts them on the air (into the file); atest hears the same frames back.
    std::vector<std::string> decoded;
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (decoded.size() < sent.size() && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        dir.Put("transmitted.wav", AsWav(dir.Get("transmitted.raw"), 44100));
        RunProgram({atest, dir / "transmitted.wav"}, dir / "atest.txt");
        decoded = DecodedFrames(dir.Get("atest.txt"));
    }
    modem.Stop();
    EXPECT_EQ(decoded, sent) << dir.Get("direwolf.log");
    auto* kiss = dynamic_cast<platform::KissTnc*>(serial.Device(1));
    ASSERT_NE(kiss, nullptr);
    EXPECT_EQ(kiss->Counts().Malformed(), 0u);
}

}  // namespace
}  // namespace transmit::testing
