// The display language, the back-to-home time and the separation character of the local display.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
// The stored values run from 0 to 3. Unlike the labels, these texts carry no "|de|…" language
// parts.
const EnumeratorRow kLanguages[] = {{0, "English"}, {1, "Deutsch"}, {2, "Français"}, {3, "Japanese"}};
// Value 0 selects "." and value 1 selects ",". The variable stores 0 by default, so "." is used.
const EnumeratorRow kSeparators[] = {{0, "."}, {1, ","}};
}  // namespace

// U5 opens the language as well, and no other parameter.
CDDObject* CAttrCalc::calc_parLanguage(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  // The label holds the English text first, then pairs of a language tag and its text, each part
  // separated by "|".
  v.label("language|de|Sprache|fr|langue|es|idioma|it|lingua|nl|taal");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U5, U2, U3, U1}));
  v.enumeratedType(1, 0);
  v.defaultValue(0);
  v.enumerators(kLanguages);
  return v.done();
}

// The time is in seconds, limited to 3 to 9999. The default of 900 s is 15 minutes.
CDDObject* CAttrCalc::calc_parBackToHome(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("back to home|de|Rücksprungzeit|fr|retour accueil|es|volver a inicio|it|ritorno home|nl|terug naar start");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.unit("s");
  v.integerType(2, Ranges::One);
  v.displayFormat("4.1i");
  v.editFormat("4.1i");
  v.minimum(3);
  v.maximum(9999);
  v.defaultValue(900);
  return v.done();
}

// Unlike the language, this variable is writable only with U1, U2 or U3, not with U5.
CDDObject* CAttrCalc::calc_parSeparationCharacter(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("sep. character|de|Trennzeichen|fr|séparateur|es|separador|it|separatore|nl|scheidingsteken");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 0);
  v.defaultValue(0);
  v.enumerators(kSeparators);
  return v.done();
}
