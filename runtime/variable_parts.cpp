/*
 * Implements the logging setters of enumerators, bit enumerators, dedicated values and their sets.
 * Each operation first appends its line to the thread's recorder and then stores the value, so a
 * log line remains even for a value that is later replaced. The CDDDescribed store helpers take
 * the caller's operation name so that each subclass logs under its own name.
 */
#include "runtime/variable_parts.h"

CDDDescribed::~CDDDescribed() = default;

void CDDDescribed::storeDescription(const char* operation, const CStrPP& text) {
  ddrt::record(operation, text);
  description_ = text;
}

void CDDDescribed::storeHelp(const char* operation, const CStrPP& text) {
  ddrt::record(operation, text);
  help_ = text;
}

CDDEnumerator::~CDDEnumerator() = default;

void CDDEnumerator::putValue(std::int32_t value) {
  ddrt::record("CDDEnumerator::putValue", static_cast<std::int64_t>(value));
  value_ = value;
}

CDDBitEnumerator::~CDDBitEnumerator() = default;

void CDDBitEnumerator::putMethod(const CDDDefinition& method) {
  ddrt::record("CDDBitEnumerator::putMethod", method);
  method_ = method;
}

CDDDedicatedValue::~CDDDedicatedValue() = default;

CDDEnumeratorSet::~CDDEnumeratorSet() = default;
void CDDEnumeratorSet::Add(const CDDEnumerator& enumerator) {
  // An enumerator with no value put is logged as 0, although the copy that is kept still has no
  // value.
  ddrt::record("CDDEnumeratorSet::Add", static_cast<std::int64_t>(enumerator.getValue().value_or(0)));
  items_.push_back(enumerator);
}

CDDBitEnumeratorSet::~CDDBitEnumeratorSet() = default;
void CDDBitEnumeratorSet::Add(const CDDBitEnumerator& enumerator) {
  ddrt::record("CDDBitEnumeratorSet::Add", static_cast<std::int64_t>(enumerator.getBit()));
  items_.push_back(enumerator);
}

CDDDedicatedValueSet::~CDDDedicatedValueSet() = default;
void CDDDedicatedValueSet::Add(const CDDDedicatedValue& value) {
  ddrt::record("CDDDedicatedValueSet::Add", value.getValue());
  items_.push_back(value);
}
