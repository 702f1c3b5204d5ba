#include "Mechanics/SpeedUp/GameSpeedWidget.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/UI/CachedLayer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Infrastructure/UI/UIButton.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"
#include "Mechanics/SpeedUp/GameSpeedView.h"

namespace Mechanics {
namespace GameSpeedWidget {

using namespace Engine;
using namespace Infrastructure;

namespace {

inline constexpr float Width = 236.0f;
inline constexpr float Height = 96.0f;
inline constexpr float ButtonSize = 76.0f;

UIButton& AddStepButton(SceneNode& pill, std::string name, std::string label, float x) {
    UIButton& button = UIWidgets::AddUIButton(pill, std::move(name), std::move(label), {0.5f, 0.5f}, {ButtonSize, ButtonSize},
                                              UIStyle::Secondary, UIStyle::SecondaryDark, {x, 0.0f});
    // A faded button says the end of the range is reached.
    if (!button.Node().GetComponent<CanvasGroup>()) button.Node().AddComponent<CanvasGroup>();
    return button;
}

}  // namespace

GameSpeedView& Add(SceneNode& content) {
    // In the top bar, between the turn and score texts and the pause button: the board, the phase
    // banners and the tray at the bottom stay clear.
    RectTransform& pill = UIStyle::Place(content, "GameSpeed", {1.0f, 0.0f}, {Width, Height}, {-196.0f - Width * 0.5f, 129.0f});
    UIStyle::AddImage(pill.Node(), Rgba::FromHex(0x2C3852), Height * 0.5f);
    pill.Node().AddComponent<CachedLayer>();  // the pill is opaque: kept as one picture until it changes
    RectTransform& face = UIStyle::Stretch(pill.Node(), "Face", 5.0f);
    UIStyle::AddImage(face.Node(), Rgba::FromHex(0x1B2233, 0.92f), Height * 0.5f - 5.0f).RaycastTarget = false;

    auto& view = pill.Node().AddComponent<GameSpeedView>();
    view.minusButton = AddStepButton(pill.Node(), "MinusButton", "-", -(Width - ButtonSize) * 0.5f + 8.0f);
    view.plusButton = AddStepButton(pill.Node(), "PlusButton", "+", (Width - ButtonSize) * 0.5f - 8.0f);
    view.speedText =
        UIWidgets::AddLabel(pill.Node(), "SpeedText", "x1", {0.5f, 0.5f}, {84.0f, Height}, UIStyle::BodySize - 4.0f, UIStyle::Gold, true);
    return view;
}

}  // namespace GameSpeedWidget
}  // namespace Mechanics
