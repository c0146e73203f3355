// The customer unit: its whole attribute request and its two commands.
#include <gtest/gtest.h>

#include "tests/items/item_fixture.h"
#include "tests/items/level/expected_calls.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Fixture with no setup of its own; each case stores the values the request reads with set()
// before calling request().
class CustomerUnit : public ::testing::Test, public ItemFixture {};

// The 32 profile unit codes in the order of the enumeration, not sorted by value.
const std::vector<std::pair<int, std::string>> kUnits = {
    {1342, "%"},      {1038, "l"},      {1041, "hl"},     {1034, "m3"},     {1035, "dm3"},    {1036, "cm3"},
    {1043, "ft3"},    {1048, "usgal"},  {1049, "i gal"},  {1088, "kg"},     {1092, "t"},      {1094, "lb"},
    {1095, "ton"},    {1010, "m"},      {1018, "ft"},     {1013, "mm"},     {1019, "in"},     {1351, "l/s"},
    {1352, "l/min"},  {1353, "l/h"},    {1347, "m3/s"},   {1348, "m3/min"}, {1349, "m3/h"},   {1356, "Ft3/s"},
    {1362, "gal/s"},  {1363, "gal/m"},  {1364, "gal/hr"}, {1366, "mgal/d"}, {1367, "igal/s"}, {1368, "igal/m"},
    {1369, "igal/h"}, {1997, " "},
};

// Each case fixes the unlock code and the ullage mode, and pins how often the request fetches each
// one and whether the variable comes out writable. For example, U5 with mode 0 fetches the code
// three times and the mode never, and ends read-only.
TEST_F(CustomerUnit, WholeRequest) {
  struct Case {
    int code;
    int mode;
    bool writable;
    int codeFetches;
    int modeFetches;
  };
  // Only U1 with mode 0 and U3 with mode 2 are writable here; U2 with mode 3 and U5 with mode 0
  // are read-only.
  for (const Case& c : {Case{U1, 0, true, 1, 1}, Case{U3, 2, true, 3, 2}, Case{U2, 3, false, 2, 2}, Case{U5, 0, false, 3, 0}}) {
    set(item::parOperationCode, c.code);
    set(item::parLevelUllageMode, c.mode);
    ExpectedCalls expected;
    expected.label(compact("customer unit")).classBit(DDVarClassContained).handlingReset();
    // All code fetches are expected before any mode fetch, so this interleaving is part of the
    // comparison.
    expected.fetch("parOperationCode", c.codeFetches).fetch("parLevelUllageMode", c.modeFetches);
    if (c.writable) {
      expected.writeThenRead();
    } else {
      expected.read();
    }
    // Size 2, maximum enumerator index 0, and a default of 1342, the first entry of kUnits ("%").
    expected.enumerated(2, 0).defaultValue(1342);
    // The enumerators must appear in kUnits order, because the logs are compared as ordered
    // sequences.
    for (const auto& [value, text] : kUnits) expected.enumerator(value, text);
    // The same single method is expected for both PostEdit and PostRead.
    expected.actions("PostEdit", {"m_CustomerUnit_CopyLocalToDevice"});
    expected.actions("PostRead", {"m_CustomerUnit_CopyLocalToDevice"});
    expected.done();
    // The streamed code and mode name the failing case inside the loop.
    EXPECT_EQ(markersOnly(request(item::parCustomerUnit).calls), expected.calls()) << c.code << "/" << c.mode;
  }
}

// The read and write commands share relative index 40.
TEST_F(CustomerUnit, CommandsAtRelativeIndex40) {
  expectBlockCommands(*this, {{item::read_parCustomerUnitPA, 40, true, "parCustomerUnit"},
                              {item::write_parCustomerUnitPA, 40, false, "parCustomerUnit"}});
}

}  // namespace
