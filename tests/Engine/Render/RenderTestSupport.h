/*
 * Gives the render tests a small off-screen frame that they draw into and read back pixel by
 * pixel, and a private folder on disk. SetUp builds the renderer from Settings() and begins the
 * frame, so a test body can draw at once and then check pixels through At and ColourNear.
 */
#pragma once
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/RenderTypes.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace Engine {

inline void PrintTo(const Rgba& c, std::ostream* os) { *os << "Rgba(" << c.R << ", " << c.G << ", " << c.B << ", " << c.A << ")"; }

inline bool ColourNear(const Rgba& a, const Rgba& b, float tolerance = 3.0f / 255.0f) {
    return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance && std::abs(a.B - b.B) <= tolerance &&
           std::abs(a.A - b.A) <= tolerance;
}

// A headless frame already begun on a background colour.
class RenderFrameTest : public ::testing::Test {
protected:
    static constexpr int Width = 100;
    static constexpr int Height = 100;
    static constexpr Rgba Background = Rgba::Black;

    void SetUp() override {
        // Settings() is called here and not in a constructor, so a derived fixture's override
        // takes effect.
        _headless = MakeHeadlessRenderer(Width, Height, Settings());
        // A fatal failure leaves SetUp before Begin uses the null pointer, and gtest then skips
        // the test body.
        ASSERT_NE(_headless, nullptr);
        _headless->Begin(Background);
    }
    virtual RendererSettings Settings() const { return {}; }

    IRenderer& Renderer() { return *_headless; }
    Rgba At(int x, int y) const { return _headless->ReadPixel(x, y); }
    bool IsBackground(int x, int y) const { return ColourNear(At(x, y), Background); }
    // Pixels in the rectangle (whole pixels) that differ from the background.
    int LitPixels(int x0, int y0, int x1, int y1) const {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) lit += IsBackground(x, y) ? 0 : 1;
        return lit;
    }

    std::unique_ptr<HeadlessRenderer> _headless;
};

// A fresh folder per test, removed afterwards.
class RenderTempFolder {
public:
    RenderTempFolder() {
        // This is null outside a running test, so the folder must be created from a test body or
        // its fixture.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have '/' in their names, which would otherwise nest folders.
        for (char& c : name) c = (c == '/') ? '_' : c;
        _path = std::filesystem::temp_directory_path() / ("tm-render-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~RenderTempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    RenderTempFolder(const RenderTempFolder&) = delete;
    RenderTempFolder& operator=(const RenderTempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Engine
