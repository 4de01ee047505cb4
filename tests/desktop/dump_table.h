#pragma once

#include "tests/desktop/scripted_session.h"
#include "tests/support/model/move.h"
#include "tests/support/model/player.h"
#include "tests/support/model/table.h"

namespace klondike::desktop::scripted {

using model::Card;
using model::kColumnCount;
using model::kDeckSize;
using model::kFoundationCount;
using model::Move;
using model::Pile;
using model::PileRef;
using model::Table;

// The table as `dump` shows it: every pile with its cards' IDs, faces, resting places and lights.
Table readTable(const Json& dump);

}  // namespace klondike::desktop::scripted
