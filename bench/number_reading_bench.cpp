// SPDX-License-Identifier: MIT
// NumberFromText against std::from_chars and std::strtod on the same texts:
// short numbers as pupils type them, and numbers of 1 000 to 1 000 000
// digits. The machine is shared and noisy, so the ratios are worked out from
// the same run and printed after Google Benchmark's own table.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "calc/calc.h"

namespace {

double ByNumberFromText(const std::string& text) {
    return calc::NumberFromText(text);
}

double ByFromChars(const std::string& text) {
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

double ByStrtod(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

const struct {
    const char* name;
    double (*read)(const std::string&);
} kReaders[] = {
    {"NumberFromText", ByNumberFromText},
    {"from_chars", ByFromChars},
    {"strtod", ByStrtod},
};

// Forms all three readers take alike: no blank, no plus sign.
const std::vector<std::string> kShortTexts = {"2",   "-3.5", "10",  "0.25", "1e3", "123.456",
                                              "0.1", "-7",   "100", "2.5",  "15",  "-0.75"};

const std::vector<long> kLongLengths = {1'000, 10'000, 100'000, 1'000'000};

// One blank sends a text the general way of NumberFromText instead of straight
// to std::from_chars; only NumberFromText reads these.
const char* const kWithABlank = "NumberFromText, one blank";

std::string WithABlank(const std::string& text) {
    return text.substr(0, 1) + " " + text.substr(1);
}

// "d.ddd…" with the given number of digits, all but the first after the point.
std::string LongText(long digits) {
    std::mt19937 random(static_cast<unsigned>(digits));
    std::string text = "7.";
    for (long i = 1; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
}

void ReadShortTexts(benchmark::State& state, double (*read)(const std::string&), bool blank) {
    std::vector<std::string> texts = kShortTexts;
    if (blank)
        for (std::string& text : texts) text = WithABlank(text);
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(read(text));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}

void ReadLongText(benchmark::State& state, double (*read)(const std::string&), bool blank) {
    const std::string text =
        blank ? WithABlank(LongText(state.range(0))) : LongText(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(read(text));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}

std::string ShortName(const char* reader) {
    return std::string("short/") + reader;
}
std::string LongName(const char* reader) {
    return std::string("long/") + reader;
}

void Register(const char* name, double (*read)(const std::string&), bool blank) {
    benchmark::RegisterBenchmark(ShortName(name).c_str(), ReadShortTexts, read, blank);
    auto* long_benchmark =
        benchmark::RegisterBenchmark(LongName(name).c_str(), ReadLongText, read, blank);
    for (long length : kLongLengths) long_benchmark->Arg(length);
}

void RegisterAll() {
    for (const auto& reader : kReaders) Register(reader.name, reader.read, false);
    Register(kWithABlank, ByNumberFromText, true);
}

// Keeps the median CPU time of each benchmark in nanoseconds, besides printing
// the table: CPU time leaves out the moments another job had the core.
class MedianKeeper : public benchmark::ConsoleReporter {
public:
    MedianKeeper() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/") +
                         run.run_name.args] =
                    run.GetAdjustedCPUTime() * NanosecondsPer(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 for a benchmark left out by --benchmark_filter.
    double Median(const std::string& name) const {
        const auto found = medians_.find(name);
        return found == medians_.end() ? 0 : found->second;
    }

private:
    static double NanosecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1;
            case benchmark::kMicrosecond:
                return 1e3;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kSecond:
                return 1e9;
        }
        return 1;
    }

    std::map<std::string, double> medians_;
};

void PrintRatio(const char* label, double numerator, double denominator, const char* target) {
    if (numerator == 0 || denominator == 0) return;
    std::printf("%-62s %6.2f×   %s\n", label, numerator / denominator, target);
}

void PrintSummary(const MedianKeeper& medians) {
    std::printf("\nMeasured in this run (median CPU times of the repetitions):\n");
    const double own = medians.Median(ShortName("NumberFromText"));
    PrintRatio("NumberFromText / from_chars on short inputs:", own,
               medians.Median(ShortName("from_chars")), "(target: at most 1.5×)");
    PrintRatio("NumberFromText / strtod on short inputs:", own, medians.Median(ShortName("strtod")),
               "");
    PrintRatio(
        "NumberFromText with one blank / from_chars:", medians.Median(ShortName(kWithABlank)),
        medians.Median(ShortName("from_chars")), "(the general way; no target)");

    std::printf("\nLong inputs, ns per character:\n%12s", "digits");
    for (const auto& reader : kReaders) std::printf("%16s", reader.name);
    std::printf("%28s\n", kWithABlank);
    for (long length : kLongLengths) {
        std::printf("%12ld", length);
        for (const auto& reader : kReaders)
            std::printf(
                "%16.3f",
                medians.Median(LongName(reader.name) + "/" + std::to_string(length)) / length);
        std::printf("%28.3f\n",
                    medians.Median(LongName(kWithABlank) + "/" + std::to_string(length)) / length);
    }
    for (const char* name : {"NumberFromText", kWithABlank}) {
        const std::string prefix = LongName(name) + "/";
        const std::string label = std::string(name) + ", ns/char at 10^6 / at 10^4 digits:";
        PrintRatio(label.c_str(), medians.Median(prefix + "1000000") / 1'000'000,
                   medians.Median(prefix + "10000") / 10'000, "(linear: about 1×)");
    }
}

}  // namespace

// Repetitions in random order spread the machine's noise over all readers
// alike; options given on the command line come later and win.
int main(int argc, char** argv) {
    std::vector<char*> args = {argv[0]};
    char min_time[] = "--benchmark_min_time=0.2";
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates_only[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.end(), {min_time, repetitions, interleaving, aggregates_only});
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RegisterAll();
    MedianKeeper medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    benchmark::Shutdown();
    PrintSummary(medians);
    return 0;
}
