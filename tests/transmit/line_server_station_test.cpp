// The station on a network line server over real TCP: a small server in the test greets,
// checks the login line, answers verified or unverified and replays a feed (lines of the
// corpus's internet feed when it is there, and a few lines of our own in any case); the station
// must decode what it hears, its own position must reach a server that verified it and no other,
// the pass code must show nowhere, and a server gone silent for 120 s is connected to again.
// The station runs on its simulated clock; only the network is real.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/line_server_tnc.h"
#include "platform/linux/tcp_serial.h"
#include "transmit/emulated_station.h"

namespace transmit::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Our own lines, replayed after whatever comes from the corpus.
const std::vector<std::string> kOwnFeed = {
    "W1ABC>ZOL844,TCPIP*,qAC,T2TEST:!3854.00N/07702.00W-Home station",
    "K2XYZ-9>ZOL844,WIDE2-1,qAR,W2DIG:=3900.50N/07710.25W>mobile",
    "N3QQQ-7>ZOL844,TCPIP*,qAC,T2TEST:/221150z3910.00N/07650.00W#hilltop digi",
};

// A line server for one test: every connection gets the banner, its login line is kept and
// answered, the first one also gets the feed once the test says so; then the server only
// listens, keeping what the station sends.
class TestServer {
public:
    TestServer(std::string answer, std::vector<std::string> feed)
        : answer_(std::move(answer)), feed_(std::move(feed)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener_, 4);
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TestServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    int Port() const { return port_; }
    void ReplayNow() { replay_ = true; }
    bool Replayed() const { return replayed_; }
    std::vector<std::string> Logins() {
        std::lock_guard<std::mutex> lock(mutex_);
        return logins_;
    }
    std::vector<std::string> Received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    void Send(int fd, const std::string& text) {
        ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    }

    // The next line from the station, or empty when none comes in time or the station closed.
    bool ReadLine(int fd, std::string& pending, std::string& line, int waitMs) {
        auto end = Clock::now() + std::chrono::milliseconds(waitMs);
        for (;;) {
            std::size_t lf = pending.find('\n');
            if (lf != std::string::npos) {
                line = pending.substr(0, lf);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                pending.erase(0, lf + 1);
                return true;
            }
            if (stop_ || Clock::now() >= end) return false;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buf[512];
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            pending.append(buf, static_cast<std::size_t>(n));
        }
    }

    void Serve() {
        int connections = 0;
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            ++connections;
            Send(fd, "# zolt test server 1.0\r\n");
            std::string pending, login;
            if (ReadLine(fd, pending, login, 5000)) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    logins_.push_back(login);
                }
                std::string call = login.substr(5, login.find(' ', 5) - 5);
                Send(fd, "# logresp " + call + " " + answer_ + ", server T2TEST\r\n");
            }
            if (connections == 1) {
                while (!replay_ && !stop_)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                for (const std::string& line : feed_) {
                    Send(fd, line + "\r\n");
                    // A feed trickles in, as it does from a real server.
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                replayed_ = true;
            }
            // From here on the server says nothing and keeps what it is sent, until the station
            // goes (or the test ends).
            std::string line;
            for (;;) {
                if (ReadLine(fd, pending, line, 100)) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    received_.push_back(line);
                    continue;
                }
                if (stop_) break;
                pollfd q{fd, POLLIN, 0};
                char c;
                if (::poll(&q, 1, 0) > 0 && ::recv(fd, &c, 1, MSG_PEEK) <= 0) break;
            }
            ::close(fd);
        }
    }

    std::string answer_;
    std::vector<std::string> feed_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> replay_{false};
    std::atomic<bool> replayed_{false};
    std::mutex mutex_;
    std::vector<std::string> logins_;
    std::vector<std::string> received_;
};

// The corpus's internet feed when it is beside the project (its first lines), then our own.
std::vector<std::string> Feed(bool& fromCorpus) {
    std::vector<std::string> feed;
    std::string corpus = testing_support::ReadCorpusFile("internet-feed.txt");
    fromCorpus = !corpus.empty();
    std::size_t start = 0;
    while (start < corpus.size() && feed.size() < 400) {
        std::size_t end = corpus.find('\n', start);
        if (end == std::string::npos) end = corpus.size();
        std::string line = corpus.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A server never sends a comment as traffic, nor a line with a return inside.
        if (!line.empty() && line[0] != '#' && line.find('\r') == std::string::npos) {
            feed.push_back(line);
        }
        start = end + 1;
    }
    feed.insert(feed.end(), kOwnFeed.begin(), kOwnFeed.end());
    return feed;
}

struct NetStation : EmulatedTncStation {
    platform::LineServerTnc* server = nullptr;

    NetStation(int port, std::string passcode) {
        const std::string address = "127.0.0.1:" + std::to_string(port);
        auto device = std::make_unique<platform::LineServerTnc>(
            std::make_unique<platform::TcpSerialDevice>(address), station.clock(),
            platform::LineServerSettings{std::move(passcode), "", "9.9"},
            [this] { return ShownMapArea(p); });
        server = device.get();
        Attach(std::move(device), "net:" + address);
    }
};

