/*
 * Shows the turns left as a row of toggles that shrinks to fit the unit's size on screen. Init
 * creates the missing cells, hides the surplus and calls Arrange, which takes the sizes from Fit
 * and places the cells. After that UpdateTurnsLeft only switches cells on or off, and Update
 * arranges again when the screen scale changes. RegisterPrefabs supplies the cell and counter
 * templates that Init relies on.
 */
#include "Infrastructure/UI/TurnsViews/LayoutTurnsView.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/UI/UIStyle.h"

#include <algorithm>

namespace Infrastructure {

using namespace Engine;

void LayoutTurnsView::Init(int initialTurns, SceneNode* followTarget) {
    TurnsViewBase::Init(initialTurns, followTarget);
    SceneNode* parent = cellsParent ? cellsParent.Get() : &Node();
    // Only the shortfall is created: with 3 cells from an earlier use, 5 turns add 2, and 2 turns
    // add none and leave the third to be hidden below.
    while (static_cast<int>(children.size()) < initialTurns) {
        if (!cellPrefab) {
            Log::Error("[LayoutTurnsView] No cell template; {0} turns cannot be shown", initialTurns);
            break;
        }
        SceneNode& cell = InstantiatePrefab(parent->GetScene(), *cellPrefab, parent);
        Toggle* toggle = cell.GetComponent<Toggle>();
        if (!toggle) toggle = cell.GetComponentInChildren<Toggle>(true);
        // Leaving the loop matters: children would not grow, so trying the same template again
        // would never end. The useless cell is destroyed first so that it does not stay under the
        // parent.
        if (!toggle) {
            Log::Error("[LayoutTurnsView] The cell template has no on/off widget");
            Destroy(cell);
            break;
        }
        children.emplace_back(toggle);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        Toggle* cell = children[i].Get();
        if (!cell) continue;
        cell->Node().SetActive(static_cast<int>(i) < initialTurns);
        // Set without notifying, so that listeners do not take the reset for a change.
        cell->SetIsOnWithoutNotify(true);
    }
    // Fewer cells than turns may exist if creation stopped early, and Arrange indexes children up
    // to the number it is given.
    Arrange(std::min(initialTurns, static_cast<int>(children.size())));
}

void LayoutTurnsView::UpdateTurnsLeft(int turns) {
    // The row keeps its length: with 2 of 4 turns left, the first two cells are on and the last
    // two off.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (Toggle* cell = children[i].Get()) cell->SetIsOnWithoutNotify(static_cast<int>(i) < turns);
}

LayoutTurnsView::Layout LayoutTurnsView::Fit(int shown, float maxWidth, float maxHeight) {
    const float n = static_cast<float>(std::max(shown, 1));
    // Sizes are counted in cells. Four cells take 4 + 0.75 of gaps + 0.5 of frame = 5.25 across
    // and 1.5 high, so a width bound of 105 gives cells of 20 and a counter of 105 by 30.
    const float widthShares = n + GapShare * (n - 1.0f) + 2.0f * PaddingShare;
    const float heightShares = 1.0f + 2.0f * PaddingShare;
    float cell = CellSize;
    if (maxWidth > 0.0f) cell = std::min(cell, maxWidth / widthShares);
    if (maxHeight > 0.0f) cell = std::min(cell, maxHeight / heightShares);
    cell = std::max(cell, 0.0f);
    const float width = shown > 0 ? cell * widthShares : cell * heightShares;
    return {{width, cell * heightShares}, cell};
}

void LayoutTurnsView::Update() {
    // The exact float comparison below works because _arrangedFor holds an earlier result of the
    // same call; an unchanged scale costs no new layout.
    TurnsViewBase::Update();
    // The camera fits the board at level creation: a counter made before sizes itself again.
    if (PixelsPerWorldUnit() != _arrangedFor) Arrange(_shown);
}

void LayoutTurnsView::Arrange(int shown) {
    _shown = shown;
    _arrangedFor = PixelsPerWorldUnit();
    const float unit = _arrangedFor;
    // A scale that is not positive passes 0, meaning no bound, and the cells get their full size.
    // At 100 pixels per unit the bounds are 86 by 30, and four cells become about 16.4 wide, the
    // width being the tighter bound.
    const Layout layout = Fit(shown, unit > 0.0f ? unit * maxWorldWidth : 0.0f, unit > 0.0f ? unit * maxWorldHeight : 0.0f);
    const float gap = layout.Cell * GapShare;
    const float row = static_cast<float>(shown) * layout.Cell + static_cast<float>(std::max(0, shown - 1)) * gap;
    for (int i = 0; i < shown; ++i) {
        Toggle* cell = children[static_cast<std::size_t>(i)].Get();
        if (!cell) continue;
        RectTransform& rect = RectOf(cell->Node());
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({layout.Cell, layout.Cell});
        // Positions are cell centres measured from the parent's middle. Four cells of 20 with gaps
        // of 5 make a row of 95, with centres at -37.5, -12.5, 12.5 and 37.5.
        rect.SetAnchoredPosition({-row * 0.5f + layout.Cell * 0.5f + static_cast<float>(i) * (layout.Cell + gap), 0.0f});
    }
    if (RectTransform* own = Node().GetComponent<RectTransform>()) own->SetSizeDelta(layout.Size);
    // The frame's rounded ends follow its height.
    if (Image* frame = Node().GetComponent<Image>()) frame->SetSprite(Sprite::Rect(layout.Size.y * 0.5f));
}

void LayoutTurnsView::RegisterPrefabs() {
    auto& prefabs = Runtime::Current().Prefabs();
    // Registered first, because the counter's builder captures the resulting handle.
    Prefab cell = prefabs.Register(std::string(CellPrefabPath), [](SceneNode& root) {
        RectTransform& rect = RectOf(root);
        rect.SetSizeDelta({CellSize, CellSize});
        Image& socket = root.AddComponent<Image>();
        socket.Color = Rgba::FromHex(0x0F141F, 0.7f);
        socket.SetSprite(Sprite::Circle());
        socket.RaycastTarget = false;
        // The dot keeps its share of the socket however small the cell is drawn.
        RectTransform& dot = UIStyle::Stretch(root, "Dot");
        dot.SetAnchors({0.15f, 0.15f}, {0.85f, 0.85f});
        Image& dotImage = dot.Node().AddComponent<Image>();
        dotImage.Color = Rgba::FromHex(0x7FD3FF);
        dotImage.SetSprite(Sprite::Circle());
        dotImage.RaycastTarget = false;
        Toggle& toggle = root.AddComponent<Toggle>();
        // The dot is the checkmark, so a spent turn leaves the empty socket. The toggle is display
        // only and takes no input from the player.
        toggle.Checkmark = dotImage;
        toggle.Transition = SelectableTransition::None;
        toggle.SetInteractable(false);
        toggle.SetIsOnWithoutNotify(true);
    });
    prefabs.Register(std::string(PrefabPath), [cell](SceneNode& root) {
        RectTransform& rect = RectOf(root);
        // The width is only a starting value; Arrange replaces the whole size.
        rect.SetSizeDelta({120.0f, CellSize + 20.0f});
        UIStyle::AddImage(root, Rgba::FromHex(0x1B2233, 0.8f), (CellSize + 20.0f) * 0.5f).RaycastTarget = false;
        RectTransform& cells = UIStyle::Stretch(root, "Cells");
        auto& view = root.AddComponent<LayoutTurnsView>();
        view.cellPrefab = cell;
        view.cellsParent = cells.Node();
    });
}

}  // namespace Infrastructure
