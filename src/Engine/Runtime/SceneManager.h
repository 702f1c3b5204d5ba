#pragma once
#include "Engine/Scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A background scene load. Progress stops at 0.9 while activation is held back.
class SceneLoadOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation = true;

private:
    friend class SceneManager;
    int _target = -1;
    int _framesLeft = 0;
    float _progress = 0.0f;
    bool _done = false;
};

// Scenes are builder functions registered under a build index and a name.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    void Register(int buildIndex, std::string name, Builder build);
    bool Has(std::string_view name) const { return IndexOf(name) >= 0; }

    // Replaces the active scene now (between frames).
    Scene* Load(std::string_view name);
    Scene* Load(int buildIndex);
    // Loads over a few frames; the switch happens at the end of a frame once allowed.
    std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadAsync(int buildIndex);

    Scene* Active() const { return _active.get(); }
    // A bare scene for tests and tools, replacing the active one.
    Scene& CreateEmpty(std::string name = "Untitled");

    // End-of-frame work: advance loads, switch scenes.
    void EndFrame();
    void UnloadAll();

    int FramesToLoad = 3;

private:
    struct Entry {
        int BuildIndex;
        std::string Name;
        Builder Build;
    };
    int IndexOf(std::string_view name) const;
    const Entry* Find(int buildIndex) const;
    Scene* Switch(const Entry& entry);

    std::vector<Entry> _entries;
    std::unique_ptr<Scene> _active;
    std::vector<std::shared_ptr<SceneLoadOperation>> _loads;
};

}  // namespace Engine
