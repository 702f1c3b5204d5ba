/*
 * Sizes an orthographic camera each frame so that the width seen at the reference resolution stays
 * in view on other aspects. Start finds the camera on the same node, and Update applies
 * FitOrthographicSize and remembers the result, which is how it later notices another writer.
 */
#include "Toolkit/Components/CameraConstantWidth.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"

#include <algorithm>
#include <cmath>

namespace Toolkit {

namespace {

constexpr float DegreesToRadians = 0.017453292f;
constexpr float RadiansToDegrees = 57.29578f;

// NaN fails the comparison and infinity the second test. A reference height of 0 yields a target
// aspect of 0, which is turned away here too.
bool Usable(float aspect) { return aspect > 0.0f && std::isfinite(aspect); }

float TargetAspect(glm::vec2 defaultResolution) { return defaultResolution.y != 0.0f ? defaultResolution.x / defaultResolution.y : 0.0f; }

}  // namespace

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    return 2.0f * std::atan(std::tan(hFovInDeg * DegreesToRadians / 2.0f) / aspectRatio) * RadiansToDegrees;
}

float CameraConstantWidth::FitOrthographicSize(float initialSize, glm::vec2 defaultResolution, float aspect, float widthOrHeight) {
    const float targetAspect = TargetAspect(defaultResolution);
    if (!Usable(aspect) || !Usable(targetAspect)) return initialSize;
    // Size times aspect is the visible half width, and this keeps it constant. With size 5,
    // reference 1080 by 1920 (0.5625) and aspect 0.45, the fit is 6.25; a widthOrHeight of 0.5
    // then gives 5.625, halfway back to 5.
    const float fit = initialSize * targetAspect / aspect;
    return fit + (initialSize - fit) * std::clamp(widthOrHeight, 0.0f, 1.0f);
}

float CameraConstantWidth::FitFieldOfView(float initialFov, glm::vec2 defaultResolution, float aspect, float widthOrHeight) {
    const float targetAspect = TargetAspect(defaultResolution);
    if (!Usable(aspect) || !Usable(targetAspect)) return initialFov;
    // Goes through the horizontal angle because tangents, not angles, scale with the aspect: 60
    // degrees at 0.5625 is about 36 across, which at 0.45 needs about 71.6 vertically.
    const float horizontalFov = 2.0f * std::atan(std::tan(initialFov * DegreesToRadians / 2.0f) * targetAspect) * RadiansToDegrees;
    const float fit = CalcVerticalFov(horizontalFov, aspect);
    return fit + (initialFov - fit) * std::clamp(widthOrHeight, 0.0f, 1.0f);
}

void CameraConstantWidth::Start() {
    _camera = Engine::Ref<Engine::Camera>(Node().GetComponent<Engine::Camera>());
    if (!_camera) Engine::Log::Error("[CameraConstantWidth] No camera on {0}", Node().Name());
}

void CameraConstantWidth::Update() {
    if (!_camera) return;
    // The first frame has nothing to compare with, hence the flag.
    if (_hasWritten && _camera->OrthographicSize() != _written) {
        Engine::Log::Warning("[CameraConstantWidth] Something else sizes the camera on {0}; constant width stands down", Node().Name());
        SetEnabled(false);
        return;
    }
    _camera->SetOrthographicSize(FitOrthographicSize(InitialSize, DefaultResolution, _camera->Aspect(), WidthOrHeight));
    // Read back from the camera rather than kept from the calculation, so the exact comparison in
    // the next frame holds even if the setter adjusts the value.
    _written = _camera->OrthographicSize();
    _hasWritten = true;
}

}  // namespace Toolkit
