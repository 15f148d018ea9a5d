// Transform: local pose, parent links and the cached world pose. A change marks the subtree
// dirty; a node is only ever clean when its whole parent chain is clean, so marking can stop
// at the first node that is already dirty.
#include "platform/core/transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {

Transform::Transform() = default;
// Copies the local pose but not the parent or child links: a copied parent_ would name a parent
// whose children_ does not list this node.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::MarkChildrenDirty() {
    for (Transform* c : children_) c->MarkWorldDirty();
}

namespace {
// parent * local for two poses (their last rows 0 0 0 1). The full product's terms that meet
// the zero row add nothing, so leaving them out gives every sum bit for bit as it was.
Mat4 AffineProduct(const Mat4& parent, const Mat4& local) {
    Mat4 out;
    for (int c = 0; c < 3; ++c)
        out[c] = parent[0] * local[c][0] + parent[1] * local[c][1] + parent[2] * local[c][2];
    // The translation column has a last element of 1, so the parent's own translation is added
    // once here, while the three axis columns leave it out.
    out[3] =
        parent[0] * local[3][0] + parent[1] * local[3][1] + parent[2] * local[3][2] + parent[3];
    return out;
}
}  // namespace

// Refills the cached world matrix, rotation and position together. Asking the parent for its
// matrix brings the chain above up to date first, which keeps the rule that a clean node has clean
// ancestors.
void Transform::ComputeWorld() const {
    // T * R * S written out: rotation columns scaled, translation in the last column.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    Mat4 local(Vec4(r[0] * localScale_.x, 0.0f), Vec4(r[1] * localScale_.y, 0.0f),
               Vec4(r[2] * localScale_.z, 0.0f), Vec4(localPosition_, 1.0f));
    if (parent_ != nullptr) {
        world_ = AffineProduct(parent_->localToWorldMatrix(), local);
        // Rotation is carried separately because the matrix columns also hold scale. Normalizing
        // stops rounding errors from building up down a deep chain.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldPosition_ = Vec3(world_[3]);
    worldDirty_ = false;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

// Multiplies scales axis by axis up the chain and ignores rotations: a parent of (2, 1, 1) and a
// child of (3, 1, 1) give (6, 1, 1).
Vec3 Transform::lossyScale() const {
    return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

// Only the local position is stored, so a world position is first brought into the parent's space.
void Transform::SetPosition(const Vec3& v) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(v) : v);
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}
// Uses rotation alone, so scale and translation have no effect and the length is kept.
Vec3 Transform::TransformDirection(const Vec3& d) const {
    return rotation() * d;
}
Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
    return glm::inverse(rotation()) * d;
}

// A local delta is turned by this node's rotation but not scaled: facing 90 degrees about y, (0,
// 0, 1) moves the node by (1, 0, 0) in the world.
void Transform::Translate(const Vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    const Quat r = math::Euler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // node's own axes.
        SetRotation(r * rotation());
    } else {
        SetLocalRotation(localRotation_ * r);
    }
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 d = target - position();
    // A target at almost the same position gives no usable direction, so the rotation is left
    // alone.
    if (glm::length(d) > 1e-6f)
        SetRotation(math::LookRotation(d, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return t;
}

// A node counts as a child of itself, so the assert in SetParent also catches parenting a node to
// itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor)
            return true;
    }
    return false;
}

// Only unlinks; the pose and the dirty marks are left to the caller.
void Transform::DetachFromParent() {
    if (parent_ == nullptr)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    assert((parent == nullptr || !parent->IsChildOf(this)) && "SetParent would make a cycle");
    // Read before the links change, since all three are worked out through parent_ and would
    // otherwise use the new parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr)
        parent_->children_.push_back(this);
    // When false, the local values stay as they are and the node takes up that same pose under its
    // new parent.
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ =
            parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // Divides out the new parent's scale: world 6 under a parent of 2 gives local 3. An axis
        // where the parent's scale is 0 keeps the world value, avoiding a division by zero.
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    worldDirty_ = false;  // force the subtree walk below
    MarkWorldDirty();
    // Told last, once the links and pose are final. The object can be null, so it is tested first.
    GameObject* object = gameObject();
    if (object != nullptr)
        object->OnParentChanged();
}

// Searches direct children for the first name, then recurses with the rest. When several children
// share a name, each is tried until one holds the remaining path. Inactive children match too.
Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name() == head) {
            if (slash == std::string_view::npos)
                return c;
            if (Transform* found = c->Find(path.substr(slash + 1)))
                return found;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr)
        return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts positions after this node has been taken out: in a, b, c, moving a to 2 gives
// b, c, a. Values out of range are clamped to the ends.
void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr)
        return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The full count is one past the last slot once this node is removed, and the clamp brings it
    // back to the end.
    if (parent_ != nullptr)
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace platform
