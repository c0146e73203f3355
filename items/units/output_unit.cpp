// The engineering unit of the analog-input block's output: the whole PA-profile unit code table, the
// user-defined text unit carrying the unit text the block currently holds.
#include "frame/attr_calc.h"
#include "items/codes/units.h"
#include "items/units/unit_table.h"
#include "items/variable_model.h"

// Fills the analog-input output unit as a two-byte enumeration with the percent code as its
// default. There is one enumerator for each unit-table row, added in table order.
CDDObject* CAttrCalc::calc_func1_AI_out_unit(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Unit  |de|Einheit  |fr|Unité  |it|Unità  |es|Unidad");
  v.help("Engineering unit to be displayed with the Digital Value representation,   Minimum Span, Upper Range Value, Lower Range Value, Lower Sensor   Limit, and Upper Sensor Limit.  |de|Physikal. Einheit angezeigt mit dem digitalen Wert für min. Meßspanne,   Meßende, Meßanfang, untere Meßbereichsgrenze und obere Meßbereichsgrenze.  |fr|Unité physique affichée avec la valeur numérique pour la plage de   mesure min., la fin de la mesure, le début de la mesure, la limite   de l'étendue de mesure inférieure et la limite de l'étendue de mesure   supérieure.  |it|Unità visualizzata con il valore digitale per il campo min. di misurazione,   fine misurazione, inizio misurazione, soglia inferiore campo di misurazione   e soglia superiore campo di misurazione.  |es|Unidad física que se visualiza con el valor digital del alcance mínimo,   inicio y final de medida, límite inferior y límite superior del rango   de medida.");
  v.classBits({DDVarClassBit11, DDVarClassContained});
  v.enumeratedType(2, 0);
  v.defaultValue(unit::percent);
  // Because the loop follows unitTable() from the first row to the last, the offered order is the
  // table's order, with 1995 last.
  for (const UnitRow& row : unitTable()) {
    if (row.description != nullptr) {
      v.enumerator({row.code, row.description, row.help});
    } else {
      // Only the row with a null description takes this branch. Its description is the unit text
      // that func1_AI_out_unit_text holds when the callback runs, so a later change to that text
      // shows only on the next call.
      v.enumeratorWithCurrentText(row.code, item::func1_AI_out_unit_text, row.help);
    }
  }
  // Read and write are set after the enumerators, so the handling is not reset by anything that
  // follows it.
  v.handlingReadWrite();
  return v.done();
}
