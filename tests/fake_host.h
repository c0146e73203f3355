// The host of the tests: the reference host, with the names the tests use for what it keeps. Its
// hooks (beforeCall, beforeMethodCall), script (abortAtChecks, contextResult, answers, editAnswer,
// actionString, variableIds, onCommand) and what it received (reports, handedLocals,
// liveMethodContexts, heldVariants) are the reference host's own; see refhost/ref_host.h.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "refhost/ref_host.h"

namespace testhost {

using HandedLocals = refhost::HandedLocals;

// The host's registered objects as a list: read them in registration order, or clear it, which
// makes the host forget every registration (objects, command map and definition sets). Read and
// clear only while no call runs.
class Registered {
 public:
  explicit Registered(refhost::RefHost& host) : host_(host) {}
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;

  std::size_t size() const noexcept { return objects().size(); }
  bool empty() const noexcept { return objects().empty(); }
  const std::unique_ptr<CDDObject>& operator[](std::size_t index) const { return objects()[index]; }
  auto begin() const noexcept { return objects().begin(); }
  auto end() const noexcept { return objects().end(); }
  void clear() { host_.forgetRegistrations(); }

 private:
  const std::vector<std::unique_ptr<CDDObject>>& objects() const noexcept { return host_.registeredObjects(); }
  refhost::RefHost& host_;
};

class FakeHost : public refhost::RefHost {
 public:
  FakeHost() = default;

  // Copies of the registered objects, in order.
  Registered added{*this};

  // Variables and blocks (by name) the host has no object for: getCurrentValue and getBlock record
  // the call and answer null.
  std::set<std::string> missing;
  CDDCommonVariant* getCurrentValue(int context, const CDDDefinition* variable) override {
    CDDCommonVariant* value = RefHost::getCurrentValue(context, variable);
    if (variable != nullptr && missing.count(variable->name().str()) != 0) {
      delete value;
      return nullptr;
    }
    return value;
  }
  CDDBlock* getBlock(int context, const CDDDefinition* block) override {
    CDDBlock* object = RefHost::getBlock(context, block);
    if (block != nullptr && missing.count(block->name().str()) != 0) {
      delete object;
      return nullptr;
    }
    return object;
  }

  // Method runs read and write the current values: these are setValue and the value kept.
  void setMethodValue(int context, const std::string& name, const CDDCommonVariant& value) {
    setValue(context, name, value);
  }
  std::optional<CDDCommonVariant> methodValue(int context, const std::string& name) const {
    return storedValue(context, name);
  }
};

}  // namespace testhost
