#pragma once
// The soldier's animation tracks: 0 whole body, 1 actions laid over it, 2 aim pose, 3 the
// look-down pose in the air.

namespace game::devaz_tracks {
constexpr int kTrackBody = 0;
constexpr int kTrackAction = 1;
constexpr int kTrackAim = 2;
constexpr int kTrackLookDown = 3;
}  // namespace game::devaz_tracks
