// What the output does on alarm and on a lost echo, and the ramp rate of that reaction.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
// Value 1 is the default that parOutputOnAlarm sets.
const EnumeratorRow kOutputOnAlarm[] = {{0, "MIN"}, {1, "MAX"}, {2, "hold"}};

// Three reactions, 0 to 2; parReactionLostEcho sets 1 as its default.
const EnumeratorRow kReactionsLostEcho[] = {
    {0, "alarm|de|Alarm|fr|alarme|es|alarma|it|allarme|nl|alarm"},
    {1, "hold|de|halten|fr|maintien|es|mantener|it|mantieni|nl|vasthouden"},
    {2, "ramp %/min|de|Rampe %/min|fr|rampe %/min|es|rampa %/min|it|rampa %/min|nl|helling %/min"},
};
}  // namespace

CDDObject* CAttrCalc::calc_parOutputOnAlarm(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("output on alarm|de|Ausgang b. Alarm|fr|sortie sur alarme|es|salida en alarma|it|uscita su allarme|nl|uitgang bij alarm");
  v.classBits({DDVarClassContained});
  // All three variables in this file are handled only under one of the unlock codes U1, U2 or U3.
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 0);
  // The default is set separately from enumeratedType, here to 1.
  v.defaultValue(1);
  v.enumerators(kOutputOnAlarm);
  return v.done();
}

CDDObject* CAttrCalc::calc_parReactionLostEcho(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("outp. echo loss|de|Ausg.Echoverlust|fr|sortie perte écho|es|salida pérd. eco|it|usc. perdita eco|nl|uitg. echoverlies");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 0);
  v.defaultValue(1);
  v.enumerators(kReactionsLostEcho);
  return v.done();
}

CDDObject* CAttrCalc::calc_parRampInPercentPerMin(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("ramp %span/min|de|Rampe %Spanne/min|fr|rampe %étendue/min|es|rampa %rango/min|it|rampa %campo/min|nl|helling %bereik/min");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.unit("%/min");
  v.floatType(Ranges::One);
  v.displayFormat("10.3f");
  v.editFormat("10.3f");
  // The limits are symmetric, so negative rates are allowed. With the 10.3f formats, the widest
  // value, -99999.000, fills exactly ten characters.
  v.minimum(-99999.0);
  v.maximum(99999.0);
  v.defaultValue(0.0);
  return v.done();
}
