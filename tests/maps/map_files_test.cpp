// Map files: the vertex packing, the three encodings of one small map, header comments, the
// capacities and the report of files that do not fit, file names, and the choice of the slot a
// new map overwrites.
#include <gtest/gtest.h>

#include <string>

#include "map_station.h"
#include "maps/map_files.h"

namespace {

using maps::MapSlot;

// Builds the three characters a map file holds for one vertex. Codes above 127 turn negative where
// char is signed, but the bits survive, and the reader gets the same code back through an unsigned
// char. The codes may also be printable separators or blanks: 30,40 packs to 28, 32, 139, with a
// space in the middle.
std::string Packed(int x, int y) {
    maps::PackedVertex v = maps::PackVertex(x, y);
    return {static_cast<char>(v.c1), static_cast<char>(v.c2), static_cast<char>(v.c3)};
}

// Each code carries seven bits on top of 27, hence the range 27 to 154. The first holds the upper
// seven bits of x, the second the upper seven bits of y, and the third the low four bits of x
// times 8 plus the low three bits of y. In the last case that is 5 * 8 + 3, giving x = 0 * 16 + 5
// and y = 1 * 8 + 3 = 11. Starting at 27 keeps carriage return, line feed and the end-of-file mark
// (26) out of packed data.
TEST(PackedVertices, CodesStayInsideTheirRange) {
    struct Case {
        const char* legend;
        int c1, c2, c3, x, y;
    } cases[] = {
        {"all 27 read as a pen-up point", 27, 27, 27, 0, 0},
        {"all 154 is the far corner", 154, 154, 154, 2047, 1023},
        {"tilde as first character", 126, 27, 27, 99 * 16, 0},
        {"low bits", 27, 28, 27 + 5 * 8 + 3, 5, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        maps::RawVertex v =
            maps::UnpackVertex(static_cast<unsigned char>(c.c1), static_cast<unsigned char>(c.c2),
                               static_cast<unsigned char>(c.c3));
        EXPECT_EQ(v.x, c.x);
        EXPECT_EQ(v.y, c.y);
    }
    // Packing must be the exact inverse of unpacking. The pairs include x values that are not
    // multiples of 16 and y values that are not multiples of 8, so the third code has to carry the
    // remainders.
    for (auto [x, y] : {std::pair{1, 0}, {2047, 1023}, {1000, 513}, {17, 9}}) {
        maps::PackedVertex p = maps::PackVertex(x, y);
        for (int code : {p.c1, p.c2, p.c3}) {
            EXPECT_GE(code, 27);
            EXPECT_LE(code, 154);
        }
        maps::RawVertex back = maps::UnpackVertex(p.c1, p.c2, p.c3);
        EXPECT_EQ(back.x, x);
        EXPECT_EQ(back.y, y);
    }
}

// One map, three encodings: a water polyline of three vertices, a border of two, two labels.
const char* kHeader =
    "41.5, top edge\r\n77.25,left edge\r\n400 units a degree\r\n1,a\r\n2,b\r\n3,c\r\n4,d\r\n";
// A label is text, latitude, longitude and scale. The quotes on the second one keep its inner
// comma from splitting the text into two fields.
const char* kLabels = "Town,41.2,77.1,64\r\n\"Long, Quoted Name\",41.3,77.2,32\r\n";

// A 0,0 line lifts the pen and the line after it gives the colour of the next polyline; 0,-1 with
// one more line ends the vectors. The fraction in 40.4 checks rounding, since the record must hold
// 40 as in the other two encodings.
std::string PlainMap() {
    return std::string(kHeader) +
           "plain\r\n0,0\r\n3, water\r\n10, 20\r\n30, 40.4\r\n2047,1023\r\n0,0\r\n6\r\n"
           "5,6\r\n7,8\r\n0,-1\r\n0\r\n" +
           kLabels;
}

// Here the pen-up and end pairs stay readable text with a leading blank, while each vertex is a
// line of three packed characters.
std::string CompressedMap() {
    return std::string(kHeader) + "Compressed\r\n 0,0\r\n3, water\r\n" + Packed(10, 20) + "\r\n" +
           Packed(30, 40) + "\r\n" + Packed(2047, 1023) + "\r\n 0,0\r\n6\r\n" + Packed(5, 6) +
           "\r\n" + Packed(7, 8) + "\r\n 0,-1\r\n0\r\n" + kLabels;
}

// One line holds a whole polyline: the colour, a comma, then three characters per vertex with
// nothing between them. A -1 in place of the colour ends the vectors, so no separate end record is
// stored.
std::string LineFormatMap() {
    return std::string(kHeader) + "LineFormat\r\n3," + Packed(10, 20) + Packed(30, 40) +
           Packed(2047, 1023) + "\r\n6," + Packed(5, 6) + Packed(7, 8) + "\r\n-1,end\r\n" + kLabels;
}

TEST(MapFiles, ThreeFormatsGiveTheSameRecords) {
    // A polyline opens with a record whose x is 0 and whose y is the colour, followed by its
    // vertices.
    const int expected[7][2] = {{0, 3}, {10, 20}, {30, 40}, {2047, 1023}, {0, 6}, {5, 6}, {7, 8}};
    struct Case {
        const char* legend;
        std::string text;
        maps::MapFormat format;
        int pointCount;  // the end marker of the first two formats is a record of its own
    } cases[] = {
        {"plain", PlainMap(), maps::MapFormat::Plain, 8},
        {"compressed", CompressedMap(), maps::MapFormat::Compressed, 8},
        {"line format", LineFormatMap(), maps::MapFormat::LineFormat, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        auto slot = std::make_unique<MapSlot>();
        maps::MapFileResult r = maps::ReadMapText(c.text, 1, *slot);
        ASSERT_EQ(r.errorNumber, 0);
        EXPECT_EQ(r.format, c.format);
        EXPECT_FLOAT_EQ(slot->originLat, 41.5f);
        EXPECT_FLOAT_EQ(slot->originLon, 77.25f);
        EXPECT_FLOAT_EQ(slot->scale, 400);
        ASSERT_EQ(slot->pointCount, c.pointCount);
        // Records and labels are stored from index 1, so expected[0] is compared with x[1] and
        // y[1].
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(slot->x[static_cast<std::size_t>(i + 1)], expected[i][0])
                << "record " << i + 1;
            EXPECT_EQ(slot->y[static_cast<std::size_t>(i + 1)], expected[i][1])
                << "record " << i + 1;
        }
        if (c.pointCount == 8) {
            EXPECT_EQ(slot->x[8], 0);
        }
        ASSERT_EQ(slot->labelCount, 2);
        EXPECT_EQ(slot->labelText[1].Trimmed(), "Town");
        // The text field has a fixed width, so the quoted name is cut and loses " Name".
        EXPECT_EQ(slot->labelText[2].Trimmed(), "Long, Quoted");
        EXPECT_FLOAT_EQ(slot->labelLat[2], 41.3f);
        EXPECT_FLOAT_EQ(slot->labelLon[2], 77.2f);
        EXPECT_FLOAT_EQ(slot->labelScale[2], 32);
    }
}

// Heights are multiplied by the given factor and rounded to the nearest integer. The 584.54 case
// tells rounding from truncation, which 11.43 cannot. A colour of 3 scaled by mistake would come
// out as 2.
TEST(MapFiles, ShortScreensStoreScaledHeights) {
    auto slot = std::make_unique<MapSlot>();
    ASSERT_EQ(maps::ReadMapText(LineFormatMap(), 0.5714f, *slot).errorNumber, 0);
    EXPECT_EQ(slot->y[2], 11);   // 20 x 0.5714 = 11.43
    EXPECT_EQ(slot->y[4], 585);  // 1023 x 0.5714 = 584.54
    EXPECT_EQ(slot->y[1], 3);    // a colour is not scaled
}

TEST(MapFiles, HeaderNumberEndingItsLineTakesTheNextLineAsComment) {
    std::string text =
        "41.5\r\nthis line is the comment\r\n77,b\r\n400,c\r\n1,d\r\n2,e\r\n3,f\r\n4,g\r\n"
        "plain\r\n0,-1\r\n0\r\nOnly,41,77,8\r\n";
    auto slot = std::make_unique<MapSlot>();
    ASSERT_EQ(maps::ReadMapText(text, 1, *slot).errorNumber, 0);
    EXPECT_FLOAT_EQ(slot->originLat, 41.5f);
    EXPECT_FLOAT_EQ(slot->originLon, 77);
    EXPECT_FLOAT_EQ(slot->scale, 400);
    // No vectors: the end marker is the only record, and the labels still load.
    EXPECT_EQ(slot->pointCount, 1);
    EXPECT_EQ(slot->x[1], 0);
    EXPECT_EQ(slot->labelCount, 1);
}

// Yields one colour record plus the given number of vertices, so 2999 vertices make 3000 records.
// Adding 1 to x keeps it between 1 and 2000, so no vertex has the x of 0 that marks a pen-up
// record, and y stays below the packing limit of 1023.
std::string ManyRecords(int vertices) {
    std::string text = std::string(kHeader) + "LineFormat\r\n3,";
    for (int i = 0; i < vertices; ++i) text += Packed(1 + i % 2000, i % 1000);
    return text + "\r\n-1\r\n";
}

// Ends the vectors at once, so the point count stays 0 and the label capacity is tested alone.
std::string ManyLabels(int labels) {
    std::string text = std::string(kHeader) + "LineFormat\r\n-1\r\n";
    for (int i = 0; i < labels; ++i) text += "L" + std::to_string(i) + ",41,77,8\r\n";
    return text;
}

// Error 9 means the slot is full, 6 a coordinate outside a signed 16-bit integer, 5 a packed
// vertex with fewer than three characters. What was read before the error stays counted: with
// 70000,5 the pen-up record remains, and with the broken group the colour and the vertex 5,5 do.
// Callers must therefore check errorNumber before using the slot.
TEST(MapFiles, FilesThatDoNotFitAreReportedAndStopAtTheLimit) {
    struct Case {
        const char* legend;
        std::string text;
        int error, points, labels;
    } cases[] = {
        {"3000 records fit", ManyRecords(2999), 0, 3000, 0},
        {"3001 records", ManyRecords(3000), 9, 3000, 0},
        {"far more records", ManyRecords(5000), 9, 3000, 0},
        {"199 labels fit", ManyLabels(199), 0, 0, 199},
        {"200 labels", ManyLabels(200), 9, 0, 199},
        {"coordinate beyond 16 bits", std::string(kHeader) + "plain\r\n0,0\r\n3\r\n70000,5\r\n", 6,
         1, 0},
        {"height beyond 16 bits", std::string(kHeader) + "plain\r\n0,0\r\n3\r\n5,-40000\r\n", 6, 1,
         0},
        {"truncated compressed vertex", std::string(kHeader) + "Compressed\r\n 0,0\r\n3\r\nab\r\n",
         5, 1, 0},
        {"line format with a broken group",
         std::string(kHeader) + "LineFormat\r\n3," + Packed(5, 5) + "ab\r\n", 5, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        // Three slots side by side: reading into the middle one must leave the others alone.
        auto slots = std::make_unique<std::array<MapSlot, 3>>();
        (*slots)[2].x[1] = 1234;
        (*slots)[0].labelScale[199] = 55;
        maps::MapFileResult r = maps::ReadMapText(c.text, 1, (*slots)[1]);
        EXPECT_EQ(r.errorNumber, c.error);
        EXPECT_EQ((*slots)[1].pointCount, c.points);
        EXPECT_EQ((*slots)[1].labelCount, c.labels);
        EXPECT_EQ((*slots)[2].x[1], 1234);
        EXPECT_EQ((*slots)[0].labelScale[199], 55);
    }
}

// "hello" reads as 0,0 and takes "world" as its colour, which gives record 1; 12,34 is record 2.
// The byte 26 then ends the input, and a missing end marker is no error. The literal is split
// after \x1a because the letters "af" of the next word would otherwise be taken as further hex
// digits.
TEST(MapFiles, GarbageNeverCrashes) {
    // Lines that are not numbers read as zeros: pen-up records whose next line is their colour.
    std::string text = std::string(kHeader) + "plain\r\nhello\r\nworld\r\n12,34\r\n\x1a" +
                       "after the end-of-file mark\r\n";
    auto slot = std::make_unique<MapSlot>();
    maps::MapFileResult r = maps::ReadMapText(text, 1, *slot);
    EXPECT_EQ(r.errorNumber, 0);
    EXPECT_EQ(slot->pointCount, 2);
    EXPECT_EQ(slot->x[1], 0);
    EXPECT_EQ(slot->x[2], 12);
    EXPECT_EQ(slot->labelCount, 0);

    // Without a scale nothing could be drawn: such files are refused (error 11, division by
    // zero) before anything is read.
    for (std::string bytes : {std::string(), std::string("\r\n\r\n"), std::string("1,2,3")}) {
        auto empty = std::make_unique<MapSlot>();
        // In "1,2,3" the 2 belongs to the comment of the first number, so the 3 cannot be the
        // scale, which is the third number of the header.
        EXPECT_EQ(maps::ReadMapText(bytes, 1, *empty).errorNumber, 11);
        EXPECT_EQ(empty->pointCount, 0);
    }
}

// The rest of the file is valid, so the refusal comes from the scale alone. "zero" counts as 0
// because text that is not a number reads as zero. Both counts stay 0, which shows that vectors
// and labels are not loaded first.
TEST(MapFiles, AMapWithoutAPositiveScaleIsRefused) {
    for (const char* scale : {"0", "-400", "zero"}) {
        SCOPED_TRACE(scale);
        std::string text = std::string("41.5, top\r\n77.25, left\r\n") + scale +
                           ", scale\r\n1,a\r\n2,b\r\n3,c\r\n4,d\r\nplain\r\n0,0\r\n3\r\n10,10\r\n"
                           "0,-1\r\n0\r\n" +
                           kLabels;
        auto slot = std::make_unique<MapSlot>();
        maps::MapFileResult r = maps::ReadMapText(text, 1, *slot);
        EXPECT_EQ(r.errorNumber, 11);
        EXPECT_EQ(slot->pointCount, 0);
        EXPECT_EQ(slot->labelCount, 0);
    }
}

// Trailing blanks are dropped. An entry with a backslash keeps its own directory, others go under
// MAPS. The extension is added unless the file name already has one: the dots of "..\" belong to
// the directory, and the leading dot of ".X" does not start an extension. An empty entry gives the
// bare directory, without an extension.
TEST(MapFiles, FileNames) {
    struct Case {
        const char* entry;
        const char* path;
    } cases[] = {
        {"DC                   ", "MAPS\\DC.MAP"},
        {"DC.VEC", "MAPS\\DC.VEC"},
        {"C:\\OLD\\DC", "C:\\OLD\\DC.MAP"},
        {"\\MAPS2\\DC.MAP", "\\MAPS2\\DC.MAP"},
        {"..\\DC", "..\\DC.MAP"},
        {".X", "MAPS\\.X.MAP"},
        {"", "MAPS\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(maps::MapFilePath(c.entry), c.path);
    }
}

TEST(MapSlots, FourthMapOverwritesTheLeastDrawnSlot) {
    maps_test::MapStation station;
    Program& p = station.p();
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        station.fakes.files.AddFile(std::string("MAPS/") + names[i] + ".MAP", LineFormatMap());
        p.maps.list.entries[static_cast<std::size_t>(i + 1)].name = maps::MapName(names[i]);
    }
    // List entries count from 1 and slots from 0, so entry 1 lands in slot 0. The first three
    // loads fill the free slots in order.
    for (int entry = 1; entry <= 3; ++entry) {
        ASSERT_EQ(maps::LoadMap(p, entry), maps::LoadOutcome::Loaded);
        EXPECT_EQ(p.maps.store.shownSlot, entry - 1);
    }
    // Slots 1 and 2 tie at the lowest count and the lower index wins, so D replaces B while the
    // often drawn A survives.
    p.maps.store.slots[0].useCount = 3;
    p.maps.store.slots[1].useCount = 1;
    p.maps.store.slots[2].useCount = 1;
    ASSERT_EQ(maps::LoadMap(p, 4), maps::LoadOutcome::Loaded);
    EXPECT_EQ(p.maps.store.shownSlot, 1) << "first of the least drawn";
    EXPECT_EQ(p.maps.store.slots[1].name, maps::MapName("D"));
    // Loading over a slot also resets the others, so A falls from 3 to 1 and the next choice
    // starts from equal counts.
    for (const auto& slot : p.maps.store.slots) EXPECT_FLOAT_EQ(slot.useCount, 1);
    EXPECT_EQ(maps::FindSlot(p.maps.store, maps::MapName("A")), 0);
    // Lookup goes by name and gives -1 for a map that is not held; B went with its slot.
    EXPECT_EQ(maps::FindSlot(p.maps.store, maps::MapName("B")), -1);
}

TEST(MapSlots, MissingAndOversizedFilesAreReported) {
    maps_test::MapStation station;
    Program& p = station.p();
    p.maps.list.entries[1].name = maps::MapName("GONE");
    EXPECT_EQ(maps::LoadMap(p, 1), maps::LoadOutcome::OpenFailed) << "no MAPS directory";
    EXPECT_EQ(p.screen.TextRow(43).substr(0, 33), "Maps or MAPS directory not found!");
    station.fakes.files.AddDirectory("MAPS");
    // With the directory in place, the same entry now fails on the file itself, which has its own
    // outcome and its own message in the last 20 columns of row 1.
    EXPECT_EQ(maps::LoadMap(p, 1), maps::LoadOutcome::NotFound);
    EXPECT_EQ(p.screen.TextRow(1).substr(60, 20), "MAPS\\GONE.MAPNotFnd ");
    // Neither failure counts as a load.
    EXPECT_FALSE(p.maps.store.everLoaded);

    station.fakes.files.AddFile("MAPS/BIG.MAP", ManyRecords(4000));
    p.maps.list.entries[2].name = maps::MapName("BIG");
    // The key has to be queued before the call, because the report waits for it inside LoadMap.
    station.Key('\r');  // resumes the error report
    EXPECT_EQ(maps::LoadMap(p, 2), maps::LoadOutcome::Failed);
    bool reported = false;
    for (int row = 1; row <= 43; ++row) {
        if (p.screen.TextRow(row).find("ERROR 9 See TROUBLE.TXT") != std::string::npos) {
            reported = true;
        }
    }
    EXPECT_TRUE(reported);
    // ReadMapText alone leaves 3000 records behind on this error. LoadMap has to empty the slot
    // and leave it without the name, or a later lookup would find a partial map and show it as
    // loaded.
    EXPECT_EQ(p.maps.store.slots[0].pointCount, 0);
    EXPECT_EQ(maps::FindSlot(p.maps.store, maps::MapName("BIG")), -1);

    // A map whose scale is 0 is refused at load with the same report, counted, with its "EH".
    station.fakes.files.AddFile("MAPS/FLAT.MAP",
                                "41.5,t\r\n77.25,l\r\n0,s\r\n1,a\r\n2,b\r\n3,c\r\n4,d\r\nplain\r\n"
                                "0,-1\r\n0\r\n");
    p.maps.list.entries[3].name = maps::MapName("FLAT");
    // Taken as a base because the oversized file has already gone through an error report; the
    // check below looks at the increase alone.
    int errors = p.core.ErrorCount;
    station.Key('\r');
    EXPECT_EQ(maps::LoadMap(p, 3), maps::LoadOutcome::Failed);
    EXPECT_EQ(p.core.ErrorCount, errors + 1);
    EXPECT_EQ(maps::FindSlot(p.maps.store, maps::MapName("FLAT")), -1);
    // Still true from the search for error 9, so it must be cleared for the second search to prove
    // anything.
    reported = false;
    for (int row = 1; row <= 43; ++row) {
        if (p.screen.TextRow(row).find("ERROR 11 See TROUBLE.TXT") != std::string::npos) {
            reported = true;
        }
    }
    EXPECT_TRUE(reported);
}

}  // namespace
