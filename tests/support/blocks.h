#pragma once
// The template blocks in order, and the captions of the windows that hold
// them, for the tests.
#include "editor/TemplateBlocks.h"

namespace config {

// All blocks in the order they appear in the configuration text.
inline constexpr Block AllBlocks[] = {Block::Form4, Block::Form6, Block::Form7, Block::Form8, Block::Form9};

inline const char* BlockCaption(Block which)
{
    switch (which) {
    case Block::Form4: return Form4Caption;
    case Block::Form6: return Form6Caption;
    case Block::Form7: return Form7Caption;
    case Block::Form8: return Form8Caption;
    case Block::Form9: return Form9Caption;
    }
    return "";
}

} // namespace config
