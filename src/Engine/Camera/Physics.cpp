/*
 * Finds the closest box a ray enters by testing the active scene's enabled colliders one by one
 * and keeping the best hit so far.
 */
#include "Engine/Camera/Physics.h"

#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"

#include <limits>

namespace Engine {

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    // Cleared before the early returns, so a caller's earlier hit does not survive a miss.
    hit = RaycastHit{};
    if (!Runtime::HasCurrent()) return false;
    Scene* scene = Runtime::Current().Scenes().Active();
    if (!scene) return false;
    bool found = false;
    for (BoxCollider* collider : scene->AllComponents<BoxCollider>()) {
        if (!collider->IsActiveAndEnabled()) continue;
        // Each collider fills its own candidate, so a farther hit cannot overwrite the best one.
        RaycastHit candidate;
        // Strictly nearer, so of two at the same distance the first in the hierarchy wins.
        if (collider->Raycast(ray, maxDistance, candidate) && (!found || candidate.Distance < hit.Distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit) { return Raycast(ray, std::numeric_limits<float>::infinity(), hit); }

}  // namespace Engine
