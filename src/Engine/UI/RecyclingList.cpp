/*
 * Shows a long vertical list through a small pool of holders. Changes to the item count, scroll
 * events and the per-frame Update lead to Layout, which sizes the content, works out the range of
 * items in view, keeps holders already in that range and moves the others to items that lack one.
 * New holders are made only when no free one is left. The scroll offset is not stored here but
 * read from the content's anchored position, so dragging and programmed scrolling share one state.
 */
#include "Engine/UI/RecyclingList.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Maps 0..1 to 0..1, slow at both ends: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
float EaseInOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f; }

}  // namespace

// Items are known by their position only, so any insertion binds every holder again.
void RecyclingList::InsertItems(int /*index*/, int count) {
    if (count <= 0) return;
    _itemCount += count;
    Layout(true);
}

void RecyclingList::RemoveItems(int index, int count) {
    index = std::clamp(index, 0, _itemCount);
    // Only items that exist are removed: with 10 items, index 8 and count 5 take away 2.
    count = std::clamp(count, 0, _itemCount - index);
    if (count == 0) return;
    _itemCount -= count;
    Layout(true);
}

void RecyclingList::ResetItems(int count) {
    _itemCount = std::max(0, count);
    Layout(true);
}

void RecyclingList::Refresh() { Layout(true); }

float RecyclingList::ContentHeight() const {
    // Spacing lies between items only, so 3 items of 100 with spacing 10 take 320. The max keeps
    // an empty list from counting a negative gap.
    const float items = static_cast<float>(_itemCount) * ItemHeight + static_cast<float>(std::max(0, _itemCount - 1)) * Spacing;
    return PaddingTop + items + PaddingBottom;
}

float RecyclingList::ViewportHeight() const {
    const ScrollRect* scroll = Scroll.Get();
    if (!scroll) return 0.0f;
    if (const RectTransform* view = scroll->Viewport.Get()) return view->Size().y;
    return RectOf(scroll->Node()).Size().y;
}

float RecyclingList::ScrollOffset() const {
    const ScrollRect* scroll = Scroll.Get();
    const RectTransform* content = scroll ? scroll->Content.Get() : nullptr;
    // y grows downwards, so scrolling down moves the content to negative y. The result is negative
    // while the content is pulled below its top edge.
    return content ? -content->AnchoredPosition().y : 0.0f;
}

float RecyclingList::MaxScrollOffset() const { return std::max(0.0f, ContentHeight() - ViewportHeight()); }

void RecyclingList::SetScrollOffset(float offset) {
    ScrollRect* scroll = Scroll.Get();
    RectTransform* content = scroll ? scroll->Content.Get() : nullptr;
    // A NaN or infinite offset is dropped before it can reach the content's position.
    if (!content || !std::isfinite(offset)) return;
    glm::vec2 position = content->AnchoredPosition();
    if (position.y != -offset) {
        position.y = -offset;
        content->SetAnchoredPosition(position);
    }
    Layout(false);
}

float RecyclingList::OffsetOf(int itemIndex, float viewportOffset, float itemPivot) const {
    const float itemTop = PaddingTop + static_cast<float>(itemIndex) * Stride();
    // Centring item 5 (both fractions 0.5) with height 100, spacing 10, no padding and a viewport
    // of 400 gives 550 + 50 - 200 = 400, before the clamp to the scrollable range.
    return std::clamp(itemTop + itemPivot * ItemHeight - viewportOffset * ViewportHeight(), 0.0f, MaxScrollOffset());
}

bool RecyclingList::ScrollTo(int itemIndex, float viewportOffset, float itemPivot) {
    if (itemIndex < 0 || itemIndex >= _itemCount || !Scroll) return false;
    // A smooth scroll left running would pull the list away again on the next Update.
    _smooth = {};
    Scroll->StopMovement();
    SetScrollOffset(OffsetOf(itemIndex, viewportOffset, itemPivot));
    return true;
}

bool RecyclingList::SmoothScrollTo(int itemIndex, float duration, float viewportOffset, float itemPivot) {
    if (itemIndex < 0 || itemIndex >= _itemCount || !Scroll) return false;
    // Written as a negation so that NaN is caught along with zero and negative values; Update
    // divides by the duration.
    if (!(duration > 0.0f)) return ScrollTo(itemIndex, viewportOffset, itemPivot);
    Scroll->StopMovement();
    // Start and target are fixed here, so items added or removed during the scroll do not shift
    // its target.
    _smooth = {true, ScrollOffset(), OffsetOf(itemIndex, viewportOffset, itemPivot), duration, 0.0f};
    return true;
}

std::vector<RecyclingList::ViewsHolder*> RecyclingList::VisibleHolders() const {
    std::vector<ViewsHolder*> visible;
    for (const auto& holder : _holders)
        if (holder->ItemIndex >= 0 && holder->Root) visible.push_back(holder.get());
    return visible;
}

RecyclingList::ViewsHolder* RecyclingList::HolderOf(int itemIndex) const {
    for (const auto& holder : _holders)
        if (holder->ItemIndex == itemIndex && holder->Root) return holder.get();
    return nullptr;
}

void RecyclingList::Park(ViewsHolder& holder) {
    // An index of -1 marks the holder as free: VisibleHolders skips it and Layout can hand it to
    // another item.
    holder.ItemIndex = -1;
    if (RectTransform* root = holder.Root.Get()) root->Node().SetActive(false);
}

