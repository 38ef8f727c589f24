// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "calc/calc.h"
#include "test_support.h"

using calc::BuildSumLine;
using calc::BuildTermLine;
using calc::EntryTexts;
using calc::PrintLine;

namespace {

PrintLine TermLine(double n, double an) {
    return {n, calc::TermLineText, an};
}
PrintLine SumLine(double n, double Sn) {
    return {calc::SumLineTexts[0], n, calc::SumLineTexts[1], Sn};
}

TEST(TermAndSum, LinesFromTheEntryTexts) {
    const struct {
        const char* name;
        EntryTexts texts;
        double n, an, Sn;
    } cases[] = {
        {"the typical click", {"2", "3", "10", ""}, 10, 29, 155},
        {"an typed in is used for the sum only", {"2", "3", "10", "30"}, 10, 29, 160},
        {"an of one blank reads as 0", {"2", "3", "10", " "}, 10, 29, 10},
        {"all boxes empty", {"", "", "", ""}, 0, 0, 0},
        {"negative difference", {"5", "-2", "4", ""}, 4, -1, 8},
        {"n of zero", {"2", "3", "0", ""}, 0, -1, 0},
        {"n is used unrounded", {"1", "2", "2.5", ""}, 2.5, 4, 6.25},
        {"a comma ends d", {"1", "2,5", "3", ""}, 3, 5, 9},
        {"entered an makes d irrelevant", {"1", "1e300", "3", "5"}, 3, 2e300, 9},
        // d * (n - 1) rounded on its own: fused into one step, an would be 2^-60.
        {"three separate roundings",
         {"-1.00000000186264514923095703125", "1.000000000931322574615478515625",
          "2.000000000931322574615478515625", "0"},
         2.000000000931322574615478515625,
         0,
         -1.0000000023283064365386962890625},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildTermLine(c.texts), TermLine(c.n, c.an));
        EXPECT_EQ(BuildSumLine(c.texts), SumLine(c.n, c.Sn));
    }
}

TEST(TermAndSum, SumHalvesBeforeItMultipliesByN) {
    // (a1 + an) * n / 2 would overflow here, and round the smallest subnormal
    // up where halving first rounds it to 0.
    EXPECT_EQ(BuildSumLine({"1.5e308", "0", "2", "0"}), SumLine(2, 1.5e308));
    EXPECT_EQ(Bits(std::get<double>(BuildSumLine({"5e-324", "0", "3", "0"})[3])), Bits(0.0));
}

TEST(TermAndSum, NegativeZeroResultIsWrittenAsZero) {
    // -0 + (-0 * 1) is -0, which is not below zero.
    const PrintLine line = BuildTermLine({"-0", "-0", "2", ""});
    ASSERT_EQ(Bits(std::get<double>(line[2])), Bits(-0.0));
    EXPECT_EQ(calc::FormatPrintLine(line), " 2 -ый член арифметической прогрессии равен:  0 ");
}

struct FailureCase {
    const char* name;
    EntryTexts texts;
    const char* named_in_message;
};

void ExpectFailure(PrintLine (*build)(const EntryTexts&), const FailureCase& c) {
    SCOPED_TRACE(c.name);
    try {
        build(c.texts);
        ADD_FAILURE() << "no exception";
    } catch (const calc::OutOfRange& e) {
        EXPECT_NE(std::string(e.what()).find(c.named_in_message), std::string::npos) << e.what();
    }
}

TEST(TermAndSum, TermLineFailsAtEveryStepBeyondRange) {
    const FailureCase cases[] = {
        {"a1 beyond range", {"1e400", "1", "1", ""}, "«a1»"},
        {"d beyond range", {"1", "-1e400", "1", ""}, "«d»"},
        {"n beyond range", {"1", "1", "1e400", ""}, "«n»"},
        {"d * (n - 1) overflows", {"0", "1e308", "10", ""}, "an"},
        {"a1 + d * (n - 1) overflows", {"1e308", "1e308", "2", ""}, "an"},
        {"a1 and d beyond range: a1 is read first", {"1e400", "-1e400", "1", ""}, "«a1»"},
    };
    for (const auto& c : cases) ExpectFailure(BuildTermLine, c);
    EXPECT_NO_THROW(BuildTermLine({"1", "1", "1", "1e400"})) << "the term line does not read an";
}

TEST(TermAndSum, SumLineFailsAtEveryStepBeyondRange) {
    const FailureCase cases[] = {
        {"a1 beyond range", {"1e400", "1", "1", ""}, "«a1»"},
        {"d beyond range", {"1", "1e400", "1", "1"}, "«d»"},
        {"n beyond range", {"1", "1", "-1e400", ""}, "«n»"},
        {"entered an beyond range", {"1", "1", "1", "1e400"}, "«an»"},
        {"computed an overflows", {"0", "1e308", "10", ""}, "an"},
        {"a1 + an overflows", {"1e308", "0", "1", "1e308"}, "Sn"},
        {"(a1 + an) / 2 * n overflows", {"1e308", "0", "10", "0"}, "Sn"},
        // The boxes are read a1, d, n, an: the message names the first beyond range.
        {"a1 and an beyond range", {"1e400", "1", "1", "1e400"}, "«a1»"},
        {"d and n beyond range", {"1", "1e400", "1e400", ""}, "«d»"},
        {"n and an beyond range", {"1", "1", "-1e400", "1e400"}, "«n»"},
    };
    for (const auto& c : cases) ExpectFailure(BuildSumLine, c);
}

}  // namespace
