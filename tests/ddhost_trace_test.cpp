// `ddhost show --trace`: the lines made from recorded calls, and the trace of a request as the driver
// prints it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "refhost/ref_host.h"
#include "refhost/trace.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(TraceLine, HostCallsLoseTheirInterfaceAndContextRuntimeCallsKeepTheirClass) {
  const struct {
    const char* recorded;
    const char* line;
  } cases[] = {
      // Every per-context operation of the host (host/host.h) without its context, whatever its number.
      {R"x(HostRegistry::getCurrentValue(3, "parOperationCode"))x", "getCurrentValue parOperationCode"},
      {R"x(HostRegistry::getCurrentValue(-1, ""))x", R"x(getCurrentValue "")x"},
      {R"x(HostRegistry::getBlock(0, "transducer_block_1"))x", "getBlock transducer_block_1"},
      {R"x(HostRegistry::getBlock(-2147483648, "b"))x", "getBlock b"},
      {R"x(HostRegistry::getObject(7, "parOperationCode"))x", "getObject parOperationCode"},
      {R"x(HostRegistry::getObject(0, "menu_x"))x", "getObject menu_x"},
      {R"x(HostRegistry::getCollectionMember(0, "coll", "DD_Tag"))x", "getCollectionMember coll DD_Tag"},
      {R"x(HostRegistry::getCollectionMember(12, "c", "m"))x", "getCollectionMember c m"},
      {"HostContext::createMethodContext(0)", "createMethodContext"},
      {"HostContext::createMethodContext(2147483647)", "createMethodContext"},
      // The other operations keep every argument, a number first included.
      {"HostContext::getRegistry()", "getRegistry"},
      {"HostRegistry::addObject(58)", "addObject 58"},
      {R"x(HostRegistry::putDefinitionSet("level", 3))x", "putDefinitionSet level 3"},
      {"MethodContext::begin(0, \"m\", 5)", "begin 0 m 5"},
      {R"x(HostContext::createError(":   0,  0 : illegal method ID (execute)"))x",
       R"x(createError ":   0,  0 : illegal method ID (execute)")x"},
      {"HostRegistry::setRequestItems(\"read_x\", 2)", "setRequestItems read_x 2"},
      {R"x(CDDVariable::putLabel("level, 1 \"a\""))x", R"x(CDDVariable::putLabel "level, 1 \"a\"")x"},
      {R"x(CDDVariable::putLabel(""))x", R"x(CDDVariable::putLabel "")x"},
      {R"x(CDDVariable::putLabel("2nd"))x", R"x(CDDVariable::putLabel "2nd")x"},
      {"CDDVariableClass::putClassInfo(14, true)", "CDDVariableClass::putClassInfo 14 true"},
      // A value an operation takes is written as the host calls' results are.
      {R"x(CDDType::putDefaultValue(text:"a, b"))x", R"x(CDDType::putDefaultValue text "a, b")x"},
      {R"x(CDDType::putDefaultValue(text:"say \"hi\" \\"))x", R"x(CDDType::putDefaultValue text "say \"hi\" \\")x"},
      {R"x(CDDType::putDefaultValue(text:""))x", R"x(CDDType::putDefaultValue text "")x"},
      // A value's control characters are written as escapes: the line stays one line in JSON too.
      {"CDDType::putDefaultValue(text:\"a\tb\nc\x1b\")", R"x(CDDType::putDefaultValue text "a\tb\nc\x1b")x"},
      {"CDDType::putMinValues(0, int:1)", "CDDType::putMinValues 0 int 1"},
      {"CDDType::putMinValues(1, long:-5)", "CDDType::putMinValues 1 long -5"},
      {"CDDType::putMaxValues(0, unsigned:4294967295)", "CDDType::putMaxValues 0 unsigned 4294967295"},
      {"CDDType::putMinValues(0, double:0.0)", "CDDType::putMinValues 0 double 0.0"},
      {"CDDType::putMaxValues(0, double:0.10000000000000001)", "CDDType::putMaxValues 0 double 0.1"},
      {"CDDType::putMaxValues(0, float:0.5)", "CDDType::putMaxValues 0 float 0.5"},
      {"CDDType::putMaxValues(0, double:-inf)", "CDDType::putMaxValues 0 double -inf"},
      {"CDDType::putInitialValue(bool:true)", "CDDType::putInitialValue bool true"},
      {"CDDType::putInitialValue(empty)", "CDDType::putInitialValue empty"},
      // A text that only looks like a value stays a text.
      {R"x(CDDVariable::putLabel("int:1"))x", R"x(CDDVariable::putLabel "int:1")x"},
      {"CDDObject::putAttributesAvailable(true)", "CDDObject::putAttributesAvailable true"},
      {"no call at all", "no call at all"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(refhost::traceLine(c.recorded), c.line) << c.recorded;
}

// Runs ddhost; standard error is dropped.
std::string ddhost(const std::vector<std::string>& arguments) {
  std::string command = std::string("'") + DDHOST_PATH + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  command += " 2>/dev/null";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  return out;
}

std::vector<std::string> tail(const std::vector<std::string>& lines, std::size_t n) {
  return {lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end()};
}

