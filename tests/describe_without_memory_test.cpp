// The trees ddhost describes items, commands and runs in, where memory runs out and stays out: the
// failure passes out as std::bad_alloc, and nothing on the way out asks for memory (a destructor that
// did would throw out of itself, which ends the program).
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "refhost/describe.h"
#include "refhost/method_run.h"
#include "refhost/module_loader.h"
#include "refhost/text_output.h"

#include "tests/failing_allocation.h"

namespace {

// Runs the call with every allocation from the k-th on failing, for each k up to the allocations
// it makes: each run fails with std::bad_alloc; with none failing it runs through.
void failsAtEveryAllocation(const std::string& what, const std::function<void()>& call) {
  const long made = failingallocation::run(0, call);
  ASSERT_GT(made, 0) << what;
  for (long k = 1; k <= made; ++k) {
    EXPECT_THROW(failingallocation::runOutFrom(k, call), std::bad_alloc) << what << ", allocations from " << k << " failing";
  }
  EXPECT_NO_THROW(failingallocation::runOutFrom(made + 1, call)) << what;
}

// A tree grows as it is built: an object past its room takes new storage for its members (a
// variable's type and actions, a menu's entries, a command's transactions among them). Items of each
// kind, as show and items describe them and put them in words, and command map entries.
TEST(DescribeWithoutMemory, ItemsAndCommandsFailWithoutAskingForMore) {
  refhost::Session session;
  for (const char* name : {"parOperationCode", "Tab_s_func1_FSafe_online", "read_func1_AI_blk", "collectionTag",
                           "id_func_st_rev", "DistUnitRel", "ReadTableFromDevice_StdLin", "physical_block"}) {
    const CDDObject* object = session.host().findRegistered(name);
    ASSERT_NE(object, nullptr) << name;
    const refhost::CalculatedItem calculated(session.calc(), *object->getcDefinition(), 0);
    failsAtEveryAllocation(std::string("show ") + name, [&] {
      refhost::Tree described(refhost::describeItem(calculated));
      refhost::inWords(*described);
      refhost::describeAsText(*described, refhost::kTextWidth);
    });
    failsAtEveryAllocation(std::string("items ") + name, [&] {
      refhost::Tree described(refhost::describeObject(*object));
      refhost::inWords(*described);
    });
  }
  // A request and a reply, and a reply alone.
  int commands = 0;
  for (const refhost::CommandMapEntry& entry : session.host().commandMap()) {
    const std::string& command = entry.command.name().str();
    if (command != "write_func1_AI_simulate" && command != "read_func1_AI_blk") continue;
    ++commands;
    failsAtEveryAllocation("commands " + command, [&] {
      const refhost::Tree described(refhost::describeCommandMapEntry(entry));
      refhost::commandMapEntryAsText(*described, refhost::kTextWidth);
    });
  }
  EXPECT_EQ(commands, 2);
}

// A run's answer in JSON: the transcript is the last member, built when the others are in place.
TEST(DescribeWithoutMemory, RunFailsWithoutAskingForMore) {
  refhost::RunReport report;
  report.method = "a_method_with_a_name_longer_than_fits_in_place";
  report.result = -1;
  report.transcript = {"begin a_method context 0 argument 0", "set level = float 7.5", "end with a line of some length"};
  failsAtEveryAllocation("run", [&] {
    const refhost::Tree described(refhost::describeRun(report));
    refhost::jsonLine(*described);
  });
}

}  // namespace
