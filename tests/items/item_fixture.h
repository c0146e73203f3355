// Test support for item callbacks: a registered attribute-calculation object on the fake host, the
// host's current values by item, and one attribute request recorded with its calls.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/attr_calc.h"
#include "frame/item_ids.h"
#include "tests/fake_host.h"
#include "unlock_codes.h"

namespace itemtest {

struct Request {
  std::unique_ptr<CDDObject> object;
  std::vector<std::string> calls;

  CDDVariable& variable() const { return dynamic_cast<CDDVariable&>(*object); }
  CDDCommand& command() const { return dynamic_cast<CDDCommand&>(*object); }
  CDDType& type() const { return *variable().getTypeInfo(); }
  // Names of the variables fetched with getCurrentValue, in order.
  std::vector<std::string> fetches() const {
    std::vector<std::string> names;
    const std::string prefix = "HostRegistry::getCurrentValue(0, \"";
    for (const std::string& call : calls) {
      if (call.rfind(prefix, 0) == 0) names.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 2));
    }
    return names;
  }
  // Recorded calls that start with the prefix.
  std::vector<std::string> matching(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& call : calls) {
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    }
    return out;
  }
};

class ItemFixture {
 public:
  ItemFixture() {
    calc.Initialize(&host);
    calc.RegisterDictionary();
  }

  void set(item::Id variable, const CDDCommonVariant& value, int context = 0) {
    host.setValue(context, g_catalogue[variable].name, value);
  }

  // One attribute request for the item under a context (0 where none is given), through the host's entry.
  Request request(item::Id id, int context = 0) {
    Request result;
    result.object.reset(createObjectOfKind(*calc.definitions[id]));
    ddrt::CallRecorder recorder;
    {
      const ddrt::ScopedRecorder scope(recorder);
      calc.CalculateAttributes05(context, result.object.get());
    }
    result.calls = recorder.calls;
    return result;
  }

  // Requests the item once for each call it makes on the host, with the host throwing at that call:
  // the exception stays in the module, which hands the object back as for an item it does not
  // serve, not marked complete, and nothing is left alive. Returns the number of host calls one
  // request makes.
  std::size_t expectNothingLeaksWhenTheHostThrows(item::Id id) {
    const std::size_t hostCalls = request(id).matching("Host").size();
    for (std::size_t failing = 1; failing <= hostCalls; ++failing) {
      std::size_t calls = 0;
      host.beforeCall = [&calls, failing](const std::string&) {
        if (++calls == failing) throw std::runtime_error("host");
      };
      const long before = ddrt::liveObjects();
      {
        const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
        EXPECT_EQ(calc.CalculateAttributes05(0, object.get()), object.get()) << g_catalogue[id].name;
        EXPECT_GE(calls, failing) << g_catalogue[id].name;
        EXPECT_FALSE(object->wasAttributesAvailablePut()) << g_catalogue[id].name;
      }
      host.beforeCall = nullptr;
      EXPECT_EQ(ddrt::liveObjects(), before) << g_catalogue[id].name << " failing at " << failing;
    }
    return hostCalls;
  }

  testhost::FakeHost host;
  CAttrCalc calc;
};

// An arithmetic type's base settings: scaling factor 1.0, `format` as display and edit format and
// maximum range number -1; with no format, none of them put.
inline void expectBaseFormat(const CDDType& type, const char* format) {
  if (format != nullptr) {
    EXPECT_EQ(type.getScalingFactor(), 1.0);
    EXPECT_EQ(type.getDisplayFormat(), CStrPP(format));
    EXPECT_EQ(type.getEditFormat(), CStrPP(format));
    EXPECT_EQ(type.getMaxRangeNo(), -1);
  } else {
    EXPECT_FALSE(type.getScalingFactor());
    EXPECT_FALSE(type.getDisplayFormat());
    EXPECT_FALSE(type.getEditFormat());
    EXPECT_FALSE(type.getMaxRangeNo());
  }
}

// Names repeated n times, for fetch lists.
inline std::vector<std::string> times(int n, const std::string& name) { return std::vector<std::string>(n, name); }
inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace itemtest
