// The read-only registry: the few keys of HKEY_CLASSES_ROOT that programs ask for here.
#include <cwctype>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "win32/default_browser.h"
#include "win32/win_base.h"
#include "win32/win_registry.h"
#include "win32/win_shell.h"

namespace {

// An open key: the root it belongs to and its path below it, in lower case, '\' between parts.
struct OpenKey {
  // One of the three predefined roots, never another opened key: RegOpenKeyExW copies the parent's
  // root.
  HKEY root;
  std::wstring path;
};

std::mutex g_keysMutex;
// The handles now open, guarded by g_keysMutex. A handle is an OpenKey pointer, and it is looked
// up here before it is dereferenced, so an unknown value is refused without touching its memory.
std::set<OpenKey*>& Keys() {
  static auto* keys = new std::set<OpenKey*>;
  return *keys;
}

bool IsRoot(HKEY key) {
  return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE;
}

constexpr const wchar_t* kClassKeys[] = {L".htm", L"htmlfile", L"htmlfile\\shell", L"htmlfile\\shell\\open",
                                         L"htmlfile\\shell\\open\\command"};

// An empty path is the root itself, which exists for all three roots. The comparison is exact and
// relies on JoinPath having lowered the case.
bool KeyExists(HKEY root, const std::wstring& path) {
  if (path.empty()) return true;
  if (root != HKEY_CLASSES_ROOT) return false;
  for (const wchar_t* key : kClassKeys) {
    if (path == key) return true;
  }
  return false;
}

// The value is found by path at each query and not stored in the key. A key can exist without one:
// "htmlfile\\shell" opens, but querying it gives ERROR_FILE_NOT_FOUND.
std::optional<std::wstring> DefaultValue(HKEY root, const std::wstring& path) {
  if (root != HKEY_CLASSES_ROOT) return std::nullopt;
  if (path == L".htm") return std::wstring(L"htmlfile");
  if (path == L"htmlfile\\shell\\open\\command") {
    std::string command = win32_internal::DefaultBrowserCommand();
    int units = MultiByteToWideChar(CP_UTF8, 0, command.c_str(), -1, nullptr, 0);
    if (units <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, command.c_str(), -1, wide.data(), units);
    wide.resize(static_cast<std::size_t>(units - 1));
    return wide;
  }
  return std::nullopt;
}

// The path of `subKey` below `base`: lower case, without the separators at its ends; nullopt
// for an empty part ("a\\\\b").
std::optional<std::wstring> JoinPath(const std::wstring& base, LPCWSTR subKey) {
  std::wstring sub = subKey != nullptr ? subKey : L"";
  while (!sub.empty() && sub.back() == L'\\') sub.pop_back();
  // A null, empty or all-separator subkey means the base key itself.
  if (sub.empty()) return base;
  if (sub.front() == L'\\' || sub.find(L"\\\\") != std::wstring::npos) return std::nullopt;
  for (wchar_t& c : sub) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  // For example, base "htmlfile" with "Shell\\Open\\" gives "htmlfile\\shell\\open".
  return base.empty() ? sub : base + L"\\" + sub;
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM desired, PHKEY result) {
  if (result == nullptr) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  constexpr REGSAM kReadOnly = KEY_READ | KEY_WOW64_64KEY | KEY_WOW64_32KEY;
  // Any right beyond reading is refused before the key is even looked up. The two WOW64 view flags
  // are accepted but select nothing.
  if ((desired & ~kReadOnly) != 0) return static_cast<LSTATUS>(ERROR_ACCESS_DENIED);
  std::lock_guard lock(g_keysMutex);
  HKEY root = key;
  std::wstring base;
  if (!IsRoot(key)) {
    auto* open = reinterpret_cast<OpenKey*>(key);
    if (Keys().count(open) == 0) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
    root = open->root;
    base = open->path;
  }
  std::optional<std::wstring> path = JoinPath(base, subKey);
  if (!path || !KeyExists(root, *path)) return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
  // Each open makes its own object, even for a path already open or for a root opened with an
  // empty subkey, so each result needs its own RegCloseKey.
  auto* opened = new OpenKey{root, *path};
  Keys().insert(opened);
  *result = reinterpret_cast<HKEY>(opened);
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data != nullptr && size == nullptr) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  HKEY root = key;
  std::wstring path;
  {
    // Root and path are copied under the lock, because another thread may close the key and delete
    // its OpenKey once the lock is released.
    std::lock_guard lock(g_keysMutex);
    if (!IsRoot(key)) {
      auto* open = reinterpret_cast<OpenKey*>(key);
      if (Keys().count(open) == 0) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
      root = open->root;
      path = open->path;
    }
  }
  // Only the unnamed default value can be read.
  if (valueName != nullptr && valueName[0] != L'\0') return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
  std::optional<std::wstring> value = DefaultValue(root, path);
  if (!value) return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
  if (type != nullptr) *type = REG_SZ;
  // Size in bytes, terminator included: "htmlfile" needs 9 * sizeof(wchar_t).
  auto needed = static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t));
  // With neither buffer nor size, the call only tells that the value exists and what its type is.
  if (size == nullptr) return static_cast<LSTATUS>(ERROR_SUCCESS);
  if (data == nullptr) {
    *size = needed;
    return static_cast<LSTATUS>(ERROR_SUCCESS);
  }
  // Nothing is written to `data` when it is too small; the caller learns the needed size and can
  // call again.
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  auto* out = reinterpret_cast<wchar_t*>(data);
  value->copy(out, value->size());
  out[value->size()] = L'\0';
  *size = needed;
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

LSTATUS RegCloseKey(HKEY key) {
  // Predefined roots are not in Keys(), so closing one succeeds and changes nothing.
  if (IsRoot(key)) return static_cast<LSTATUS>(ERROR_SUCCESS);
  std::lock_guard lock(g_keysMutex);
  auto* open = reinterpret_cast<OpenKey*>(key);
  // Erasing first decides who may delete: when two threads close the same handle, only one finds
  // it in the set.
  if (Keys().erase(open) == 0) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  delete open;
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}
