/*
 * Finds the desktop's default web browser through the XDG lists and rewrites its Exec line by
 * Windows quoting rules. DefaultBrowserCommand gets a desktop entry file from DefaultBrowserEntry,
 * reads its Exec value, undoes the key file escapes, splits the result into arguments and quotes
 * them again. The folders come from the environment, the user's ahead of the system's, and nothing
 * is cached. A step that finds nothing usable ends in the xdg-open fallback.
 */
#include "win32/default_browser.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

namespace win32_internal {

namespace {

constexpr char kFallback[] = "xdg-open \"%1\"";

// An unset variable and an empty one look the same to the callers, which then use their defaults.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Empty parts are dropped: "a::b:" split at ':' gives "a" and "b". An empty text gives an empty
// list.
std::vector<std::string> SplitList(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The variable wins over HOME; with neither set the result is empty and the callers leave that
// folder out.
std::string HomeBased(const char* variable, const char* belowHome) {
  std::string value = Env(variable);
  if (!value.empty()) return value;
  std::string home = Env("HOME");
  return home.empty() ? std::string() : home + belowHome;
}

std::vector<std::string> ConfigDirs() {
  std::vector<std::string> dirs;
  std::string home = HomeBased("XDG_CONFIG_HOME", "/.config");
  if (!home.empty()) dirs.push_back(home);
  std::string more = Env("XDG_CONFIG_DIRS");
  for (const std::string& dir : SplitList(more.empty() ? "/etc/xdg" : more, ':')) dirs.push_back(dir);
  return dirs;
}

std::vector<std::string> DataDirs() {
  std::vector<std::string> dirs;
  std::string home = HomeBased("XDG_DATA_HOME", "/.local/share");
  if (!home.empty()) dirs.push_back(home);
  std::string more = Env("XDG_DATA_DIRS");
  for (const std::string& dir : SplitList(more.empty() ? "/usr/local/share:/usr/share" : more, ':')) {
    dirs.push_back(dir);
  }
  return dirs;
}

// The '\r' lets a file with CRLF line ends read the same, since getline leaves it on the line.
std::string Trim(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r");
  return text.substr(start, end - start + 1);
}

// The value of `key` in group `group` of a key file (mimeapps.list, a desktop entry).
std::optional<std::string> KeyFileValue(const std::string& path, const std::string& group, const std::string& key) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    std::string text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    if (text[0] == '[') {
      inGroup = text == "[" + group + "]";
      continue;
    }
    if (!inGroup) continue;
    std::size_t equals = text.find('=');
    if (equals == std::string::npos || Trim(text.substr(0, equals)) != key) continue;
    // The first match in the group wins. A key with nothing after '=' gives an empty string, which
    // differs from nullopt for a missing key.
    return Trim(text.substr(equals + 1));
  }
  return std::nullopt;
}

// The file of a desktop entry id: applications/<id>, or with the id's first '-' read as a
// folder separator.
std::string FindDesktopEntry(const std::string& id) {
  // The id comes from a list file and becomes part of a path, so one that could lead out of the
  // applications folder is refused.
  if (id.empty() || id.find('/') != std::string::npos || id.find("..") != std::string::npos) return {};
  for (const std::string& dir : DataDirs()) {
    std::vector<std::string> names{id};
    std::size_t dash = id.find('-');
    // "kde-web.desktop" is tried as it is and then as "kde/web.desktop", both in one data folder
    // before the next folder is looked at.
    if (dash != std::string::npos) names.push_back(id.substr(0, dash) + "/" + id.substr(dash + 1));
    for (const std::string& name : names) {
      std::string path = dir + "/applications/" + name;
      if (std::ifstream(path)) return path;
    }
  }
  return {};
}

// The order of the lists is the precedence: configuration folders first, then data folders. Within
// one list the http handler goes before text/html, but a text/html entry in an earlier list beats
// an http handler in a later one. An id whose desktop entry cannot be opened is passed over for
// the next.
std::string DefaultBrowserEntry() {
  std::vector<std::string> lists;
  for (const std::string& dir : ConfigDirs()) lists.push_back(dir + "/mimeapps.list");
  for (const std::string& dir : DataDirs()) {
    lists.push_back(dir + "/applications/mimeapps.list");
    lists.push_back(dir + "/applications/defaults.list");
  }
  for (const std::string& list : lists) {
    for (const char* type : {"x-scheme-handler/http", "text/html"}) {
      std::optional<std::string> ids = KeyFileValue(list, "Default Applications", type);
      if (!ids) continue;
      for (const std::string& id : SplitList(*ids, ';')) {
        std::string path = FindDesktopEntry(Trim(id));
        if (!path.empty()) return path;
      }
    }
  }
  return {};
}

// The general escapes of a key file's string value.
std::string Unescape(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    char next = value[++i];
    switch (next) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      // An unknown escape keeps its backslash, because ExecArguments has a second layer of escapes
      // to read. Inside quotes, four backslashes in the file become two here and one there.
      default: out += '\\'; out += next; break;
    }
  }
  return out;
}

