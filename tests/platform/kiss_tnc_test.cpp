// The KISS TNC behind a plain text-mode TNC's face: AX.25 frames heard become the monitor lines
// a plain TNC prints, converse lines become UI frames in KISS data frames (byte for byte),
// escaping both ways, every malformed frame counted and dropped, other channels ignored, the
// commands the station's TNC link sends, and the link underneath lost and opened again every
// 10 seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ax25_frame.h"
#include "platform/emulated_tnc.h"
#include "platform/fake_link.h"
#include "platform/kiss_framing.h"
#include "platform/kiss_tnc.h"
#include "platform/serial_port.h"
#include "platform/text_tnc_emulator.h"
#include "transmit/tnc_control.h"

namespace platform::testing {
namespace {

// "b4 9e 98" as bytes.
std::string Hex(std::string_view text) {
    std::string out;
    // Holds the first digit of a pair; -1 means that none is waiting.
    int digit = -1;
    for (char c : text) {
        int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        // Whatever is not a digit or a lower-case a to f is passed over, so blanks may stand
        // anywhere. Capitals are passed over too, so write the bytes in lower case.
        if (v < 0) continue;
        if (digit < 0) {
            digit = v;
        } else {
            // For "b4" this is 11 * 16 + 4 = 180. A single digit left over at the end gives no
            // byte.
            out += static_cast<char>(digit * 16 + v);
            digit = -1;
        }
    }
    return out;
}

// One address field as the AX.25 rules lay it out: six characters shifted left by one and
// blank-padded, then 0b011SSSS0 with the command/repeated bit on top and the end bit at the
// bottom.
std::string Addr(std::string_view call, int ssid = 0, bool highBit = false, bool last = false) {
    std::string out;
    // Runs six times whatever the length, so a short or empty call is filled with blanks and a
    // longer one is cut.
    for (std::size_t i = 0; i < 6; ++i) {
        char c = i < call.size() ? call[i] : ' ';
        // The shift leaves the lowest bit 0, which says that more address bytes follow. Z, 5a,
        // becomes b4. The step through unsigned char keeps a byte above 7f from being shifted as a
        // negative number.
        out += static_cast<char>(static_cast<unsigned char>(c) << 1);
    }
    // For example, SSID 9 in the last address gives 60 + 12 + 01 = 73 in hex. The SSID must be 0
    // to 15, or it would run into the fixed bits.
    out += static_cast<char>(0x60 | (ssid << 1) | (highBit ? 0x80 : 0) | (last ? 1 : 0));
    return out;
}

// The two bytes between the addresses and the information: control 03 for a UI frame, then PID f0
// for plain text with no further protocol.
const std::string kUi = Hex("03 f0");

// Wraps a payload in a KISS data frame as a peer would send it. It is written apart from
// kiss::EncodeFrame, so the receiving tests do not lean on the encoder they share a program with.
std::string Kiss(std::string_view payload, int port = 0) {
    std::string out = "\xC0";
    // The channel goes into the high four bits and the low four stay 0, the data command: channel
    // 1 gives 10 in hex, channel 2 gives 20.
    out += static_cast<char>(port << 4);
    for (char c : payload) {
        // C0 marks a frame's ends, so inside the payload it is sent as DB DC. DB, which starts
        // that pair, must then be replaced as well, by DB DD.
        if (c == '\xC0') {
            out += "\xDB\xDC";
        } else if (c == '\xDB') {
            out += "\xDB\xDD";
        } else {
            out += c;
        }
    }
    return out + "\xC0";
}

TEST(Ax25Frames, HeardFramesBecomePlainMonitorLines) {
    std::string eight;
    std::string eightLine = "W1ABC>ZOL844";
    // Builds the longest path allowed, the first three digipeaters having repeated the frame. All
    // three carry the bit, but the line marks only the third, as "DIGI3-3*", since that implies
    // the ones before it.
    for (int i = 1; i <= 8; ++i) {
        std::string call = "DIGI" + std::to_string(i);
        eight += Addr(call, i, i <= 3, i == 8);
        eightLine += "," + call + "-" + std::to_string(i) + (i == 3 ? "*" : "");
    }
    eightLine += ":>eight";
    // The carriage return row matters because the reader splits its input at carriage returns. If
    // the rest were let through, one frame could pass for two heard lines.
    struct Case {
        const char* legend;
        std::string frame;
        std::string line;
    } cases[] = {
        {"no digipeaters", Addr("ZOL844", 0, true) + Addr("W1ABC", 0, false, true) + kUi + "!pos",
         "W1ABC>ZOL844:!pos"},
        {"SSIDs on source and destination",
         Addr("ZOL844", 1, true) + Addr("K2XYZ", 9, false, true) + kUi + "=x",
         "K2XYZ-9>ZOL844-1:=x"},
        {"first digipeater repeated",
         Addr("ZOL844", 0, true) + Addr("K2XYZ", 9) + Addr("W1DIG", 0, true) +
             Addr("WIDE2", 1, false, true) + kUi + "=x",
         "K2XYZ-9>ZOL844,W1DIG*,WIDE2-1:=x"},
        {"only the last repeated digipeater is marked",
         Addr("ZOL844", 0, true) + Addr("N0ABC") + Addr("N3DIG", 1, true) + Addr("WIDE2", 0, true) +
             Addr("WIDE1", 1, false, true) + kUi + ">s",
         "N0ABC>ZOL844,N3DIG-1,WIDE2*,WIDE1-1:>s"},
        {"none repeated",
         Addr("ZOL844", 0, true) + Addr("N0ABC") + Addr("WIDE1", 1) +
             Addr("WIDE2", 2, false, true) + kUi + ">s",
         "N0ABC>ZOL844,WIDE1-1,WIDE2-2:>s"},
        {"the source's command bit is no mark",
         Addr("ZOL844", 0, false) + Addr("N0ABC", 0, true, true) + kUi + ">s", "N0ABC>ZOL844:>s"},
        {"empty information", Addr("ZOL844", 0, true) + Addr("W1ABC", 0, false, true) + kUi,
         "W1ABC>ZOL844:"},
        {"binary information kept byte for byte",
         Addr("ZOL844", 0, true) + Addr("W1ABC", 0, false, true) + kUi +
             Hex("00 1c ff 80 c0 db 0a"),
         "W1ABC>ZOL844:" + Hex("00 1c ff 80 c0 db 0a")},
        {"a carriage return ends the line",
         Addr("ZOL844", 0, true) + Addr("W1ABC", 0, false, true) + kUi + "!pos\rEVIL>ZOL844:!fake",
         "W1ABC>ZOL844:!pos"},
        {"UI with the poll bit",
         Addr("ZOL844", 0, true) + Addr("W1ABC", 0, false, true) + Hex("13 f0") + "x",
         "W1ABC>ZOL844:x"},
        {"lower-case calls read in capitals",
         Addr("zol844", 0, true) + Addr("w1abc", 0, false, true) + kUi + "x", "W1ABC>ZOL844:x"},
        {"eight digipeaters", Addr("ZOL844", 0, true) + Addr("W1ABC") + eight + kUi + ">eight",
         eightLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        ax25::UiFrame frame;
        // Stops here on a fault, as the line of a frame that was not decoded would say nothing.
        ASSERT_EQ(ax25::DecodeUi(c.frame, frame), ax25::FrameFault::None);
        EXPECT_EQ(ax25::MonitorLine(frame), c.line);
    }
}

// The rows go along the frame from front to back: addresses, control byte, PID, then information.
// A frame that ends after its addresses counts as not UI, and one that ends after the control byte
// as not text.
TEST(Ax25Frames, EveryMalformedFrameIsNamed) {
    using F = ax25::FrameFault;
    std::string nine;
    // None of the nine has the end bit. With destination and source they make eleven addresses,
    // one more than the ten a frame may have, so the search for the end has to give up.
    for (int i = 0; i < 9; ++i) nine += Addr("DIGI", i);
    // Two sound addresses, 14 bytes with the end bit on the second. Rows add to it to spoil a
    // later part, or cut it to 13 bytes, one too few.
    const std::string head = Addr("ZOL844", 0, true) + Addr("W1ABC", 0, false, true);
    struct Case {
        const char* legend;
        std::string frame;
        F fault;
    } cases[] = {
        {"nothing", "", F::ShortAddress},
        {"13 bytes", head.substr(0, 13), F::ShortAddress},
        {"cut off inside a digipeater",
         Addr("ZOL844", 0, true) + Addr("W1ABC") + Addr("WIDE1").substr(0, 5), F::ShortAddress},
        {"addresses without end and no more bytes", Addr("ZOL844", 0, true) + Addr("W1ABC"),
         F::ShortAddress},
        {"end bit on the destination",
         Addr("ZOL844", 0, true, true) + Addr("W1ABC", 0, false, true) + kUi, F::BadExtension},
        {"no end bit within ten addresses", Addr("ZOL844", 0, true) + Addr("W1ABC") + nine + kUi,
         F::BadExtension},
        {"end bit inside a call", Hex("b5") + head.substr(1) + kUi, F::BadExtension},
        {"blank call", Addr("ZOL844", 0, true) + Addr("", 0, false, true) + kUi, F::BadCall},
        {"blank inside a call", Addr("ZOL844", 0, true) + Addr("W1 ABC", 0, false, true) + kUi,
         F::BadCall},
        {"punctuation in a call", Addr("ZOL844", 0, true) + Addr("W1>BC", 0, false, true) + kUi,
         F::BadCall},
        {"no control byte", head, F::NotUi},
        {"SABM", head + Hex("3f"), F::NotUi},
        {"I frame", head + Hex("00 f0") + "x", F::NotUi},
        {"no PID", head + Hex("03"), F::NotText},
        {"NET/ROM PID", head + Hex("03 cf") + "x", F::NotText},
        {"257 information bytes", head + kUi + std::string(257, 'x'), F::Oversize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        ax25::UiFrame frame;
        EXPECT_EQ(ax25::DecodeUi(c.frame, frame), c.fault);
    }
    ax25::UiFrame full;
    // The other side of the limit: 256 information bytes pass, while the 257 in the table are
    // refused.
    EXPECT_EQ(ax25::DecodeUi(head + kUi + std::string(256, 'x'), full), F::None) << "256 fit";
}

TEST(KissFraming, EscapingBothWays) {
    EXPECT_EQ(kiss::EncodeFrame(0, kiss::kData, Hex("41 c0 42 db 43")),
              Hex("c0 00 41 db dc 42 db dd 43 c0"));
    // The type byte is the port times 16 plus the command, so port 3 with command 1 gives 31 in
    // hex.
    EXPECT_EQ(kiss::EncodeFrame(3, kiss::kTxDelay, Hex("1e")), Hex("c0 31 1e c0"));

    // The same deframer serves all the parts below, so each part also shows that the one before
    // left it ready for new frames.
    kiss::Deframer deframer;
    std::vector<kiss::Deframed> got;
    auto sink = [&](const kiss::Deframed& d) { got.push_back(d); };
    // Split at every awkward place: inside an escape, between frames, with empty frames.
    std::string stream = Hex("c0 c0 00 41 db dc 42 db dd 43 c0 c0 20 44 c0");
    // One byte per call, so a started frame or a half-read escape must be remembered between
    // calls.
    for (char c : stream) deframer.Take(std::string_view(&c, 1), sink);
    // Two C0 in a row enclose nothing and must not be reported, which leaves just the two real
    // frames.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, kiss::Deframed::Kind::Frame);
    EXPECT_EQ(got[0].port, 0);
    EXPECT_EQ(got[0].command, kiss::kData);
    EXPECT_EQ(got[0].payload, Hex("41 c0 42 db 43"));
    EXPECT_EQ(got[1].port, 2);
    EXPECT_EQ(got[1].payload, "D");

    got.clear();
    // Three frames, of which two are faulty. After a bad escape the rest of that frame is skipped
    // up to the next C0, so each faulty frame gives one report.
    deframer.Take(Hex("c0 00 41 db 41 42 c0 00 db c0 00 45 c0"), sink);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kind, kiss::Deframed::Kind::BadEscape) << "FESC before a plain byte";
    EXPECT_EQ(got[1].kind, kiss::Deframed::Kind::BadEscape) << "FESC at the frame's end";
    EXPECT_EQ(got[2].payload, "E") << "the next frame is read again";

    got.clear();
    // One byte over the limit, then a short good frame. The zero type byte is built as a string of
    // length one, because a literal "\0" would be read as an empty string.
    deframer.Take("\xC0" + std::string(1, '\0') + std::string(kiss::kMostPayloadBytes + 1, 'x') +
                      "\xC0\xC0" + std::string(1, '\0') + "F\xC0",
                  sink);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, kiss::Deframed::Kind::Oversize);
    EXPECT_EQ(got[1].payload, "F");
}

// The TNC owns the link, and link is only a borrowed pointer for playing the far end. It holds
// good until the next Make, which destroys the old TNC together with its link.
struct KissFixture : ::testing::Test {
    FakeLink* link = nullptr;
    std::unique_ptr<KissTnc> tnc;

