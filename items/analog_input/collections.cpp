// The collections that name variables of the analog-input block (and the physical block's tag) by
// short keys, for the menus that show a variable through a collection: the empty label, then a new
// member set, then each member (key, variable, description, empty help) in order.
#include <cstddef>
#include <iterator>
#include <memory>

#include "frame/attr_calc.h"
#include "frame/item_ids.h"

namespace {

struct MemberRow {
  const char* key;
  item::Id variable;
  const char* description;
};

CDDObject* fillCollection(CAttrCalc& calc, CDDCollection* collection, const MemberRow* rows, std::size_t count) {
  collection->putLabel(CStrPP(""));
  collection->setMemberSet(new CDDMemberSet);
  for (std::size_t i = 0; i < count; ++i) {
    const auto member = std::make_unique<CDDMember>(CStrPP(rows[i].key));
    member->putDefinition(*calc.definitions[rows[i].variable]);
    member->putDescription(CStrPP(rows[i].description));
    member->putHelp(CStrPP(""));
    collection->getMemberSet()->Add(*member);
  }
  collection->putAttributesAvailable(true);
  return collection;
}

constexpr const char* kOutput = "Output  |de|Ausgang  |fr|Sortie  |it|Uscita  |es|Salida";

const MemberRow kFunc1[] = {
    {"actual_mode", item::func1_AI_actual_mode, kOutput},
    {"simulation_enabled", item::func1_AI_simulation_enabled, kOutput},
    {"out", item::func1_AI_out_value, kOutput},
    {"simulate_value", item::func1_AI_simulate_value, kOutput},
};

const MemberRow kFunc1Short[] = {
    {"alarm_sum", item::func1_AI_current_state_alarm_sum,
     "Alarm Summary  |de|Summenalarm  |fr|Alarme groupée  |it|Allarme cumulativo  |es|Alarma agrupada"},
};

const MemberRow kFunc1Blank[] = {
    {"actual_mode", item::func1_AI_actual_mode,
     "Actual Mode  |de|Aktueller Modus  |fr|Mode actuel  |it|Modo attuale  |es|Modo actual"},
    {"simulation_enabled", item::func1_AI_simulation_enabled,
     "Simulation  |de|Simulation  |fr|Simulation  |it|Simulazione  |es|Simulación"},
    {"out", item::func1_AI_out_value,
     "Output Value  |de|Ausgangswert  |fr|Valeur de sortie  |it|Valore di uscita  |es|Valor de salida"},
    {"lo_lo_alm_state", item::func1_AI_lo_lo_alm_state,
     "Status Lower Limit Alarm  |de|Status Unterer Alarmgrenzwert  |fr|Etat Limite d'alarme inférieure  |it|Stato Valore "
     "limite inferiore allarme  |es|Status Valor límite inferior de la alarma"},
    {"lo_alm_state", item::func1_AI_lo_alm_state,
     "Status Lower Limit Warning  |de|Status Unterer Warngrenzwert  |fr|Etat Limite d'avertissement inférieure  |it|Stato "
     "Valore limite inferiore avviso  |es|Status Valor límite inferior de advertencia"},
    {"hi_alm_state", item::func1_AI_hi_alm_state,
     "Status Upper Limit Warning  |de|Status Oberer Warngrenzwert  |fr|Etat Limite d'avertissement supérieure  |it|Stato "
     "Valore limite superiore avviso  |es|Status Valor límite superior de advertencia"},
    {"hi_hi_alm_state", item::func1_AI_hi_hi_alm_state,
     "Status Upper Limit Alarm  |de|Status Oberer Alarmgrenzwert  |fr|Etat Limite d'alarme supérieure  |it|Stato Valore "
     "limite superiore allarme  |es|Status Valor límite superior de la alarma"},
    {"lo_lo_alm_value", item::func1_AI_lo_lo_alm_value,
     "Output Value Lower Alarm  |de|Ausgangswert Alarm Unten  |fr|Valeur de sortie d'alarme inférieure  |it|Valore di "
     "uscita inferiore allarme  |es|Valor de salida inferior de la alarma"},
    {"lo_alm_value", item::func1_AI_lo_alm_value,
     "Output Value Lower Warning  |de|Ausgangswert Warnung Unten  |fr|Valeur de sortie d'avertissement inférieure  "
     "|it|Valore di uscita inferiore avviso  |es|Valor de salida inferior de advertencia"},
    {"hi_alm_value", item::func1_AI_hi_alm_value,
     "Output Value Upper Warning  |de|Ausgangswert Warnung Oben  |fr|Valeur de sortie d'avertissement supérieure  "
     "|it|Valore di uscita superiore  avviso  |es|Valor de salida superior de advertencia"},
    {"hi_hi_alm_value", item::func1_AI_hi_hi_alm_value,
     "Output Value Upper Alarm  |de|Ausgangswert Alarm Oben  |fr|Valeur de sortie d'alarme supérieure  |it|Valore di "
     "uscita superiore allarme  |es|Valor de salida superior de la alarma"},
};

// The physical block's tag, under the key the system-parameter menus enter.
const MemberRow kCollectionTag[] = {
    {"parTagMPM", item::phys_tag_desc, "tag no.|de|Messstelle|fr|N° Repere|es|Messstelle|it|Tag n°|nl|tag nummer"},
};

}  // namespace

CDDObject* CAttrCalc::calc_func1(int, CDDCollection* object) {
  return fillCollection(*this, object, kFunc1, std::size(kFunc1));
}
CDDObject* CAttrCalc::calc_func1_short(int, CDDCollection* object) {
  return fillCollection(*this, object, kFunc1Short, std::size(kFunc1Short));
}
CDDObject* CAttrCalc::calc_func1_blank(int, CDDCollection* object) {
  return fillCollection(*this, object, kFunc1Blank, std::size(kFunc1Blank));
}
CDDObject* CAttrCalc::calc_collectionTag(int, CDDCollection* object) {
  return fillCollection(*this, object, kCollectionTag, std::size(kCollectionTag));
}
