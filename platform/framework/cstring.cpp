/*
 * Implements the string on a std::wstring, whose size is the length the class reports. Positions
 * and counts are checked or clamped before they reach it, so bad ones give an empty or unchanged
 * result instead of an exception. Formatting first rewrites the conversions for the C library,
 * then prints into a growing buffer. Direct writing goes through GetBuffer or GetBufferSetLength
 * and must end with ReleaseBuffer, which sets the true length again.
 */
#include "framework/cstring.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// Turns a format with the Windows meanings of %s/%c/%S/%C in wide strings into one that
// the C library's wide formatting reads the same way (%ls/%lc for wide, %s/%c for narrow).
std::wstring PortableFormat(const wchar_t* format) {
  // For example, "%5s=%S" becomes "%5ls=%s": flags and width are copied, and only the conversion
  // letter is changed.
  std::wstring out;
  for (const wchar_t* p = format; *p; ++p) {
    out += *p;
    if (*p != L'%') continue;
    ++p;
    if (*p == L'%') {
      out += *p;
      continue;
    }
    // flags, width, precision
    while (*p && std::wcschr(L"-+ #0123456789.*", *p)) out += *p++;
    bool hasLength = false;
    // The test for the end comes first because wcschr also finds the terminating null, which would
    // carry the scan past the format.
    while (*p && std::wcschr(L"hlLqjzt", *p)) {
      out += *p++;
      hasLength = true;
    }
    // A format that ends inside a conversion must stop here, before the loop steps over the
    // terminator.
    if (!*p) break;
    switch (*p) {
      // A length the caller wrote already decides the width, so "%hs" and "%ls" pass unchanged.
      case L's': out += hasLength ? L"s" : L"ls"; break;
      case L'c': out += hasLength ? L"c" : L"lc"; break;
      case L'S': out += L"s"; break;
      case L'C': out += L"c"; break;
      default: out += *p; break;
    }
  }
  return out;
}

std::wstring FormatList(const wchar_t* format, va_list args) {
  if (!format) return std::wstring();
  std::wstring portable = PortableFormat(format);
  std::vector<wchar_t> buffer(256);
  for (;;) {
    // Printing uses up the argument list, so each attempt needs a fresh copy.
    va_list copy;
    va_copy(copy, args);
    int n = std::vswprintf(buffer.data(), buffer.size(), portable.c_str(), copy);
    va_end(copy);
    if (n >= 0 && static_cast<std::size_t>(n) < buffer.size()) return std::wstring(buffer.data(), static_cast<std::size_t>(n));
    // vswprintf reports -1 both for too small a buffer and for a bad conversion; grow up to a
    // limit, then give up with an empty result.
    if (buffer.size() >= (1u << 20)) return std::wstring();
    // The sizes tried are 256, 1024, 4096 and so on up to 1048576, which bounds the work for a
    // conversion that can never succeed.
    buffer.resize(buffer.size() * 4);
  }
}

}  // namespace

CString::CString(LPCWSTR text, int count) {
  // Copies exactly `count` characters without looking for a terminator, so the caller's text must
  // be at least that long.
  if (text && count > 0) text_.assign(text, static_cast<std::size_t>(count));
}

wchar_t CString::GetAt(int index) const {
  return index >= 0 && index < GetLength() ? text_[static_cast<std::size_t>(index)] : L'\0';
}

void CString::SetAt(int index, wchar_t ch) {
  if (index >= 0 && index < GetLength()) text_[static_cast<std::size_t>(index)] = ch;
}

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(text_.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(text_.substr(text_.size() - static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  first = std::clamp(first, 0, GetLength());
  // The count is limited to what remains after `first`: on "abcdef", Mid(4, 10) becomes position
  // 4, count 2 and gives "ef". The one-argument Mid relies on this when it passes the whole
  // length.
  count = std::clamp(count, 0, GetLength() - first);
  return CString(text_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

int CString::Find(wchar_t ch, int start) const {
  // A start equal to the length is allowed; an empty `sub` is found there.
  if (start < 0 || start > GetLength()) return -1;
  auto at = text_.find(ch, static_cast<std::size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCWSTR sub, int start) const {
  if (!sub || start < 0 || start > GetLength()) return -1;
  auto at = text_.find(sub, static_cast<std::size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const {
  auto at = text_.rfind(ch);
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Compare(LPCWSTR other) const { return text_.compare(other ? other : L""); }

int CString::CompareNoCase(LPCWSTR other) const {
  // Works on lowered copies, one character at a time, so neither string is changed; a null counts
  // as empty.
  std::wstring a = text_, b = other ? other : L"";
  for (auto& c : a) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  for (auto& c : b) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return a.compare(b);
}

CString& CString::TrimLeft() {
  std::size_t n = 0;
  while (n < text_.size() && std::iswspace(static_cast<wint_t>(text_[n]))) ++n;
  text_.erase(0, n);
  return *this;
}

CString& CString::TrimRight() {
  while (!text_.empty() && std::iswspace(static_cast<wint_t>(text_.back()))) text_.pop_back();
  return *this;
}

CString& CString::MakeLower() {
  for (auto& c : text_) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return *this;
}

CString& CString::MakeUpper() {
  for (auto& c : text_) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return *this;
}

void CString::Format(LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  // The result is complete before it replaces the text, so an argument may point into this same
  // string.
  text_ = FormatList(format, args);
  va_end(args);
}

void CString::AppendFormat(LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  text_ += FormatList(format, args);
  va_end(args);
}

// The buffer keeps one more character than asked, so the caller's terminator has its place.
LPWSTR CString::GetBuffer(int minLength) {
  // With 3 characters held, GetBuffer(10) makes the size 11, and GetLength reports 11 until
  // ReleaseBuffer. A smaller request leaves the text as it is.
  if (minLength >= GetLength()) text_.resize(static_cast<std::size_t>(minLength) + 1, L'\0');
  return text_.data();
}

LPWSTR CString::GetBufferSetLength(int length) {
  // The extra character is the terminator's place; it too counts in the length until
  // ReleaseBuffer.
  text_.resize(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  text_.back() = L'\0';
  return text_.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    // The string's own terminator bounds the search even when the caller wrote none.
    text_.resize(std::wcslen(text_.c_str()));
  } else {
    // Cuts but never lengthens beyond what the buffer held.
    text_.resize(std::min(static_cast<std::size_t>(newLength), text_.size()));
  }
}
