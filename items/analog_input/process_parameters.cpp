// The analog-input block's process parameters: batch information, filter time and channel, the
// process-value and output scales with the output's decimal point, linearisation type, fail-safe
// type and value, the output's unit text, and the filler variables that the output-scale reads
// name for the record fields they leave aside.
#include <memory>

#include "frame/attr_calc.h"
#include "items/shared_conditions.h"
#include "items/variable_model.h"

namespace {

// The start of every process parameter: its label, its help and the contained class, nothing else.
// A callback that puts no handling leaves the variable without any handling flag, so each caller puts
// its own: read and write, but for the output's upper range value, writable only under the access
// codes. The filter time alone adds a unit.
void contained(VariableCall& v, const char* label, const char* help) {
  v.label(label);
  v.help(help);
  // Only the contained bit; unlike the output and simulation variables, no dynamic or output bit
  // is added.
  v.classBits({DDVarClassContained});
}

// Builds a whole batch variable in one call: an unsigned integer of the given byte size, default
// 0, readable and writable. Example: the batch ID passes 4 and gets a four-byte field, while unit,
// operation and phase pass 2.
CDDObject* batchField(CAttrCalc& calc, int context, CDDVariable* object, const char* label, const char* help, int size) {
  VariableCall v(calc, context, object);
  contained(v, label, help);
  // The size goes straight into the unsigned type; Ranges::None is passed here as for the other
  // plain fields, and only the filter time passes Ranges::One.
  v.unsignedType(size, Ranges::None);
  v.defaultValue(0);
  v.handlingReadWrite();
  return v.done();
}

// A floating-point end of a scale, readable and writable.
CDDObject* scaleEnd(CAttrCalc& calc, int context, CDDVariable* object, const char* label, const char* help,
                    const CDDCommonVariant& defaultValue) {
  // Used by three of the four scale ends; the output's upper end is built by hand because its
  // handling is conditional.
  VariableCall v(calc, context, object);
  contained(v, label, help);
  v.floatType(Ranges::None);
  // Takes a variant, so the callers pass their defaults as the doubles 100.0 or 0.0.
  v.defaultValue(defaultValue);
  v.handlingReadWrite();
  return v.done();
}

// A record field that a read names so that the field's own variable keeps its value: the empty
// label, the class and the type, nothing else.
CDDObject* filler(CAttrCalc& calc, int context, CDDVariable* object, enumDDVariableType type, int size) {
  // Built with no label text, no default and no handling, so a filler carries only its class and
  // type.
  VariableCall v(calc, context, object);
  v.noLabel();
  v.classBits({DDVarClassContained});
  // Only float is singled out: any other type ends as an unsigned of the given size, and for float
  // the size is not used, which is why the float filler passes 0.
  if (type == DDTypeFloat) {
    v.floatType(Ranges::None);
  } else {
    v.unsignedType(size, Ranges::None);
  }
  return v.done();
}

// Shared by the process-value and output scales, for the upper and lower ends alike, so matching
// ends differ only in help text and, for the output's upper end, handling.
constexpr const char* kUpperValue = "Upper Value  |de|Endwert  |fr|Valeur finale  |it|Valore finale  |es|Valor final";
constexpr const char* kLowerValue = "Lower Value  |de|Anfangswert  |fr|Valeur initiale  |it|Valore iniziale  |es|Valor inicial";

// The only channel row; its value also appears as the second argument of the channel's enumerated
// type.
const EnumeratorRow kChannels[] = {{273, "pv"}};
// A single row, so the characterization type offers only the value 0.
const EnumeratorRow kLinearisationTypes[] = {{0, "Linear  |de|Linear  |fr|Linéaire  |it|Lineare  |es|Lineal"}};
// Three reactions, values 0 to 2; the fail-safe type defaults to 1, the second row.
const EnumeratorRow kFailSafeTypes[] = {
    {0, "Default value is used as output value.  |de|Der Ersatzwert wird in den Ausgangswert übernommen  |fr|La valeur de "
        "remplacement sera prise comme valeur de sortie  |it|Il valore sostitutivo viene acquisito dall'uscita  |es|El valor "
        "de salida adopta el valor de sustitución"},
    {1, "Storing last valid Output Value.  |de|Speichern des letzten gültigen Ausgangswerts.  |fr|Enregistrement de la "
        "dernière valeur de sortie  |it|Salvataggio dell'ultimo valore di uscita.  |es|Guardando el último valor de salida."},
    {2, "The calculated output value is incorrect  |de|Am Ausgang liegt der falsch berechnete Meßwert an  |fr|La valeur de "
        "sortie est incorrecte  |it|Il valore di misura applicato all'uscita è errato  |es|La salida tiene aplicado un valor "
        "de medida incorrecto."},
};

}  // namespace

