// Help screen (spec Part 7.2). Work in progress by the menus helper.
#pragma once
namespace klondike {
class HelpViewScene;
}  // namespace klondike
