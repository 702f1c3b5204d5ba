/*
 * Reads and writes preferences through the engine's store, in two layers. The SaveKey overloads
 * resolve the member to its name with KeyOf and pass it to the string overloads, which call the
 * store. If no name is found, writes and deletes do nothing, and loads return the caller's
 * default.
 */
#include "Infrastructure/Saving/SaveService.h"

#include "Engine/Core/Log.h"
#include "Engine/Storage/PreferenceStore.h"

#include <optional>

namespace Infrastructure {
namespace {

// A value outside the enumeration (a bad cast) has no key: it is logged and reads as absent,
// so it can never collide with a real entry.
std::optional<std::string_view> KeyOf(SaveKey saveKey) {
    std::string_view name = SaveKeyNames().Name(saveKey);
    if (name.empty()) {
        Engine::Log::Error("SaveService: no save key for value {0}", static_cast<int>(saveKey));
        return std::nullopt;
    }
    return name;
}

Engine::PreferenceStore& Store() { return Engine::Prefs::Store(); }

}  // namespace

void SaveService::SaveInt(SaveKey saveKey, int value) {
    // The dereferenced key is a string_view, so this picks the string overload and does not call
    // itself; the other SaveKey methods forward the same way.
    if (auto key = KeyOf(saveKey)) SaveInt(*key, value);
}
int SaveService::LoadInt(SaveKey saveKey, int defaultValue) {
    auto key = KeyOf(saveKey);
    return key ? LoadInt(*key, defaultValue) : defaultValue;
}
void SaveService::SaveBool(SaveKey saveKey, bool value) {
    if (auto key = KeyOf(saveKey)) SaveBool(*key, value);
}
bool SaveService::LoadBool(SaveKey saveKey, bool defaultValue) {
    auto key = KeyOf(saveKey);
    return key ? LoadBool(*key, defaultValue) : defaultValue;
}
void SaveService::SaveString(SaveKey saveKey, std::string_view value) {
    if (auto key = KeyOf(saveKey)) SaveString(*key, value);
}
std::string SaveService::LoadString(SaveKey saveKey, std::string_view defaultValue) {
    auto key = KeyOf(saveKey);
    // The default is copied into a string, so the result does not depend on the caller's buffer.
    return key ? LoadString(*key, defaultValue) : std::string(defaultValue);
}
bool SaveService::HasKey(SaveKey saveKey) {
    auto key = KeyOf(saveKey);
    // A value without a name counts as not present, and the store is not asked.
    return key && HasKey(*key);
}
void SaveService::DeleteKey(SaveKey saveKey) {
    if (auto key = KeyOf(saveKey)) DeleteKey(*key);
}

void SaveService::SaveInt(std::string_view keySave, int value) { Store().SetInt(keySave, value); }
int SaveService::LoadInt(std::string_view keySave, int defaultValue) { return Store().GetInt(keySave, defaultValue); }
// Stored as an integer, so a flag and an int saved under one key overwrite each other.
void SaveService::SaveBool(std::string_view keySave, bool value) { Store().SetInt(keySave, value ? 1 : 0); }
bool SaveService::LoadBool(std::string_view keySave, bool defaultValue) {
    // Only an exact 1 is true: a 2 written by other means reads as false.
    return Store().GetInt(keySave, defaultValue ? 1 : 0) == 1;
}
void SaveService::SaveString(std::string_view keySave, std::string_view value) { Store().SetString(keySave, value); }
std::string SaveService::LoadString(std::string_view keySave, std::string_view defaultValue) {
    return Store().GetString(keySave, defaultValue);
}
bool SaveService::HasKey(std::string_view keySave) { return Store().HasKey(keySave); }
void SaveService::DeleteKey(std::string_view keySave) { Store().DeleteKey(keySave); }

// Also clears entries that have no SaveKey member, such as the backup text of level progress.
void SaveService::DeleteAll() {
    Store().DeleteAll();
    Store().Flush();
}

}  // namespace Infrastructure
