// The analog-input block's four limits with their common hysteresis, and the alarm record of each
// limit (unacknowledged, state, time stamp, cause, output value).
//
// The limits and the hysteresis show their own value with the output's decimals, and an edit of
// any of them runs the hysteresis check. The hysteresis is writable only under the codes that
// grant write access; the alarm records are read-only.
#include "frame/attr_calc.h"
#include "items/analog_input/decimal_point_format.h"
#include "items/analog_input/texts.h"
#include "items/shared_conditions.h"
#include "items/variable_model.h"

namespace {

// The four limits and the hysteresis all register these same two methods to run after an edit, the
// offline check listed before the online one. So a change to any of the five values runs the
// hysteresis check.
void checkHysteresisAfterEdit(VariableCall& v) {
  v.postEditActions({item::method_check_func1_AI_alarm_hys, item::method_check_func1_AI_alarm_hys_online});
}

// Builds one limit's attributes in a fixed order: label, help, contained class, an unranged float,
// the given default, then the display format, read-write handling and the post-edit check. `self`
// must be the limit's own item, since the display format tests that item's current value to choose
// between significant digits and fixed decimals.
CDDObject* limit(CAttrCalc& calc, int context, CDDVariable* object, item::Id self, const char* label, const char* help,
                 double defaultValue) {
  VariableCall v(calc, context, object);
  v.label(label);
  v.help(help);
  v.classBits({DDVarClassContained});
  // No range is opened, so no minimum or maximum is set on a limit, unlike the hysteresis.
  v.floatType(Ranges::None);
  v.defaultValue(defaultValue);
  // Must follow floatType: the format helper overwrites the type's "%G" display format. A limit
  // holding 2e9 with decimal point 2 shows as ".3g"; one holding 12.5 shows as ".2f".
  decimalPointDisplayFormat(v, self);
  // Limits are read-write under every condition, whereas the hysteresis depends on the
  // write-access codes.
  v.handlingReadWrite();
  checkHysteresisAfterEdit(v);
  return v.done();
}

// The texts that tell the four alarm records apart.
struct AlarmRecordTexts {
  // Label of the unacknowledged field; its help is a single space for every record.
  const char* unacknowledgedLabel;
  // Label of the state field, which also takes stateHelp as its help.
  const char* stateLabel;
  const char* stateHelp;
  // Enumerator texts of the state field, for its values 0 and 1 in that order.
  const char* clear;    // state 0
  const char* reached;  // state 1
  // Help of the cause field; its label is the same fixed text for all four records.
  const char* causeHelp;
  // Label and help of the output-value field, which holds the output value at the time of the
  // alarm or warning.
  const char* valueLabel;
  const char* valueHelp;
};

// Each of these texts serves two records: the alarm wording for the upper and lower alarm, the
// warning wording for the upper and lower warning.
constexpr const char* kUnacknowledgedAlarms =
    "Unacknowledged Alarms  |de|Unquittierte Alarme  |fr|Alarme non validée  |it|Allarmi non confermati  |es|Alarmas "
    "ignoradas";
constexpr const char* kUnacknowledgedWarnings =
    "Unacknowledged Warnings  |de|Unquittierte Warnungen  |fr|Messages non validés  |it|Avvisi non confermati  "
    "|es|Advertencias ignoradas";
// State-0 texts, kNoAlarm for the two alarm records and kNoWarning for the two warning records.
constexpr const char* kNoAlarm = "No Alarm  |de|Kein Alarm  |fr|Pas d'alarme  |it|Nessun allarme  |es|No alarma";
constexpr const char* kNoWarning = "No Warning  |de|Keine Warnung  |fr|Pas de message  |it|Nessun avviso  |es|No advertencia";
// Output-value labels, again one for the two alarm records and one for the two warning records.
constexpr const char* kAlarmOutputValue =
    "Alarm Output Value  |de|Alarm-Ausgangswert  |fr|Valeur de sortie d'alarme  |it|Valore di uscita allarme  |es|Valor "
    "de salida de la alarma";
constexpr const char* kWarningOutputValue =
    "Warning Output Value  |de|Warn-Ausgangswert  |fr|Valeur de sortie d'avertissement  |it|Valore di uscita avviso  "
    "|es|Valor de salida de advertencia";

// Indexes kRecords, so its order (upper alarm, upper warning, lower warning, lower alarm) must
// match the order of the rows below. For example, kLowerWarning is 2 and selects the third row.
enum Record { kUpperAlarm, kUpperWarning, kLowerWarning, kLowerAlarm };

// Each row's state-1 text reuses the analog-input limit names from texts.h. So state 1 of the
// upper-alarm record reads as analog_input::kUpperLimitAlarm, the same text the function block's
// alarm sums use for bit 0x0200.
const AlarmRecordTexts kRecords[] = {
    {kUnacknowledgedAlarms,
     "Status Upper Limit Alarm  |de|Status Oberer Alarmgrenzwert  |fr|Etat Limite d'alarme supérieure  |it|Stato Valore "
     "limite superiore allarme  |es|Status Valor límite superior de la alarma",
     "Status: The status for the upper alarm.  |de|Status: Der Status des oberen Alarms.  |fr|Etat : l'état de l'alarme "
     "supérieure.  |it|Stato: lo stato dell'allarme superiore.  |es|Status: el estado de la alarma superior.",
     kNoAlarm, analog_input::kUpperLimitAlarm,
     "Cause: The cause of the upper alarm.  |de|Ursache: Die Ursache des oberen Alarms.  |fr|Cause : la cause de l'alarme "
     "supérieure.  |it|Causa: la causa dell'allarme superiore.  |es|Causa: la causa de la alarma superior.",
     kAlarmOutputValue,
     "Alarm Output Value: The output value at the time of the upper alarm  |de|Alarm-Ausgangswert: Der Ausgangswert zum "
     "Zeitpunkt des oberen Alarms  |fr|Valeur de sortie d'alarme : la valeur de sortie au moment de l'alarme supérieure  "
     "|it|Valore di uscita allarme: il valore di uscita al momento dell'allarme superiore  |es|Valor de salida de la "
     "alarma: el valor de salida en el momento de la alarma superior"},
    {kUnacknowledgedWarnings,
     "Status Upper Limit Warning  |de|Status Oberer Warngrenzwert  |fr|Etat Limite d'avertissement supérieure  |it|Stato "
     "Valore limite superiore avviso  |es|Status Valor límite superior de advertencia",
     "Status: The status for upper warning.  |de|Status: Der Status der oberen Warnung.  |fr|Etat : l'état de "
     "l'avertissement supérieur.  |it|Stato: lo stato dell'avviso superiore.  |es|Status: el estado de la advertencia "
     "superior.",
     kNoWarning, analog_input::kUpperLimitWarning,
     "Cause: The cause of the upper warning.  |de|Ursache: Die Ursache der oberen Warnung.  |fr|Cause : la cause de "
     "l'avertissement supérieur.  |it|Causa: la causa dell'avviso superiore.  |es|Causa: la causa de la advertencia "
     "superior.",
     kWarningOutputValue,
     "Warning Output Value: The output value at the time of the upper warning  |de|Warn-Ausgangswert: Der Ausgangswert "
     "zum Zeitpunkt der oberen Warnung  |fr|Valeur de sortie d'avertissement : la valeur de sortie au moment de "
     "l'avertissement supérieur  |it|Valore di uscita avviso: il valore di uscita al momento dell'avviso superiore  "
     "|es|Valor de salida de advertencia: el valor de salida en el momento de la advertencia superior"},
    {kUnacknowledgedWarnings,
     "Status Lower Limit Warning  |de|Status Unterer Warngrenzwert  |fr|Etat Limite d'avertissement inférieure  |it|Stato "
     "Valore limite inferiore avviso  |es|Status Valor límite inferior de advertencia",
     "Status: The status for lower warning.  |de|Status: Der Status der unteren Warnung.  |fr|Etat : l'état de "
     "l'avertissement inférieur.  |it|Stato: lo stato dell'avviso inferiore.  |es|Status: el estado de la advertencia "
     "inferior.",
     kNoWarning, analog_input::kLowerLimitWarning,
     "Cause: The cause of the lower warning.  |de|Ursache: Die Ursache der unteren Warnung.  |fr|Cause : la cause de "
     "l'avertissement inférieur.  |it|Causa: la causa dell'avviso inferiore.  |es|Causa: la causa de la advertencia "
     "inferior.",
     kWarningOutputValue,
     "Warning Output Value: The output value at the time of the lower warning  |de|Warn-Ausgangswert: Der Ausgangswert "
     "zum Zeitpunkt der unteren Warnung  |fr|Valeur de sortie d'avertissement : la valeur de sortie au moment de "
     "l'avertissement inférieur  |it|Valore di uscita avviso: il valore di uscita al momento dell'avviso inferiore  "
     "|es|Valor de salida de advertencia: el valor de salida en el momento de la advertencia inferior"},
    {kUnacknowledgedAlarms,
     "Status Lower Limit Alarm  |de|Status Unterer Alarmgrenzwert  |fr|Etat Limite d'alarme inférieure  |it|Stato Valore "
     "limite inferiore allarme  |es|Status Valor límite inferior de la alarma",
     "Status: The status for the lower alarm.  |de|Status: Der Status des unteren Alarms.  |fr|Etat : l'état de l'alarme "
     "inférieure.  |it|Stato: lo stato dell'allarme inferiore.  |es|Status: el estado de la alarma inferior.",
     kNoAlarm, analog_input::kLowerLimitAlarm,
     "Cause: The cause of the lower alarm.  |de|Ursache: Die Ursache des unteren Alarms.  |fr|Cause : la cause de "
     "l'alarme inférieure.  |it|Causa: la causa dell'allarme inferiore.  |es|Causa: la causa de la alarma inferior.",
     kAlarmOutputValue,
     "Alarm Output Value: The output value at the time of the lower alarm  |de|Alarm-Ausgangswert: Der Ausgangswert zum "
     "Zeitpunkt des unteren Alarms  |fr|Valeur de sortie d'alarme : la valeur de sortie au moment de l'alarme inférieure  "
     "|it|Valore di uscita allarme: il valore di uscita al momento dell'allarme inferiore  |es|Valor de salida de la "
     "alarma: el valor de salida en el momento de la alarma inferior"},
};

// Every field of a record: dynamic and contained, read only; handling after the type.
void field(VariableCall& v, const char* label, const char* help) {
  // Sets only label, help and class bits. Each caller then sets the type and after it the
  // handling, which keeps every record field read-only.
  v.label(label);
  v.help(help);
  // Dynamic as well as contained, whereas the limits and the hysteresis are contained only.
  v.classBits({DDVarClassDynamic, DDVarClassContained});
}

CDDObject* unacknowledged(CAttrCalc& calc, int context, CDDVariable* object, const AlarmRecordTexts& texts) {
  VariableCall v(calc, context, object);
  // The help is a single space for every record, because AlarmRecordTexts carries no help for this
  // field.
  field(v, texts.unacknowledgedLabel, " ");
  // An unsigned type with size argument 1 and no range; the cause field passes 2.
  v.unsignedType(1, Ranges::None);
  v.handlingRead();
  return v.done();
}

CDDObject* state(CAttrCalc& calc, int context, CDDVariable* object, const AlarmRecordTexts& texts) {
  VariableCall v(calc, context, object);
  field(v, texts.stateLabel, texts.stateHelp);
  // The enumerated type is followed by default 0 and exactly two enumerators, so the state offers
  // only the record's clear text (0) and reached text (1).
  v.enumeratedType(1, 0);
  // State 0 is the clear text, so the default shows, for example, "No Alarm" on the upper-alarm
  // record.
  v.defaultValue(0);
  v.enumerator({0, texts.clear});
  v.enumerator({1, texts.reached});
  v.handlingRead();
  return v.done();
}

// The record's texts are ignored. The time stamp's label and help are identical in all four
// records, and the parameter is kept only so that the DD_ALARM_RECORD expansion can call every
// builder the same way.
CDDObject* timeStamp(CAttrCalc& calc, int context, CDDVariable* object, const AlarmRecordTexts&) {
  VariableCall v(calc, context, object);
  field(v, "Time Stamp  |de|Zeitpunkt  |fr|Moment  |it|Data e ora  |es|Fecha y hora",
        "The time of day when a change in limit state was detected that was   unreported."
        "  |de|Der Zeitpunkt, zu dem eine noch nicht gemeldete Änderung des   Grenzwertstatus erkannt wurde."
        "  |fr|L'heure à laquelle un changement d'état de limite non encore   signalé a été détecté."
        "  |it|L'ora in cui è stata rilevata una variazione dello stato limite   non ancora segnalata."
        "  |es|La hora en que se detectó un cambio del estado de límite aún   no notificado.");
  // timeStampType takes no range argument, unlike the unsigned and float fields.
  v.timeStampType();
  v.handlingRead();
  return v.done();
}

CDDObject* cause(CAttrCalc& calc, int context, CDDVariable* object, const AlarmRecordTexts& texts) {
  VariableCall v(calc, context, object);
  // The label is the fixed text "Cause"; only the help comes from the record, naming the upper or
  // lower alarm or warning.
  field(v, "Cause  |de|Ursache  |fr|Cause  |it|Causa  |es|Causa", texts.causeHelp);
  v.unsignedType(2, Ranges::None);
  v.handlingRead();
  return v.done();
}

CDDObject* outputValue(CAttrCalc& calc, int context, CDDVariable* object, const AlarmRecordTexts& texts) {
  VariableCall v(calc, context, object);
  field(v, texts.valueLabel, texts.valueHelp);
  // A float like the limits, but read-only and without the decimal-point display format, so it
  // keeps the type's own formats.
  v.floatType(Ranges::None);
  v.handlingRead();
  return v.done();
}

}  // namespace

