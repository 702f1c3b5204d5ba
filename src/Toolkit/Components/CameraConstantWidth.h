#pragma once
#include "Engine/Camera/Camera.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

#include <glm/glm.hpp>

namespace Toolkit {

// Keeps the horizontal view of a portrait reference layout on any screen, for a camera that
// nothing else sizes. It stands down (and says so) as soon as something else writes the camera's
// size, such as the board's camera fit, so the two never fight over it.
class CameraConstantWidth : public Engine::Component {
public:
    glm::vec2 DefaultResolution{1080.0f, 1920.0f};
    // 0 keeps the reference width, 1 the designed height; clamped when used.
    float WidthOrHeight = 0.0f;
    float InitialSize = 5.0f;
    float InitialFov = 60.0f;

    // Our cameras are orthographic; the perspective fit is offered for cameras that have a field of view.
    bool IsOrthographic() const { return static_cast<bool>(_camera); }

    // 2 * atan(tan(hFov / 2) / aspect), in degrees.
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);
    // The fitted orthographic size and field of view for a screen aspect; the designed value
    // itself when an aspect is zero or not a number.
    static float FitOrthographicSize(float initialSize, glm::vec2 defaultResolution, float aspect, float widthOrHeight);
    static float FitFieldOfView(float initialFov, glm::vec2 defaultResolution, float aspect, float widthOrHeight);

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Camera> _camera;
    float _written = 0.0f;
    bool _hasWritten = false;
};

}  // namespace Toolkit
