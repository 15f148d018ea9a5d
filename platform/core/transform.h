// Transform: local pose (position, rotation, scale) and the parent link of a scene object, with
// the world pose cached and recomputed only when something up the parent chain changed.
// Left-handed world; Euler angles in degrees applied z, then x, then y.
#pragma once

#include <cmath>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Transform final : public Component {
public:
    Transform();
    Transform(const Transform& other);

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalPosition(const Vec3& v) {
        localPosition_ = v;
        MarkWorldDirty();
    }
    void SetLocalRotation(const Quat& q) {
        // Rotations arriving here are nearly always unit already (tweens write one every
        // frame); renormalise only the ones that drifted.
        const float lengthSquared = glm::dot(q, q);
        localRotation_ = std::abs(lengthSquared - 1.0f) < 1e-6f ? q : glm::normalize(q);
        MarkWorldDirty();
    }
    void SetLocalScale(const Vec3& v) {
        localScale_ = v;
        MarkWorldDirty();
    }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    Vec3 position() const {
        RefreshWorld();
        return worldPosition_;
    }
    Quat rotation() const {
        RefreshWorld();
        return worldRotation_;
    }
    Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& v);
    void SetRotation(const Quat& q) {
        // World rotations are unit quaternions: the conjugate is the inverse.
        SetLocalRotation(parent_ != nullptr ? glm::conjugate(parent_->rotation()) * q : q);
    }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }

    const Mat4& localToWorldMatrix() const {
        RefreshWorld();
        return world_;
    }
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;

    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vec3& target, const Vec3& worldUp = math::kUp);

    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeps the world pose by default, recomputing the local pose under the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a direct child by name, or a descendant by a "a/b/c" path.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    // Set whenever the world pose changes; systems that cache world data clear it.
    bool hasChanged() const { return hasChanged_; }
    void SetHasChanged(bool value) { hasChanged_ = value; }

private:
    friend class Engine;
    void DetachFromParentForDestroy() { DetachFromParent(); }
    // Tweens write poses every frame, so the common case (already dirty, or no children) stays
    // inline; the walk over children is out of line.
    void MarkWorldDirty() {
        hasChanged_ = true;
        if (worldDirty_)
            return;
        worldDirty_ = true;
        if (!children_.empty())
            MarkChildrenDirty();
    }
    void MarkChildrenDirty();
    // Recomputes the cached world pose if something up the chain changed since.
    void RefreshWorld() const {
        if (worldDirty_)
            ComputeWorld();
    }
    void ComputeWorld() const;
    void DetachFromParent();

    // What a pose write touches (the pose, the parent, the flags) comes first, within the 64
    // bytes after the component's own: tweens write thousands of poses a frame, spread over
    // the heap. The children are only read by the first write after the world pose was
    // computed. No padding, so scene objects stay as small as they can.
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    bool hasChanged_ = true;
    mutable bool worldDirty_ = true;

    mutable Mat4 world_{1.0f};
    mutable Vec3 worldPosition_{0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    std::vector<Transform*> children_;
};

}  // namespace platform
