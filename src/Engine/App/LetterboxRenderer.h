#pragma once
#include "Engine/Render/SdlRenderer.h"

#include <glm/glm.hpp>

struct SDL_Texture;
struct SDL_Window;

namespace Engine {

// A window renderer with a fixed logical output (the portrait reference screen): each frame is
// drawn into an off-screen image of that size and shown centred and scaled in the window, with
// bars at other shapes. Screenshots are of the logical image.
class LetterboxRenderer final : public SdlRenderer {
public:
    LetterboxRenderer(SDL_Window* window, SDL_Renderer* renderer, glm::ivec2 logicalSize, const RendererSettings& settings);
    ~LetterboxRenderer() override;

    void Begin(const Rgba& clear) override;
    void End() override;

    // How window points (mouse and finger positions) map: window = logical * Scale + Offset.
    glm::vec2 Scale() const;
    glm::vec2 Offset() const;

protected:
    glm::ivec2 FrameSize() const override { return _logical; }
    // The off-screen canvas keeps each frame until the next draws over it.
    bool FramePersists() const override { return _canvas != nullptr; }

private:
    SDL_Window* _window;
    SDL_Texture* _canvas = nullptr;
    glm::ivec2 _logical;
};

// nullptr (logged) when neither an accelerated nor a software renderer can be made for the window.
std::unique_ptr<LetterboxRenderer> MakeLetterboxRenderer(SDL_Window* window, glm::ivec2 logicalSize, const RendererSettings& settings = {});

}  // namespace Engine
