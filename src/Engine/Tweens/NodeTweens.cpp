/*
 * Animates a scene node's position, rotation and scale by building tweens that write to the node.
 * Moves, scalings and turns to a fixed end rotation wrap a getter and a setter in To, and OnNode
 * then ties the result to the node. Shakes, punches and added turns need more than an end value,
 * so they have tweeners of their own: Startup captures the node's value and Apply writes a value
 * computed from that capture, so steps do not build up error. StartOnNode sets target and link on
 * those before it starts them. The tweeners and lambdas hold plain node pointers, so the link is
 * what keeps them from touching a destroyed node.
 */
#include "Engine/Tweens/NodeTweens.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Engine::Tweens {
namespace {

// Which node value an offset tween reads and writes. Read and Write treat anything but
// LocalPosition as scale, so a new channel needs a branch in both.
enum class Channel { LocalPosition, LocalScale };

glm::vec3 Read(const SceneNode& node, Channel channel) {
    return channel == Channel::LocalPosition ? node.LocalPosition() : node.LocalScale();
}

void Write(SceneNode& node, Channel channel, const glm::vec3& value) {
    if (channel == Channel::LocalPosition)
        node.SetLocalPosition(value);
    else
        node.SetLocalScale(value);
}

// A small local generator: shakes must not draw from the game's own random source.
class ShakeRandom {
public:
    // A zero state would stay zero through every shift and xor below, so a zero seed is swapped
    // for a nonzero constant.
    explicit ShakeRandom(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    float Unit() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // The top 24 bits fit a float exactly, so the result lies in 0..1 and never rounds up to
        // 1.
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }
    // A unit vector spread evenly over the sphere: equal steps of z cover equal areas, so a
    // uniform z and a uniform angle around it suffice.
    glm::vec3 Direction() {
        const float z = 2.0f * Unit() - 1.0f;
        const float phi = 2.0f * std::numbers::pi_v<float> * Unit();
        // Rounding could push 1 - z * z just below zero, and the square root would then be NaN.
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(phi), r * std::sin(phi), z};
    }

private:
    std::uint32_t _state;
};

// Shared by shakes and punches. Randomness and Seed affect shakes alone, Elasticity affects
// punches alone.
struct OffsetSettings {
    Channel Target = Channel::LocalPosition;
    bool Punch = false;
    glm::vec3 Strength{0.0f};
    int Vibrato = 10;
    float Randomness = 90;
    float Elasticity = 1;
    bool FadeOut = true;
    bool Snapping = false;
    std::uint32_t Seed = 1;
};

// Shake and punch: a path of offsets around the start value, walked over the duration, that
// ends on the start value itself.
class OffsetTweener final : public detail::Tweener {
public:
    OffsetTweener(SceneNode& node, const OffsetSettings& settings, double duration)
        : Tweener(duration), _node(&node), _settings(settings) {}

protected:
    void Startup() override {
        // Read here rather than in the constructor, so changes made to the node between creation
        // and startup count.
        _origin = Read(*_node, _settings.Target);
        BuildPath();
    }

