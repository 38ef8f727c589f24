// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "test_support.h"

using calc::NumberFromText;

namespace {

struct ReadCase {
    const char* name;
    std::string text;
    double expected;
};

// A text without blanks is mostly read straight by std::from_chars; a blank
// sends it the general way, which must give the same double.
std::string WithABlankAfterTheFirstCharacter(const std::string& text) {
    return text.empty() ? " " : text.substr(0, 1) + " " + text.substr(1);
}

void ExpectReads(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& text : {c.text, WithABlankAfterTheFirstCharacter(c.text)}) {
            double read = 0;
            ASSERT_NO_THROW(read = NumberFromText(text)) << text.substr(0, 40);
            EXPECT_EQ(Bits(read), Bits(c.expected))
                << "read " << read << ", expected " << c.expected;
        }
    }
}

const double kMax = std::numeric_limits<double>::max();

TEST(NumberReading, TextsWithoutANumberReadAsZero) {
    ExpectReads({
        {"empty text", "", 0.0},
        {"blanks, tabs and line feeds only", " \t\n ", 0.0},
        {"letters", "abc", 0.0},
        {"lone minus", "-", 0.0},
        {"lone plus", "+", 0.0},
        {"lone point", ".", 0.0},
        {"sign and point", "-.", 0.0},
        {"two signs", "+-1", 0.0},
        {"exponent with no digits before it", "e5", 0.0},
        {"point and exponent with no digits", ".e5", 0.0},
        {"comma first", ",5", 0.0},
        {"hexadecimal prefix", "0x10", 0.0},
        {"infinity word", "inf", 0.0},
        {"negative infinity word", "-inf", 0.0},
        {"not-a-number word", "nan", 0.0},
        {"Arabic-Indic digits", "\u0661\u0662", 0.0},
        {"fullwidth digit", "\uFF11", 0.0},
    });
}

TEST(NumberReading, LongestLeadingNumber) {
    ExpectReads({
        {"whole number", "7", 7},
        {"negative fraction", "-3.5", -3.5},
        {"plus sign", "+2", 2},
        {"no digits before the point", ".5", 0.5},
        {"no digits after the point", "3.", 3},
        {"comma ends the number", "2,5", 2},
        {"point is the separator", "2.5", 2.5},
        {"letters end the number", "12abc", 12},
        {"second point ends the number", "1.2.3", 1.2},
        {"leading zeros", "000123", 123},
        {"negative zero keeps its sign", "-0", -0.0},
        {"exponent", "1e3", 1000},
        {"capital exponent with sign", "2.5E-1", 0.25},
        {"exponent with plus sign", "1e+2", 100},
        {"exponent after a bare point", "5.e1", 50},
        {"exponent without digits is left out", "1e", 1},
        {"exponent sign without digits is left out", "1e+", 1},
        {"exponent followed by a letter is left out", "1ex5", 1},
        {"exponent letter of another script", "1\u04353", 1},  // Cyrillic е
        {"only ASCII digits count", "1\u0662", 1},
        {"NUL ends the number",
         std::string("1\0"
                     "2",
                     3),
         1},
    });
}

TEST(NumberReading, BlanksTabsAndLineFeedsAreRemovedEverywhere) {
    ExpectReads({
        {"blank between digits", "1 000", 1000},
        {"tab between digits", "1\t2", 12},
        {"line feed between digits", "1\n2", 12},
        {"blank after the minus", "- 5", -5},
        {"blanks around every part", " 1 . 5 e - 1 ", 0.15},
        {"blanks around the exponent sign", "1e + 3x", 1000},
        {"carriage return is not removed", "1\r2", 1},
        {"no-break space is not removed", "1\u00A02", 1},
    });
}

// The exact halfway point between the largest subnormal and the double below
// it: its 768 significant digits are the most a halfway point has.
const std::string kSubnormalHalfway = "0." + std::string(307, '0') +
    "2225073858507200641991763955462587799366026678130273282963623495"
    "4000577964353944448410222536993832226143127972770472413103053909"
    "9297686371887094685146802422296858397735918514102854036197547684"
    "4303195813273469348201130421165308554532083149367606760832492010"
    "6709384047261543474082573017216837765643921010648239116172158852"
    "4757602313035270771562002841775343298712758123539074213191978739"
    "0835897715495970664046616205505789259944223223424444728595704169"
    "5567575854237524171241348059990731378080181338110494890466866489"
    "4425583448890100825972149614710420439919855653569753100552319354"
    "4866389809548508960406603526818528245020786151024435136209123775"
    "9797852153577038777504570568436147553027068306411355674894334507"
    "6587312006145811358486831521563686919762403704226016998291015625";

