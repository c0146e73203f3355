// Diagnostic memory access: U3 alone opens the two indices and the value, after one fetch.
#include <gtest/gtest.h>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Tests get set() and request() from ItemFixture. Each check sets parameters, then inspects the
// objects and the calls that one request produced.
class DiagnosticMemory : public ::testing::Test, public ItemFixture {};

const item::Id kVariables[] = {item::parDaaIndex1, item::parDaaIndex2, item::parDaaRdWrValue};

TEST_F(DiagnosticMemory, OnlyU3OpensWithOneFetch) {
  // Code 0 is checked together with the named codes, and it is expected to behave like each of
  // them except U3.
  for (int code : {U3, U1, U2, U4, U5, U6, 0}) {
    set(item::parOperationCode, code);
    for (item::Id id : kVariables) {
      const Request r = request(id);
      // Write handling must follow the code, while read handling stays on under every code.
      EXPECT_EQ(r.variable().getHandling(DDHandlingWrite), code == U3) << g_catalogue[id].name << " " << code;
      EXPECT_EQ(r.variable().getHandling(DDHandlingRead), true) << g_catalogue[id].name;
      // The whole fetch list must equal a single parOperationCode fetch. So the callback reads the
      // code once for all its comparisons and fetches nothing else.
      EXPECT_EQ(r.fetches(), times(1, "parOperationCode")) << g_catalogue[id].name << " " << code;
    }
  }
}

// The second index's edit format has a comma; the value has no size and an integer default.
TEST_F(DiagnosticMemory, FormatsRangesAndDefaults) {
  struct Case {
    item::Id id;
    std::vector<std::string> display;
    std::vector<std::string> edit;
    const char* minimum;
    const char* maximum;
    bool sized;
  };
  // The rows differ only where tested. The second index has "3,1u" as its edit format, and the
  // value has float formats, double limits and no size.
  const Case cases[] = {
      {item::parDaaIndex1, {"%u", "3.1u"}, {"%u", "3.1u"}, "int:0", "int:255", true},
      {item::parDaaIndex2, {"%u", "3.1u"}, {"%u", "3,1u"}, "int:0", "int:255", true},
      {item::parDaaRdWrValue, {"%G", "10.1f"}, {"%G", "10.1f"}, "double:-10000000.0", "double:10000000.0", false},
  };
  for (const Case& c : cases) {
    const std::string name = g_catalogue[c.id].name;
    const Request r = request(c.id);
    std::vector<std::string> display;
    std::vector<std::string> edit;
    for (const std::string& format : c.display) display.push_back("CDDType::putDisplayFormat(\"" + format + "\")");
    for (const std::string& format : c.edit) edit.push_back("CDDType::putEditFormat(\"" + format + "\")");
    // matching keeps the calls in their recorded order, so both the count and the order of the
    // formats are checked.
    EXPECT_EQ(r.matching("CDDType::putDisplayFormat"), display) << name;
    EXPECT_EQ(r.matching("CDDType::putEditFormat"), edit) << name;
    EXPECT_EQ(r.type().getMinValues().at(0).toString(), c.minimum) << name;
    EXPECT_EQ(r.type().getMaxValues().at(0).toString(), c.maximum) << name;
    // The default is int:0 for all three items, including the value whose limits are doubles.
    EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:0") << name;
    EXPECT_EQ(r.type().getSize().has_value(), c.sized) << name;
    const auto classCalls = r.matching("CDDVariableClass::putClassInfo");
    // Guards the end() - 2 arithmetic below. Only the last two class calls are fixed; earlier ones
    // may vary.
    ASSERT_GE(classCalls.size(), 2U);
    EXPECT_EQ(std::vector<std::string>(classCalls.end() - 2, classCalls.end()),
              (std::vector<std::string>{"CDDVariableClass::putClassInfo(9, true)", "CDDVariableClass::putClassInfo(2, true)"}))
        << name;
  }
}

}  // namespace
