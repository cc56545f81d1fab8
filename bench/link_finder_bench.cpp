// Time of one board state's link finder (made and computed, as after every match) against the
// floor of that work: clearing a table of as many path records as the finder holds.
//
// Prints the median of each benchmark and, for every half-cleared board, the line
// "link_finder_ratio_<colours>: <median time of the board / median time of the floor>".

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "board/link_finder.h"

namespace {

constexpr int kTableRecords = kBoardCells * kBoardRows * kBoardColumns;
constexpr int kRepetitions = 31;
constexpr double kSecondsPerRepetition = 0.05;
const int kColourCounts[] = {2, 6, 10};

struct BoardCells {
    int cells[kBoardCells];
};

// A board as the game deals one: 60 pairs of random colours in random cells. A half-cleared
// board has 30 of its pairs taken away at random, leaving 60 tiles.
BoardCells MakeBoard(int colours, bool halfCleared, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> colour(0, colours - 1);
    std::vector<int> tiles;
    for (int pair = 0; pair < kBoardCells / 2; ++pair) {
        const int c = colour(rng);
        tiles.push_back(c);
        tiles.push_back(c);
    }
    if (halfCleared) tiles.resize(tiles.size() / 2);  // pairs stay whole
    tiles.resize(kBoardCells, kEmptyCell);
    std::shuffle(tiles.begin(), tiles.end(), rng);
    BoardCells board;
    std::copy(tiles.begin(), tiles.end(), board.cells);
    return board;
}

void LinkFinderOnBoard(benchmark::State& state, BoardCells board) {
    for (auto _ : state) {
        auto finder = std::make_unique<CLinkFinder>(board.cells);
        benchmark::DoNotOptimize(finder->ComputeLinks());
        benchmark::DoNotOptimize(finder.get());
        benchmark::ClobberMemory();
    }
}

void ClearTable(benchmark::State& state) {
    const auto table = std::make_unique<LinkPath[]>(kTableRecords);
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.get());
        std::memset(static_cast<void*>(table.get()), 0, sizeof(LinkPath) * kTableRecords);
        benchmark::ClobberMemory();
    }
}

// Keeps the median real time of every benchmark, in nanoseconds, while reporting as usual.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !run.error_occurred) {
                m_medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }
    const std::map<std::string, double>& Medians() const { return m_medians; }

private:
    std::map<std::string, double> m_medians;
};

std::string BoardName(int colours, bool halfCleared) {
    return "link_finder/" + std::to_string(colours) + "_colours/" +
           (halfCleared ? "60_tiles" : "120_tiles");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string floorName = "clear_table/14400_records";
    benchmark::RegisterBenchmark(floorName.c_str(), ClearTable)
        ->MinTime(kSecondsPerRepetition)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    for (int colours : kColourCounts) {
        for (bool halfCleared : {false, true}) {
            const BoardCells board =
                MakeBoard(colours, halfCleared, 1000u + static_cast<unsigned>(colours));
            benchmark::RegisterBenchmark(BoardName(colours, halfCleared).c_str(),
                                         LinkFinderOnBoard, board)
                ->MinTime(kSecondsPerRepetition)
                ->Repetitions(kRepetitions)
                ->ReportAggregatesOnly(true);
        }
    }

    // Repetitions of all benchmarks run interleaved in random order, so that a change of the
    // machine's load during the run weighs on the boards and the floor alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int nArgs = static_cast<int>(args.size());
    benchmark::Initialize(&nArgs, args.data());
    if (benchmark::ReportUnrecognizedArguments(nArgs, args.data())) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& medians = reporter.Medians();
    std::printf("\nmedian times:\n");
    for (const auto& [name, ns] : medians) std::printf("  %s: %.0f ns\n", name.c_str(), ns);
    const auto floor = medians.find(floorName);
    if (floor == medians.end() || floor->second <= 0) {
        std::fprintf(stderr, "the floor was not measured: no ratios\n");
        return medians.empty() ? 0 : 1;
    }
    for (int colours : kColourCounts) {
        const auto board = medians.find(BoardName(colours, true));
        if (board == medians.end()) continue;
        std::printf("link_finder_ratio_%d: %.2f\n", colours, board->second / floor->second);
    }
    return 0;
}
