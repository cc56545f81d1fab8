// The desktop's default web browser, as a Windows command line for the registry.
#pragma once

#include <string>

namespace win32_internal {

// The Exec line of the default browser's desktop entry, written as a Windows command line
// with the URL placeholder as "%1" in double quotes; xdg-open "%1" when no browser is set up.
// Looked up anew at every call, from the XDG folders of the environment.
std::string DefaultBrowserCommand();

}  // namespace win32_internal
