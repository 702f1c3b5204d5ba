#pragma once
// Draws the world and the interface of a scene headless at phone size and saves the frame to
// TM_SCREENSHOT_DIR when it is set (kept, to be looked at), else to the test's temporary folder
// (removed again).
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/UIRenderer.h"
#include "Engine/World/WorldSprites.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace TestSupport {

inline constexpr Engine::Rgba ScreenshotClear = Engine::Rgba::FromHex(0x1B2233);

// The renderer with the frame drawn, for reading pixels; null when none could be made.
inline std::unique_ptr<Engine::HeadlessRenderer> TakeScreenshot(Engine::Scene& scene, const std::string& name) {
    auto renderer = Engine::MakeHeadlessRenderer(1080, 1920);
    if (!renderer) {
        ADD_FAILURE() << "no headless renderer";
        return nullptr;
    }
    renderer->Begin(ScreenshotClear);
    Engine::WorldRenderPass::Draw(*renderer);
    Engine::UIRenderer::Draw(*renderer, scene);
    const char* dir = std::getenv("TM_SCREENSHOT_DIR");
    const std::filesystem::path path = std::filesystem::path(dir && *dir ? dir : ::testing::TempDir()) / (name + ".png");
    EXPECT_TRUE(renderer->SaveScreenshot(path)) << path;
    if (!dir) std::filesystem::remove(path);
    return renderer;
}

}  // namespace TestSupport
