// SPDX-License-Identifier: MIT
// Every input the fuzzers start from or ever failed on, checked against the
// same reference as in fuzz/, so the GCC build keeps them passing too. A new
// find goes into fuzz/regressions/<target>/ as a file holding the raw input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "checks.h"

namespace {

namespace fs = std::filesystem;

const struct {
    const char* folder;
    std::string (*check)(std::string_view);
} kTargets[] = {
    {"number_reading", fuzz_checks::CheckNumberReading},
    {"lines", fuzz_checks::CheckLines},
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files whose names start with a point only keep an empty folder in git.
void ExpectEveryInputPasses(const fs::path& root) {
    for (const auto& target : kTargets) {
        const fs::path folder = root / target.folder;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().filename().string().starts_with("."))
                continue;
            EXPECT_EQ(target.check(ReadFile(entry.path())), "") << entry.path();
        }
    }
}

TEST(FuzzInputs, EveryKeptFailureAgreesWithTheReference) {
    ExpectEveryInputPasses(FUZZ_DIR "/regressions");
}

TEST(FuzzInputs, EverySeedAgreesWithTheReference) {
    ExpectEveryInputPasses(FUZZ_DIR "/seeds");
}

}  // namespace
