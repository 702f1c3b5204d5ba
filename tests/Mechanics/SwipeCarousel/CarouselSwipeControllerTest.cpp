/*
 * Drags a three-page carousel to chosen scroll positions and checks which page it snaps to, which
 * dot lights up and how the pages are scaled. The fixture builds the viewport, content, pages and
 * dots, then DragTo plays a whole drag in one call. The index and dots are settled when the drag
 * ends, while the scroll itself moves to the page over the following frames.
 */
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UITestSupport.h"
#include "Mechanics/SwipeCarousel/CarouselSwipeController.h"

#include <gtest/gtest.h>

using namespace Engine;
using Mechanics::CarouselSwipeController;

namespace {

// Three 400-wide pages, 500 apart, in a 600-wide viewport: page i is centred at normalized 0.5 * i.
class CarouselTest : public UITest {
protected:
    // Members are built in this order, and each relies on those above it: the content is a child
    // of the view, and MakeScroll uses both.
    RectTransform& view = Box("View", {0, 0}, {600, 400});
    RectTransform& content = Box("Content", {0, 0}, {1600, 400}, &view.Node(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
    ScrollRect& scroll = MakeScroll();
    CarouselSwipeController& carousel = view.Node().AddComponent<CarouselSwipeController>();
    PointerEventData pointer;

    ScrollRect& MakeScroll() {
        view.Node().AddComponent<Image>();
        view.Node().AddComponent<RectMask>();
        auto& s = view.Node().AddComponent<ScrollRect>();
        s.Content = content;
        s.Vertical = false;
        // Without inertia the scroll does not drift on after the drag, so only the carousel's own
        // snap moves it.
        s.Inertia = false;
        return s;
    }
    void SetUp() override {
        UITest::SetUp();
        carousel.scrollRect = scroll;
        carousel.content = content;
        for (int i = 0; i < 3; ++i) {
            // Centres lie at 300, 800 and 1300. The content can scroll 1600 - 600 = 1000, and page
            // i is centred after 500 * i of it.
            RectTransform& item =
                Box("Item" + std::to_string(i), {300.0f + 500.0f * i, 0}, {400, 300}, &content.Node(), {0, 0.5f}, {0, 0.5f});
            carousel.items.emplace_back(item);
            RectTransform& dot = Box("Dot" + std::to_string(i), {-40.0f + 40.0f * i, 300}, {30, 30});
            carousel.toggles.emplace_back(dot.Node().AddComponent<Toggle>());
        }
        runtime.Step(Dt);
    }
    // The scroll position is set directly between begin and end, as the pointer itself never
    // moves. The layout is updated before OnDrag so that the carousel sees the pages in their new
    // places.
    void DragTo(float normalized) {
        carousel.OnBeginDrag(pointer);
        scroll.SetHorizontalNormalizedPosition(normalized);
        canvas.UpdateLayout();
        carousel.OnDrag(pointer);
        carousel.OnEndDrag(pointer);
    }
    std::string Dots() const {
        std::string text;
        for (const auto& t : carousel.toggles) text += t->IsOn() ? "o" : ".";
        return text;
    }
};

TEST_F(CarouselTest, ADragEndingNearTheSecondPageSnapsToItAndLightsItsDot) {
    // 0.42 is 0.08 from the second page at 0.5 and 0.42 from the first, so the second wins.
    DragTo(0.42f);
    EXPECT_EQ(carousel.CurrentIndex(), 1);
    EXPECT_EQ(Dots(), ".o.");
    // Half a second or so of frames for the snap to reach its page.
    runtime.StepFrames(30, Dt);
    canvas.UpdateLayout();
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.5f, 0.01f);
    // Scaling is worked out again from the settled position: the centred page is at full size and
    // a page one step away at 0.8.
    carousel.UpdateScaling();
    EXPECT_NEAR(carousel.items[1]->Node().LocalScale().x, 1.0f, 0.02f);
    EXPECT_NEAR(carousel.items[0]->Node().LocalScale().x, 0.8f, 0.02f);
}

TEST_F(CarouselTest, APointHalfwayBetweenTwoPagesSnapsToTheEarlier) {
    // 0.25 is exactly between 0 and 0.5, and floats hold all three without rounding, so this is a
    // true tie.
    DragTo(0.25f);
    EXPECT_EQ(carousel.CurrentIndex(), 0);
    EXPECT_EQ(Dots(), "o..");
}

TEST_F(CarouselTest, NoPagesOrNoRoomToScrollChangeNothing) {
    // The scroll range becomes 600 - 600 = 0. A position cannot be worked out as a share of it, so
    // the result has to be 0.
    content.SetSizeDelta({600, 400});  // as wide as the viewport
    EXPECT_EQ(carousel.CalculateNormalizedPosition(2), 0.0f);
    // The toggles stay while the pages go, so the drag has to cope with dots that have no page.
    carousel.items.clear();
    DragTo(0.5f);
    carousel.UpdateScaling();
    EXPECT_EQ(carousel.CurrentIndex(), 0);
    EXPECT_EQ(carousel.CalculateNormalizedPosition(0), 0.0f);
}

}  // namespace
