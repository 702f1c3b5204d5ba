/*
 * Shows the stored stock of one booster kind as text. The text is rewritten when the component is
 * enabled, when its kind is set and, from Start until destruction, when StorageBooster raises
 * OnAddKey for that kind. A kind missing from the config is logged and leaves the text as it was.
 */
#include "Infrastructure/Boosters/PresenterCountBooster.h"

#include "Engine/Core/Log.h"

#include <string>

namespace Infrastructure {

void PresenterCountBooster::UpdateCount(BoosterType changed) {
    // None is the template's unset key (the buy popup sets its kind after the popup is enabled).
    if (changed != key || key == BoosterType::None || !_storageBooster || !text) return;
    try {
        text->SetText(std::to_string(_storageBooster->Get(key)));
    } catch (const BoosterConfigMissingError& error) {
        Engine::Log::Error("[PresenterCountBooster] {0}", error.what());
    }
}

void PresenterCountBooster::SetKeyBooster(BoosterType newKey) {
    key = newKey;
    UpdateCount(key);
}

void PresenterCountBooster::Start() {
    if (!_storageBooster) return;
    _storageBooster->OnAddKey.Add(this, &PresenterCountBooster::UpdateCount);
    _listening = true;
}

void PresenterCountBooster::OnDestroy() {
    // _listening pairs this removal with the Add in Start, so an object destroyed before Start
    // removes nothing.
    if (_listening && _storageBooster) _storageBooster->OnAddKey.Remove(this, &PresenterCountBooster::UpdateCount);
    _listening = false;
}

}  // namespace Infrastructure
