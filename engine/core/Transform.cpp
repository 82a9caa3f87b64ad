/*
 * Derives world placement by recursing through the parents on each call; nothing is cached, so a
 * changed ancestor shows at once. The setters convert a world value into the parent's space and
 * store only the local one.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * localRotation).Normalized() : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = parent();
    localRotation = p ? (p->rotation().Inverse() * world).Normalized() : world;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: unrotated, with scale 2 and position (1, 0, 0), the point (3,
    // 0, 0) becomes (7, 0, 0).
    Vector3 world = localPosition + localRotation * Vector3::Scale(localScale, local);
    const Transform* p = parent();
    return p ? p->TransformPoint(world) : world;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    // Undoes those steps in reverse, ancestors first: 7 - 1 = 6, then 6 / 2 = 3.
    Vector3 v = localRotation.Inverse() * (inParent - localPosition);
    // An axis of zero scale yields 0, not infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(v.x, localScale.x), safeDiv(v.y, localScale.y), safeDiv(v.z, localScale.z)};
}

}  // namespace engine
