// The pictures the game loads: their sizes and the places inside them that the game cuts out.

#include <gtest/gtest.h>
#include <SDL_image.h>
#include <jpeglib.h>

#include <cmath>
#include <csetjmp>

#include "built_files_fixture.h"

using namespace resbuilder_test;

namespace {

struct Size {
  const char* name;
  int width, height;
};

double Luminance(const Pixel& p) { return (0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b) / 255.0; }

// Width and height from a JPEG's header, or -1 when it is not a JPEG.
std::pair<int, int> JpegSize(const Bytes& bytes) {
  jpeg_decompress_struct cinfo{};
  struct Error {
    jpeg_error_mgr mgr;
    jmp_buf jump;
  } err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = [](j_common_ptr c) { longjmp(reinterpret_cast<Error*>(c->err)->jump, 1); };
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return {-1, -1};
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  std::pair<int, int> size{int(cinfo.image_width), int(cinfo.image_height)};
  jpeg_destroy_decompress(&cinfo);
  return size;
}

}  // namespace

TEST(Pictures, EveryPictureHasTheSizeOfTheSpotItIsDrawnIn) {
  const Size sizes[] = {
      {"VorrelElement.png", 60, 600}, {"Sel.png", 60, 60},         {"Start.png", 100, 34},
      {"pause.png", 100, 34},         {"hint.png", 100, 34},       {"reset.png", 100, 34},
      {"back.png", 32, 32},           {"timebar_bg.png", 35, 16},  {"music.png", 64, 32},
      {"audio_volume_muted.png", 64, 32}, {"Lose.png", 191, 232},  {"win.png", 174, 233},
      {"game_pause.png", 197, 197},   {"particles.png", 128, 128},
  };
  for (const auto& s : sizes) {
    Surface png = DecodePng(ReadRaw(s.name));
    ASSERT_TRUE(png) << s.name << " is not a PNG";
    EXPECT_EQ(cairo_image_surface_get_width(png.get()), s.width) << s.name;
    EXPECT_EQ(cairo_image_surface_get_height(png.get()), s.height) << s.name;
  }
  // The help pictures stand side by side at x 60 and 350 from y 240 on a 890 x 570 screen.
  for (const char* name : {"select.png", "select_py.png"}) {
    Surface png = DecodePng(ReadRaw(name));
    ASSERT_TRUE(png) << name;
    EXPECT_LE(cairo_image_surface_get_width(png.get()), 285) << name;
    EXPECT_LE(cairo_image_surface_get_height(png.get()), 570 - 240 - 10) << name;
  }
  for (int n = 1; n <= 4; ++n) {
    std::string name = "gameback_" + std::to_string(n) + ".jpg";
    EXPECT_EQ(JpegSize(ReadRaw(name)), (std::pair{890, 570})) << name;
  }
}

TEST(Pictures, TileFacesAreLightAndDistinctOneUnderTheOther) {
  Surface atlas = DecodePng(ReadRaw("VorrelElement.png"));
  ASSERT_TRUE(atlas);
  std::vector<Pixel> faces;
  for (int k = 0; k < 10; ++k) {
    // The middle of face k, where the text goes: opaque and light, so that black text reads.
    Pixel p = PixelAt(atlas.get(), 30, 60 * k + 32);
    EXPECT_EQ(p.a, 255) << "face " << k;
    EXPECT_GT(Luminance(p), 0.7) << "face " << k;
    // The corners between the faces stay clear.
    EXPECT_EQ(PixelAt(atlas.get(), 0, 60 * k).a, 0) << "face " << k;
    faces.push_back(p);
  }
  for (int i = 0; i < 10; ++i) {
    for (int j = i + 1; j < 10; ++j) {
      double d = std::sqrt(std::pow(faces[i].r - faces[j].r, 2) + std::pow(faces[i].g - faces[j].g, 2) +
                           std::pow(faces[i].b - faces[j].b, 2));
      EXPECT_GT(d, 40) << "faces " << i << " and " << j << " look alike";
    }
  }
}

TEST(Pictures, SelectionFrameIsClearInsideAndParticleSitsInItsCell) {
  Surface sel = DecodePng(ReadRaw("Sel.png"));
  ASSERT_TRUE(sel);
  EXPECT_EQ(PixelAt(sel.get(), 30, 30).a, 0);
  EXPECT_EQ(PixelAt(sel.get(), 15, 30).a, 0);
  EXPECT_GT(PixelAt(sel.get(), 4, 30).a, 200) << "the frame's left edge";
  EXPECT_GT(PixelAt(sel.get(), 30, 55).a, 200) << "the frame's bottom edge";

  Surface particles = DecodePng(ReadRaw("particles.png"));
  ASSERT_TRUE(particles);
  EXPECT_GT(PixelAt(particles.get(), 48, 48).a, 200) << "the particle's centre";
  EXPECT_EQ(PixelAt(particles.get(), 33, 33).a, 0) << "a soft, round edge";
  for (auto [x, y] : std::initializer_list<std::pair<int, int>>{{16, 16}, {80, 48}, {48, 80}, {100, 100}}) {
    EXPECT_EQ(PixelAt(particles.get(), x, y).a, 0) << "outside the cell at " << x << ", " << y;
  }
}