// The trace follows the attributes and ends with the validity request's fetches: here why the table
// number is hidden (the level/ullage mode is neither 0 nor 2) and why a service parameter shows (the
// print flag, after four unlock tests).
TEST(DdhostTrace, ShowListsTheCallsAfterTheAttributes) {
  const std::string out = ddhost({"show", "parTableNumber", "parCurrentAmplitude", "--set", "parLevelUllageMode=1",
                                  "--set", "parOperationCode=0", "--set", "PrintActivate=1", "--trace"});
  std::istringstream stream(out);
  std::string line;
  std::vector<Json> items;
  while (std::getline(stream, line)) items.push_back(Json::parse(line));
  ASSERT_EQ(items.size(), 2U);

  EXPECT_EQ(items[0]["valid"], false);
  EXPECT_EQ(items[0].back(), items[0]["trace"]) << "the trace comes last";
  const auto table = items[0]["trace"].get<std::vector<std::string>>();
  // Each host call with what it returned: the mode as set, read by the variable's type.
  EXPECT_EQ(tail(table, 4),
            (std::vector<std::string>{"getRegistry → registry", "getCurrentValue parLevelUllageMode → unsigned 1",
                                      "getRegistry → registry", "getCurrentValue parLevelUllageMode → unsigned 1"}));
  EXPECT_EQ(table.front(), R"x(CDDVariable::putLabel "")x");
  // The values the module puts are written as those the host returned.
  for (const char* put : {"CDDType::putMinValues 0 int 1", "CDDType::putMaxValues 0 int 32", "CDDType::putDefaultValue int 1"}) {
    EXPECT_NE(std::find(table.begin(), table.end(), put), table.end()) << put;
  }

  EXPECT_EQ(items[1]["valid"], true);
  const auto service = items[1]["trace"].get<std::vector<std::string>>();
  std::vector<std::string> fetches;
  for (int k = 0; k < 4; ++k) {
    fetches.insert(fetches.end(), {"getRegistry → registry", "getCurrentValue parOperationCode → unsigned 0"});
  }
  fetches.insert(fetches.end(), {"getRegistry → registry", "getCurrentValue PrintActivate → int 1"});
  EXPECT_EQ(tail(service, fetches.size()), fetches);

  // Without --trace there is none.
  EXPECT_FALSE(Json::parse(ddhost({"show", "parTableNumber"})).contains("trace"));
}

// As text: the attribute lines, then "trace" and one indented line a call, with what it returned.
TEST(DdhostTrace, TextShowsOneLineACall) {
  const std::string out = ddhost({"--format", "text", "show", "post_edit_phys_tag_desc", "--set", "isOnline=1", "--trace"});
  const std::size_t valid = out.find("\n  valid ");
  ASSERT_NE(valid, std::string::npos) << out;
  const std::string validLine = out.substr(valid + 1, out.find('\n', valid + 1) - valid - 1);
  EXPECT_TRUE(validLine.ends_with(" false")) << validLine;
  ASSERT_NE(out.find("\n  trace\n"), std::string::npos) << out;
  const std::string trace = out.substr(out.find("\n  trace\n") + 1);
  EXPECT_TRUE(trace.ends_with("    getRegistry → registry\n    getCurrentValue isOnline → int 1\n")) << trace;
  EXPECT_NE(trace.find("    getCurrentValue isOnline → int 1\n    CDDMethod::putValidity false\n"), std::string::npos)
      << trace;
}

// What the host returned, as the value syntax of the output or the object's kind and name; runtime
// calls return nothing. Only the trace gains the results: the call log a test records stays as it is.
TEST(Trace, HostCallsShowWhatTheyReturned) {
  refhost::RefHost host;
  host.setValue(0, "level", CDDCommonVariant(2.5));
  host.setValue(0, "tag", CDDCommonVariant("say \"hi\""));
  const CDDDefinition level(1, "level", DDKindVariable);
  const CDDDefinition tag(2, "tag", DDKindVariable);
  const CDDDefinition block(3, "tb", DDKindBlock);
  const CDDCollection collection(CDDDefinition(4, "coll", DDKindCollection));
  ddrt::CallRecorder outer;
  const ddrt::ScopedRecorder scope(outer);
  std::vector<std::string> lines;
  {
    const refhost::Trace trace;
    host.getRegistry();
    delete host.getCurrentValue(0, &level);
    delete host.getCurrentValue(0, &tag);
    delete host.getCurrentValue(0, nullptr);
    delete host.getBlock(0, &block);
    delete host.getCollectionMember(0, const_cast<CDDCollection*>(&collection), "missing");
    CDDVariable variable(level);
    variable.putLabel("Level");
    lines = trace.lines();
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "getRegistry → registry",
                       "getCurrentValue level → double 2.5",
                       R"x(getCurrentValue tag → text "say \"hi\"")x",
                       R"x(getCurrentValue "" → int 0)x",
                       "getBlock tb → block tb",
                       "getCollectionMember coll missing → no such member (a variable of its name, id -1)",
                       "CDDVariable::putLabel Level",
                   }));
  delete host.getCurrentValue(0, &level);
  EXPECT_EQ(outer.calls, (std::vector<std::string>{R"x(HostRegistry::getCurrentValue(0, "level"))x"}));
}

}  // namespace
