#pragma once
// What the level simulator tells a designer: per level and player, over the seeds played, the win
// rate, the rounds and turns reached, the score, the coins earned and the turn of the first loss;
// as CSV, as an SVG chart of the win rates (one line per player) and as a Markdown table.
#include "LevelSimulator.h"

#include <string>
#include <vector>

namespace LevelSim {

struct LevelEntry {
    std::string Label;  // "1" .. "24" for the campaign, "E1" .. "E4" for the endless difficulties
    std::string LevelId;
    Infrastructure::LevelConfigPtr Level;
};

struct CellSummary {
    int Runs = 0;
    int Wins = 0;
    double Rounds = 0, Turns = 0, Score = 0, Coins = 0;  // means over the runs
    int FirstLossTurn = -1;                              // the earliest defeat over the seeds; -1 none
    double WinRate() const { return Runs > 0 ? static_cast<double>(Wins) / Runs : 0.0; }
};

CellSummary Summarise(const std::vector<RunResult>& runs);

struct Report {
    std::vector<LevelEntry> Levels;
    std::vector<PlayerKind> Players;
    // [level][player]
    std::vector<std::vector<CellSummary>> Cells;
};

std::string ToCsv(const Report& report);
std::string ToSvg(const Report& report);
std::string ToMarkdownTable(const Report& report);

}  // namespace LevelSim
