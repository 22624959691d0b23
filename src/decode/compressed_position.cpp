// Compressed positions. The expansion rewrites the base-91 block of a received report into the
// plain layout (position text, symbol, course/speed, range or altitude extension, and the
// comment or the tracker's origin label); the encoder writes the own station line back into
// such a block. Only three base-91 digits of each coordinate count, so the encoder writes three
// and a fixed fourth.
#include "decode/compressed_position.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/program.h"
#include "decode/plain_position.h"

namespace decode {

namespace {

using core::CharAt;
using core::Mid;

constexpr std::string_view kOriginLabels = "/0000/BTxt/ZOLT/3333/KPC3/Pico/Trkr/Cngd/";
constexpr std::string_view kFixSources = "GLL fix8GGA fix6RMC fix";
constexpr int kGgaSource = 16;
// The base-91 digit values the range marks stand for: the received one, and the one this
// station's own encoder writes.
constexpr int kRangeMark = 92;
constexpr int kOwnRangeMark = 90;
constexpr float kLatitudeScale = 4186;
constexpr float kLongitudeScale = 2093;
constexpr int kDigitBase = 91;
constexpr int kTopDigit = 90;  // the largest value one base-91 digit holds

int Code(std::string_view line, int position) {
    return static_cast<unsigned char>(CharAt(line, position));
}

// Three base-91 digits from position on.
int Digits3(std::string_view line, int position) {
    int value = 0;
    for (int k = 0; k < 3; ++k) value = value * kDigitBase + (Code(line, position + k) - 33);
    return value;
}

// A base-91 digit as its character, kept within the digits so that no control character or
// byte above "{" is ever sent.
char DigitChar(long value) {
    return static_cast<char>(std::clamp<long>(value, 0, kTopDigit) + 33);
}

// Three base-91 digits of a scaled coordinate, most significant first. The value is rounded
// once before it is split, so that the digits always agree with each other.
void WriteDigits3(double scaled, std::string& out) {
    long value =
        std::clamp<long>(core::RoundHalfEven(scaled), 0, kDigitBase * kDigitBase * kDigitBase - 1);
    for (long weight : {kDigitBase * kDigitBase, kDigitBase, 1}) {
        out.push_back(DigitChar(value / weight));
        value %= weight;
    }
}

// The range in miles a PHG, DFS or Rng text of seven characters gives (range 10 for anything
// else): power from the first digit squared, height doubling per step from 10 feet, gain in dB.
float RangeFromPhg(std::string_view phg) {
    auto digit = [&phg](int position) { return CharAt(phg, position) - '0'; };
    std::string_view kind = Mid(phg, 1, 3);
    if (kind == "Rng") return static_cast<float>(core::Val(Mid(phg, 4, 4)));
    if (kind != "PHG" && kind != "DFS") return 10;
    float power = static_cast<float>(digit(4) * digit(4));
    if (power < 1) power = 0.8f;
    if (kind == "DFS") power = 10;
    int e = digit(5);
    float height = e > 0 && e < 21 ? 10 * std::pow(2.0f, static_cast<float>(e)) : 10;
    float gain = std::pow(10.0f, static_cast<float>(digit(6)) / 10);
    return std::sqrt(2 * height * std::sqrt(power * gain / 20));
}

bool IsPhgKind(std::string_view kind) {
    return kind == "PHG" || kind == "DFS" || kind == "Rng";
}

}  // namespace

void ExpandCompressed(Program& p, std::string& line, int c) {
    char table = CharAt(line, c + 9);
    if (table >= 'a' && table <= 'j') table = static_cast<char>(table - 49);
    float latitude = 90 - static_cast<float>(Digits3(line, c + 10)) / kLatitudeScale;
    float longitude = 180 - static_cast<float>(Digits3(line, c + 14)) / kLongitudeScale;
    char symbol = CharAt(line, c + 18);
    int course = Code(line, c + 19) - 33;
    int speed = Code(line, c + 20) - 33;
    int type = Code(line, c + 21) - 33;

    // The extension: course and speed, a range, or a GGA altitude (at most 9 characters).
    char extension[12];
    std::size_t extensionLength = 0;
    auto put = [&extension, &extensionLength](std::string_view text) {
        for (char ch : text) {
            if (extensionLength < sizeof extension) extension[extensionLength++] = ch;
        }
    };
    std::string_view separator = "/";
    if (course < 0) {
        separator = {};
    } else if (course <= 89) {
        put(core::ZeroPadded(static_cast<float>(course * 4), 3));
        put("/");
        put(core::ZeroPadded(std::pow(1.08f, static_cast<float>(speed)) - 1, 3));
    } else if (course == kRangeMark || course == kOwnRangeMark) {
        put("Rng");
        put(core::ZeroPadded(2 * std::pow(1.08f, static_cast<float>(speed)), 4));
    }
    int origin = type & 7;
    int source = type & 24;
    if (source == kGgaSource) {
        float feet = std::pow(1.0023f, static_cast<float>(course * kDigitBase + speed));
        extensionLength = 0;
        put("/A=");
        put(core::ZeroPadded(feet, 6));
    }

    std::string& expanded = p.decode.RewriteBuffer;
    expanded.assign(core::Left(line, c + 8));
    char position[18];
    PositionTextInto(latitude, longitude, table, position);
    expanded.append(position, sizeof position);
    expanded.push_back(symbol);
    expanded.append(extension, extensionLength);
    expanded.append(separator);
    if (origin > 3 && source > 0) {
        expanded.append(Mid(kOriginLabels, origin * 5 + 1, 6));
        expanded.append(type > 63 ? "Good " : "Last ");
        expanded.append(Mid(kFixSources, source - 7, 7));
    } else {
        expanded.append(Mid(line, c + 22));
    }
    line.swap(expanded);
}

std::string CompressPosition(Program& p, const core::StationLine& line) {
    (void)p;
    core::LinePosition pos = core::LineToDegrees(line);
    std::string out;
    out.reserve(13 + 43);
    out.push_back(line.At(core::SymTableColumn));
    WriteDigits3((90.0 - static_cast<double>(pos.lat)) * kLatitudeScale, out);
    out.push_back('!');
    WriteDigits3((180.0 - static_cast<double>(pos.lon)) * kLongitudeScale, out);
    out.push_back('!');
    out.push_back(line.At(core::SymCodeColumn));

    // The data extension of columns 38-44: PHG, DFS or Rng, or course "/" speed.
    std::string_view kind = line.GetView(core::ExtensionKind);
    char mark = line.At(core::CourseSpeedColumn);
    bool phg = IsPhgKind(kind);
    bool courseSpeed = !phg && (mark == '/' || mark == '@' || mark == '1');
    if (!phg && !courseSpeed) {
        out.append("  !");
    } else {
        float course = 0;
        float speed = 0;
        if (courseSpeed) {
            course = static_cast<float>(core::Val(line.GetView(core::CourseText)));
            speed = static_cast<float>(core::Val(line.GetView(core::SpeedText)));
            if (mark == '1') speed += 1000;
        }
        float range = RangeFromPhg(courseSpeed ? "PHG3020" : line.GetView(core::DataExtension));
        if (course + speed > 0) {
            out.push_back(DigitChar(core::RoundHalfEven(course / 4)));
            out.push_back(DigitChar(core::RoundHalfEven(std::log(speed + 1) / std::log(1.08))));
            out.push_back('!');
        } else if (range != 10) {
            double steps = range > 0 ? std::log(range / 2) / std::log(1.08) : 0;
            out.push_back('{');
            out.push_back(DigitChar(core::RoundHalfEven(steps)));
            out.push_back('!');
        } else {
            out.append("!!!");
        }
    }
    bool extension = phg || courseSpeed;
    out.append(core::TrimRight(line.GetView({extension ? 46 : 38, 80})));
    return out;
}

}  // namespace decode
