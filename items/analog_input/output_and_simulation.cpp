// The analog-input block's output (value and status byte, split into quality and limit), its
// read-only diagnostic copy, and the simulation record (status, value and enable switch).
//
// In manual mode (target mode 16, "MAN") the output can be written, its quality offers the reduced
// status set, and an edit of its status runs the status-limit methods; the limit offers only "OK"
// and "Value constant" while its quality is good (32) or good cascade (48).
#include <cstdint>

#include "frame/attr_calc.h"
#include "items/analog_input/decimal_point_format.h"
#include "items/variable_model.h"

namespace {

// Compared with the current target mode by the quality list, the status actions and the write
// condition, so changing this one constant moves all three together.
constexpr int kManual = 16;

// Shared by the output value and its diagnostic copy through outputValue; each text has one
// section per language after a "|xx|" marker, with English first.
constexpr const char* kOutputValueLabel =
    "Output Value  |de|Ausgangswert  |fr|Valeur de sortie  |it|Valore di uscita  |es|Valor de salida";
constexpr const char* kOutputValueHelp =
    "Output Value: Process variable (including transfer function and damping   settings). In MAN mode the output "
    "value may be specified by an operator."
    "  |de|Ausgangswert: Prozessgröße (einschließlich Übertragungsfunktion und   Dämpfung). Im Modus MAN kann der "
    "Ausgangswert vom Bediener vorgegeben werden."
    "  |fr|Valeur de sortie : grandeur de process (fonction de transfert et   amortissement compris). En mode MAN, "
    "la valeur de sortie peut être imposée par l'opérateur."
    "  |it|Valore di uscita: variabile di processo (compresi funzione di   trasferimento e smorzamento). In modo MAN "
    "il valore di uscita può essere impostato dall'operatore."
    "  |es|Valor de salida: variable de proceso (incluidas la función de   transferencia y la amortiguación). En modo "
    "MAN el operador puede especificar el valor de salida.";
// The quality and limit labels and the status help are reused by both the output status variables
// and the simulated status variables.
constexpr const char* kQualityLabel = "Quality  |de|Qualität  |fr|Qualité  |it|Qualità  |es|Calidad";
constexpr const char* kLimitLabel = "Status  |de|Status  |fr|Etat  |it|Stato  |es|Status";
constexpr const char* kStatusHelp =
    "Contains the following states of quality: Good, Uncertain, Bad."
    "  |de|Enthält die folgenden Qualitätszustände: Gut, Unsicher, Schlecht."
    "  |fr|Contient les états de qualité suivants : Bon, Douteux, Mauvais."
    "  |it|Contiene i seguenti stati di qualità: Buono, Incerto, Scarto."
    "  |es|Contiene los siguientes estados de calidad: Bueno, Inseguro, Malo.";

// The status codes as quality values (the status byte shifted right by two), in the order offered.
// The reduced set leaves out 2 and 5.
const EnumeratorRow kQualities[] = {
    {32, "Good  |de|Gut  |fr|Bon  |it|Buono  |es|Bueno "},
    {33, "Good: Update event  |de|Gut: Parametrierung geändert  |fr|Bon : Update event  |it|Buono: Update event  |es|Bueno: "
         "Update event"},
    {34, "Good: warning Limit  |de|Gut: Warngrenze  |fr|Bon : limite d'avertissement  |it|Buono: limite avviso  |es|Bueno: "
         "Límite de advertencia"},
    {35, "Good: alarm Limit  |de|Gut: Alarmgrenze  |fr|Bon : limite d'alarme  |it|Buono: limite allarme  |es|Bueno: Límite "
         "de alarma"},
    {36, "Good: unacknowledged block alarm  |de|Gut: unquittierter Blockalarm  |fr|Bon : bloc d'alarme non validé  |it|Buono: "
         "allarme di blocco non confermato  |es|Bueno: Alarma en bloque ignorada"},
    {37, "Good: unacknowledged Warning  |de|Gut: unquittierte Warnung  |fr|Bon : avertissement non validé  |it|Buono: avviso "
         "non confermato  |es|Bueno: Advertencia ignorada"},
    {38, "Good: unacknowledged Alarm  |de|Gut: unquittierter Alarm  |fr|Bon : alarme non validée  |it|Buono: allarme non "
         "confermato  |es|Bueno: Alarma ignorada"},
    {40, "Good: Initiate fail-safe  |de|Gut: Gehe in Fail-Safe  |fr|Bon : initialiser le disposiif de sécurité  |it|Buono: "
         "vai in posizione di sicurezza  |es|Bueno: Pasa a autoprotección"},
    {41, "Good: Maintenance required.  |de|Gut: Wartung erforderlich.  |fr|Bon: Maintenance nécessaire  |it|Buono: "
         "manutenzione necessaria.  |es|Bueno: Requiere mantenimiento."},
    {16, "Uncertain  |de|Unsicher  |fr|Douteux  |it|Incerto  |es|Inseguro"},
    {17, "Uncertain: last usable value  |de|Unsicher: letzter brauchbarer Wert  |fr|Douteux : dernière valeur utilisable  "
         "|it|Incerto: ultimo valore utilizzabile  |es|Inseguro: Último valor utilizable"},
    {18, "Uncertain: substitute value  |de|Unsicher: Ersatzwert  |fr|Douteux : valeur de remplacement  |it|Incerto: valore "
         "sostitutivo  |es|Inseguro: Valor substitutivo"},
    {19, "Uncertain: initial value  |de|Unsicher: Initialwert  |fr|Douteux : valeur initiale  |it|Incerto: valore iniziale  "
         "|es|Inseguro: Valor inicial"},
    {20, "Uncertain: Value uncertain  |de|Unsicher: Wert ungenau  |fr|Douteux : valeur imprécise  |it|Incerto: valore "
         "impreciso  |es|Inseguro: valor inexacto"},
    {21, "Uncertain: Range violation  |de|Unsicher: außerhalb Wertebereich  |fr|Douteux : hors plage de valeurs  |it|Incerto: "
         "oltre il campo valori  |es|Inseguro: por fuera del margen"},
    {22, "Uncertain: Sub-normal  |de|Unsicher: unnormal  |fr|Douteux : anormal  |it|Incerto: anomalo  |es|Inseguro: anormal"},
    {23, "Uncertain: configuration error  |de|Unsicher: Konfigurationsfehler  |fr|Douteux : erreur de configuration  "
         "|it|Incerto: errore di configurazione  |es|Inseguro: Error de configuración"},
    {0, "Bad  |de|Schlecht  |fr|Mauvais  |it|Scarto  |es|Malo"},
    {1, "Bad: configuration error  |de|Schlecht: Konfigurationsfehler  |fr|Mauvais : erreur de configuration  |it|Scarto: "
        "errore di configurazione  |es|Malo: Error de configuración"},
    {2, "Bad: not connected  |de|Schlecht: keine Verbindung  |fr|Mauvais : pas de liaison  |it|Scarto: nessun collegamento  "
        "|es|Malo: sin conexión"},
    {3, "Bad: device failure  |de|Schlecht: Gerätefehler  |fr|Mauvais : erreur de l'appareil  |it|Scarto: errore "
        "apparrecchio  |es|Malo: Aparato averiado"},
    {4, "Bad: sensor failure  |de|Schlecht: Sensorfehler  |fr|Mauvais : erreur de détecteur  |it|Scarto: errore trasduttore  "
        "|es|Malo: Sensor averiado"},
    {5, "Bad: last usable value (no comm.)  |de|Schlecht: letzter brauchbarer Wert (keine Komm.)  |fr|Mauvais : dernière "
        "valeur utilisable (pas de comm.)  |it|Scarto: ultimo valore utilizzabile (nessuna com.)  |es|Malo: último valor "
        "utilizable (sin com.)"},
    {6, "Bad: no usable value (no comm.)  |de|Schlecht: kein brauchbarer Wert (keine Komm.)  |fr|Mauvais : pas de valeur "
        "utilisable (pas de comm.)  |it|Scarto: nessun valore utilizzabile (nessuna com.)  |es|Malo: ningún valor utilizable "
        "(sin com.)"},
    {7, "Bad: out of service  |de|Schlecht: außer Betrieb  |fr|Mauvais : Hors service  |it|Scarto: fuori servizio  |es|Malo: "
        "Fuera de servicio"},
};

// The limit values 0 to 3; the short set is the first and the last.
const EnumeratorRow kLimits[] = {
    {0, "OK  |fr|OK  |it|OK  |es|OK"},
    {1, "Limit underflow  |de|Grenzwert unterschritten  |fr|Valeur inférieure non atteinte  |it|Valore limite superato verso "
        "il basso  |es|Por debajo del límite inferior"},
    {2, "Limit overflow  |de|Grenzwert überschritten  |fr|Valeur inférieure dépassée  |it|Valore limite superato verso "
        "l'alto  |es|Por encima del límite superior"},
    {3, "Value constant  |de|Wert konstant  |fr|Valeur constante  |it|Valore costante  |es|Valor constante"},
};

// Only the values 0 and 1; the enable variable offers both rows.
const EnumeratorRow kSimulationSwitch[] = {
    {0, "Disabled  |de|Gesperrt  |fr|Inhibé  |it|Disabilitato  |es|Inhibido"},
    {1, "Enabled  |de|Freigegeben  |fr|Validé  |it|Abilitato  |es|Habilitado"},
};

// The full status set, or the reduced one without 2 (not connected) and 5 (last usable value).
void qualities(VariableCall& v, bool reduced) {
  // Rows are offered in table order, not numeric order, so the good values (32 and up) come before
  // uncertain (16 to 23) and bad (0 to 7).
  for (const EnumeratorRow& row : kQualities) {
    // Only the value is tested, so these two rows are dropped wherever they sit in the table; the
    // full set has 25 rows (9 good, 8 uncertain, 8 bad) and the reduced set has 23.
    if (reduced && (row.value == 2 || row.value == 5)) continue;
    v.enumerator(row);
  }
}

// A limit offers "OK" and "Value constant" alone while its quality is good or good cascade.
void limitsFor(VariableCall& v, item::Id quality) {
  // Each test reads the current value of the quality item passed in, so the output limit follows
  // the output quality and the simulated limit follows the simulated quality. Example: quality 33
  // matches neither 32 nor 48, so all four limits are offered; quality 32 leaves only values 0 and
  // 3.
  if (v.holds(current(quality) == 32) || v.holds(current(quality) == 48)) {
    // Indexes 0 and 3 pick the rows with values 0 and 3, so this depends on kLimits staying in
    // value order.
    v.enumerator(kLimits[0]);
    v.enumerator(kLimits[3]);
  } else {
    // All four rows, values 0 to 3, in table order.
    v.enumerators(kLimits);
  }
}

// The output's status methods run after an edit in manual mode only; the list is set in any mode.
void statusActionsInManualMode(VariableCall& v) {
  // Starts from the list the call hands out, and adds to it only when the target mode is manual.
  VariableCall::ActionList list = v.actionList();
  if (v.holds(current(item::func1_AI_target_mode) == kManual)) {
    // The offline method is chained before the online one; the simulated status variables put the
    // same two methods in the same order.
    list.add(item::method_set_status_limit_1_offline).add(item::method_set_status_limit_1);
  }
  // Set outside the condition, so in any other mode a list is still put, just without the two
  // status-limit methods.
  v.setPostEditActions(list);
}

// The handling depends on the target mode being 16; the diagnostic copy and the simulation
// variables do not use this and put their handling directly.
void writableInManualMode(VariableCall& v) { v.handlingIf(current(item::func1_AI_target_mode) == kManual); }

// What the output value and its diagnostic copy share: texts, class, type and default.
void outputValue(VariableCall& v) {
  // Leaves handling and display format to the callers, which is where the output and its
  // diagnostic copy differ.
  v.label(kOutputValueLabel);
  v.help(kOutputValueHelp);
  // Dynamic and output class bits; the simulation variables carry Bit11 and contained instead.
  v.classBits({DDVarClassDynamic, DDVarClassOutput});
  v.floatType(Ranges::None);
  // A floating-point default, matching the float type put just before it.
  v.defaultValue(0.0);
}

}  // namespace