TEST(LineServerStation, HearsTheFeedAndSendsOnlyWhenVerifiedWithAPassCode) {
    bool fromCorpus = false;
    const std::vector<std::string> feed = Feed(fromCorpus);
    struct Case {
        const char* legend;
        const char* passcode;
        const char* answer;
        const char* login;
        bool ownPositionSent;
    } cases[] = {
        {"verified", "12345", "verified",
         "user N0DEMO pass 12345 vers zolt 9.9 filter r/39.00/-77.00/208", true},
        {"unverified", "12345", "unverified",
         "user N0DEMO pass 12345 vers zolt 9.9 filter r/39.00/-77.00/208", false},
        {"no pass code", "", "unverified",
         "user N0DEMO pass -1 vers zolt 9.9 filter r/39.00/-77.00/208", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        TestServer server(c.answer, feed);
        NetStation net(server.Port(), c.passcode);
        ASSERT_TRUE(net.RunUntil([&] { return !server.Logins().empty(); }));
        EXPECT_EQ(server.Logins(), std::vector<std::string>{c.login});
        ASSERT_TRUE(net.RunUntil([&] {
            return net.server->LinkState() != platform::LineServerTnc::State::Connected;
        })) << "the server's answer";

        server.ReplayNow();
        ASSERT_TRUE(net.RunUntil(
            [&] { return server.Replayed() && net.server->Counts().linesHeard == feed.size(); }));
        ASSERT_TRUE(net.RunUntil([&] { return net.p.tnc.Accumulator.empty(); }, 2));
        net.station.Advance(1);
        EXPECT_EQ(net.server->Counts().comments, 2u)
            << "the banner and the logresp, never handed over";
        EXPECT_EQ(
            net.p.decode.ViewRing[static_cast<std::size_t>((net.p.decode.ViewRingNext + 12) % 13)],
            feed.back())
            << "the last line heard, as it was sent";
        for (const char* call : {"W1ABC", "K2XYZ-9", "N3QQQ-7"}) {
            core::FindStation(net.p, call);
            EXPECT_GT(net.p.core.CurrentStation, 0) << call;
        }
        if (fromCorpus) {
            EXPECT_GE(net.p.stations.StationCount, 50) << "the corpus lines count too";
        }

        // The operator forces a position report.
        net.station.Type("XP");
        net.station.Advance(2);
        bool sent = c.ownPositionSent;
        if (sent) {
            ASSERT_TRUE(net.RunUntil([&] { return !server.Received().empty(); }));
            EXPECT_EQ(
                server.Received().front().rfind("N0DEMO>ZOL844,TCPIP*:=3900.00N/07700.00W", 0), 0u)
                << server.Received().front();
        } else {
            net.RunUntil([] { return false; }, 0.3);
            EXPECT_TRUE(server.Received().empty()) << server.Received().front();
        }
        // The pass code is nowhere the operator or a file could show it.
        for (int row = 1; row <= net.p.core.TextRows; ++row) {
            EXPECT_EQ(net.station.TextRow(row).find("12345"), std::string::npos) << row;
        }
        for (const std::string& name : net.station.files().AllFiles()) {
            EXPECT_EQ(net.station.files().Contents(name).value_or("").find("12345"),
                      std::string::npos)
                << name;
        }
    }
}

TEST(LineServerStation, AServerSilentFor120SecondsIsConnectedToAgain) {
    TestServer server("verified", kOwnFeed);
    NetStation net(server.Port(), "12345");
    ASSERT_TRUE(net.RunUntil([&] { return !server.Logins().empty(); }));
    server.ReplayNow();
    ASSERT_TRUE(net.RunUntil([&] { return net.server->Counts().linesHeard == kOwnFeed.size(); }));

    // Two minutes of the station's time without a line from the server.
    net.station.Advance(119);
    EXPECT_EQ(server.Logins().size(), 1u);
    EXPECT_NE(net.server->LinkState(), platform::LineServerTnc::State::Down);
    net.station.Advance(2);
    EXPECT_EQ(net.server->LinkState(), platform::LineServerTnc::State::Down);
    // The operator is told once, on the prompt row, at the next duty pass.
    net.station.Advance(6);
    EXPECT_NE(net.station.TextRow(net.p.core.TextRows - 1).find("silent for 120 s"),
              std::string::npos)
        << net.station.TextRow(net.p.core.TextRows - 1);

    net.station.Advance(24);
    ASSERT_TRUE(net.RunUntil([&] { return server.Logins().size() == 2; }));
    EXPECT_EQ(server.Logins()[1], server.Logins()[0]) << "the same login, 30 s after the break";
    EXPECT_EQ(net.server->Counts().connects, 2u);
}

}  // namespace
}  // namespace transmit::testing
