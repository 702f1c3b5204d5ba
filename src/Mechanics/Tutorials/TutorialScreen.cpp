/*
 * Builds the tutorial overlay as a prefab and moves its two adjustable parts, the hole and the
 * text card. RegisterPrefab stores the references through which FitHoleTo and PlaceDescription
 * later reach those parts, and each of the two does nothing when its part is missing. Vertical
 * positions grow downward, so a smaller top value means higher on the screen.
 */
#include "Mechanics/Tutorials/TutorialScreen.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"
#include "Mechanics/Tutorials/TutorialUIFinger.h"

namespace Mechanics {

using namespace Engine;
using namespace Infrastructure;

namespace {

// Corners are fractions of the icon, unlike the discs, which take points within its size.
IconPolygon Box(float x0, float y0, float x1, float y1, const Rgba& colour) { return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour}; }

// A pointing hand, fingertip at the top left: the tip sits on the node's position.
Sprite HandIcon(const Rgba& colour) {
    // Must match the size of the finger node, whose pivot is worked out from these same
    // proportions.
    const glm::vec2 size{110.0f, 150.0f};
    std::vector<IconPolygon> parts;
    parts.push_back(UIWidgets::Disc({33.0f, 12.0f}, 12.0f, size, colour));  // fingertip
    // 0.19 to 0.41 of 110 is about 21 to 45, which centres the finger on the fingertip disc at 33.
    parts.push_back(Box(0.19f, 0.08f, 0.41f, 0.62f, colour));               // index finger
    parts.push_back(UIWidgets::Disc({55.0f, 58.0f}, 10.0f, size, colour));  // knuckles
    parts.push_back(UIWidgets::Disc({75.0f, 64.0f}, 10.0f, size, colour));
    parts.push_back(UIWidgets::Disc({93.0f, 72.0f}, 9.0f, size, colour));
    parts.push_back(Box(0.42f, 0.38f, 0.58f, 0.62f, colour));
    parts.push_back(Box(0.60f, 0.42f, 0.76f, 0.62f, colour));
    parts.push_back(Box(0.77f, 0.47f, 0.92f, 0.64f, colour));
    parts.push_back({{{0.19f, 0.55f}, {0.92f, 0.58f}, {0.86f, 0.92f}, {0.30f, 0.96f}, {0.10f, 0.72f}}, colour});  // palm
    parts.push_back({{{0.10f, 0.72f}, {0.02f, 0.52f}, {0.08f, 0.47f}, {0.22f, 0.62f}}, colour});                  // thumb
    return Sprite::MakeIcon(std::move(parts));
}

void AddFinger(SceneNode& root, TutorialScreen& screen) {
    RectTransform& rect = UIStyle::Place(root, "TutorialUIFinger", {0.5f, 0.5f}, {110.0f, 150.0f});
    // 0.3 of 110 is 33 and 0.08 of 150 is 12, the centre of the fingertip disc. Placing the node
    // therefore places the fingertip; a new hand shape needs a new pivot.
    rect.SetPivot({0.3f, 0.08f});
    // A soft shadow under the hand keeps it readable over light and dark cells.
    RectTransform& shadow = UIStyle::Stretch(rect.Node(), "Shadow");
    // Equal minimum and maximum offsets shift the stretched shadow without resizing it.
    shadow.SetOffsetMin({6.0f, 8.0f});
    shadow.SetOffsetMax({6.0f, 8.0f});
    Image& shade = shadow.Node().AddComponent<Image>();
    shade.SetSprite(HandIcon(Rgba::FromHex(0x000000, 0.35f)));
    shade.RaycastTarget = false;
    RectTransform& hand = UIStyle::Stretch(rect.Node(), "Hand");
    Image& handImage = hand.Node().AddComponent<Image>();
    handImage.SetSprite(HandIcon(UIStyle::Light));
    handImage.RaycastTarget = false;

    auto& animator = rect.Node().AddComponent<Animator>();
    animator.SetController(TutorialUIFinger::MakeController());
    auto& group = rect.Node().AddComponent<CanvasGroup>();
    // The finger lies over the button and cells the player has to use, so it must let input
    // through.
    group.Interactable = false;
    group.BlocksRaycasts = false;
    auto& finger = rect.Node().AddComponent<TutorialUIFinger>();
    // The finger's Awake subscribes and hides itself through these two references, skipping
    // whichever is empty.
    finger.animator = animator;
    finger.canvasGroup = group;
    screen.Finger = finger;
}

}  // namespace

