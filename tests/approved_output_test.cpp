// The module's whole answer, compared byte for byte with reviewed text under tests/approved/.
//
// `show --all --format text` is kept whole for the default context; for every other context of
// contexts.txt only the items whose text differs from the default's are kept. `items`, `commands`
// and `info` are kept as their JSON lines. Every method's transcripts (`run --format text`) under
// the scripts of runs.txt are kept in transcripts.txt, method by method. A difference fails with the first
// differing lines and the item or run they belong to. `cmake --build --preset default --target
// approve` writes the files anew from the module's present answer; a regenerated file is reviewed
// in its diff like code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/ddhost_runner.h"
#include "unlock_codes.h"

namespace {

const std::string kApprovedDir = DD_APPROVED_DIR;

bool approving() {
  const char* setting = std::getenv("DD_APPROVE");
  return setting != nullptr && std::string(setting) == "1";
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  ASSERT_TRUE(out.flush()) << "could not write " << path;
}

struct Context {
  std::string name;
  std::vector<std::string> sets;  // NAME=VALUE, an unlock code written by its name (U1 … U6)
};

std::string withUnlockCode(const std::string& assignment) {
  static const std::map<std::string, int> codes = {{"U1", unlock::U1}, {"U2", unlock::U2}, {"U3", unlock::U3},
                                                   {"U4", unlock::U4}, {"U5", unlock::U5}, {"U6", unlock::U6}};
  const std::size_t equals = assignment.find('=');
  const auto code = codes.find(assignment.substr(equals + 1));
  if (equals == std::string::npos || code == codes.end()) return assignment;
  return assignment.substr(0, equals + 1) + std::to_string(code->second);
}

// contexts.txt: one context a line, its name and then its NAME=VALUE settings; # starts a comment.
std::vector<Context> contexts() {
  std::vector<Context> result;
  std::istringstream lines(readFile(kApprovedDir + "/contexts.txt"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    Context context;
    if (!(words >> context.name)) continue;
    for (std::string word; words >> word;) context.sets.push_back(withUnlockCode(word));
    result.push_back(std::move(context));
  }
  return result;
}

// The headings of a kept text: the lines that name what the lines below them belong to.
struct Headings {
  const char* what;                                      // "item", "run"
  std::optional<std::string> (*of)(const std::string&);  // the heading a line starts, if it starts one
};

// show: an item's text starts with its name, in the first column.
const Headings kItemHeadings{"item", [](const std::string& line) -> std::optional<std::string> {
                               if (line.empty() || line.front() == ' ') return std::nullopt;
                               return line;
                             }};

// A run's transcript is kept under its heading "== NAME: OPTIONS".
const Headings kRunHeadings{"run", [](const std::string& line) -> std::optional<std::string> {
                              if (line.rfind("== ", 0) != 0) return std::nullopt;
                              return line.substr(3);
                            }};

// One method run of runs.txt.
struct MethodRun {
  std::string method;
  std::string name;
  std::vector<std::string> options;  // as ddhost takes them, unlock codes written as numbers
  std::vector<std::string> listed;   // as runs.txt writes them, each option with its value
};

bool takesValue(const std::string& option) {
  return option == "--set" || option == "--answer" || option == "--abort-at" || option == "--device-keeps";
}

// runs.txt: a run a line: the method, the run's name, then its options as `ddhost run` takes them,
// words separated by blanks, an unlock code written by its name in a --set or --device-keeps value;
// a line that starts with a blank goes on with the options of the run above; # starts a comment.
std::vector<MethodRun> methodRuns() {
  std::vector<MethodRun> result;
  const auto addWord = [](MethodRun& run, const std::string& word) {
    if (run.listed.empty() || !takesValue(run.listed.back())) {
      run.listed.push_back(word);
      run.options.push_back(word);
      return;
    }
    const bool holdsCode = run.listed.back() == "--set" || run.listed.back() == "--device-keeps";
    run.listed.back() += " " + word;
    run.options.push_back(holdsCode ? withUnlockCode(word) : word);
  };
  std::istringstream lines(readFile(kApprovedDir + "/runs.txt"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string word;
    if (!(words >> word)) continue;
    if (line.front() == ' ' || line.front() == '\t') {
      EXPECT_FALSE(result.empty()) << "runs.txt goes on with options before its first run: " << line;
      if (result.empty()) continue;
      addWord(result.back(), word);
    } else {
      result.push_back({word, "", {}, {}});
      EXPECT_TRUE(static_cast<bool>(words >> result.back().name)) << "runs.txt names no run: " << line;
    }
    while (words >> word) addWord(result.back(), word);
  }
  return result;
}

std::vector<std::string> runArguments(const MethodRun& run) {
  std::vector<std::string> arguments = {"--format", "text", "run", run.method};
  arguments.insert(arguments.end(), run.options.begin(), run.options.end());
  return arguments;
}

// A run's heading: "== NAME: OPTIONS" as runs.txt writes them, wrapped at 100 columns between
// options, the continuation lines indented.
std::string runHeading(const MethodRun& run) {
  std::string heading = "== " + run.method + " " + run.name + (run.listed.empty() ? "" : ":");
  std::size_t lineStart = 0;
  for (const std::string& option : run.listed) {
    if (heading.size() - lineStart + 1 + option.size() > 100) {
      heading += "\n   ";
      lineStart = heading.size() - 3;
    }
    heading += " " + option;
  }
  return heading + "\n";
}

std::string ddhostOutput(const std::vector<std::string>& arguments) {
  const ddhostrun::Result result = ddhostrun::run(arguments);
  EXPECT_EQ(result.status, 0) << ddhostrun::shown(arguments) << "\n" << result.err;
  return result.out;
}

std::vector<std::string> showArguments(const Context& context) {
  std::vector<std::string> arguments = {"--format", "text", "show", "--all"};
  for (const std::string& assignment : context.sets) {
    arguments.push_back("--set");
    arguments.push_back(assignment);
  }
  return arguments;
}

// The text of one item: its heading line (the item's name, at the start of the line) and every line
// up to the next heading.
struct ItemText {
  std::string heading;
  std::string text;
};

std::vector<ItemText> itemTexts(const std::string& output) {
  std::vector<ItemText> items;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.front() != ' ') items.push_back({line, ""});
    if (items.empty()) items.push_back({"(before the first item)", ""});
    items.back().text += line + '\n';
  }
  return items;
}

// The items whose text under the context differs from their text under the default context.
std::string differingItems(const std::string& output, const std::string& defaultOutput) {
  std::map<std::string, std::string> defaults;
  for (const ItemText& item : itemTexts(defaultOutput)) defaults[item.heading] = item.text;
  std::string kept;
  for (const ItemText& item : itemTexts(output)) {
    const auto same = defaults.find(item.heading);
    if (same == defaults.end() || same->second != item.text) kept += item.text;
  }
  return kept;
}

// Where two texts first differ: the line number, the heading above it, and a few lines of each side.
std::string firstDifference(const std::string& approved, const std::string& actual,
                            const Headings& headings = kItemHeadings) {
  std::istringstream a(approved);
  std::istringstream b(actual);
  std::string heading = "(none)";
  std::string lineA;
  std::string lineB;
  for (int number = 1;; ++number) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return "the texts differ only in their last line's end";
    if (moreA && moreB && lineA == lineB) {
      if (const std::optional<std::string> starts = headings.of(lineA)) heading = *starts;
      continue;
    }
    std::string report = "first difference at line " + std::to_string(number) + ", in " + headings.what + " " +
                         heading + "\n";
    const auto excerpt = [](std::istringstream& rest, bool more, const std::string& first) {
      if (!more) return std::string("    (end of text)\n");
      std::string lines = "    " + first + "\n";
      std::string line;
      for (int i = 0; i < 4 && std::getline(rest, line); ++i) lines += "    " + line + "\n";
      return lines;
    };
    report += "  approved:\n" + excerpt(a, moreA, lineA);
    report += "  module:\n" + excerpt(b, moreB, lineB);
    return report;
  }
}

