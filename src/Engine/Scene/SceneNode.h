/*
 * Holds a tree of named nodes in which each node owns its children and components through
 * unique_ptr, while the links to the parent and the scene are plain pointers. Component lookups
 * walk this tree down through _children or up through _parent, and pass over components marked
 * destroyed, since those can stay in the lists until the end of the frame. Local position,
 * rotation and scale are the stored values; no world value is kept in the node, so those are
 * worked out on request.
 */
#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;

// A node of the scene hierarchy: name, active flag, parent and ordered children, a transform and components.
class SceneNode final : public Object {
public:
    SceneNode(Scene& scene, std::string name);
    ~SceneNode() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene& GetScene() const { return *_scene; }

    // Activity
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Hierarchy
    SceneNode* Parent() const { return _parent; }
    // Moves this node under newParent (nullptr: a root of the scene), last among its siblings.
    void SetParent(SceneNode* newParent, bool keepWorldTransform = false);
    std::size_t ChildCount() const { return _children.size(); }
    // at() throws std::out_of_range for an index outside 0 to ChildCount() - 1.
    SceneNode& Child(std::size_t index) const { return *_children.at(index); }
    const std::vector<std::unique_ptr<SceneNode>>& Children() const { return _children; }
    SceneNode& CreateChild(std::string name);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by path of names ("Panel/Button"); nullptr when missing.
    SceneNode* Find(std::string_view path) const;
    bool IsChildOf(const SceneNode& ancestor) const;

    // Transform (local values are relative to the parent)
    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) { _localPosition = p; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& r) { _localRotation = r; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) { _localScale = s; }
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 LossyScale() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }

    // Components
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        // The reference is taken before ownership moves to Attach; moving a unique_ptr leaves the
        // object where it is, so the reference still points at it.
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // The first match in list order wins, and dynamic_cast also accepts a component derived from
    // T.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Depth first, this node before its children. By default an inactive node ends the search for
    // its whole branch, while GetComponentsInChildren includes inactive nodes unless told
    // otherwise.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts at this node itself, then climbs to the root; active state is not looked at.
        for (const SceneNode* n = this; n; n = n->_parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    // Appends to out without clearing it, so results of several calls can be gathered in one
    // vector.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = true) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // Unlike the lookups above, this list can still hold components already marked destroyed.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class Component;
    friend void Destroy(SceneNode&);

    void Attach(std::unique_ptr<Component> component);
    // A root has no parent to switch it off, so it counts as having an active one.
    bool ParentActive() const { return _parent ? _parent->_activeInHierarchy : true; }
    void RefreshActivation(bool parentActive);
    void MarkTreeDestroyed();
    std::unique_ptr<SceneNode> DetachFromParent();

    Scene* _scene;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _building = false;  // a template being built: inactive until injected
    SceneNode* _parent = nullptr;
    std::vector<std::unique_ptr<SceneNode>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    glm::vec3 _localPosition{0.0f};
    // The identity rotation: glm takes w first, so this is w = 1 and x, y, z = 0.
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
};

// Destruction takes effect at the end of the frame; references compare equal to none at once.
void Destroy(SceneNode& node);
void Destroy(Component& component);
inline void Destroy(SceneNode* node) {
    if (node) Destroy(*node);
}

}  // namespace Engine