// The same texts, class, type and default as the output, but read-only whatever the mode, and
// without a decimal-point format of its own.
CDDObject* CAttrCalc::calc_func1_AI_out_value_DIAGNOSTIC(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  outputValue(v);
  v.handlingRead();
  return v.done();
}

// Shown with the decimals of the output, by the magnitude of the diagnostic copy.
CDDObject* CAttrCalc::calc_func1_AI_out_value(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  outputValue(v);
  // Takes the diagnostic copy's item rather than the output's own, and the copy itself is built
  // without this call.
  decimalPointDisplayFormat(v, item::func1_AI_out_value_DIAGNOSTIC);
  // The write condition is the same target-mode test that picks the reduced quality set, so the
  // output becomes writable exactly when its quality offers 23 rows.
  writableInManualMode(v);
  return v.done();
}

CDDObject* CAttrCalc::calc_func1_AI_out_status_quality(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label(kQualityLabel);
  v.help(kStatusHelp);
  v.classBits({DDVarClassDynamic, DDVarClassOutput});
  // One byte wide, enough for every quality value in the table, the largest being 41.
  v.enumeratedType(1, 0);
  v.defaultValue(0);
  // Example: with target mode 16 the list has 23 rows, without 2 and 5; with any other mode it has
  // all 25.
  qualities(v, v.holds(current(item::func1_AI_target_mode) == kManual));
  // Both the enumerator choice above and these post-edit methods test the same target-mode
  // condition, so the reduced set and the status-limit methods come and go together.
  statusActionsInManualMode(v);
  writableInManualMode(v);
  return v.done();
}

