// The communication-error settings the host applies to the DP-V1 error responses it receives: one
// ignore/check choice per range of error-code bytes, whether ignored errors are shown, a delay after
// every read and every write command, and the overall choice that its edit methods keep in step
// with the ranges. All are the host's own settings: no command carries them.
#include "frame/attr_calc.h"
#include "items/variable_model.h"

namespace {

// Every range variable shares this table, so each range holds the value 0 for ignore or 1 for
// check.
const EnumeratorRow kIgnoreOrCheck[] = {{0, "Ignore  |de|Ignorieren  |fr|Ignorer  |it|Ignora  |es|Ignorar"}, {1, "Check  |de|Prüfen  |fr|Contrôler  |it|Verifica  |es|Comprobar"}};
// Used only by calc_CommError_ShowIgnoredErrors, whose default of 1 picks the second entry here.
const EnumeratorRow kShowOrNot[] = {{0, "don't show  |de|nicht anzeigen  |fr|Ne pas afficher  |it|Non visualizzare  |es|no visualizar"}, {1, "show  |de|anzeigen  |fr|Afficher  |it|Visualizza  |es|visualizar"}};
// Both CommErrorSetting and CommErrorSettingSav list these four values, 0 to 3, so the live choice
// and its saved copy read any value the same way.
const EnumeratorRow kOverallChoices[] = {
    {0, "Ignore all Errors  |de|Alle Fehler ignorieren  |fr|Ignorer toutes les erreurs  |it|Ignora tutti gli errori  |es|Ignorar todos los errores"},
    {1, "Check all Errors  |de|Alle Fehler prüfen  |fr|Vérifier toutes les erreurs  |it|Controlla tutti gli errori  |es|Comprobar todos los errores"},
    {2, "Default Handling  |de|Standardbehandlung  |fr|Traitement standard  |it|Trattamento standard  |es|Tratamiento estándar"},
    {3, "user specific  |de|benutzerspezifisch  |fr|Spécifique à l'utilisateur  |it|Personalizzato  |es|Personalizado"},
};

// One range of error-code bytes: ignore or check, no default, no handling.
CDDObject* rangeSetting(CAttrCalc& calc, int context, CDDVariable* object, const char* label) {
  // Every range goes through this one builder, so the 26 range variables differ only in their
  // label, and a change here reaches all of them.
  VariableCall v(calc, context, object);
  v.label(label);
  v.help("");  // the empty help text, put twice
  v.classBits({DDVarClassLocal});
  // One byte, like the other enumerations here; unlike ShowIgnoredErrors and the delays, no
  // defaultValue call follows.
  v.enumeratedType(1, 1);
  v.enumerators(kIgnoreOrCheck);
  return v.done();
}

// A delay in milliseconds after every command of one kind.
CDDObject* delay(CAttrCalc& calc, int context, CDDVariable* object, const char* label, const char* help) {
  // Shared by the read delay and the write delay, so their unit, size, class and default always
  // match.
  VariableCall v(calc, context, object);
  v.label(label);
  v.help(help);
  v.classBits({DDVarClassLocal});
  // Four unsigned bytes with no range put on them, so a delay can run from 0 up to 4294967295 ms.
  v.unsignedType(4, Ranges::None);
  v.defaultValue(0);
  v.unit("ms");
  return v.done();
}

}  // namespace

// The ranges, named by the first and last error-code byte they cover; each label names the DP-V1
// error class and code.
#define DD_RANGE(name, label)                                             \
  CDDObject* CAttrCalc::calc_##name(int context, CDDVariable* object) { \
    return rangeSetting(*this, context, object, label);                   \
  }