TEST(NumberReading, CorrectlyRoundedAtHardCases) {
    ExpectReads({
        {"2^53", "9007199254740992", 9007199254740992.0},
        {"halfway above 2^53 rounds down to even", "9007199254740993", 9007199254740992.0},
        {"halfway rounds up to even", "9007199254740995", 9007199254740996.0},
        {"just above halfway rounds up", "9007199254740993.000000000000000000001",
         9007199254740994.0},
        {"one tenth", "0.1", FromBits(0x3FB999999999999A)},
        {"smallest subnormal", "4.9406564584124654e-324", FromBits(1)},
        {"just below half the smallest subnormal", "2.4703282292062327e-324", 0.0},
        {"just above half the smallest subnormal", "2.4703282292062328e-324", FromBits(1)},
        {"largest subnormal", "2.2250738585072009e-308", FromBits(0x000FFFFFFFFFFFFF)},
        {"768-digit halfway rounds down to even", kSubnormalHalfway, FromBits(0x000FFFFFFFFFFFFE)},
        {"768-digit halfway and a bit rounds up", kSubnormalHalfway + "1",
         FromBits(0x000FFFFFFFFFFFFF)},
        {"smallest normal", "2.2250738585072014e-308", FromBits(0x0010000000000000)},
        {"largest double", "1.7976931348623157e308", kMax},
        {"just below the overflow threshold", "1.7976931348623158e308", kMax},
        {"negative largest double", "-1.7976931348623157e308", -kMax},
        {"underflow to zero", "1e-400", 0.0},
        {"negative underflow to zero", "-1e-400", -0.0},
    });
}

// The exact halfway point between the largest double and 2^1024.
const std::string kOverflowThreshold =
    "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179775"
    "8"
    "7207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817"
    "7"
    "1153176447573027006985557136695962284291481986083493647529271907416844436551070434271155969950"
    "8"
    "093042880177904174497792";

TEST(NumberReading, BeyondTheLargestDoubleThrows) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"1e400", "1e400"},
        {"negative", "-1e400"},
        {"just above the largest double", "1.7976931348623159e308"},
        {"exactly halfway to 2^1024 rounds to even, which is beyond", kOverflowThreshold},
        {"30-digit exponent", "1e100000000000000000000000000000"},
        {"many digits", std::string(400, '9')},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(NumberFromText(text), calc::OutOfRange);
        EXPECT_THROW(NumberFromText(WithABlankAfterTheFirstCharacter(text)), calc::OutOfRange);
    }
    std::string just_below = kOverflowThreshold;
    just_below.back() = '1';
    EXPECT_EQ(Bits(NumberFromText(just_below)), Bits(kMax));
}

TEST(NumberReading, OutOfRangeMessageIsRussian) {
    try {
        NumberFromText("1e400");
        FAIL() << "no exception";
    } catch (const calc::OutOfRange& e) {
        EXPECT_NE(std::string(e.what()).find("диапазон"), std::string::npos) << e.what();
    }
}

TEST(NumberReading, AnyNumberOfDigitsAndExponentDigits) {
    const std::string zeros(10000, '0');
    ExpectReads({
        {"10 000 digits scaled back", "1" + zeros + "e-10000", 1},
        {"10 000 fraction zeros scaled back", "0." + zeros + "1e10001", 1},
        {"halfway with 10 000 zeros after it rounds to even", "9007199254740993." + zeros,
         9007199254740992.0},
        {"a non-zero digit after 10 000 zeros breaks the tie", "9007199254740993." + zeros + "1",
         9007199254740994.0},
        {"a million threes", "0." + std::string(1000000, '3'), 1.0 / 3},
        {"30-digit exponent with leading zeros", "1e-000000000000000000000000000001", 0.1},
        {"30-digit negative exponent", "1e-100000000000000000000000000000", 0.0},
        {"zero with a huge exponent", "0e999999999999999999999999999999", 0.0},
        {"huge exponent cancelled by many fraction zeros", "0." + zeros + "5e10001", 5},
    });
}

TEST(NumberReading, HugeTextsOfBlanksOrDigits) {
    std::string blanks(10'000'000, ' ');
    blanks[5'000'000] = '4';
    EXPECT_EQ(NumberFromText(blanks), 4);

    std::string digits = "1" + std::string(10'000'000, '0') + "e-10000000";
    EXPECT_EQ(NumberFromText(digits), 1);
}

}  // namespace
