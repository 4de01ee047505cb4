#pragma once

#include <vector>

namespace assetpack {

// One block of the help picture, laid out from the top.
struct HelpBlock {
    enum class Kind { Title, Subtitle, Heading, Paragraph, Bullet, TableFigure };
    Kind kind;
    const char* text;  // Pango markup; unused for the figure
};

// The help texts, explaining the rules and every control (Japanese or English).
const std::vector<HelpBlock>& helpBlocks(bool japanese);

}  // namespace assetpack
