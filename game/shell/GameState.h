#pragma once
// One screen of the menu's state machine. GameManager calls Init on entry, Exit on leaving, and
// Update / FixedUpdate each frame and physics step while the state is active.
class GameState {
  public:
    virtual ~GameState() = default;
    virtual void Init() = 0;
    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;
    // Part of the interface; the state machine never calls it.
    virtual void SlowUpdate() = 0;
    // Part of the interface; the state machine never calls it.
    virtual void LateUpdate() = 0;
    virtual void Exit() = 0;
};
