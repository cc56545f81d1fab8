// The one test of a pair that can really be matched.
#pragma once

#include "board/link_path.h"

class CLinkGame;

// A linkable pair of the link finder whose two end cells both still have a tile in the GUI,
// and whose tiles carry the same word and different kinds (the key side and the value side).
bool IsTruePair(const CLinkGame& game, const LinkPath& path);
