// The named hardware keys that the Keypad page offers as check boxes. Every
// other code (arrows, page keys, the numeric pad) is a custom key.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

struct CVirtualKeyCode {
    CVirtualKeyCode(std::string name, uint8_t keyCode) : Name(std::move(name)), KeyCode(keyCode) {}

    std::string Name;
    uint8_t KeyCode; // the Windows virtual-key code
};

// Empties the table and appends the ninety keys in the order shown, so that
// a page built again still lists each key once.
void BuildStandardKeyTable(std::vector<CVirtualKeyCode>& table);

// The first row whose key code is code, -1 without one; a code outside
// 0-255 never matches.
int FindStandardKey(const std::vector<CVirtualKeyCode>& table, int32_t code);
