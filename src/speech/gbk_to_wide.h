// Code page 936 to UTF-16.
#pragma once

// Converts the zero-terminated code page 936 text src into dst without writing a terminator:
// the caller hands in a cleared buffer with room for one character per byte of src plus one.
// False when src or dst is null, true otherwise whatever the conversion gave.
bool GbkToWide(const char* src, wchar_t* dst);
