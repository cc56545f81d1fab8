#include "engine/resource_packs.h"

#include <zip.h>

#include <algorithm>
#include <system_error>

#include "engine/text_utf.h"

namespace {
// Larger than any file the game reads; a size above it is a damaged or hostile directory entry.
constexpr zip_uint64_t kMaxEntrySize = zip_uint64_t(1) << 30;
// An entry is read in steps of this size at most.
constexpr size_t kReadStep = size_t(1) << 16;

// Whether this libzip can decrypt the entry, told from its directory record: opening an entry
// whose encryption method it lacks fails and leaks inside libzip (1.7).
bool CanDecrypt(const zip_stat_t& st) {
  return !(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || zip_encryption_method_supported(st.encryption_method, 0);
}
}  // namespace

struct ResourcePacks::Pack {
  std::filesystem::path file;
  std::uintmax_t fileSize = 0;
  zip_t* archive = nullptr;
  std::map<std::string, zip_uint64_t> entries;  // folded name -> index
  ~Pack() {
    if (archive) zip_discard(archive);
  }
};

ResourcePacks::ResourcePacks() = default;
ResourcePacks::~ResourcePacks() { RemoveAll(); }

bool ResourcePacks::Attach(const std::filesystem::path& file, const std::string& password) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::error_code ec;
  for (const auto& pack : packs_) {
    if (std::filesystem::equivalent(pack->file, file, ec)) return true;
  }
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) return false;
  auto pack = std::make_unique<Pack>();
  pack->file = file;
  pack->fileSize = std::filesystem::file_size(file, ec);
  if (ec) pack->fileSize = 0;
  pack->archive = archive;
  if (zip_set_default_password(archive, password.empty() ? nullptr : password.c_str()) != 0) return false;

  zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) return false;
  bool checked = false;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    const char* name = zip_get_name(archive, i, ZIP_FL_ENC_GUESS);
    if (!name) return false;
    std::string folded = engine_text::FoldName(name);
    if (!folded.empty() && folded.back() == '/') continue;  // a folder entry holds no data
    // Opening an entry checks the password; a pack locked with another one fails here. Each
    // opening derives the entry's key anew (a thousand rounds of HMAC-SHA1, about 1.5 ms), so
    // one entry answers for the pack; an entry that will not open later is passed over by Load.
    if (!checked) {
      zip_stat_t st;
      zip_stat_init(&st);
      if (zip_stat_index(archive, i, 0, &st) != 0 || !CanDecrypt(st)) return false;
      zip_file_t* entry = zip_fopen_index(archive, i, 0);
      if (!entry) return false;
      zip_fclose(entry);
      checked = true;
    }
    pack->entries.emplace(folded, i);  // the first entry of a name wins
  }
  packs_.push_back(std::move(pack));
  return true;
}

void ResourcePacks::Remove(const std::filesystem::path& file) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::error_code ec;
  for (auto it = packs_.begin(); it != packs_.end(); ++it) {
    if ((*it)->file == file || std::filesystem::equivalent((*it)->file, file, ec)) {
      packs_.erase(it);
      return;
    }
  }
}

void ResourcePacks::RemoveAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  packs_.clear();
}

std::optional<std::vector<std::uint8_t>> ResourcePacks::Load(const std::string& utf8Name) {
  std::string folded = engine_text::FoldName(utf8Name);
  while (folded.starts_with("./")) folded.erase(0, 2);
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& pack : packs_) {
    auto found = pack->entries.find(folded);
    if (found == pack->entries.end()) continue;
    zip_stat_t st;
    zip_stat_init(&st);
    // An entry that cannot be read leaves the search to the later packs and the disk.
    if (zip_stat_index(pack->archive, found->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > kMaxEntrySize || !CanDecrypt(st)) {
      continue;
    }
    zip_file_t* entry = zip_fopen_index(pack->archive, found->second, 0);
    if (!entry) continue;
    // The size in the directory is a claim: the buffer starts no larger than the pack file and
    // grows only with the data that the entry really gives, so a damaged directory costs no
    // more than the pack holds. Reading stops at the claimed size or at the entry's real end.
    const size_t claimed = static_cast<size_t>(st.size);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(std::min<std::uintmax_t>(claimed, pack->fileSize)));
    size_t done = 0;
    bool ok = true;
    while (done < claimed) {
      const size_t step = std::min(kReadStep, claimed - done);
      bytes.resize(done + step);
      zip_int64_t n = zip_fread(entry, bytes.data() + done, step);
      if (n <= 0) {
        ok = false;
        break;
      }
      done += static_cast<size_t>(n);
      bytes.resize(done);
    }
    // Reading on to the end lets the archive check the entry's checksum.
    std::uint8_t extra;
    if (ok && zip_fread(entry, &extra, 1) != 0) ok = false;
    zip_fclose(entry);
    if (ok) return bytes;
  }
  return std::nullopt;
}
