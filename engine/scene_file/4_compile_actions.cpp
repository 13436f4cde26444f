// SPDX-License-Identifier: MIT
// Button and animation-event actions: the target object, its component of the named type, and
// an operation that scene content may call, with a text argument exactly when it takes one.
#include <algorithm>

#include "engine/scene_file/4_compile_private.h"
#include "engine/scene_file/suggest.h"

namespace toydeck::scene_file {

namespace {
// Resolves a written action into indexes and pointers that need no more name lookups: path to
// object, type name to the component on that object, operation name to its entry in the registry.
// Each step relies on the one before, and the first that fails reports its reason and gives no
// action. Button clicks and animation events both come through here, so they follow the same
// rules. The plan's components must all be in place before the first call.
std::string operation_list(const ComponentType& type) {
  std::string out;
  for (const OperationInfo& op : type.operations)
    if (op.is_public) out += (out.empty() ? "" : ", ") + op.name;
  return out.empty() ? "it has none that content may call" : "operations: " + out;
}
}  // namespace

std::optional<PlannedAction> Compiler::action(const ActionDecl& a, const std::string& path) {
  // Each failure quotes the whole action as written; the nullopt returned here becomes the empty
  // result of action().
  auto fail = [&](const std::string& why) {
    problems_.error(a.at, path, "\"" + a.text + "\": " + why);
    return std::nullopt;
  };
  ObjectLookup::Found found = lookup_->resolve(a.target);
  if (!found.object)
    return fail("\"" + a.target + "\" names no object: " + lookup_->explain(a.target));
  PlannedAction out;
  out.object = *found.object;
  // SetActive concerns the object itself, so it is done before any component is looked up.
  if (a.set_active) {
    out.kind = Action::Kind::SetActive;
    out.value = a.value;
    return out;
  }
  const PlannedObject& target = plan_.objects[*found.object];
  const ComponentType* type = types_.find(a.component);
  if (!type) {
    std::vector<std::string> here;  // the object's own types are the likely meaning
    for (std::size_t c : target.components) here.push_back(plan_.components[c].type->name);
    // If one of the object's own types is close to the name, the hint is made from those alone;
    // otherwise every registered type joins the candidates.
    std::string near = did_you_mean(a.component, here);
    if (near.empty())
      for (const ComponentType* t : types_.all()) here.push_back(t->name);
    return fail("no component type \"" + a.component + "\"" + hint_for(a.component, here, ""));
  }
  // If the object has several components of this type, the first in file order is the one called.
  auto component = std::find_if(target.components.begin(), target.components.end(),
                                [&](std::size_t c) { return plan_.components[c].type == type; });
  if (component == target.components.end())
    return fail("\"" + target.path + "\" has no " + type->name + " component");
  const OperationInfo* op = type->operation(a.operation);
  if (!op) {
    // Only public operations are suggested, so a misspelling never leads to a name that the next
    // check would refuse.
    std::vector<std::string> names;
    for (const OperationInfo& o : type->operations)
      if (o.is_public) names.push_back(o.name);
    return fail(type->name + " has no operation \"" + a.operation + "\"" +
                hint_for(a.operation, names, operation_list(*type)));
  }
  if (!op->is_public)
    return fail(type->name + "." + op->name +
                " is private: only the component's own delayed calls run it");
  // The argument must be there exactly when the operation takes text: one that does is refused
  // without parentheses, and one that does not is refused even with an empty argument between
  // them.
  if (op->takes_text && !a.argument)
    return fail(type->name + "." + op->name + " takes a text argument: " + op->name + "(text)");
  if (!op->takes_text && a.argument)
    return fail(type->name + "." + op->name + " takes no argument, found (" + *a.argument + ")");
  out.kind = Action::Kind::Call;
  out.component = *component;
  out.operation = op;
  // Empty only for an operation that takes no text, or when the text itself was written empty.
  out.argument = a.argument.value_or(std::string());
  return out;
}

}  // namespace toydeck::scene_file
