/*
 * Searches the templates for loops by walking depth first from each template to the ones it uses.
 * collect_uses() first gathers the uses per template; visit() then follows them, with path_
 * holding the chain of open templates, and report() cuts the loop out of that chain for the
 * message.
 */
#include "engine/scene_file/template_cycles.h"

#include <map>
#include <string>
#include <vector>

#include "engine/scene_file/placeholders.h"

namespace toydeck::scene_file {

namespace {

struct Use {
  std::string name;
  Position at;
};

// Every template named by a `use:` or a repeat's `template:` anywhere in `n`.
void collect_uses(const Node& n, std::vector<Use>& out) {
  if (n.is_map()) {
    const Node* use = n.find("use");
    // The key template counts only beside a repeat; elsewhere it is taken as ordinary data.
    const Node* templ = n.find("repeat") ? n.find("template") : nullptr;
    for (const Node* named : {use, templ})
      if (named && named->is_scalar() && !has_placeholder(named->text))
        out.push_back({named->text, named->at});
    for (const MapEntry& e : n.entries) collect_uses(e.value, out);
  }
  for (const Node& item : n.items) collect_uses(item, out);
}

class CycleFinder {
 public:
  CycleFinder(const Node& templates, Problems& problems) : problems_(problems) {
    for (const MapEntry& e : templates.entries) collect_uses(e.value, uses_[e.key]);
  }

  bool run() {
    for (const auto& [name, uses] : uses_) visit(name);
    return ok_;
  }

 private:
  // Open means still on path_, so meeting an Open template closes a loop; Done ones were fully
  // followed and are not walked again.
  enum class State { Unseen, Open, Done };

  void visit(const std::string& name) {
    State& state = state_[name];
    if (state != State::Unseen) return;
    state = State::Open;
    path_.push_back(name);
    for (const Use& use : uses_[name]) {
      // Skipping unknown names also keeps uses_ from gaining entries while it is being iterated.
      if (!uses_.count(use.name)) continue;  // unknown names are reported when expanded
      if (state_[use.name] == State::Open)
        report(use);
      else
        visit(use.name);
    }
    path_.pop_back();
    state_[name] = State::Done;
  }

  // The path may start outside the loop: with A, B, C open and C using B, A is left out and the
  // chain reads B → C → B.
  void report(const Use& use) {
    std::string chain;
    bool in_loop = false;
    for (const std::string& p : path_) {
      in_loop = in_loop || p == use.name;
      if (in_loop) chain += p + " → ";
    }
    problems_.error(use.at, "template " + path_.back(),
                    "template \"" + use.name + "\" uses itself: " + chain + use.name);
    ok_ = false;
  }

  Problems& problems_;
  std::map<std::string, std::vector<Use>> uses_;
  std::map<std::string, State> state_;
  std::vector<std::string> path_;
  bool ok_ = true;
};

}  // namespace

bool check_template_cycles(const Node& templates, Problems& problems) {
  return CycleFinder(templates, problems).run();
}

}  // namespace toydeck::scene_file
