// Renders toned pinyin syllables with espeak-ng's Mandarin voice that reads Latin text as pinyin.
#pragma once

#include <string>
#include <vector>

class SyllableRenderer {
 public:
  SyllableRenderer() = default;
  ~SyllableRenderer();
  SyllableRenderer(const SyllableRenderer&) = delete;
  SyllableRenderer& operator=(const SyllableRenderer&) = delete;

  // Starts espeak-ng with its installed data; false with a message when it cannot.
  bool Start(std::string& error);
  // The syllable ("xue2") as a complete 16-bit mono WAV file; false when nothing was rendered.
  bool Render(const std::string& syllable, std::vector<unsigned char>& wav);

 private:
  bool m_started = false;
  int m_sampleRate = 0;
};

// A WAV file of 16-bit mono samples.
std::vector<unsigned char> MakeWav(const std::vector<short>& samples, int sampleRate);
