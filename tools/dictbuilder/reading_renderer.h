// Renders readings in numbered pinyin ("xue2", "yin2 hang2") with espeak-ng's Mandarin voice that
// reads pinyin, as one utterance so that the voice applies its tone sandhi across the syllables.
#pragma once

#include <string>
#include <vector>

class ReadingRenderer {
 public:
  ReadingRenderer() = default;
  ~ReadingRenderer();
  ReadingRenderer(const ReadingRenderer&) = delete;
  ReadingRenderer& operator=(const ReadingRenderer&) = delete;

  // Starts espeak-ng with its installed data; false with a message when it cannot. espeak-ng
  // keeps global state: one renderer per process.
  bool Start(std::string& error);
  // The syllables spoken as one utterance, as 16-bit mono samples at SampleRate(), the silence
  // around them trimmed and the level brought to that of every other recording; false when
  // nothing was rendered.
  bool Render(const std::vector<std::string>& syllables, std::vector<short>& samples);
  int SampleRate() const { return m_sampleRate; }

 private:
  bool m_started = false;
  int m_sampleRate = 0;
};
