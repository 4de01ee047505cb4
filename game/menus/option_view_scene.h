// Options screen (spec Part 7.1). Work in progress by the menus helper.
#pragma once
namespace klondike {
class OptionViewScene;
}  // namespace klondike
