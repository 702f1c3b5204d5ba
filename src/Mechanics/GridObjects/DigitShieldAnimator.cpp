/*
 * Sets a digit's glyph at once, or counts to it one digit at a time while the digit pops and
 * shakes. AnimateDigit chooses between the two; the count is a routine on the owner, whose handle
 * is kept until StopAll. The pop and shake are tweens that the count starts but does not wait for.
 */
#include "Mechanics/GridObjects/DigitShieldAnimator.h"

#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tweens/Tweens.h"
#include "Mechanics/GridObjects/DigitSpriteRenderer.h"

#include <algorithm>
#include <cstdlib>

namespace Mechanics {

// An index outside the sprites gives nullptr, which the renderer shows as a blank.
const DigitGlyph* DigitShieldAnimator::SpriteOf(int digit) const {
    if (digit < 0 || digit >= static_cast<int>(_settings.NumberSprites.size())) return nullptr;
    return _settings.NumberSprites[static_cast<std::size_t>(digit)];
}

// A blank renderer counts as 9, so its first animated digit counts down from there.
int DigitShieldAnimator::ShownDigit(const DigitSpriteRenderer& renderer) const {
    const auto& sprites = _settings.NumberSprites;
    const auto it = renderer.Sprite ? std::find(sprites.begin(), sprites.end(), renderer.Sprite) : sprites.end();
    return it == sprites.end() ? 9 : static_cast<int>(it - sprites.begin());
}

void DigitShieldAnimator::AnimateDigit(Engine::SceneNode& transform, DigitSpriteRenderer& renderer, int digit, bool animate) {
    // Without an owner nothing can run the routine, so the digit is set directly even when
    // animation is asked for.
    if (!animate || !_owner) {
        renderer.Sprite = SpriteOf(digit);
        renderer.Color = _settings.DigitColor;
        transform.SetLocalScale(glm::vec3(1.0f));
        return;
    }
    _routines.push_back(_owner->StartRoutine(
        DecreaseDigitAnimation(Engine::Ref<Engine::SceneNode>(transform), Engine::Ref<DigitSpriteRenderer>(renderer), digit)));
}

void DigitShieldAnimator::StopAll() {
    if (Engine::Component* owner = _owner.Get())
        for (const auto& routine : _routines) owner->StopRoutine(routine);
    _routines.clear();
}

Engine::Task<> DigitShieldAnimator::DecreaseDigitAnimation(Engine::Ref<Engine::SceneNode> transform,
                                                           Engine::Ref<DigitSpriteRenderer> renderer, int target) {
    const float duration = _settings.ScrambleDuration;
    renderer->Color = _settings.DigitColor;
    const glm::vec3 rest = transform->LocalPosition();
    transform->SetLocalScale(glm::vec3(1.0f));

    Engine::Tweens::NewSequence()
        .Append(Engine::Tweens::Scale(*transform, _settings.DigitScale, duration / 2).SetEase(Engine::Ease::OutBack))
        .Append(Engine::Tweens::Scale(*transform, glm::vec3(1.0f), duration / 2).SetEase(Engine::Ease::InOutQuad))
        .SetTarget(transform.Get())
        .SetLink(transform);
    // The callback checks its reference because the digit may be gone by the time the shake ends.
    Engine::Tweens::ShakePosition(*transform, duration, _settings.ShakeStrength, 10, 90, false, true).OnComplete([transform, rest] {
        if (transform) transform->SetLocalPosition(rest);
    });

    int digit = ShownDigit(*renderer);
    const int step = target < digit ? -1 : 1;
    // Shares the time among the steps: 9 to 3 in 0.3 s is 6 steps of 0.05 s. The lower bound of 1
    // avoids dividing by zero when the digit does not change.
    const double delay = std::max(duration, _settings.ScrambleInterval) / std::max(std::abs(digit - target), 1);
    while (digit != target) {
        digit += step;
        renderer->Sprite = SpriteOf(digit);
        co_await Engine::Delay(delay);
        if (!renderer) co_return;
    }
    // Needed when the loop never ran: a blank renderer asked for 9 starts at 9 and would otherwise
    // stay blank.
    renderer->Sprite = SpriteOf(target);
}

}  // namespace Mechanics
