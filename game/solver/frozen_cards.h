#pragma once

#include <cstdint>

#include "game/solver/solver_position.h"

namespace klondike::solver {

// A proof that a position can never be won, found without searching: a set of column cards none
// of which can ever be the first of them to leave its place, so that the cards beneath them stay
// buried for good.
//
// Each card considered lies on at least one card and has only face-down cards beneath it, so it
// leaves its column alone (or heading its run): home, once every lower card of its suit is home;
// onto a card one rank up in the other colour, once that card tops a column; kings (which also
// need an empty column) are left out. While no card of the set has moved, every card beneath one
// of them stays where it is: not home and topping no column; and a card home whose own two
// column places are such cards (or a king home) stays home. A card all of whose ways out need
// such a card cannot move first; when that holds for every card of the set, none ever moves.
//
// Returns the cards beneath the set as a mask by card ID (bit `id`), 0 when there is no such set.
uint64_t frozenCards(const SolverPosition& p);

}  // namespace klondike::solver
