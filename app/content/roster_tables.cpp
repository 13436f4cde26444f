// SPDX-License-Identifier: MIT
#include "app/content/roster_tables.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "belt/main_roster.h"
#include "engine/scene_file/1_read_yaml.h"
#include "gun/gun_roster.h"

namespace toydeck::app {

namespace {

// There is no default case, so a compiler that checks enum switches can point out a new
// enumerator. The return after the switch covers values outside the enum.
std::string_view kind_of(belt::TitleCall call) {
  switch (call) {
    case belt::TitleCall::Hero:
      return "hero";
    case belt::TitleCall::Form:
      return "form";
    case belt::TitleCall::Attack:
      return "attack";
    case belt::TitleCall::FinalForm:
      return "final-form";
    case belt::TitleCall::FinalAttack:
      return "final-attack";
    case belt::TitleCall::GrandFinal:
      return "grand-final";
  }
  return "hero";
}

std::string_view kind_of(gun::GunKind kind) {
  switch (kind) {
    case gun::GunKind::Hero:
      return "hero";
    case gun::GunKind::FinalForm:
      return "final-form";
    case gun::GunKind::FinalAttack:
      return "final-attack";
    case gun::GunKind::Attack:
      return "attack";
    case gun::GunKind::Monster:
      return "monster";
    case gun::GunKind::Change:
      return "change";
  }
  return "hero";
}

}  // namespace

scene_file::RosterTable main_roster_table() {
  // Cells belong to columns by position, so a new column needs its value at the same place in each
  // row below. The code must stay first, since add_card_names reads it from row[0].
  scene_file::RosterTable t{
      "main", {"code", "block", "position", "kind", "title_call", "voice", "effect"}, {}};
  for (const belt::MainRosterRow& r : belt::main_roster)
    t.rows.push_back(
        {std::string(r.code), std::to_string(r.block), std::to_string(r.position),
         std::string(kind_of(r.title_call)), std::string(belt::to_string(r.title_call)),
         r.voice_line == belt::VoiceLine::Own ? "own" : "block", r.effect ? "yes" : "no"});
  return t;
}

scene_file::RosterTable gun_roster_table() {
  scene_file::RosterTable t{"gun", {"code", "kind", "button", "call", "voice", "loop"}, {}};
  for (const gun::GunRosterRow& r : gun::gun_roster) {
    std::string voice = "none";
    // The no_voice marker is tested before voice_index is used as an index into voice_sources;
    // such a row keeps "none".
    if (r.voice_index != gun::no_voice)
      voice = gun::voice_sources[std::size_t(r.voice_index)].is_dj ? "dj" : "own";
    t.rows.push_back({std::string(r.code), std::string(kind_of(r.kind)),
                      std::string(gun::to_string(r.button)), std::string(gun::to_string(r.call)),
                      voice, std::string(gun::to_string(r.loop))});
  }
  return t;
}

void add_card_names(scene_file::RosterTable& table, const std::filesystem::path& names_file,
                    std::vector<scene_file::Problem>& problems) {
  std::map<std::string, std::string> cards, heroes;
  // Line and column stay 0 for problems with the file as a whole; only a YAML error passes a
  // position.
  const auto not_read = [&](const std::string& why, int line = 0, int column = 0) {
    problems.push_back({scene_file::Severity::Error, names_file.string(), line, column, "",
                        "card names not read: " + why});
  };
  // A scene folder of an author's own need not name the cards: their codes stand in.
  std::error_code error_code;
  // status follows symbolic links, so a link to nothing counts as a missing file and is no error.
  // Other lookup failures do not give the regular type and are reported below.
  const auto status = std::filesystem::status(names_file, error_code);
  std::optional<scene_file::Node> doc;
  if (status.type() == std::filesystem::file_type::not_found) {
    // no names: the codes stand in
  } else if (status.type() != std::filesystem::file_type::regular) {
    not_read("not a regular file");
  } else if (const auto size = std::filesystem::file_size(names_file, error_code);
             !error_code && size > kMaxCardNamesBytes) {
    // The limit itself is allowed: 1 << 20 is 1048576, so a file of that size is still read and
    // one of 1048577 bytes is refused before it is opened.
    not_read(std::to_string(size) + " bytes, larger than a card names file may be (" +
             std::to_string(kMaxCardNamesBytes) + ")");
  } else {
    std::ifstream in(names_file, std::ios::binary);
    std::stringstream text;
    // Copying an empty file sets the fail state on text, not on in, so the test below does not
    // report it as unreadable.
    if (in) text << in.rdbuf();
    scene_file::YamlError error;
    if (!in) {
      not_read("the file cannot be read");
    } else if (doc = scene_file::parse_yaml(text.str(), {}, error); !doc) {
      not_read(error.message, error.at.line, error.at.column);
    } else if (!doc->is_map() && !doc->is_null()) {
      not_read("the file is not a map of cards: and heroes:");
    }
  }
  // An unusable file leaves both maps empty and still goes on to the columns below. Sections that
  // are not maps and entries that are not scalars are skipped without a problem.
  if (doc && doc->is_map())
    for (const auto& [section, into] : {std::pair{"cards", &cards}, std::pair{"heroes", &heroes}})
      if (const scene_file::Node* names = doc->find(section); names && names->is_map())
        for (const scene_file::MapEntry& entry : names->entries)
          if (entry.value.is_scalar()) (*into)[entry.key] = entry.value.text;
  table.columns.push_back("name");
  // The hero column and the hero cell in the loop depend on the same test; they must change
  // together or rows and columns no longer line up.
  if (!heroes.empty()) table.columns.push_back("hero");
  for (auto& row : table.rows) {
    const std::string code = row[0];  // a copy: the row grows below
    auto it = cards.find(code);
    // Warns only when the file named at least one card, so a missing or unusable file does not add
    // a warning for each row.
    if (it == cards.end() && !cards.empty())
      problems.push_back(
          {scene_file::Severity::Warning, names_file.string(), 0, 0, "", "no name for " + code});
    row.push_back(it == cards.end() ? code : it->second);
    if (!heroes.empty()) {
      // The first three characters of the code are the key, so a code beginning with T07 takes the
      // hero listed under T07. An unlisted hero gives an empty cell without a warning, which keeps
      // the row's length.
      auto h = heroes.find(code.substr(0, 3));
      row.push_back(h == heroes.end() ? std::string() : h->second);
    }
  }
}

}  // namespace toydeck::app
