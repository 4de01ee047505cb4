/*
 * Serves a fixed table of keyboard shortcuts, whole or searched by key name. The search returns a
 * pointer into that static table, so callers never free it and it stays valid while the program
 * runs.
 */
#include "engine/key_shortcuts.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

constexpr KeyShortcut kShortcuts[] = {
    {"Ctrl+Z", KeyCode::Undo, "Undo: take back the last move"},
    {"Ctrl+N", KeyCode::NewGame, "New Game: deal again (through the Game menu)"},
    {"Ctrl+R", KeyCode::Retry, "Retry: the same deal again (through the Game menu)"},
    {"H", KeyCode::Hint, "Hint: light up every card that can move"},
    {"F1", KeyCode::Help, "Help: the rules and the controls"},
    {"Ctrl+,", KeyCode::Options, "Options: the options screen"},
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // Both ends are passed, so names of different length never match: "F" does not find "F1".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // std::tolower is undefined for negative values, which a plain char may hold.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::span<const KeyShortcut> keyShortcuts() {
    return kShortcuts;
}

const KeyShortcut* findKeyShortcut(std::string_view keys) {
    for (const KeyShortcut& shortcut : kShortcuts) {
        if (sameIgnoringCase(shortcut.keys, keys)) {
            return &shortcut;
        }
    }
    return nullptr;
}

}  // namespace engine