    // The loop number is ignored, so each loop swings around the same origin.
    void Apply(float eased, long long) override {
        glm::vec3 value = _origin + Offset(eased);
        // Rounds the sum and not the offset: origin 0.4 with offset 1.3 is written as 2.
        if (_settings.Snapping) value = glm::round(value);
        Write(*_node, _settings.Target, value);
    }

private:
    // Fills _path with the offsets that Offset walks through. The last point is left at zero,
    // which brings the value home.
    void BuildPath() {
        // Vibrato is points per second: 10 over 0.5 seconds gives 5 points. At least 2 are kept,
        // which also keeps the fade's divisor, count - 1, above zero.
        const int count = std::max(2, static_cast<int>(std::lround(std::max(1, _settings.Vibrato) * _duration)));
        _path.assign(static_cast<std::size_t>(count), glm::vec3(0.0f));
        ShakeRandom random(_settings.Seed);
        const float turn = glm::radians(std::clamp(_settings.Randomness, 0.0f, 180.0f));
        const float elasticity = std::clamp(_settings.Elasticity, 0.0f, 1.0f);
        glm::vec3 previous(0.0f);
        for (int i = 0; i + 1 < count; ++i) {
            // With 5 points the factors are 1, 0.75, 0.5 and 0.25, and the untouched last point
            // completes the line to zero.
            const float fade = _settings.FadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
            if (_settings.Punch) {
                // Even points go towards the punch and odd ones past the start. With 5 points,
                // fading and elasticity 0.5, the factors are 1, -0.375, 0.5, -0.125 and 0.
                const float swing = (i % 2 == 0) ? 1.0f : -elasticity;
                _path[static_cast<std::size_t>(i)] = _settings.Strength * (swing * fade);
                continue;
            }
            // Roughly back the way it came, turned by up to the randomness.
            glm::vec3 direction = random.Direction();
            if (i > 0) {
                const glm::vec3 back = -previous;
                // Removing the part along back leaves the sideways part of the random direction,
                // which picks the plane to turn in.
                glm::vec3 side = direction - back * glm::dot(direction, back);
                // A direction almost parallel to back leaves nothing to normalize, so an axis that
                // is not close to back stands in.
                if (glm::dot(side, side) < 1e-8f) side = std::abs(back.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
                side = glm::normalize(side - back * glm::dot(side, back));
                const float angle = turn * random.Unit();
                // back and side are perpendicular unit vectors, so the mix has unit length too.
                // Randomness 0 gives angle 0, a shake along one line.
                direction = back * std::cos(angle) + side * std::sin(angle);
            }
            // Kept before strength and fade are applied, since the next round needs a unit vector
            // for its projections.
            previous = direction;
            _path[static_cast<std::size_t>(i)] = direction * _settings.Strength * fade;
        }
    }

    glm::vec3 Offset(float eased) const {
        // Both ends return exactly zero, as do eased values outside 0..1 from overshooting curves.
        // The negated test also catches NaN.
        if (!(eased > 0.0f) || eased >= 1.0f || _path.empty()) return glm::vec3(0.0f);
        const float along = eased * static_cast<float>(_path.size());
        // Segment i runs from point i - 1, or zero for the first, to point i. With 5 points, eased
        // 0.5 gives along 2.5, halfway from point 1 to point 2. The limit covers a product that
        // rounds up to the size.
        const std::size_t i = std::min(static_cast<std::size_t>(along), _path.size() - 1);
        const glm::vec3 from = i == 0 ? glm::vec3(0.0f) : _path[i - 1];
        return glm::mix(from, _path[i], along - static_cast<float>(i));
    }

    SceneNode* _node;  // read only while the link says it lives
    OffsetSettings _settings;
    glm::vec3 _origin{0.0f};
    std::vector<glm::vec3> _path;
};

// Turns by Euler angles about the node's own axes from the rotation it had at the start.
class AxisAddTweener final : public detail::Tweener {
public:
    AxisAddTweener(SceneNode& node, bool world, const glm::vec3& eulerDegrees, double duration)
        : Tweener(duration), _node(&node), _world(world), _radians(glm::radians(eulerDegrees)) {}

protected:
    void Startup() override { _start = _world ? _node->Rotation() : _node->LocalRotation(); }
    void Apply(float eased, long long loop) override {
        // Incremental loops carry on from the earlier ones: loop 2 at eased 0.5 gives 2.5 times
        // the angles.
        const float amount = eased + (_loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f);
        // The angles are scaled before they become a quaternion, so 720 degrees makes two full
        // turns. Multiplying on the right turns about the node's own axes, in the world case as
        // well.
        const glm::quat value = _start * glm::quat(_radians * amount);
        if (_world)
            _node->SetRotation(value);
        else
            _node->SetLocalRotation(value);
    }

private:
    SceneNode* _node;
    bool _world;
    glm::vec3 _radians;
    // The identity rotation (w comes first) until Startup replaces it.
    glm::quat _start{1.0f, 0.0f, 0.0f, 0.0f};
};

// For tweens that To has already made. The handle is passed by value, and target and link are set
// through it.
Tween OnNode(Tween tween, SceneNode& node) {
    tween.SetTarget(&node).SetLink(node);
    return tween;
}

// For tweeners made here: the link is in place before StartTween receives the core.
Tween StartOnNode(std::shared_ptr<detail::TweenCore> core, SceneNode& node) {
    core->SetTarget(detail::TargetKey(&node));
    core->SetLink(node.Token());
    return detail::StartTween(std::move(core));
}

Tween Offset(SceneNode& node, float duration, OffsetSettings settings) {
    // Replaces the default seed, so each shake draws its seed from the manager. settings is a
    // copy, so the caller's stays as it was.
    settings.Seed = Manager().NextSeed();
    return StartOnNode(std::make_shared<OffsetTweener>(node, settings, detail::CheckedTime(duration, "duration")), node);
}

}  // namespace

