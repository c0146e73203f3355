// Registration of the catalogue with the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>

#include "frame/attr_calc.h"
#include "frame/item_ids.h"
#include "refhost/describe.h"
#include "refhost/method_run.h"
#include "tests/fake_host.h"

namespace {

class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    // Initialize comes before RegisterDictionary: the items of the registration go to the host
    // given here, whose added list the tests read.
    calc.Initialize(&host);
    // The recorder is scoped after Initialize and released when SetUp ends, so it holds only the
    // calls that RegisterDictionary makes.
    const ddrt::ScopedRecorder scope(recorder);
    calc.RegisterDictionary();
  }

  testhost::FakeHost host;
  CAttrCalc calc;
  ddrt::CallRecorder recorder;
};

TEST_F(Registration, DefinitionTableMatchesTheCatalogue) {
  // The table is indexed by identifier, which runs from 1 to kItemCount, so slot 0 stays null.
  EXPECT_EQ(calc.definitions[0], nullptr);
  for (int id = 1; id <= kItemCount; ++id) {
    const CDDDefinition* definition = calc.definitions[id];
    ASSERT_NE(definition, nullptr) << id;
    EXPECT_EQ(definition->getID(), id);
    EXPECT_EQ(definition->getName().str(), g_catalogue[id].name);
    EXPECT_EQ(definition->getKind(), g_catalogue[id].kind);
  }
  // Items 127 and 843 have names that differ only in the case of one letter; both spellings must
  // be kept as they are.
  EXPECT_EQ(calc.definitions[127]->getName().str(), "OnlineDialog_reset");
  EXPECT_EQ(calc.definitions[843]->getName().str(), "OnlineDialog_Reset");
}

TEST_F(Registration, CatalogueCounts) {
  std::map<enumDDObjectKind, int> counts;
  std::set<std::string> names;
  for (int id = 1; id <= kItemCount; ++id) {
    ++counts[g_catalogue[id].kind];
    names.insert(g_catalogue[id].name);
    EXPECT_EQ(g_catalogue[id].id, id);
    if (g_catalogue[id].kind == DDKindVariable) {
      // Every variable of the catalogue needs a nonzero class word.
      EXPECT_NE(g_catalogue[id].classWord, 0U) << id;
    }
  }
  // The expected kind counts add up to 529+396+244+55+14+6+6+7+5 = 1262, so 1262 distinct names
  // means no two items share a name.
  EXPECT_EQ(names.size(), 1262U);
  const std::map<enumDDObjectKind, int> expected = {
      {DDKindVariable, 529}, {DDKindCommand, 396}, {DDKindMenu, 244},     {DDKindMethod, 55}, {DDKindCollection, 14},
      {DDKindItemArray, 6},  {DDKindBlock, 6},     {DDKindRefresh, 7},    {DDKindUnit, 5},
  };
  EXPECT_EQ(counts, expected);
}

// The host receives the items kind by kind, each kind in ascending identifier order.
TEST_F(Registration, OrderOfTheSteps) {
  // The host gets one addObject per item.
  ASSERT_EQ(host.added.size(), 1262U);
  std::vector<std::int32_t> order;
  for (const auto& object : host.added) order.push_back(object->getcDefinition()->getID());
  // The first 12 added are the 6 blocks and then the 6 item arrays, each run in ascending
  // identifier order.
  EXPECT_EQ(std::vector<std::int32_t>(order.begin(), order.begin() + 12),
            (std::vector<std::int32_t>{58, 66, 91, 146, 270, 421, 90, 113, 1110, 1111, 1112, 1113}));
  // The last 12 are the 7 refresh and 5 unit items, which form one ascending run between them.
  const std::vector<std::int32_t> relations(order.end() - 12, order.end());
  EXPECT_EQ(relations, (std::vector<std::int32_t>{307, 388, 389, 390, 1030, 1031, 1032, 1033, 1218, 1219, 1222, 1223}));
  const enumDDObjectKind steps[] = {DDKindBlock,   DDKindItemArray, DDKindVariable,   DDKindCommand,
                                    DDKindMenu,    DDKindMethod,    DDKindCollection, DDKindRefresh};
  std::size_t at = 0;
  for (enumDDObjectKind kind : steps) {
    std::int32_t previous = 0;
    while (at < order.size()) {
      const enumDDObjectKind k = host.added[at]->getKind();
      // Refresh and unit items form one step, so they are checked together. Every other step stops
      // at the first item of another kind.
      const bool relation = k == DDKindRefresh || k == DDKindUnit;
      if (kind == DDKindRefresh ? !relation : k != kind) break;
      // previous restarts at 0 for each step, so ascending order is checked only within a step.
      EXPECT_GT(order[at], previous);
      previous = order[at];
      ++at;
    }
  }
  // Reaching the end means every added item fell into one of the steps, in this order, with
  // nothing left over.
  EXPECT_EQ(at, order.size());
  // Index 12 comes right after the blocks and item arrays, so it holds the lowest variable,
  // identifier 1.
  EXPECT_EQ(host.added[12]->getcDefinition()->getID(), 1);
  // 1262-12-396-244-55-14-1 = 540 = 12+529-1, which is the last variable. It must be identifier
  // 1262.
  EXPECT_EQ(host.added[1262 - 12 - 396 - 244 - 55 - 14 - 1]->getcDefinition()->getID(), 1262);
}

