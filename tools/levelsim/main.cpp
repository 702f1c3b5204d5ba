// levelsim: plays the game's levels headless with scripted players and reports how hard each is.
#include "LevelSimulator.h"
#include "SimReport.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/Boosters/BoosterConfig.h"
#include "Infrastructure/LevelsService/LevelDataLoader.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace LevelSim;

// Printed on standard error with exit code 2 for a bad option, and on standard output with exit
// code 0 for --help. The defaults quoted in it are written out by hand, so a change to a default
// in Options has to be made here too.
constexpr const char* Usage = R"(Usage: levelsim [options]

Plays every campaign level and every endless-mode difficulty with three scripted players over a
number of seeds, through the game itself (headless, no drawing, no advertising), and reports per
level and player the win rate, the rounds and turns reached, the score, the coins earned and the
turn of the first loss.

  filler   places the next tower on the first free cell, never merges or moves
  merger   merges whenever an equal pair exists, else places where the nearest enemy threatens
  planner  tries every legal action one step ahead, keeps the one leaving the board safest

Options:
  --seeds N           seeds per level and player (default 20), seeds 1..N
  --first-seed S      the first seed (default 1)
  --levels LIST       levels to play: campaign numbers and E1..E4 (endless Easy..Extreme),
                      comma-separated, ranges allowed: "1-8,E1" (default: all)
  --players LIST      filler,merger,planner (default: all three)
  --endless-rounds R  an endless difficulty counts as won once R rounds passed (default 20)
  --csv FILE          the CSV report (default levelsim.csv; "-" for none)
  --svg FILE          the SVG chart of win rates (default levelsim.svg; "-" for none)
  --table             prints the Markdown table of win rates (the README's)
  --guard             the CI check: planner on every campaign level, filler on every level after
                      the first chapter; exits 1 when planner wins no seed of a level or filler
                      wins a seed of a level after the first chapter
  --verbose           the game's log on standard error
  --trace             every turn's board and action on standard error
  --help              this text

Levels are read from the game's assets folder; edit assets/Levels/*.json and run again.
)";

// The road map's opening chapter holds the first five levels.
constexpr int FirstChapterLevels = 5;

// ParseOptions overwrites only the fields whose options were given, so the initialisers here are
// the tool's defaults.
struct Options {
    int Seeds = 20;
    // The seeds played are FirstSeed to FirstSeed + Seeds - 1, so 1 to 20 by default.
    unsigned FirstSeed = 1;
    // Empty means every level, which SelectLevels handles before it splits the list.
    std::string Levels;
    std::vector<PlayerKind> Players{PlayerKind::Filler, PlayerKind::Merger, PlayerKind::Planner};
    int EndlessRounds = 20;
    std::string Csv = "levelsim.csv";
    std::string Svg = "levelsim.svg";
    bool Table = false;
    bool Guard = false;
    bool Verbose = false;
    bool Trace = false;
};

// Accepts the text only when all of it is a number. std::stoi throws when there are no digits or
// the number is out of range, and that becomes false. The value may already be overwritten when
// false comes back, and negative numbers pass, so callers check the range themselves.
bool ParseInt(std::string_view text, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(std::string(text), &used);
        // For "20x" std::stoi gives 20 with used at 2, but the text is 3 long, so it is refused.
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// Empty parts are dropped: "1,,E1," gives "1" and "E1", and an empty text gives no parts.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        if (end > start) parts.push_back(text.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

// All levels: the catalogue's, then the endless difficulties'.
std::vector<LevelEntry> LoadAllLevels() {
    // The order of this list matters, because SelectLevels resolves a range such as "1-8" to
    // positions in it.
    std::vector<LevelEntry> all;
    const Infrastructure::LevelsConfig catalogue = Infrastructure::LevelDataLoader::LoadCatalogue();
    for (int i = 0; i < catalogue.TotalLevels(); ++i) {
        Infrastructure::LevelConfigPtr level = catalogue.GetLevelByIndex(i);
        // The label counts from 1 while the index counts from 0. It is the text that --levels
        // matches, and IsCampaign and std::stoi later read it back.
        all.push_back({std::to_string(i + 1), level->LevelId, level});
    }
    const Infrastructure::EndlessDifficultiesConfig endless = Infrastructure::LevelDataLoader::LoadEndlessDifficulties(catalogue);
    // Rises only for rows that have level data, so the labels stay consecutive from E1 even when a
    // row is skipped.
    int n = 0;
    for (const auto& row : endless.DifficultyLevels)
        if (row.LevelConfig && row.LevelConfig->LevelData())
            all.push_back({fmt::format("E{}", ++n), row.LevelConfig->LevelData()->LevelId, row.LevelConfig->LevelData()});
    return all;
}

// Appends the levels in the order the list names them and keeps repeats, so "3,3" plays level 3
// twice. Range ends are looked up as labels, so a range may run from the last campaign level into
// the endless ones. The first part that can't be resolved ends the selection with a message.
bool SelectLevels(const std::vector<LevelEntry>& all, const std::string& list, std::vector<LevelEntry>& chosen) {
    if (list.empty()) {
        chosen = all;
        return true;
    }
    auto find = [&](const std::string& label) -> int {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].Label == label) return static_cast<int>(i);
        return -1;
    };
    for (const std::string& part : Split(list)) {
        const std::size_t dash = part.find('-');
        // Without a dash, substr gets npos as its length and returns the whole part, so single
        // labels and ranges share this lookup.
        const int first = find(part.substr(0, dash));
        const int last = dash == std::string::npos ? first : find(part.substr(dash + 1));
        // The second test catches both an unknown end, which is -1, and a reversed range: "8-1"
        // gives first 7 and last 0.
        if (first < 0 || last < first) {
            std::fprintf(stderr, "levelsim: no level \"%s\"\n", part.c_str());
            return false;
        }
        for (int i = first; i <= last; ++i) chosen.push_back(all[static_cast<std::size_t>(i)]);
    }
    return true;
}

