#include "Infrastructure/UI/Screens/LevelChooseEndlessPopup.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/ToggleGroup.h"
#include "Infrastructure/UI/UIButton.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"

namespace Infrastructure {

using namespace Engine;

void LevelChooseEndlessPopup::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

void LevelChooseEndlessPopup::Construct(IScreenService& screenService, ISoundService& soundService,
                                        const EndlessDifficultiesConfig& difficulties) {
    UIScreen::Construct(screenService, soundService);
    DifficultyLevels.clear();
    for (auto& [difficulty, toggle] : difficultyToggles) {
        const DifficultyAndConfigPair* authored = nullptr;
        for (const DifficultyAndConfigPair& pair : difficulties.DifficultyLevels)
            if (pair.DifficultyLevel == difficulty && pair.LevelConfig) {
                authored = &pair;
                break;
            }
        if (!authored) {
            Log::Warning("[LevelChooseEndlessPopup] No level for the {0} difficulty; its row is hidden", DifficultyLevelNames().Name(difficulty));
            if (Toggle* widget = toggle.Get()) widget->Node().SetActive(false);
            continue;
        }
        DifficultyAndConfigPair pair = *authored;
        pair.Toggle = toggle;
        DifficultyLevels.push_back(std::move(pair));
    }
}

namespace {

inline constexpr Rgba RowColour = Rgba::FromHex(0xF3E6CF);

struct DifficultyLook {
    DifficultyLevel Level;
    const char* Label;
    Rgba Colour;
};

// One selectable row: a coloured marker, the name and a radio dot on the right.
Toggle& AddDifficultyRow(SceneNode& list, const DifficultyLook& look, float y, ToggleGroup& group) {
    RectTransform& row = UIStyle::Place(list, std::string(look.Label) + "Toggle", {0.5f, 0.0f}, {680.0f, 130.0f}, {0.0f, y});
    Image& background = UIStyle::AddImage(row.Node(), RowColour, UIStyle::CornerMedium);
    RectTransform& marker = UIStyle::Place(row.Node(), "Marker", {0.0f, 0.5f}, {24.0f, 84.0f}, {46.0f, 0.0f});
    UIStyle::AddImage(marker.Node(), look.Colour, 12.0f).RaycastTarget = false;
    UIWidgets::AddLabel(row.Node(), "Label", look.Label, {0.0f, 0.5f}, {420.0f, 80.0f}, UIStyle::BodySize + 4.0f, UIStyle::Ink, true,
                        {290.0f, 0.0f}, HAlign::Left);
    RectTransform& ring = UIStyle::Place(row.Node(), "Radio", {1.0f, 0.5f}, {72.0f, 72.0f}, {-70.0f, 0.0f});
    Image& ringImage = ring.Node().AddComponent<Image>();
    ringImage.Color = UIStyle::InkSoft.WithAlpha(0.6f);
    ringImage.SetSprite(Sprite::Circle());
    ringImage.RaycastTarget = false;
    RectTransform& hole = UIStyle::Stretch(ring.Node(), "Hole", 8.0f);
    Image& holeImage = hole.Node().AddComponent<Image>();
    holeImage.Color = UIStyle::Light;
    holeImage.SetSprite(Sprite::Circle());
    holeImage.RaycastTarget = false;
    RectTransform& dot = UIStyle::Stretch(ring.Node(), "Dot", 18.0f);
    Image& dotImage = dot.Node().AddComponent<Image>();
    dotImage.Color = UIStyle::Primary;
    dotImage.SetSprite(Sprite::Circle());
    dotImage.RaycastTarget = false;
    Toggle& toggle = row.Node().AddComponent<Toggle>();
    toggle.TargetGraphic = background;
    toggle.Checkmark = dotImage;
    toggle.SetGroup(&group);
    toggle.SetIsOnWithoutNotify(false);
    return toggle;
}

}  // namespace

Prefab LevelChooseEndlessPopup::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& popup = root.AddComponent<LevelChooseEndlessPopup>();
        popup.animator = &root.AddComponent<Animator>();
        UIWidgets::AddDimmer(root);

        RectTransform& panel = UIStyle::AddPanel(root, "Panel", {0.5f, 0.48f}, {840.0f, 1180.0f});
        SceneNode& p = panel.Node();
        UIWidgets::AddTitleRibbon(p, "ENDLESS", UIStyle::Secondary, UIStyle::SecondaryDark);
        popup.CloseButton = UIWidgets::AddIconButton(p, "CloseButton", UIWidgets::CloseIcon(), {1.0f, 0.0f}, 110.0f, UIStyle::Danger,
                                                     Rgba::FromHex(0xA93A31), {-30.0f, 30.0f});
        UIWidgets::AddLabel(p, "Caption", "Choose a difficulty", {0.5f, 0.0f}, {720.0f, 70.0f}, UIStyle::BodySize, UIStyle::InkSoft, false,
                            {0.0f, 180.0f});

        RectTransform& list = UIStyle::Stretch(p, "DifficultyLevels");
        auto& group = list.Node().AddComponent<ToggleGroup>();
        const DifficultyLook looks[] = {
            {DifficultyLevel::Easy, "Easy", UIStyle::Primary},
            {DifficultyLevel::Normal, "Normal", UIStyle::Secondary},
            {DifficultyLevel::Hard, "Hard", Rgba::FromHex(0xE8892B)},
            {DifficultyLevel::Extreme, "Extreme", UIStyle::Danger},
        };
        float y = 300.0f;
        for (const DifficultyLook& look : looks) {
            popup.difficultyToggles.emplace_back(look.Level, AddDifficultyRow(list.Node(), look, y, group));
            y += 155.0f;
        }
        popup.difficultyToggles.front().second->SetIsOnWithoutNotify(true);

        UIButton& play = UIWidgets::AddUIButton(p, "PlayButton", "Play", {0.5f, 0.0f}, {600.0f, 150.0f}, UIStyle::Primary, UIStyle::PrimaryDark,
                                                {0.0f, 1010.0f});
        SceneNode& face = UIStyle::FaceOf(play.Node());
        if (Text* label = UIStyle::LabelOf(face)) label->FontSize = UIStyle::HeadingSize;
        popup.PlayButton = play;
    });
}

}  // namespace Infrastructure
