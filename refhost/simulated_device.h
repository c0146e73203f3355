// The device the reference host talks to: its parameters per context, as commands move them.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "runtime/runtime.h"

namespace refhost {

class RefHost;

// A write command stores the current values of its request variables in the device, a read command
// gives its reply variables the values the device holds. A parameter the device never received
// keeps the host's current value.
class SimulatedDevice {
 public:
  // Runs the command of that name as the host's command map describes it; false when the map has
  // no such command.
  bool read(RefHost& host, int context, const std::string& command);
  bool write(RefHost& host, int context, const std::string& command);

  // The device holds the value in the parameter and keeps it whatever a write command sends, as a
  // device that refuses a setting; a read gives the kept value.
  void keep(int context, const std::string& parameter, const CDDCommonVariant& value);

  // Number of parameter values the device holds, over all contexts.
  std::size_t heldParameters() const;

 private:
  mutable std::mutex mutex_;
  std::map<int, std::map<std::string, CDDCommonVariant>> parameters_;
  std::map<int, std::set<std::string>> kept_;
};

}  // namespace refhost
