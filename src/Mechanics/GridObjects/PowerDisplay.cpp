/*
 * Turns a number into a row of digit objects under a parent node and hands them to a
 * DigitShieldAnimator. Each update is a full rebuild: stop the running animation, give the old
 * digits back, spawn one object per character, then animate them. The list of active digits links
 * one update to the next, so a spawned object has to be entered there to be given back.
 */
#include "Mechanics/GridObjects/PowerDisplay.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/Tweens.h"
#include "Infrastructure/Pooling/PlainPool.h"
#include "Mechanics/GridObjects/DigitSpriteRenderer.h"

#include <algorithm>
#include <string>

namespace Mechanics {

void PowerDisplay::Construct(Infrastructure::PlainPool& digitPool) { _digitPool = &digitPool; }

void PowerDisplay::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

void PowerDisplay::Awake() {
    // Later shrinking starts from this authored scale, so repeated updates do not make the parent
    // smaller and smaller.
    if (shieldDisplayParent) _parentScale = shieldDisplayParent->LocalScale();
}

void PowerDisplay::OnDestroy() {
    if (_shieldAnimator) _shieldAnimator->StopAll();
}

void PowerDisplay::ReturnDigits() {
    for (const auto& digit : _activeDigits) {
        Engine::SceneNode* node = digit.Get();
        if (!node) continue;
        // A reused digit must not be moved or scaled by the pop and shake of its last owner.
        Engine::Tweens::Manager().KillTarget(node);
        node->SetLocalScale(glm::vec3(1.0f));
        if (_digitPool)
            _digitPool->Despawn(*node, digitPrefab);
        else
            Engine::Destroy(*node);
    }
    _activeDigits.clear();
}

void PowerDisplay::UpdatePowerDisplay(int power, bool animate) {
    _shownPower = power;
    // Stopped before the digits go back, so that the old animation no longer drives objects that
    // may get a new owner.
    if (_shieldAnimator) _shieldAnimator->StopAll();
    ReturnDigits();
    _shieldAnimator = std::make_unique<DigitShieldAnimator>(
        DigitShieldAnimator::Settings{numberSprites, digitColor, digitScale, animationShakeStrength, scrambleDuration, scrambleInterval},
        *this);
    // Without a parent or a prefab the row stays empty, though ShownPower already reports the new
    // number.
    if (!shieldDisplayParent || !digitPrefab) return;

    const std::string text = std::to_string(power);
    const int n = static_cast<int>(text.size());
    if (fitWidth > 0) {
        const float width = digitSpacing * static_cast<float>(n);
        // Four digits at a spacing of 0.4 are 1.6 wide, so a fitWidth of 0.8 halves the scale; a
        // number narrower than fitWidth keeps the authored one.
        shieldDisplayParent->SetLocalScale(_parentScale * std::min(1.0f, fitWidth / std::max(width, 0.001f)));
    }
    std::vector<DigitSlot> slots;
    for (int i = 0; i < n; ++i) {
        Engine::SceneNode* digit = _digitPool ? _digitPool->Spawn(digitPrefab, shieldDisplayParent->Position(), shieldDisplayParent.Get())
                                              : &Engine::InstantiatePrefab(GetScene(), *digitPrefab, shieldDisplayParent.Get());
        if (!digit) continue;
        // Centres the row on the parent: three digits at a spacing of 0.4 stand at -0.4, 0 and
        // 0.4.
        digit->SetLocalPosition({digitSpacing * static_cast<float>(i) - digitSpacing * static_cast<float>(n - 1) / 2.0f, 0.0f, 0.0f});
        digit->SetLocalScale(glm::vec3(1.0f));
        // Entered before the renderer check, so that a digit without a renderer is still given
        // back by the next update.
        _activeDigits.emplace_back(*digit);
        auto* renderer = digit->GetComponent<DigitSpriteRenderer>();
        if (!renderer) {
            Engine::Log::Error("Digit prefab must have SpriteRenderer component.");
            continue;
        }
        const char c = text[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') {
            // A minus sign (or anything else) is no digit: its place stays blank.
            renderer->Sprite = nullptr;
            continue;
        }
        slots.push_back({Engine::Ref<Engine::SceneNode>(*digit), Engine::Ref<DigitSpriteRenderer>(*renderer), c - '0'});
    }
    for (const DigitSlot& slot : slots) {
        if (slot.Transform && slot.Renderer) _shieldAnimator->AnimateDigit(*slot.Transform, *slot.Renderer, slot.TargetDigit, animate);
    }
}

}  // namespace Mechanics
