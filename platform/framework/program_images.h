// Pictures of the program's own resources: PNG decoding, icons registered from PNG images, and
// icons drawn onto a device context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win32/windows.h"

// Decodes a PNG (any colour type, palette included) into 0xAARRGGBB pixels row by row; false
// for data that is not a picture.
bool DecodePng(const void* data, std::size_t size, std::vector<std::uint32_t>& argb, int& width, int& height);
// Adds the PNG picture as one image of the icon group `name`; false when it cannot be decoded.
bool RegisterIconPng(LPCWSTR name, const void* png, std::size_t size);
// Draws the icon's 32-pixel image (or the nearest) with its top left corner at (x, y), blended
// by its alpha; FALSE for a bad context or icon.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