// Each limit passes its own item as `self`, so the format tests the value being shown. Both upper
// limits default to 3.4e+38 and both lower limits to -3.4e+38, all far beyond ±999999999, so a
// limit still at its default shows with significant digits.
CDDObject* CAttrCalc::calc_func1_AI_hi_hi_lim(int context, CDDVariable* object) {
  return limit(*this, context, object, item::func1_AI_hi_hi_lim,
               "Upper Limit Alarm  |de|Alarmgrenze Oben  |fr|Limite d'alarme supérieure  |it|Limite allarme superiore  "
               "|es|Límite superior de alarma",
               "The setting for the upper alarm limit in engineering units"
               "  |de|Der Wert der oberen Alarmgrenze in physikalischen Einheiten"
               "  |fr|Le réglage de la limite d'alarme supérieure en unités physiques"
               "  |it|L'impostazione del limite di allarme superiore in unità ingegneristiche"
               "  |es|El ajuste del límite superior de alarma en unidades físicas",
               3.4e+38);
}

// The upper warning limit has the same default as the upper alarm limit; only its texts differ.
CDDObject* CAttrCalc::calc_func1_AI_hi_lim(int context, CDDVariable* object) {
  return limit(*this, context, object, item::func1_AI_hi_lim,
               "Upper Limit Warning  |de|Warngrenze Oben  |fr|Limite d'avertissement supérieure  |it|Limite di avviso "
               "superiore  |es|Límite superior de advertencia",
               "The setting for the upper warning limit in engineering units"
               "  |de|Der Wert der oberen Warngrenze in physikalischen Einheiten"
               "  |fr|Le réglage de la limite d'avertissement supérieure en unités physiques"
               "  |it|L'impostazione del limite di avviso superiore in unità ingegneristiche"
               "  |es|El ajuste del límite superior de advertencia en unidades físicas",
               3.4e+38);
}