// Returns false at the first unknown option or bad value. --help only sets a flag and parsing goes
// on, so a bad option after it still ends in the error exit.
bool ParseOptions(int argc, char** argv, Options& options, bool& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, so the loop doesn't read the value as an
        // option. A leading dash isn't checked, which lets "-" through for --csv and --svg.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--table") {
            options.Table = true;
        } else if (arg == "--guard") {
            options.Guard = true;
        } else if (arg == "--verbose") {
            options.Verbose = true;
        } else if (arg == "--trace") {
            options.Trace = true;
        } else if (arg == "--seeds") {
            if (!value(text) || !ParseInt(text, options.Seeds) || options.Seeds < 1) return false;
        } else if (arg == "--first-seed") {
            // Read as a signed number first, so a negative seed is refused before the cast could
            // wrap it to a huge one.
            int seed = 0;
            if (!value(text) || !ParseInt(text, seed) || seed < 0) return false;
            options.FirstSeed = static_cast<unsigned>(seed);
        } else if (arg == "--endless-rounds") {
            if (!value(text) || !ParseInt(text, options.EndlessRounds) || options.EndlessRounds < 1) return false;
        } else if (arg == "--levels") {
            if (!value(options.Levels)) return false;
        } else if (arg == "--csv") {
            if (!value(options.Csv)) return false;
        } else if (arg == "--svg") {
            if (!value(options.Svg)) return false;
        } else if (arg == "--players") {
            if (!value(text)) return false;
            // The list replaces the default players instead of adding to them, and its order
            // becomes the order of the report's players.
            options.Players.clear();
            for (const std::string& name : Split(text)) {
                bool known = false;
                for (PlayerKind kind : AllPlayers)
                    if (PlayerName(kind) == name) options.Players.push_back(kind), known = true;
                if (!known) return false;
            }
            // A list of nothing but commas splits into no names, so the loop above never gets to
            // refuse it.
            if (options.Players.empty()) return false;
        } else {
            return false;
        }
    }
    return true;
}

