// resbuilder <assets dir> <stage dir> <resource copy dir> <program res dir>
//
// Makes every file that the game loads, packs them into the four encrypted resource packs of
// the staged program folder with "GameCfg.ini" beside them, keeps a plain copy of every file
// and a contact sheet of every picture for the tests and for people, a data pack of few-tile
// layouts for the end-to-end tests, and draws the program's icon and About logo.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>
#include <string>

#include "pack_password.h"
#include "resbuilder/audio_encoding.h"
#include "resbuilder/bitmap_font_builder.h"
#include "resbuilder/image_codec.h"
#include "resbuilder/layouts.h"
#include "resbuilder/pack_writer.h"
#include "resbuilder/particle_description.h"
#include "resbuilder/pictures.h"
#include "resbuilder/sound_synth.h"
#include "resbuilder/word_lists.h"

namespace fs = std::filesystem;
using namespace resbuilder;

namespace {

// Which pack holds what.
constexpr int kPicturePack = 1, kSoundPack = 2, kDataPack = 3, kWordPack = 4;

std::string PackPassword() {
  std::string narrow;
  for (const wchar_t* p = kPackPassword; *p; ++p) narrow.push_back(static_cast<char>(*p));
  return narrow;
}

int Build(const fs::path& assets, const fs::path& stage, const fs::path& copy_dir, const fs::path& res_dir) {
  auto started = std::chrono::steady_clock::now();
  ResourceSet set;

  // Music takes the longest: it is made and encoded beside everything else.
  std::vector<std::future<std::pair<std::string, Bytes>>> music;
  for (int n = 1; n <= 3; ++n) {
    music.push_back(std::async(std::launch::async, [n] {
      Sound s = SynthesiseMusic(n);
      return std::pair{s.name, EncodeOggVorbis(s.samples, kSampleRate, 0.3f)};
    }));
  }

  std::vector<Picture> pictures;
  for (auto* group : {+[] { return DrawTilePictures(); }, +[] { return DrawToolbarPictures(); },
                      +[] { return DrawPanelPictures(); }}) {
    for (auto& p : group()) pictures.push_back(std::move(p));
  }
  for (const auto& p : pictures) set.Add(p.name, kPicturePack, EncodePng(p.canvas->surface()));
  std::vector<Picture> backgrounds = DrawBackgrounds();
  for (const auto& p : backgrounds) set.Add(p.name, kPicturePack, EncodeJpeg(p.canvas->surface(), 90));

  std::vector<Picture> font_pages;
  const FontRequest fonts[] = {
      // Menu titles: gold to white over any of the four backgrounds, so with a dark rim.
      {"english.fnt", "english.png", "DejaVu Sans", true, 32, 2},
      // Counters, tooltips, "Timer" and the help page: black or bright colours, plain.
      {"yahei_english.fnt", "yahei_english.png", "WenQuanYi Micro Hei", false, 16, 0},
  };
  for (const auto& request : fonts) {
    BuiltFont font = BuildBitmapFont(request);
    set.Add(request.fnt_name, kDataPack, std::move(font.fnt));
    set.Add(request.page_name, kDataPack, EncodePng(font.page->surface()));
    font_pages.push_back({request.page_name, std::move(font.page), true});
  }

  set.Add("trail.psi", kDataPack, EncodeTrailDescription());
  BuildLayouts((assets / "layouts").string(), set, kDataPack);
  std::string ini = BuildWordLists((assets / "wordlists").string(), set, kWordPack);

  for (const auto& sound : SynthesiseEffects()) {
    bool wav = sound.name.size() > 4 && sound.name.compare(sound.name.size() - 4, 4, ".wav") == 0;
    set.Add(sound.name, kSoundPack, wav ? EncodeWav(sound.samples) : EncodeOggVorbis(sound.samples));
  }
  for (auto& piece : music) {
    auto [name, bytes] = piece.get();
    set.Add(name, kSoundPack, std::move(bytes));
  }

  // The plain copy: cleared first, so that it holds exactly this build's files.
  fs::path raw = copy_dir / "raw";
  fs::remove_all(raw);
  for (const auto& [name, file] : set.Files()) WriteFileAtomically((raw / name).string(), file.bytes);
  std::vector<const Picture*> sheet;
  for (const auto* group : {&pictures, &backgrounds, &font_pages}) {
    for (const auto& p : *group) sheet.push_back(&p);
  }
  WriteFileAtomically((copy_dir / "contact_sheet.png").string(), EncodePng(DrawContactSheet(sheet)->surface()));

  // The staged program folder.
  const Bytes ini_bytes(ini.begin(), ini.end());
  WriteFileAtomically((stage / "GameCfg.ini").string(), ini_bytes);
  WriteFileAtomically((raw / "GameCfg.ini").string(), ini_bytes);
  const std::string password = PackPassword();
  for (int pack = 1; pack <= 4; ++pack) {
    char name[32];
    std::snprintf(name, sizeof name, "verirozi_%03d.dat", pack);
    WritePack((stage / "gameres" / name).string(), set, pack, password);
  }

  // The data pack of the staged folder that the end-to-end tests play to the end: the same
  // files, with layouts of a few tiles.
  ResourceSet few_tiles;
  for (auto& [name, bytes] : FewTileLayouts()) few_tiles.Add(name, kDataPack, std::move(bytes));
  for (const auto& [name, file] : set.Files()) {
    if (file.pack == kDataPack && few_tiles.Files().count(name) == 0) few_tiles.Add(name, kDataPack, file.bytes);
  }
  WritePack((copy_dir / "few_tiles" / "verirozi_003.dat").string(), few_tiles, kDataPack, password);

  // The program's own pictures.
  for (int size : {16, 32, 48, 64}) {
    WriteFileAtomically((res_dir / ("zindelo_" + std::to_string(size) + ".png")).string(),
                        EncodePng(DrawProgramIcon(size)->surface()));
  }
  WriteFileAtomically((res_dir / "about_logo.png").string(), EncodePalettePng(DrawAboutLogo()->surface()));

  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  std::printf("resbuilder: %zu files in 4 packs, %.1f s\n", set.Files().size(), double(ms) / 1000.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: resbuilder <assets dir> <stage dir> <resource copy dir> <program res dir>\n");
    return 2;
  }
  try {
    return Build(argv[1], argv[2], argv[3], argv[4]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "resbuilder: %s\n", e.what());
    return 1;
  }
}
