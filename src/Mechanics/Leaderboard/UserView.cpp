/*
 * Puts one row's data into its text, pictures and button, passing over references that are not
 * set. SetData must come before SetPlayer, which shows the highlight and edit button from the flag
 * SetData keeps.
 */
#include "Mechanics/Leaderboard/UserView.h"

#include <string>

namespace Mechanics {

void UserView::SetData(const UserData& data) {
    _isPlayer = data.isPlayer;
    if (Engine::Text* name = nameText.Get()) name->SetText(data.userName);
    if (Engine::Text* level = currentLevelText.Get()) level->SetText(std::to_string(data.level));
    if (data.stateButtonAction) {
        if (Engine::Button* button = editNameButton.Get()) _editName = button->OnClick.Subscribe(data.stateButtonAction);
    }
}

void UserView::SetNumber(int i) {
    // A static view keeps its place text and medals as they are.
    if (isStatic) return;
    if (Engine::Text* place = placeText.Get()) {
        if (Engine::SceneNode* parent = place->Node().Parent()) parent->SetActive(true);
        place->SetText(std::to_string(i));
    }
    // All medals go off first, because a reused view may still show one from its earlier place.
    // Place 2 then lights element 1; with three pictures, place 4 lights none.
    for (const auto& medal : topPositionImages)
        if (medal) medal->SetActive(false);
    if (i >= 1 && i <= static_cast<int>(topPositionImages.size()))
        if (Engine::SceneNode* medal = topPositionImages[static_cast<std::size_t>(i - 1)].Get()) medal->SetActive(true);
}

void UserView::SetPlayer() {
    if (Engine::SceneNode* back = playerBack.Get()) back->SetActive(_isPlayer);
    if (Engine::Button* button = editNameButton.Get()) button->Node().SetActive(_isPlayer);
}

void UserView::SetFlag(const Engine::Sprite* sprite) {
    Engine::Image* image = flagImage.Get();
    if (!image) return;
    image->Node().SetActive(sprite != nullptr);
    if (sprite) image->SetSprite(*sprite);
}

}  // namespace Mechanics
