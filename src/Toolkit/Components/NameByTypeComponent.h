#pragma once
#include "Engine/Scene/Component.h"

namespace Toolkit {

// Base of screens and presenters. Its only job was renaming the node after the class at design
// time; templates built in code name their nodes themselves, so it carries no behaviour.
class NameByTypeComponent : public Engine::Component {};

}  // namespace Toolkit
