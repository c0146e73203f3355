// The two shapes that the sensor and noise-filling parameters share: a number with one range and
// a switch, both writable only while the unlock parameter holds U2 or U3 (U2 tested first).
#pragma once

#include "runtime/runtime.h"

class CAttrCalc;

struct ServiceNumberRow {
  enum class Kind { Byte, Float };  // unsigned 0 to 255, or float -99999.0 to 99999.0
  const char* label;
  Kind kind;
  const char* format;      // display and edit format
  const char* unit;        // null: no unit
  bool hasDefault;         // an integer default, put after the range
  int defaultValue;
};

CDDObject* serviceNumber(CAttrCalc& calc, int context, CDDVariable* object, const ServiceNumberRow& row);

// An off/on choice with the given default.
CDDObject* serviceSwitch(CAttrCalc& calc, int context, CDDVariable* object, const char* label, int defaultValue);
