/*
 * Keeps a tree of nodes in which each parent list owns its nodes through unique_ptr, and a null
 * parent stands for the scene's own list. Activation flows down: a change at one node is
 * recomputed for its whole subtree. World transforms flow the other way, worked out from the
 * parents on each call with nothing cached. Changes to the tree's structure are reported to the
 * scene through TreeChanged.
 */
#include "Engine/Scene/SceneNode.h"

#include "Engine/Scene/Scene.h"

#include <algorithm>

namespace Engine {

SceneNode::SceneNode(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) { ++scene._nodeCount; }

// Clearing by hand fixes the order: children go before this node's components, whatever order the
// members are declared in. The scene must still exist, as each node lowers its count.
SceneNode::~SceneNode() {
    --_scene->_nodeCount;
    _children.clear();
    _components.clear();
}

void SceneNode::SetActive(bool active) {
    // A destroyed node only stores the flag; its components hear nothing more.
    if (IsDestroyed() || _activeSelf == active) {
        _activeSelf = active;
        return;
    }
    _activeSelf = active;
    RefreshActivation(ParentActive());
}

void SceneNode::RefreshActivation(bool parentActive) {
    const bool now = parentActive && _activeSelf && !_building && !IsDestroyed();
    const bool changed = now != _activeInHierarchy;
    _activeInHierarchy = now;
    // Until the scene is activated, _activeInHierarchy is kept up to date but components are told
    // false.
    const bool live = now && _scene->_activated;
    // A live node passes the call on even when its own state did not change, so
    // HandleActivation(true) can reach a component more than once.
    if (changed || live) {
        // Snapshot: a hook may add components.
        const std::size_t count = _components.size();
        for (std::size_t i = 0; i < count && i < _components.size(); ++i) _components[i]->HandleActivation(live);
    }
    const std::size_t childCount = _children.size();
    for (std::size_t i = 0; i < childCount && i < _children.size(); ++i) _children[i]->RefreshActivation(now);
}

// Takes ownership. The node pointer is set before registration, and activation comes last, when
// the component is already in the list.
void SceneNode::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_node = this;
    _components.push_back(std::move(component));
    _scene->TreeChanged();
    _scene->Register(raw);
    if (_activeInHierarchy && _scene->_activated) raw->HandleActivation(true);
}

// Hands ownership to the caller, or null if the node is not in its parent's list. _parent stays as
// it was, which SetSiblingIndex relies on to find the same list again.
std::unique_ptr<SceneNode> SceneNode::DetachFromParent() {
    auto& siblings = _scene->SiblingsOf(_parent);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    auto owned = std::move(*it);
    siblings.erase(it);
    _scene->TreeChanged();
    return owned;
}

void SceneNode::SetParent(SceneNode* newParent, bool keepWorldTransform) {
    if (IsDestroyed() || newParent == _parent) return;
    for (SceneNode* p = newParent; p; p = p->_parent)
        if (p == this) return;  // no cycles
    // Read before the move, because both go through _parent. Scale is not carried over, so the
    // world size may change under a scaled parent.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    auto owned = DetachFromParent();
    if (!owned) return;
    _parent = newParent;
    _scene->SiblingsOf(newParent).push_back(std::move(owned));
    _scene->TreeChanged();
    if (keepWorldTransform) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    RefreshActivation(ParentActive());
}

SceneNode& SceneNode::CreateChild(std::string name) { return _scene->CreateNode(std::move(name), this); }

int SceneNode::SiblingIndex() const {
    auto& siblings = _scene->SiblingsOf(_parent);
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneNode::SetSiblingIndex(int index) {
    auto owned = DetachFromParent();
    if (!owned) return;
    auto& siblings = _scene->SiblingsOf(_parent);
    // The node is already out of the list, so the size is one less: among three siblings, index 3
    // becomes 2, the last place. SetAsLastSibling depends on this.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(owned));
    _scene->TreeChanged();
}

void SceneNode::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(_scene->SiblingsOf(_parent).size())); }

// Matches one name per level. If the first child named "Arm" has no "Hand", "Arm/Hand" goes on to
// the next child named "Arm".
SceneNode* SceneNode::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& child : _children) {
        if (child->IsDestroyed() || child->_name != head) continue;
        if (slash == std::string_view::npos) return child.get();
        if (auto* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool SceneNode::IsChildOf(const SceneNode& ancestor) const {
    for (SceneNode* p = _parent; p; p = p->_parent)
        if (p == &ancestor) return true;
    return false;
}

glm::mat4 SceneNode::LocalToWorld() const {
    // Applied right to left: scale, then rotation, then translation.
    glm::mat4 local =
        glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
    return _parent ? _parent->LocalToWorld() * local : local;
}

glm::vec3 SceneNode::Position() const {
    if (!_parent) return _localPosition;
    return glm::vec3(_parent->LocalToWorld() * glm::vec4(_localPosition, 1.0f));
}

void SceneNode::SetPosition(const glm::vec3& world) {
    _localPosition = _parent ? glm::vec3(_parent->WorldToLocal() * glm::vec4(world, 1.0f)) : world;
}

glm::quat SceneNode::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

// Rotation() is parent * local, so the parent's inverse must stand on the left.
void SceneNode::SetRotation(const glm::quat& world) { _localRotation = _parent ? glm::inverse(_parent->Rotation()) * world : world; }

// A product per axis that ignores rotation: 2 under a parent of 3 gives 6.
glm::vec3 SceneNode::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

void SceneNode::MarkTreeDestroyed() {
    if (IsDestroyed()) return;
    MarkDestroyed();
    for (auto& c : _components) {
        c->MarkDestroyed();
        c->StopAllRoutines();
    }
    for (auto& child : _children) child->MarkTreeDestroyed();
}

// The whole subtree is marked at once, but only its top node is queued; the check keeps a second
// call from queuing it again.
void Destroy(SceneNode& node) {
    if (node.IsDestroyed()) return;
    node.MarkTreeDestroyed();
    node.GetScene().QueueDestroy(&node);
}

void Destroy(Component& component) {
    if (component.IsDestroyed()) return;
    component.MarkDestroyed();
    component.StopAllRoutines();
    component.GetScene().QueueDestroy(&component);
}

}  // namespace Engine
