/*
 * Averages the runs of one level and player into a summary cell, then renders a whole report of
 * such cells as text in three formats. The three writers only read the report and return a string;
 * writing it anywhere is left to the caller. They look cells up by position, level first and
 * player second, so Cells needs a row for each entry of Levels and, in each row, a cell for each
 * entry of Players, in the same order.
 */
#include "SimReport.h"

#include <fmt/format.h>

#include <algorithm>

namespace LevelSim {

// Rounds, Turns, Score and Coins hold sums while the loop runs and become means only after it,
// whereas Wins stays a count that WinRate() divides on demand.
CellSummary Summarise(const std::vector<RunResult>& runs) {
    CellSummary cell;
    cell.Runs = static_cast<int>(runs.size());
    // No runs leaves the means at 0 and FirstLossTurn at -1; going on would divide 0 by 0 and put
    // NaN into the report.
    if (runs.empty()) return cell;
    for (const RunResult& run : runs) {
        cell.Wins += run.Won ? 1 : 0;
        cell.Rounds += run.Round;
        cell.Turns += run.Turns;
        cell.Score += run.Score;
        cell.Coins += run.Coins;
        // A negative value means no loss on either side, so it must not take part in the minimum:
        // loss turns -1, 14, 9 give 14, then 9.
        if (run.LossTurn >= 0 && (cell.FirstLossTurn < 0 || run.LossTurn < cell.FirstLossTurn)) cell.FirstLossTurn = run.LossTurn;
    }
    const double n = static_cast<double>(runs.size());
    cell.Rounds /= n;
    cell.Turns /= n;
    cell.Score /= n;
    cell.Coins /= n;
    return cell;
}

std::string ToCsv(const Report& report) {
    std::string csv = "level,level_id,player,runs,win_rate,mean_rounds,mean_turns,mean_score,mean_coins,first_loss_turn\n";
    for (std::size_t l = 0; l < report.Levels.size(); ++l)
        for (std::size_t p = 0; p < report.Players.size(); ++p) {
            const CellSummary& c = report.Cells[l][p];
            // The win rate is a fraction here (3 wins of 4 runs print 0.75), not a percentage as
            // in the chart and table. A cell without a loss leaves the last field empty instead of
            // printing -1.
            csv += fmt::format("{},{},{},{},{:.2f},{:.1f},{:.1f},{:.0f},{:.1f},{}\n", report.Levels[l].Label, report.Levels[l].LevelId,
                               PlayerName(report.Players[p]), c.Runs, c.WinRate(), c.Rounds, c.Turns, c.Score, c.Coins,
                               c.FirstLossTurn < 0 ? std::string() : std::to_string(c.FirstLossTurn));
        }
    return csv;
}

std::string ToSvg(const Report& report) {
    constexpr double Left = 60, Right = 150, Top = 40, Bottom = 50, Height = 300, Step = 32;
    const std::size_t count = report.Levels.size();
    // Counting at least two levels keeps the unsigned subtraction from wrapping on an empty report
    // and gives a single level a plot 32 wide.
    const double plotWidth = Step * static_cast<double>(std::max<std::size_t>(count, 2) - 1);
    const double width = Left + plotWidth + Right, height = Top + Height + Bottom;
    const char* colours[] = {"#d9534f", "#f0ad4e", "#5cb85c", "#428bca"};
    auto xOf = [&](std::size_t i) { return Left + Step * static_cast<double>(i); };
    // SVG's y axis points down, so the rate is inverted: 1.0 lands at 40, 0.75 at 115 and 0 at
    // 340.
    auto yOf = [&](double rate) { return Top + Height * (1.0 - rate); };

    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{:.0f}\" height=\"{:.0f}\" font-family=\"sans-serif\" font-size=\"12\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        "<text x=\"{:.0f}\" y=\"22\" font-size=\"15\">Win rate per level</text>\n",
        width, height, Left);
    for (int tick = 0; tick <= 4; ++tick) {
        const double rate = tick / 4.0;
        svg += fmt::format("<line x1=\"{:.0f}\" y1=\"{:.1f}\" x2=\"{:.0f}\" y2=\"{:.1f}\" stroke=\"#ddd\"/>\n", Left, yOf(rate),
                           Left + plotWidth, yOf(rate));
        svg += fmt::format("<text x=\"{:.0f}\" y=\"{:.1f}\" text-anchor=\"end\">{}%</text>\n", Left - 8, yOf(rate) + 4, tick * 25);
    }
    for (std::size_t i = 0; i < count; ++i)
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.0f}\" text-anchor=\"middle\">{}</text>\n", xOf(i), Top + Height + 20,
                           report.Levels[i].Label);
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.0f}\" text-anchor=\"middle\">level (E: endless difficulty)</text>\n",
                       Left + plotWidth / 2, Top + Height + 42);
    for (std::size_t p = 0; p < report.Players.size(); ++p) {
        // Colours repeat from the fifth player on.
        const char* colour = colours[p % 4];
        std::string points;
        for (std::size_t i = 0; i < count; ++i) points += fmt::format("{:.1f},{:.1f} ", xOf(i), yOf(report.Cells[i][p].WinRate()));
        svg += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n", colour, points);
        for (std::size_t i = 0; i < count; ++i)
            svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" fill=\"{}\"/>\n", xOf(i), yOf(report.Cells[i][p].WinRate()),
                               colour);
        const double legendY = Top + 20.0 * static_cast<double>(p);
        svg += fmt::format("<line x1=\"{:.0f}\" y1=\"{:.0f}\" x2=\"{:.0f}\" y2=\"{:.0f}\" stroke=\"{}\" stroke-width=\"3\"/>\n",
                           Left + plotWidth + 20, legendY, Left + plotWidth + 45, legendY, colour);
        svg +=
            fmt::format("<text x=\"{:.0f}\" y=\"{:.0f}\">{}</text>\n", Left + plotWidth + 52, legendY + 4, PlayerName(report.Players[p]));
    }
    svg += "</svg>\n";
    return svg;
}

std::string ToMarkdownTable(const Report& report) {
    std::string table = "| level |";
    std::string rule = "|---|";
    for (PlayerKind player : report.Players) {
        table += fmt::format(" {} |", PlayerName(player));
        rule += "---|";
    }
    // The two merger columns are in the header whether or not that player took part, and the rule
    // row needs as many cells as the header.
    table += " merger rounds | merger coins |\n" + rule + "---|---|\n";
    // The position found here doubles as the column index into Cells.
    const auto merger = std::find(report.Players.begin(), report.Players.end(), PlayerKind::Merger);
    for (std::size_t l = 0; l < report.Levels.size(); ++l) {
        table += fmt::format("| {} |", report.Levels[l].LevelId);
        for (std::size_t p = 0; p < report.Players.size(); ++p) table += fmt::format(" {:.0f}% |", 100.0 * report.Cells[l][p].WinRate());
        if (merger != report.Players.end()) {
            const CellSummary& c = report.Cells[l][static_cast<std::size_t>(merger - report.Players.begin())];
            table += fmt::format(" {:.1f} | {:.0f} |\n", c.Rounds, c.Coins);
        } else {
            // Two empty cells keep the row as wide as the header when the merger did not play.
            table += " | |\n";
        }
    }
    return table;
}

}  // namespace LevelSim
