// SPDX-License-Identifier: MIT
#include "app/check/svg_syntax.h"

#include <expat.h>

#include <cstring>
#include <fstream>
#include <memory>

namespace toydeck::app {

namespace {

struct Root {
  bool seen = false;
  std::string name;
};

// Expat calls this for each start tag, with the pointer given to XML_SetUserData as `data`. The
// first call is the outermost element; later ones must not overwrite its name.
void on_start(void* data, const XML_Char* name, const XML_Char**) {
  auto* root = static_cast<Root*>(data);
  if (root->seen) return;
  root->seen = true;
  root->name = name;
}

}  // namespace

// An empty result means no problem. The file is parsed to its end even after the root is known,
// since a later tag may still be broken.
std::string svg_syntax_problem(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "it cannot be read";
  // Namespaces on, with a space between namespace and name, so <svg xmlns="…"> ends in " svg".
  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
      XML_ParserCreateNS(nullptr, ' '), &XML_ParserFree);
  if (!parser) return "out of memory";
  Root root;
  XML_SetUserData(parser.get(), &root);
  XML_SetStartElementHandler(parser.get(), on_start);
  char buffer[64 * 1024];
  bool last = false;
  while (!last) {
    in.read(buffer, sizeof buffer);
    // A short read marks the end. A file of exactly 65536 bytes takes a second, empty read, and
    // that final call lets expat report elements left open.
    last = in.gcount() < static_cast<std::streamsize>(sizeof buffer);
    // Expat counts columns from 0 and lines from 1, so only the column gets 1 added.
    if (XML_Parse(parser.get(), buffer, static_cast<int>(in.gcount()), last) == XML_STATUS_ERROR)
      return "not whole XML: line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) +
             ", column " + std::to_string(XML_GetCurrentColumnNumber(parser.get()) + 1) + ": " +
             XML_ErrorString(XML_GetErrorCode(parser.get()));
  }
  const std::string& name = root.name;
  // The space before "svg" keeps out names that merely end in it, such as "mysvg".
  const bool svg = name == "svg" || (name.size() > 4 && name.ends_with(" svg"));
  if (!svg) return "not an SVG picture: its outermost element is <" + name + ">, not <svg>";
  return {};
}

}  // namespace toydeck::app
