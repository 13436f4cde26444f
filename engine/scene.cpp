// SPDX-License-Identifier: MIT
#include "engine/scene.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/animation_player.h"
#include "engine/component.h"
#include "engine/component_type.h"
#include "engine/runtime.h"

namespace toydeck {

namespace {
// Holds one scene's tree of objects and runs their components' lives. Objects and components are
// added first; finish_build then lists the components in tree order and creates the active ones,
// and the per-frame steps work from those lists. A component passes from uncreated to starting_ to
// started_, and one under an inactive object waits until that object is switched on. Hooks,
// delayed calls and sequence steps run through Runtime::guarded, so one that throws is reported
// and the rest still run.
std::atomic<std::uint64_t> scenes_made{0};
}

// Ids start at 1, and the atomic increment keeps them distinct even between threads. The root is
// made directly because add_object would refuse its empty name.
Scene::Scene(Runtime& runtime, std::string name)
    : runtime_(&runtime),
      id_(++scenes_made),
      name_(std::move(name)),
      root_(std::make_unique<SceneObject>(*this, nullptr, "", true)) {}

Scene::~Scene() {
  // Sequences and delayed calls refer to components: they go first.
  sequences_.clear();
  delayed_.clear();
  animators_.clear();
}

SceneObject& Scene::add_object(SceneObject* parent, std::string name, bool active,
                               bool siblings_checked) {
  if (!parent) parent = root_.get();
  if (name.empty() || name.find('/') != std::string::npos)
    throw std::invalid_argument("object name must be non-empty and contain no '/': \"" + name +
                                "\"");
  if (!siblings_checked && parent->child(name))
    throw std::invalid_argument(
        "two objects named \"" + name + "\" under \"" +
        (parent->path().empty() ? std::string("the scene root") : parent->path()) + "\"");
  objects_.push_back(std::make_unique<SceneObject>(*this, parent, std::move(name), active));
  SceneObject* object = objects_.back().get();
  // Indexes count from 1: the first object added gets 1, one more than its position in objects_.
  object->index_ = static_cast<std::uint32_t>(objects_.size());
  parent->children_.push_back(object);
  parent->note_change();
  // Any new name may change a count, so the next lookup by name rebuilds the index; adding a
  // hundred objects in a row costs one rebuild.
  names_indexed_ = false;
  return *object;
}

void Scene::reserve_children(SceneObject* parent, std::size_t children) {
  if (!parent) parent = root_.get();
  parent->children_.reserve(parent->children_.size() + children);
}

Component& Scene::add_component(SceneObject& object, const ComponentType& type) {
  std::unique_ptr<Component> c = type.create();
  c->object_ = &object;
  c->type_ = &type;
  object.components_.push_back(std::move(c));
  object.note_change();  // a slider draws
  return *object.components_.back();
}

SceneObject* Scene::find(std::string_view path) const {
  return root_->find(path);
}

void Scene::index_names() const {
  if (names_indexed_) return;
  by_name_.build(objects_.size(),
                 [&](std::size_t i) { return std::string_view(objects_[i]->name()); });
  names_indexed_ = true;
}

SceneObject* Scene::find_named(std::string_view name) const {
  index_names();
  const NameIndex::Match match = by_name_.find(name);
  return match.count == 1 ? objects_[match.first].get() : nullptr;
}

std::size_t Scene::count_named(std::string_view name) const {
  index_names();
  return by_name_.find(name).count;
}

// A parent's components come before its children's, and this order decides the order of the build,
// create and per-frame hooks.
void Scene::collect(SceneObject& object) {
  for (auto& c : object.components_) {
    components_.push_back(c.get());
    if (c->type_->per_frame) frame_components_.push_back(c.get());
  }
  for (SceneObject* child : object.children_) collect(*child);
}

void Scene::finish_build() {
  collect(*root_);
  // Set before any hook runs, since create() counts it down and on_activated() stops walking the
  // tree once it reaches zero.
  uncreated_ = components_.size();
  built_ = true;
  // Every component, active or not, gets on_build before the loop below creates any. A hook that
  // switches an object on may already cause creation through on_activated, hence the created_ test
  // below.
  for (Component* c : components_) runtime_->guarded(c, "build", [c] { c->on_build(); });
  for (Component* c : components_)
    if (!c->created_ && c->object_->active_in_hierarchy()) create(*c);
  // The scene is drawn once before its first frame advances the animations: it shows them at
  // their start, not as authored underneath.
  for (AnimationPlayer* a : animators_)
    if (a->object().active_in_hierarchy())
      runtime_->guarded(a, "build", [a] { a->pose_at_start(); });
}

void Scene::create(Component& c) {
  // Marked before the hook runs, so an activation from inside on_create cannot create the
  // component twice, and a hook that throws is not tried again.
  c.created_ = true;
  --uncreated_;
  starting_.push_back(&c);
  runtime_->guarded(&c, "create", [&c] { c.on_create(); });
}

void Scene::create_components_below(SceneObject& object) {
  // An inactive object hides its whole subtree: what lies below it stays uncreated until it is
  // switched on itself.
  if (!object.active_self()) return;
  for (auto& c : object.components_)
    if (!c->created_) create(*c);
  for (SceneObject* child : object.children_) create_components_below(*child);
}

void Scene::on_activated(SceneObject& object) {
  if (built_ && uncreated_ > 0) create_components_below(object);
}

void Scene::run_first_frame_hooks() {
  std::vector<Component*> due;
  // Taking the list leaves starting_ empty, so components created by these hooks are queued for
  // the next call and not added to the list being walked.
  due.swap(starting_);
  for (Component* c : due) {
    if (!c->object_->active_in_hierarchy()) {
      starting_.push_back(c);  // starts when its object is next active in a frame
      continue;
    }
    // Set before the hook, so a component whose first frame throws still gets its later frames.
    c->started_ = true;
    runtime_->guarded(c, "first frame", [c] { c->on_first_frame(); });
  }
}

void Scene::run_frame_hooks() {
  for (std::size_t i = 0; i < frame_components_.size(); ++i) {
    Component* c = frame_components_[i];
    if (!c->started_ || !c->object_->active_in_hierarchy()) continue;
    runtime_->guarded(c, "frame", [c] { c->on_frame(); });
  }
}

void Scene::schedule(Component& owner, const OperationInfo& operation, Micros due) {
  delayed_.push_back({due, next_order_++, &owner, &operation});
}

void Scene::run_delayed_calls(Micros now) {
  std::vector<DelayedCall> due;
  // Calls still in the future stay in front and the due ones move behind them; a call due exactly
  // at `now` runs. The due ones leave delayed_ before any runs, so an operation may schedule more,
  // which wait for a later step even with no delay.
  auto split = std::stable_partition(delayed_.begin(), delayed_.end(),
                                     [now](const DelayedCall& d) { return d.due > now; });
  due.assign(split, delayed_.end());
  delayed_.erase(split, delayed_.end());
  std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (const DelayedCall& d : due) {
    runtime_->guarded(d.owner, d.operation->name,
                      [&d] { d.operation->call(*d.owner, std::string()); });
  }
}

// Runs the sequence up to its first pause at once; one that ends or throws there is never stored.
// At time 1000 with a wait of 250 the next step is due at 1250, and with no wait it is due at the
// next run_sequences.
void Scene::start_sequence(Component& owner, Sequence sequence) {
  bool more = false;
  runtime_->guarded(&owner, "sequence", [&] { more = sequence.advance(); });
  if (!more) return;
  Micros due = runtime_->now() + sequence.pending_wait().value_or(0);
  sequences_.push_back({due, &owner, std::move(sequence)});
}

void Scene::run_sequences(Micros now) {
  // Sequences started during this step wait for the next frame.
  const std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RunningSequence& s = sequences_[i];
    if (s.due > now) continue;
    bool more = false;
    runtime_->guarded(s.owner, "sequence", [&] { more = sequences_[i].sequence.advance(); });
    RunningSequence& after = sequences_[i];  // the vector may have grown
    if (more)
      after.due = now + after.sequence.pending_wait().value_or(0);
    else
      after.due = -1;  // ended or failed
  }
  // Ended entries are only marked with -1 during the loop, which keeps the indexes steady; until
  // this line, other readers skip negative times.
  std::erase_if(sequences_, [](const RunningSequence& s) { return s.due < 0; });
}

