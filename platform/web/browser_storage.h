// SPDX-License-Identifier: MIT
#pragma once
// The settings file kept in the browser's storage (localStorage, under one key per file): put
// back into the program's file system before the settings are read, and saved after each write.
#include <filesystem>

namespace toydeck::platform {

void restore_from_browser_storage(const std::filesystem::path& file);
void keep_in_browser_storage(const std::filesystem::path& file);

}  // namespace toydeck::platform
