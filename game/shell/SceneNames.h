#pragma once
// The scenes the game loads by name; levels and the loading scene go by build index.
inline constexpr const char* kMenuScene = "MainMenu";
inline constexpr const char* kGameOverScene = "GameOver";
