// SPDX-License-Identifier: MIT
#pragma once
// The runtime's own error kinds. Entry points run inside a guard that turns them into an
// `error` trace event and a log line; the frame goes on.
#include <stdexcept>
#include <string>

namespace toydeck {

// An empty reference was used. `what()` names the field and entry, e.g. "readers[T05.01]"; the
// guard adds the component type in front.
class NullReference : public std::runtime_error {
 public:
  explicit NullReference(const std::string& field) : std::runtime_error(field) {}
};

class NotSupported : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace toydeck
