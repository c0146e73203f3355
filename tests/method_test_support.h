// Shared set-up of the method tests: a registered module on a FakeHost, and a run helper that
// records the method-context calls of one run.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/attr_calc.h"
#include "frame/item_ids.h"
#include "tests/fake_host.h"

namespace methodtest {

constexpr int kContext = 3;

class MethodTest : public ::testing::Test {
 protected:
  // The host forgets the catalogue, so that a value it is given keeps its kind, but knows the item
  // arrays as the module computes them, so that it resolves the elements a method writes.
  void SetUp() override {
    calc.Initialize(&host);
    calc.RegisterDictionary();
    host.added.clear();
    for (const CDDDefinition* definition : calc.definitions) {
      if (definition == nullptr || definition->getKind() != DDKindItemArray) continue;
      CDDItemArray array(*definition);
      calc.CalculateAttributes05(kContext, &array);
      host.addObject(array);
    }
  }

  // Runs a method through CAttrCalc::ExecuteMethod and keeps the calls it made.
  int run(item::Id method, bool suppressAbort = false, int argument = 0) {
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[method]));
    recorder.clear();
    const long live = ddrt::liveObjects() - host.heldVariants();
    int result = 0;
    {
      const ddrt::ScopedRecorder scope(recorder);
      result = calc.ExecuteMethod(kContext, object.get(), argument, suppressAbort);
    }
    EXPECT_EQ(ddrt::liveObjects() - host.heldVariants(), live) << "a run left runtime objects behind";
    EXPECT_EQ(host.liveMethodContexts, 0) << "a run left its method context alive";
    return result;
  }

  // The recorded calls on the method context, without the "MethodContext::" prefix.
  std::vector<std::string> contextCalls() const {
    std::vector<std::string> out;
    const std::string prefix = "MethodContext::";
    for (const std::string& call : recorder.calls) {
      if (call.rfind(prefix, 0) == 0) out.push_back(call.substr(prefix.size()));
    }
    return out;
  }

  // Calls whose text starts with the prefix (without "MethodContext::").
  std::vector<std::string> callsOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& call : contextCalls()) {
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    }
    return out;
  }

  void set(item::Id variable, const CDDCommonVariant& value) {
    host.setMethodValue(kContext, calc.definitions[variable]->name().str(), value);
  }
  // A method value after the run; empty when the run never wrote or was given it.
  CDDCommonVariant value(item::Id variable) {
    return host.methodValue(kContext, calc.definitions[variable]->name().str()).value_or(CDDCommonVariant());
  }
  bool written(item::Id variable) { return host.methodValue(kContext, calc.definitions[variable]->name().str()).has_value(); }
  std::string name(item::Id id) const { return calc.definitions[id]->name().str(); }

  testhost::FakeHost host;
  CAttrCalc calc;
  ddrt::CallRecorder recorder;
};

}  // namespace methodtest
