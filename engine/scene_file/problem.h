// SPDX-License-Identifier: MIT
#pragma once
// What the loader and the checker say about a scene file: each problem with its place in the file
// and the object it concerns, printable as `file:line:column: path: message`.
#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace toydeck::scene_file {

// A place in a file, 1-based; line 0 when the place is unknown. Text copied out of a template
// keeps its place in the template and adds the place of the `use:` or `repeat:` (in the
// objects, outside any template) that made the copy.
struct Position {
  int line = 0;
  int column = 0;
  int use_line = 0;
  int use_column = 0;
  bool operator==(const Position&) const = default;
};

enum class Severity { Warning, Error };

struct Problem {
  Severity severity = Severity::Error;
  std::string file;
  int line = 0;
  int column = 0;
  std::string path;  // the object's path in the scene, or what else the problem is about
  std::string message;
  // Inside a template: the use that made the text (the first of them), and how many uses
  // made the same mistake at the same place, said once.
  int use_line = 0;
  std::size_t uses = 1;
  bool operator==(const Problem&) const = default;
};

// `file:line:column: path: message`; a warning's message starts with "warning: ". Parts that are
// unknown (no line, no path) are left out.
std::string to_string(const Problem& problem);

std::size_t count_errors(const std::vector<Problem>& problems);

// Thrown when a scene cannot be loaded or built; what() is the first error and a count of the
// rest, so the runtime's `scene_load` error names the place.
class SceneFileError : public std::runtime_error {
 public:
  explicit SceneFileError(std::vector<Problem> problems);
  const std::vector<Problem>& problems() const { return problems_; }

 private:
  std::vector<Problem> problems_;
};

// Collects the problems of one file. After `max_errors` errors it stops taking more, so a file
// that is wrong everywhere gives a readable report and a bounded amount of work.
class Problems {
 public:
  explicit Problems(std::string file, std::size_t max_errors = 100)
      : file_(std::move(file)), max_errors_(max_errors) {}

  void error(Position at, std::string path, std::string message);
  void warning(Position at, std::string path, std::string message);
  // While template text is expanded for a use, problems at places without one are its.
  void set_use(Position use) { use_ = use; }
  Position use() const { return use_; }
  void add(Problem problem);

  const std::string& file() const { return file_; }
  bool has_errors() const { return errors_ > 0 || cancelled(); }
  // Every stage checks this between objects and template uses, so a cancelled load (see
  // cancel_on) ends there too, as if it had failed.
  bool full() const { return errors_ >= max_errors_ || cancelled(); }
  // From now on the load stops once `flag` is set (null: never).
  void cancel_on(const std::atomic<bool>* flag) { cancel_ = flag; }
  bool cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }
  const std::vector<Problem>& list() const { return list_; }
  std::vector<Problem> take() { return std::move(list_); }

 private:
  std::string file_;
  std::size_t max_errors_;
  std::size_t errors_ = 0;
  bool truncated_ = false;
  std::vector<Problem> list_;
  std::unordered_map<std::string, std::size_t> template_problems_;  // severity and place → index
  Position use_;
  const std::atomic<bool>* cancel_ = nullptr;
};

}  // namespace toydeck::scene_file
