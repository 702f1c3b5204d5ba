/*
 * Swaps the target graphic's sprite to match the value; without a toggle or an Image nothing
 * changes.
 */
#include "Infrastructure/UI/UISpriteToggle.h"

namespace Infrastructure {

void UISpriteToggle::ShowValue(bool isOn) {
    if (Engine::Toggle* engineToggle = toggle.Get())
        if (auto* image = dynamic_cast<Engine::Image*>(engineToggle->TargetGraphic.Get())) image->SetSprite(isOn ? onSprite : offSprite);
}

}  // namespace Infrastructure
