/*
 * Models a device's parameters per context as commands move them between the device and the host's
 * value store. write copies the host's current values of each transaction's request variables into
 * the device, and read copies held values of reply variables back into the host. One mutex guards
 * both maps, and host calls are made outside it.
 */
#include "refhost/simulated_device.h"

#include <optional>
#include <utility>
#include <vector>

#include "refhost/ref_host.h"

namespace refhost {

namespace {

// Every transaction of the named command, in registration order.
std::vector<CommandMapEntry> transactionsOf(const RefHost& host, const std::string& command) {
  return host.commandTransactions(command);
}

}  // namespace

bool SimulatedDevice::read(RefHost& host, int context, const std::string& command) {
  const std::vector<CommandMapEntry> transactions = transactionsOf(host, command);
  // A command with no transactions in the host's map counts as unknown and is refused.
  if (transactions.empty()) return false;
  for (const CommandMapEntry& transaction : transactions) {
    if (!transaction.reply) continue;
    for (const CDDDefinition& variable : *transaction.reply) {
      // The held value is copied out under the lock, so host.setValue runs with the device lock
      // released.
      std::optional<CDDCommonVariant> held;
      {
        const std::lock_guard lock(mutex_);
        const auto perContext = parameters_.find(context);
        if (perContext != parameters_.end()) {
          const auto found = perContext->second.find(variable.name().str());
          if (found != perContext->second.end()) held = found->second;
        }
      }
      // A reply variable the device holds nothing for leaves the host's current value as it is.
      if (held) host.setValue(context, variable.name().str(), *held);
    }
  }
  return true;
}

bool SimulatedDevice::write(RefHost& host, int context, const std::string& command) {
  const std::vector<CommandMapEntry> transactions = transactionsOf(host, command);
  if (transactions.empty()) return false;
  for (const CommandMapEntry& transaction : transactions) {
    if (!transaction.request) continue;
    for (const CDDDefinition& variable : *transaction.request) {
      const CDDCommonVariant value = host.currentValue(context, variable.name().str());
      const std::lock_guard lock(mutex_);
      const auto kept = kept_.find(context);
      // Kept parameters ignore writes: after keep(1, "x", 5), a write sending x = 7 still leaves 5
      // held.
      if (kept != kept_.end() && kept->second.count(variable.name().str()) != 0) continue;
      parameters_[context][variable.name().str()] = value;
    }
  }
  return true;
}

void SimulatedDevice::keep(int context, const std::string& parameter, const CDDCommonVariant& value) {
  const std::lock_guard lock(mutex_);
  // Overwrites any held value and marks it kept for all later writes in this context.
  parameters_[context][parameter] = value;
  kept_[context].insert(parameter);
}

std::size_t SimulatedDevice::heldParameters() const {
  const std::lock_guard lock(mutex_);
  std::size_t held = 0;
  for (const auto& [context, parameters] : parameters_) held += parameters.size();
  return held;
}

}  // namespace refhost
