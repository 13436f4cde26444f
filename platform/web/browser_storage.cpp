// SPDX-License-Identifier: MIT
#include "platform/web/browser_storage.h"

#include <emscripten/emscripten.h>

#include <fstream>
#include <sstream>
#include <string>

namespace toydeck::platform {

namespace {

// clang-format off
EM_JS(char*, storage_read, (const char* key), {
  let value = null;
  try { value = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
  if (value === null) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});
// setItem throws when storage is full or denied; the write is then dropped and the caller is not
// told.
EM_JS(void, storage_write, (const char* key, const char* value), {
  try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); } catch (e) {}
});
// clang-format on

std::string key_of(const std::filesystem::path& file) {
  // The whole path is part of the key, so restoring finds only what was kept under the same path.
  return "toydeck:" + file.string();
}

}  // namespace

// With nothing stored, a file already there is left as it is. The text was allocated by
// storage_read and is freed here.
void restore_from_browser_storage(const std::filesystem::path& file) {
  char* text = storage_read(key_of(file).c_str());
  if (!text) return;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream(file, std::ios::binary) << text;
  std::free(text);
}

// A file that cannot be opened leaves the stored copy untouched.
void keep_in_browser_storage(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  storage_write(key_of(file).c_str(), text.str().c_str());
}

}  // namespace toydeck::platform
