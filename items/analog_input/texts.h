// Texts of the analog-input block that several of its items show: the name of each limit as the
// alarm records' states and the alarm summaries' bits give it.
#pragma once

namespace analog_input {

inline constexpr const char* kUpperLimitAlarm =
    "Upper Limit Alarm  |de|Oberer Alarmgrenzwert  |fr|Limite d'alarme supérieure  |it|Valore limite superiore allarme   "
    "|es|Valor límite superior de la alarma";
inline constexpr const char* kUpperLimitWarning =
    "Upper Limit Warning  |de|Oberer Warngrenzwert  |fr|Limite d'avertissement supérieure  |it|Valore limite superiore "
    "avviso   |es|Valor límite superior de advertencia";
inline constexpr const char* kLowerLimitWarning =
    "Lower Limit Warning  |de|Unterer Warngrenzwert  |fr|Limite d'avertissement inférieure  |it|Valore limite inferiore "
    "avviso   |es|Valor límite inferior de advertencia";
inline constexpr const char* kLowerLimitAlarm =
    "Lower Limit Alarm  |de|Unterer Alarmgrenzwert  |fr|Limite d'alarme inférieure  |it|Valore limite inferiore allarme   "
    "|es|Valor límite inferior de la alarma";

}  // namespace analog_input
