#pragma once
// A body on the screen plane made of the Collider2Ds on its object and its descendants. Dynamic
// bodies move by velocity, forces and gravity (gravityScale, 0 by default) and are written back to
// the transform (x and y) after each step; kinematic and static ones follow their transform. Moving
// the transform teleports the body; its angle always follows the transform's z rotation. Box2D moves
// a body at most 2 units a step (100 units/s at 50 steps/s); screen units are pixels, so fast UI
// motion belongs on the transform.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"

namespace engine {

class Collider2D;
template <class C, class B>
class BodySpace;

// How a Rigidbody2D moves: by the solver, by its transform, or not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

template <>
struct EnumTraits<RigidbodyType2D> {
    static constexpr std::array<std::pair<std::string_view, RigidbodyType2D>, 3> entries{
        {{"Dynamic", RigidbodyType2D::Dynamic},
         {"Kinematic", RigidbodyType2D::Kinematic},
         {"Static", RigidbodyType2D::Static}}};
};

// How Rigidbody2D::AddForce reads its vector.
enum class ForceMode2D {
    Force,    // applied over the next step
    Impulse,  // a velocity change of impulse / mass at once
};

// A screen-plane body component (see the file comment).
class Rigidbody2D : public Component {
  public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 0;
    float mass = 1;
    float drag = 0;

    ~Rigidbody2D() override;

    // Velocity in units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Dynamic bodies only.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `position` over the next step.
    void MovePosition(Vector2 position);

    // The body is in the world while it is active; its colliders move onto it and back off.
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody2D>& t);

  private:
    friend class BodySpace<Collider2D, Rigidbody2D>;
    BodySpace<Collider2D, Rigidbody2D>* space_ = nullptr;
    std::uint32_t slot_ = 0;
};

}  // namespace engine
