// Every item answers with its own attribute callback, in the test binary and in the shared library
// the host loads alike: the request ends with the attributes marked available.
#include <gtest/gtest.h>

#include <memory>

#include "frame/attr_calc.h"
#include "frame/item_ids.h"
#include "refhost/module_loader.h"
#include "tests/fake_host.h"

namespace {

// One attribute request: the same object comes back and the last call marked its attributes
// available.
bool answersCompletely(CAttrCalcBase& calc, const CDDDefinition& definition) {
  const std::unique_ptr<CDDObject> object(createObjectOfKind(definition));
  ddrt::CallRecorder recorder;
  CDDObject* returned = nullptr;
  {
    const ddrt::ScopedRecorder scope(recorder);
    returned = calc.CalculateAttributes05(0, object.get());
  }
  return returned == object.get() && !recorder.calls.empty() &&
         recorder.calls.back() == "CDDObject::putAttributesAvailable(true)" && object->getAttributesAvailable();
}

class ItemCallbacks : public ::testing::Test {
 protected:
  ItemCallbacks() {
    calc.Initialize(&host);
    calc.RegisterDictionary();
  }
  testhost::FakeHost host;
  CAttrCalc calc;
};

TEST_F(ItemCallbacks, EveryItemAnswersCompletelyAlikeInTheSharedLibrary) {
  refhost::Session session;
  for (int id = 1; id <= kItemCount; ++id) {
    EXPECT_TRUE(answersCompletely(calc, *calc.definitions[id])) << g_catalogue[id].name;
    EXPECT_TRUE(answersCompletely(session.calc(), *calc.definitions[id])) << g_catalogue[id].name;
  }
}

}  // namespace
