/*
 * Parses the machine file line by line into a MachineDescription. Each line's first word picks the
 * drive or set handling. Drive lines are split into quote-aware words and checked in turn for the
 * letter, the root and the keys, while set lines keep their value verbatim. The first fault ends
 * the parse with a message naming the file and line, and seen keeps a letter from being described
 * twice.
 */
#include "platform/posix/MachineFile.h"

#include <sstream>

namespace plat {
namespace posix {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

struct Token {
  std::string text;
  // Lets an unquoted "-" be told from a quoted one, and lets a quoted drive letter be refused.
  bool quoted = false;  // some part of it stood in quotes
};

// Splits a drive line into words. A word ends at a blank or at a '#'
// outside quotes; quotes may stand anywhere in a word (label="OLD DATA").
bool splitWords(const std::string& line, std::vector<Token>* words, std::string* fault) {
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && isBlank(line[i])) ++i;
    // Trailing blanks or a '#' end the line with the words gathered so far.
    if (i >= line.size() || line[i] == '#') return true;
    Token word;
    while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
      if (line[i] == '"') {
        // The closing quote is searched for over the rest of the line, so a quoted part may hold
        // blanks and '#'; label="OLD DATA" gives the word label=OLD DATA.
        std::size_t close = line.find('"', i + 1);
        if (close == std::string::npos) {
          *fault = "unbalanced quote";
          return false;
        }
        word.text += line.substr(i + 1, close - i - 1);
        word.quoted = true;
        i = close + 1;
      } else {
        word.text += line[i++];
      }
    }
    words->push_back(word);
  }
}

bool parseDrive(const std::string& rest, const std::string& folder,
                const bool (&seen)[26], DriveLine* drive, std::string* fault) {
  std::vector<Token> words;
  if (!splitWords(rest, &words, fault)) return false;
  if (words.empty()) {
    *fault = "drive line without a drive letter";
    return false;
  }
  const std::string& letter = words[0].text;
  char c = letter.empty() ? 0 : letter[0];
  // Lower-case letters are accepted: "c:" gives 'C'.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (words[0].quoted || letter.size() != 2 || letter[1] != ':' || c < 'A' || c > 'Z') {
    *fault = "bad drive letter '" + letter + "' (expected a letter A to Z and a colon)";
    return false;
  }
  if (seen[c - 'A']) {
    *fault = std::string("drive ") + c + ": is described twice";
    return false;
  }
  drive->letter = c;
  if (words.size() < 2 || words[1].text.empty()) {
    *fault = std::string("drive ") + c + ": has no root (a host folder or -)";
    return false;
  }
  const Token& root = words[1];
  if (root.text == "-" && !root.quoted) {
    drive->noMedium = true;
  } else if (root.text[0] == '/') {
    drive->root = root.text;
  } else {
    // A relative root c, with the file in /srv/m, gives /srv/m/c.
    drive->root = folder + "/" + root.text;
  }
  bool labelGiven = false;
  for (std::size_t k = 2; k < words.size(); ++k) {
    const std::string& word = words[k].text;
    std::size_t eq = word.find('=');
    std::string key = word.substr(0, eq);
    // A word without '=' makes the whole word the key, so it falls into the unknown-key fault.
    if (eq == std::string::npos || (key != "fs" && key != "label")) {
      *fault = "unknown key '" + key + "' (expected fs= or label=)";
      return false;
    }
    // given binds to the flag of whichever key was found, so one test catches a second fs= or a
    // second label=.
    bool& given = key == "fs" ? drive->fsGiven : labelGiven;
    if (given) {
      *fault = key + "= is given twice";
      return false;
    }
    given = true;
    (key == "fs" ? drive->fs : drive->label) = word.substr(eq + 1);
  }
  return true;
}

}  // namespace

bool parseMachineFile(const std::string& text, const std::string& name,
                      const std::string& folder, MachineDescription* out,
                      std::string* error) {
  *out = MachineDescription();
  bool seen[26] = {};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Lines that end in CR LF read the same as lines that end in LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) ++start;
    if (start == line.size() || line[start] == '#') continue;
    std::size_t end = start;
    while (end < line.size() && !isBlank(line[end])) ++end;
    std::string keyword = line.substr(start, end - start);
    std::string fault;
    if (keyword == "drive") {
      DriveLine drive;
      drive.line = number;
      if (parseDrive(line.substr(end), folder, seen, &drive, &fault)) {
        seen[drive.letter - 'A'] = true;
        out->drives.push_back(drive);
      }
    } else if (keyword == "set") {
      std::size_t from = end;
      while (from < line.size() && isBlank(line[from])) ++from;
      std::size_t eq = line.find('=', from);
      // from equals end only when the line stops right after the keyword.
      if (from == end || eq == std::string::npos) {
        fault = "set line without NAME=VALUE";
      } else if (eq == from) {
        fault = "set line without a name";
      } else {
        // The name runs from the first non-blank to the first '=', and the value is all that
        // follows, '#' and trailing blanks included; a repeated name adds a second pair.
        out->variables.emplace_back(line.substr(from, eq - from), line.substr(eq + 1));
      }
    } else {
      fault = "unknown keyword '" + keyword + "' (expected drive or set)";
    }
    if (!fault.empty()) {
      *error = name + ":" + std::to_string(number) + ": " + fault;
      return false;
    }
  }
  return true;
}

}  // namespace posix
}  // namespace plat
