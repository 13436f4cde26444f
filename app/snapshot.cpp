#include "app/snapshot.h"

namespace toydeck::app {

std::function<void(const std::string&)> snapshot_function(const ContentPaths&, Runtime&,
                                                          platform::ScriptedAdClient&) {
  return {};  // no renderer in this build yet
}

}  // namespace toydeck::app
