// The physical block's identification: who made the device and which device it is, its free texts,
// its installation date, the ident-number choice and its software and hardware revisions. Constant
// attributes, the same for every context.
#include "frame/attr_calc.h"
#include "frame/identity.h"
#include "items/blocks/texts.h"
#include "items/identification/manufacturers.h"
#include "items/variable_model.h"

using namespace block_texts;

namespace {

// The language sections that the descriptor's and the message's helps share.
#define DD_FREE_TEXT_SECTIONS                                                                                    \
  "  |de|Text, der dem Feldgerät zugeordnet ist und vom Anwender beliebig   verwendet werden kann."             \
  "  |fr|Texte associé à l'appareil de terrain, utilisable librement par   l'utilisateur."                      \
  "  |it|Testo associato all'apparecchio di campo, utilizzabile liberamente   dall'utente."                     \
  "  |es|Texto asociado al aparato de campo que el usuario puede utilizar   libremente."

// The two ident-number choices: 0 for the profile-specific number, 1 for the manufacturer-specific
// one.
constexpr EnumeratorRow kIdentNumberChoices[] = {
    {0, "Profile specific  |de|Profil-spezifisch  |fr|Spécifique au profil  |it|Specifico del profilo  |es|Específico del perfil"},
    {1, "Manufacturer specific  |de|Hersteller-spezifisch  |fr|Spécifique au constructeur  |it|Specifico del costruttore  |es|Específico del fabricante"},
};
// Default of the ident-number choice, the first row, so the profile-specific number is chosen
// until a user writes 1.
constexpr int kProfileSpecific = 0;

}  // namespace

// Its maximum enumerator index is the largest code of the table although it has a default.
CDDObject* CAttrCalc::calc_phys_device_man_id(int context, CDDVariable* object) {
  // Builds the manufacturer variable from the shared manufacturer table. Its label, help and
  // default come from shared headers, and it is read only.
  VariableCall v(*this, context, object);
  v.label(kManufacturerLabel);
  v.help(kManufacturerHelp);
  v.classBits({DDVarClassContained});
  // Fetched once and used for both the maximum index and the enumerators.
  const auto rows = manufacturers();
  // The largest code is taken from rows.back().value, so the table must be non-empty and end with
  // its largest code. Otherwise the maximum index is too small, or the call is undefined on an
  // empty table.
  v.enumeratedType(2, rows.back().value);
  // Sets the default to kManufacturerId from the identity header rather than to a row chosen here.
  v.defaultValue(kManufacturerId);
  // Passes pointer and count, since the table is not a fixed array known in this file, unlike the
  // ident-number rows.
  v.enumerators(rows.data(), rows.size());
  v.handlingRead();
  return v.done();
}

// The product designation: a read-only string of length 16 with a fixed default name.
CDDObject* CAttrCalc::calc_phys_device_id(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Product designation  |de|Produktname  |fr|Nom de l'appareil  |it|Nome prodotto  |es|Nombre del aparato");
  v.help("References the type of Field Device, usually an advertised model   number, that is unique to a single manufacturer.  |de|Kennzeichnet den Typ des Feldgerätes, üblicherweise die veröffentlichte   Modellbezeichnung, die für einen Hersteller eindeutig ist.  |fr|Spécifie le type de l'appareil de terrain, généralement la désignation   de modèle publiée, univoque pour un constructeur.  |it|Contrassegna il tipo dell'apparecchio di campo, di solito la denominazione   del modello pubblicata, univoca per un costruttore.  |es|Identifica el tipo de aparato de campo, por lo general la denominación   comercial del modelo, unívoca para un fabricante.");
  v.classBits({DDVarClassContained});
  v.stringType(16);
  v.defaultValue("ARDIMO M");
  v.handlingRead();
  return v.done();
}

// No default at all.
CDDObject* CAttrCalc::calc_phys_device_ser_num(int context, CDDVariable* object) {
  // A read-only string of length 16 whose help comes from the shared block texts.
  VariableCall v(*this, context, object);
  v.label("Device Serial Num  |de|Geräte-Seriennummer  |fr|Numéro de série de l'appareil  |it|Numero di serie dell'apparecchio  |es|Número de serie del aparato");
  v.help(kSerialNumberHelp);
  v.classBits({DDVarClassContained});
  v.stringType(16);
  v.handlingRead();
  return v.done();
}

// Certification: a read-only string of length 32 defaulting to a fixed marking text.
CDDObject* CAttrCalc::calc_phys_device_certification(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Device Certification  |de|Zertifikation Gerät  |fr|Certification appareil  |it|Certificato apparecchio  |es|Certificación del aparato");
  v.help("Certification of the device.  |de|Zertifizierung des Gerätes.  |fr|Certification de l'appareil.  |it|Certificazione dell'apparecchio.  |es|Certificación del aparato.");
  v.classBits({DDVarClassContained});
  v.stringType(32);
  v.defaultValue("CE,NE21, Exmarking see plate");
  v.handlingRead();
  return v.done();
}

