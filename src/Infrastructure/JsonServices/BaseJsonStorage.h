/*
 * Holds a document in RootData, loads it through the JSON service and writes it whole on each
 * save. Derived classes supply the key and the default data, and may add work through the hooks.
 * Construct has to come before Load or SaveAll for anything to be read from or written through the
 * service.
 */
#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/Log.h"
#include "Infrastructure/JsonServices/IJsonService.h"
#include "Infrastructure/Saving/SaveService.h"

#include <string>

namespace Infrastructure {

// A service that keeps one root document in memory and writes it back whole.
template <class TAllJsonData>
class BaseJsonStorage {
public:
    virtual ~BaseJsonStorage() = default;

    Engine::EventSource<const TAllJsonData&> OnChangeData;
    TAllJsonData RootData{};

    void Construct(IJsonService& jsonService) { _jsonService = &jsonService; }

    // The stored document, or the default one (then written) when nothing usable is stored.
    TAllJsonData& Load() {
        // TryLoad resets its target first, so it works on a local and RootData changes only once
        // the outcome is known.
        TAllJsonData loaded{};
        const std::string_view key = SaveKeyNames().Name(Key());
        if (_jsonService && _jsonService->TryLoad(key, loaded)) {
            RootData = std::move(loaded);
        } else {
            // Must precede SaveAll, which writes the default over the same key.
            KeepUnreadableText(key);
            RootData = CreateDefaultData();
            SaveAll();
        }
        LoadHook();
        OnChangeData.Raise(RootData);
        return RootData;
    }

    void SaveData(TAllJsonData dataIntroduce) {
        RootData = std::move(dataIntroduce);
        SaveAll();
    }

    void SaveAll() {
        // Listeners run before the write, so a change they make to RootData is stored as well.
        // When Load falls back to the default, they are called here and again at its end.
        OnChangeData.Raise(RootData);
        if (_jsonService) _jsonService->Save(RootData, Key());
        SaveHook();
    }

protected:
    virtual SaveKey Key() const = 0;
    virtual TAllJsonData CreateDefaultData() = 0;
    virtual void LoadHook() {}
    virtual void SaveHook() {}

    IJsonService* _jsonService = nullptr;

private:
    void KeepUnreadableText(std::string_view key) {
        if (key.empty() || !SaveService::HasKey(key)) return;
        const std::string text = SaveService::LoadString(key, "");
        if (text.empty()) return;
        Engine::Log::Error("[JsonStorage] {0} could not be read; its text is kept under {1}", key, SaveKeys::Backup(key));
        SaveService::SaveString(SaveKeys::Backup(key), text);
    }
};

}  // namespace Infrastructure
