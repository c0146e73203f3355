// CVBCollection: named values that a method hands to the host before a dialog (the method's locals).
// Add copies the name and the value; the collection keeps them in the order added, duplicates
// included.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "runtime/export.h"
#include "runtime/recorder.h"
#include "runtime/strpp.h"
#include "runtime/variant.h"

class DDRT_API CVBCollection : public ddrt::RuntimeObject {
 public:
  CVBCollection() = default;
  CVBCollection(const CVBCollection&) = default;
  ~CVBCollection() override;

  void Add(const CStrPP& name, const CDDCommonVariant& value);

  // Read-back for hosts.
  std::size_t size() const noexcept { return entries_.size(); }
  const CStrPP& nameAt(std::size_t index) const { return entries_.at(index).first; }
  const CDDCommonVariant& valueAt(std::size_t index) const { return entries_.at(index).second; }

 private:
  std::vector<std::pair<CStrPP, CDDCommonVariant>> entries_;
};