// Registering again replaces every definition in place of the earlier one: one per identifier, and
// no more runtime objects alive than before.
TEST_F(Registration, RegisteringAgainReplacesEachDefinition) {
  // Live runtime objects after the fixture's registration. The count must come back to this, so
  // replaced definitions may not pile up.
  const long live = ddrt::liveObjects();
  {
    // The second host ends with this block, so the objects it took are released before the count
    // is compared.
    testhost::FakeHost again;
    calc.Initialize(&again);
    calc.RegisterDictionary();
  }
  EXPECT_EQ(ddrt::liveObjects(), live);
  for (int id = 1; id <= kItemCount; ++id) {
    ASSERT_NE(calc.definitions[id], nullptr) << id;
    EXPECT_EQ(calc.definitions[id]->getID(), id);
    EXPECT_EQ(calc.definitions[id]->name().str(), g_catalogue[id].name) << id;
  }
}

// A host may register the catalogue twice on the same host context: the module then answers every
// request as after one registration (attributes, validity, a method run), not as an object whose
// catalogue is incomplete.
TEST_F(Registration, RegisteringTwiceOnTheSameHostKeepsAnswering) {
  static constexpr item::Id asked[] = {item::parOperationCode, item::parBlockingDistance, item::Menu_CommError,
                                       item::setAbsMax,        item::read_id_directory,  item::func1,
                                       item::physical_block};
  const auto answers = [](CAttrCalc& calc, testhost::FakeHost& host) {
    refhost::Json out = refhost::Json::array();
    // Each asked item is described with argument 0, and the run of setAbsMax comes last, so back()
    // is the run's report.
    for (const item::Id id : asked) out.push_back(refhost::describeItem(calc, *calc.definitions[id], 0));
    const refhost::RunReport run = refhost::runMethod(host, calc, "setAbsMax", 0, {}, false);
    out.push_back(refhost::describeRun(run));
    return out;
  };
  testhost::FakeHost onceHost;
  CAttrCalc once;
  once.Initialize(&onceHost);
  once.RegisterDictionary();
  const refhost::Json expected = answers(once, onceHost);
  // These guards make sure the reference answers are real ones, so the comparison below cannot
  // pass on two equally failed answers.
  ASSERT_TRUE(expected[0].contains("label")) << expected[0].dump();
  ASSERT_EQ(expected[0]["valid"], true) << expected[0].dump();
  ASSERT_EQ(expected.back()["result"], 0) << expected.back().dump();

  // This registers again on the same host with no new Initialize.
  calc.RegisterDictionary();  // the second time on the fixture's host
  EXPECT_EQ(answers(calc, host), expected);
}

TEST_F(Registration, OneRegistryFetchPerItem) {
  EXPECT_EQ(recorder.count("HostRegistry::addObject"), 1262U);
  // Each item's addObject comes right after its own registry fetch.
  std::size_t fetched = 0;
  for (std::size_t i = 0; i < recorder.calls.size(); ++i) {
    // rfind with position 0 is a prefix test, so only addObject calls are looked at.
    if (recorder.calls[i].rfind("HostRegistry::addObject(", 0) != 0) continue;
    ASSERT_GT(i, 0U);
    EXPECT_EQ(recorder.calls[i - 1], "HostContext::getRegistry()");
    ++fetched;
  }
  EXPECT_EQ(fetched, 1262U);
  // Steps 1 to 13 fetch nothing else.
  const auto firstAfterItems = std::find_if(recorder.calls.begin(), recorder.calls.end(), [](const std::string& call) {
    return call.rfind("HostRegistry::set", 0) == 0 || call.rfind("HostRegistry::put", 0) == 0;
  });
  // One registry fetch in the counted range belongs to that first set or put rather than to an
  // item, so it is taken off when such a call exists.
  EXPECT_EQ(std::count(recorder.calls.begin(), firstAfterItems, "HostContext::getRegistry()") -
                (firstAfterItems != recorder.calls.end() ? 1 : 0),
            1262);
}