// Compares the module's text with the approved file, or writes the file when approving.
void expectApproved(const std::string& file, const std::string& actual, const Headings& headings = kItemHeadings) {
  const std::string path = kApprovedDir + "/" + file;
  if (approving()) {
    writeFile(path, actual);
    return;
  }
  if (!std::filesystem::exists(path)) {
    ADD_FAILURE() << file << " is missing: write it with the approve target and review it";
    return;
  }
  const std::string approved = readFile(path);
  if (approved != actual) {
    ADD_FAILURE() << file << " differs from the module's output; if the change is intended, regenerate the file "
                  << "and review its diff\n"
                  << firstDifference(approved, actual, headings);
  }
}

// The module's own paths with its build directory written as <build>, so that the kept answer holds
// wherever the project is built.
std::string withoutBuildDirectory(std::string text) {
  const std::string directory = std::filesystem::path(DD_MODULE_DEFAULT_PATH).parent_path().string();
  for (std::size_t at = text.find(directory); at != std::string::npos; at = text.find(directory, at)) {
    text.replace(at, directory.size(), "<build>");
  }
  return text;
}

// The approved files hold the answers of a module built with the default unlock codes.
void skipUnlessDefaultUnlockCodes() {
  if (!unlock::kDefaultCodes) GTEST_SKIP() << "the approved output is kept for the default unlock codes";
}

