// CString: a string of UTF-16 code units (one per wchar_t), as the dialog classes use it.
#pragma once

#include <string>

#include "win32/windows.h"

class CString {
 public:
  CString() = default;
  CString(LPCWSTR text) : text_(text ? text : L"") {}  // NOLINT: converts like the original
  CString(LPCWSTR text, int count);
  CString(wchar_t ch, int repeat = 1) : text_(repeat > 0 ? static_cast<std::size_t>(repeat) : 0, ch) {}
  CString(const std::wstring& text) : text_(text) {}  // NOLINT

  CString& operator=(LPCWSTR text) {
    text_ = text ? text : L"";
    return *this;
  }
  CString& operator=(wchar_t ch) {
    text_.assign(1, ch);
    return *this;
  }

  operator LPCWSTR() const { return text_.c_str(); }  // NOLINT
  LPCWSTR GetString() const { return text_.c_str(); }
  const std::wstring& str() const { return text_; }

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  wchar_t GetAt(int index) const;
  void SetAt(int index, wchar_t ch);
  wchar_t operator[](int index) const { return GetAt(index); }

  // Out-of-range counts and positions are clamped to the string, as with the original.
  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;

  // -1 when not found.
  int Find(wchar_t ch, int start = 0) const;
  int Find(LPCWSTR sub, int start = 0) const;
  int ReverseFind(wchar_t ch) const;

  int Compare(LPCWSTR other) const;
  int CompareNoCase(LPCWSTR other) const;

  CString& operator+=(const CString& other) {
    text_ += other.text_;
    return *this;
  }
  CString& operator+=(LPCWSTR other) {
    if (other) text_ += other;
    return *this;
  }
  CString& operator+=(wchar_t ch) {
    text_ += ch;
    return *this;
  }
  void Append(LPCWSTR other) { *this += other; }

  CString& TrimLeft();
  CString& TrimRight();
  CString& Trim() { return TrimRight().TrimLeft(); }
  CString& MakeLower();
  CString& MakeUpper();

  // printf-style formatting with the Windows meaning of the conversions in wide strings:
  // %s and %c take wide strings and characters, %S and %C narrow ones.
  void Format(LPCWSTR format, ...);
  void AppendFormat(LPCWSTR format, ...);

  // A writable buffer of at least `minLength` characters plus a terminator; ReleaseBuffer
  // takes the text up to its terminator (or `newLength` characters) back into the string.
  LPWSTR GetBuffer(int minLength = 0);
  LPWSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  friend CString operator+(const CString& a, const CString& b) { return CString(a.text_ + b.text_); }
  friend CString operator+(const CString& a, LPCWSTR b) { return CString(a.text_ + (b ? b : L"")); }
  friend CString operator+(LPCWSTR a, const CString& b) { return CString((a ? a : L"") + b.text_); }
  friend CString operator+(const CString& a, wchar_t b) { return CString(a.text_ + b); }
  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
  friend bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return a.text_ != b.text_; }
  friend bool operator!=(const CString& a, LPCWSTR b) { return a.Compare(b) != 0; }
  friend bool operator<(const CString& a, const CString& b) { return a.text_ < b.text_; }

 private:
  std::wstring text_;
};

using CStringW = CString;