// The lower warning limit has the same negative default as the lower alarm limit.
CDDObject* CAttrCalc::calc_func1_AI_lo_lim(int context, CDDVariable* object) {
  return limit(*this, context, object, item::func1_AI_lo_lim,
               "Lower Limit Warning  |de|Warngrenze Unten  |fr|Limite d'avertissement inférieure  |it|Limite di avviso "
               "inferiore  |es|Límite inferior de advertencia",
               "The setting for the lower warning limit in engineering units"
               "  |de|Der Wert der unteren Warngrenze in physikalischen Einheiten"
               "  |fr|Le réglage de la limite d'avertissement inférieure en unités physiques"
               "  |it|L'impostazione del limite di avviso inferiore in unità ingegneristiche"
               "  |es|El ajuste del límite inferior de advertencia en unidades físicas",
               -3.4e+38);
}

// The lower alarm limit, built like the other three through limit().
CDDObject* CAttrCalc::calc_func1_AI_lo_lo_lim(int context, CDDVariable* object) {
  return limit(*this, context, object, item::func1_AI_lo_lo_lim,
               "Lower Limit Alarm  |de|Alarmgrenze Unten  |fr|Limite d'alarme inférieure  |it|Limite allarme inferiore  "
               "|es|Límite inferior de alarma",
               "The setting for the lower alarm limit in engineering units"
               "  |de|Der Wert der unteren Alarmgrenze in physikalischen Einheiten"
               "  |fr|Le réglage de la limite d'alarme inférieure en unités physiques"
               "  |it|L'impostazione del limite di allarme inferiore in unità ingegneristiche"
               "  |es|El ajuste del límite inferior de alarma en unidades físicas",
               -3.4e+38);
}

