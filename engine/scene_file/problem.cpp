// SPDX-License-Identifier: MIT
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
  out += p.message;
  if (p.use_line > 0) {
    std::string use =
        (p.file.empty() ? std::string("<scene>") : p.file) + ":" + std::to_string(p.use_line);
    out += p.uses > 1 ? " (in " + std::to_string(p.uses) + " uses: first at " + use + ")"
                      : " (in the use at " + use + ")";
  }
  return out;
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
  // Cannot wrap below zero: the search above found at least one error.
  std::size_t more = count_errors(problems) - 1;
  if (more > 0)
    out += " (and " + std::to_string(more) + " more error" + (more > 1 ? "s" : "") + ")";
  return out;
}
}  // namespace

// The base class is initialised before the member, so summary() reads the list before it is moved
// away.
SceneFileError::SceneFileError(std::vector<Problem> problems)
    : std::runtime_error(summary(problems)), problems_(std::move(problems)) {}

void Problems::error(Position at, std::string path, std::string message) {
  // A place that carries its own use line keeps it; one without takes the use given to set_use().
  if (at.use_line == 0) at.use_line = use_.line;
  add({Severity::Error, file_, at.line, at.column, std::move(path), std::move(message),
       at.use_line});
}

void Problems::warning(Position at, std::string path, std::string message) {
  if (at.use_line == 0) at.use_line = use_.line;
  add({Severity::Warning, file_, at.line, at.column, std::move(path), std::move(message),
       at.use_line});
}

void Problems::add(Problem problem) {
  // A mistake in a template is made again by every use: said once, with the count. Its words
  // differ from use to use when they quote what the use filled in ("T06.17_Crad", "T06.18_Crad"),
  // so the place in the template is what makes it one mistake, said as the first use made it.
  if (problem.use_line > 0) {
    std::string key = std::to_string(static_cast<int>(problem.severity)) + ":" +
                      std::to_string(problem.line) + ":" + std::to_string(problem.column);
    auto [it, fresh] = template_problems_.emplace(std::move(key), list_.size());
    if (!fresh) {
      ++list_[it->second].uses;
      return;
    }
  }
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
