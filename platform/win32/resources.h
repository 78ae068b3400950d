// Images by the window layer's resource paths: ":/prefix/name.png" is the Win32 resource
// PREFIX_NAME of the program (an ICON or BITMAP compiled by windres from the same image); any
// other path is a file (.ico or .bmp).
#pragma once

#include "platform/win32/windows_headers.h"

#include <string>

namespace orv {

// The resource name of a ":/" path ("" for a file path).
std::wstring ResourceName(const std::string& path);

// The icon at `size` pixels square (the nearest the image has), or nullptr.
HICON LoadIconImage(const std::string& path, int size);
// The bitmap, or nullptr.
HBITMAP LoadBitmapImage(const std::string& path);

}  // namespace orv
