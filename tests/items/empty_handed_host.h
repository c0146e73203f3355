// A host that hands back nothing where the module expects an object: no current value and no
// block. Each call is still recorded, and still throws where the test asks it to.
#pragma once

#include "tests/fake_host.h"

namespace itemtest {

class EmptyHandedHost : public testhost::FakeHost {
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
