// Unit and refresh relations, and the per-variable definition sets of registration.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>

#include "frame/attr_calc.h"
#include "frame/item_ids.h"
#include "tests/fake_host.h"

namespace {

class Relations : public ::testing::Test {
 protected:
  void SetUp() override {
    calc.Initialize(&host);
    const ddrt::ScopedRecorder scope(recorder);
    calc.RegisterDictionary();
  }

  static std::vector<std::string> names(const CDDVariableDefinitionSet* set) {
    std::vector<std::string> out;
    for (const auto& definition : set->items()) out.push_back(definition.getName().str());
    return out;
  }

  // Fills a fresh object of the relation under the given context.
  std::unique_ptr<CDDObject> ask(item::Id id, int context = 0) {
    std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
    EXPECT_EQ(calc.CalculateAttributes20(context, object.get()), object.get());
    EXPECT_TRUE(object->getAttributesAvailable());
    return object;
  }

  testhost::FakeHost host;
  CAttrCalc calc;
  ddrt::CallRecorder recorder;
};

TEST_F(Relations, UnitRelations) {
  struct Case {
    item::Id relation;
    const char* unit;
    std::vector<std::string> reread;
  };
  const Case cases[] = {
      {item::DistUnitRel, "parDistanceUnit",
       {"parAbsMaxMessDist", "parEditRangeMaxSampleDist", "parEmptyCalibration", "parFullCalibration",
        "parCylinderVessel", "parPresMapRange", "parLevelWithinSafetyDistance", "parMeasuredDistance",
        "parInputLevelManual", "parInputLevelHalfAutomatic", "parSuppressionDistance", "parOffsetOfMeasuredDistance",
        "parBlockingDistance", "parSimulationValueLevel", "parMeasuredDistance", "MEASLEV_LOWER_LIMIT",
        "MEASLEV_UPPER_LIMIT", "MEASDIS_LOWER_LIMIT", "MEASDIS_UPPER_LIMIT", "parMeasuredLevel"}},
      {item::CustUnitRel, "parCustomerUnit",
       {"parMaxVolume", "parMeasuredValue", "parInputVolume", "MEASVAL_UPPER_LIMIT", "MEASVAL_LOWER_LIMIT",
        "MEASLEV_LOWER_LIMIT", "MEASLEV_UPPER_LIMIT", "ECHQUAL_LOWER_LIMIT", "ECHQUAL_UPPER_LIMIT",
        "parSimulationValueVolume"}},
      {item::parTempUnitRel, "parTemperatureUnit", {"parMeasuredTemperature", "parMaxTempLimit", "parMaxMeasuredTemperature"}},
      {item::parPAAIOutValue_func1, "func1_AI_out_unit", {"parPAAIOutValue"}},
  };
  for (const Case& c : cases) {
    for (int context : {0, 5}) {
      const auto object = ask(c.relation, context);
      const auto* unit = dynamic_cast<const CDDUnit*>(object.get());
      ASSERT_NE(unit, nullptr);
      ASSERT_TRUE(unit->getUnit().has_value());
      EXPECT_EQ(unit->getUnit()->getName().str(), c.unit);
      EXPECT_EQ(names(unit->getReread()), c.reread);
    }
  }
  const auto scale = ask(item::AI_1_OUT_SCALE_UNIT);
  EXPECT_EQ(static_cast<const CDDUnit&>(*scale).getReread()->size(), 13U);
}

TEST_F(Relations, RefreshRelationsBuildRereadBeforeChanged) {
  struct Case {
    item::Id relation;
    const char* changed;
    std::vector<std::string> reread;
  };
  const Case cases[] = {
      {item::parOperationCode_parOperationMode, "parOperationCode", {"parShowAccess"}},
      {item::parTableNumber_parInputLevelManual, "parTableNumber", {"parInputLevelManual", "parInputVolume"}},
      {item::parLinearisation_4vars, "parLinearisation",
       {"parTableNumber", "parInputLevelManual", "parInputVolume", "parInputLevelHalfAutomatic"}},
      {item::levelullage_parLinearisation_refresh, "parLevelUllageMode", {"parLinearisation", "parCustomerUnit"}},
      {item::DUunit_refresh, "parDistanceUnit", {"parCustomerUnit"}},
      {item::parTagNumber_refresh, "parTagNumber", {"phys_tag_desc"}},
      {item::phys_tag_desc_refresh, "phys_tag_desc", {"parTagNumber"}},
  };
  for (const Case& c : cases) {
    ddrt::CallRecorder calls;
    std::unique_ptr<CDDObject> object;
    {
      const ddrt::ScopedRecorder scope(calls);
      object = ask(c.relation);
    }
    const auto* refresh = dynamic_cast<const CDDRefresh*>(object.get());
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(names(refresh->getReread()), c.reread);
    EXPECT_EQ(names(refresh->getChanged()), std::vector<std::string>{c.changed});
    // Re-read set made and filled, then the changed set, then the availability mark; no host call.
    std::vector<std::string> expected = {"CDDRefresh::setReread()"};
    for (const auto& name : c.reread) expected.push_back("CDDVariableDefinitionSet::Insert(\"" + name + "\")");
    expected.push_back("CDDRefresh::setChanged()");
    expected.push_back(std::string("CDDVariableDefinitionSet::Insert(\"") + c.changed + "\")");
    expected.push_back("CDDObject::putAttributesAvailable(true)");
    EXPECT_EQ(calls.calls, expected);
  }
}

// One registry fetch, then 529 empty sets in the device's order, after everything else.
TEST_F(Relations, DefinitionSetsComeLastInTheirOwnOrder) {
  const auto sets = recorder.matching("HostRegistry::putDefinitionSet");
  ASSERT_EQ(sets.size(), 529U);
  EXPECT_EQ(sets.front(), "HostRegistry::putDefinitionSet(\"phys_write_locking\", 0)");
  EXPECT_EQ(sets[1], "HostRegistry::putDefinitionSet(\"phys_ident_number\", 0)");
  EXPECT_EQ(sets.back(), "HostRegistry::putDefinitionSet(\"_VNTGSD_C1_Timeout\", 0)");
  std::set<std::string> distinct(sets.begin(), sets.end());
  EXPECT_EQ(distinct.size(), 529U);
  for (const auto& call : sets) EXPECT_EQ(call.substr(call.size() - 4), ", 0)") << call;

  // The communication-error variables arrive as positions 16 to 46 in ascending identifier order.
  std::vector<std::string> commErrors(sets.begin() + 15, sets.begin() + 46);
  std::vector<std::string> expected;
  for (int id = 1; id <= 29; ++id) expected.push_back(g_catalogue[id].name);
  expected.push_back(g_catalogue[38].name);
  expected.push_back(g_catalogue[39].name);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(commErrors[i], "HostRegistry::putDefinitionSet(\"" + expected[i] + "\", 0)");

  // The tail of the call log: exactly one fetch, then the 529 sets.
  const auto& calls = recorder.calls;
  ASSERT_GE(calls.size(), 530U);
  EXPECT_EQ(calls[calls.size() - 530], "HostContext::getRegistry()");
  for (std::size_t i = calls.size() - 529; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].rfind("HostRegistry::putDefinitionSet(", 0), 0U);
  }
}

TEST(DefinitionSets, HostThrowingStopsThePassWithoutLeak) {
  const long before = ddrt::liveObjects();
  {
    testhost::FakeHost host;
    int calls = 0;
    host.beforeCall = [&calls](const std::string& operation) {
      if (operation == "HostRegistry::putDefinitionSet" && ++calls == 10) throw std::runtime_error("host failed");
    };
    CAttrCalc calc;
    calc.Initialize(&host);
    ddrt::CallRecorder recorder;
    const ddrt::ScopedRecorder scope(recorder);
    EXPECT_THROW(calc.RegisterDictionary(), std::runtime_error);
    EXPECT_EQ(recorder.count("HostRegistry::putDefinitionSet"), 9U);
    host.added.clear();
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

}  // namespace
