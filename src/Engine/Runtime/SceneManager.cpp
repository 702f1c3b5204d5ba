/*
 * Registers scene builders and owns at most one active scene, which it replaces by tearing the old
 * one down, building the next and activating it. Load does this inside the call and returns null
 * for an unknown scene. LoadAsync only queues an operation; EndFrame counts it down and makes the
 * switch, so queued loads advance only as EndFrame is called.
 */
#include "Engine/Runtime/SceneManager.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace Engine {

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
    _entries.push_back({buildIndex, std::move(name), std::move(build)});
}

// The first match wins, so registering a name a second time does not replace the earlier entry.
int SceneManager::IndexOf(std::string_view name) const {
    for (auto& e : _entries)
        if (e.Name == name) return e.BuildIndex;
    return -1;
}

const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
    for (auto& e : _entries)
        if (e.BuildIndex == buildIndex) return &e;
    return nullptr;
}

Scene* SceneManager::Switch(const Entry& entry) {
    // Teardown hooks run while _active still points at the old scene, so Active() works for them.
    if (_active) _active->DestroyAll();
    _active.reset();
    _active = std::make_unique<Scene>(entry.Name, entry.BuildIndex);
    // The scene is not activated yet, so components the builder attaches get no Awake until the
    // whole scene stands.
    if (entry.Build) entry.Build(*_active);
    _active->Activate();
    return _active.get();
}

Scene* SceneManager::Load(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("Scene '{0}' couldn't be loaded because it has not been added to the build settings", name);
        return nullptr;
    }
    return Load(index);
}

Scene* SceneManager::Load(int buildIndex) {
    const Entry* entry = Find(buildIndex);
    if (!entry) {
        Log::Error("Scene with build index {0} couldn't be loaded because it has not been added to the build settings", buildIndex);
        return nullptr;
    }
    return Switch(*entry);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("Scene '{0}' couldn't be loaded because it has not been added to the build settings", name);
        return nullptr;
    }
    return LoadAsync(index);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(int buildIndex) {
    if (!Find(buildIndex)) {
        Log::Error("Scene with build index {0} couldn't be loaded because it has not been added to the build settings", buildIndex);
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->_target = buildIndex;
    op->_framesLeft = std::max(1, FramesToLoad);
    _loads.push_back(op);
    return op;
}

Scene& SceneManager::CreateEmpty(std::string name) {
    if (_active) _active->DestroyAll();
    _active = std::make_unique<Scene>(std::move(name), -1);
    _active->Activate();
    return *_active;
}

void SceneManager::EndFrame() {
    if (_loads.empty()) return;
    // The copy keeps op valid after it is erased from _loads and while scene code run by the
    // switch queues further loads.
    auto loads = _loads;
    for (auto& op : loads) {
        if (op->_framesLeft > 0) {
            --op->_framesLeft;
            // With FramesToLoad at 3, three calls give 0.3, 0.6 and 0.9, and the fourth switches
            // if activation is allowed.
            const int total = std::max(1, FramesToLoad);
            // Exactly 0.9 once ready: callers compare against it.
            op->_progress = op->_framesLeft == 0 ? 0.9f : 0.9f * static_cast<float>(total - op->_framesLeft) / static_cast<float>(total);
            continue;
        }
        if (!op->AllowSceneActivation) continue;
        // One switch per frame; later loads wait their turn.
        std::erase(_loads, op);
        const Entry* entry = Find(op->_target);
        // Marked done before the switch, so the builder and Awake hooks already see a finished
        // operation.
        op->_progress = 1.0f;
        op->_done = true;
        if (entry) Switch(*entry);
        return;
    }
}

void SceneManager::UnloadAll() {
    _loads.clear();
    if (_active) _active->DestroyAll();
    _active.reset();
}

}  // namespace Engine
