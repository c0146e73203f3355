// The physical block's diagnosis and device state: the diagnosis word and its mask of supported
// bits, the manufacturer's diagnosis extension and its mask, write locking, the factory-reset value,
// local operation and the hardware write protection. Constant attributes, the same for every context.
#include <cstdint>
#include <span>

#include "frame/attr_calc.h"
#include "items/blocks/texts.h"
#include "items/variable_model.h"

namespace {

// A diagnosis mask as the 32-bit long the runtime takes: 0x80000000 is -2147483648.
constexpr std::int32_t mask(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

// The diagnosis bits, byte by byte from the most significant. The word's status-OK entry comes first;
// the mask of supported bits has every entry after it. Some helps carry only their last sections, and
// the trailing blanks belong to the texts.
constexpr EnumeratorRow kDiagnosisBits[] = {
    {mask(0x00000000), "Status OK  |de|Zustand OK  |fr|Etat OK  |it|Stato OK.  |es|Estado OK"},
    {mask(0x01000000), "Hardware failure electronics.  |de|Hardware-Fehler Elektronik.  |fr|Erreur du matériel, électronique  |it|Errore elettronica hardware.  |es|Error electrónica del hardware."},
    {mask(0x02000000), "Hardware failure mechanics.  |de|Hardware-Fehler Mechanik.  |fr|Erreur du matériel, mécanique  |it|Errore meccanica hardware.   |es|Error mecánica del hardware."},
    {mask(0x04000000), "Motor temperature too high.  |de|Motortemperatur zu hoch.  |fr|Température moteur trop élevée  |it|Temperatura motore troppo elevata.  |es|Temperatura excesiva del motor."},
    {mask(0x08000000), "Electronics temperature too high.  |de|Elektroniktemperatur zu hoch.  |fr|Température électronique trop élevée  |it|Temperatura della parte elettronica troppo elevata.  |es|Temperatura excesiva del sistema electrónico."},
    {mask(0x10000000), "Memory checksum error.  |de|Speicher Prüfsummenfehler.  |fr|Erreur de total de contrôle mémoire.  |it|Errore cumulativo del controllo della memoria.  |es|Error de suma de control de la memoria."},
    {mask(0x20000000), "Failure in measurement.  |de|Fehler in Meßwerterfassung.  |fr|Erreur de mesure  |it|Errore di acquisizione valori di misura.  |es|Error de medición.",
     "  |es|Error de medición. "},
    {mask(0x40000000), "Device not initialized.  |de|Gerät nicht initialisiert.  |fr|Appareil non initialisé  |it|Apparecchio non inizializzato.  |es|Aparato no inicializado."},
    {mask(0x80000000), "Selfcalibration failed.  |de|Selbstabgleich fehlerhaft.  |fr|Autocalibrage erroné  |it|Autocompensazione errata.  |es|Error en la autocompensación. ",
     "  |it|Autocompensazione errata.  |es|Error en la autocompensación."},
    {mask(0x00010000), "Zero point error (limit position).  |de|Nullpunktfehler (Endlage).  |fr|Erreur de point zéro (fin de course)  |it|Errore punto zero (finecorsa).  |es|Error límite punto cero (posición final)."},
    {mask(0x00020000), "Power supply failed.  |de|Keine Hilfsenergie.  |fr|Pas d'énergie auxiliaire  |it|Nessuna energia ausiliaria.  |es|Fallo en la fuente de energía."},
    {mask(0x00040000), "Configuration not valid.  |de|Konfiguration ungültig.  |fr|Configuration non valide  |it|Configurazione non valida.  |es|Configuración no válida.",
     "  |es|Configuración no válida. "},
    {mask(0x00080000), "New start-up (warm startup) carried out.  |de|Wiederanlauf (Warmstart) ausgeführt.  |fr|Redémarrage (à chaud) effectué  |it|Riavviamento (avviamento a caldo) eseguito.  |es|Ejecutado reinicio (arranque en caliente) ",
     "  |es|Ejecutado reinicio (arranque en caliente)"},
    {mask(0x00100000), "Restart (cold startup) carried out.  |de|Neuanlauf (Kaltstart) ausgeführt.  |fr|Redémarrage (à froid) effectué  |it|Nuovo avviamento (avviamento a freddo) eseguito.  |es|Ejecutado reinicio (arranque en frío)"},
    {mask(0x00200000), "Maintenance required.  |de|Wartung erforderlich.  |fr|Maintenance nécessaire  |it|Manutenzione necessaria.  |es|Requiere mantenimiento."},
    {mask(0x00400000), "Characterization invalid.  |de|Kennlinie ungültig.  |fr|Caractéristique non valide  |it|Curva caratteristica non valida.  |es|Curva característica no válida. "},
    {mask(0x00800000), "Ident Number Violation.  |de|Verletzung der Identnummer.  |fr|Violation du numéro d'identification  |it|Violazione del numero ID.  |es|Violación del n° de identificación.",
     "Ident Number Violation: Message during cyclical operation, if the   ident number is changed acyclicly.  |de|Verletzung der Identnummer: Meldung im zyklischen Betrieb, wenn die   Identnummer azyklisch geändert wurde.  |fr|Violation du numéro d'identification : message en fonctionnement cyclique   si le numéro d'identification a été modifié de façon acyclique.  |it|Violazione del numero ID: messaggio durante il funzionamento ciclico se il   numero ID è stato modificato in modo aciclico.  |es|Violación del n° de identificación: mensaje durante el funcionamiento cíclico   si el número de identificación se modificó de forma acíclica."},
    {mask(0x00000080), "More information available.  |de|Weitere Informationen verfügbar.  |fr|Informations supplémentaires disponibles  |it|Ulteriori informazioni disponibili.  |es|Más información disponible."},
};
// Drops the first row, the status-OK entry with value 0, so the mask enumerates the 17 remaining
// bits of the 18-row table. This relies on status OK staying first: moving another row to the
// front would drop a real bit from the mask and leave value 0 with a text there.
constexpr std::span<const EnumeratorRow> kSupportedBits = std::span(kDiagnosisBits).subspan(1);
// The diagnosis word's default, equal to the status-OK row's value: a word with no bit set.
constexpr int kStatusOk = 0;

// Hands each row to the variable as one bit enumerator, in table order. The bits therefore appear
// byte by byte from the most significant, and 0x00000080 comes last. The help is the row's third
// field, passed as the row holds it.
void diagnosisBits(VariableCall& v, std::span<const EnumeratorRow> bits) {
  for (const EnumeratorRow& bit : bits) v.bitEnumerator(bit.value, bit.description, bit.help);
}

// Write locking: 2457 leaves the parameters writable, 0 locks them. The hardware jumper has the same
// texts with other values.
constexpr EnumeratorRow kWriteLocking[] = {
    {2457, "Off  |de|Aus  |fr|Désactiver  |it|Disattivato  |es|Off"},
    {0, "On  |de|Ein  |fr|Activé  |it|Attivato"},
};
// The write-locking default, equal to the first row's value, so a new variable starts with locking
// off and the parameters writable.
constexpr int kWriteLockingOff = 2457;
// Local operation as a plain choice: 0 disables it, 1 enables it.
constexpr EnumeratorRow kLocalOperation[] = {
    {0, "Disabled  |de|Gesperrt  |fr|Inhibé  |it|Disabilitato  |es|Inhibido"},
    {1, "Enabled  |de|Freigegeben  |fr|Validé  |it|Abilitato  |es|Habilitado"},
};
// Default of local operation, the second row, so it starts enabled.
constexpr int kLocalOperationEnabled = 1;
// The jumper lists On first with value 1 and Off second with value 0, the reverse order of the
// write-locking rows.
constexpr EnumeratorRow kHardwareWriteProtection[] = {
    {1, "On  |de|Ein  |fr|Activé  |it|Attivato"},
    {0, "Off  |de|Aus  |fr|Désactiver  |it|Disattivato  |es|Off"},
};
// The jumper's default, the Off row, so the variable starts out reporting no hardware protection.
constexpr int kJumperOff = 0;

}  // namespace

// Builds the diagnosis word: each call below sets one attribute on v, and v.done() returns the
// finished object. It is the only variable here that enumerates all 18 rows, the status-OK entry
// included. It also carries the dynamic class that the mask lacks.
CDDObject* CAttrCalc::calc_phys_diagnosis(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Diagnosis  |de|Diagnose  |fr|Diagnostic de l'appareil   |it|Stato del dispositivo  |es|Estado del aparato");
  v.help("Detailed status information about the field device's operating condition.   Health of device (not process).  |de|Detaillierte Zustandsinformation über den Betriebszustand des Feldgerätes.   Zustand des Gerätes (nicht des Prozesses).  |fr|Information détaillée sur l'état de fonctionnement de l'appareil de terrain.   État de l'appareil (et non du process).  |it|Informazioni dettagliate sullo stato operativo dell'apparecchio di campo.   Stato dell'apparecchio (non del processo).  |es|Información detallada sobre el estado de funcionamiento del aparato de campo.   Estado del aparato (no del proceso).");
  v.classBits({DDVarClassDynamic, DDVarClassContained});
  // Same first argument 4 as the mask. The second argument is 0 here, whereas the mask passes
  // mask(0x80000000) as its largest index.
  v.bitEnumeratedType(4, 0);
  // Defaults to 0, the status-OK value, which only this variable names as an enumerator.
  v.defaultValue(kStatusOk);
  // Passes the whole table, so a word of 0 shows the status-OK text instead of no text.
  diagnosisBits(v, kDiagnosisBits);
  // Read only: the host can show the word but not write it.
  v.handlingRead();
  return v.done();
}

// No default: the index is the largest mask.
CDDObject* CAttrCalc::calc_phys_diagnosis_mask(int context, CDDVariable* object) {
  // Builds the mask of supported bits with the same enumerators minus status OK. Per its help,
  // each bit set in the mask marks that diagnosis bit as supported. It is contained but not
  // dynamic, and read only like the word.
  VariableCall v(*this, context, object);
  v.label("Diagnosis Mask   |de|Diagnosemaske  |fr|Masque de diagnostic  |it|Maschera di diagnostica  |es|Máscara de diagnóstico");
  v.help("Diagnosis Mask: Definition of supported Diagnosis information bits.   0 = not supported, 1 = supported.  |de|Diagnosemaske: Festlegung der unterstützten Diagnose-Informationsbits.   0 = nicht unterstützt, 1 = unterstützt.  |fr|Masque de diagnostic : définition des bits d'information de diagnostic   pris en charge. 0 = non pris en charge, 1 = pris en charge.  |it|Maschera di diagnostica: definizione dei bit di informazione diagnostica   supportati. 0 = non supportato, 1 = supportato.  |es|Máscara de diagnóstico: definición de los bits de información de   diagnóstico soportados. 0 = no soportado, 1 = soportado.");
  v.classBits({DDVarClassContained});
  v.bitEnumeratedType(4, mask(0x80000000));
  // Only the 17 bits after status OK. In a mask, a value of 0 means no bit is supported, not a
  // status.
  diagnosisBits(v, kSupportedBits);
  v.handlingRead();
  return v.done();
}

// The manufacturer's extension is a string of length 6 rather than enumerated bits, so it has no
// bit texts. Like the diagnosis word, it is dynamic and read only.
CDDObject* CAttrCalc::calc_phys_diagnosis_extension(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Diagnosis Extension  |de|Erweiterter Diagnose  |fr|Diagnostic étendu  |it|Ulteriori comunicazioni di errore  |es|Estado detallado del aparato");
  v.help("additional manufacturer-specific information of the device, coded   bit-by-bit. More than one message possible at once.  |de|Zusätzliche herstellerspezifische Information des Gerätes, bitweise   codiert. Mehrere Meldungen gleichzeitig möglich.  |fr|Informations supplémentaires spécifiques au constructeur, codées bit   par bit. Plusieurs messages possibles simultanément.  |it|Informazioni aggiuntive specifiche del costruttore, codificate bit per   bit. Più messaggi possibili contemporaneamente.  |es|Información adicional específica del fabricante, codificada bit a bit.   Es posible más de un mensaje a la vez.");
  v.classBits({DDVarClassDynamic, DDVarClassContained});
  v.stringType(6);
  v.handlingRead();
  return v.done();
}

// The extension's mask has the same string type of length 6 as the extension but, like the
// diagnosis mask, drops the dynamic class.
CDDObject* CAttrCalc::calc_phys_diagnosis_extension_mask(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Extended Diagnosis Mask  |de|Erweiterte Diagnosemaske  |fr|Masque de diagnostic étendu  |it|Maschera dettagliata di diagnostica   |es|Máscara detallada de diagnóstico");
  v.help("Definition of supported Diagnosis extension bits.  |de|Festlegung der unterstützten Bits der erweiterten Diagnose.  |fr|Définition des bits de diagnostic étendu pris en charge.  |it|Definizione dei bit di diagnostica dettagliata supportati.  |es|Definición de los bits de diagnóstico detallado soportados.");
  v.classBits({DDVarClassContained});
  v.stringType(6);
  v.handlingRead();
  return v.done();
}

// Write locking is an enumerated value of size 2 with two rows, defaulting to off (2457). It is
// the only read-write variable here whose label has just English and German sections.
CDDObject* CAttrCalc::calc_phys_write_locking(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("write locking  |de|Schreibschutz");
  // Its help comes from the shared block texts, not from a literal here.
  v.help(block_texts::kWriteLockingHelp);
  v.classBits({DDVarClassContained});
  v.enumeratedType(2, 0);
  v.defaultValue(kWriteLockingOff);
  v.enumerators(kWriteLocking);
  // Read-write, unlike the jumper below that shares its texts.
  v.handlingReadWrite();
  return v.done();
}

// The value the reset methods write before sending the reset: a plain signed number, no range.
CDDObject* CAttrCalc::calc_phys_factory_reset(int context, CDDVariable* object) {
  // A signed integer of size 2 with no range, default or enumerators, so any value the type holds
  // can be written; it can be read as well.
  VariableCall v(*this, context, object);
  v.label("Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  |it|Reset allo stato d fornitura  |es|Reposición al estado original de suministro");
  v.help("Command for setting device for default value.  |de|Befehl zum Rücksetzen des Gerätes in den Auslieferzustand.  |fr|Commande de remise de l'appareil à l'état de livraison.  |it|Comando per il reset dell'apparecchio allo stato di fornitura.  |es|Comando para reponer el aparato al estado original de suministro.");
  v.classBits({DDVarClassContained});
  v.integerType(2, Ranges::None);
  v.handlingReadWrite();
  return v.done();
}

// Local operation is an enumerated value of size 1 with rows 0 and 1, defaulting to enabled and
// both readable and writable. Its help says the device enables it by itself after communication
// fails for more than 30 s.
CDDObject* CAttrCalc::calc_phys_local_operation_enable(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Local Operation  |de|Lokale Bedienung  |fr|Commande locale  |it|Comando locale  |es|Manejo local");
  v.help("If communication fails for a time greater 30 sec, local operation   will be enabled automatically.  |de|Fällt die Kommunikation länger als 30 s aus, wird die lokale   Bedienung automatisch freigegeben.  |fr|Si la communication est interrompue pendant plus de 30 s, la commande   locale est validée automatiquement.  |it|Se la comunicazione si interrompe per più di 30 s, il comando locale   viene abilitato automaticamente.  |es|Si la comunicación falla durante más de 30 s, el manejo local se   habilita automáticamente.");
  v.classBits({DDVarClassContained});
  v.enumeratedType(1, 0);
  v.defaultValue(kLocalOperationEnabled);
  v.enumerators(kLocalOperation);
  v.handlingReadWrite();
  return v.done();
}

// Reports the jumper with the same enumerated shape as local operation, but read only, since per
// its help the value shows the jumper's position. It defaults to Off (0).
CDDObject* CAttrCalc::calc_phys_hw_write_protection(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("HW Write Protection  |de|Hardware-Schreibschutz  |fr|Protection en écriture matérielle  |it|Protezione scrittura hardware  |es|Protección contra escritura del hardware");
  v.help("Indicates the position of a hardware jumper which protects all writeable   parameters of the device.  |de|Zeigt die Stellung einer Hardware-Brücke an, die alle beschreibbaren   Parameter des Gerätes schützt.  |fr|Indique la position d'un cavalier matériel qui protège tous les paramètres   modifiables de l'appareil.  |it|Indica la posizione di un ponticello hardware che protegge tutti i parametri   scrivibili dell'apparecchio.  |es|Indica la posición de un puente de hardware que protege todos los   parámetros modificables del aparato.");
  v.classBits({DDVarClassContained});
  v.enumeratedType(1, 0);
  v.defaultValue(kJumperOff);
  v.enumerators(kHardwareWriteProtection);
  v.handlingRead();
  return v.done();
}
