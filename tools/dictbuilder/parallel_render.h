// Renders many readings side by side. espeak-ng keeps global state, so the work is shared out to
// worker processes, each with its own renderer, rather than to threads.
#pragma once

#include <string>
#include <vector>

// Renders each reading (its syllables) into an Ogg Vorbis file; results[i] stays empty for a
// reading that gave no sound. Uses up to `workers` processes and scratch files in the folder.
// False with a message when a worker cannot start or fails.
bool RenderInParallel(const std::vector<std::vector<std::string>>& readings, int workers,
                      const std::string& scratchFolder, std::vector<std::vector<unsigned char>>& results,
                      std::string& error);
