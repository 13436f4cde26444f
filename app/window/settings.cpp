// SPDX-License-Identifier: MIT
#include "app/window/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/content/user_dirs.h"
#include "engine/regular_file.h"
#include "engine/scene_file/1_read_yaml.h"
#include "engine/scene_file/yaml_writer.h"

namespace toydeck::app {
namespace {

namespace fs = std::filesystem;

// Where saving writes: the file itself, or the target of the link the file is.
fs::path written_path(const fs::path& file) {
  std::error_code ec;
  fs::path at = file;
  for (int links = 0; links < 40 && fs::is_symlink(at, ec); ++links) {
    fs::path target = fs::read_symlink(at, ec);
    if (ec) break;
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return at;
}

// Whether `line` sets the top-level name `key` (written as `key_text`, how the writer writes it).
bool sets_name(std::string_view line, std::string_view key_text) {
  if (!line.starts_with(key_text)) return false;
  std::string_view rest = line.substr(key_text.size());
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return rest.starts_with(':') && (rest.size() == 1 || rest[1] == ' ' || rest[1] == '\t');
}

// Where the line starting at `at` ends, and where the next one starts. A line break is what
// YAML reads as one: LF, CR LF, or a CR alone (a file from an old editor).
struct LineEnd {
  std::size_t end, next;
};
LineEnd line_end(std::string_view text, std::size_t at) {
  const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
  if (end == text.size()) return {end, end};
  return {end, end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1)};
}

// `text` with `name: value`: the top-level line that sets `name` rewritten in place (a block
// below it, if it held one, replaced too), else the line added at the end.
std::string with_value(std::string text, const std::string& name, const std::string& value) {
  std::string line = scene_file::yaml_mapping_text({{name, value}});  // "key: value\n"
  const std::string key_text = line.substr(0, line.rfind(": ", line.find('\n')));
  for (std::size_t at = 0; at < text.size();) {
    const LineEnd here = line_end(text, at);
    if (sets_name(std::string_view(text).substr(at, here.end - at), key_text)) {
      // What was below it, indented, belonged to it.
      LineEnd block = here;
      while (block.next < text.size()) {
        const LineEnd below = line_end(text, block.next);
        const std::string_view row =
            std::string_view(text).substr(block.next, below.end - block.next);
        if (row.empty() || (row.front() != ' ' && row.front() != '\t')) break;
        block = below;
      }
      line.pop_back();
      text.replace(at, block.end - at, line);  // its line break kept as the file wrote it
      return text;
    }
    at = here.next;
  }
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += '\n';
  return text + line;
}

std::string reason() {
  return std::strerror(errno);
}

// Writes `text` to a new file beside `target` (created afresh: never through a link, never over
// another file) with `target`'s permissions, then renames it over `target`. "" or the reason.
std::string replace_file(const fs::path& target, const std::string& text) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) return "cannot make the folder " + target.parent_path().string() + ": " + ec.message();
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"));
  int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return "cannot write in " + target.parent_path().string() + ": " + reason();
  const fs::path temporary = pattern;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0)
    ::fchmod(fd, old.st_mode & 07777);
  else
    ::fchmod(fd, 0644);
  std::string failed;
  for (std::size_t done = 0; failed.empty() && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      failed = reason();
    else
      done += static_cast<std::size_t>(n);
  }
  if (failed.empty() && ::fsync(fd) != 0) failed = reason();
  if (::close(fd) != 0 && failed.empty()) failed = reason();
  if (failed.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) failed = reason();
  if (!failed.empty()) {
    ::unlink(temporary.c_str());
    return "cannot write " + target.string() + ": " + failed;
  }
  return "";
}

}  // namespace

fs::path Settings::default_file() {
  const fs::path folder = config_home();
  return folder.empty() ? fs::path() : folder / "settings.yaml";
}

Settings Settings::load(const fs::path& file, std::string& problem) {
  Settings s;
  s.file_ = file;
  if (file.empty()) {
    s.keep_ = false;
    return s;
  }
  const auto left_as_it_is = [&](const std::string& what) {
    problem = what + "; the defaults are used, and the file is left as it is until it is mended";
    s.keep_ = false;
    return s;
  };
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);  // through a link, to what it names
  if (status.type() == fs::file_type::not_found) return s;
  if (ec) return left_as_it_is(file.string() + ": cannot be read: " + ec.message());
  if (status.type() != fs::file_type::regular)
    return left_as_it_is(file.string() + ": is " + kind_of_file(status.type()) +
                         ", not a settings file");
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size > kMaxFileBytes)
    return left_as_it_is(file.string() + ": is " + std::to_string(size) +
                         " bytes, too large for a settings file (at most " +
                         std::to_string(kMaxFileBytes) + ")");
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in) return left_as_it_is(file.string() + ": cannot be read: " + reason());
  s.text_ = text.str();
  scene_file::YamlError error;
  std::optional<scene_file::Node> root = scene_file::parse_yaml(s.text_, {}, error);
  if (!root)
    return left_as_it_is(file.string() + ":" + std::to_string(error.at.line) + ":" +
                         std::to_string(error.at.column) + ": " + error.message);
  if (root->is_null()) return s;
  if (!root->is_map())
    return left_as_it_is(file.string() + ": the settings are not a map of names to values");
  for (const scene_file::MapEntry& entry : root->entries)
    if (entry.value.is_scalar()) s.values_[entry.key] = entry.value.text;
  return s;
}

std::optional<std::string> Settings::get(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool Settings::get_bool(std::string_view name, bool fallback) const {
  auto v = get(name);
  if (v == "true") return true;
  if (v == "false") return false;
  return fallback;
}

int Settings::get_int(std::string_view name, int fallback) const {
  auto v = get(name);
  if (!v) return fallback;
  std::int64_t n = 0;
  const char* end = v->data() + v->size();
  auto [stop, error] = std::from_chars(v->data(), end, n);
  if (error != std::errc() || stop != end || n < INT_MIN || n > INT_MAX) return fallback;
  return static_cast<int>(n);
}

void Settings::set(const std::string& name, std::string value) {
  auto it = values_.find(name);
  if (it != values_.end() && it->second == value) return;
  values_[name] = std::move(value);
  changed_.insert(name);
}

bool Settings::save(std::string& problem) {
  if (!keep_ || changed_.empty()) return true;
  std::string text = text_;
  for (const std::string& name : changed_) text = with_value(std::move(text), name, values_[name]);
  // What is written must read back as the settings: an edit that cannot is not written.
  scene_file::YamlError error;
  std::optional<scene_file::Node> root = scene_file::parse_yaml(text, {}, error);
  // Every value, not only the changed ones: an edit in place must lose none of the others.
  bool reads_back = root && root->is_map();
  if (reads_back) {
    std::size_t scalars = 0;
    for (const scene_file::MapEntry& entry : root->entries) {
      if (!entry.value.is_scalar()) continue;
      ++scalars;
      auto it = values_.find(entry.key);
      if (it == values_.end() || it->second != entry.value.text) reads_back = false;
    }
    if (scalars != values_.size()) reads_back = false;
  }
  if (!reads_back) {
    problem = "the settings are not kept: " + file_.string() + " cannot be updated in place";
    return false;
  }
  if (std::string why = replace_file(written_path(file_), text); !why.empty()) {
    problem = "the settings are not kept: " + why;
    return false;
  }
  text_ = std::move(text);
  changed_.clear();
  return true;
}

}  // namespace toydeck::app