// Inactive animations and waiting components are passed over, as a frame would do nothing for
// them. Overdue work counts as now: at 500, with calls due at 300 and 800, the answer is 500.
Micros Scene::next_work_due(Micros now) const {
  for (const AnimationPlayer* a : animators_)
    if (a->playing() && a->speed() != 0 && a->object().active_in_hierarchy()) return now;
  for (const Component* c : starting_)
    if (c->object_->active_in_hierarchy()) return now;
  Micros due = kNoWorkDue;
  for (const DelayedCall& d : delayed_) due = std::min(due, d.due);
  for (const RunningSequence& s : sequences_)
    if (s.due >= 0) due = std::min(due, s.due);
  return std::max(due, now);
}

std::vector<Scene::PendingCall> Scene::delayed_calls() const {
  std::vector<const DelayedCall*> order;
  for (const DelayedCall& d : delayed_) order.push_back(&d);
  std::sort(order.begin(), order.end(), [](const DelayedCall* a, const DelayedCall* b) {
    return a->due != b->due ? a->due < b->due : a->order < b->order;
  });
  std::vector<PendingCall> out;
  for (const DelayedCall* d : order) out.push_back({d->owner, d->operation, d->due});
  return out;
}

std::vector<Scene::PendingStep> Scene::sequence_steps() const {
  std::vector<PendingStep> out;
  for (const RunningSequence& s : sequences_)
    if (s.due >= 0) out.push_back({s.owner, s.due});
  return out;
}

void Scene::advance_animations(Micros elapsed) {
  for (AnimationPlayer* a : animators_) {
    // Time spent inactive is not made up: the player continues from where it stopped.
    if (!a->object().active_in_hierarchy()) continue;
    a->advance(elapsed);
  }
}

}  // namespace toydeck
