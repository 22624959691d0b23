// The network line server behind a plain text-mode TNC's face: the login and its filter, the
// server's lines handed over as bytes, own frames sent only after a verified login with a pass
// code, the pass code kept from everything but the server, the keep-alive, and connecting again
// after silence or a close with the waits growing to 5 minutes. On a test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/simulated_clock.h"
#include "platform/fake_link.h"
#include "platform/line_server_client.h"
#include "platform/line_server_tnc.h"

namespace platform::testing {
namespace {

using line_server::MapArea;

// A missing, non-numeric or out-of-range pass code gives a line rather than an error: "12a45" and
// "40000" both turn into pass -1, just as an empty one does. The filter clause is left out
// altogether when the filter is empty.
TEST(LineServerRules, LoginLines) {
    struct Case {
        const char* legend;
        const char* pass;
        const char* filter;
        const char* line;
    } cases[] = {
        {"pass code and filter", "12345", "r/38.90/-77.03/207",
         "user N0CALL-5 pass 12345 vers zolt 1.2 filter r/38.90/-77.03/207"},
        {"no pass code", "", "m/50", "user N0CALL-5 pass -1 vers zolt 1.2 filter m/50"},
        {"-1 given", "-1", "", "user N0CALL-5 pass -1 vers zolt 1.2"},
        {"not a number", "12a45", "", "user N0CALL-5 pass -1 vers zolt 1.2"},
        {"out of range", "40000", "", "user N0CALL-5 pass -1 vers zolt 1.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(line_server::LoginLine("N0CALL-5", c.pass, "1.2", c.filter), c.line);
    }
}

// The last argument of AreaOfView sets the radius in the filter, at about 3.25 times its value: 64
// gives 208 and 16 gives 52. The result is held between 10 and 1000, so 8192 is cut to 1000.
TEST(LineServerRules, AreaFilters) {
    // Longitude is kept positive west by the station and sent positive east.
    EXPECT_EQ(line_server::AreaFilter(line_server::AreaOfView(38.9, 77.03, 64)),
              "r/38.90/-77.03/208");
    // The sign of the longitude is turned round on the way, from -151.21 to 151.21, while the
    // latitude keeps its own.
    EXPECT_EQ(line_server::AreaFilter(line_server::AreaOfView(-33.87, -151.21, 16)),
              "r/-33.87/151.21/52");
    EXPECT_EQ(line_server::AreaFilter(line_server::AreaOfView(0, 0, 8192)), "r/0.00/0.00/1000")
        << "never world-wide";
    // By the same ratio this view would give a radius of less than 2, so the lower bound of 10
    // takes over.
    EXPECT_EQ(line_server::AreaFilter(line_server::AreaOfView(51.5, 0.12, 0.5)),
              "r/51.50/-0.12/10");
    // An area built directly is already positive east, so no sign changes here. The latitude 95 is
    // cut to 90, the longitude 200 wraps to 200 - 360 = -160, and the radius -5 is raised to 10.
    EXPECT_EQ(line_server::AreaFilter(MapArea{95, 200, -5}), "r/90.00/-160.00/10");

    // Both distance and zoom are judged against the area last sent. With a radius of 200, a shift
    // of 0.36 degrees of latitude (0.36 x 111 = 40 km) is let pass and one of 0.5 degrees (56 km)
    // is not. At latitude 39 a degree of longitude is shorter, so 0.7 degrees east comes to about
    // 60 km.
    const MapArea sent{39, -77, 200};
    struct Case {
        const char* legend;
        MapArea now;
        bool resend;
    } cases[] = {
        {"same", {39, -77, 200}, false},
        {"moved 40 km", {39.36, -77, 200}, false},
        {"moved 56 km", {39.5, -77, 200}, true},
        {"moved east 60 km", {39, -76.3, 200}, true},
        {"zoomed in a little", {39, -77, 150}, false},
        {"zoomed in to half", {39, -77, 100}, true},
        {"zoomed out to double", {39, -77, 400}, true},
        {"across the date line", {0, 179.9, 200}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(line_server::AreaMovedEnough(sent, c.now), c.resend);
    }
    // The two longitudes differ by 359.8 as plain numbers but lie 0.2 degrees apart, some 22 km at
    // the equator. A plain subtraction would send a new filter here.
    EXPECT_FALSE(line_server::AreaMovedEnough({0, 179.9, 200}, {0, -179.9, 200}))
        << "the short way across the date line";
}

// The answer counts when the line itself starts with '#' and names our own call, in either case
// and with or without a blank after the '#'. A station's frame that carries the same text is no
// answer, or anybody on the air could switch sending on. "unverified" contains "verified", so the
// whole word has to be compared.
TEST(LineServerRules, LoginAnswersAndRetryWaits) {
    using A = line_server::LoginAnswer;
    struct Case {
        const char* line;
        A answer;
    } cases[] = {
        {"# logresp N0CALL-5 verified, server T2TEST", A::Verified},
        {"# logresp n0call-5 unverified, server T2TEST", A::Unverified},
        {"#logresp N0CALL-5 verified", A::Verified},
        {"# logresp N0CALL-6 verified, server T2TEST", A::None},
        {"# logresp N0CALL-5 maybe, server T2TEST", A::None},
        {"# aprsc 2.1.14", A::None},
        {"N0CALL-5>ZOL844:# logresp N0CALL-5 verified", A::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(line_server::ReadLoginAnswer(c.line, "N0CALL-5"), c.answer);
    }
    std::vector<double> waits;
    // The wait doubles from 30 s with the count of failures: count 3 gives 240, and count 4 would
    // give 480 but is held at 300.
    for (int i = 0; i < 7; ++i) waits.push_back(line_server::RetryDelaySeconds(i));
    EXPECT_EQ(waits, (std::vector<double>{30, 60, 120, 240, 300, 300, 300}));
}

// The device on COM1 of a set of serial ports, which tell its losses and returns and open it
// again every 10 s, as the station's ports do; a return initialises the TNC again, as the
// station does.
struct ServerFixture : ::testing::Test {
    SimulatedClock clock{DateTime{2026, 12, 22, 12, 0, 0, 0}};
    SerialPorts ports;
    // This and tnc are plain pointers into objects that Make hands over to the ports. They are
    // null until the first Make, and a later Make points them at the new pair.
    FakeLink* link = nullptr;
    LineServerTnc* tnc = nullptr;
    // The device asks for this through a callback, so a test can change it after Make. Empty means
    // that there is no map yet.
    std::optional<MapArea> area = MapArea{38.9, -77.03, 207};
    std::vector<std::string> notices;  // everything the operator was told
    std::string heard;                 // everything the station was given

    // An empty filter makes the device follow the map area; any other text is used as it stands.
    void Make(std::string pass, std::string filter = "") {
        auto l = std::make_unique<FakeLink>();
        // Taken before the move, because l is empty once the device owns the link.
        link = l.get();
        LineServerSettings settings{std::move(pass), std::move(filter), "1.2"};
        auto device =
            std::make_unique<LineServerTnc>(std::move(l), clock, settings, [this] { return area; });
        tnc = device.get();
        ports.Attach(1, std::move(device), "net:server.test:14580");
    }
    Fault Open() {
        Fault f = ports.Open(1, 4800);
        Collect();
        return f;
    }
    // A look at the port, and at the lost ports' retries, as a main-loop pass takes them.
    std::string Read() {
        // Just the bytes reported as waiting are asked for, so a look at a quiet port returns an
        // empty string.
        std::string out = ports.Read(1, ports.BytesWaiting(1));
        ports.RetryLost(RunningSeconds(clock.Now()));
        // Collect may find the port back and run Initialise, which calls Read again. Bytes read by
        // that inner call go to heard but are not part of what this call returns.
        Collect();
        heard += out;
        return out;
    }
    // Changes are taken until none is left, and the device's own notice comes after them, so
    // notices keeps losses and returns ahead of it. It uses tnc, so Make must have run first.
    void Collect() {
        while (std::optional<PortChange> change = ports.TakeChange(1)) {
            if (*change == PortChange::Lost) {
                notices.push_back("lost: " + ports.LostReason(1));
            } else {
                notices.push_back("back");
                Initialise();
            }
        }
        std::string n = tnc->TakeNotice();
        if (!n.empty()) notices.push_back(n);
    }
    void Write(std::string_view s) {
        // The device has to take bytes even while the connection is down, so a fault here fails
        // the test in any state.
        ASSERT_EQ(ports.Write(1, s), Fault::None);
        Collect();
    }
    // The station's initialisation, as the TNC link sends it.
    void Initialise(std::string_view call = "N0CALL-5") {
        // Control-C takes a TNC out of converse mode, so the next lines are read as commands. The
        // closing conv goes back to it, and whatever a test writes afterwards is text for a frame.
        Write("\x03\x03\x03");
        Write("ECHO OFF\r\rUN ZOL844 VIA WIDE\rMYCALL " + std::string(call) +
              "\rMYA RELAY\rconv\r");
        Read();
    }
    // Lets time pass in steps the main loop would look at the port in.
    void Pass(double seconds, double step = 1) {
        // The small tolerance keeps rounding in t from adding a step at the end. The last step is
        // cut to what remains: Pass(59, 5) makes eleven steps of 5 s and one of 4 s.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            clock.Advance(std::min(step, seconds - t));
            Read();
        }
    }
};

TEST_F(ServerFixture, LogsInOnceTheCallIsKnownAndHandsOverEveryLineButComments) {
    Make("12345");
    ASSERT_EQ(Open(), Fault::None);
    EXPECT_EQ(link->opens, 1);
    // This look gives the device its chance to log in too early, which the next check rules out.
    Read();
    EXPECT_EQ(link->TakeSent(), "") << "no login before MYCALL";
    Initialise();
    EXPECT_EQ(link->TakeSent(),
              "user N0CALL-5 pass 12345 vers zolt 1.2 filter r/38.90/-77.03/207\r\n");

    // Bytes as they are: Latin-1, control bytes, blanks at the end; any line ending.
    link->incoming =
        "# aprsc 2.1.14-g5e22b37\r\n# logresp N0CALL-5 verified, server T2TEST\r\n"
        "W1ABC>ZOL844,TCPIP*,qAC,T2TEST:!3900.00N/07700.00W-caf\xE9 \x01 trailing  \r\n"
        "K2XYZ-9>ZOL844,WIDE2-1,qAR,W2DIG:>status\n"
        "#comment\r";
    // CR LF, a bare LF and a bare CR each end a line on the way in, and the station gets a single
    // CR for all of them. The bytes before the ending are unchanged, the two blanks included.
    EXPECT_EQ(Read(),
              "W1ABC>ZOL844,TCPIP*,qAC,T2TEST:!3900.00N/07700.00W-caf\xE9 \x01 trailing  \r"
              "K2XYZ-9>ZOL844,WIDE2-1,qAR,W2DIG:>status\r");
    EXPECT_EQ(tnc->LinkState(), LineServerTnc::State::Verified);
    // The greeting, the login answer and the final comment. The answer is counted although it is
    // also acted on.
    EXPECT_EQ(tnc->Counts().comments, 3u);

    // A line too long to be a monitor line is dropped whole; the next one is read.
    link->incoming = std::string(2000, 'x') + "\r\nW1ABC>ZOL844:>next\r\n";
    EXPECT_EQ(Read(), "W1ABC>ZOL844:>next\r");
    EXPECT_EQ(tnc->Counts().longLines, 1u);
}

// Two conditions must both hold: a usable pass code and a verified answer for our own call. The
// row with -1 shows that a verified answer alone does not open the way.
TEST_F(ServerFixture, OwnFramesLeaveOnlyAfterAVerifiedLoginWithAPassCode) {
    struct Case {
        const char* legend;
        const char* pass;
        const char* answer;  // the server's logresp, or none
        bool sent;
        const char* notice;
    } cases[] = {
        {"verified", "12345", "# logresp N0CALL-5 verified, server T2TEST", true, nullptr},
        {"unverified", "12345", "# logresp N0CALL-5 unverified, server T2TEST", false,
         "Line server login unverified: own frames are not sent"},
        {"no pass code", "", "# logresp N0CALL-5 unverified, server T2TEST", false,
         "No NETPASS in PORTS.TXT: the line server is receive only"},
        {"verified without a pass code", "-1", "# logresp N0CALL-5 verified, server T2TEST", false,
         "No NETPASS in PORTS.TXT: the line server is receive only"},
        {"no answer yet", "12345", nullptr, false, nullptr},
        {"an answer for another call", "12345", "# logresp N0CALL verified, server T2TEST", false,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // The rows share one fixture, so notices from the row before would spoil the exact
        // comparison below. Make gives the row a new link and device on the same port.
        notices.clear();
        Make(c.pass);
        Open();
        Initialise();
        // Throws the login line away, so that the check after the write sees nothing but the
        // frame.
        link->TakeSent();
        if (c.answer != nullptr) link->incoming = std::string(c.answer) + "\r\n";
        Read();
        Write("!3900.00N/07700.00W-own\r");
        // The UNPROTO path is for the radio: on the network the frame goes as sent by TCPIP.
        EXPECT_EQ(link->TakeSent(),
                  c.sent ? "N0CALL-5>ZOL844,TCPIP*:!3900.00N/07700.00W-own\r\n" : "");
        // A second frame gives the device the chance to repeat its notice, which it must not do.
        Write("!again\r");
        link->TakeSent();
        if (c.notice != nullptr) {
            EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << "told once";
        } else {
            EXPECT_TRUE(notices.empty());
        }
    }
}

// Walks through the situations that produce notices or output: server out of reach, login refused,
// commands typed again, connection dropped. Sent bytes are not taken until the end, so the one
// search covers every login.
TEST_F(ServerFixture, ThePassCodeGoesToTheServerAndNowhereElse) {
    Make("23456");
    link->reachable = false;
    Open();
    Initialise();
    // Longer than the first wait of 30 s, so an attempt fails here too. The 70 s that follow
    // outlast the next wait of 60 s, and the link comes up.
    Pass(40);
    link->reachable = true;
    Pass(70);
    link->incoming = "# logresp N0CALL-5 unverified, server T2TEST\r\n";
    Read();
    Write("\x03MYCALL N0CALL-5\rUN\rK\r");
    Read();
    link->Drop();
    Pass(31);
    std::string sent = link->TakeSent();
    EXPECT_NE(sent.find("pass 23456"), std::string::npos) << "the server has it";
    // Without enough notices the loop below would pass by having little to look at.
    EXPECT_GE(notices.size(), 3u);
    for (const std::string& n : notices) EXPECT_EQ(n.find("23456"), std::string::npos) << n;
    EXPECT_EQ(heard.find("23456"), std::string::npos) << "nothing the station reads holds it";
}

TEST_F(ServerFixture, AKeepAliveAfter20MinutesWithoutSending) {
    Make("12345");
    Open();
    Initialise();
    link->incoming = "# logresp N0CALL-5 verified, server T2TEST\r\n";
    Read();
    link->TakeSent();
    // The server talks; the station does not.
    for (int minute = 1; minute < 20; ++minute) {
        // A line a minute stays well inside the 120 s of silence allowed; otherwise the connection
        // would be dropped and a new login would restart the count.
        link->incoming = "# server keep-alive\r\n";
        Pass(60, 5);
    }
    // 19 x 60 + 59 = 1199 s since the login, one second short of the 1200 at which the keep-alive
    // is due.
    Pass(59, 5);
    EXPECT_EQ(link->TakeSent(), "") << "19:59 without sending";
    link->incoming = "# server keep-alive\r\n";
    Pass(1);
    EXPECT_EQ(link->TakeSent(), "#keepalive\r\n");
    Write("!pos\r");
    link->incoming = "# server keep-alive\r\n";
    Pass(60, 5);
    EXPECT_EQ(link->TakeSent(), "N0CALL-5>ZOL844,TCPIP*:!pos\r\n") << "a frame counts as sending";
}

TEST_F(ServerFixture, AQuietStationSleepsOnTheConnectionUntilItsNextTimer) {
    Make("12345", "m/50");
    Open();
    Initialise();
    link->incoming = "# logresp N0CALL-5 verified, server T2TEST\r\n";
    Read();
    // The last line came 30 s ago, so 120 - 30 = 90 s are left before the silence test. The filter
    // is a fixed one and adds no timer of its own.
    Pass(30);
    WakeSet wake(1000);
    ports.PrepareWait(wake);
    ASSERT_EQ(wake.Count(), 1);
    EXPECT_EQ(wake.Descriptor(0), FakeLink::kDescriptor);
    EXPECT_NEAR(wake.Seconds(), 90, 1e-6) << "the silence test is the next thing due";

    Make("12345");
    Open();
    Initialise();
    WakeSet following(1000);
    ports.PrepareWait(following);
    // The look at the map comes round every 10 s, well ahead of the 120 s silence test.
    EXPECT_NEAR(following.Seconds(), 10, 1e-6) << "a filter that follows the map is looked at";
}

TEST_F(ServerFixture, SilenceOrACloseConnectsAgainAfter30SecondsThenLessOften) {
    Make("12345");
    Open();
    Initialise();
    link->incoming = "# logresp N0CALL-5 verified, server T2TEST\r\n";
    Read();
    EXPECT_EQ(link->opens, 1);

    // One second short of the limit, counted from the login answer, the last line received.
    Pass(119);
    EXPECT_EQ(link->opens, 1);
    Pass(1);
    EXPECT_EQ(tnc->LinkState(), LineServerTnc::State::Down) << "120 s without a line";
    EXPECT_EQ(notices.back(), "lost: silent for 120 s");
    Write("!while down\r");
    // The ports try again every 10 s, yet the link's count stays at 1: the device itself holds
    // back until its own wait is over.
    Pass(29);
    EXPECT_EQ(link->opens, 1);
    Pass(1);
    EXPECT_EQ(link->opens, 2) << "30 s later";
    EXPECT_EQ(link->openedWhileOpen, 0) << "one connection";
    std::string login = link->TakeSent();
    EXPECT_EQ(login.rfind("user N0CALL-5 pass 12345", 0), 0u) << login;
    EXPECT_EQ(login.find("while down"), std::string::npos) << "nothing queued from the break";

    // The server closes at once, and then cannot be reached: the waits grow to 5 minutes.
    link->Drop();
    Read();
    // The second connection did not last 5 minutes, so the count of failures was not cleared and
    // the next wait is 60 s, not 30.
    link->reachable = false;
    std::vector<double> waits;
    for (int attempt = 0; attempt < 5; ++attempt) {
        int before = link->opens;
        double waited = 0;
        // The link counts failed attempts as well, which is how the end of a wait is seen. The
        // bound of 400 lies above the longest wait and stops the loop if no attempt comes.
        while (link->opens == before && waited < 400) {
            Pass(1);
            waited += 1;
        }
        waits.push_back(waited);
    }
    EXPECT_EQ(waits, (std::vector<double>{60, 120, 240, 300, 300}));

    // A connection that stays good for 5 minutes makes the next wait 30 s again.
    link->reachable = true;
    // As long as the longest wait, so the next attempt falls within it whatever went before.
    Pass(300);
    ASSERT_NE(tnc->LinkState(), LineServerTnc::State::Down);
    // 60 steps of 5 s make the 5 minutes, with a line in each so that the silence test does not
    // end the connection.
    for (int i = 0; i < 60; ++i) {
        link->incoming = "# tick\r\n";
        Pass(5);
    }
    link->Drop();
    Read();
    int before = link->opens;
    Pass(30);
    EXPECT_EQ(link->opens, before + 1);
}

TEST_F(ServerFixture, TheFilterFollowsTheMapAndAConfiguredOneStays) {
    Make("12345");
    Open();
    // Cleared before Initialise, because the login is sent there and takes its filter from the
    // area at that moment.
    area.reset();
    Initialise();
    EXPECT_EQ(link->TakeSent(), "user N0CALL-5 pass 12345 vers zolt 1.2\r\n") << "no map yet";
    area = MapArea{38.9, -77.03, 207};
    link->incoming = "# ok\r\n";
    Pass(10);
    EXPECT_EQ(link->TakeSent(), "#filter r/38.90/-77.03/207\r\n");
    // 0.05 degrees of latitude is about 5.6 km, too little for a radius of 207 km. The 20 s passed
    // below hold two looks at the map.
    area = MapArea{38.95, -77.03, 207};
    link->incoming = "# ok\r\n";
    Pass(20);
    EXPECT_EQ(link->TakeSent(), "") << "moved 6 km";
    area = MapArea{38.9, -77.03, 414};
    link->incoming = "# ok\r\n";
    Pass(10);
    // A change of filter goes out on the open connection, without a second login.
    EXPECT_EQ(link->TakeSent(), "#filter r/38.90/-77.03/414\r\n") << "zoomed out";

    Make("12345", "b/W1ABC*");
    Open();
    Initialise();
    area = MapArea{10, 10, 50};
    // Long enough for three looks at the map, although the area is now far from where it was.
    Pass(30);
    EXPECT_EQ(link->TakeSent(), "user N0CALL-5 pass 12345 vers zolt 1.2 filter b/W1ABC*\r\n");
}

TEST_F(ServerFixture, ANewOwnCallLogsInAgain) {
    Make("12345");
    Open();
    Initialise();
    link->TakeSent();
    // The login names the call, so a different one needs a new connection. It is made at once: the
    // clock does not move in this test.
    Write("\x03MYCALL N0CALL-7\rK\r");
    Read();
    EXPECT_EQ(link->opens, 2);
    EXPECT_EQ(link->TakeSent().rfind("user N0CALL-7 pass 12345", 0), 0u);
}

}  // namespace
}  // namespace platform::testing
