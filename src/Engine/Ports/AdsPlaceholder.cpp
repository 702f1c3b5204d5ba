#include "Engine/Ports/AdsPlaceholder.h"

#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine {

namespace {

// Frame steps add up in floats; a countdown this close to its end has ended.
constexpr double Tolerance = 1e-4;

RectTransform& Box(SceneNode& parent, std::string name, glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = CreateUINode(parent, std::move(name));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Text& Label(SceneNode& parent, std::string name, glm::vec2 position, glm::vec2 size, std::string text, float fontSize, bool bold) {
    Text& label = Box(parent, std::move(name), position, size).Node().AddComponent<Text>();
    label.SetText(std::move(text));
    label.FontSize = fontSize;
    label.Bold = bold;
    label.HorizontalAlign = HAlign::Centre;
    label.VerticalAlign = VAlign::Middle;
    label.Color = Rgba::White;
    label.RaycastTarget = false;  // presses go to the panel or button behind
    return label;
}

}  // namespace

// A zero, negative or NaN countdown fails the comparison and starts at 0, so the close button
// works at once.
AdPlaceholder::AdPlaceholder(Scene& scene, std::string_view networkName, std::string_view kind, float countdownSeconds)
    : _remaining(countdownSeconds > 0 ? countdownSeconds : 0.0) {
    // Lay out on the screen the game's canvases use until the renderer sets it.
    glm::vec2 screen{1080.0f, 1920.0f};
    // Each root canvas overwrites the size, so the last one decides; with no canvas in the scene
    // the default stays. This has to run before the placeholder adds its own canvas.
    for (Canvas* other : Canvas::RootCanvases(scene)) screen = other->ScreenSize();

    SceneNode& root = scene.CreateNode("AdPlaceholder");
    _root = root;
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SortOrder = CanvasSortOrder;
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.MatchWidthOrHeight = 0.5f;
    scaler.Letterbox = false;  // the backdrop covers the whole screen
    canvas.SetScreenSize(screen);
    canvas.UpdateLayout();
    // Without an event system in the scene the close button could never be pressed.
    if (!scene.FindComponent<EventSystem>()) root.AddComponent<EventSystem>();

    RectTransform& backdropRect = CreateUINode(root, "Backdrop");
    // Anchors at opposite corners with a zero size delta stretch the backdrop over its parent,
    // whatever the screen size.
    backdropRect.SetAnchors({0, 0}, {1, 1});
    backdropRect.SetSizeDelta({0, 0});
    Image& backdrop = backdropRect.Node().AddComponent<Image>();
    backdrop.Color = Rgba::Black.WithAlpha(0.8f);

    RectTransform& panelRect = Box(backdropRect.Node(), "Panel", {0, 0}, {900, 1200});
    SceneNode& panel = panelRect.Node();
    Image& panelImage = panel.AddComponent<Image>();
    panelImage.SetSprite(Sprite::Rect(32.0f));
    panelImage.Color = Rgba::FromHex(0x232A3A);
    // The whole panel acts as the ad's click area. Its presses are counted apart from those of the
    // close button.
    Button& adButton = panel.AddComponent<Button>();
    adButton.TargetGraphic = &panelImage;
    adButton.PressedScale = 1.0f;
    adButton.OnClick.Add([this] { ++_adClicks; });
    _adButton = adButton;

    _title = Label(panel, "Title", {0, -460}, {820, 120}, "Advertisement", 72.0f, true);
    _detail = Label(panel, "Detail", {0, -330}, {820, 100}, fmt::format("{0} - {1}", networkName, kind), 44.0f, false);
    _countdown = Label(panel, "Countdown", {0, 300}, {820, 80}, "", 44.0f, false);

    RectTransform& closeRect = Box(panel, "Close", {0, 450}, {420, 130});
    Image& closeImage = closeRect.Node().AddComponent<Image>();
    closeImage.SetSprite(Sprite::Rect(24.0f));
    closeImage.Color = Rgba::FromHex(0x4C8DF6);
    Button& close = closeRect.Node().AddComponent<Button>();
    close.TargetGraphic = &closeImage;
    // The countdown is checked here as well as through the button's interactable state, so a click
    // raised early cannot request a close.
    close.OnClick.Add([this] {
        if (CountdownDone()) _closeRequested = true;
    });
    _closeButton = close;
    Label(closeRect.Node(), "Label", {0, 0}, {420, 130}, "Close", 48.0f, true);

    canvas.UpdateLayout();
    // Sets the first countdown text and the close button's state, which would otherwise wait for
    // the first Advance.
    Refresh();
}

AdPlaceholder::~AdPlaceholder() {
    // The buttons' handlers point here; they must not outlive this object.
    if (Button* close = _closeButton.Get()) close->OnClick.Clear();
    if (Button* ad = _adButton.Get()) ad->OnClick.Clear();
    // The root is already gone when the scene was unloaded first; the reference then gives null
    // and nothing is left to destroy.
    if (SceneNode* root = _root.Get()) Destroy(*root);
}

void AdPlaceholder::Advance(float seconds) {
    // Written as a negated comparison so that a NaN step is dropped too; subtracting it would
    // leave the countdown unable to end.
    if (CountdownDone() || !(seconds > 0)) return;
    // The last step may take this slightly below zero, and Remaining reports it as it is.
    _remaining -= seconds;
    Refresh();
}

bool AdPlaceholder::CountdownDone() const { return _remaining <= Tolerance; }

bool AdPlaceholder::Alive() const { return static_cast<bool>(_root); }

// Reading resets the counter, so each press is handed out once.
int AdPlaceholder::TakeAdClicks() {
    const int clicks = _adClicks;
    _adClicks = 0;
    return clicks;
}

void AdPlaceholder::Refresh() {
    const bool done = CountdownDone();
    if (Text* countdown = _countdown.Get()) {
        countdown->Node().SetActive(!done);
        // Rounds up so that the label never reads 0 while the button is still locked: 4.2 seconds
        // left shows 5. The tolerance absorbs float drift, so 3.00005 shows 3 instead of 4.
        if (!done) countdown->SetText(fmt::format("Close in {0}", static_cast<int>(std::ceil(_remaining - Tolerance))));
    }
    if (Button* close = _closeButton.Get()) close->SetInteractable(done);
}

}  // namespace Engine
