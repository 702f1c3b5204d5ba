#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Mechanics {

// One leaderboard row. `level` is the score shown.
struct UserData {
    UserData() = default;
    UserData(int flagIndex, int level, std::string userName, std::function<void()> action, int oldLevel, bool isPlayer);

    int flagIndex = 0;  // into the configuration's icons
    int level = 0;
    int oldLevel = 0;
    std::string userName;
    bool isPlayer = false;
    // The player row's edit-name action; never stored.
    std::function<void()> stateButtonAction;
};

// The stored rivals under "LeaderboardUsers", in generation order. Written with its keys in the
// order of the fields above.
struct JsonDataLeaderboard {
    static constexpr bool KeepsKeyOrder = true;
    // Rows past this many are not read: a stored document cannot make the screen build without end.
    static constexpr std::size_t MaxRows = 10000;

    JsonDataLeaderboard() = default;
    explicit JsonDataLeaderboard(std::vector<UserData> users) : allUsers(std::move(users)) {}

    // Puts data in place of the last row and gives a document over the rows; an empty document
    // has no last row and stays as it is. Nothing calls it.
    JsonDataLeaderboard ReplaceLastElement(UserData data);

    std::vector<UserData> allUsers;
};

// Text that is not valid UTF-8 with each bad byte replaced by U+FFFD.
std::string ValidUtf8(const std::string& text);

void to_json(nlohmann::ordered_json& json, const UserData& data);
void from_json(const nlohmann::json& json, UserData& data);
void to_json(nlohmann::ordered_json& json, const JsonDataLeaderboard& document);
// Rows that are not objects are skipped with a log line; a mistyped field keeps its default.
void from_json(const nlohmann::json& json, JsonDataLeaderboard& document);

}  // namespace Mechanics