// A path of "-" counts as success, so a report that was turned off doesn't change the exit code.
bool WriteFile(const std::string& path, const std::string& text) {
    if (path == "-") return true;
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open also leaves the stream in a failed state and makes the write do nothing, so
    // this one test covers both.
    if (!out) {
        std::fprintf(stderr, "levelsim: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

// Campaign labels are plain digits, so a true result also means that std::stoi can read the label.
bool IsCampaign(const LevelEntry& level) { return level.Label[0] != 'E'; }

// Plays its own pair of players whatever --players says, but keeps to the chosen levels and seeds.
// Endless levels are skipped. The result is the process's exit code.
int RunGuard(LevelSimulator& simulator, const std::vector<LevelEntry>& levels, const Options& options) {
    int failures = 0;
    for (const LevelEntry& level : levels) {
        if (!IsCampaign(level)) continue;
        const int number = std::stoi(level.Label);
        // One win is all the planner has to show; the filler has to lose every seed.
        int plannerWinSeed = -1, fillerWins = 0;
        for (int s = 0; s < options.Seeds; ++s) {
            const unsigned seed = options.FirstSeed + static_cast<unsigned>(s);
            // The planner stops at its first win: if seed 3 of 1 to 20 wins, it has played three
            // games. -1 marks no win yet, which no seed can equal because ParseOptions refuses
            // negatives.
            if (plannerWinSeed < 0 && simulator.Play(level.Level, PlayerKind::Planner, seed).Won) plannerWinSeed = static_cast<int>(seed);
            if (number > FirstChapterLevels) fillerWins += simulator.Play(level.Level, PlayerKind::Filler, seed).Won ? 1 : 0;
        }
        const int plannerWins = plannerWinSeed >= 0 ? 1 : 0;
        // The string that fmt::format builds lives until the printf call ends, so its c_str()
        // stays valid here. First-chapter levels show the filler as 0/0, as it doesn't play them.
        std::printf("%-10s planner %s  filler %d/%d\n", level.LevelId.c_str(),
                    plannerWinSeed >= 0 ? fmt::format("wins seed {}", plannerWinSeed).c_str() : "wins no seed", fillerWins,
                    number > FirstChapterLevels ? options.Seeds : 0);
        if (plannerWins == 0) {
            std::printf("FAIL: planner cannot win %s\n", level.LevelId.c_str());
            ++failures;
        }
        // Needs no test of the level number, since fillerWins stays 0 in the first chapter. One
        // level can add two failures.
        if (fillerWins > 0) {
            std::printf("FAIL: filler wins %s, after the first chapter\n", level.LevelId.c_str());
            ++failures;
        }
    }
    std::printf(failures == 0 ? "guard passed\n" : "guard failed\n");
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool help = false;
    if (!ParseOptions(argc, argv, options, help)) {
        std::fprintf(stderr, "%s", Usage);
        return 2;
    }
    if (help) {
        std::printf("%s", Usage);
        return 0;
    }
    // Comes before the levels are loaded and the simulator is built, so that their log lines are
    // kept off the console too.
    if (!options.Verbose) Engine::Log::SetConsoleEnabled(false);

    std::vector<LevelEntry> levels;
    // A wrong --levels list ends the run here, before the simulator is set up.
    if (!SelectLevels(LoadAllLevels(), options.Levels, levels)) return 2;
    LevelSimulator simulator(options.EndlessRounds);
    if (!simulator.IsReady()) {
        std::fprintf(stderr, "levelsim: the game did not reach its main menu\n");
        return 1;
    }
    simulator.Trace = options.Trace;
    // Taken after the setup, so the time reported at the end covers only the games and their
    // summaries.
    const auto started = std::chrono::steady_clock::now();
    if (options.Guard) return RunGuard(simulator, levels, options);

    // Cells is indexed by level, then by player, in the same order as Levels and Players. The
    // merger's coins below are looked up by those positions.
    Report report;
    report.Levels = levels;
    report.Players = options.Players;
    for (const LevelEntry& level : levels) {
        std::vector<CellSummary> row;
        for (PlayerKind player : options.Players) {
            std::vector<RunResult> runs;
            for (int s = 0; s < options.Seeds; ++s)
                runs.push_back(simulator.Play(level.Level, player, options.FirstSeed + static_cast<unsigned>(s)));
            row.push_back(Summarise(runs));
        }
        report.Cells.push_back(std::move(row));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    bool written = WriteFile(options.Csv, ToCsv(report));
    // WriteFile stands first so that the chart is still written when the CSV failed.
    written = WriteFile(options.Svg, ToSvg(report)) && written;
    if (options.Table) std::printf("\n%s\n", ToMarkdownTable(report).c_str());

    // What the merger earns over the first six levels, in boosters at the shop's mean price.
    const auto merger = std::find(report.Players.begin(), report.Players.end(), PlayerKind::Merger);
    if (merger != report.Players.end()) {
        double coins = 0;
        int counted = 0;
        for (std::size_t l = 0; l < report.Levels.size(); ++l)
            if (IsCampaign(report.Levels[l]) && std::stoi(report.Levels[l].Label) <= 6) {
                coins += report.Cells[l][static_cast<std::size_t>(merger - report.Players.begin())].Coins;
                ++counted;
            }
        const auto boosters = Infrastructure::RootBoosterConfig::Load();
        double price = 0;
        // With no boosters the price stays 0. That avoids a division by zero here and suppresses
        // the line below.
        if (boosters && !boosters->Configs().empty()) {
            for (const auto& config : boosters->Configs()) price += config.price;
            price /= static_cast<double>(boosters->Configs().size());
        }
        // Printed only when six matching levels were played, so "--levels 1-5" leaves it out. As
        // an example, 900 coins at a mean price of 150 would show as 6.0 boosters.
        if (counted == 6 && price > 0)
            std::printf("merger coins over levels 1-6: %.0f (%.1f boosters at the mean price of %.1f)\n", coins, coins / price, price);
    }
    std::printf("%zu levels x %zu players x %d seeds in %.1f s\n", levels.size(), options.Players.size(), options.Seeds, seconds);
    return written ? 0 : 1;
}