// Taken in this order, the 26 ranges cover every code byte from 0x00 to 0xFF with no gap and no
// overlap. For example, the code byte 0xB5 falls in CommError_00B5_00B5 and 0xC5 falls in
// CommError_00C4_00C7. Each expansion defines a CAttrCalc member, so a new range also needs its
// declaration in that class.
DD_RANGE(CommError_0000_009F, "Error Reserved  |fr|Error Reserved (erreur réservée)  |it|Error Reserved (Riservato per errori)  |es|Error Reserved (Error reservado)")
DD_RANGE(CommError_00A0_00A0, "Read Error  |fr|Read Error (erreur de lecture)  |it|Read Error (Errore di lettura)  |es|Error de lectura")
DD_RANGE(CommError_00A1_00A1, "Write Error  |fr|Write Error (erreur d'écriture)  |it|Write Error (Errore di scrittura)  |es|Write Error (Error de escritura)")
DD_RANGE(CommError_00A2_00A2, "Module Failure  |fr|Erreur de module  |it|Module Failure (Errore nel modulo)  |es|Fallo del módulo")
DD_RANGE(CommError_00A3_00A7, "Application Reserved  |fr|Application réservée  |it|Application Reserved (Applicazione riservata)  |es|Aplicación reservada")
DD_RANGE(CommError_00A8_00A8, "Version Conflict  |fr|Conflit de version  |it|Version Conflict (Versione incompatibile)  |es|Conflicto versión")
DD_RANGE(CommError_00A9_00A9, "Feature Not Supported  |fr|Fonction non supportée  |it|Feature Not Supported (Funzione non supportata)  |es|Función no asistida:")
DD_RANGE(CommError_00AA_00AF, "Application User Specific  |fr|Application spécifique à l'utilisateur  |it|Application User Specific (Applicazione personalizzata)  |es|Aplicación específica usuario")
DD_RANGE(CommError_00B0_00B0, "Invalid Index  |fr|Indice invalide  |it|Invalid Index (Indice non valido)  |es|Invalid Index (Indice no válido)")
DD_RANGE(CommError_00B1_00B1, "Write Length Error  |fr|Write Length Error (Erreur de longueur d'écriture)  |it|Errore di lunghezza di scrittura  |es|Write Length Error (Error longitud de escritura)")
DD_RANGE(CommError_00B2_00B2, "Invalid Slot  |fr|Slot non valide  |it|Invalid Slot (Slot non valido)  |es|Slot no válido")
DD_RANGE(CommError_00B3_00B3, "Type Conflict  |fr|Conflit de type  |it|Conflitto di tipo  |es|Conflicto de tipo")
DD_RANGE(CommError_00B4_00B4, "Invalid Area  |fr|Zone invalide  |it|Area non valida  |es|Área no válida")
DD_RANGE(CommError_00B5_00B5, "State Conflict  |fr|Conflit d'état  |it|State Conflict  |es|Conflicto estado")
DD_RANGE(CommError_00B6_00B6, "Access Denied  |fr|Accès refusé  |it|Access Denied (Accesso non consentito)  |es|Acceso denegado")
DD_RANGE(CommError_00B7_00B7, "Invalid Range  |fr|Plage non valide  |it|Invalid Range  |es|Rango no válido")
DD_RANGE(CommError_00B8_00B8, "Invalid Parameter  |fr|Paramètre non valide  |it|Invalid Parameter (Parametro non valido)  |es|Parámetro no válido")
DD_RANGE(CommError_00B9_00B9, "Invalid Type  |fr|Type non valide  |it|Invalid Type  |es|Tipo no válido")
DD_RANGE(CommError_00BA_00BF, "Access User Specific  |fr|Accès spécifique à l'utilisateur  |it|Access User Specific (Accesso personalizzato)  |es|Acceso específico usuario")
DD_RANGE(CommError_00C0_00C0, "Read Constrain Conflict  |fr|Read Constrain Conflict  |it|Read Constrain Conflict  |es|Conflicto forzado lectura")
DD_RANGE(CommError_00C1_00C1, "Write Constrain Conflict  |fr|Conflit contraintes d'écriture  |it|Conflitto di scrittura  |es|Write Constrain Confllict (Conflicto forzado escritura)")
DD_RANGE(CommError_00C2_00C2, "Resource Busy  |fr|Ressource occupée  |it|Resource Busy  |es|Recurso ocupado")
DD_RANGE(CommError_00C3_00C3, "Resource Unavailable  |fr|Ressource non disponible  |it|Resource Unavailable (Risorsa non disponibile)  |es|Recurso inaccesible")
DD_RANGE(CommError_00C4_00C7, "Resource Reserved  |fr|Ressource réservée  |it|Resource Reserved  |es|Recurso reservado")
DD_RANGE(CommError_00C8_00CF, "Resource User Specific  |fr|Ressource spécifique à l'utilisateur  |it|Resource User Specific (Risorsa personalizzata)  |es|Recurso específico usuario")
DD_RANGE(CommError_00D0_00FF, "User Specific  |fr|Spécifique à l'utilisateur  |it|User Specific (Personalizzato)  |es|Personalizado")
#undef DD_RANGE

