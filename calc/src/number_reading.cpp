// SPDX-License-Identifier: MIT
#include "calc/number_reading.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace calc {
namespace {

// The characters a text is read without, wherever they stand.
bool IsRemoved(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Walks the text as if every blank, tab and line feed had been removed.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) { SkipBlanks(); }

    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool PeekDigit() const { return IsDigit(Peek()); }
    void Advance() {
        ++pos_;
        SkipBlanks();
    }
    bool Take(char c) {
        if (Peek() != c) return false;
        Advance();
        return true;
    }
    bool TakeSign() {  // true for a minus
        if (Take('-')) return true;
        Take('+');
        return false;
    }

    std::size_t Mark() const { return pos_; }
    void Reset(std::size_t mark) { pos_ = mark; }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

private:
    void SkipBlanks() {
        while (pos_ < text_.size() && IsRemoved(text_[pos_])) ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Every halfway point between two doubles has at most 768 significant digits,
// so digits beyond these only matter as "something non-zero follows". Keeping
// a fixed number makes conversion cost independent of the text's length.
constexpr std::size_t kKeptDigits = 780;

// A decimal number as digits * 10^exponent, with no leading zero in digits.
struct Decimal {
    bool negative = false;
    std::array<char, kKeptDigits + 1> digits{};
    std::size_t count = 0;
    bool sticky = false;        // a non-zero digit was dropped after the kept ones
    std::int64_t exponent = 0;  // of the last kept digit
    bool any_digit_read = false;

    void AddDigit(char c, bool after_point) {
        any_digit_read = true;
        if (count == 0 && c == '0') {
            if (after_point) --exponent;
        } else if (count < kKeptDigits) {
            digits[count++] = c;
            if (after_point) --exponent;
        } else {
            sticky |= c != '0';
            if (!after_point) ++exponent;
        }
    }
};

// Exponents are summed in 64 bits; anything past this is far out of range
// either way, so a 30-digit exponent just saturates.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 40;

std::int64_t ReadExponentDigits(Scanner& in) {
    std::int64_t value = 0;
    while (in.PeekDigit()) {
        if (value < kExponentCap) value = value * 10 + (in.Peek() - '0');
        in.Advance();
    }
    return value;
}

Decimal Scan(std::string_view text) {
    Scanner in(text);
    Decimal number;
    number.negative = in.TakeSign();
    while (in.PeekDigit()) {
        number.AddDigit(in.Peek(), false);
        in.Advance();
    }
    if (in.Take('.')) {
        while (in.PeekDigit()) {
            number.AddDigit(in.Peek(), true);
            in.Advance();
        }
    }
    if (!number.any_digit_read) return number;

    // An exponent counts only when a digit follows the letter and its sign.
    const std::size_t before_exponent = in.Mark();
    if (in.Take('e') || in.Take('E')) {
        const bool negative_exponent = in.TakeSign();
        if (in.PeekDigit()) {
            const std::int64_t value = ReadExponentDigits(in);
            number.exponent += negative_exponent ? -value : value;
        } else {
            in.Reset(before_exponent);
        }
    }
    return number;
}

[[noreturn]] void ThrowBeyondRange() {
    throw OutOfRange(
        "Число выходит за пределы допустимого диапазона (по модулю не больше 1.8e308).");
}

double Signed(bool negative, double magnitude) {
    return negative ? -magnitude : magnitude;
}

// Numbers are nearly always typed without a blank, a tab, a line feed or a
// plus sign, and such a text is already in the form std::from_chars reads: it
// stops where these rules stop and rounds correctly at any length. Only its
// errors and "inf" or "nan", which it reads and we don't, need the general way.
std::optional<double> ReadAsTyped(std::string_view text) {
#ifdef __cpp_lib_to_chars
    if (std::any_of(text.begin(), text.end(), IsRemoved)) return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
    return value;
#else
    // Without a floating-point from_chars every text takes the general way.
    (void)text;
    return std::nullopt;
#endif
}

// Converts the text the general way builds, DIGITS e [-]DIGITS. Sets
// out_of_range for overflow and for underflow to zero alike, as from_chars does.
double ConvertCanonical(const char* begin, const char* end, bool& out_of_range) {
    double magnitude = 0.0;
#ifdef __cpp_lib_to_chars
    out_of_range = std::from_chars(begin, end, magnitude).ec == std::errc::result_out_of_range;
#else
    // A C library without from_chars for doubles: strtod also rounds
    // correctly, and a text of digits and an exponent holds nothing a locale
    // could read differently (no decimal separator, no hexadecimal, no "inf").
    const std::string text(begin, end);
    errno = 0;
    magnitude = std::strtod(text.c_str(), nullptr);
    // strtod also says ERANGE for a subnormal result, which from_chars keeps.
    out_of_range = errno == ERANGE && (magnitude == 0.0 || std::isinf(magnitude));
#endif
    return magnitude;
}

// The general way: leaves out blanks, tabs and line feeds, keeps the digits
// that can matter, converts those and tells overflow from underflow.
double ReadInGeneral(std::string_view text) {
    Decimal number = Scan(text);
    if (!number.any_digit_read) return 0.0;
    if (number.count == 0) return Signed(number.negative, 0.0);  // "-0" is negative zero

    if (number.sticky) {
        // One more non-zero digit stands for the dropped tail: it keeps the
        // value on the same side of every halfway point.
        number.digits[number.count++] = '1';
        --number.exponent;
    }

    // The value lies in [10^(point-1), 10^point). Outside these bounds it is
    // certainly beyond the largest double or below half the smallest one.
    const std::int64_t point = static_cast<std::int64_t>(number.count) + number.exponent;
    if (point > 310) ThrowBeyondRange();
    if (point < -330) return Signed(number.negative, 0.0);

    std::array<char, kKeptDigits + 32> buffer;
    char* end = std::copy_n(number.digits.data(), number.count, buffer.data());
    *end++ = 'e';
    end = std::to_chars(end, buffer.data() + buffer.size(), number.exponent).ptr;

    bool out_of_range = false;
    double magnitude = ConvertCanonical(buffer.data(), end, out_of_range);
    if (out_of_range) {
        // The library reports underflow to zero the same way as overflow.
        if (point > 0) ThrowBeyondRange();
        magnitude = 0.0;
    }
    return Signed(number.negative, magnitude);
}

}  // namespace

double NumberFromText(std::string_view text) {
    if (const std::optional<double> value = ReadAsTyped(text)) return *value;
    return ReadInGeneral(text);
}

}  // namespace calc
