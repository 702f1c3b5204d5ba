/*
 * Turns a tween's linear progress into eased progress and gives each curve a printable name.
 * Evaluate handles the ends first, so the formulas only see t strictly between 0 and 1. The power
 * curves share three helpers, where Out is In mirrored and InOut joins a half-size copy of each.
 * The Back curves leave the 0 to 1 range on the way, so callers must accept such values.
 */
#include "Engine/Tweens/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
// One more than BackC1, so that InBack's two terms differ by exactly 1 at t = 1.
constexpr float BackC3 = BackC1 + 1.0f;

// Multiplies n - 1 times, so n must be at least 1: InPow(0.5, 3) is 0.125.
float InPow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float OutPow(float t, int n) { return 1.0f - InPow(1.0f - t, n); }
// For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the halves meet at 0.5.
float InOutPow(float t, int n) {
    if (t < 0.5f) return InPow(2.0f * t, n) * 0.5f;
    return 1.0f - InPow(2.0f - 2.0f * t, n) * 0.5f;
}
}  // namespace

// NaN fails the first comparison and returns 0, as negative input does.
float Evaluate(Ease ease, float t) {
    // Exact ends keep a finished tween exactly on its end value.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InSine: return 1.0f - std::cos(t * Pi * 0.5f);
        case Ease::OutSine: return std::sin(t * Pi * 0.5f);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0f) * 0.5f;
        // Dips below zero first: t = 0.5 gives about -0.088.
        case Ease::InBack: return BackC3 * t * t * t - BackC1 * t * t;
        // Mirror of InBack, with u running from -1 to 0: t = 0.5 gives about 1.088.
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + BackC3 * u * u * u + BackC1 * u * u;
        }
        // Undershoots, then overshoots: about -0.1 at t = 0.25 and 1.1 at t = 0.75.
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((BackC2 + 1.0f) * u - BackC2) * 0.5f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((BackC2 + 1.0f) * u + BackC2) + 2.0f) * 0.5f;
        }
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

// Returns string literals, so the caller never frees them. A new curve needs a case here and in
// Evaluate.
const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InQuart: return "InQuart";
        case Ease::OutQuart: return "OutQuart";
        case Ease::InOutQuart: return "InOutQuart";
        case Ease::InQuint: return "InQuint";
        case Ease::OutQuint: return "OutQuint";
        case Ease::InOutQuint: return "InOutQuint";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
    }
    return "Unknown";
}

}  // namespace Engine