TEST(Pictures, TimeBarPiecesAreWhereTheGameCutsThem) {
  Surface bar = DecodePng(ReadRaw("timebar_bg.png"));
  ASSERT_TRUE(bar);
  // The fill (12-15) and the empty piece (19-22) are stretched sideways: every column of a
  // piece is the same, and the two pieces differ.
  for (int y = 0; y < 16; ++y) {
    for (int x : {13, 14, 15}) {
      Pixel a = PixelAt(bar.get(), 12, y), b = PixelAt(bar.get(), x, y);
      EXPECT_TRUE(a.a == b.a && a.r == b.r && a.g == b.g && a.b == b.b) << "fill column " << x << " row " << y;
    }
    for (int x : {20, 21, 22}) {
      Pixel a = PixelAt(bar.get(), 19, y), b = PixelAt(bar.get(), x, y);
      EXPECT_TRUE(a.a == b.a && a.r == b.r && a.g == b.g && a.b == b.b) << "empty column " << x << " row " << y;
    }
  }
  Pixel fill = PixelAt(bar.get(), 13, 8), empty = PixelAt(bar.get(), 20, 8);
  EXPECT_EQ(fill.a, 255);
  EXPECT_EQ(empty.a, 255);
  EXPECT_GT(std::abs(fill.g - empty.g) + std::abs(fill.r - empty.r), 60);
  // Caps reach their outer and inner edges: 0-10 and 24-34.
  EXPECT_EQ(PixelAt(bar.get(), 10, 8).a, 255);
  EXPECT_EQ(PixelAt(bar.get(), 24, 8).a, 255);
  EXPECT_GT(PixelAt(bar.get(), 1, 8).a, 0);
  EXPECT_GT(PixelAt(bar.get(), 33, 8).a, 0);
}

TEST(Pictures, SwitchesShowOnAtTheLeftAndOffAtTheRight) {
  for (const char* name : {"music.png", "audio_volume_muted.png"}) {
    Surface s = DecodePng(ReadRaw(name));
    ASSERT_TRUE(s) << name;
    int differ = 0, drawn_left = 0, drawn_right = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        Pixel l = PixelAt(s.get(), x, y), r = PixelAt(s.get(), x + 32, y);
        drawn_left += l.a > 0;
        drawn_right += r.a > 0;
        differ += std::abs(l.r - r.r) + std::abs(l.g - r.g) + std::abs(l.b - r.b) > 60;
      }
    }
    EXPECT_GT(drawn_left, 400) << name;
    EXPECT_GT(drawn_right, 400) << name;
    EXPECT_GT(differ, 100) << name << ": the two frames look alike";
  }
}

TEST(Pictures, ToolbarButtonsLeaveALightPlaceForTheCounter) {
  // The counter is drawn in black at x + 13, y + 8, about 16 pixels high.
  for (const char* name : {"hint.png", "reset.png"}) {
    Surface s = DecodePng(ReadRaw(name));
    ASSERT_TRUE(s) << name;
    for (auto [x, y] : std::initializer_list<std::pair<int, int>>{{16, 12}, {24, 16}, {18, 21}}) {
      Pixel p = PixelAt(s.get(), x, y);
      EXPECT_EQ(p.a, 255) << name << " at " << x << ", " << y;
      EXPECT_GT(Luminance(p), 0.75) << name << " at " << x << ", " << y;
    }
  }
}

TEST(Pictures, ProgramIconAndAboutLogo) {
  for (int size : {16, 32, 48, 64}) {
    Surface icon = DecodePng(resbuilder::ReadWholeFile(ProgramResPath("zindelo_" + std::to_string(size) + ".png")));
    ASSERT_TRUE(icon) << size;
    EXPECT_EQ(cairo_image_surface_get_width(icon.get()), size);
    EXPECT_EQ(cairo_image_surface_get_height(icon.get()), size);
    EXPECT_EQ(PixelAt(icon.get(), size / 2, size / 2).a, 255);
  }
  Bytes logo = resbuilder::ReadWholeFile(ProgramResPath("about_logo.png"));
  Surface s = DecodePng(logo);
  ASSERT_TRUE(s);
  EXPECT_EQ(cairo_image_surface_get_width(s.get()), 210);
  EXPECT_EQ(cairo_image_surface_get_height(s.get()), 60);
  // IHDR: bit depth 8 and colour type 3, a palette picture.
  ASSERT_GT(logo.size(), 26u);
  EXPECT_EQ(logo[24], 8);
  EXPECT_EQ(logo[25], 3);
}

TEST(Pictures, BackgroundsAreLightWhereTheBlackTextsGo) {
  // "Timer" at (10, 13) and the time bar and toolbar above y 44 are drawn on every background,
  // and so are the toolbar's black tooltips, from y 44 on where no tile covers them.
  for (int n = 1; n <= 4; ++n) {
    std::string name = "gameback_" + std::to_string(n) + ".jpg";
    Bytes b = ReadRaw(name);
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(b.data(), int(b.size())), 1);
    ASSERT_NE(loaded, nullptr) << name;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    auto lum = [&](int x, int y) {
      std::uint32_t p = static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
      return Luminance({255, int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)});
    };
    for (int x : {10, 300, 600, 880}) {
      EXPECT_GT(lum(x, 20), 0.75) << name << " behind the toolbar at x " << x;
      EXPECT_GT(lum(x, 52), 0.5) << name << " behind the tooltips at x " << x;
    }
    SDL_FreeSurface(s);
  }
}
