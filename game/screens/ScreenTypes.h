#pragma once
// Registration of the menu screens.
namespace engine {
class Runtime;
}  // namespace engine

// Adds the screen table to the runtime with the game's screens (each registering its controller),
// and registers the screens' other components.
void RegisterScreenTypes(engine::Runtime& runtime);
