#include "Engine/Runtime/Runtime.h"
#include "Infrastructure/UI/Screens/LoadingScreen.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Infrastructure/UI/UIStyle.h"

namespace Infrastructure {

using namespace Engine;

namespace {

void AddTitle(SceneNode& parent, float y) {
    auto& title = UIStyle::Place(parent, "Title", {0.5f, y}, {960.0f, 160.0f});
    UIStyle::AddText(title.Node(), "Tower Merge", UIStyle::TitleSize, UIStyle::Gold, HAlign::Centre, true);
    auto& tagline = UIStyle::Place(parent, "Tagline", {0.5f, y}, {960.0f, 80.0f}, {0.0f, 120.0f});
    UIStyle::AddText(tagline.Node(), "Merge towers. Hold the line.", UIStyle::BodySize, UIStyle::Light.WithAlpha(0.8f));
}

}  // namespace

void LoadingScreen::RegisterPrefab() {
    Runtime::Current().Prefabs().Register(std::string(LoadingScreen::PrefabPath), [](SceneNode& root) {
        UIStyle::FillParent(root);
        auto& rect = UIStyle::Stretch(root, "Content");
        UIStyle::AddImage(rect.Node(), UIStyle::Backdrop);
        AddTitle(rect.Node(), 0.38f);
        auto& screen = root.AddComponent<LoadingScreen>();
        screen.ProgressBar = &UIStyle::AddProgressBar(rect.Node(), "ProgressBar", {0.5f, 0.78f}, {760.0f, 56.0f});
        screen.animator = &root.AddComponent<Animator>();
        screen.soundOnOpen = SoundId::Empty;
        screen.soundOnHide = SoundId::Empty;
    });
}

void MainScreen::RegisterPrefab() {
    Runtime::Current().Prefabs().Register(std::string(MainScreen::PrefabPath), [](SceneNode& root) {
        UIStyle::FillParent(root);
        auto& rect = UIStyle::Stretch(root, "Content");
        UIStyle::AddImage(rect.Node(), UIStyle::Backdrop);
        AddTitle(rect.Node(), 0.3f);
        auto& panel = UIStyle::AddPanel(rect.Node(), "Panel", {0.5f, 0.62f}, {820.0f, 360.0f});
        auto& note = UIStyle::Stretch(panel.Node(), "Note", 48.0f);
        UIStyle::AddText(note.Node(), "Main menu\nThe level map is on its way.", UIStyle::BodySize, UIStyle::Ink);
        auto& screen = root.AddComponent<MainScreen>();
        screen.animator = &root.AddComponent<Animator>();
    });
}

}  // namespace Infrastructure