    void Make(int channel = 0, int carrierBaud = 0) {
        auto l = std::make_unique<FakeLink>();
        // Taken before the move, after which l is empty.
        link = l.get();
        KissTncOptions options;
        options.channel = channel;
        options.carrierBaud = carrierBaud;
        tnc = std::make_unique<KissTnc>(std::move(l), options);
    }
    // Reads until nothing is left, so a result holds everything since the last Read: prompts,
    // echoes and heard lines alike.
    std::string Read() {
        std::string out;
        char buf[256];
        std::size_t n;
        while ((n = tnc->Receive(buf, sizeof buf)) > 0) out.append(buf, n);
        return out;
    }
    // A failed ASSERT leaves only this function; the test that called it goes on.
    void Write(std::string_view s) { ASSERT_EQ(tnc->Send(s), Fault::None); }
};

// The expected bytes can be read with the rules of Addr. The destination ends in e0, SSID 0 with
// the command bit, and the last address has its end bit: N0CALL ends in 61, and WIDE2-1 in 63,
// which is 60 + 2 + 1.
TEST_F(KissFixture, ConverseLinesLeaveAsUiFramesByteForByte) {
    Make();
    ASSERT_EQ(tnc->Open(4800), Fault::None);
    struct Case {
        const char* legend;
        std::string commands;
        std::string line;
        std::string kiss;
    } cases[] = {
        {"no path", "MYCALL N0CALL\rUN ZOL844\r", "hello",
         Hex("c0 00 b4 9e 98 70 68 68 e0 9c 60 86 82 98 98 61 03 f0 68 65 6c 6c 6f c0")},
        {"VIA with commas", "MY W1ABC-7\rUN ZOL844 VIA WIDE2-2,RELAY\r", "!",
         Hex("c0 00 b4 9e 98 70 68 68 e0 ae 62 82 84 86 40 6e ae 92 88 8a 64 40 64 a4 8a 98 82 b2 "
             "40 "
             "61 03 f0 21 c0")},
        {"V with blanks, SSID on the destination, escaped information",
         "MYCALL k2xyz-15\rU ZOL844-3 V WIDE1-1 WIDE2-1\r", ">\xC0\xDB",
         Hex("c0 00 b4 9e 98 70 68 68 e6 96 64 b0 b2 b4 40 7e ae 92 88 8a 62 40 62 ae 92 88 8a 64 "
             "40 "
             "63 03 f0 3e db dc db dd c0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // Ctrl-C comes first because the case before left the TNC in converse mode, where these
        // commands would go out as text. K then switches to converse for the line that follows.
        Write(std::string("\x03") + c.commands + "K\r");
        EXPECT_EQ(link->TakeSent(), "") << "commands are not frames";
        Write(c.line + "\r");
        EXPECT_EQ(link->TakeSent(), c.kiss);
    }
    EXPECT_EQ(tnc->Counts().sent, 3u);
}

// Each frame in the stream has one thing wrong, so each count must come to exactly 1. The two
// sound frames stand first and last, which shows that nothing in between upsets the reading.
TEST_F(KissFixture, HeardFramesOnTheChannelAreMonitorLinesAndTheRestIsCountedAndDropped) {
    Make(1);
    ASSERT_EQ(tnc->Open(4800), Fault::None);
    // 16 bytes: 14 of addresses, then control and PID. Rows that need another control byte or PID
    // keep the first 14 and add their own.
    const std::string head = Addr("ZOL844", 0, true) + Addr("W1ABC", 0, false, true) + kUi;
    link->incoming =
        Kiss(head + "!one", 1) + Kiss(head + "!other channel", 0) + Kiss(head.substr(0, 10), 1) +
        Kiss(Addr("ZOL844", 0, true, true) + Addr("W1ABC", 0, false, true), 1) +
        Kiss(Addr("ZOL844", 0, true) + Addr("W1 BC", 0, false, true) + kUi, 1) +
        Kiss(head.substr(0, 14) + Hex("3f"), 1) + Kiss(head.substr(0, 14) + Hex("03 cf"), 1) +
        Kiss(head + std::string(300, 'x'), 1) + Hex("c0 10 db 41 c0") + Hex("c0 11 1e c0") +
        Kiss(head + "!two \xC0\xDB", 1);
    EXPECT_EQ(Read(), "W1ABC>ZOL844:!one\rW1ABC>ZOL844:!two \xC0\xDB\r");
    const KissCounts& n = tnc->Counts();
    EXPECT_EQ(n.heard, 2u);
    EXPECT_EQ(n.otherChannel, 1u);
    EXPECT_EQ(n.shortAddress, 1u);
    EXPECT_EQ(n.badExtension, 1u);
    EXPECT_EQ(n.badCall, 1u);
    EXPECT_EQ(n.notUi, 1u);
    EXPECT_EQ(n.notText, 1u);
    EXPECT_EQ(n.oversize, 1u);
    EXPECT_EQ(n.badEscape, 1u);
    EXPECT_EQ(n.unknownCommand, 1u);
    // The eight faults from shortAddress to unknownCommand, one each. The frame for channel 0 is
    // sound and is not among them.
    EXPECT_EQ(n.Malformed(), 8u);
}

TEST_F(KissFixture, AnswersTheCommandsOfTheTncLink) {
    Make();
    ASSERT_EQ(tnc->Open(4800), Fault::None);
    Write("\x03");
    EXPECT_EQ(Read(), "\rcmd:");
    // The station's own reading of an "UN" answer must find the path in it.
    Write("UN ZOL844 VIA WIDE,RELAY\rUN\r");
    std::string answer = Read();
    // Setting a value answers with the old one, and a command without a value answers with the
    // present one. That is why CQ shows up first and the new path second.
    EXPECT_EQ(answer, "\rUNPROTO was CQ\rcmd:\rUNPROTO ZOL844 VIA WIDE,RELAY\rcmd:");
    EXPECT_EQ(transmit::PathFromUnprotoAnswer("UNPROTO ZOL844 VIA WIDE,RELAY"), " VIA WIDE,RELAY");

    // MYA is MYALIAS, not MYCALL; a bad call is refused and the old one kept.
    Write("MYCALL N0CALL-5\rMYA RELAY\rMYCALL W1ABC-99\rMY\r");
    // Four commands give four prompts. MYA is taken without a word, and W1ABC-99 is refused
    // because an SSID goes no higher than 15, so the last answer still shows N0CALL-5.
    EXPECT_EQ(Read(), "\rMYCALL was NOCALL\rcmd:\rcmd:\r?bad\rcmd:\rMYCALL N0CALL-5\rcmd:");
    // A bad path is refused whole.
    Write("UN ZOL844 VIA WIDE,TOO-LONG-CALL\rUN\r");
    EXPECT_EQ(Read(), "\r?bad\rcmd:\rUNPROTO ZOL844 VIA WIDE,RELAY\rcmd:");

    // Commands a plain TNC has and this one cannot act on are taken without a word.
    Write("BT !3900.00N/07700.00W-ZOLT QRT @221200z\rB E 180\rD\rMAX 1\r~a\r|A\rHBAUD 1200\r");
    // Seven commands, seven bare prompts. An error text here would reach the station as an answer
    // it does not expect.
    EXPECT_EQ(Read(), "\rcmd:\rcmd:\rcmd:\rcmd:\rcmd:\rcmd:\rcmd:");
    EXPECT_EQ(link->TakeSent(), "") << "nothing went on the air";

    // A line typed in command mode is never sent; Ctrl-C abandons a half-typed converse line.
    Write("conv\rhalf\x03K\rwhole\r");
    ax25::UiFrame frame;
    std::string sent = link->TakeSent();
    // Guards the arithmetic below: the size is unsigned, and size - 3 would wrap round to a huge
    // number for a shorter string.
    ASSERT_GT(sent.size(), 3u);
    // Cuts off C0 and the type byte in front and C0 at the end. No unescaping is needed, since
    // neither these calls nor the word contain a C0 or DB byte.
    ASSERT_EQ(ax25::DecodeUi(sent.substr(2, sent.size() - 3), frame), ax25::FrameFault::None);
    EXPECT_EQ(ax25::MonitorLine(frame), "N0CALL-5>ZOL844,WIDE,RELAY:whole");
    EXPECT_FALSE(tnc->Emulator().InCommandMode());
}

// Each Read or TakeSent whose result is not used clears the answers or frames of the step before,
// so that the next check sees only its own.
TEST_F(KissFixture, MonitorEchoAndChannelParameterSettingsAreActedOn) {
    Make(2);
    ASSERT_EQ(tnc->Open(4800), Fault::None);
    const std::string heard = Kiss(
        Addr("ZOL844", 0, true) + Addr("W1ABC") + Addr("WIDE1", 1, true, true) + kUi + "!p", 2);

    Write("\x03MRPT OFF\rMONITOR OFF\r");
    Read();
    link->incoming = heard;
    EXPECT_EQ(Read(), "") << "monitor off";
    Write("M ON\r");
    Read();
    link->incoming = heard;
    EXPECT_EQ(Read(), "\rW1ABC>ZOL844:!p\r") << "on a line of its own after the prompt, no path";

    Write("ECHO ON\rAUTOLF ON\rK\rab\r");
    // ECHO ON is not echoed, as echo was still off when it was typed. AUTOLF ON is echoed with a
    // bare carriage return for the same reason, and from K on each echoed line ends in a line feed
    // too.
    EXPECT_EQ(Read(), "\rECHO was OFF\rcmd:AUTOLF ON\rAUTOLF was OFF\rcmd:K\r\nab\r\n");
    link->TakeSent();

    Write("\x03TXDELAY 30\rPERSIST $3F\rSLOTTIME 10\rFULL ON\rTXDELAY 300\r");
    // Four frames for five settings, on channel 2: the delay 30 is 1e, $3F is read as hex, and
    // FULL ON is 01. A delay of 300 does not fit in one byte, so nothing is sent for it.
    EXPECT_EQ(link->TakeSent(), Hex("c0 21 1e c0 c0 22 3f c0 c0 23 0a c0 c0 25 01 c0"));
}

// Here the TNC is driven through SerialPorts, which notices the loss, reports it and decides when
// to try again. Time is passed in as a number, so no waiting takes place.
TEST(KissTncPort, ALostLinkIsToldOnceAndOpenedAgainEvery10SecondsKeepingTheSettings) {
    auto owned = std::make_unique<FakeLink>();
    FakeLink* link = owned.get();
    auto kiss = std::make_unique<KissTnc>(std::move(owned), KissTncOptions{});
    // Kept, like link above, before ownership moves on to ports. Both pointers are good as long as
    // ports keeps the TNC attached.
    KissTnc* tnc = kiss.get();
    SerialPorts ports;
    ports.Attach(1, std::move(kiss), "kiss:127.0.0.1:8001");
    auto read = [&] { return ports.Read(1, ports.BytesWaiting(1)); };

    link->reachable = false;
    EXPECT_EQ(ports.Open(1, 9600), Fault::DeviceIo);
    EXPECT_EQ(ports.TakeChange(1), PortChange::Lost);
    EXPECT_EQ(ports.LostReason(1), "Connection refused");
    double t = 1000;
    // The first call after a loss only starts the ten seconds; it does not try at once. The
    // attempt at t + 9 is therefore too early and the one at t + 10 is made.
    ports.RetryLost(t);
    link->reachable = true;
    ports.RetryLost(t + 9);
    // Counts attempts, and the one that failed in Open is the first.
    EXPECT_EQ(link->opens, 1);
    ports.RetryLost(t + 10);
    EXPECT_EQ(link->opens, 2);
    EXPECT_EQ(ports.TakeChange(1), PortChange::Back);

    ports.Write(1, "\x03MYCALL N0CALL\rTXDELAY 40\rK\r");
    link->TakeSent();
    link->incoming = Kiss(Addr("ZOL844", 0, true)).substr(0, 5);  // half a frame, then gone
    // Must come before Drop, so that the half frame has entered the deframer and there is
    // something to forget.
    read();
    link->Drop();
    read();
    EXPECT_EQ(ports.TakeChange(1), PortChange::Lost);
    EXPECT_EQ(ports.LostReason(1), "closed by the far end");
    EXPECT_EQ(ports.TakeChange(1), std::nullopt) << "told once";
    ports.Write(1, "lost\r");
    EXPECT_EQ(tnc->Counts().unsent + tnc->Counts().sent, 0u) << "nothing is kept for later";

    // Starts the wait for this second loss, so the link opens again at t + 30, not here.
    ports.RetryLost(t + 20);
    ports.RetryLost(t + 30);
    EXPECT_EQ(ports.TakeChange(1), PortChange::Back);
    // The type byte is 01, channel 0 with the delay command, and 28 is the 40 set before the loss.
    // The frame sent at that time was cleared above, so this is a new one.
    EXPECT_EQ(link->TakeSent(), Hex("c0 01 28 c0")) << "the channel settings are given again";
    link->incoming = Kiss(Addr("ZOL844", 0, true) + Addr("W1ABC", 0, false, true) + kUi + "!p");
    EXPECT_EQ(read(), "W1ABC>ZOL844:!p\r") << "the half frame from before is forgotten";
    EXPECT_EQ(tnc->Counts().Malformed(), 0u);
    ports.Write(1, "again\r");
    EXPECT_EQ(tnc->Counts().sent, 1u) << "MYCALL and converse mode were kept";
}

TEST_F(KissFixture, AQuietStationSleepsOnTheLink) {
    Make();
    tnc->Open(4800);
    // The 1000 seconds are the longest sleep allowed. A device may shorten them or add a
    // descriptor to wake on, and this one should only add the link's.
    WakeSet wake(1000);
    tnc->PrepareWait(wake);
    ASSERT_EQ(wake.Count(), 1);
    EXPECT_EQ(wake.Descriptor(0), FakeLink::kDescriptor);
    EXPECT_EQ(wake.Seconds(), 1000) << "nothing of its own is due";
}

TEST_F(KissFixture, TheSerialLinesRateComesFromItsDescription) {
    Make(0, 9600);
    tnc->Open(1200);
    EXPECT_EQ(link->openedBaud, 9600);
    // Makes a new TNC and a new link, so openedBaud below comes from this opening alone.
    Make();
    tnc->Open(1200);
    EXPECT_EQ(link->openedBaud, 1200) << "without one, the port's rate";
}

TEST_F(KissFixture, AStationThatStopsReadingHoldsTheLinkBack) {
    Make();
    tnc->Open(4800);
    const std::string frame =
        Kiss(Addr("ZOL844", 0, true) + Addr("W1ABC", 0, false, true) + kUi + std::string(200, 'x'));
    for (int i = 0; i < 100; ++i) link->incoming += frame;
    char buf[1];
    // Asks for one byte while 100 frames wait. The TNC must stop taking from the link once it
    // holds enough lines, or a reader that stops would let its store grow without end.
    tnc->Receive(buf, 1);
    EXPECT_GT(link->incoming.size(), 70 * frame.size()) << "left with the peer, not dropped";
    // The byte already taken belongs in front, otherwise the total below would be one short.
    std::string all = std::string(buf, 1) + Read();
    EXPECT_EQ(tnc->Counts().heard, 100u);
    // Each line is 13 characters of "W1ABC>ZOL844:", 200 of information and a carriage return, so
    // 214 * 100 = 21400 and nothing was lost on the way.
    EXPECT_EQ(all.size(), 100 * (13 + 200 + 1));
}

// The prefix may be in capitals and blanks around the whole are dropped. After kiss: comes a host
// with port or a serial device, a bare name like ttyS1 being looked for in /dev. A rate may follow
// @ and a channel may follow the last slash. Where none is given both are 0, and for the rate this
// means the port's own.
TEST(EmulatedTncDescriptions, KindsAndParts) {
    struct Case {
        const char* description;
        EmulatedTncKind kind;
        const char* hostPort;
        const char* path;
        int baud;
        int channel;
    } good[] = {
        {"kiss:localhost:8001", EmulatedTncKind::KissTcp, "localhost:8001", "", 0, 0},
        {"KISS:127.0.0.1:8001/3", EmulatedTncKind::KissTcp, "127.0.0.1:8001", "", 0, 3},
        {"kiss:[::1]:8001/15", EmulatedTncKind::KissTcp, "[::1]:8001", "", 0, 15},
        {"kiss:/dev/ttyUSB0@9600", EmulatedTncKind::KissSerial, "", "/dev/ttyUSB0", 9600, 0},
        {"kiss:/dev/ttyUSB0@1200/1", EmulatedTncKind::KissSerial, "", "/dev/ttyUSB0", 1200, 1},
        {"kiss:ttyS1", EmulatedTncKind::KissSerial, "", "/dev/ttyS1", 0, 0},
        {" net:rotate.example.net:14580 ", EmulatedTncKind::LineServer, "rotate.example.net:14580",
         "", 0, 0},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.description);
        EmulatedTncAddress a;
        std::string error;
        // The fields below mean nothing if parsing failed, so the test stops here and shows the
        // parser's reason.
        ASSERT_TRUE(ParseEmulatedTnc(c.description, a, error)) << error;
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.hostPort, c.hostPort);
        EXPECT_EQ(a.path, c.path);
        EXPECT_EQ(a.baud, c.baud);
        EXPECT_EQ(a.channel, c.channel);
    }
    // Channels end at 15, so 16 and 99 are refused. The last two carry neither prefix and belong
    // to other kinds of port, yet they too must leave an error text.
    for (const char* bad : {"kiss:", "kiss:host:8001/16", "kiss:host:8001/x", "kiss:/dev/x@fast",
                            "kiss:/dev/x@9600/99", "net:", "/dev/ttyUSB0", "sim"}) {
        SCOPED_TRACE(bad);
        EmulatedTncAddress a;
        std::string error;
        EXPECT_FALSE(ParseEmulatedTnc(bad, a, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace platform::testing
