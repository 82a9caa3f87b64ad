#pragma once
// Runs a headless script against a booted host, one command at a time, advancing frames through the
// frame driver. The first command that cannot be done ends the run with a message naming its line.
#include <optional>
#include <string>

#include "app/FrameDriver.h"
#include "app/GameHost.h"
#include "app/HeadlessScript.h"
#include "packages/character/CharacterInput.h"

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
    std::optional<std::string> Do(const script::WaitOnline& cmd);
    std::optional<std::string> Do(const script::ExpectPrefs& cmd);
    std::optional<std::string> Do(const script::Click& cmd);
    std::optional<std::string> Do(const script::DialogReply& cmd);
    std::optional<std::string> Do(const script::SetReachability& cmd);
    std::optional<std::string> Do(const script::AdClose& cmd);
    std::optional<std::string> Do(const script::ExpectBanners& cmd);
    std::optional<std::string> Do(const script::Slide& cmd);
    std::optional<std::string> Do(const script::SetToggle& cmd);
    std::optional<std::string> Do(const script::WaitScreen& cmd);
    std::optional<std::string> Do(const script::ExpectScreen& cmd);
    std::optional<std::string> Do(const script::ExpectText& cmd);
    std::optional<std::string> Do(const script::ExpectActive& cmd);
    std::optional<std::string> Do(const script::InputMove& cmd);
    std::optional<std::string> Do(const script::InputInteract& cmd);
    std::optional<std::string> Do(const script::InputFire& cmd);
    std::optional<std::string> Do(const script::KeyPress& cmd);
    std::optional<std::string> Do(const script::Goto& cmd);
    std::optional<std::string> Do(const script::Screenshot& cmd);
    std::optional<std::string> Do(const script::DrawListDump& cmd);
    double RealTime();
    // GameManager's active state by name, or why there is none.
    std::optional<std::string> ScreenName(std::string& name) const;
    // Runs one frame with the player's input taken from `input` instead of the engine input.
    std::optional<std::string> StepPlayer(const pkg::character::CharacterInput& input);

    GameHost& host_;
    FrameDriver& driver_;
};

}  // namespace app