// Every variable carries its type and exactly its class word's bits, all 19 put in ascending order.
TEST_F(Registration, VariablesCarryTypeAndAllNineteenClassBits) {
  for (const auto& object : host.added) {
    const auto* variable = dynamic_cast<const CDDVariable*>(object.get());
    if (variable == nullptr) continue;
    const CatalogueItem& item = g_catalogue[variable->getcDefinition()->getID()];
    ASSERT_NE(variable->getTypeInfo(), nullptr);
    EXPECT_EQ(variable->getTypeInfo()->getType(), item.type) << item.name;
    EXPECT_EQ(variable->getcClass().word(), item.classWord) << item.name;
    // All 19 bits, 0 to 18, are put, the clear ones as well as the set ones.
    for (int bit = 0; bit <= 18; ++bit) EXPECT_TRUE(variable->getcClass().wasPut(bit));
  }
  struct Case {
    int id;
    enumDDVariableType type;
  };
  for (const Case& c : {Case{226, DDTypeUnsigned}, Case{227, DDTypeUnsigned}, Case{271, DDTypeInteger}}) {
    EXPECT_EQ(g_catalogue[c.id].type, c.type) << c.id;
  }
}

TEST(RegistrationCalls, ClassWordExpansion) {
  struct Case {
    std::uint32_t word;
    std::vector<int> setBits;
  };
  testhost::FakeHost host;
  CAttrCalc calc;
  calc.Initialize(&host);
  // The bits come from the word's binary digits: 16896 = 16384+512 gives bits 14 and 9, 33280 =
  // 32768+512 gives bits 15 and 9, 4096 gives bit 12, and 4 gives bit 2.
  for (const Case& c : {Case{16896, {9, 14}}, Case{4096, {12}}, Case{4, {2}}, Case{33280, {9, 15}}}) {
    // Each case records into a fresh recorder, so puts holds only this variable's 19 calls.
    ddrt::CallRecorder recorder;
    const ddrt::ScopedRecorder scope(recorder);
    calc.AddVariable(CStrPP("v"), 5, DDTypeFloat, c.word);
    const auto puts = recorder.matching("CDDVariableClass::putClassInfo");
    ASSERT_EQ(puts.size(), 19U);
    for (int bit = 0; bit <= 18; ++bit) {
      const bool set = std::find(c.setBits.begin(), c.setBits.end(), bit) != c.setBits.end();
      // The puts must come in bit order, with true exactly for the bits set in the word.
      EXPECT_EQ(puts[bit], "CDDVariableClass::putClassInfo(" + std::to_string(bit) + (set ? ", true)" : ", false)"));
    }
    // setTypeInfo is the first call and addObject the last, so the class bits are put in between.
    EXPECT_EQ(recorder.calls.front(), "CDDVariable::setTypeInfo(0)");
    EXPECT_EQ(recorder.calls.back(), "HostRegistry::addObject(5)");
  }
}

TEST_F(Registration, BlocksHaveBlockKindZero) {
  int blocks = 0;
  for (const auto& object : host.added) {
    if (const auto* block = dynamic_cast<const CDDBlock*>(object.get())) {
      EXPECT_EQ(block->getBlockKind(), DDBlockKind0);
      ++blocks;
    }
  }
  EXPECT_EQ(blocks, 6);
}

// A host that throws in the middle of registration: the exception ends the registration without
// leaving the module, and nothing the module built for the call leaks; the definitions made so far
// stay with the object, which serves no request until every item is defined.
TEST(RegistrationFailure, HostExceptionEndsTheRegistrationWithoutLeak) {
  const long before = ddrt::liveObjects();
  {
    testhost::FakeHost host;
    int calls = 0;
    host.beforeCall = [&calls](const std::string& operation) {
      // Only addObject calls are counted; the 700th throws.
      if (operation == "HostRegistry::addObject" && ++calls == 700) throw std::runtime_error("registry full");
    };
    CAttrCalc calc;
    calc.Initialize(&host);
    calc.RegisterDictionary();
    // No addObject is tried after the throw, and RegisterDictionary still returns to the test.
    EXPECT_EQ(calls, 700);
    // This drops what the host took, so the live count below reflects only what calc holds.
    host.added.clear();
    int defined = 0;
    for (auto* definition : calc.definitions) defined += definition != nullptr ? 1 : 0;
    // The 700th item's definition was made before its addObject threw, so 700 definitions stay.
    EXPECT_EQ(defined, 700);
    EXPECT_EQ(ddrt::liveObjects() - before, 700);
    const auto first = std::find_if(std::begin(calc.definitions), std::end(calc.definitions),
                                    [](const CDDDefinition* definition) { return definition != nullptr; });
    ASSERT_NE(first, std::end(calc.definitions));
    const std::unique_ptr<CDDObject> object(createObjectOfKind(**first));
    // With the catalogue incomplete, CalculateAttributes05 hands the object back without putting
    // attribute availability.
    EXPECT_EQ(calc.CalculateAttributes05(0, object.get()), object.get());
    EXPECT_FALSE(object->wasAttributesAvailablePut());
  }
  // Once calc and the host are gone, the live count returns to where it started.
  EXPECT_EQ(ddrt::liveObjects(), before);
}

}  // namespace
