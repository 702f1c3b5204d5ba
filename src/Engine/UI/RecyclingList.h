#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

#include <memory>
#include <vector>

namespace Engine {

class RectTransform;
class ScrollRect;

// A vertical list of many items of one height that keeps scene objects only for the items in
// view. A subclass makes the objects of one item (CreateViewsHolder) and binds a holder to the
// item it now stands for (UpdateViewsHolder); a holder that scrolls out of view is reused for an
// item that scrolls in, so a list of 10,000 items costs what a screenful costs.
//
// Put it next to a vertical ScrollRect whose Content is anchored along the viewport's top edge:
// the list sizes the content and places the holders' roots in it, top to bottom.
class RecyclingList : public Component {
public:
    // The objects of one item on screen.
    struct ViewsHolder {
        virtual ~ViewsHolder() = default;
        Ref<RectTransform> Root;
        int ItemIndex = -1;
    };

    // Set by the template.
    Ref<ScrollRect> Scroll;
    float ItemHeight = 100.0f;
    float Spacing = 0.0f;
    float PaddingTop = 0.0f;
    float PaddingBottom = 0.0f;

    int ItemCount() const { return _itemCount; }
    // Items added or taken away at a position; the holders in view are bound again.
    void InsertItems(int index, int count);
    void RemoveItems(int index, int count);
    void ResetItems(int count);
    // Binds every holder in view again (the items' data changed in place).
    void Refresh();

    // Scrolls over `duration` seconds of unscaled time until the item's point at
    // itemPivot (0 its top edge, 1 its bottom) stands at viewportOffset (0 the viewport's top,
    // 1 its bottom), or as near as the content allows; replaces a scroll in progress. A drag
    // stops it. False, with nothing changed, for an index outside the items.
    bool SmoothScrollTo(int itemIndex, float duration, float viewportOffset, float itemPivot);
    bool IsSmoothScrolling() const { return _smooth.Active; }
    // Moves there at once.
    bool ScrollTo(int itemIndex, float viewportOffset, float itemPivot);

    // The holders now bound to items, in no particular order; and every holder made so far.
    std::vector<ViewsHolder*> VisibleHolders() const;
    std::size_t HolderCount() const { return _holders.size(); }
    // The holder bound to an item in view, or nullptr.
    ViewsHolder* HolderOf(int itemIndex) const;

    // How far the content is scrolled down from its top (canvas units), and the most it can be.
    float ScrollOffset() const;
    float MaxScrollOffset() const;
    void SetScrollOffset(float offset);

protected:
    virtual std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) = 0;
    virtual void UpdateViewsHolder(ViewsHolder& holder) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct SmoothScroll {
        bool Active = false;
        float From = 0.0f;
        float To = 0.0f;
        float Duration = 0.0f;
        float Elapsed = 0.0f;
    };

    float Stride() const { return ItemHeight + Spacing; }
    float ContentHeight() const;
    float ViewportHeight() const;
    float OffsetOf(int itemIndex, float viewportOffset, float itemPivot) const;
    void Layout(bool rebindAll);
    void Bind(ViewsHolder& holder, int itemIndex);
    void Park(ViewsHolder& holder);

    std::vector<std::unique_ptr<ViewsHolder>> _holders;
    int _itemCount = 0;
    SmoothScroll _smooth;
    ScopedConnection _scrolled;
    bool _creationFailed = false;
};

}  // namespace Engine