// Writable only under the codes that grant write access, the handling before the type; one range
// from the integer 0 upwards; the default 0.5.
CDDObject* CAttrCalc::calc_func1_AI_alarm_hys(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Limit Hysteresis  |de|Grenzwert-Hysterese  |fr|Valeur limite de l'hystérèse   |it|Isteresi valore limite  "
          "|es|Valor límite de la histéresis");
  v.help("Hysteresis expressed in the engineering units of the output value   scale. An alarm occurs when a value "
         "exceeds an upper limit. The alarm's   status remains true until the value drops below the limit minus the   "
         "alarm hysteresis. The directions are reversed for low limit detection.   The hysteresis is also used for the "
         "warnings."
         "  |de|Hysterese in den physikalischen Einheiten der Ausgangsskalierung. Ein   Alarm tritt auf, wenn ein Wert "
         "einen oberen Grenzwert überschreitet. Der   Alarmstatus bleibt bestehen, bis der Wert unter den Grenzwert "
         "minus der   Hysterese fällt. Für untere Grenzwerte gilt die umgekehrte Richtung.   Die Hysterese gilt auch "
         "für die Warnungen."
         "  |fr|Hystérèse exprimée dans les unités physiques de l'échelle de sortie. Une   alarme se produit "
         "lorsqu'une valeur dépasse une limite supérieure. L'état   d'alarme reste actif jusqu'à ce que la valeur "
         "descende sous la limite moins   l'hystérèse. Le sens est inversé pour les limites inférieures.   "
         "L'hystérèse s'applique aussi aux avertissements."
         "  |it|Isteresi espressa nelle unità ingegneristiche della scala di uscita. Un   allarme si verifica quando "
         "un valore supera un limite superiore. Lo stato   di allarme resta attivo finché il valore non scende sotto il "
         "limite meno   l'isteresi. Per i limiti inferiori la direzione è invertita.   L'isteresi vale anche per gli "
         "avvisi."
         "  |es|Histéresis expresada en las unidades físicas de la escala de salida. Se   produce una alarma cuando un "
         "valor supera un límite superior. El estado   de alarma se mantiene hasta que el valor desciende por debajo "
         "del límite   menos la histéresis. Para los límites inferiores el sentido se invierte.   La histéresis se "
         "aplica también a las advertencias.");
  v.classBits({DDVarClassContained});
  // Handling is set before the type here, whereas the limits set it after the display format; it
  // is read-write only where kWriteAccessCodes allows.
  v.handlingIf(kWriteAccessCodes);
  // Ranges::One gives the hysteresis a single range, whose lower end minimum(0) sets; no maximum
  // is set.
  v.floatType(Ranges::One);
  // The format tests the hysteresis's own value: the default 0.5 with decimal point 1 shows as
  // ".1f".
  decimalPointDisplayFormat(v, item::func1_AI_alarm_hys);
  v.minimum(0);
  v.defaultValue(0.5);
  // The same two checks as the limits, so an edit of the hysteresis also runs the offline check,
  // then the online one.
  checkHysteresisAfterEdit(v);
  return v.done();
}

