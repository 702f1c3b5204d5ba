#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Mechanics/Leaderboard/UserData.h"

#include <vector>

namespace Mechanics {

// One row on screen: place, name, score and flag; the player's highlight and edit button; the
// medal pictures of the top places.
class UserView : public Engine::Component {
public:
    // Set by the template.
    Engine::Ref<Engine::Text> placeText;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> currentLevelText;
    Engine::Ref<Engine::Image> flagImage;
    bool isStatic = false;
    Engine::Ref<Engine::SceneNode> playerBack;
    Engine::Ref<Engine::Button> editNameButton;
    std::vector<Engine::Ref<Engine::SceneNode>> topPositionImages;

    // A row with an edit-name action binds the button to it, replacing an earlier binding.
    void SetData(const UserData& data);
    void SetNumber(int i);
    void SetPlayer();
    // None hides the picture.
    void SetFlag(const Engine::Sprite* sprite);
    bool IsPlayer() const { return _isPlayer; }

private:
    bool _isPlayer = false;
    Engine::ScopedConnection _editName;
};

// The root of a row template.
class User : public Engine::Component {
public:
    Engine::Ref<UserView> View;
};

}  // namespace Mechanics
