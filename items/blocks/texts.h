// Texts of the PA profile's block parameters that several items put: the blocks' own parameters and
// the identification items that read copies of them. Each text, and each list of enumerators that
// both put, is written here once.
#pragma once

#include "items/enumerator_row.h"

namespace block_texts {

// The static revision counter of a block.
inline constexpr const char* kStaticRevisionLabel = "Static Revision No.  |de|Statische Rev.-Nr.  |fr|N° de révision statique  |it|N° di revisione statica  |es|Revisión estática n°";
// Each text holds the English first, then one segment per language opened by its marker (|de|,
// |fr|, |it|, |es|). The runs of blanks and the final blank are part of the stored text, so
// trimming them changes what every item using the constant puts. Because each constant is inline
// constexpr, each pointer names the same text in every file that includes this header.
inline constexpr const char* kStaticRevisionHelp = "The revision level of the static data associated with the block.   The Static Revision No. is changed by the device each time data are   written to the static parameter.  |de|Der Revisionsstand von statischen Daten, die mit dem Block zusammenhängen.   Wird nach jeder Parameteränderung inkrementiert.  |fr|Date de révision des données statiques associées à un bloc. Est incrémentée   à chaque modification de paramètre.  |it|Lo stato di revisione di dati statici legati al blocco. Viene incrementato   dopo ogni modifica dei parametri.  |es|El nivel de revisión de datos estáticos relacionados con el bloque.   Se incrementa cada vez que se cambian parámetros. ";

// The tag description.
inline constexpr const char* kTagLabel = "TAG  |fr|Repère de l'appareil  |it|TAG  |es|TAG";
// Like every text here, the tag help is a single literal holding all its languages, so editing one
// segment changes it for every item that reads this constant.
inline constexpr const char* kTagHelp = "Text; can be used in any way. A recommended use is as a unique label   for a field device in the plant.  |de|TAG: Betriebsmittelkennzeichen, das frei verwendet werden kann. Es   wird empfohlen, eine eindeutige Kennzeichnung für das Feldgerät in   der Anlage zu vergeben.  |fr|Repère d'identification dans l'installation : nom univoque donné   par l'utilisateur à l'appareil.  |it|Contrassegno dei dispositivi che può essere usato liberamente. Si   raccomanda di assegnare una denominazione univoca per l'apparecchio   di campo nell'impianto.  |es|Identificador de los medios de producción que se puede utilizar libremente.   Es aconsejable asignar un identificador unívoco al aparato de campo   dentro de la instalación. ";

// The block header record's parent class and class.
inline constexpr const char* kParentClassLabel = "Parent Class  |de|Hauptklasse  |fr|Catégorie principale  |it|Classe principale  |es|Clase principal";
// kParentClassLabel is the one label for both parent-class helps, this physical block help and the
// transducer block help below, so an item chooses the help by its block and keeps the shared
// label.
inline constexpr const char* kPhysicalParentClassHelp = "Parent Class: Defines the physical block parent class (Transmitter,   Actuator, Controller etc.).  |de|Hauptklasse: Bestimmt die Hauptklasse des Physical Blocks,(Meßumformer,   Stellgerät, Controller usw.).  |fr|Catégorie principale : définit la catégorie principale du bloc physique   (transmetteur, actionneur, contrôleur, etc.).  |it|Classe principale: determina la classe principale del blocco fisico   (trasduttore di misura, posizionatore controller etc.)  |es|Clase principal: define la clase principal de bloque físico, (transductor   de medida, actuador, posicionador, etc.).";
// The transducer block item writes this help over its family's blk_parent_class row, together with
// the single Level enumerator (240) as both the only choice and the default.
inline constexpr const char* kTransducerParentClassHelp = "Parent Class: Defines the transducer block parent class (Pressure,   Temperature, Flow etc.).  |de|Hauptklasse: Bestimmt die Hauptklasse des Transducer Blocks, (Druck,   Temperatur, Durchfluß usw.).  |fr|Catégorie principale : définit la catégorie principale du bloc transmetteur   (pression, température, débit, etc.).  |it|Classe principale: determina la classe principale del blocco trasduttore   (pressione, temperatura, portata etc.)  |es|Clase principal: define la clase principal del bloque transductor,   (presión, temperatura, caudal etc.)";
// The class label names no block; of the class helps, only the transducer block's is kept in this
// header.
inline constexpr const char* kClassLabel = "Class  |de|Klasse  |fr|Catégorie  |it|Classe  |es|Clase";
// The transducer block puts this help on its blk_class row, along with kTransducerClasses as the
// choices and kUnknownTransducerClass as the default.
inline constexpr const char* kTransducerClassHelp = "Class: Defines the transducer block class (Differential, Absolute, Gage).  |de|Klasse: Bestimmt die Klasse des Transducer Blocks (Differenzdruck,   Absolutdruck, Überdruck).  |fr|Catégorie : définit la catégorie principale du bloc transmetteur   (pression différentielle, pression absolue, pression).  |it|Classe: determina la classe del blocco trasduttore (pressione differenziale,   pressione assoluta, sovrapressione).  |es|Clase: define la clase del bloque transductor (presión diferencial,   presión absoluta, sobrepresión)";

// The transducer block's classes: its class parameter and the identification check's copy of it
// offer the same six, and both default to Unknown.
inline constexpr EnumeratorRow kTransducerClasses[] = {
    {1, "Hydrostatic Level Meter  |de|Hydrostatische Füllstandsmessung  |fr|Mesure de débit hydrostatique  |it|Misurazione di portata idrostatica  |es|Medición hidróstatica de nivel"},
    {2, "Echo Level  |de|Echopegel  |fr|Niveau d'écho  |it|Livello eco  |es|Nivel de eco"},
    {250, "Not used  |de|Nicht verwendet  |fr|Non utilisé  |it|Non utilizzato  |es|No utilizado"},
    {251, "None  |de|Kein  |fr|Aucun  |it|Non previsto  |es|Sin"},
    {252, "Unknown  |de|Unbekannt  |fr|Inconnu  |it|Sconosciuto  |es|Desconocido"},
    {253, "Special  |de|Sonder  |fr|Spécial  |it|Speciale  |es|Especial"},
};
// Must equal the value of the Unknown row of kTransducerClasses above (252). The default names an
// enumerator only while the two agree, so renumbering that row needs this constant changed with
// it.
inline constexpr int kUnknownTransducerClass = 252;

// The profile revision of the block header record.
inline constexpr const char* kProfileRevisionLabel = "Profile Revision  |de|Profil-Revision  |fr|Révision de profil  |it|Versione profilo  |es|Versión del perfil";
// The text carries no revision value; the transducer block sets its profile revision default to
// kProfileRevision295 in its own parameter rows.
inline constexpr const char* kProfileRevisionHelp = "Revision number of the profile relating to the block.  |de|Revisionsnummer des Blockprofils.  |fr|Numéro de révision du profil de bloc.  |it|Versione del profilo blocco  |es|Versión del perfil referido al bloque.";

// The physical block's identification.
inline constexpr const char* kManufacturerLabel = "Manufacturer  |de|Hersteller  |fr|Constructeur  |it|Costruttore  |es|Fabricante";
// Help for the manufacturer identification, put under kManufacturerLabel; it describes the
// parameter and holds no manufacturer value itself.
inline constexpr const char* kManufacturerHelp = "References a specific manufacturer, which is usually a company name,   that is responsible for the manufacture of this Field Device.  |de|Kennzeichnet eindeutig den Hersteller des Feldgerätes. Üblicherweise   der Name der Firma, die das entsprechende Feldgerät herstellt.  |fr|Spécifie clairement le constructeur de l'appareil de terrain, généralement   le nom de la société qui fabrique l'appareil de terrain.  |it|Contrassegna univocamente il costruttore dell'apparecchio di campo.   Si tratta di solito del nome della ditta costruttrice di tali apparecchi.  |es|Identifica a un fabricante específico que es por lo general la razón   social de una empresa productora del aparato de campo respectivo. ";
// The serial number has a help here but no label constant in this header.
inline constexpr const char* kSerialNumberHelp = "Uniquely identifies the Field Device. Therefore, this variable cannot   be modified by the Host.  |de|Kennzeichnet eindeutig das Feldgerät. Deshalb kann diese Nummer nicht   vom Anwender verändert werden.  |fr|Identifie clairement l'appareil de terrain. Ce numéro ne peut donc   pas être modifié par l'utilisateur.  |it|Denomina univocamente l'apparecchio di campo. Questo numero non è   quindi modificabile dall'utente  |es|Identifica el aparato de forma unívoca. Por tanto, no puede ser modificado   por el usuario. ";
// The software revision label and help form a pair, as the static revision and profile revision
// texts do; keep their language segments in the same marker order.
inline constexpr const char* kSoftwareRevisionLabel = "Software Revision  |de|Software-Revision  |fr|Révision logiciel  |it|Versione software  |es|Revisión de software";
inline constexpr const char* kSoftwareRevisionHelp = "This revision corresponds to the software or firmware that is embedded   in the Field Device.  |de|Software Revision: Revisionsstand der Software oder Firmware, die   im Feldgerät vorhanden ist.  |fr|Date de révision du logiciel ou Firmware intégré à l'appareil de terrain.  |it|Versione del software o del firmware presente nell'apparecchio di campo.  |es|Estado de la revisión del software o del firmware integrado en el   aparato de campo. ";

// Write locking: runs of two and three blanks and the final blank belong to the text.
inline constexpr const char* kWriteLockingHelp =
    "Storage location for a password used by the host software to check   if the device parameters are accessible.  "
    "|de|Speicherstelle für ein Paßwort zur Verwendung für den Host, dient   zur Überprüfung der Zugriffsrechte.  "
    "|fr|Emplacement de mémoire pour le mot de passe utilisé par le logiciel   hôte pour vérifier les droits d'accès.  "
    "|it|Luogo di memoria per una parola d'ordine per l'uso in un host, serve   per il controllo dei diritti di accesso.  "
    "|es|Posición de memoria para una contraseña destinada al host; sirve   para verificar los derechos de acceso. ";

}  // namespace block_texts
