// The Keypad page's rules that need no window: how a shortcut text splits
// into its two columns and joins again, and which typed key codes count.
#pragma once

#include <stdint.h>

#include <string>

struct ShortcutColumns {
    std::string KeyCode;
    std::string Action;
};

// The key code is the text before the first comma, the action everything
// after it, commas included, so that a stored shortcut comes back whole.
ShortcutColumns SplitShortcut(const std::string& text);
std::string JoinShortcut(const std::string& keyCode, const std::string& action);

// A typed key code: decimal digits only (the prompt's digit filter stops
// typing, not pasting) with a value that fits the stored int32. False leaves
// code unchanged.
bool ParseTypedKeyCode(const char* text, int32_t& code);
