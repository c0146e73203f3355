// The variable model: the steps with which a variable's attribute callback fills its CDDVariable.
//
// An item callback opens one VariableCall and calls its steps in the item's order; each step makes
// its runtime and host calls at once, so the source order of an item is its call order. The call
// owns the callback's value variant, its format string and its owner list, and releases them in the
// frame's order (owner list, format string, value variant) on every way out, an exception
// included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "frame/item_ids.h"
#include "frame/owner_list.h"
#include "items/conditions.h"
#include "items/enumerator_row.h"
#include "runtime/runtime.h"

class CAttrCalc;

// One constant per distance unit, in the order of the distance units (items/codes/distance_units.def);
// any other unit code takes the metre constant.
struct ByUnit {
  double m;
  double ft;
  double in;
  double mm;
};

// A SELECT on `parDistanceUnit` in the item's own order of cases, with its own otherwise arm.
struct UnitCase {
  int unit;
  double value;
};
struct UnitSelect {
  UnitCase cases[4];
  double otherwise;
};
struct UnitTextCase {
  int unit;
  const char* text;
};
struct UnitTextSelect {
  UnitTextCase cases[4];
  const char* otherwise;
};

// Whether an arithmetic type has range index 0.
enum class Ranges { None, One };

class VariableCall {
 public:
  VariableCall(CAttrCalc& calc, int context, CDDVariable* variable);
  ~VariableCall();
  VariableCall(const VariableCall&) = delete;
  VariableCall& operator=(const VariableCall&) = delete;

  // Texts: a label, help or unit text is put as the pair (empty text, text); noLabel puts the
  // single empty label.
  void label(const char* text);
  void noLabel();
  void help(const char* text);
  // A help text kept as a runtime string, passed on without a copy.
  void help(const CStrPP& text);
  void unit(const char* text);
  // A unit text chosen by `parDistanceUnit`: the empty text, then the SELECT, then the chosen text.
  void unitByUnit(const UnitTextSelect& texts);

  // Class: the reset, then each bit set true in the order given.
  void classBits(std::initializer_list<enumDDVariableClassType> bits);

  // Handling rules: read; read and write (read first); conditional (write then read while the
  // condition holds, read otherwise), the reset before the condition is evaluated.
  void handlingRead();
  void handlingReadWrite();
  void handlingIf(const Condition& writable);

  // Type and type block. Arithmetic types: size (integer and unsigned only), scaling factor 1.0,
  // base display and edit formats, the maximum range number (-1 or 0).
  void floatType(Ranges ranges);
  void integerType(int size, Ranges ranges);
  void unsignedType(int size, Ranges ranges);
  // Enumerations: size, then the maximum enumerator index.
  void enumeratedType(int size, std::int32_t maxEnumIndex);
  // Bit enumerations: size, then the maximum bit-enumerator index.
  void bitEnumeratedType(int size, std::int32_t maxBitEnumIndex);
  void stringType(int length);
  void timeStampType();

  // Item formats, each assigned to the format string and put from it.
  void displayFormat(const char* format);
  void editFormat(const char* format);
  // A format chosen by a condition: assigned first as the preset, then again in the arm taken, then
  // put once.
  void assignFormat(const char* format) { format_.assign(format); }
  void putDisplayFormat();
  void putEditFormat();

  // Range 0, default and initial value as constants (an int stays an int, a double a double).
  void minimum(const CDDCommonVariant& constant);
  void maximum(const CDDCommonVariant& constant);
  void defaultValue(const CDDCommonVariant& constant);
  void initialValue(const CDDCommonVariant& constant);
  // SELECT `parDistanceUnit` whose arms put their own constant.
  void minimumByUnit(const ByUnit& constants);
  void maximumByUnit(const ByUnit& constants);
  void defaultByUnit(const ByUnit& constants);
  // The same with the item's own order of cases and otherwise arm.
  void minimumByUnit(const UnitSelect& constants);
  void maximumByUnit(const UnitSelect& constants);
  void defaultByUnit(const UnitSelect& constants);

  // Value expressions: the value variant is preset, the arms assign, one setter passes it on.
  void presetValue();                                  // the integer 1
  void assignValue(const CDDCommonVariant& constant);  // a constant
  void assignCurrent(item::Id variable);               // the current value, as the host returns it
  void assignProduct(double constant, item::Id variable);  // K × x
  void assignProduct(item::Id variable, double constant);  // x × K, K built before x is fetched
  void assignByUnit(const ByUnit& constants);          // SELECT `parDistanceUnit`, arms assign
  void assignByUnit(const UnitSelect& constants);
  void putMinimumValue();
  void putMaximumValue();
  void putDefaultValue();
  // IF flag != 0 && one of the service codes THEN the device's value ELSE the unit's constant.
  void maximumFromDeviceOrUnit(item::Id flag, item::Id deviceValue, const ByUnit& constants);

  // Enumerators and bit enumerators, each added in the order given.
  void enumerator(const EnumeratorRow& row);
  void enumerators(const EnumeratorRow* rows, std::size_t count);
  template <std::size_t N>
  void enumerators(const EnumeratorRow (&rows)[N]) { enumerators(rows, N); }
  void bitEnumerator(std::int32_t bit, const char* description, const char* help = "");
  // An enumerator whose description is the current text of `variable`, fetched after its value is
  // put and passed on unchanged (the empty text where the host has no value).
  void enumeratorWithCurrentText(std::int32_t value, item::Id variable, const char* help = "");

  // Action lists of unconditional entries.
  void preEditActions(std::initializer_list<item::Id> methods);
  void postEditActions(std::initializer_list<item::Id> methods);
  void postReadActions(std::initializer_list<item::Id> methods);
  void postWriteActions(std::initializer_list<item::Id> methods);

  // An action list built step by step, for entries that depend on conditions. Created empty;
  // handed to the variable by one of the set operations below, also when it stays empty.
  class ActionList {
   public:
    explicit ActionList(CAttrCalc& calc);
    ~ActionList();
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;
    ActionList& add(item::Id method);
    CDDDefinitionList* release() noexcept;

   private:
    CAttrCalc& calc_;
    CDDDefinitionList* list_;
  };
  ActionList actionList() { return ActionList(calc_); }
  void setPostEditActions(ActionList& list);

  // Conditions on the current values of this call.
  bool holds(const Condition& condition) { return values_.holds(condition); }
  std::size_t select(item::Id variable, std::initializer_list<int> cases) { return values_.select(variable, cases); }
  CurrentValues& values() noexcept { return values_; }

  // Marks the attributes complete and returns the variable.
  CDDObject* done();

 private:
  CDDType* type();
  void arithmeticType(enumDDVariableType code, int size, const char* baseFormat, Ranges ranges);
  std::size_t selectUnit();
  static double byUnit(const ByUnit& constants, std::size_t arm);
  double selectByUnit(const UnitSelect& constants);

  CAttrCalc& calc_;
  CDDVariable* variable_;
  // Released in reverse order: the owner list, then the format string, then the value variant.
  CDDCommonVariant value_;
  CStrPP format_;
  OwnerList owned_;
  CurrentValues values_;
};
