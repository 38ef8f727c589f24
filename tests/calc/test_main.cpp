// SPDX-License-Identifier: MIT
// Runs the calculator tests in the locale the environment names, so the same
// tests also prove that reading and writing numbers ignore the locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
#ifndef _WIN32
    // MinGW's C++ library knows no named locale but "C" (std::locale("")
    // throws); on Windows the C runtime's locale is the one that follows the
    // user's settings, and that one is set above.
    std::locale::global(std::locale(""));
#endif
    if (std::getenv("CALC_EXPECT_DECIMAL_COMMA") != nullptr &&
        std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
        std::fprintf(
            stderr, "The locale in LC_ALL was not set up: its decimal separator is not a comma.\n");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
