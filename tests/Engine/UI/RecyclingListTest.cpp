/*
 * Drives a recycling list through a small subclass that counts how many row objects it makes and
 * how often it binds them. The fixture wires a scroll rect and its content to the list, and the
 * tests then reset, scroll, insert and remove items. They read back the visible holders, the label
 * texts and the scroll offset. Expected values come from the row pitch of 120, which is the height
 * of 100 plus the spacing of 20.
 */
#include "Engine/UI/RecyclingList.h"

#include "Engine/UI/Mask.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "UITestSupport.h"

#include <algorithm>
#include <string>

using namespace Engine;

namespace {

// Each holder shows its item's number.
class NumberList final : public RecyclingList {
public:
    struct Holder final : ViewsHolder {
        Ref<Text> Label;
    };
    int Made = 0;
    int Bound = 0;

protected:
    // The row is created under the scroll content, so Scroll and its Content must be set before
    // the list first needs a holder.
    std::unique_ptr<ViewsHolder> CreateViewsHolder(int) override {
        ++Made;
        auto holder = std::make_unique<Holder>();
        RectTransform& root = CreateUINode(Scroll->Content->Node(), "Row");
        holder->Root = root;
        holder->Label = root.Node().AddComponent<Text>();
        return holder;
    }
    // The cast relies on CreateViewsHolder making nothing but Holder objects.
    void UpdateViewsHolder(ViewsHolder& holder) override {
        ++Bound;
        static_cast<Holder&>(holder).Label->SetText(std::to_string(holder.ItemIndex));
    }
};

// A 600 x 800 viewport over rows 100 high with 20 between them.
class RecyclingListTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        RectTransform& view = Box("List", {0, 0}, {600, 800});
        view.Node().AddComponent<Image>();
        view.Node().AddComponent<RectMask>();
        RectTransform& content = Box("Content", {0, 0}, {0, 0}, &view.Node(), {0, 0}, {1, 0}, {0.5f, 0});
        ScrollRect& scroll = view.Node().AddComponent<ScrollRect>();
        scroll.Content = &content;
        scroll.Horizontal = false;
        list = &view.Node().AddComponent<NumberList>();
        list->Scroll = scroll;
        list->ItemHeight = 100;
        list->Spacing = 20;
        runtime.Step(Dt);
    }
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (auto* holder : list->VisibleHolders()) shown.push_back(holder->ItemIndex);
        // Sorted so that the tests compare which items are shown and don't depend on the order of
        // the holders.
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> r;
        for (int i = first; i <= last; ++i) r.push_back(i);
        return r;
    }
    NumberList* list = nullptr;
};

TEST_F(RecyclingListTest, TenThousandItemsKeepObjectsForAScreenfulOnly) {
    list->ResetItems(10000);
    EXPECT_EQ(Shown(), Range(0, 6));  // 800 / 120 rows start in view
    EXPECT_FLOAT_EQ(list->MaxScrollOffset(), 10000 * 120 - 20 - 800);
    for (float offset : {5000.0f, 600000.0f, list->MaxScrollOffset(), 0.0f}) {
        list->SetScrollOffset(offset);
        runtime.Step(Dt);
        // The offsets tested fall on a row, not in a gap: 5000 / 120 gives 41, and row 41 covers
        // 4920 to 5020.
        const int first = static_cast<int>(offset / 120);
        EXPECT_EQ(Shown().front(), first) << offset;
        for (auto* holder : list->VisibleHolders())
            EXPECT_EQ(static_cast<NumberList::Holder*>(holder)->Label->GetText(), std::to_string(holder->ItemIndex));
    }
    // A window of 800 can touch eight rows at once: at offset 5000 these are rows 41 to 48.
    EXPECT_LE(list->HolderCount(), 8u);
    EXPECT_EQ(list->Made, static_cast<int>(list->HolderCount()));
}

TEST_F(RecyclingListTest, SmoothScrollPlacesTheItemAndADragStopsIt) {
    list->ResetItems(500);
    ASSERT_TRUE(list->SmoothScrollTo(250, 1.0f, 0.5f, 0.0f));
    runtime.StepSeconds(0.5, Dt);
    EXPECT_TRUE(list->IsSmoothScrolling());
    EXPECT_GT(list->ScrollOffset(), 0.0f);
    runtime.StepSeconds(0.6, Dt);
    EXPECT_FALSE(list->IsSmoothScrolling());
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 250 * 120 - 400);  // the item's top at the viewport's middle
    EXPECT_NE(list->HolderOf(250), nullptr);

    EXPECT_FALSE(list->SmoothScrollTo(500, 1.0f, 0.5f, 0.0f)) << "no such item";
    ASSERT_TRUE(list->SmoothScrollTo(0, 1.0f, 0.5f, 0.0f));
    runtime.StepSeconds(0.2, Dt);
    Drag(At({0, 100}), At({0, 0}), 6);
    EXPECT_FALSE(list->IsSmoothScrolling());
    EXPECT_GT(list->ScrollOffset(), 1000.0f) << "stopped well before the top";

    // Near the end the item stands as high as the content allows.
    ASSERT_TRUE(list->ScrollTo(499, 0.5f, 0.0f));
    // Item 499 would need 499 * 120 - 400 = 59480, but the limit is 500 * 120 - 20 - 800 = 59180.
    EXPECT_FLOAT_EQ(list->ScrollOffset(), list->MaxScrollOffset());
}

TEST_F(RecyclingListTest, ChangedItemsAreBoundAgain) {
    list->ResetItems(3);
    EXPECT_EQ(Shown(), Range(0, 2));
    const int bound = list->Bound;
    list->InsertItems(0, 2);
    EXPECT_EQ(Shown(), Range(0, 4));
    // The old items 0 to 2 become 2 to 4, so their labels are stale and all five visible rows need
    // binding.
    EXPECT_GE(list->Bound, bound + 5);
    list->RemoveItems(1, 4);
    EXPECT_EQ(Shown(), Range(0, 0));
    // The count exceeds the one item left, and the list must end at zero items, not below.
    list->RemoveItems(0, 10);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_FALSE(list->ScrollTo(0, 0, 0));
}

}  // namespace