// Every context's text, the default's once: the runs go side by side, the comparisons one by one.
TEST(ApprovedOutput, ShowUnderEveryContext) {
  skipUnlessDefaultUnlockCodes();
  const std::vector<Context> all = contexts();
  std::vector<std::vector<std::string>> argumentLists;
  for (const Context& context : all) argumentLists.push_back(showArguments(context));
  const std::vector<ddhostrun::Result> outputs = ddhostrun::runEach(argumentLists);
  const auto defaultRun = std::find_if(all.begin(), all.end(), [](const Context& c) { return c.sets.empty(); });
  ASSERT_NE(defaultRun, all.end()) << "contexts.txt names no context without settings";
  const std::string& defaultOutput = outputs[static_cast<std::size_t>(defaultRun - all.begin())].out;
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i].name);
    ASSERT_EQ(outputs[i].status, 0) << outputs[i].err;
    if (all[i].sets.empty()) {
      expectApproved("show." + all[i].name + ".txt", outputs[i].out);
    } else {
      const std::string kept = differingItems(outputs[i].out, defaultOutput);
      EXPECT_FALSE(kept.empty()) << all[i].name << " changes no item: it checks nothing beyond the default";
      expectApproved("show." + all[i].name + ".txt", kept);
    }
  }
}

TEST(ApprovedOutput, ItemsCommandsAndInfo) {
  skipUnlessDefaultUnlockCodes();
  expectApproved("items.jsonl", ddhostOutput({"items"}));
  expectApproved("commands.jsonl", ddhostOutput({"commands"}));
  expectApproved("info.jsonl", withoutBuildDirectory(ddhostOutput({"info"})));
}

