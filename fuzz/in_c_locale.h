// SPDX-License-Identifier: MIT
// strtod and snprintf have no locale argument, so the reference and the tests
// set the C locale for this thread while they run, whatever locale the test
// or the program has set.
#pragma once

#include <locale.h>

#include <clocale>
#include <string>

#ifdef _WIN32
// Windows' C runtime has no uselocale: the thread gets a locale of its own.
class InCLocale {
public:
    InCLocale()
        : mode_(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE)),
          previous_(std::setlocale(LC_ALL, nullptr)) {
        std::setlocale(LC_ALL, "C");
    }
    ~InCLocale() {
        std::setlocale(LC_ALL, previous_.c_str());
        _configthreadlocale(mode_);
    }
    InCLocale(const InCLocale&) = delete;
    InCLocale& operator=(const InCLocale&) = delete;

private:
    int mode_;
    std::string previous_;
};
#else
class InCLocale {
public:
    InCLocale() : previous_(uselocale(CLocale())) {}
    ~InCLocale() { uselocale(previous_); }
    InCLocale(const InCLocale&) = delete;
    InCLocale& operator=(const InCLocale&) = delete;

private:
    static locale_t CLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        return c;
    }

    locale_t previous_;
};
#endif
