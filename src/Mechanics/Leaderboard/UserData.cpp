/*
 * Converts leaderboard rows and their document to and from JSON, and mends text that is not UTF-8.
 * Writing goes through ordered_json, which keeps keys in insertion order; reading goes field by
 * field with defaults, so a damaged row costs its bad fields rather than the whole document.
 */
#include "Mechanics/Leaderboard/UserData.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/DataFields.h"

namespace Mechanics {

namespace {

constexpr std::string_view Context = "LeaderboardUsers";

}  // namespace

UserData::UserData(int flagIndex, int level, std::string userName, std::function<void()> action, int oldLevel, bool isPlayer)
    : flagIndex(flagIndex), level(level), oldLevel(oldLevel), userName(std::move(userName)), isPlayer(isPlayer) {
    if (action) stateButtonAction = std::move(action);
}

JsonDataLeaderboard JsonDataLeaderboard::ReplaceLastElement(UserData data) {
    if (!allUsers.empty()) allUsers.back() = std::move(data);
    // Copies the rows, so later changes to the result leave this document alone.
    return JsonDataLeaderboard(allUsers);
}

// A default dump throws on invalid UTF-8, hence the replacing handler; parsing the result takes
// off the quotes and escapes that the dump added.
std::string ValidUtf8(const std::string& text) {
    // The JSON writer's replacing mode is the one UTF-8 check we have; its output reads back as the mended text.
    const std::string quoted = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(quoted).get<std::string>();
}

void to_json(nlohmann::ordered_json& json, const UserData& data) {
    json = nlohmann::ordered_json::object();
    json["flagIndex"] = data.flagIndex;
    json["level"] = data.level;
    json["oldLevel"] = data.oldLevel;
    json["userName"] = data.userName;
    json["isPlayer"] = data.isPlayer;
}

void from_json(const nlohmann::json& json, UserData& data) {
    data.flagIndex = Engine::ReadField<int>(json, "flagIndex", 0, Context);
    data.level = Engine::ReadField<int>(json, "level", 0, Context);
    data.oldLevel = Engine::ReadField<int>(json, "oldLevel", 0, Context);
    data.userName = Engine::ReadField<std::string>(json, "userName", "", Context);
    data.isPlayer = Engine::ReadField<bool>(json, "isPlayer", false, Context);
}

void to_json(nlohmann::ordered_json& json, const JsonDataLeaderboard& document) {
    json = nlohmann::ordered_json::object();
    json["allUsers"] = document.allUsers;
}

void from_json(const nlohmann::json& json, JsonDataLeaderboard& document) {
    // The target may already hold rows, and push_back would add to them.
    document.allUsers.clear();
    const auto users = Engine::ReadField<nlohmann::json>(json, "allUsers", nlohmann::json::array(), Context);
    // Reading as nlohmann::json accepts a value of any type, so the list check has to be made
    // here.
    if (!users.is_array()) {
        Engine::Log::Warning("{0}: \"allUsers\" is not a list; it reads as empty", Context);
        return;
    }
    int skipped = 0;
    if (users.size() > JsonDataLeaderboard::MaxRows)
        Engine::Log::Warning("{0}: {1} rows; only the first {2} are read", Context, users.size(), JsonDataLeaderboard::MaxRows);
    for (const nlohmann::json& row : users) {
        // Skipped rows count towards the limit, so it bounds the rows looked at: with 10
        // non-objects among the first 10000, 9990 rows are kept.
        if (document.allUsers.size() + static_cast<std::size_t>(skipped) >= JsonDataLeaderboard::MaxRows) break;
        if (!row.is_object()) {
            ++skipped;
            continue;
        }
        document.allUsers.push_back(row.get<UserData>());
    }
    if (skipped > 0) Engine::Log::Warning("{0}: {1} rows are not objects and were skipped", Context, skipped);
}

}  // namespace Mechanics
