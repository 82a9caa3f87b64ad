#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, with world
// placement derived through the parent chain. UI objects also carry a RectTransform.
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

  private:
    GameObject& owner_;
};

// Layout of a UI object inside its parent's rectangle (reference canvas 1280 by 720 at the root).
struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
};

}  // namespace engine
