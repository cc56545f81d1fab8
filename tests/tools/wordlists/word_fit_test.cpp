// Every key and value of every word list fits inside its tile at its mode's font, drawn as the
// tile draws it with the game's glyph font.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "game/fonts/gfx_font.h"
#include "resbuilder/tile_text_fit.h"
#include "resbuilder/word_lists.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The tile text as the game holds it: the at signs of the source become line feeds.
std::wstring TileText(const std::u16string& s) {
  std::wstring out;
  for (char16_t c : s) out += c == u'@' ? L'\n' : static_cast<wchar_t>(c);
  return out;
}

// Where the glyphs of a text land on a tile, drawn as the tile draws it: the text's box (the
// font's GetTextSize) centred on the 60-pixel picture, each glyph's bitmap at its pen position.
std::vector<resbuilder::InkBox> InkOnTile(GfxFont& font, const std::wstring& text) {
  const SIZE size = font.GetTextSize(text.c_str());
  const int cx = static_cast<int>(size.cx), cy = static_cast<int>(size.cy);
  const float left = cx < resbuilder::kTileFace ? static_cast<float>((resbuilder::kTileFace - cx) / 2) : 0.0f;
  const float top = static_cast<float>((resbuilder::kTileFace - cy) / 2);
  std::vector<resbuilder::InkBox> ink;
  float penX = left, penY = top;
  for (wchar_t c : text) {
    if (c == L'\n') {
      penX = left;
      penY += font.GetLineSpacing() + font.GetFontSize();
      continue;
    }
    const unsigned int index = font.EnsureGlyph(c);
    if (index >= static_cast<unsigned int>(GfxFont::kGlyphCount)) {
      ADD_FAILURE() << "no glyph record";
      continue;
    }
    const GfxGlyph& g = font.m_Glyphs[index];
    if (g.fWidth > 0 && g.fHeight > 0) {
      const float x = penX - g.fOffsetX, y = penY - g.fOffsetY;
      ink.push_back({x, y, x + g.fWidth, y + g.fHeight});
    }
    const wchar_t one[2] = {c, 0};
    penX += font.GetCharSpacing() + static_cast<float>(font.GetTextSize(one).cx);
  }
  return ink;
}

class WordFit : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    hge_ = hgeCreate(HGE_VERSION);
    ASSERT_NE(hge_, nullptr);
    hge_->System_SetStateBool(HGE_USESOUND, false);
    hge_->System_SetStateInt(HGE_SCREENWIDTH, 64);
    hge_->System_SetStateInt(HGE_SCREENHEIGHT, 64);
    ASSERT_TRUE(hge_->System_Initiate());
  }
  void TearDown() override {
    if (hge_ != nullptr) {
      hge_->System_Shutdown();
      hge_->Release();
    }
  }
  HGE* hge_ = nullptr;
};

// Every entry of the nine lists, with the fonts that the game makes for its mode: keys 26 and
// values 18 pixels in PinYin, keys 22 and values 14 pixels in the other modes, all bold.
TEST_F(WordFit, EveryKeyAndValueFitsItsTileWithTheGlyphFont) {
  for (const auto& mode : resbuilder::kWordListModes) {
    const bool pinyin = mode.mode == 1;
    GfxFont keyFont(L"SimSun", pinyin ? 26 : 22, TRUE, FALSE, FALSE);
    GfxFont valueFont(L"SimSun", pinyin ? 18 : 14, TRUE, FALSE, FALSE);
    for (const char* level : resbuilder::kLevelNames) {
      const std::string name = std::string(mode.source) + "_" + level + ".txt";
      const std::string path = std::string(ZINDELO_ASSETS_DIR) + "/wordlists/" + name;
      const auto lines = resbuilder::ParseWordSource(ReadFile(path), name);
      ASSERT_FALSE(lines.empty()) << name;
      int n = 0;
      for (const auto& line : lines) {
        ++n;
        for (const auto& [text, font] : {std::pair{line.key, &keyFont}, std::pair{line.value, &valueFont}}) {
          const std::wstring tile = TileText(text);
          const std::string why = resbuilder::TileTextMisfit(tile, static_cast<int>(font->GetFontSize()));
          const std::string inkWhy = resbuilder::InkMisfit(InkOnTile(*font, tile));
          EXPECT_TRUE(why.empty() && inkWhy.empty())
              << name << ":" << n << ": \"" << resbuilder::Utf16ToUtf8(text) << "\": " << why << (why.empty() ? "" : "; ") << inkWhy;
        }
      }
    }
  }
}

}  // namespace