// Four bytes wide, twice the width of the other three batch fields.
CDDObject* CAttrCalc::calc_func1_AI_batch_id(int context, CDDVariable* object) {
  return batchField(*this, context, object, "Batch ID  |fr|Batch ID  |it|Batch ID  |es|Batch ID",
                    "Identifies a certain batch to allow assignment of equipment-related   information (e.g. faults, "
                    "alarms ...) to the batch."
                    "  |de|Identifiziert eine bestimmte Charge, um gerätebezogene Informationen   (z.B. Fehler, Alarme ...) "
                    "der Charge zuordnen zu können."
                    "  |fr|Identifie un lot donné afin de pouvoir lui attribuer des informations   relatives à "
                    "l'équipement (p.ex. défauts, alarmes ...)."
                    "  |it|Identifica un determinato lotto per consentire l'assegnazione di   informazioni relative "
                    "all'apparecchiatura (ad es. guasti, allarmi ...) al lotto."
                    "  |es|Identifica un lote determinado para poder asignarle información   relativa al equipo (p. ej. "
                    "fallos, alarmas ...).",
                    4);
}

// Two bytes, the same width as operation and phase.
CDDObject* CAttrCalc::calc_func1_AI_batch_unit(int context, CDDVariable* object) {
  return batchField(*this, context, object, "Batch Unit  |fr|Batch Unit  |it|Batch Unit  |es|Batch Unit",
                    "Identifies the active Control Recipe Unit Procedure or the related   Unit (e.g. reactor, centrifuge, "
                    "drier)."
                    "  |de|Identifiziert die aktive Teilrezeptprozedur der Steuerrezeptur oder die   zugehörige Teilanlage "
                    "(z.B. Reaktor, Zentrifuge, Trockner)."
                    "  |fr|Identifie la procédure d'unité active de la recette de commande ou   l'unité correspondante "
                    "(p.ex. réacteur, centrifugeuse, séchoir)."
                    "  |it|Identifica la procedura di unità attiva della ricetta di controllo o   l'unità corrispondente "
                    "(ad es. reattore, centrifuga, essiccatore)."
                    "  |es|Identifica el procedimiento de unidad activo de la receta de control o   la unidad "
                    "correspondiente (p. ej. reactor, centrífuga, secador).",
                    2);
}

CDDObject* CAttrCalc::calc_func1_AI_batch_operation(int context, CDDVariable* object) {
  return batchField(*this, context, object, "Batch Operation  |fr|Batch Operation  |it|Batch Operation  |es|Batch Operation",
                    "Identifies the active Control Recipe Operation."
                    "  |de|Identifiziert die aktive Operation der Steuerrezeptur."
                    "  |fr|Identifie l'opération active de la recette de commande."
                    "  |it|Identifica l'operazione attiva della ricetta di controllo."
                    "  |es|Identifica la operación activa de la receta de control.",
                    2);
}

CDDObject* CAttrCalc::calc_func1_AI_batch_phase(int context, CDDVariable* object) {
  return batchField(*this, context, object, "Batch Phase  |fr|Batch Phase  |it|Batch Phase  |es|Batch Phase",
                    "Identifies the active Control Recipe Phase."
                    "  |de|Identifiziert die aktive Phase der Steuerrezeptur."
                    "  |fr|Identifie la phase active de la recette de commande."
                    "  |it|Identifica la fase attiva della ricetta di controllo."
                    "  |es|Identifica la fase activa de la receta de control.",
                    2);
}