// The arguments of an Exec line, with its URL field code as the placeholder %1 and the other
// field codes dropped; nullopt when the line cannot be read.
std::optional<std::vector<std::string>> ExecArguments(const std::string& exec, bool& hasPlaceholder) {
  std::vector<std::string> args;
  std::size_t i = 0;
  hasPlaceholder = false;
  while (true) {
    while (i < exec.size() && (exec[i] == ' ' || exec[i] == '\t')) ++i;
    if (i == exec.size()) break;
    std::string arg;
    // Tells an argument that was just a dropped field code, such as %i, from an empty one written
    // as "". The first disappears, the second is kept.
    bool dropped = false;
    while (i < exec.size() && exec[i] != ' ' && exec[i] != '\t') {
      char c = exec[i];
      if (c == '"') {
        ++i;
        while (i < exec.size() && exec[i] != '"') {
          if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
          arg += exec[i++];
        }
        // The closing quote is missing, so the end of the argument is unknown.
        if (i == exec.size()) return std::nullopt;
        ++i;
      } else if (c == '%' && i + 1 < exec.size()) {
        char code = exec[i + 1];
        i += 2;
        if (code == '%') {
          arg += '%';
        } else if (code == 'u' || code == 'U' || code == 'f' || code == 'F') {
          arg += "%1";
          hasPlaceholder = true;
        } else {
          dropped = true;
        }
      } else {
        arg += c;
        ++i;
      }
    }
    if (!arg.empty() || !dropped) args.push_back(arg);
  }
  if (args.empty() || args[0].empty()) return std::nullopt;
  return args;
}

// One argument written so that Windows programs split it back as it was.
std::string QuoteArgument(const std::string& arg) {
  // An empty argument needs quotes too, or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string out = "\"";
  // Backslashes are held back until the next character is known, since they are special just in
  // front of a quote.
  std::size_t slashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    if (c == '"') {
      // Two backslashes and a quote become five backslashes and a quote: each one doubled, plus
      // one to escape the quote.
      out.append(slashes * 2 + 1, '\\');
    } else {
      out.append(slashes, '\\');
    }
    slashes = 0;
    out += c;
  }
  out.append(slashes * 2, '\\');
  out += '"';
  return out;
}

}  // namespace

std::string DefaultBrowserCommand() {
  std::string entry = DefaultBrowserEntry();
  if (entry.empty()) return kFallback;
  std::optional<std::string> exec = KeyFileValue(entry, "Desktop Entry", "Exec");
  if (!exec) return kFallback;
  bool hasPlaceholder = false;
  // Key file escapes must go first; the quoting of Exec applies to the unescaped value.
  std::optional<std::vector<std::string>> args = ExecArguments(Unescape(*exec), hasPlaceholder);
  // The program name cannot hold a quote in a Windows command line.
  if (!args || (*args)[0].find('"') != std::string::npos) return kFallback;
  // The program name gets plain quotes instead of QuoteArgument, as Windows does not read
  // backslash escapes in it.
  std::string command = (*args)[0].find_first_of(" \t") != std::string::npos ? "\"" + (*args)[0] + "\"" : (*args)[0];
  for (std::size_t i = 1; i < args->size(); ++i) {
    const std::string& arg = (*args)[i];
    command += ' ';
    command += arg == "%1" ? std::string("\"%1\"") : QuoteArgument(arg);
  }
  // An Exec line without a URL field still has to receive the URL: "browser --new" becomes browser
  // --new "%1".
  if (!hasPlaceholder) command += " \"%1\"";
  return command;
}

}  // namespace win32_internal
