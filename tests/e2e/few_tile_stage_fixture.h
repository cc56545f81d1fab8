// A copy of the staged program folder whose board layouts hold a few tiles each, so that a test
// can play a board to its end: the resource builder's few-tile data pack, whose every layout
// fills resbuilder::kFewTileCorner (the corner tile first, then its two neighbours) and has one,
// three or five tiles more elsewhere.
#pragma once

#include <string>

#include "player_session_fixture.h"
#include "resbuilder/layouts.h"

// Makes the folder afresh beside the test (the program and its data as links to the staged
// files, the data pack replaced) and gives its path; empty with the reason in *why on failure.
std::string StageFewTileFolder(std::string* why);
