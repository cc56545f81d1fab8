// Code page 936 helpers of the pronunciation: UTF-16 to code page 936, and the punctuation that
// is left out when a text is looked up in the dictionary.
#pragma once

// WideCharToMultiByte(936) of src, terminator included when it fits dst (size bytes); false
// only when src or dst is null.
bool WideToGbk(const wchar_t* src, char* dst, int size);
// The two bytes at p are full-width punctuation of code page 936; false for null.
bool IsGbkPunctuation(const char* p);
// The byte at p is single-byte punctuation or the space; false for null.
bool IsAsciiPunctuation(const char* p);
