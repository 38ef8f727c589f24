// SPDX-License-Identifier: MIT
#include "checks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <variant>

#include "reference.h"

namespace fuzz_checks {
namespace {

// (memcpy rather than std::bit_cast, which not every standard library has yet.)
std::uint64_t BitsOf(double x) {
    // Copies the object representation, so that the comparisons below see +0 and -0 as different
    // doubles, which == does not.
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The shortest text of the double and its bits, so that 0 and -0 or two
// neighbours never look alike in a report.
std::string Describe(std::optional<double> x) {
    if (!x) return "out of range";
    char buffer[64];
#ifdef __cpp_lib_to_chars
    // With no format, to_chars writes the shortest text that reads back as the same double; the
    // fallback's 17 significant digits are also enough to tell any two doubles apart.
    char* end = std::to_chars(buffer, buffer + sizeof buffer, *x).ptr;
#else
    char* end = buffer + std::snprintf(buffer, sizeof buffer, "%.17g", *x);
#endif
    *end++ = ' ';
    *end++ = '#';
    // The bits follow in lower-case hexadecimal without leading zeros, so 1.0 is described as "1
    // #3ff0000000000000".
    end = std::to_chars(end, buffer + sizeof buffer, BitsOf(*x), 16).ptr;
    return std::string(buffer, end);
}

bool SameBits(double a, double b) {
    return BitsOf(a) == BitsOf(b);
}

// Both out of range, or the same double bit for bit.
bool SameResult(std::optional<double> a, std::optional<double> b) {
    // When a is empty the second test is skipped, so *b is only read when both hold a value.
    return a.has_value() == b.has_value() && (!a || SameBits(*a, *b));
}

// Turns the calculator's throw into an empty optional, the same shape reference::Read returns for
// a value beyond range.
std::optional<double> CalcRead(std::string_view text) {
    try {
        return calc::NumberFromText(text);
    } catch (const calc::OutOfRange&) {
        return std::nullopt;
    }
}

std::string ShortQuote(std::string_view text) {
    constexpr std::size_t kShown = 80;
    // Texts longer than 80 bytes are cut to their first 80 and followed by their full length, so a
    // long fuzz input keeps the report readable.
    if (text.size() <= kShown) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kShown)) + "\"... (" + std::to_string(text.size()) +
           " bytes)";
}

std::string CheckItem(const calc::PrintItem& got, const calc::PrintItem& expected) {
    // The index is 0 for a text item and 1 for a number item, the order of PrintItem's
    // alternatives.
    if (got.index() != expected.index())
        return "a text item where a number was expected, or the reverse";
    if (const auto* text = std::get_if<std::string>(&got)) {
        const auto& want = std::get<std::string>(expected);
        return *text == want ? "" : "text " + ShortQuote(*text) + ", expected " + ShortQuote(want);
    }
    const double x = std::get<double>(got);
    const double want = std::get<double>(expected);
    return SameBits(x, want) ? "" : "number " + Describe(x) + ", expected " + Describe(want);
}

// A written number typed back into a box reads as its 15-digit value.
std::string CheckReadsBack(double x) {
    const std::string text = calc::NumberText(x);
    // Negative zero is written without its sign, " 0 ", and reads back as +0.
    const double fifteen_digits = x == 0 ? 0.0 : reference::FifteenDigitValue(x);
    // The top few doubles round at 15 digits past the largest double.
    const std::optional<double> expected =
        std::isinf(fifteen_digits) ? std::nullopt : std::optional<double>(fifteen_digits);
    const std::optional<double> read = CalcRead(text);
    if (SameResult(read, expected)) return "";
    return "written " + ShortQuote(text) + " reads back as " + Describe(read) + ", expected " +
           Describe(expected);
}

// Compares item by item, then compares the whole written line with one assembled from
// reference::NumberForm; the written comparison runs only once every item has agreed, so a report
// names the first differing item rather than a text mismatch.
std::string CheckLine(const calc::PrintLine& line, const calc::PrintLine& expected) {
    if (line.size() != expected.size())
        return "the line has " + std::to_string(line.size()) + " items";
    std::string written;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (std::string problem = CheckItem(line[i], expected[i]); !problem.empty())
            return "item " + std::to_string(i) + ": " + problem;
        if (const auto* text = std::get_if<std::string>(&line[i])) {
            written += *text;
        } else {
            const double x = std::get<double>(line[i]);
            written += reference::NumberForm(x);
            // Each number is read back as soon as it is met, so the first number that fails
            // decides the report.
            if (std::string problem = CheckReadsBack(x); !problem.empty()) return problem;
        }
    }
    const std::string formatted = calc::FormatPrintLine(line);
    if (formatted != written)
        return "written " + ShortQuote(formatted) + ", expected " + ShortQuote(written);
    return "";
}