// Always in seconds: one range from 0 to 300, the unit after the type.
CDDObject* CAttrCalc::calc_func1_AI_pv_ftime(int context, CDDVariable* object) {
  // The only variable here built with Ranges::One and a unit; minimum, maximum and unit follow the
  // type and default.
  VariableCall v(*this, context, object);
  contained(v,
            "Filter Time Const  |de|Filterzeitkonstante  |fr|Constante de temps de filtre  |it|Costante tempo filtro  "
            "|es|Constante de periodo de filtro",
            "This parameter contains the time constant for the rise time of the   output up to a value of 63.21% "
            "resulting from a jump at the filter   input. The engineering unit of this parameter is always seconds."
            "  |de|Dieser Parameter enthält die Zeitkonstante für die Anstiegszeit des   Ausgangs auf 63,21% nach einem "
            "Sprung am Filtereingang. Die Einheit   dieses Parameters ist immer Sekunden."
            "  |fr|Ce paramètre contient la constante de temps pour le temps de montée de   la sortie jusqu'à 63,21% "
            "après un saut à l'entrée du filtre. L'unité de   ce paramètre est toujours la seconde."
            "  |it|Questo parametro contiene la costante di tempo per il tempo di salita   dell'uscita fino al 63,21% "
            "dopo un gradino all'ingresso del filtro.   L'unità di questo parametro è sempre il secondo."
            "  |es|Este parámetro contiene la constante de tiempo para el tiempo de subida   de la salida hasta el 63,21% "
            "tras un salto en la entrada del filtro. La   unidad de este parámetro es siempre el segundo.");
  v.floatType(Ranges::One);
  // Default 1 second, inside the bounds of 0 to 300 put below.
  v.defaultValue(1);
  v.minimum(0.0);
  // The maximum is given as the integer 300 while the minimum is the double 0.0; both apply to the
  // float value.
  v.maximum(300);
  // The unit is the literal "s", so the value is always shown in seconds.
  v.unit("s");
  v.handlingReadWrite();
  return v.done();
}

// No default value is put for the channel, unlike the other enumerated fields here.
CDDObject* CAttrCalc::calc_func1_AI_channel(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  contained(v, "Channel  |de|Kanal  |fr|Voie  |it|Canale  |es|Canal",
            "The number of the channel that is connected to this function   block. It defines the associated transducer "
            "block."
            "  |de|Die Nummer des Kanals, der mit diesem Funktionsblock verbunden ist.   Sie legt den zugehörigen "
            "Transducer Block fest."
            "  |fr|Le numéro de la voie reliée à ce bloc de fonction. Il définit le   bloc transducteur associé."
            "  |it|Il numero del canale collegato a questo blocco funzione. Definisce il   blocco trasduttore associato."
            "  |es|El número del canal conectado a este bloque de función. Define el   bloque transductor asociado.");
  // Two bytes; the row value 273 is above 255 and would not fit in one unsigned byte.
  v.enumeratedType(2, 273);
  // Offers just that one row.
  v.enumerators(kChannels);
  v.handlingReadWrite();
  return v.done();
}

// Default 100.0, the end the help marks as 100%.
CDDObject* CAttrCalc::calc_func1_AI_pv_upper_range_value(int context, CDDVariable* object) {
  return scaleEnd(*this, context, object, kUpperValue,
                  "Defines the operational upper range value of the input value (100%)   in engineering units."
                  "  |de|Legt den Endwert des Eingangswerts (100%) in physikalischen   Einheiten fest."
                  "  |fr|Définit la valeur finale de la valeur d'entrée (100%) en unités   physiques."
                  "  |it|Definisce il valore finale del valore d'ingresso (100%) in unità   ingegneristiche."
                  "  |es|Define el valor final del valor de entrada (100%) en unidades   físicas.",
                  100.0);
}

// Default 0.0, the end the help marks as 0%.
CDDObject* CAttrCalc::calc_func1_AI_pv_lower_range_value(int context, CDDVariable* object) {
  return scaleEnd(*this, context, object, kLowerValue,
                  "Defines the operational lower range value of the input value (0%)   in engineering units."
                  "  |de|Legt den Anfangswert des Eingangswerts (0%) in physikalischen   Einheiten fest."
                  "  |fr|Définit la valeur initiale de la valeur d'entrée (0%) en unités   physiques."
                  "  |it|Definisce il valore iniziale del valore d'ingresso (0%) in unità   ingegneristiche."
                  "  |es|Define el valor inicial del valor de entrada (0%) en unidades   físicas.",
                  0.0);
}

// Writable only under the codes that grant write access; the handling comes before the type, and
// the default is the integer 100.
CDDObject* CAttrCalc::calc_func1_AI_out_upper_range_value(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  contained(v, kUpperValue,
            "Upper Value (Output Signal Range): Upper range value of the process   variable (100%) in engineering units."
            "  |de|Endwert (Ausgangssignalbereich): Endwert der Prozessgröße (100%) in   physikalischen Einheiten."
            "  |fr|Valeur finale (plage du signal de sortie) : valeur finale de la   grandeur de process (100%) en unités "
            "physiques."
            "  |it|Valore finale (campo del segnale di uscita): valore finale della   variabile di processo (100%) in "
            "unità ingegneristiche."
            "  |es|Valor final (rango de la señal de salida): valor final de la   variable de proceso (100%) en unidades "
            "físicas.");
  // kWriteAccessCodes comes from the shared conditions, so the write permission of this end
  // follows those codes, while the process-value upper end and the output's lower end are
  // read-write in every case.
  v.handlingIf(kWriteAccessCodes);
  v.floatType(Ranges::None);
  v.defaultValue(100);
  return v.done();
}