void RecyclingList::Bind(ViewsHolder& holder, int itemIndex) {
    RectTransform& root = *holder.Root;
    holder.ItemIndex = itemIndex;
    root.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    root.SetPivot({0.5f, 0.0f});
    root.SetSizeDelta({root.SizeDelta().x, ItemHeight});
    root.SetAnchoredPosition({root.AnchoredPosition().x, PaddingTop + static_cast<float>(itemIndex) * Stride()});
    if (!root.Node().ActiveSelf()) root.Node().SetActive(true);
    // Comes last, so the subclass fills a holder that already has its index, its place and an
    // active root.
    UpdateViewsHolder(holder);
}

// With rebindAll false, holders that stay in view are left untouched and only items coming into
// view are bound. With true, those in view are bound again as well, which is needed when an index
// may now mean other data.
void RecyclingList::Layout(bool rebindAll) {
    ScrollRect* scroll = Scroll.Get();
    RectTransform* content = scroll ? scroll->Content.Get() : nullptr;
    if (!content) return;
    // Keeps Stride, the divisor below, away from zero.
    if (ItemHeight < 1.0f) ItemHeight = 1.0f;
    if (Spacing < 0.0f) Spacing = 0.0f;

    const float height = ContentHeight();
    // These setters lay out everything below the content, and Layout runs each frame, so they are
    // called only on a difference.
    if (content->AnchorMin() != glm::vec2(0.0f, 0.0f) || content->AnchorMax() != glm::vec2(1.0f, 0.0f)) content->SetAnchors({0, 0}, {1, 0});
    if (content->Pivot() != glm::vec2(0.5f, 0.0f)) content->SetPivot({0.5f, 0.0f});
    if (content->SizeDelta().y != height) content->SetSizeDelta({content->SizeDelta().x, height});

    // Holders whose objects were destroyed from outside are dropped.
    std::erase_if(_holders, [](const std::unique_ptr<ViewsHolder>& holder) { return !holder->Root; });

    int first = 0;
    // For an empty list last stays one below first, so the range has no entries and bound holders
    // are parked.
    int last = -1;
    if (_itemCount > 0) {
        const float top = ScrollOffset() - PaddingTop;
        first = std::clamp(static_cast<int>(std::floor(top / Stride())), 0, _itemCount - 1);
        // With stride 110, no padding, offset 250 and a viewport of 400, the range is items 2 (250
        // / 110) to 5 (650 / 110). The lower limit of first keeps it from being empty while items
        // exist.
        last = std::clamp(static_cast<int>(std::floor((top + ViewportHeight()) / Stride())), first, _itemCount - 1);
    }

    // Which item of the range already has its holder; the rest of the holders are free.
    std::vector<ViewsHolder*> bound(static_cast<std::size_t>(last - first + 1), nullptr);
    std::vector<ViewsHolder*> free;
    for (const auto& holder : _holders) {
        const int index = holder->ItemIndex;
        // If two holders carry the same index, the first keeps it and the second is parked for
        // reuse.
        if (index >= first && index <= last && !bound[static_cast<std::size_t>(index - first)]) {
            bound[static_cast<std::size_t>(index - first)] = holder.get();
            if (rebindAll) Bind(*holder, index);
        } else {
            if (index >= 0) Park(*holder);
            free.push_back(holder.get());
        }
    }
    for (int index = first; index <= last; ++index) {
        if (bound[static_cast<std::size_t>(index - first)]) continue;
        ViewsHolder* holder = nullptr;
        if (!free.empty()) {
            holder = free.back();
            free.pop_back();
        } else {
            std::unique_ptr<ViewsHolder> made = CreateViewsHolder(index);
            if (!made || !made->Root) {
                // Once: a broken template would otherwise be reported every frame.
                if (!_creationFailed) Log::Error("[RecyclingList] {0}: no views were made for item {1}", Node().Name(), index);
                _creationFailed = true;
                // Items after this one stay without holders for now; the next Layout tries again.
                return;
            }
            // The pointer stays valid when the vector grows, because each holder is a separate
            // heap object.
            holder = made.get();
            _holders.push_back(std::move(made));
        }
        Bind(*holder, index);
    }
}

void RecyclingList::OnEnable() {
    // Subscribes to the ScrollRect set at this moment; one assigned later raises no Layout by
    // event until the list is enabled again, though Update still follows it.
    if (ScrollRect* scroll = Scroll.Get()) _scrolled = scroll->OnValueChanged.Subscribe([this](glm::vec2) { Layout(false); });
    Layout(false);
}

void RecyclingList::OnDisable() {
    // The subscribed lambda captures this, so the connection must not outlast the component's
    // active time.
    _scrolled = {};
    _smooth = {};
}

void RecyclingList::Update() {
    if (_smooth.Active) {
        ScrollRect* scroll = Scroll.Get();
        if (!scroll || scroll->IsDragging()) {
            _smooth = {};
        } else {
            const float dt = Runtime::HasCurrent() ? Runtime::Current().GetTime().UnscaledDeltaTime() : 0.0f;
            // Capping the elapsed time makes the last step reach t = 1, and so the target, even
            // after a long frame.
            _smooth.Elapsed = std::min(_smooth.Duration, _smooth.Elapsed + dt);
            const float t = EaseInOutQuad(_smooth.Elapsed / _smooth.Duration);
            // Clears leftover velocity, which would otherwise move the content against the smooth
            // scroll.
            scroll->StopMovement();
            SetScrollOffset(_smooth.From + (_smooth.To - _smooth.From) * t);
            if (_smooth.Elapsed >= _smooth.Duration) _smooth = {};
        }
    }
    // Running every frame also picks up a viewport that changed size without any scroll event.
    Layout(false);
}

void RecyclingList::OnDestroy() {
    _scrolled = {};
    _holders.clear();
}

}  // namespace Engine
