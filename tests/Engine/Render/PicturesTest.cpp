#include "RenderTestSupport.h"

#include "Engine/Render/Painter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {

constexpr int Side = 120;
constexpr Rgba Grass = Rgba::FromHex(0x5A8F3C);

// A unit-like piece of art: a shadow, an outlined gradient body and a gloss.
void Art(const Painter& p) {
    p.Ellipse({0.05f, -0.4f}, {0.5f, 0.2f}, Rgba::Black.WithAlpha(0.3f));
    p.Circle({0, 0}, 0.62f, Rgba::FromHex(0x1B1F2E));
    p.Circle({0, 0}, 0.58f, Fill(Rgba::FromHex(0xF26A5E), Rgba::FromHex(0xB3262B)));
    p.Ellipse({-0.2f, 0.25f}, {0.18f, 0.1f}, Rgba::White.WithAlpha(0.35f));
}

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _kept = MakeHeadlessRenderer(Side, Side);
        _direct = MakeHeadlessRenderer(Side, Side);
        ASSERT_NE(_kept, nullptr);
        ASSERT_NE(_direct, nullptr);
    }

    // One frame on each renderer: the art through Still on one, drawn straight on the other.
    void Frame(glm::vec2 origin, float flash = 0, float alpha = 1) {
        for (HeadlessRenderer* r : {_kept.get(), _direct.get()}) {
            r->Begin(Grass);
            Painter p(*r, origin, 30);  // a reach of 0.7 * 30 = 21 px, a whole step: no rounding
            p.SetFlash(Rgba::White, flash);
            p.SetAlpha(alpha);
            if (r == _kept.get()) {
                p.Still(42, 0.7f, [](const Painter& q) { Art(q); });
            } else {
                Art(p);
            }
        }
    }
    int DifferingPixels() const {
        int differ = 0;
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) differ += ColourNear(_kept->ReadPixel(x, y), _direct->ReadPixel(x, y), 4.0f / 255.0f) ? 0 : 1;
        return differ;
    }
    void EndFrames() {
        _kept->End();
        _direct->End();
    }

    std::unique_ptr<HeadlessRenderer> _kept, _direct;
};

TEST_F(PicturesTest, StillArtIsPaintedOnceThenCopiedAndLooksTheSame) {
    Frame({60, 60});
    EXPECT_EQ(_kept->Pictures().KeptCount(), 0u) << "a first sight is drawn directly";
    EXPECT_EQ(DifferingPixels(), 0);
    EndFrames();

    Frame({60, 60});
    EXPECT_EQ(_kept->Pictures().KeptCount(), 1u);
    EXPECT_EQ(DifferingPixels(), 0) << "the frame that paints the picture shows it";
    EndFrames();

    // Copied at a new place: one draw call, the same pixels as the art drawn there.
    Frame({40, 70});
    EXPECT_EQ(DifferingPixels(), 0);
    EndFrames();
    EXPECT_EQ(_kept->Stats().DrawCalls, 1);
    EXPECT_LT(_kept->Stats().DrawCalls, _direct->Stats().DrawCalls);
}

// Flashed, a kept picture goes out with the art's silhouette in the flash colour over it, both copies in
// one call: the same look as the art flashed shape by shape, but for the translucent shadow, which the
// silhouette lightens a little less.
TEST_F(PicturesTest, FlashedArtIsItsPictureWithTheFlashOverIt) {
    for (int frame = 0; frame < 4; ++frame) {
        Frame({60, 60}, 0.6f);
        EXPECT_LE(DifferingPixels(), 40) << "frame " << frame;
        EXPECT_TRUE(ColourNear(_kept->ReadPixel(60, 60), _direct->ReadPixel(60, 60), 3.0f / 255.0f)) << "frame " << frame;
        EndFrames();
        if (frame == 3) {
            EXPECT_EQ(_kept->Stats().DrawCalls, 1);
        }
    }
    EXPECT_EQ(_kept->Pictures().KeptCount(), 2u) << "the art and its silhouette";
}

// Faded as a whole through a picture for the frame: inside the body only the body shows, faded over the
// grass; faded shape by shape, the shadow and the dark outline under it show through.
TEST_F(PicturesTest, FadingArtFadesAsAWhole) {
    std::vector<Rgba> shown, byShape;
    for (int frame = 0; frame < 3; ++frame) {
        Frame({60, 60}, 0, 0.5f);
        shown.push_back(_kept->ReadPixel(60, 72));
        byShape.push_back(_direct->ReadPixel(60, 72));
        EndFrames();
    }
    EXPECT_EQ(_kept->Pictures().KeptCount(), 0u) << "nothing faded is kept";
    Frame({60, 60});
    const Rgba faded = Rgba::Lerp(Grass, _kept->ReadPixel(60, 72), 0.5f);
    EndFrames();
    for (std::size_t frame = 0; frame < shown.size(); ++frame) {
        EXPECT_TRUE(ColourNear(shown[frame], faded, 3.0f / 255.0f))
            << "frame " << frame << ": " << ::testing::PrintToString(shown[frame]) << " vs " << ::testing::PrintToString(faded);
        EXPECT_FALSE(ColourNear(byShape[frame], faded, 3.0f / 255.0f));
    }
}

TEST_F(PicturesTest, PicturesLostWithTheTargetsArePaintedAgain) {
    for (int frame = 0; frame < 3; ++frame) {
        Frame({60, 60});
        EndFrames();
    }
    ASSERT_EQ(_kept->Pictures().KeptCount(), 1u);
    _kept->MarkTargetsLost();
    // Whatever the texture holds now, the next frames show the art.
    for (int frame = 0; frame < 3; ++frame) {
        Frame({50, 55});
        EXPECT_EQ(DifferingPixels(), 0) << "frame " << frame;
        EndFrames();
    }
}

TEST_F(PicturesTest, CopiesOfOnePictureGoAsOneDrawCall) {
    for (int frame = 0; frame < 3; ++frame) {
        _kept->Begin(Grass);
        for (int i = 0; i < 4; ++i) {
            Painter p(*_kept, {25.0f + 23.0f * static_cast<float>(i), 60}, 15);
            p.Still(7, 0.7f, [](const Painter& q) { Art(q); });
        }
        _kept->End();
        if (frame == 2) {
            EXPECT_EQ(_kept->Stats().DrawCalls, 1);
        }
    }
}

}  // namespace
