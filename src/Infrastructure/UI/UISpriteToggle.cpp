#include "Infrastructure/UI/UISpriteToggle.h"

namespace Infrastructure {

void UISpriteToggle::ValueChange(bool isOn) {
    if (Engine::Toggle* engineToggle = toggle.Get())
        if (auto* image = dynamic_cast<Engine::Image*>(engineToggle->TargetGraphic.Get())) image->SetSprite(isOn ? onSprite : offSprite);
    UIToggle::ValueChange(isOn);
}

}  // namespace Infrastructure