// Built through scaleEnd, so the output's lower end is read-write regardless of access codes,
// unlike its upper end.
CDDObject* CAttrCalc::calc_func1_AI_out_lower_range_value(int context, CDDVariable* object) {
  return scaleEnd(*this, context, object, kLowerValue,
                  "Lower Value (Output Signal Range): Lower range value of the process   variable (0%) in engineering units."
                  "  |de|Anfangswert (Ausgangssignalbereich): Anfangswert der Prozessgröße (0%) in   physikalischen "
                  "Einheiten."
                  "  |fr|Valeur initiale (plage du signal de sortie) : valeur initiale de la   grandeur de process (0%) en "
                  "unités physiques."
                  "  |it|Valore iniziale (campo del segnale di uscita): valore iniziale della   variabile di processo (0%) "
                  "in unità ingegneristiche."
                  "  |es|Valor inicial (rango de la señal de salida): valor inicial de la   variable de proceso (0%) en "
                  "unidades físicas.",
                  0.0);
}

// Eight named values, 0 to 7, each described by its digit.
CDDObject* CAttrCalc::calc_func1_AI_out_decimal_point(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  contained(v, "Decimal Point  |de|Dezimalpunkt  |fr|Point décimal  |it|Punto decimale  |es|Punto decimal",
            "The number of digits to the right of the decimal point."
            "  |de|Die Anzahl der Stellen rechts vom Dezimalpunkt."
            "  |fr|Le nombre de chiffres à droite de la virgule."
            "  |it|Il numero di cifre a destra del punto decimale."
            "  |es|El número de dígitos a la derecha del punto decimal.");
  // One byte wide, enough for the eight digit values.
  v.integerType(1, Ranges::None);
  // Default 2, one of the eight dedicated values added below.
  v.defaultValue(2);
  // Inclusive bound: digits 0 through 7, eight dedicated values in all.
  for (int digit = 0; digit <= 7; ++digit) {
    // Each dedicated value is owned by the unique_ptr and destroyed at the end of its own
    // iteration, after being passed to Add by reference.
    const auto dedicated = std::make_unique<CDDDedicatedValue>(CDDCommonVariant(digit));
    // '0' plus the digit gives that digit's character, since C++ keeps the decimal digits
    // contiguous; for example digit 3 yields the text "3", ended by the '\0'.
    const char description[] = {static_cast<char>('0' + digit), '\0'};
    dedicated->putDescription(CStrPP(description));
    // An empty help for every dedicated value.
    dedicated->putHelp(CStrPP(""));
    // Added through the object's own type information rather than through v, after integerType has
    // been called.
    object->getTypeInfo()->getDedicatedValues()->Add(*dedicated);
  }
  v.handlingReadWrite();
  return v.done();
}

CDDObject* CAttrCalc::calc_func1_AI_lin_type(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  contained(v,
            "Characterization Type  |de|Kennlinientyp  |fr|Type de caractéristique  |it|Tipo curve caratteristiche  "
            "|es|Tipo de característica",
            "Selects the type of linearization. The selection LINEAR means no   linearization."
            "  |de|Wählt die Art der Linearisierung. Die Auswahl LINEAR bedeutet keine   Linearisierung."
            "  |fr|Sélectionne le type de linéarisation. Le choix LINEAIRE signifie   aucune linéarisation."
            "  |it|Seleziona il tipo di linearizzazione. La selezione LINEARE significa   nessuna linearizzazione."
            "  |es|Selecciona el tipo de linealización. La selección LINEAL significa   sin linealización.");
  v.enumeratedType(1, 0);
  v.defaultValue(0);
  // A single row, value 0, which the default put just before selects.
  v.enumerators(kLinearisationTypes);
  v.handlingReadWrite();
  return v.done();
}

