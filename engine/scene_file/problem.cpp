#include "engine/scene_file/problem.h"

#include <algorithm>

#include "engine/printable_text.h"

namespace toydeck::scene_file {

std::string to_string(const Problem& p) {
  std::string out = p.file.empty() ? std::string("<scene>") : printable(p.file, 1000);
  if (p.line > 0) out += ":" + std::to_string(p.line) + ":" + std::to_string(p.column);
  out += ": ";
  if (!p.path.empty()) out += p.path + ": ";
  if (p.severity == Severity::Warning) out += "warning: ";
  return out + p.message;
}

std::size_t count_errors(const std::vector<Problem>& problems) {
  return static_cast<std::size_t>(
      std::count_if(problems.begin(), problems.end(),
                    [](const Problem& p) { return p.severity == Severity::Error; }));
}

namespace {
std::string summary(const std::vector<Problem>& problems) {
  auto first = std::find_if(problems.begin(), problems.end(),
                            [](const Problem& p) { return p.severity == Severity::Error; });
  if (first == problems.end()) return "scene file error";
  std::string out = to_string(*first);
  std::size_t more = count_errors(problems) - 1;
  if (more > 0)
    out += " (and " + std::to_string(more) + " more error" + (more > 1 ? "s" : "") + ")";
  return out;
}
}  // namespace

SceneFileError::SceneFileError(std::vector<Problem> problems)
    : std::runtime_error(summary(problems)), problems_(std::move(problems)) {}

void Problems::error(Position at, std::string path, std::string message) {
  add({Severity::Error, file_, at.line, at.column, std::move(path), std::move(message)});
}

void Problems::warning(Position at, std::string path, std::string message) {
  add({Severity::Warning, file_, at.line, at.column, std::move(path), std::move(message)});
}

void Problems::add(Problem problem) {
  if (full()) {
    if (!truncated_)
      list_.push_back({Severity::Error, file_, 0, 0, "",
                       "too many errors; stopped after " + std::to_string(max_errors_)});
    truncated_ = true;
    return;
  }
  if (problem.severity == Severity::Error) ++errors_;
  // Messages quote the file's own text: shown safely, and never megabytes of it.
  constexpr std::size_t kLongestMessage = 2000;
  problem.path = printable(problem.path);
  problem.message = printable(problem.message, kLongestMessage);
  list_.push_back(std::move(problem));
}

}  // namespace toydeck::scene_file
