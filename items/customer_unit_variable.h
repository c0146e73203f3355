// The customer unit, the unit of the values the linearisation gives for a level: the device's
// parameter and its two module-local copies share one label, enumeration, default and post-read
// action, and differ in their class, their write access and their post-edit action.
#pragma once

#include "frame/item_ids.h"
#include "runtime/codes.h"

class CAttrCalc;
class CDDObject;
class CDDVariable;

struct CustomerUnitShape {
  enumDDVariableClassType classBit;
  // Writable with one of the unlock codes U1, U2, U3 and in a customer-unit level/ullage mode; or,
  // where false, read and write without condition.
  bool writableInCustomerUnitModes;
  item::Id postEditAction;
};

// Label, class, handling, type (enumerated, 2 bytes, maximum enumerator index 0), default percent,
// the customer units, then the post-edit and the post-read action lists.
CDDObject* customerUnitVariable(CAttrCalc& calc, int context, CDDVariable* object, const CustomerUnitShape& shape);
