// The standard parameters that the PA profile gives every block, written once as rows: the block
// header record's twelve fields, the static revision, tag description, strategy, alert key and target
// mode, the mode record's three fields and the alarm summary record's four (standard_parameters.def).
//
// kStandardParameters holds the rows as the physical block answers them. Another block's rows are a
// copy of them with that block's differences written over it (see transducer_block.cpp), and one
// function answers every member of every block from its row. A block file defines its 24 callbacks
// by expanding standard_parameters.def with its item prefix, one line per member:
//
//   #define DD_STANDARD_PARAMETER(suffix) DD_MEMBER_CALLBACK(trans1_##suffix, kTransducer[Member::suffix])
//   #include "items/blocks/standard_parameters.def"
//   #undef DD_STANDARD_PARAMETER
//
// where DD_MEMBER_CALLBACK(item, row) defines calc_<item> as answerStandardParameter(..., row).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "items/blocks/texts.h"
#include "items/enumerator_row.h"
#include "runtime/codes.h"

// These are only declared, because the header uses them solely as pointer and reference parameters
// and inside DD_MEMBER_CALLBACK. That macro's expansion needs the full CAttrCalc, which the block
// files get from frame/attr_calc.h.
class CAttrCalc;
class CDDObject;
class CDDVariable;

namespace blocks {

// Each DD_STANDARD_PARAMETER line of standard_parameters.def becomes one enumerator, so the values
// run from 0 in the .def's order. The rows of kStandardParameters are positional, not keyed, so
// they must be written in that same order. Adding or moving a line in the .def shifts every later
// value and needs a row at the matching position.
enum class Member : std::size_t {
// The macro is defined just for this expansion and undefined right after it, so each later
// expansion of the .def can give it a meaning of its own.
#define DD_STANDARD_PARAMETER(suffix) suffix,
#include "items/blocks/standard_parameters.def"
#undef DD_STANDARD_PARAMETER
};

// Each .def line expands to +1, so the initializer reads 0 +1 +1 ... and equals the number of
// members. The static_assert below pins that number at 24. It also sizes the rows array.
inline constexpr std::size_t kMemberCount = 0
#define DD_STANDARD_PARAMETER(suffix) +1
#include "items/blocks/standard_parameters.def"
#undef DD_STANDARD_PARAMETER
    ;

// The steps of a member's callback, each one runtime step of the variable model; a row lists its
// steps in the order the callback takes them.
enum class Step {
  // answerStandardParameter's switch has one case for each of these and no default, so a new step
  // does nothing until it gets a case there.
  EmptyLabel,      // the empty label alone
  ContainedClass,  // the class reset, then DDVarClassContained
  Label,           // the empty label, then the row's label
  Help,            // the empty help, then the row's help
  Class,           // the class reset, DDVarClassDynamic where the row is dynamic, DDVarClassContained
  Type,            // the type block, its default and its enumerators
  Handling,        // the handling reset, read and, where the row is writable, write
  PostEdit,        // the post-edit list of post_edit_phys_tag_desc, where the row has it
};

// The physical block's order: handling after the type.
inline constexpr Step kTypeThenHandling[] = {Step::Label, Step::Help, Step::Class, Step::Type, Step::Handling, Step::PostEdit};
// The same with the handling before the type.
inline constexpr Step kHandlingThenType[] = {Step::Label, Step::Help, Step::Class, Step::Handling, Step::Type, Step::PostEdit};

// One member's attributes. The type is unsigned (scaling 1.0, formats "%u", no range), enumerated,
// bit-enumerated (the enumerator values are the masks) or a string (the size is its length). The
// maximum enumerator index follows the family's rule: 0 where a default is set, else the largest
// value listed.
struct StandardParameter {
  // Each text holds sections divided by markers such as |de|, passed to the runtime whole. It has
  // no default, so a row left out of an initializer has a null label, which the static_assert at
  // the end rejects.
  const char* label;
  // Like the label, it has no default and must not be null.
  const char* help;
  // Read only by the Class step, where it adds DDVarClassDynamic before DDVarClassContained. In
  // this family only Actual Mode and the four alarm sums set it.
  bool dynamic = false;
  // Only enumerated, bit-enumerated and string get their own branch in typeBlock. Any other value,
  // this default included, is answered as unsigned.
  enumDDVariableType type = DDTypeUnsigned;
  // Passed as the size argument of whichever type call the row takes. For the tag it is 32, the
  // string's length.
  int size = 1;
  // The check is whether a value is present, not whether it is nonzero. A default of 0, as the
  // alarm sums have, still makes maxEnumIndex return 0 and still emits a default call.
  std::optional<int> defaultValue = std::nullopt;  // always an int variant
  // The span views static constexpr arrays, so the enumerators outlive every call. typeBlock reads
  // it only for the enumerated and bit-enumerated types.
  std::span<const EnumeratorRow> enumerators = {};  // in the order added
  // Chooses read-write over read-only in the Handling step. Here only the tag, strategy, alert key
  // and target mode set it.
  bool writable = false;
  // Only the tag row sets it. It takes effect only where the row's steps include Step::PostEdit.
  bool tagPostEdit = false;
  // Steps left out of the span are never taken, whatever the other fields say. A block that wants
  // the handling first points this at kHandlingThenType.
  std::span<const Step> steps = kTypeThenHandling;
};

// The 24 rows of a block, by member.
struct StandardParameters {
  // One row per Member, at the index given by the enumerator's value.
  std::array<StandardParameter, kMemberCount> rows;

