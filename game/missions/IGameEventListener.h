#pragma once
// Receiver of named game events: told once per logged event of a name it is registered under.
namespace Quellmar::MissionSystem {

class IGameEventListener {
  public:
    virtual ~IGameEventListener() = default;
    // One event arrived; a listener that must know which registers under one name only.
    virtual void RegisterEvent() = 0;
};

}  // namespace Quellmar::MissionSystem