using Builder = calc::PrintLine (*)(const calc::EntryTexts&);
using ReferenceBuilder = reference::Outcome (*)(const calc::EntryTexts&);

// Runs one builder and its reference on the same texts; a non-empty out_of_range in the
// reference's outcome means the calculator must throw, and an empty one means it must return the
// expected line.
std::string CheckOneLine(const char* which, Builder build, ReferenceBuilder reference_build,
                         const calc::EntryTexts& texts) {
    const reference::Outcome expected = reference_build(texts);
    calc::PrintLine line;
    try {
        line = build(texts);
    } catch (const calc::OutOfRange& e) {
        const std::string message = e.what();
        if (expected.out_of_range.empty()) return std::string(which) + ": out of range: " + message;
        // A box is named in «»; a computation names its quantity and no box.
        const bool names_a_box = message.find("«") != std::string::npos;
        // Both tests are needed because "an" is both a box and a computed quantity: a message with
        // «an» also contains "an", so only the «» test tells a box failure from a failed
        // computation of an.
        if (message.find(expected.out_of_range) == std::string::npos ||
            names_a_box != expected.out_of_range.starts_with("«"))
            return std::string(which) + ": message \"" + message + "\" should name " +
                   expected.out_of_range;
        return "";
    }
    // The reference found a value beyond range, but the calculator built a line.
    if (!expected.out_of_range.empty())
        return std::string(which) + ": a line where " + expected.out_of_range + " is out of range";
    if (std::string problem = CheckLine(line, expected.line); !problem.empty())
        return std::string(which) + ": " + problem;
    return "";
}

}  // namespace

// Splits at the first three separators: "1|2|3" gives an empty an, "1" leaves d and n empty, and
// "1|2|3|4|5" gives an the text "4|5".
calc::EntryTexts SplitIntoEntryTexts(std::string_view input) {
    calc::EntryTexts texts;
    std::string* parts[] = {&texts.a1, &texts.d, &texts.n};
    for (std::string* part : parts) {
        const std::size_t separator = input.find(kEntrySeparator);
        *part = input.substr(0, separator);
        input =
            separator == std::string_view::npos ? std::string_view() : input.substr(separator + 1);
    }
    texts.an = input;
    return texts;
}

std::string CheckNumberReading(std::string_view text) {
    const std::optional<double> read = CalcRead(text);
    const std::optional<double> expected = reference::Read(text);
    if (SameResult(read, expected)) return "";
    // The report adds the part of the text that the reference takes as the number, after removing
    // blanks.
    return ShortQuote(text) + " reads as " + Describe(read) + ", expected " + Describe(expected) +
           " (the number: " + ShortQuote(reference::AcceptedNumber(text)) + ")";
}

std::string CheckLines(std::string_view input) {
    const calc::EntryTexts texts = SplitIntoEntryTexts(input);
    std::string problem =
        CheckOneLine("term line", calc::BuildTermLine, reference::TermLine, texts);
    // The sum line is checked only when the term line agrees, so one report names at most one
    // line.
    if (problem.empty())
        problem = CheckOneLine("sum line", calc::BuildSumLine, reference::SumLine, texts);
    return problem;
}

}  // namespace fuzz_checks
