// Items without their own code answer as placeholders; an item's own callback always replaces its
// placeholder, in the test binary and in the shared library the host loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/attr_calc.h"
#include "frame/item_ids.h"
#include "refhost/module_loader.h"
#include "tests/fake_host.h"

namespace {

// How one attribute request went.
struct Answer {
  bool sameObject = false;
  bool placeholder = false;  // same object, no runtime or host call, attributes never marked
  bool complete = false;     // the last call marked the attributes available
};

Answer ask(CAttrCalcBase& calc, const CDDDefinition& definition) {
  const std::unique_ptr<CDDObject> object(createObjectOfKind(definition));
  ddrt::CallRecorder recorder;
  CDDObject* returned = nullptr;
  {
    const ddrt::ScopedRecorder scope(recorder);
    returned = calc.CalculateAttributes05(0, object.get());
  }
  Answer answer;
  answer.sameObject = returned == object.get();
  answer.placeholder = answer.sameObject && recorder.calls.empty() && !object->wasAttributesAvailablePut();
  answer.complete = answer.sameObject && !recorder.calls.empty() &&
                    recorder.calls.back() == "CDDObject::putAttributesAvailable(true)" &&
                    object->getAttributesAvailable();
  return answer;
}

// Items whose own code is built, one of each kind that has some.
const item::Id kBuilt[] = {item::parDistanceUnit, item::read_parTankShape, item::write_parLanguage,
                           item::pre_edit_CommErrorSetting, item::AI_1_OUT_SCALE_UNIT,
                           item::parOperationCode_parOperationMode};

class Placeholders : public ::testing::Test {
 protected:
  Placeholders() {
    calc.Initialize(&host);
    calc.RegisterDictionary();
  }
  testhost::FakeHost host;
  CAttrCalc calc;
};

TEST_F(Placeholders, BuiltItemsAnswerWithTheirOwnCode) {
  for (const item::Id id : kBuilt) {
    const Answer answer = ask(calc, *calc.definitions[id]);
    EXPECT_TRUE(answer.complete) << g_catalogue[id].name;
  }
}

// Every item either answers completely or as a placeholder, and the shared library answers each
// item the same way as the module linked into this test.
TEST_F(Placeholders, EveryItemIsBuiltOrAPlaceholderAlikeInTheSharedLibrary) {
  refhost::Session session;
  int placeholders = 0;
  for (int id = 1; id <= kItemCount; ++id) {
    const Answer here = ask(calc, *calc.definitions[id]);
    const Answer loaded = ask(session.calc(), *calc.definitions[id]);
    EXPECT_TRUE(here.placeholder || here.complete) << g_catalogue[id].name;
    EXPECT_EQ(loaded.placeholder, here.placeholder) << g_catalogue[id].name;
    EXPECT_EQ(loaded.complete, here.complete) << g_catalogue[id].name;
    placeholders += here.placeholder ? 1 : 0;
  }
  for (const item::Id id : kBuilt) EXPECT_TRUE(ask(session.calc(), *calc.definitions[id]).complete) << g_catalogue[id].name;
  RecordProperty("placeholders", placeholders);
}

}  // namespace
