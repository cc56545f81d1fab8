// Pack opening and entry loading through the engine: the input is attached as a resource pack
// with the game's pack password (HGE::Resource_AttachPack), and every entry that it names is
// loaded through HGE::Resource_Load.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text_utf.h"
#include "fuzz_scratch.h"
#include "pack_password.h"

namespace {

// The names in the archive's directory, as far as libzip reads it on its own.
std::vector<std::string> EntryNames(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> names;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (archive == nullptr) {
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return names;
  }
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count && names.size() < 64; ++i) {
    if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS)) names.emplace_back(name);
  }
  zip_discard(archive);
  zip_error_fini(&error);
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HGE* hge = fuzz::Engine();
  hge->Resource_RemoveAllPacks();
  fuzz::WriteFile("gameres/pack.dat", data, size);
  if (!hge->Resource_AttachPack(L"gameres\\pack.dat", kPackPassword)) return 0;

  for (const std::string& name : EntryNames(data, size)) {
    DWORD length = 0;
    void* bytes = hge->Resource_Load(engine_text::Utf8ToUtf16(name).c_str(), &length);
    fuzz::Check(bytes != nullptr || length == 0, "a size reported without data");
    if (bytes != nullptr && length > 0) {
      volatile std::uint8_t last = static_cast<const std::uint8_t*>(bytes)[length - 1];
      (void)last;
    }
    hge->Resource_Free(bytes);
  }
  hge->Resource_RemoveAllPacks();
  return 0;
}
