// A host that has neither current values nor block objects: it records and counts each request as
// the test host does, and hands back nothing.
#pragma once

#include "tests/fake_host.h"

namespace itemtest {

class HostWithoutAnswers : public testhost::FakeHost {
 public:
  CDDCommonVariant* getCurrentValue(int context, const CDDDefinition* variable) override {
    delete FakeHost::getCurrentValue(context, variable);
    return nullptr;
  }
  CDDBlock* getBlock(int context, const CDDDefinition* block) override {
    delete FakeHost::getBlock(context, block);
    return nullptr;
  }
};

}  // namespace itemtest
