#pragma once
// An engine service owned by the runtime (physics, store, web, audio, ...) with the frame steps it
// takes part in. Modules live in their own libraries; core only knows this interface.
namespace engine {

enum class FramePhase {
    PhysicsStep,  // step 3, after every FixedUpdate: step the world, then dispatch triggers
    Input,        // step 4, after the host's input was taken
    BeforeTasks,  // step 6, before timed tasks resume: complete finished operations
    EndOfFrame,   // step 9, after deferred destructions
};

class RuntimeModule {
  public:
    virtual ~RuntimeModule() = default;
    virtual void OnFrame(FramePhase /*phase*/) {}
    // Runs before scenes are torn down at shutdown.
    virtual void OnShutdown() {}
};

}  // namespace engine