CDDObject* CAttrCalc::calc_func1_AI_FSafeType(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  contained(v,
            "Fail Safe Mode  |de|Ausfallverhalten  |fr|Comportement en cas de panne  |it|Comportamento in caso di "
            "guasto  |es|Comportamiento en caso de fallo",
            "Fail safe mode: Defines reaction of device if failure of the actual   used setpoint is still detected after "
            "'Fail safe time' or if the   status of the actual used setpoint is 'Initiate fail safe'."
            "  |de|Ausfallverhalten: Legt das Verhalten des Geräts fest, wenn nach der   'Fail-Safe-Zeit' noch ein "
            "Fehler des aktuell verwendeten Sollwerts erkannt wird   oder wenn dessen Status 'Gehe in Fail-Safe' ist."
            "  |fr|Comportement en cas de panne : définit la réaction de l'appareil si une   défaillance de la consigne "
            "utilisée est encore détectée après le 'temps de   sécurité' ou si son état est 'Initialiser la sécurité'."
            "  |it|Comportamento in caso di guasto: definisce la reazione dell'apparecchio se   un guasto del setpoint "
            "in uso viene ancora rilevato dopo il 'tempo di   sicurezza' o se il suo stato è 'Vai in posizione di "
            "sicurezza'."
            "  |es|Comportamiento en caso de fallo: define la reacción del aparato si se   sigue detectando un fallo de "
            "la consigna utilizada tras el 'tiempo de   autoprotección' o si su estado es 'Pasa a autoprotección'.");
  v.enumeratedType(1, 0);
  // Default 1 selects the second row, storing the last valid output value.
  v.defaultValue(1);
  v.enumerators(kFailSafeTypes);
  v.handlingReadWrite();
  return v.done();
}

// Its help has no Spanish section.
CDDObject* CAttrCalc::calc_func1_AI_FSafeValue(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  contained(v,
            "Fail Safe Default Value  |de|Sicherheits-Vorgabewert  |fr|Valeur de sécurité par défaut  |it|Valore di "
            "sicurezza prefissato  |es|Valor predeterminado de autoprotección",
            "Default value for the OUT parameter, if sensor or sensor electronic   fault is detected. The unit of this "
            "parameter is the same as the OUT one."
            "  |de|Vorgabewert für den Parameter OUT, wenn ein Fehler des Sensors oder   der Sensorelektronik erkannt "
            "wird. Die Einheit dieses Parameters ist   die von OUT."
            "  |fr|Valeur par défaut du paramètre OUT en cas de défaut du capteur ou de   l'électronique du capteur. "
            "L'unité de ce paramètre est celle de OUT."
            "  |it|Valore prefissato del parametro OUT se viene rilevato un guasto del   sensore o dell'elettronica del "
            "sensore. L'unità di questo parametro è   quella di OUT.");
  v.floatType(Ranges::None);
  // Default 0 given as an integer for a float variable; no unit is put, unlike the filter time.
  v.defaultValue(0);
  v.handlingReadWrite();
  return v.done();
}

CDDObject* CAttrCalc::calc_func1_AI_out_unit_text(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  contained(v,
            "Out unit text  |de|Benutzerspezifische Einheit  |fr|Unité spécifique à l'utilisateur  |it|Unità "
            "specificata dall'utente  |es|Unidad personalizada",
            "If a specific unit of OUT parameter is not in the code list (see   General Requirement) the user has the "
            "possibility to write the specific   text in this parameter. The unit code is then equal to the 'textual   "
            "unit definition'."
            "  |de|Ist eine bestimmte Einheit des Parameters OUT nicht in der Codeliste   enthalten, kann der Anwender "
            "den Text der Einheit in diesen Parameter   schreiben. Der Einheitencode ist dann gleich 'textuelle   "
            "Einheitendefinition'."
            "  |fr|Si une unité du paramètre OUT ne figure pas dans la liste des codes,   l'utilisateur peut écrire le "
            "texte de l'unité dans ce paramètre. Le   code d'unité est alors 'définition textuelle de l'unité'."
            "  |it|Se un'unità del parametro OUT non è presente nell'elenco dei codici,   l'utente può scrivere il testo "
            "dell'unità in questo parametro. Il   codice dell'unità è allora 'definizione testuale dell'unità'."
            "  |es|Si una unidad del parámetro OUT no figura en la lista de códigos, el   usuario puede escribir el texto "
            "de la unidad en este parámetro. El   código de unidad es entonces 'definición textual de la unidad'.");
  // A 16-character string with no default value put.
  v.stringType(16);
  v.handlingReadWrite();
  return v.done();
}

CDDObject* CAttrCalc::calc_dummy_2bytes_value(int context, CDDVariable* object) {
  // Two-byte unsigned filler, the width of most batch fields.
  return filler(*this, context, object, DDTypeUnsigned, 2);
}

CDDObject* CAttrCalc::calc_dummy_1byte_value(int context, CDDVariable* object) {
  // One-byte unsigned filler.
  return filler(*this, context, object, DDTypeUnsigned, 1);
}

CDDObject* CAttrCalc::calc_dummy_float_value(int context, CDDVariable* object) {
  // The 0 size is not used, since filler takes the float branch for this type.
  return filler(*this, context, object, DDTypeFloat, 0);
}
