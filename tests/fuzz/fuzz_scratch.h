// What the fuzz targets share: a folder of this process that stands for the program's folder,
// into which a target writes the input as the file that the reader under test opens, and the
// engine that reads it from there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/hge.h"

namespace fuzz {

// The scratch folder, made on first use below $TMPDIR (else /dev/shm) and removed when the process ends
// normally. The engine takes it as the program's folder.
const std::filesystem::path& Folder();

// Writes the bytes as the file of that relative name in the scratch folder; the path written.
std::filesystem::path WriteFile(const std::string& relative, const std::uint8_t* data, std::size_t size);

// The engine object of the process, started headless: no window, no sound output, a small back
// buffer to draw into between Gfx_BeginScene and Gfx_EndScene. Taken once and kept for the run.
HGE* Engine();

// Ends the process with a message when a reader breaks one of its own promises; libFuzzer
// reports it as a crash and keeps the input.
[[noreturn]] void Fail(const char* what);
inline void Check(bool condition, const char* what) {
  if (!condition) Fail(what);
}

}  // namespace fuzz