CDDObject* CAttrCalc::calc_CommError_ShowIgnoredErrors(int context, CDDVariable* object) {
  // Built inline rather than through rangeSetting, because it needs a help text, a default and its
  // own show/hide table.
  VariableCall v(*this, context, object);
  v.label("Ignored Errors  |de|Ignorierte Fehler  |fr|Erreurs ignorées  |it|Errori ignorati  |es|Errores ignorados");
  v.help("Parameter defines whether ignored errors are displayed.  |de|Parameter bestimmt, ob ignorierte Fehler angezeigt werden.  |fr|Le paramètre définit l'affichage de l'erreur ignorée.  |it|Questo parametro stabilisce se gli errori ignorati vengono visualizzati.  |es|El parámetro determina si se visualizarán los errores ignorados ");
  v.classBits({DDVarClassLocal});
  v.enumeratedType(1, 0);
  // The default 1 selects the show entry of kShowOrNot, so ignored errors are shown until the user
  // picks the other entry.
  v.defaultValue(1);
  v.enumerators(kShowOrNot);
  return v.done();
}

// The read and write delays differ only in their label and help text; size, unit, class and
// default all come from delay().
CDDObject* CAttrCalc::calc_CommError_Delay_Read(int context, CDDVariable* object) {
  return delay(*this, context, object, "Delay Read  |de|Lese-Verzögerung  |fr|Retard de lecture  |it|Delay Read (Ritardo di lettura)  |es|Retardo de lectura",
               "Delay after every Read Command  |de|Verzögerung nach jedem Lesebefehl.  |fr|Retard après chaque commande de lecture.  |it|Delay after every Read Command (Ritardo dopo ogni ordine di lettura).  |es|Retardo tras cada comando de lectura.");
}

CDDObject* CAttrCalc::calc_CommError_Delay_Write(int context, CDDVariable* object) {
  return delay(*this, context, object, "Delay Write  |de|Schreib-Verzögerung  |fr|Retard d'écriture  |it|Delay Write (Ritardo di scrittura)  |es|Retardo de escritura",
               "Delay after every Write Command  |de|Verzögerung nach jedem Schreibbefehl.  |fr|Retard après chaque commande d'écriture.  |it|Delay after every Write Command (Ritardo dopo ogni ordine di scrittura).  |es|Retardo tras cada comando de escritura");
}

// The overall choice sets its class after its enumerators; its edit methods align it with the ranges.
CDDObject* CAttrCalc::calc_CommErrorSetting(int context, CDDVariable* object) {
  // Unlike the ranges, this variable gets no help text and no default of its own, and it is the
  // only variable in this file with edit actions.
  VariableCall v(*this, context, object);
  v.label("Error Handling  |de|Fehlerbehandlung  |fr|Traitement des erreurs  |it|Trattamento errore  |es|Tratamiento de errores");
  v.enumeratedType(1, 3);
  v.enumerators(kOverallChoices);
  v.classBits({DDVarClassLocal});
  // Each action is named by an item id in a list, so running more on an edit means adding ids to
  // these lists.
  v.preEditActions({item::pre_edit_CommErrorSetting});
  v.postEditActions({item::post_edit_CommErrorSetting});
  return v.done();
}

// The choice as it stood before the user edited it.
CDDObject* CAttrCalc::calc_CommErrorSettingSav(int context, CDDVariable* object) {
  // Uses the same one-byte enumeration and the same four entries as CommErrorSetting, so any value
  // copied between the two is valid in both.
  VariableCall v(*this, context, object);
  // It is given no label, unlike every other variable in this file.
  v.noLabel();
  v.enumeratedType(1, 3);
  v.enumerators(kOverallChoices);
  v.classBits({DDVarClassLocal});
  return v.done();
}
