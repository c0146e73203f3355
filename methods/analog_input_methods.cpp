// Analog-input block methods: the alarm-hysteresis check and the status-limit reset.
#include <cmath>
#include <string>

#include "methods/method_run.h"

namespace {

using methods::MethodRun;

constexpr int kQualityGood = 32;
constexpr int kQualityGood48 = 48;
constexpr int kModeManual = 16;

const CStrPP kHysteresisInvalid(
    "The error signal hysteresis is invalid and will be set to 5 percent of the alarm limit value.  "
    "|de|Alarm-Hysterese ist ungültig und wird auf 5 Prozent der Alarmgrenzwerte eingestellt!  "
    "|fr|L'hystérésis du signal d'alarme n'est pas valide et sera réglée à 5 % de la valeur limite d'alarme.  "
    "|it|L'isteresi per l'elaborazione dell'allarme non è valida e viene, pertanto impostata al 5 % dei valori "
    "limite.  |es|La histéresis de la alarma no es válida, por lo que se ajustará al 5% de los límites de la "
    "alarma.");

// The two variable identifiers as the dialog receives them: a text the host can read, "first,second".
std::string identifierText(const std::int32_t (&ids)[2]) {
  return std::to_string(ids[0]) + "," + std::to_string(ids[1]);
}

void checkAlarmHysteresis(MethodRun& run) {
  const auto hi_hi_lim = static_cast<float>(run.getFloat(item::func1_AI_hi_hi_lim));
  const auto lo_lo_lim = static_cast<float>(run.getFloat(item::func1_AI_lo_lo_lim));
  float fDiff = hi_hi_lim - lo_lo_lim;
  const auto hyst = static_cast<float>(run.getFloat(item::func1_AI_alarm_hys));
  if (fDiff < 0) fDiff = -fDiff;
  // Limits far apart (the defaults are -3.4e+38 and +3.4e+38) give a span beyond the float range;
  // the rule then works on the span in double precision, so the correction stays 5 percent of it
  // instead of infinity.
  double span = fDiff;
  if (std::isinf(fDiff) && std::isfinite(hi_hi_lim) && std::isfinite(lo_lo_lim)) {
    span = std::fabs(static_cast<double>(hi_hi_lim) - static_cast<double>(lo_lo_lim));
  }
  if (hyst >= 0 && hyst < span) {
    run.commit();
    return;
  }
  const auto hyst_new = static_cast<float>(span * 0.05);
  run.putFloat(item::func1_AI_alarm_hys, hyst_new);
  std::int32_t var_id[2] = {0, 0};
  var_id[0] = run.variableId(item::func1_AI_alarm_hys);
  var_id[1] = run.variableId(item::func1_AI_out_unit);
  run.message(kHysteresisInvalid, {{"hi_hi_lim", hi_hi_lim},
                                   {"lo_lo_lim", lo_lo_lim},
                                   {"hyst", hyst},
                                   {"hyst_new", hyst_new},
                                   {"fDiff", fDiff},
                                   {"var_id", identifierText(var_id).c_str()}});
  run.commit();
}

bool limitResets(int quality) { return quality == kQualityGood || quality == kQualityGood48; }

void setStatusLimit(MethodRun& run) {
  if (limitResets(run.getInt(item::func1_AI_simulate_status_quality))) run.putInt(item::func1_AI_simulate_status_limit, 0);
  const int targetMode = run.getInt(item::func1_AI_target_mode);
  const int quality = run.getInt(item::func1_AI_out_status_quality);
  if (targetMode == kModeManual && limitResets(quality)) run.putInt(item::func1_AI_out_status_limit, 0);
  run.commit();
}

}  // namespace

DD_METHOD_BODY(method_check_func1_AI_alarm_hys, checkAlarmHysteresis)
DD_METHOD_BODY(method_check_func1_AI_alarm_hys_online, checkAlarmHysteresis)
DD_METHOD_BODY(method_set_status_limit_1, setStatusLimit)
DD_METHOD_BODY(method_set_status_limit_1_offline, setStatusLimit)
