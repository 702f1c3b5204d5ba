#pragma once
#include "Engine/Scene/Component.h"

namespace Infrastructure {

// A light band that sweeps along the loading bar again and again, on unscaled time, so the loading
// screen never stands still while the start finishes, even while the bar itself pauses.
class LoadingGlint final : public Engine::Component {
public:
    float period = 0.9f;      // seconds for one sweep
    float bandShare = 0.22f;  // the band's width, of the bar's

    // Where the band is in its sweep, 0 to 1.
    float Phase() const { return _phase; }

protected:
    void Update() override;

private:
    float _phase = 0.0f;
};

}  // namespace Infrastructure
