// Parts of a variable's type: enumerators, bit enumerators, dedicated values and their sets. Every
// put and Add is kept so that a host can read the parts back; sets copy what they are given.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/definition.h"
#include "runtime/export.h"
#include "runtime/recorder.h"
#include "runtime/strpp.h"
#include "runtime/variant.h"

// Description and help of an enumerator, bit enumerator or dedicated value, kept as last put.
class DDRT_API CDDDescribed : public ddrt::RuntimeObject {
 public:
  ~CDDDescribed() override;
  const std::optional<CStrPP>& getDescription() const noexcept { return description_; }
  const std::optional<CStrPP>& getHelp() const noexcept { return help_; }

 protected:
  void storeDescription(const char* operation, const CStrPP& text);
  void storeHelp(const char* operation, const CStrPP& text);

 private:
  std::optional<CStrPP> description_;
  std::optional<CStrPP> help_;
};

// One value of an enumeration.
class DDRT_API CDDEnumerator : public CDDDescribed {
 public:
  CDDEnumerator() = default;
  ~CDDEnumerator() override;
  void putValue(std::int32_t value);
  void putDescription(const CStrPP& text) { storeDescription("CDDEnumerator::putDescription", text); }
  void putHelp(const CStrPP& text) { storeHelp("CDDEnumerator::putHelp", text); }
  // The value as last put, or absent.
  const std::optional<std::int32_t>& getValue() const noexcept { return value_; }

 private:
  std::optional<std::int32_t> value_;
};

// One bit of a bit enumeration (0 or a single bit), with the method it names.
class DDRT_API CDDBitEnumerator : public CDDDescribed {
 public:
  explicit CDDBitEnumerator(std::int32_t bit) : bit_(bit) {}
  ~CDDBitEnumerator() override;
  void putDescription(const CStrPP& text) { storeDescription("CDDBitEnumerator::putDescription", text); }
  void putHelp(const CStrPP& text) { storeHelp("CDDBitEnumerator::putHelp", text); }
  void putMethod(const CDDDefinition& method);
  std::int32_t getBit() const noexcept { return bit_; }
  const std::optional<CDDDefinition>& getMethod() const noexcept { return method_; }

 private:
  std::int32_t bit_;
  std::optional<CDDDefinition> method_;
};

// A value with a name of its own.
class DDRT_API CDDDedicatedValue : public CDDDescribed {
 public:
  explicit CDDDedicatedValue(const CDDCommonVariant& value) : value_(value) {}
  ~CDDDedicatedValue() override;
  void putDescription(const CStrPP& text) { storeDescription("CDDDedicatedValue::putDescription", text); }
  void putHelp(const CStrPP& text) { storeHelp("CDDDedicatedValue::putHelp", text); }
  const CDDCommonVariant& getValue() const noexcept { return value_; }

 private:
  CDDCommonVariant value_;
};

// Ordered sets; each keeps copies, duplicates included.
class DDRT_API CDDEnumeratorSet : public ddrt::RuntimeObject {
 public:
  ~CDDEnumeratorSet() override;
  void Add(const CDDEnumerator& enumerator);
  const std::vector<CDDEnumerator>& items() const noexcept { return items_; }
  std::size_t size() const noexcept { return items_.size(); }

 private:
  std::vector<CDDEnumerator> items_;
};

class DDRT_API CDDBitEnumeratorSet : public ddrt::RuntimeObject {
 public:
  ~CDDBitEnumeratorSet() override;
  void Add(const CDDBitEnumerator& enumerator);
  const std::vector<CDDBitEnumerator>& items() const noexcept { return items_; }
  std::size_t size() const noexcept { return items_.size(); }

 private:
  std::vector<CDDBitEnumerator> items_;
};

class DDRT_API CDDDedicatedValueSet : public ddrt::RuntimeObject {
 public:
  ~CDDDedicatedValueSet() override;
  void Add(const CDDDedicatedValue& value);
  const std::vector<CDDDedicatedValue>& items() const noexcept { return items_; }
  std::size_t size() const noexcept { return items_.size(); }

 private:
  std::vector<CDDDedicatedValue> items_;
};