void TutorialScreen::FitHoleTo(const RectF& screenRect, float margin) {
    CutoutMask* hole = SpawnTowerButtonUnmask.Get();
    if (!hole) return;
    RectTransform& rect = RectOf(hole->Node());
    // The margin counts once per side: a width of 354 with a margin of 8 gives 370, while the
    // centre stays that of the rectangle.
    rect.SetSizeDelta({screenRect.W + margin * 2.0f, screenRect.H + margin * 2.0f});
    hole->Node().SetPosition({screenRect.X + screenRect.W * 0.5f, screenRect.Y + screenRect.H * 0.5f, 0.0f});
}

void TutorialScreen::PlaceDescription(const std::vector<RectF>& keepClear) {
    Text* text = DescriptionText.Get();
    // The text sits in the face and the face in the card, so the card is the text's grandparent.
    // Changing that nesting in RegisterPrefab means changing this walk too.
    SceneNode* cardNode = text ? text->Node().Parent() ? text->Node().Parent()->Parent() : nullptr : nullptr;
    auto* card = cardNode ? cardNode->GetComponent<RectTransform>() : nullptr;
    if (!card) return;
    const glm::vec2 at = card->AnchoredPosition();
    const float height = card->SizeDelta().y;
    // Measures a candidate by really moving the card there and reading its screen rectangle, so
    // each call leaves the card displaced. The card is positioned by its centre, hence the half
    // height: top 535 with height 150 gives 610. Overlaps are summed per rectangle, and edges that
    // merely touch count as nothing.
    auto covered = [&](float top) {
        card->SetAnchoredPosition({at.x, top + height * 0.5f});
        const RectF rect = card->ScreenRect();
        float area = 0.0f;
        for (const RectF& r : keepClear) {
            const float w = std::min(rect.Right(), r.Right()) - std::max(rect.Left(), r.Left());
            const float h = std::min(rect.Bottom(), r.Bottom()) - std::max(rect.Top(), r.Top());
            if (w > 0.0f && h > 0.0f) area += w * h;
        }
        return area;
    };
    // The usual place, then further and further from it, a step at a time up and down.
    float best = CardTop, bestArea = covered(CardTop);
    // Skipped entirely when the usual place is clear. Upward the range ends after 12 steps (415),
    // downward after 82 (1355), so the search goes on one-sided until both ends are passed or a
    // clear place turns up.
    for (float step = 10.0f; bestArea > 0.0f && (CardTop - step >= CardHighest || CardTop + step <= CardLowest); step += 10.0f)
        for (const float top : {CardTop - step, CardTop + step}) {
            if (top < CardHighest || top > CardLowest) continue;
            const float area = covered(top);
            // Strictly less, so on a tie the place tried earlier wins: the nearer one, and at
            // equal distance the upper one.
            if (area < bestArea) best = top, bestArea = area;
            if (bestArea <= 0.0f) break;
        }
    // The last trial may not have been the best one, so the card is put back at the winner.
    card->SetAnchoredPosition({at.x, best + height * 0.5f});
}

Prefab TutorialScreen::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& screen = root.AddComponent<TutorialScreen>();
        screen.animator = &root.AddComponent<Animator>();
        screen.layer = ScreenLayer::Tutorial;
        screen.soundOnOpen = SoundId::Empty;
        screen.soundOnHide = SoundId::Empty;

        // Where the spawn button sits in the gameplay screen's tray; fitted to the real button at
        // every level creation.
        RectTransform& hole = UIStyle::Place(root, "SpawnTowerButtonUnmask", {0.5f, 1.0f}, {354.0f, 296.0f}, {0.0f, -204.0f});
        auto& cutout = hole.Node().AddComponent<CutoutMask>();
        cutout.Color = Rgba::FromHex(0x0B0F18, 0.55f);
        // The dimmed area takes no input either, so the board and buttons beneath it stay usable.
        cutout.RaycastTarget = false;
        screen.SpawnTowerButtonUnmask = cutout;
        // The step's text on a light card under the phase banner.
        RectTransform& card = UIStyle::Place(root, "DescriptionCard", {0.5f, 0.0f}, {680.0f, 150.0f}, {-40.0f, CardTop + 75.0f});
        UIStyle::AddImage(card.Node(), UIStyle::PanelEdge, UIStyle::CornerMedium).RaycastTarget = false;
        // The inset of 6 leaves the darker card showing as a border around the face.
        RectTransform& face = UIStyle::Stretch(card.Node(), "Face", 6.0f);
        UIStyle::AddImage(face.Node(), UIStyle::Panel, UIStyle::CornerMedium - 4.0f).RaycastTarget = false;
        // Fits inside the face, which measures 668 by 138 after the inset on both sides.
        screen.DescriptionText = UIWidgets::AddLabel(face.Node(), "DescriptionText", "", {0.5f, 0.5f}, {640.0f, 130.0f},
                                                     UIStyle::BodySize - 4.0f, UIStyle::Ink, true);

        AddFinger(root, screen);
    });
}

}  // namespace Mechanics