// Every method's transcripts under the runs of runs.txt, in one file, method by method (in the order
// of each method's first run) and each method's runs in the listed order: the runs go side by side,
// the comparison follows. A run must end with status 0 and say nothing on standard error: a note of
// an answer it did not use or an abort check it never reached means that its script no longer takes
// the branch it was written for.
TEST(ApprovedOutput, MethodTranscripts) {
  skipUnlessDefaultUnlockCodes();
  const std::vector<MethodRun> runs = methodRuns();
  ASSERT_FALSE(runs.empty()) << "runs.txt lists no run";
  std::vector<std::vector<std::string>> argumentLists;
  for (const MethodRun& run : runs) argumentLists.push_back(runArguments(run));
  const std::vector<ddhostrun::Result> outputs = ddhostrun::runEach(argumentLists);
  std::vector<std::string> methods;
  std::map<std::string, std::string> kept;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const MethodRun& run = runs[i];
    const std::string shown = "run " + run.name + " of runs.txt: ddhost " + ddhostrun::shown(argumentLists[i]);
    EXPECT_EQ(outputs[i].status, 0) << shown << "\n" << outputs[i].err;
    EXPECT_EQ(outputs[i].err, "") << shown;
    if (kept.count(run.method) == 0) methods.push_back(run.method);
    kept[run.method] += runHeading(run) + outputs[i].out;
  }
  std::string all;
  for (const std::string& method : methods) all += (all.empty() ? "" : "\n") + kept[method];
  expectApproved("transcripts.txt", all, kRunHeadings);
}

// Every method of the module's catalogue has at least one run, every run names one of its methods,
// and no method has two runs of one name.
TEST(ApprovedOutput, EveryMethodHasARun) {
  std::set<std::string> catalogue;
  for (const auto& item : ddhostrun::jsonLines({"items"})) {
    if (item.at("kind") == "method") catalogue.insert(item.at("name").get<std::string>());
  }
  ASSERT_FALSE(catalogue.empty());
  std::set<std::string> listed;
  std::set<std::pair<std::string, std::string>> names;
  for (const MethodRun& run : methodRuns()) {
    listed.insert(run.method);
    EXPECT_EQ(catalogue.count(run.method), 1U) << "runs.txt: " << run.method << " is no method of the catalogue";
    EXPECT_TRUE(names.insert({run.method, run.name}).second) << "runs.txt: " << run.method << " has two runs named "
                                                             << run.name;
  }
  for (const std::string& method : catalogue) {
    EXPECT_EQ(listed.count(method), 1U) << "runs.txt has no run of the method " << method;
  }
}

// Every kept text belongs to a context that is still listed.
TEST(ApprovedOutput, EveryShowFileHasItsContext) {
  std::set<std::string> listed;
  for (const Context& context : contexts()) listed.insert("show." + context.name + ".txt");
  for (const auto& entry : std::filesystem::directory_iterator(kApprovedDir)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("show.", 0) == 0) {
      EXPECT_EQ(listed.count(file), 1U) << file << " belongs to no context";
    }
  }
}

// The comparison itself: an item that changes under a context is kept whole, and a difference is
// reported with the item or the run it lies in.
TEST(ApprovedOutput, KeepsDifferingItemsAndNamesTheFirstDifference) {
  const std::string base = "a (1, variable)\n  label  A\nb (2, variable)\n  label  B\n  help   h\n";
  const std::string changed = "a (1, variable)\n  label  A\nb (2, variable)\n  label  B2\n  help   h\n";
  EXPECT_EQ(differingItems(base, base), "");
  EXPECT_EQ(differingItems(changed, base), "b (2, variable)\n  label  B2\n  help   h\n");
  const std::string report = firstDifference(base, changed);
  EXPECT_NE(report.find("line 4, in item b (2, variable)"), std::string::npos) << report;
  EXPECT_NE(report.find("    label  B2"), std::string::npos) << report;

  const std::string runs = "== default\nm  result 0\n  begin m\n\n== two: --set x=2\nm  result 0\n  begin m\n  set x\n";
  std::string changedRun = runs;
  changedRun.replace(changedRun.rfind("set x"), 5, "set y");
  const std::string runReport = firstDifference(runs, changedRun, kRunHeadings);
  EXPECT_NE(runReport.find("line 8, in run two: --set x=2"), std::string::npos) << runReport;
}

}  // namespace
