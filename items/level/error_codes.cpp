// The present and the previous error that the device reports, and the module's online flag.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "frame/attr_calc.h"
#include "items/variable_model.h"

namespace {

// Fields of an error text are separated by non-breaking spaces.
constexpr const char* kNbsp = "\u00A0";

// One error code: its value, its code text and its message lines per language (up to three, the
// rest null).
struct ErrorRow {
  // The value becomes the enumerator value. The rows are listed in ascending order of it, from 102
  // to 691.
  std::int32_t value;
  // Each code text starts with a letter, such as "A102", "W103" or "E281". It opens every language
  // section of the description.
  const char* code;
  // Lines left out of an initializer are null by aggregate initialization. For example, A111 sets
  // only en[0], so en[1] and en[2] stay null and appendSection stops there.
  const char* en[3];
  const char* de[3];
  const char* fr[3];
  // Only English, German, French and Italian are held. The descriptions therefore have no es or nl
  // part, unlike the variable labels.
  const char* it[3];
};

// The table is constexpr so that errorDescription can read it during constant evaluation. Its
// order is the order of kDescriptions and of the enumerators, index for index.
constexpr ErrorRow kErrors[] = {
    {102, "A102", {"checksum error", "general reset & new", "calibr.required"},
     {"Checksummenfehler", "Totalreset & neuer", "Abgleich nötig"},
     {"erreur checksum", "reset total & nouvel", "étalonnage requis"},
     {"errore checksum", "reset totale & nuova", "taratura richiesta"}},
    {103, "W103", {"initialising -", "please wait"}, {"Initialisierung -", "bitte warten"},
     {"initialisation -", "patientez svp"}, {"inizializzazione -", "attendere prego"}},
    {106, "A106", {"downloading", "please wait"}, {"Download läuft", "bitte warten"},
     {"téléchargement", "patientez svp"}, {"download in corso", "attendere prego"}},
    {110, "A110", {"checksum error", "general reset & new", "calibr.required"},
     {"Checksummenfehler", "Totalreset & neuer", "Abgleich nötig"},
     {"erreur checksum", "reset total & nouvel", "étalonnage requis"},
     {"errore checksum", "reset totale & nuova", "taratura richiesta"}},
    {111, "A111", {"electronics defect"}, {"Elektronik defekt"}, {"électronique déf."}, {"elettronica guasta"}},
    {113, "A113", {"electronics defect"}, {"Elektronik defekt"}, {"électronique déf."}, {"elettronica guasta"}},
    {114, "A114", {"electronics defect"}, {"Elektronik defekt"}, {"électronique déf."}, {"elettronica guasta"}},
    {115, "A115", {"fault power supply"}, {"Fehler Versorgung"}, {"défaut alimentation"}, {"guasto alimentaz."}},
    {116, "A116", {"download error", "repeat download"}, {"Downloadfehler", "Download wiederh."},
     {"erreur téléchargem.", "répéter téléchargem."}, {"errore download", "ripetere download"}},
    {121, "A121", {"electronics defect"}, {"Elektronik defekt"}, {"électronique déf."}, {"elettronica guasta"}},
    {125, "A125", {"electronics defect"}, {"Elektronik defekt"}, {"électronique déf."}, {"elettronica guasta"}},
    {153, "W153", {"initialising -", "please wait"}, {"Initialisierung -", "bitte warten"},
     {"initialisation -", "patientez svp"}, {"inizializzazione -", "attendere prego"}},
    {155, "A155", {"electronics defect"}, {"Elektronik defekt"}, {"électronique déf."}, {"elettronica guasta"}},
    {160, "A160", {"checksum error", "general reset & new", "calibr.required"},
     {"Checksummenfehler", "Totalreset & neuer", "Abgleich nötig"},
     {"erreur checksum", "reset total & nouvel", "étalonnage requis"},
     {"errore checksum", "reset totale & nuova", "taratura richiesta"}},
    {164, "A164", {"electronics defect"}, {"Elektronik defekt"}, {"électronique déf."}, {"elettronica guasta"}},
    {171, "A171", {"electronics defect"}, {"Elektronik defekt"}, {"électronique déf."}, {"elettronica guasta"}},
    {231, "A231", {"sensor 1 defect", "check connection"}, {"Sensor 1 defekt", "Anschluss prüfen"},
     {"capteur 1 défect.", "vérifier raccord."}, {"sensore 1 guasto", "verificare collegam."}},
    {281, "E281", {"wire breakage at", "temperature sensor"}, {"Leitungsbruch", "Temperatursensor"},
     {"rupture de ligne", "capteur température"}, {"rottura cavo", "sensore temperatura"}},
    {502, "A502", {"sensor not", "recognized"}, {"Sensor nicht", "erkannt"}, {"capteur non", "reconnu"},
     {"sensore non", "riconosciuto"}},
    {512, "W512", {"recording of mapping", "please wait"}, {"Ausblendung läuft", "bitte warten"},
     {"enregistr. mapping", "patientez svp"}, {"registraz. mappatura", "attendere prego"}},
    {521, "A521", {"new sensor type", "identified", "reset necessary"}, {"neuer Sensortyp", "erkannt", "Reset notwendig"},
     {"nouveau capteur", "identifié", "reset nécessaire"}, {"nuovo sensore", "identificato", "reset necessario"}},
    {601, "W601", {"linearisation ch1", "curve not monotone"}, {"Linearisierung K1", "Kurve nicht monoton"},
     {"linéarisation v1", "courbe non monotone"}, {"linearizzazione c1", "curva non monotona"}},
    {611, "W611", {"less than 2 linea-", "risation points", "for channel 1"},
     {"weniger als 2 Linea-", "risierungspunkte", "für Kanal 1"},
     {"moins de 2 points", "de linéarisation", "pour voie 1"},
     {"meno di 2 punti", "di linearizzazione", "per canale 1"}},
    {621, "W621", {"simulation ch. 1", "on"}, {"Simulation K1", "ein"}, {"simulation v1", "active"},
     {"simulazione c1", "attiva"}},
    {641, "E641", {"no usable echo", "channel 1", "check calibr."}, {"kein nutzbares Echo", "Kanal 1", "Abgleich prüfen"},
     {"pas d'écho utile", "voie 1", "vérifier étalonn."}, {"nessun eco utile", "canale 1", "verificare taratura"}},
    {651, "E651", {"level in safety", "distance - risk", "of overspill"},
     {"Füllstand im Sicher-", "heitsabstand - Gefahr", "der Überfüllung"},
     {"niveau dans dist.", "de sécurité - risque", "de débordement"},
     {"livello in distanza", "di sicurezza - rischio", "di tracimazione"}},
    {661, "E661", {"sensor temperature", "to high"}, {"Sensortemperatur", "zu hoch"},
     {"température capteur", "trop élevée"}, {"temperatura sensore", "troppo alta"}},
    {671, "A671", {"linearisation ch1", "not complete,", "not usable"},
     {"Linearisierung K1", "unvollständig,", "nicht verwendbar"},
     {"linéarisation v1", "incomplète,", "inutilisable"},
     {"linearizzazione c1", "incompleta,", "non utilizzabile"}},
    {681, "W681", {"current ch1 out", "of range"}, {"Strom K1 außerhalb", "des Bereichs"},
     {"courant v1 hors", "gamme"}, {"corrente c1 fuori", "campo"}},
    {691, "W691", {"noise filling", "detected"}, {"Füllgeräusch", "erkannt"}, {"bruit de remplissage", "détecté"},
     {"rumore riempimento", "rilevato"}},
};

// A code followed by five fields, each opened by a non-breaking space: the message lines, then
// empty fields.
constexpr void appendSection(std::string& text, const char* code, const char* const (&lines)[3]) {
  // The code text starts each language section, so each of the four sections repeats it.
  text += code;
  int fields = 0;
  for (const char* line : lines) {
    // The loop stops at the first null. Because rows fill their lines from the front, nulls only
    // ever trail.
    if (line == nullptr) break;
    text += kNbsp;
    text += line;
    ++fields;
  }
  // Padding gives every section exactly five non-breaking spaces. W103, with two English lines,
  // writes two and pads three; A102, with three lines, pads two.
  for (; fields < 5; ++fields) text += kNbsp;
}

// For A111 the English part is "A111", a non-breaking space, "electronics defect" and four more
// non-breaking spaces. The "|de|", "|fr|" and "|it|" sections follow the same pattern.
constexpr std::string errorDescription(const ErrorRow& row) {
  std::string text;
  appendSection(text, row.code, row.en);
  // These markers have the same language-tag form as the label strings, so one description string
  // holds all four languages.
  text += "|de|";
  appendSection(text, row.code, row.de);
  text += "|fr|";
  appendSection(text, row.code, row.fr);
  text += "|it|";
  appendSection(text, row.code, row.it);
  // These two trailing spaces count toward the length that sizes every slot of kDescriptions.
  text += "  ";
  return text;
}

// One entry of the error catalogue: code, message, causes (null where there are none), remedy.
// A German remedy may take a second line.
struct CatalogueEntry {
  const char* code;
  const char* message;
  // The causes are null for E661 and W691 in both catalogues. appendCatalogue then leaves out the
  // causes heading as well as its text.
  const char* causes;
  const char* remedy;
  // This member defaults to null, so four-value entries, including every English one, need not
  // name it. Only the German E651 entry sets it.
  const char* remedy2 = nullptr;
};

// Entries are written in array order, which is neither ascending by code nor the German order. For
// example, A502 comes ninth here but twenty-sixth in kGermanCatalogue.
constexpr CatalogueEntry kEnglishCatalogue[] = {
    {"A102", "checksum error, general reset & new calibr.required", "device has been switched off before data could be stored, EMC problem, EEPROM defect", "reset, avoid EMC problem, if alarm prevails after reset, exchange electronics"},
    {"W103", "initialising - please wait", "EEPROM storage not yet finished", "wait some seconds, if error prevails exchange electronics"},
    {"A106", "downloading, please wait", "processing data download", "wait until procedure is complete"},
    {"A110", "checksum error, general reset & new calibr.required", "device has been switched off before data could be stored, EMC problem, EEPROM defect", "reset, avoid EMC problem, if alarm prevails after reset, exchange electronics"},
    {"A111", "electronics defect", "RAM defective", "reset, if alarm prevails after reset, exchange electronics"},
    {"A113", "electronics defect", "ROM defective", "reset, if alarm prevails after reset, exchange electronics"},
    {"A114", "electronics defect", "EEPROM defective", "reset, if alarm prevails after reset, exchange electronics"},
    {"A115", "fault power supply", "general hardware problem", "reset, check supply voltage, if alarm prevails exchange electronics"},
    {"A502", "sensor not recognized", "sensor type not detected", "check connection of the sensor, exchange sensor or electronics"},
    {"E281", "wire breakage at temperature sensor", "temperature sensor defective or wire broken", "check connection, exchange sensor"},
    {"A521", "new sensor type identified, reset necessary", "a sensor of another type has been connected", "reset the device"},
    {"A116", "download error, repeat download", "checksum of stored data not correct", "restart download of data"},
    {"A121", "electronics defect", "no factory calibration existent, EEPROM deleted", "contact service"},
    {"W153", "initialising - please wait", "initialisation of electronics", "wait some seconds, if error prevails switch the voltage off and on again"},
    {"A155", "electronics defect", "hardware problem", "reset, if alarm prevails after reset, exchange electronics"},
    {"A125", "electronics defect", "hardware defect", "exchange electronics"},
    {"A160", "checksum error, general reset & new calibr.required", "device has been switched off before data could be stored, EMC problem, EEPROM defect", "reset, avoid EMC problem, if alarm prevails after reset, exchange electronics"},
    {"A164", "electronics defect", "hardware problem", "reset, if alarm prevails after reset, exchange electronics"},
    {"A171", "electronics defect", "hardware problem", "reset, if alarm prevails after reset, exchange electronics"},
    {"A231", "sensor 1 defect, check connection", "sensor defective or not connected", "check connection of the sensor, exchange sensor"},
    {"W601", "linearisation ch1 curve not monotone", "linearisation not monotonously increasing", "correct the linearisation table"},
    {"W611", "less than 2 linearisation points for channel 1", "number of entered linearisation points < 2", "enter further linearisation points"},
    {"W621", "simulation ch. 1 on", "simulation mode is active", "switch off simulation mode"},
    {"E641", "no usable echo channel 1, check calibr.", "echo lost because of application conditions or build-up on the antenna", "check installation, optimise orientation of the antenna, clean the antenna"},
    {"E651", "level in safety distance - risk of overspill", "level in safety distance", "the error disappears as soon as the level leaves the safety distance"},
    {"E661", "sensor temperature to high", nullptr, "check process temperature and mounting of the sensor"},
    {"A671", "linearisation ch1 not complete, not usable", "linearisation table is in edit mode", "activate the linearisation table"},
    {"W681", "current ch1 out of range", "current out of range 3.8 mA to 21.5 mA", "check calibration and linearisation"},
    {"W512", "recording of mapping, please wait", "mapping active", "wait a few seconds"},
    {"W691", "noise filling detected", nullptr, "wait until the filling has finished"},
};

// The German catalogue holds the same 30 codes as the English one, in its own order.
constexpr CatalogueEntry kGermanCatalogue[] = {
    {"A102", "Checksummenfehler, Totalreset & neuer Abgleich nötig", "Gerät wurde vor dem Speichern ausgeschaltet, EMV-Problem, EEPROM defekt", "Reset, EMV-Problem beheben, bei Alarm nach Reset Elektronik tauschen"},
    {"W103", "Initialisierung - bitte warten", "EEPROM-Speicherung noch nicht abgeschlossen", "einige Sekunden warten, bei bleibendem Fehler Elektronik tauschen"},
    {"A106", "Download läuft, bitte warten", "Datendownload wird verarbeitet", "warten, bis der Vorgang abgeschlossen ist"},
    {"A110", "Checksummenfehler, Totalreset & neuer Abgleich nötig", "Gerät wurde vor dem Speichern ausgeschaltet, EMV-Problem, EEPROM defekt", "Reset, EMV-Problem beheben, bei Alarm nach Reset Elektronik tauschen"},
    {"A111", "Elektronik defekt", "RAM defekt", "Reset, bei Alarm nach Reset Elektronik tauschen"},
    {"A113", "Elektronik defekt", "ROM defekt", "Reset, bei Alarm nach Reset Elektronik tauschen"},
    {"A114", "Elektronik defekt", "EEPROM defekt", "Reset, bei Alarm nach Reset Elektronik tauschen"},
    {"A115", "Fehler Versorgung", "allgemeines Hardwareproblem", "Reset, Versorgungsspannung prüfen, bei bleibendem Alarm Elektronik tauschen"},
    {"A116", "Downloadfehler, Download wiederholen", "Prüfsumme der gespeicherten Daten falsch", "Download der Daten neu starten"},
    {"A121", "Elektronik defekt", "kein Werksabgleich vorhanden, EEPROM gelöscht", "Service kontaktieren"},
    {"W153", "Initialisierung - bitte warten", "Initialisierung der Elektronik", "einige Sekunden warten, bei bleibendem Fehler Spannung aus- und wieder einschalten"},
    {"A155", "Elektronik defekt", "Hardwareproblem", "Reset, bei Alarm nach Reset Elektronik tauschen"},
    {"A160", "Checksummenfehler, Totalreset & neuer Abgleich nötig", "Gerät wurde vor dem Speichern ausgeschaltet, EMV-Problem, EEPROM defekt", "Reset, EMV-Problem beheben, bei Alarm nach Reset Elektronik tauschen"},
    {"A164", "Elektronik defekt", "Hardwareproblem", "Reset, bei Alarm nach Reset Elektronik tauschen"},
    {"A171", "Elektronik defekt", "Hardwareproblem", "Reset, bei Alarm nach Reset Elektronik tauschen"},
    {"A231", "Sensor 1 defekt, Anschluss prüfen", "Sensor defekt oder nicht angeschlossen", "Anschluss des Sensors prüfen, Sensor tauschen"},
    {"W512", "Ausblendung läuft, bitte warten", "Ausblendung aktiv", "einige Sekunden warten"},
    {"W601", "Linearisierung K1 Kurve nicht monoton", "Linearisierung nicht monoton steigend", "Linearisierungstabelle korrigieren"},
    {"W611", "weniger als 2 Linearisierungspunkte für Kanal 1", "Anzahl eingegebener Linearisierungspunkte < 2", "weitere Linearisierungspunkte eingeben"},
    {"W621", "Simulation K1 ein", "Simulationsmodus ist aktiv", "Simulationsmodus ausschalten"},
    {"E641", "kein nutzbares Echo Kanal 1, Abgleich prüfen", "Echoverlust durch Einsatzbedingungen oder Ansatz an der Antenne", "Einbau prüfen, Ausrichtung der Antenne optimieren, Antenne reinigen"},
    {"E651", "Füllstand im Sicherheitsabstand - Gefahr der Überfüllung", "Füllstand im Sicherheitsabstand", "Fehler verschwindet, sobald der Füllstand", "den Sicherheitsabstand verlässt"},
    {"A671", "Linearisierung K1 unvollständig, nicht verwendbar", "Linearisierungstabelle ist im Eingabemodus", "Linearisierungstabelle aktivieren"},
    {"W681", "Strom K1 außerhalb des Bereichs", "Strom außerhalb 3,8 mA bis 21,5 mA", "Abgleich und Linearisierung prüfen"},
    {"A125", "Elektronik defekt", "Hardwaredefekt", "Elektronik tauschen"},
    {"A502", "Sensor nicht erkannt", "Sensortyp nicht erkannt", "Anschluss des Sensors prüfen, Sensor oder Elektronik tauschen"},
    {"E281", "Leitungsbruch Temperatursensor", "Temperatursensor defekt oder Leitung unterbrochen", "Anschluss prüfen, Sensor tauschen"},
    {"A521", "neuer Sensortyp erkannt, Reset notwendig", "ein Sensor anderen Typs wurde angeschlossen", "Gerät zurücksetzen"},
    {"E661", "Sensortemperatur zu hoch", nullptr, "Prozesstemperatur und Einbau des Sensors prüfen"},
    {"W691", "Füllgeräusch erkannt", nullptr, "warten, bis die Befüllung beendet ist"},
};

// These are the three section titles of one language. buildCatalogue passes English and German
// sets.
struct Headings {
  const char* message;
  const char* causes;
  const char* remedy;
};

// Each of the count entries becomes a block: the message heading, then "code:message", then
// optional causes, the remedy and an optional second remedy line.
constexpr void appendCatalogue(std::string& text, const CatalogueEntry* entries, std::size_t count, const Headings& headings) {
  for (std::size_t i = 0; i < count; ++i) {
    const CatalogueEntry& entry = entries[i];
    // A separator goes before every entry except the first of the whole text. Since the previous
    // entry ended with a line feed, this leaves an empty line and indents the heading by two
    // spaces. The German call also gets one before its first entry, because the text is no longer
    // empty.
    if (!text.empty()) text += "\n  ";
    text += headings.message;
    text += "\n  ";
    text += entry.code;
    // No space follows the colon, as in "A106:downloading, please wait".
    text += ':';
    text += entry.message;
    text += '\n';
    if (entry.causes != nullptr) {
      text += "  ";
      text += headings.causes;
      text += "\n  ";
      text += entry.causes;
      text += '\n';
    }
    text += "  ";
    text += headings.remedy;
    text += "\n  ";
    text += entry.remedy;
    text += '\n';
    // The second remedy line is written as a further indented line under the remedy, without a
    // heading of its own.
    if (entry.remedy2 != nullptr) {
      text += "  ";
      text += entry.remedy2;
      text += '\n';
    }
  }
}

// The help text of both error variables: every code in English, then in German, one entry after
// another with an empty line between them; the text ends with two line feeds.
constexpr std::string buildCatalogue() {
  // English is appended before German. Only the English "error message:" at the very start is left
  // without indentation.
  std::string built;
  appendCatalogue(built, kEnglishCatalogue, std::size(kEnglishCatalogue), {"error message:", "possible causes:", "remedy:"});
  appendCatalogue(built, kGermanCatalogue, std::size(kGermanCatalogue), {"Fehlerbeschreibung:", "Ursache:", "Abhilfe:"});
  built += '\n';
  return built;
}

// A text put together when the module is compiled, with its terminating null.
template <std::size_t N>
struct FixedText {
  // The N + 1 slots are value-initialized to zero. Every slot the copied text leaves unwritten,
  // including the last one, is therefore a null terminator.
  std::array<char, N + 1> chars{};
  // The pointer refers into this object, so it stays valid only while the FixedText lives. The
  // constants below have static storage.
  constexpr const char* c_str() const noexcept { return chars.data(); }
};

// The caller must keep text.size() at most N. Writing past the array during constant evaluation is
// undefined behaviour, so the constant would not compile.
template <std::size_t N>
constexpr FixedText<N> fixedText(const std::string& text) {
  FixedText<N> fixed;
  std::copy(text.begin(), text.end(), fixed.chars.begin());
  return fixed;
}

// A std::string made during constant evaluation cannot outlive it. The size is therefore taken
// first, and the text is built a second time to be copied into a FixedText that can be a constexpr
// object.
constexpr std::size_t kCatalogueSize = buildCatalogue().size();
constexpr auto kCatalogue = fixedText<kCatalogueSize>(buildCatalogue());
// An embedded null would make readers of c_str() stop early. This check compares the C-string
// length with the full built size.
static_assert(std::char_traits<char>::length(kCatalogue.c_str()) == kCatalogueSize, "the catalogue holds no null character");

// The description of every error code, in the order of kErrors.
constexpr std::size_t longestDescription() {
  // Each description is built here only to be measured, and built again when kDescriptions is
  // filled.
  std::size_t longest = 0;
  for (const ErrorRow& row : kErrors) longest = std::max(longest, errorDescription(row).size());
  return longest;
}

// Every slot gets the size of the longest description, so all 30 fit one array type. Shorter texts
// are followed by zeros, which end them at their own length.
constexpr std::size_t kLongestDescription = longestDescription();
// The lambda is called at once, so that its loop can run in a constant expression and its result
// can initialize a constexpr array.
constexpr auto kDescriptions = [] {
  std::array<FixedText<kLongestDescription>, std::size(kErrors)> texts;
  for (std::size_t i = 0; i < std::size(kErrors); ++i) texts[i] = fixedText<kLongestDescription>(errorDescription(kErrors[i]));
  return texts;
}();

// The catalogue as a runtime string, made on first use and handed over without a copy.
const CStrPP& errorCatalogue() {
  // Both error variables call this function, so they share the one object. Construction of a
  // function-local static is thread-safe in C++.
  static const CStrPP text(kCatalogue.c_str());
  return text;
}

// The 31 entries of the error-code enumeration, in ascending order: "System OK", then the codes.
void errorEnumerators(VariableCall& v) {
  // Value 0 has no row in kErrors. It is added before the loop so the list stays ascending.
  v.enumerator({0, "System OK"});
  // kErrors[i].value is paired with kDescriptions[i] by index. The pointers refer to a constexpr
  // array with static storage, so they stay valid after this function returns.
  for (std::size_t i = 0; i < std::size(kErrors); ++i) v.enumerator({kErrors[i].value, kDescriptions[i].c_str()});
}

// The two error variables differ in their label and in the present error's post-read action.
void errorVariable(VariableCall& v, const char* label) {
  // Every call here applies to both variables, so a change alters the present and the previous
  // error alike.
  v.label(label);
  // Both variables receive the same catalogue object, holding every code in English and then in
  // German.
  v.help(errorCatalogue());
  v.classBits({DDVarClassDynamic});
  v.handlingRead();
  // The second argument, 691, equals the value of the last and highest row of kErrors.
  v.enumeratedType(2, 691);
  errorEnumerators(v);
}

}  // namespace

CDDObject* CAttrCalc::calc_parActualError(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  errorVariable(v, "present error|de|aktueller Fehler|fr|erreur actuelle|es|error actual|it|errore attuale|nl|actuele fout");
  // Only the present error has a post-read action. Reading it runs set_isOnline, while the
  // previous error sets nothing after a read.
  v.postReadActions({item::set_isOnline});
  return v.done();
}

// This variable is identical to the present error apart from its label and the missing post-read
// action.
CDDObject* CAttrCalc::calc_parLastError(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  errorVariable(v, "previous error|de|letzter Fehler|fr|erreur précédente|es|error anterior|it|errore precedente|nl|vorige fout");
  return v.done();
}

// Module-local: 0 until the present error has been read from the device, then 1.
CDDObject* CAttrCalc::calc_isOnline(int context, CDDVariable* object) {
  // The label has no language parts, unlike the device variables. The Local class, read and write
  // handling and default 0 are set below.
  VariableCall v(*this, context, object);
  v.label("isOnline");
  v.classBits({DDVarClassLocal});
  v.handlingReadWrite();
  v.integerType(1, Ranges::None);
  v.defaultValue(0);
  return v.done();
}
