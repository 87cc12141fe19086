#pragma once
// The few game-object calls every screen makes, null-safe: before start-up has made the
// game object, and in tests without one, they do nothing.
#include <string>

class cPlayerBase;

void ShowScreen(const std::string& windowName, int mode);
void ChangeScreenTo(const std::string& to, const std::string& from);
int ScreenWindowMode();
void ShowMessageBox(int flags, const std::string& text, const std::string& command);
// The current player, or null.
cPlayerBase* CurrentPlayer();
// The locale text of a key.
std::string Text(const std::string& key);
// Lowers the application's pause counter by 1, never below 0.
void LowerPause();
