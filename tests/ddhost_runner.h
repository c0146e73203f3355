// Runs the ddhost program as a user does, and collects its exit status and both outputs.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ddhostrun {

struct Result {
  int status = -1;  // the exit status; -1 when the program did not exit (a signal ended it)
  std::string out;
  std::string err;
};

inline std::string shellQuoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The status of a run that the guard of run() ended (that of timeout(1)).
constexpr int kGuardEnded = 124;

// Runs the program (ddhost, or a build of it for the tests) with the arguments. `environment` holds
// settings for env(1) put before the program ("NAME=VALUE", or "-u" followed by a name to remove);
// `redirect` is a shell redirection of standard output that replaces the capture (">/dev/full").
// Standard error goes through a temporary file.
// `guardSeconds`, where given, ends a run that takes longer (status kGuardEnded), so that a ddhost
// that would wait for ever fails its test rather than holding up the rest: a guard, far above the
// time any run takes, never a measure of speed.
inline Result runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {}, const std::string& redirect = "",
                         int guardSeconds = 0) {
  char errPath[] = "/tmp/ddhost_test_XXXXXX";
  const int fd = mkstemp(errPath);
  if (fd >= 0) close(fd);
  std::string command = guardSeconds > 0 ? "timeout -k 10 " + std::to_string(guardSeconds) + " env" : "env";
  const auto add = [&command](const std::string& word) {
    command += ' ';
    command += word;
  };
  for (const std::string& setting : environment) add(shellQuoted(setting));
  add(shellQuoted(program));
  for (const std::string& argument : arguments) add(shellQuoted(argument));
  add(redirect);
  add("2>" + shellQuoted(errPath));

  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errPath);
  std::stringstream text;
  text << err.rdbuf();
  result.err = text.str();
  std::remove(errPath);
  return result;
}

inline Result run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                  const std::string& redirect = "", int guardSeconds = 0) {
  return runProgram(DDHOST_PATH, arguments, environment, redirect, guardSeconds);
}

// Runs ddhost once for each list of arguments, as run() does, a few runs side by side, and returns
// the results in the order of the lists. A table of cases checks them afterwards one by one: the
// runs do not depend on each other, and each one's start-up (in the sanitizer build above all) is
// what takes the time.
inline std::vector<Result> runEach(const std::vector<std::vector<std::string>>& argumentLists) {
  constexpr std::size_t kSideBySide = 4;
  std::vector<Result> results(argumentLists.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < argumentLists.size(); i = next++) results[i] = run(argumentLists[i]);
  };
  std::vector<std::thread> workers;
  for (std::size_t k = 0; k < kSideBySide && k < argumentLists.size(); ++k) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  return results;
}

// runEach over a table of cases, each with its `arguments`.
template <typename Cases>
std::vector<Result> runEachCase(const Cases& cases) {
  std::vector<std::vector<std::string>> argumentLists;
  for (const auto& c : cases) argumentLists.push_back(c.arguments);
  return runEach(argumentLists);
}

// The arguments as one line, for failure messages.
inline std::string shown(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) line += (line.empty() ? "" : " ") + argument;
  return line;
}

// Runs ddhost with the arguments, expects it to finish with status 0, and returns its output as one
// JSON value per line.
inline std::vector<nlohmann::ordered_json> jsonLines(const std::vector<std::string>& arguments) {
  const Result result = run(arguments);
  EXPECT_EQ(result.status, 0) << shown(arguments) << "\n" << result.err;
  std::vector<nlohmann::ordered_json> lines;
  std::istringstream stream(result.out);
  for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

// The same, with the arguments written as one line and split at blanks.
inline std::vector<nlohmann::ordered_json> jsonLinesOf(const std::string& line) {
  std::vector<std::string> arguments;
  std::istringstream words(line);
  for (std::string word; words >> word;) arguments.push_back(word);
  return jsonLines(arguments);
}

}  // namespace ddhostrun