  // The cast turns the enumerator into the array index. std::array's operator[] does not check
  // bounds, but every Member value comes from the .def and so is below kMemberCount. The non-const
  // overload lets a constexpr copy of the family have single rows written over.
  constexpr StandardParameter& operator[](Member member) { return rows[static_cast<std::size_t>(member)]; }
  constexpr const StandardParameter& operator[](Member member) const { return rows[static_cast<std::size_t>(member)]; }
};

// Answers a member from its row: every step of the row in order, then the attributes marked
// complete. Reads nothing from the host.
CDDObject* answerStandardParameter(CAttrCalc& calc, int context, CDDVariable* variable, const StandardParameter& row);

// This defines a member of CAttrCalc, so it must expand where calc_<item> is declared in
// CAttrCalc. The row expression is evaluated on each call and passed by reference.
#define DD_MEMBER_CALLBACK(item, row)                                     \
  CDDObject* CAttrCalc::calc_##item(int context, CDDVariable* object) {    \
    return blocks::answerStandardParameter(*this, context, object, row);   \
  }

// The index the row puts with putMaxEnumIndex or putMaxBitEnumIndex.
constexpr std::int32_t maxEnumIndex(const StandardParameter& row) {
  // A present default wins even where enumerators are listed. Target Mode, with default 8, gets 0
  // rather than 128.
  if (row.defaultValue) return 0;
  // Starting at 0 means an empty span yields 0, and negative values never raise the result.
  std::int32_t largest = 0;
  // For kProfiles, with no default, the loop keeps 0x4001, then 0x4002, 0x4081 and 0x4082, and
  // returns 0x4082.
  for (const EnumeratorRow& e : row.enumerators) largest = e.value > largest ? e.value : largest;
  return largest;
}