CDDObject* CAttrCalc::calc_func1_AI_out_status_limit(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label(kLimitLabel);
  v.help(kStatusHelp);
  v.classBits({DDVarClassDynamic, DDVarClassOutput});
  // One byte; no default value is put for the limit, unlike the quality, which defaults to 0.
  v.enumeratedType(1, 3);
  // Reads the output quality, not the simulated one.
  limitsFor(v, item::func1_AI_out_status_quality);
  statusActionsInManualMode(v);
  writableInManualMode(v);
  return v.done();
}

// Unlike the output value, this has no decimal-point format and is read-write in every mode.
CDDObject* CAttrCalc::calc_func1_AI_simulate_value(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Simulation Value  |de|Simulationswert  |fr|Valeur de simulation  |it|Valore di simulazione  |es|Valor de "
          "simulación");
  v.help("Simulation Value: Instead of the transmitter output value, the simulation   value is used as the input to the "
         "function block."
         "  |de|Simulationswert: Anstelle des Ausgangswerts des Messumformers wird der   Simulationswert als Eingang des "
         "Funktionsblocks verwendet."
         "  |fr|Valeur de simulation : au lieu de la valeur de sortie du transmetteur,   la valeur de simulation est "
         "utilisée comme entrée du bloc de fonction."
         "  |it|Valore di simulazione: al posto del valore di uscita del trasmettitore,   il valore di simulazione viene "
         "usato come ingresso del blocco funzione."
         "  |es|Valor de simulación: en lugar del valor de salida del transmisor, se   utiliza el valor de simulación "
         "como entrada del bloque de función.");
  // Bit11 and contained class bits, the same as the two simulated status variables.
  v.classBits({DDVarClassBit11, DDVarClassContained});
  v.floatType(Ranges::None);
  v.defaultValue(0.0);
  v.handlingReadWrite();
  return v.done();
}