Tween Move(SceneNode& node, const glm::vec3& endValue, float duration) {
    // The lambdas outlive this call and keep the pointer, which is valid as long as the node
    // lives. The link set by OnNode covers the rest, here and in the shortcuts below.
    SceneNode* n = &node;
    return OnNode(To([n] { return n->Position(); }, [n](const glm::vec3& v) { n->SetPosition(v); }, endValue, duration), node);
}

Tween LocalMove(SceneNode& node, const glm::vec3& endValue, float duration) {
    SceneNode* n = &node;
    return OnNode(To([n] { return n->LocalPosition(); }, [n](const glm::vec3& v) { n->SetLocalPosition(v); }, endValue, duration), node);
}

Tween Scale(SceneNode& node, const glm::vec3& endValue, float duration) {
    SceneNode* n = &node;
    return OnNode(To([n] { return n->LocalScale(); }, [n](const glm::vec3& v) { n->SetLocalScale(v); }, endValue, duration), node);
}

Tween Scale(SceneNode& node, float endValue, float duration) { return Scale(node, glm::vec3(endValue), duration); }

Tween Rotate(SceneNode& node, const glm::quat& endValue, float duration) {
    SceneNode* n = &node;
    return OnNode(To([n] { return n->Rotation(); }, [n](const glm::quat& q) { n->SetRotation(q); }, endValue, duration), node);
}

Tween Rotate(SceneNode& node, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    // Fast folds the angles into one absolute end rotation, so 360 degrees ends in the same
    // orientation as 0. The other mode adds the angles to the starting rotation and keeps full
    // turns.
    if (mode == RotateMode::Fast) return Rotate(node, glm::quat(glm::radians(eulerDegrees)), duration);
    const double seconds = detail::CheckedTime(duration, "duration");
    return StartOnNode(std::make_shared<AxisAddTweener>(node, true, eulerDegrees, seconds), node);
}

Tween LocalRotate(SceneNode& node, const glm::quat& endValue, float duration) {
    SceneNode* n = &node;
    return OnNode(To([n] { return n->LocalRotation(); }, [n](const glm::quat& q) { n->SetLocalRotation(q); }, endValue, duration), node);
}

Tween LocalRotate(SceneNode& node, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    // The same split as in Rotate, but relative to the parent.
    if (mode == RotateMode::Fast) return LocalRotate(node, glm::quat(glm::radians(eulerDegrees)), duration);
    const double seconds = detail::CheckedTime(duration, "duration");
    return StartOnNode(std::make_shared<AxisAddTweener>(node, false, eulerDegrees, seconds), node);
}

Tween ShakePosition(SceneNode& node, float duration, const glm::vec3& strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    // Elasticity keeps its default here, as a shake does not read it.
    OffsetSettings s;
    s.Target = Channel::LocalPosition;
    s.Strength = strength;
    s.Vibrato = vibrato;
    s.Randomness = randomness;
    s.Snapping = snapping;
    s.FadeOut = fadeOut;
    return Offset(node, duration, s);
}

Tween ShakePosition(SceneNode& node, float duration, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    return ShakePosition(node, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween ShakeScale(SceneNode& node, float duration, const glm::vec3& strength, int vibrato, float randomness, bool fadeOut) {
    // Snapping stays off, so scales keep their fractions.
    OffsetSettings s;
    s.Target = Channel::LocalScale;
    s.Strength = strength;
    s.Vibrato = vibrato;
    s.Randomness = randomness;
    s.FadeOut = fadeOut;
    return Offset(node, duration, s);
}

Tween ShakeScale(SceneNode& node, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(node, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween PunchPosition(SceneNode& node, const glm::vec3& punch, float duration, int vibrato, float elasticity, bool snapping) {
    // FadeOut keeps its default of true, so each kick is weaker than the one before it.
    OffsetSettings s;
    s.Target = Channel::LocalPosition;
    s.Punch = true;
    s.Strength = punch;
    s.Vibrato = vibrato;
    s.Elasticity = elasticity;
    s.Snapping = snapping;
    return Offset(node, duration, s);
}

Tween PunchScale(SceneNode& node, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    OffsetSettings s;
    s.Target = Channel::LocalScale;
    s.Punch = true;
    s.Strength = punch;
    s.Vibrato = vibrato;
    s.Elasticity = elasticity;
    return Offset(node, duration, s);
}

}  // namespace Engine::Tweens