// The family's enumerations; every help is the empty text.
inline constexpr EnumeratorRow kPhysicalBlockObject[] = {
    {1, "Physical Block  |de|Physical Block  |fr|Bloc physique  |it|Blocco fisico  |es|Bloque físico"},
};
// The parent class offers only this one value.
inline constexpr EnumeratorRow kTransmitterParentClass[] = {
    {1, "Transmitter  |de|Meßumformer  |fr|Transmetteur  |it|Trasduttore di misura  |es|Transductor de medida"},
};
// Its only value matches kNotUsed, which the Class row also sets as its default. So that row's
// maximum index is 0, not 250.
inline constexpr EnumeratorRow kNotUsedClass[] = {
    {250, "Not used  |de|Nicht verwendet  |fr|Non utilisé  |it|Non utilizzato  |es|No utilizado"},
};
// The Profile row sets no default, so its maximum index is the largest value here.
inline constexpr EnumeratorRow kProfiles[] = {
    {0x4001, "PROFIBUS PA, Compact Class A  |fr|PROFIBUS PA, Compact Classe A  |it|PROFIBUS PA, Compact Class A  |es|PROFIBUS PA, Compact Class A"},
    {0x4002, "PROFIBUS PA, Compact Class B  |fr|PROFIBUS PA, Compact Classe B  |it|PROFIBUS PA, Compact Class B  |es|PROFIBUS PA, Compact Class B"},
    {0x4081, "PROFIBUS PA, Simple Class A  |fr|PROFIBUS PA, Simple Classe A  |it|PROFIBUS PA, Simple ClassA  |es|PROFIBUS PA, Simple Class A"},
    {0x4082, "PROFIBUS PA, Simple Class B  |fr|PROFIBUS PA, Simple Classe B  |it|PROFIBUS PA, Simple Class B  |es|PROFIBUS PA, Simple Class B"},
};
// The high byte is the number before the point, the low byte the digits after it.
inline constexpr EnumeratorRow kProfileRevisions[] = {
    {0x025A, "2.90"}, {0x025B, "2.91"}, {0x025C, "2.92"}, {0x025D, "2.93"}, {0x025E, "2.94"}, {0x025F, "2.95"},
    {0x0260, "2.96"}, {0x0261, "2.97"}, {0x0262, "2.98"}, {0x0263, "2.99"}, {0x0300, "3.0"},
};
// Block modes; the permitted mode takes the values as bit masks. The trailing blank of the first text
// belongs to it.
inline constexpr EnumeratorRow kModes[] = {
    {2, "Remote Cascade (RCAS)  |de|Fernkaskade  |fr|Cascade déportée  |it|Cascata remota  |es|Cascada remota "},
    {8, "AUTO"},
    {16, "MAN"},
    {32, "Local Override (LO)  |de|Lokale Überlagerung  |fr|Commande de hevauchement locale prioritaire  |it|Comando locale (il comando locale ha priorità sul comando automatico)  |es|Superposición local"},
    {128, "Out of Service (O/S)  |de|Außer Betrieb  |fr|Hors service  |it|Fuori servizio  |es|Fuera de servicio"},
};
// The first entry carries the value 0 and is passed to bitEnumerator like any other mask. Every
// row that uses this list sets default 0, so each gets maximum index 0 despite the 0x8000 entry.
inline constexpr EnumeratorRow kAlarmSummaryBits[] = {
    {0x0000, "No Alarm  |de|Kein Alarm  |fr|Pas d'alarme  |it|Nessun allarme  |es|No alarma"},
    {0x8000, "Parameter modification  |de|Parametersatz-Änderung  |fr|Modification du jeu de paramètres  |it|Modifica set di parametri  |es|Modificación de los parámetros"},
};

// Equals the AUTO entry of kModes. It is the default of the target, actual, permitted and normal
// modes, and for the bit-enumerated permitted mode it acts as the mask 8.
inline constexpr int kAutoMode = 8;
// Equals the sole entry of kNotUsedClass.
inline constexpr int kNotUsed = 250;
// Equals the "3.0" entry of kProfileRevisions, used as the profile revision's default.
inline constexpr int kProfileRevision30 = 0x0300;