// The simulated status always offers the reduced set and always runs the status-limit methods.
CDDObject* CAttrCalc::calc_func1_AI_simulate_status_quality(int context, CDDVariable* object) {
  // Unlike the output quality, nothing here depends on the target mode: the enumerator set, the
  // methods and the read-write handling are fixed.
  VariableCall v(*this, context, object);
  v.label(kQualityLabel);
  v.help(kStatusHelp);
  v.classBits({DDVarClassBit11, DDVarClassContained});
  v.enumeratedType(1, 0);
  v.defaultValue(0);
  // Passing true leaves 23 rows, without 2 and 5, whatever the target mode.
  qualities(v, true);
  // The offline method first and the online one second, the same order the output quality uses in
  // manual mode.
  v.postEditActions({item::method_set_status_limit_1_offline, item::method_set_status_limit_1});
  v.handlingReadWrite();
  return v.done();
}

CDDObject* CAttrCalc::calc_func1_AI_simulate_status_limit(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label(kLimitLabel);
  v.help(kStatusHelp);
  v.classBits({DDVarClassBit11, DDVarClassContained});
  v.enumeratedType(1, 3);
  // Follows the simulated quality: a simulated quality of 32 leaves OK and Value constant, while
  // 16 offers all four limits.
  limitsFor(v, item::func1_AI_simulate_status_quality);
  // The same two methods, in the same order, as the simulated quality, with no mode condition.
  v.postEditActions({item::method_set_status_limit_1_offline, item::method_set_status_limit_1});
  v.handlingReadWrite();
  return v.done();
}

CDDObject* CAttrCalc::calc_func1_AI_simulation_enabled(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Simulation  |de|Simulation  |fr|Simulation  |it|Simulazione  |es|Simulación");
  v.help("Enable or disable of the Simulation"
         "  |de|Simulation freigeben oder sperren"
         "  |fr|Valider ou inhiber la simulation"
         "  |it|Abilitare o disabilitare la simulazione"
         "  |es|Habilitar o inhibir la simulación");
  // Only the contained class, without the Bit11 bit that the simulated value and status carry.
  v.classBits({DDVarClassContained});
  v.enumeratedType(1, 0);
  v.defaultValue(0);
  // Both switch rows; the default 0 put just before selects Disabled.
  v.enumerators(kSimulationSwitch);
  v.handlingReadWrite();
  return v.done();
}
