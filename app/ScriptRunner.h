#pragma once
// Runs a headless script against a booted host, one command at a time, advancing frames through the
// frame driver. The first command that cannot be done ends the run with a message naming its line.
#include <optional>
#include <string>

#include "app/FrameDriver.h"
#include "app/GameHost.h"
#include "app/HeadlessScript.h"

namespace app {

class ScriptRunner {
  public:
    ScriptRunner(GameHost& host, FrameDriver& driver) : host_(host), driver_(driver) {}

    // Runs every command in order. On the first failure returns "FILE:LINE: COMMAND: why".
    std::optional<std::string> Run(const script::Script& script);

  private:
    // Each returns why the command could not be done, or nothing when it was.
    std::optional<std::string> Do(const script::Frames& cmd);
    std::optional<std::string> Do(const script::Wait& cmd);
    std::optional<std::string> Do(const script::WaitScene& cmd);
    std::optional<std::string> Do(const script::ExpectPrefs& cmd);
    std::optional<std::string> Do(const script::Click& cmd);
    std::optional<std::string> Do(const script::DialogReply& cmd);
    std::optional<std::string> Do(const script::SetReachability& cmd);
    std::optional<std::string> Do(const script::AdClose& cmd);
    double RealTime();

    GameHost& host_;
    FrameDriver& driver_;
};

}  // namespace app
