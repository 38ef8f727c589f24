// SPDX-License-Identifier: MIT
// Conversion checked against a public corpus of decimal texts and their
// correctly rounded doubles. Each line: f16 bits, f32 bits, f64 bits, text.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "calc/calc.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000;

struct CorpusResult {
    long lines = 0;
    long failures = 0;
};

void CheckFile(const fs::path& file, CorpusResult& result) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 32) continue;
        std::uint64_t bits = 0;
        std::from_chars(line.data() + 14, line.data() + 30, bits, 16);
        const std::string text = line.substr(31);
        ++result.lines;

        std::string got;
        try {
            got = Bits(calc::NumberFromText(text));
        } catch (const calc::OutOfRange&) {
            got = "out of range";
        }
        const std::string want = bits == kInfinityBits ? "out of range" : Bits(FromBits(bits));
        if (got != want && ++result.failures <= 10)
            ADD_FAILURE() << file.filename() << ": \"" << text << "\" read as " << got
                          << ", expected " << want;
    }
}

TEST(NumberReadingCorpus, EveryTextReadsAsItsCorrectlyRoundedDouble) {
    const fs::path dir = CALC_CORPUS_DIR;
    if (!fs::is_directory(dir)) {
        // The public corpus parse-number-fxx-test-data; docs/testing.md says where to get it.
        const char* where = " (parse-number-fxx-test-data: see docs/testing.md, The number corpus)";
        if (std::getenv("CI") != nullptr) FAIL() << "corpus not found at " << dir << where;
        GTEST_SKIP() << "corpus not found at " << dir << where;
    }
    CorpusResult result;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".txt") CheckFile(entry.path(), result);

    EXPECT_GE(result.lines, 50000) << "the corpus seems incomplete";
    EXPECT_EQ(result.failures, 0) << "of " << result.lines << " lines";
}

}  // namespace
