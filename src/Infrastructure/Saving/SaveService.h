#pragma once
#include "Infrastructure/Saving/SaveKey.h"

#include <string>
#include <string_view>

namespace Infrastructure {

// The one typed entrance to the preference store. Nothing here flushes except DeleteAll: writes
// reach the file with the store's next flush. Flags are stored as the integers 1 and 0.
// The SaveKey family stores under the member's name; the string family under the string itself,
// and takes only keys made by the SaveKeys helpers (SaveKey.h lists every key the game stores).
class SaveService {
public:
    SaveService() = delete;

    static void SaveInt(SaveKey saveKey, int value);
    static int LoadInt(SaveKey saveKey, int defaultValue);
    static void SaveBool(SaveKey saveKey, bool value);
    static bool LoadBool(SaveKey saveKey, bool defaultValue);
    static void SaveString(SaveKey saveKey, std::string_view value);
    static std::string LoadString(SaveKey saveKey, std::string_view defaultValue);
    static bool HasKey(SaveKey saveKey);
    static void DeleteKey(SaveKey saveKey);

    static void SaveInt(std::string_view keySave, int value);
    static int LoadInt(std::string_view keySave, int defaultValue);
    static void SaveBool(std::string_view keySave, bool value);
    static bool LoadBool(std::string_view keySave, bool defaultValue);
    static void SaveString(std::string_view keySave, std::string_view value);
    static std::string LoadString(std::string_view keySave, std::string_view defaultValue);
    static bool HasKey(std::string_view keySave);
    static void DeleteKey(std::string_view keySave);

    // Removes every key of the store, then flushes it.
    static void DeleteAll();
};

}  // namespace Infrastructure
