#pragma once
// The run fields (mode, stage, run flags) live in GameData; this older name stays for callers
// written before they moved there.
#include "profile/static/GameData.h"

namespace game {
using GameRunData = GameData;
}
