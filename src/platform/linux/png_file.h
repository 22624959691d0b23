#pragma once
// Picture files of the screen: the 640x350 picture of the shown page, exactly as the window
// would show it, written as a PNG file on the host.
#include <string>

#include "platform/ega/ega_screen.h"

namespace platform {

// Writes the shown page to hostPath. On failure returns false and says why in error.
bool SavePng(const ega::EgaScreen& screen, const std::string& hostPath, std::string& error);

}  // namespace platform
