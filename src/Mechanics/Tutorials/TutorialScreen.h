#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/Text.h"

#include <vector>
#include "Infrastructure/Screens/UIScreen.h"

namespace Mechanics {

class TutorialUIFinger;

// The tutorial's overlay over the gameplay HUD: a dimmed screen with a hole over the spawn button,
// the step's text and the hint finger. It only dims: what a step forbids is locked, not covered.
class TutorialScreen : public Infrastructure::UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/TutorialScreen";

    // Set by the template.
    Engine::Ref<Engine::Text> DescriptionText;
    Engine::Ref<Engine::CutoutMask> SpawnTowerButtonUnmask;
    Engine::Ref<TutorialUIFinger> Finger;

    // Puts the hole exactly over a rectangle of the screen (the spawn button), grown by a margin. None
    // by default: the booster buttons' badges reach close to the spawn button and would be cut in half.
    void FitHoleTo(const Engine::RectF& screenRect, float margin = 0.0f);

    // Moves the step's text card, on its column under the phase banner, to the place nearest its
    // usual one that overlaps none of the rectangles (screen points); when every place overlaps
    // one, to the place that covers the least of them.
    void PlaceDescription(const std::vector<Engine::RectF>& keepClear);

    // Where the card may stand: between the phase banner and the bottom tray, its usual place first.
    static constexpr float CardTop = 535.0f, CardHighest = 410.0f, CardLowest = 1360.0f;

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Mechanics
