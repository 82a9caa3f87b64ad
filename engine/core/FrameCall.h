#pragma once
// The per-frame calls the runtime makes to components. It makes each only to the components whose
// class overrides it, so a crowd of objects whose components mostly never update costs nothing to
// walk.
#include <cstddef>
#include <cstdint>

namespace engine {

enum class FrameCall : std::uint8_t { Update, FixedUpdate, LateUpdate };
constexpr std::size_t kFrameCalls = 3;

}  // namespace engine