// Expands to the five callbacks of one alarm record. Each passes the record's row of kRecords to
// its builder; the _subcode item is answered by cause().
#define DD_ALARM_RECORD(prefix, record)                                                           \
  CDDObject* CAttrCalc::calc_##prefix##_unacknowledged(int context, CDDVariable* object) {       \
    return unacknowledged(*this, context, object, kRecords[record]);                               \
  }                                                                                                \
  CDDObject* CAttrCalc::calc_##prefix##_state(int context, CDDVariable* object) {                \
    return state(*this, context, object, kRecords[record]);                                        \
  }                                                                                                \
  CDDObject* CAttrCalc::calc_##prefix##_time_stamp(int context, CDDVariable* object) {           \
    return timeStamp(*this, context, object, kRecords[record]);                                    \
  }                                                                                                \
  CDDObject* CAttrCalc::calc_##prefix##_subcode(int context, CDDVariable* object) {              \
    return cause(*this, context, object, kRecords[record]);                                        \
  }                                                                                                \
  CDDObject* CAttrCalc::calc_##prefix##_value(int context, CDDVariable* object) {                \
    return outputValue(*this, context, object, kRecords[record]);                                  \
  }
// The pairing of prefix and Record alone decides which texts an item shows. func1_AI_lo_alm takes
// kLowerWarning and func1_AI_lo_lo_alm takes kLowerAlarm, so swapping two Records here swaps the
// texts the host displays for those records.
DD_ALARM_RECORD(func1_AI_hi_hi_alm, kUpperAlarm)
DD_ALARM_RECORD(func1_AI_hi_alm, kUpperWarning)
DD_ALARM_RECORD(func1_AI_lo_alm, kLowerWarning)
DD_ALARM_RECORD(func1_AI_lo_lo_alm, kLowerAlarm)
#undef DD_ALARM_RECORD
