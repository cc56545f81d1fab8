// What the engine's tests share: a scratch program folder, files written into it, and packs made
// with libzip.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/hge.h"

namespace engine_test {

// A fresh folder that stands for the program's folder while the object lives.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

// A ZIP archive whose entries are encrypted with AES-256 and the password (none when empty).
bool MakePack(const std::filesystem::path& file, const std::string& password,
              const std::vector<std::pair<std::string, std::string>>& entries);

// One second or less of 16-bit mono sound, as a WAV file and as an Ogg Vorbis file.
std::string MakeWav(int milliseconds, int rate = 22050);
std::string MakeOgg(int milliseconds, int rate = 22050);

// A PNG of the given pixels (0xAARRGGBB).
std::string MakePng(int width, int height, const std::vector<std::uint32_t>& argb);
std::string MakeJpeg(int width, int height, const std::vector<std::uint32_t>& argb);

// The engine with its reference, released at the end of the scope.
struct EngineRef {
  HGE* hge = hgeCreate(HGE_VERSION);
  ~EngineRef() {
    if (hge) hge->Release();
  }
  HGE* operator->() const { return hge; }
};

}  // namespace engine_test