// The empty text is an explicit default.
CDDObject* CAttrCalc::calc_phys_descriptor(int context, CDDVariable* object) {
  // The descriptor and the message below share one shape: a read-write string of length 32 with an
  // empty default. Their helps differ only in the English sentence. The other languages come from
  // DD_FREE_TEXT_SECTIONS through literal concatenation, so editing the macro changes both.
  VariableCall v(*this, context, object);
  v.label("Descriptor  |de|Beschreibung  |fr|Description  |it|Descrizione  |es|Descripción");
  v.help("Text that is associated with the Field Device. This text can be used   by the user in any way. There is no specific recommended use." DD_FREE_TEXT_SECTIONS);
  v.classBits({DDVarClassContained});
  v.stringType(32);
  // An explicit empty string, so a new descriptor starts blank rather than with no default.
  v.defaultValue("");
  v.handlingReadWrite();
  return v.done();
}

// The same as the descriptor except for the label and the English help, which drops the word
// specific.
CDDObject* CAttrCalc::calc_phys_message(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Message  |de|Nachricht  |fr|Message  |it|Messaggio  |es|Mensaje");
  v.help("Text that is associated with the Field Device. This text can be used   by the user in any way. There is no recommended use." DD_FREE_TEXT_SECTIONS);
  v.classBits({DDVarClassContained});
  v.stringType(32);
  v.defaultValue("");
  v.handlingReadWrite();
  return v.done();
}

// The installation date is kept as a read-write string of length 16 rather than a date type, with
// a fixed text as its default.
CDDObject* CAttrCalc::calc_phys_install_date(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Installation Date  |de|Einbaudatum  |fr|Date d'installation  |it|Data di installazione  |es|Fecha de montaje");
  v.help("Date, on which the device was installed.  |de|Datum, an dem das Gerät eingebaut wurde.  |fr|Date à laquelle l'appareil a été installé.  |it|Data in cui l'apparecchio è stato installato.  |es|Fecha en la que se montó el aparato.");
  v.classBits({DDVarClassContained});
  v.stringType(16);
  v.defaultValue("01.10.1998");
  v.handlingReadWrite();
  return v.done();
}

// The ident-number choice is an enumerated value of size 1 over the two rows above. Its label has
// no German section.
CDDObject* CAttrCalc::calc_phys_ident_number(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("PROFIBUS Ident Number  |fr|Numéro d'indentification PROFIBUS  |it|Numero di identificazione PROFIBUS  |es|Nº de identificación PROFIBUS");
  v.help("Each PROFIBUS-DP /EN50170/ device shall have an Ident_Number provided   by the PNO. There are profile specific Ident_Numbers. A device may   have a profile specific one and the manufacturer specific one. The   user is able to chose one of both using this parameters.  |de|Jedes PROFIBUS-DP-Gerät /EN50170/ hat eine von der PNO vergebene   Identnummer. Es gibt profilspezifische Identnummern. Ein Gerät kann eine   profilspezifische und die herstellerspezifische haben; mit diesem   Parameter wählt der Anwender eine der beiden.  |fr|Chaque appareil PROFIBUS-DP /EN50170/ possède un numéro d'identification   attribué par la PNO. Il existe des numéros d'identification spécifiques   au profil. Un appareil peut avoir un numéro spécifique au profil et le   numéro spécifique au constructeur ; ce paramètre permet à l'utilisateur   de choisir l'un des deux.  |it|Ogni apparecchio PROFIBUS-DP /EN50170/ ha un numero di identificazione   assegnato dalla PNO. Esistono numeri di identificazione specifici del   profilo. Un apparecchio può averne uno specifico del profilo e quello   specifico del costruttore; con questo parametro l'utente sceglie uno dei due.  |es|Cada aparato PROFIBUS-DP /EN50170/ tiene un número de identificación   asignado por la PNO. Existen números de identificación específicos del   perfil. Un aparato puede tener uno específico del perfil y el específico   del fabricante; con este parámetro el usuario elige uno de los dos.");
  v.classBits({DDVarClassContained});
  v.enumeratedType(1, 0);
  v.defaultValue(kProfileSpecific);
  v.enumerators(kIdentNumberChoices);
  // Read-write, so a user can switch between the profile-specific and the manufacturer-specific
  // number.
  v.handlingReadWrite();
  return v.done();
}

// The two revisions set their handling before their type.
CDDObject* CAttrCalc::calc_phys_software_rev(int context, CDDVariable* object) {
  // Software revision: a read-only string of length 16 whose label and help come from the shared
  // block texts, with a revision text as its default.
  VariableCall v(*this, context, object);
  v.label(kSoftwareRevisionLabel);
  v.help(kSoftwareRevisionHelp);
  v.classBits({DDVarClassContained});
  v.handlingRead();
  v.stringType(16);
  v.defaultValue("01.02.00");
  return v.done();
}

// Hardware revision: the same read-only string shape of length 16, with its own label and help and
// a shorter revision text as its default.
CDDObject* CAttrCalc::calc_phys_hardware_rev(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Hardware Revision  |de|Hardware-Revision  |fr|Révision matériel  |it|Versione hardware  |es|Revisión de hardware");
  v.help("Revision that corresponds to the electronics hardware of the Field Device.  |de|Revisionsstand der Elektronik-Hardware des Feldgerätes.  |fr|Date de révision du matériel électronique de l'appareil de terrain.  |it|Versione dell'hardware elettronico dell'apparecchio di campo.  |es|Revisión del hardware electrónico del aparato de campo.");
  v.classBits({DDVarClassContained});
  v.handlingRead();
  v.stringType(16);
  v.defaultValue("1.0");
  return v.done();
}
