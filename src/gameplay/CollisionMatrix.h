#pragma once
// The game's one collision matrix: which physics layers may touch.

namespace game {

// Shots of one side never meet each other: hundreds of rounds in flight would otherwise pair
// up with every other round near them every step. Idempotent.
void ApplyCollisionMatrix();

}  // namespace game
