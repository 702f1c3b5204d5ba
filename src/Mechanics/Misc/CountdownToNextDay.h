#pragma once
#include "Engine/Core/Clock.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Text.h"

#include <chrono>
#include <string>

namespace Mechanics {

// Shows the time left until the next local midnight as "hh:mm:ss", refreshed once a second while
// enabled. Whole hours are not capped: at midnight itself it reads 24:00:00.
class CountdownToNextDay final : public Engine::Component {
public:
    // Set by the template.
    Engine::Ref<Engine::Text> countdownText;

    void UpdateTimer();
    static std::chrono::seconds GetTimeUntilMidnight(const Engine::DateTime& now);
    static std::string Format(std::chrono::seconds left);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> Repeat();

    Engine::RoutineHandle _repeat;
};

}  // namespace Mechanics