// The family as the physical block answers it.
inline constexpr StandardParameters kStandardParameters = {{{
    // The block header record.
    {.label = "Reserved Profile Parameter  |de|Reservierter Profilparameter  |fr|Paramètre de profil réservé  |it|Parametro di profilo riservato  |es|Parámetro de perfil reservado",
     .help = "Parameter is reserved and contains no relevant data.  |de|Parameter ist reserviert und enthält keine relevanten Daten.  |fr|Paramètre réservé, ne contient aucune donnée significative.  |it|Parametro riservato, non contiene dati rilevanti.  |es|Parámetro reservado, no contiene datos relevantes.",
     .size = 1},
    {.label = "Block Object  |de|Blockobjekt  |fr|Objet bloc  |it|Oggetto blocco  |es|Objeto bloque",
     .help = "Type of related block.  |de|Typ des zugehörigen Blocks.  |fr|Type du bloc associé.  |it|Tipo del blocco associato.  |es|Tipo del bloque asociado.",
     .type = DDTypeEnumerated, .size = 1, .enumerators = kPhysicalBlockObject},
    {.label = block_texts::kParentClassLabel, .help = block_texts::kPhysicalParentClassHelp,
     .type = DDTypeEnumerated, .size = 1, .enumerators = kTransmitterParentClass},
    {.label = block_texts::kClassLabel,
     .help = "Class: Defines the physical block class (Device type).  |de|Klasse: Bestimmt die Klasse des Physical Blocks (Gerätetyp).  |fr|Catégorie : définit la catégorie du bloc physique (type d'appareil).  |it|Classe: determina la classe del blocco fisico (tipo di apparecchio).  |es|Clase: define la clase del bloque físico (tipo de aparato).",
     .type = DDTypeEnumerated, .size = 1, .defaultValue = kNotUsed, .enumerators = kNotUsedClass},
    {.label = "DD Reference  |de|DD-Referenz  |fr|Référence DD  |it|Referenza DD  |es|Referencia DD",
     .help = "The DD Reference consists of the Manufacturer Code, the Device Type,   the Device Revision and the Revision of the Device Description.  |de|Die DD-Referenz besteht aus dem Herstellercode, dem Gerätetyp,   der Geräterevision und der Revision der Gerätebeschreibung.  |fr|La référence DD se compose du code constructeur, du type d'appareil,   de la révision de l'appareil et de la révision de la description d'appareil.  |it|La referenza DD è composta dal codice del costruttore, dal tipo di apparecchio,   dalla revisione dell'apparecchio e dalla revisione della descrizione dell'apparecchio.  |es|La referencia DD se compone del código del fabricante, del tipo de aparato,   de la revisión del aparato y de la revisión de la descripción del aparato.",
     .size = 4},
    {.label = "DD Revision  |de|DD-Revision  |fr|Révision DD  |it|Revisione DD  |es|Revisión DD ",
     .help = "Revision of the Device Description (e.g. modified menu structure,   this is not the Device Revision). There is only one DD Revision per   Device Type and per Device Revision in a Host.  |de|Revision der Gerätebeschreibung (z. B. geänderte Menüstruktur,   nicht die Geräterevision). Ein Host kennt je Gerätetyp und   Geräterevision nur eine DD-Revision.  |fr|Révision de la description d'appareil (p. ex. structure de menu modifiée,   il ne s'agit pas de la révision de l'appareil). Un hôte ne connaît qu'une   révision DD par type d'appareil et par révision d'appareil.  |it|Revisione della descrizione dell'apparecchio (p. es. struttura dei menu modificata,   non è la revisione dell'apparecchio). Un host conosce una sola revisione DD   per tipo di apparecchio e per revisione dell'apparecchio.  |es|Revisión de la descripción del aparato (p. ej. estructura de menús modificada,   no es la revisión del aparato). Un host conoce una sola revisión DD   por tipo de aparato y por revisión del aparato.",
     .size = 2},
    {.label = "Profile  |de|Profil  |fr|Profil  |it|Profilo  |es|Perfil",
     .help = "Class and term of the profile associated with the block.  |de|Klasse und Bezeichnung des zum Block gehörenden Profils.  |fr|Catégorie et désignation du profil associé au bloc.  |it|Classe e denominazione del profilo associato al blocco.  |es|Clase y denominación del perfil asociado al bloque.",
     .type = DDTypeEnumerated, .size = 2, .enumerators = kProfiles},
    {.label = block_texts::kProfileRevisionLabel, .help = block_texts::kProfileRevisionHelp,
     .type = DDTypeEnumerated, .size = 2, .defaultValue = kProfileRevision30, .enumerators = kProfileRevisions},
    {.label = "Execution Time  |de|Ausführungszeit  |fr|Temps d'exécution  |it|Tempo di esecuzione  |es|Periodo de ejecución",
     .help = "Parameter is reserved for future use and contains no relevant data.  |de|Parameter ist für künftige Verwendung reserviert und enthält keine relevanten Daten.  |fr|Paramètre réservé à un usage futur, ne contient aucune donnée significative.  |it|Parametro riservato per usi futuri, non contiene dati rilevanti.  |es|Parámetro reservado para uso futuro, no contiene datos relevantes.",
     .size = 1},
    {.label = "No. of Parameters  |de|Anzahl Parameter  |fr|Nombre de paramètres  |it|Numero parametri  |es|Cantidad de parámetros",
     .help = "Number of used indices (parameters) of a block including the non-implemented   optional parameters.  |de|Anzahl der belegten Indizes (Parameter) eines Blocks einschließlich der   nicht implementierten optionalen Parameter.  |fr|Nombre d'index (paramètres) utilisés d'un bloc, y compris les paramètres   optionnels non implémentés.  |it|Numero di indici (parametri) utilizzati di un blocco, compresi i parametri   opzionali non implementati.  |es|Cantidad de índices (parámetros) utilizados de un bloque, incluidos los   parámetros opcionales no implementados.",
     .size = 2},
    {.label = "Index of View_1  |de|Index of View_1  |fr|Index de visualisation_1  |it|Indice di visualizzazione_1  |es|Índice de View_1",
     .help = "The index of the View 1.  |de|Der Index von View 1.  |fr|Index de la visualisation 1.  |it|Indice della visualizzazione 1.  |es|Índice de View 1.",
     .size = 2},
    {.label = "Number of View Lists  |de|Anzahl Anzeigelisten  |fr|Nombre de listes d'affichage  |it|Numero liste di visualizzazione  |es|Número de listados de visualización",
     .help = "Number of view lists defined in a block.  |de|Anzahl der in einem Block festgelegten Anzeigelisten.  |fr|Nombre de listes d'affichage définies dans un bloc.  |it|Numero di liste di visualizzazione definite in un blocco.  |es|Número de listados de visualización definidos en un bloque.",
     .size = 1},
    // Relative indices 1 to 5.
    {.label = block_texts::kStaticRevisionLabel, .help = block_texts::kStaticRevisionHelp, .size = 2, .defaultValue = 0},
    {.label = block_texts::kTagLabel, .help = block_texts::kTagHelp, .type = DDTypeString, .size = 32, .writable = true,
     .tagPostEdit = true},
    {.label = "Strategy  |de|Strategie  |fr|Stratégie  |it|Strategia  |es|Estrategia",
     .help = "The strategy field can be used to help group blocks. These data are   not checked or processed by the block.  |de|Das Feld Strategie kann zur Gruppierung von Blöcken verwendet werden.   Diese Daten werden vom Block weder geprüft noch verarbeitet.  |fr|Le champ stratégie peut servir à regrouper des blocs. Ces données ne   sont ni contrôlées ni traitées par le bloc.  |it|Il campo strategia può servire a raggruppare i blocchi. Questi dati   non vengono né controllati né elaborati dal blocco.  |es|El campo estrategia puede utilizarse para agrupar bloques. Estos datos   no son verificados ni procesados por el bloque.",
     .size = 2, .defaultValue = 0, .writable = true},
    {.label = "Alert Key  |de|Alarmschlüssel  |fr|Clé d'alarme  |it|Chiave di allarme  |es|Clave de alarma",
     .help = "The alert parameter (0 - 255) has a user-assigned value which may   be used in sorting alarms or events generated by a block.  |de|Der Alarmschlüssel (0 - 255) enthält einen vom Anwender vergebenen Wert,   mit dem die von einem Block erzeugten Alarme und Ereignisse sortiert   werden können.  |fr|La clé d'alarme (0 - 255) contient une valeur attribuée par l'utilisateur   permettant de trier les alarmes ou événements générés par un bloc.  |it|La chiave di allarme (0 - 255) contiene un valore assegnato dall'utente   che può servire a ordinare gli allarmi o gli eventi generati da un blocco.  |es|La clave de alarma (0 - 255) contiene un valor asignado por el usuario   que puede utilizarse para clasificar las alarmas o los eventos generados   por un bloque.",
     .size = 1, .defaultValue = 0, .writable = true},
    {.label = "Target Mode  |de|Zielmodus  |fr|Mode cible  |it|Modo di destinazione  |es|Modo de destino",
     .help = "Defines the target mode of the block.  |de|Bestimmt den Zielmodus des Blocks.  |fr|Définit le mode cible du bloc.  |it|Determina il modo di destinazione del blocco.  |es|Define el modo de destino del bloque.",
     .type = DDTypeEnumerated, .size = 1, .defaultValue = kAutoMode, .enumerators = kModes, .writable = true},
    // The mode record.
    {.label = "Actual Mode  |de|Aktueller Modus  |fr|Mode actuel  |it|Modo attuale  |es|Modo actual",
     .help = "The actual mode attribute reflects the mode of operation it is able   to achieve. Comparison of the actual with the target indicates whether   the target was achieved. The actual mode is set by the block.  |de|Der aktuelle Modus gibt die Betriebsart an, die der Block erreichen kann.   Der Vergleich mit dem Zielmodus zeigt, ob das Ziel erreicht wurde. Der   aktuelle Modus wird vom Block gesetzt.  |fr|Le mode actuel indique le mode de fonctionnement que le bloc peut atteindre.   La comparaison avec le mode cible indique si la cible a été atteinte. Le   mode actuel est défini par le bloc.  |it|Il modo attuale indica il modo operativo che il blocco può raggiungere.   Il confronto con il modo di destinazione indica se la destinazione è stata   raggiunta. Il modo attuale è impostato dal blocco.  |es|El modo actual indica el modo de funcionamiento que puede alcanzar el bloque.   La comparación con el modo de destino indica si se ha alcanzado el destino.   El modo actual lo establece el bloque.",
     .dynamic = true, .type = DDTypeEnumerated, .size = 1, .defaultValue = kAutoMode, .enumerators = kModes},
    {.label = "Permitted Mode  |de|Erlaubter Modus  |fr|Mode autorisé  |it|Modo permesso  |es|Modo permitido",
     .help = "The permitted mode attribute is the part of the mode parameter that   indicates what mode of operation is allowed for the block.  |de|Der erlaubte Modus ist der Teil des Modusparameters, der angibt,   welche Betriebsarten für den Block zulässig sind.  |fr|Le mode autorisé est la partie du paramètre de mode qui indique   les modes de fonctionnement admis pour le bloc.  |it|Il modo permesso è la parte del parametro modo che indica quali   modi operativi sono ammessi per il blocco.  |es|El modo permitido es la parte del parámetro de modo que indica   qué modos de funcionamiento se admiten para el bloque.",
     .type = DDTypeBitEnumerated, .size = 1, .defaultValue = kAutoMode, .enumerators = kModes},
    {.label = "Normal Mode  |de|Normalmodus  |fr|Mode normal  |it|Modo normale  |es|Modo normal",
     .help = "To help an operator select the normal mode of operation from those   available, a normal mode attribute is provided in the mode parameter.   This attribute may be used by a human interface application to help   guide the operator in setting the operation mode of a block. The   normal mode is the desired operating mode of the block.  |de|Der Normalmodus im Modusparameter hilft dem Bediener, aus den verfügbaren   Betriebsarten die normale auszuwählen. Eine Bedienoberfläche kann ihn   nutzen, um den Bediener beim Einstellen der Betriebsart eines Blocks zu   führen. Der Normalmodus ist die gewünschte Betriebsart des Blocks.  |fr|Le mode normal du paramètre de mode aide l'opérateur à choisir le mode   de fonctionnement normal parmi ceux disponibles. Une interface utilisateur   peut l'utiliser pour guider l'opérateur lors du réglage du mode d'un bloc.   Le mode normal est le mode de fonctionnement souhaité du bloc.  |it|Il modo normale del parametro modo aiuta l'operatore a scegliere il modo   operativo normale fra quelli disponibili. Un'interfaccia utente può usarlo   per guidare l'operatore nell'impostazione del modo di un blocco. Il modo   normale è il modo operativo desiderato del blocco.  |es|El modo normal del parámetro de modo ayuda al operador a elegir el modo   de funcionamiento normal entre los disponibles. Una interfaz de usuario   puede utilizarlo para guiar al operador al ajustar el modo de un bloque.   El modo normal es el modo de funcionamiento deseado del bloque.",
     .type = DDTypeEnumerated, .size = 1, .defaultValue = kAutoMode, .enumerators = kModes},
    // The alarm summary record: four alike but for label and help.
    {.label = "Current State Alarm Sum  |de|Aktueller Summenalarm  |fr|Etat actuel de l'alarme groupée  |it|Allarme cumulativo attuale  |es|Alarma agrupada actual",
     .help = "The alarm sum of the current alarm state.  |de|Summenalarm des aktuellen Alarmzustands.  |fr|Alarme groupée de l'état d'alarme actuel.  |it|Allarme cumulativo dello stato di allarme attuale.  |es|Alarma agrupada del estado de alarma actual.",
     .dynamic = true, .type = DDTypeBitEnumerated, .size = 2, .defaultValue = 0, .enumerators = kAlarmSummaryBits},
    {.label = "Unacknowledged State Alarm Sum  |de|Unquittierter Summenalarm  |fr|Alarme groupée non acquittée  |it|Allarme cumulativo non confermato  |es|Alarma agrupada sin confirmar",
     .help = "The alarm sum of the unacknowledged alarm state.  |de|Summenalarm des unquittierten Alarmzustands.  |fr|Alarme groupée de l'état d'alarme non acquitté.  |it|Allarme cumulativo dello stato di allarme non confermato.  |es|Alarma agrupada del estado de alarma sin confirmar.",
     .dynamic = true, .type = DDTypeBitEnumerated, .size = 2, .defaultValue = 0, .enumerators = kAlarmSummaryBits},
    {.label = "Unreported State Alarm Sum  |de|Ungemeldeter Summenalarm  |fr|Alarme groupée non signalée  |it|Allarme cumulativo non segnalato  |es|Alarma agrupada no declarada",
     .help = "The alarm sum of the unreported alarm state.  |de|Summenalarm des ungemeldeten Alarmzustands.  |fr|Alarme groupée de l'état d'alarme non signalé.  |it|Allarme cumulativo dello stato di allarme non segnalato.  |es|Alarma agrupada del estado de alarma no declarado.",
     .dynamic = true, .type = DDTypeBitEnumerated, .size = 2, .defaultValue = 0, .enumerators = kAlarmSummaryBits},
    {.label = "Disabled State Alarm Sum  |de|Deaktivierter Summenalarm  |fr|Alarme groupée désactivée  |it|Allarme cumulativo disattivato  |es|Alarma agrupada desactivada",
     .help = "The alarm sum of the disabled alarm state.  |de|Summenalarm des deaktivierten Alarmzustands.  |fr|Alarme groupée de l'état d'alarme désactivé.  |it|Allarme cumulativo dello stato di allarme disattivato.  |es|Alarma agrupada del estado de alarma desactivado.",
     .dynamic = true, .type = DDTypeBitEnumerated, .size = 2, .defaultValue = 0, .enumerators = kAlarmSummaryBits},
}}};

// Adding or removing a line of standard_parameters.def breaks the build here, as do the block
// files that define one callback per member.
static_assert(kMemberCount == 24, "the PA profile's standard parameters are 24 variables");
// The lambda runs at compile time over the whole array. Rows missing from the aggregate
// initializer are value-initialized with null label and help, so too few rows fail here rather
// than answer empty members.
static_assert(
    [] {
      for (const StandardParameter& row : kStandardParameters.rows) {
        // A single null text in any row makes the whole check false.
        if (row.label == nullptr || row.help == nullptr) return false;
      }
      // This is reached only when every row has both texts.
      return true;
    }(),
    "every member of the family has its row");

}  // namespace blocks
