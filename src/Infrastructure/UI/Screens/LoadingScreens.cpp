#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Scrollbar.h"
#include "Engine/UI/Slider.h"
#include "Infrastructure/UI/Screens/LoadingGlint.h"
#include "Infrastructure/UI/Screens/LoadingScreen.h"
#include "Infrastructure/UI/Screens/StartLook.h"
#include "Infrastructure/UI/UIStyle.h"

namespace Infrastructure {

using namespace Engine;

void LoadingScreen::RegisterPrefab() {
    Runtime::Current().Prefabs().Register(std::string(LoadingScreen::PrefabPath), [](SceneNode& root) {
        UIStyle::FillParent(root);
        auto& rect = UIStyle::Stretch(root, "Content");
        // It takes over from the loader's full bar: the same picture, with the last stretch of the
        // start shown as a sheen sweeping over the bar.
        StartLook::AddBackdrop(rect.Node());
        const StartLook::Parts look = StartLook::AddFinishedLoader(rect.Node());
        auto& screen = root.AddComponent<LoadingScreen>();
        auto& barRect = *look.Bar->Node().GetComponent<RectTransform>();
        auto& sheen = UIStyle::Stretch(barRect.Node(), "Sheen", 8.0f);
        auto& fill = UIStyle::Stretch(sheen.Node(), "Fill");
        UIStyle::AddImage(fill.Node(), UIStyle::Light.WithAlpha(0.45f), (barRect.SizeDelta().y - 16.0f) * 0.5f).RaycastTarget = false;
        Slider& slider = sheen.Node().AddComponent<Slider>();
        slider.FillRect = fill;
        slider.Transition = SelectableTransition::None;
        slider.SetInteractable(false);
        slider.SetValueWithoutNotify(0.0f);
        screen.ProgressBar = &slider;
        // A glint keeps sweeping the bar, so the screen shows life while the bar pauses and after it is full.
        auto& glint = UIStyle::Stretch(barRect.Node(), "Glint", 8.0f);
        UIStyle::AddImage(glint.Node(), Rgba::White.WithAlpha(0.3f), (barRect.SizeDelta().y - 16.0f) * 0.5f).RaycastTarget = false;
        glint.Node().AddComponent<LoadingGlint>();
        // Faded out over the menu at the hand-over.
        screen.Group = &root.AddComponent<CanvasGroup>();
        screen.animator = &root.AddComponent<Animator>();
        screen.layer = ScreenLayer::Loading;
        screen.soundOnOpen = SoundId::Empty;
        screen.soundOnHide = SoundId::Empty;
    });
}

}  // namespace Infrastructure
