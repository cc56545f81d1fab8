/*
 * Gives each distinct name the next free message number and remembers it for the life of the
 * process, under a lock.
 */
#include "framework/registered_messages.h"

#include <map>
#include <mutex>
#include <string>

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) return 0;
  std::wstring key(name);
  for (auto& c : key) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  static std::mutex lock;
  static std::map<std::wstring, UINT> numbers;
  std::lock_guard<std::mutex> hold(lock);
  auto it = numbers.find(key);
  if (it != numbers.end()) return it->second;
  // The last number given out is 0xC000 + 0x3FFE = 0xFFFE; after that, new names get 0.
  if (numbers.size() >= 0x3FFF) return 0;
  const UINT number = 0xC000 + static_cast<UINT>(numbers.size());
  numbers.emplace(key, number);
  return number;
}
