// The variables of the device identification check and the manufacturer codes: texts, types,
// defaults, enumerations, where the handling stands, and the action lists.
#include <gtest/gtest.h>

#include <string>

#include "items/identification/manufacturers.h"
#include "tests/items/identification/expected_variable.h"

namespace {

using namespace itemtest;

// Adds a help helper that checks the opening and the end of an item's help text and hands back the
// whole text, so that it can serve as the expected help in a table row.
class CheckVariables : public ::testing::Test, public ItemFixture {
 protected:
  // The help text put, checked for its English opening and its closing characters.
  std::string help(item::Id id, const std::string& opening, const std::string& closing) {
    // value_or turns a missing help into an empty text, which then fails the opening check below.
    const std::string text = request(id).variable().getHelp().value_or(CStrPP("")).str();
    // rfind with position 0 searches only at the start, so a result of 0 means the text begins
    // with the opening.
    EXPECT_EQ(text.rfind(opening, 0), 0U) << g_catalogue[id].name << ": " << text;
    // Without this guard, text.size() - closing.size() would wrap around as an unsigned value and
    // substr would throw std::out_of_range. With it, a text that is too short records a failure
    // instead.
    EXPECT_GE(text.size(), closing.size());
    if (text.size() >= closing.size()) {
      EXPECT_EQ(text.substr(text.size() - closing.size()), closing) << g_catalogue[id].name;
    }
    // Because help runs while the cases array is being built, its checks happen before any
    // expectVariable call.
    return text;
  }
};

TEST_F(CheckVariables, UnsignedAndTextVariables) {
  const auto u = DDTypeUnsigned;
  const auto s = DDTypeString;
  // Every row is read-only. The dummy rows and the device-ID row have no default, id_firstCheck
  // and id_block_num default to 1, and the rest default to 0.
  const ExpectedVariable cases[] = {
      {item::ret_CheckDeviceIdentification, "ret_CheckDeviceIdentification", {}, 12, u, 1, "%u", 0, {}, {}, Handling::Read},
      {item::ret_CheckWriteProtection, "Write Protection Result", {}, 12, u, 1, "%u", 0, {}, {}, Handling::Read},
      {item::id_firstCheck, "id_firstCheck", {}, 12, u, 1, "%u", 1, {}, {}, Handling::Read},
      {item::id_status, "", {}, 12, u, 1, "%u", 0, {}, {}, Handling::Read},
      {item::id_dummy_dword, "", {}, 12, u, 4, "%u", {}, {}, {}, Handling::Read},
      {item::id_dummy_word, "", {}, 12, u, 2, "%u", {}, {}, {}, Handling::Read},
      {item::id_dummy_byte, "", {}, 12, u, 1, "%u", {}, {}, {}, Handling::Read},
      {item::id_dummy_array, "", {}, 12, s, 200, {}, {}, {}, {}, Handling::Read},
      {item::id_block_num, "", {}, 12, u, 4, "%u", 1, {}, {}, Handling::Read},
      {item::id_num_of_phys_blocks, "Number of Physical Blocks", {}, 12, u, 2, "%u", 0, {}, {}, Handling::Read},
      {item::id_num_of_trans_blocks, "Number of Transducer Blocks", {}, 12, u, 2, "%u", 0, {}, {}, Handling::Read},
      {item::id_num_of_func_blocks, "Number of Function Blocks", {}, 12, u, 2, "%u", 0, {}, {}, Handling::Read},
      {item::id_phys_device_id,
       "Device ID  |de|Gerätebezeichnung  |fr|Désignation de l'appareil  |it|Denominazione apparecchio  |es|Identificador del aparato",
       {}, 12, s, 16, {}, {}, {}, {}, Handling::Read},
  };
  // Each row goes through the same expectVariable check as in the bus configuration tests.
  for (const ExpectedVariable& e : cases) expectVariable(*this, e);
}

TEST_F(CheckVariables, CopiesOfTheBlocksParameters) {
  const auto s = DDTypeString;
  const auto en = DDTypeEnumerated;
  // The physical and the transducer parent class share this label; only their help texts differ,
  // as the check after the table confirms.
  const std::string parentClass = "Parent Class  |de|Hauptklasse  |fr|Catégorie principale  |it|Classe principale  |es|Clase principal";
  // Each help call makes its own request. For the enumerated rows the maximum index is 3 and 7 for
  // the two parent classes but 0 for the profile revision and the transducer class.
  const ExpectedVariable cases[] = {
      {item::id_phys_serial_num, "Serial Number  |de|Seriennummer  |fr|Numéro de série  |it|Numero di serie  |es|Número de serie",
       help(item::id_phys_serial_num, "Uniquely identifies the Field Device. Therefore, this variable cannot   be", "por el usuario. "),
       12, s, 16, {}, {}, {}, {}, Handling::Read},
      // The only variable of the check the user may write; its label has no German section.
      {item::id_phys_tag_desc, "TAG  |fr|Repère de l'appareil  |it|TAG  |es|TAG",
       help(item::id_phys_tag_desc, "Text; can be used in any way. A recommended use is as a unique label   for", "instalación. "),
       12, s, 32, {}, {}, {}, {}, Handling::ReadWrite},
      // Eight characters of default in a text of 16; handling before the type.
      {item::id_phys_software_rev,
       "Software Revision  |de|Software-Revision  |fr|Révision logiciel  |it|Versione software  |es|Revisión de software",
       help(item::id_phys_software_rev, "This revision corresponds to the software or firmware that is embedded   in", "campo. "),
       12, s, 16, {}, CDDCommonVariant("01.02.00"), {}, {}, Handling::Read, true},
      {item::id_phys_blk_parent_class, parentClass,
       help(item::id_phys_blk_parent_class, "Parent Class: Defines the physical block parent class (Transmitter,   Actuator",
            "posicionador, etc.)."),
       12, en, 1, {}, {}, 3, {1, 2, 3}, Handling::Read},
      {item::id_phys_blk_profile_rev,
       "Profile Revision  |de|Profil-Revision  |fr|Révision de profil  |it|Versione profilo  |es|Versión del perfil",
       help(item::id_phys_blk_profile_rev, "Revision number of the profile relating to the block.  |de|", "referido al bloque."),
       12, en, 2, {}, 768, 0, {602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 768}, Handling::Read},
      {item::id_trans_blk_parent_class, parentClass,
       help(item::id_trans_blk_parent_class, "Parent Class: Defines the transducer block parent class (Pressure,", "caudal etc.)"),
       12, en, 1, {}, {}, 7, {1, 2, 3, 4, 7}, Handling::Read, true},
      {item::id_trans_blk_class, "Class  |de|Klasse  |fr|Catégorie  |it|Classe  |es|Clase",
       help(item::id_trans_blk_class, "Class: Defines the transducer block class (Differential, Absolute, Gage).  |de|",
            "sobrepresión)"),
       12, en, 1, {}, 252, 0, {1, 2, 250, 251, 252, 253}, Handling::Read, true},
      {item::id_Method_In_SilentMode, "Method in Silent Mode", {}, 12, en, 1, {}, 0, 0, {0, 1}, Handling::Read},
  };
  for (const ExpectedVariable& e : cases) expectVariable(*this, e);
  // Shared labels must not imply shared help: the two parent-class help texts have to differ.
  EXPECT_NE(request(item::id_phys_blk_parent_class).variable().getHelp(), request(item::id_trans_blk_parent_class).variable().getHelp());
}

TEST_F(CheckVariables, EnumeratorTexts) {
  struct Case {
    item::Id id;
    std::int32_t value;
    std::string description;
  };
  // Checks one enumerator description per case; the other enumerators of the same item are left
  // unchecked.
  for (const Case& c : {
           Case{item::id_Method_In_SilentMode, 1, "Yes  |de|Ja  |fr|Oui  |it|Sì  |es|Sí"},
           Case{item::id_phys_blk_parent_class, 3,
                "Binary I/O  |de|Binäre Ein-/Ausgabe  |fr|Entrée/sortie binaire  |it|Ingresso / uscita digitale  |es|Entrada/Salida binaria"},
           Case{item::id_phys_blk_profile_rev, 602, "2.90"},
           Case{item::id_phys_blk_profile_rev, 611, "2.99"},
           Case{item::id_phys_blk_profile_rev, 768, "3.0"},
           Case{item::id_trans_blk_parent_class, 7,
                "Analyser  |de|Analysentechnik  |fr|Technique d'analyse  |it|Tecnica di analisi  |es|Analizadores"},
           Case{item::id_trans_blk_class, 2, "Echo Level  |de|Echopegel  |fr|Niveau d'écho  |it|Livello eco  |es|Nivel de eco"},
           Case{item::id_trans_blk_class, 252, "Unknown  |de|Unbekannt  |fr|Inconnu  |it|Sconosciuto  |es|Desconocido"},
       }) {
    const Request r = request(c.id);
    bool found = false;
    for (const CDDEnumerator& e : r.type().getcEnumeratorSet().items()) {
      // Every enumerator carrying the value is checked, so a repeated value with a different text
      // would also fail.
      if (*e.getValue() != c.value) continue;
      found = true;
      EXPECT_EQ(e.getDescription()->str(), c.description);
    }
    // found makes a value that is missing from the set fail, rather than pass silently.
    EXPECT_TRUE(found) << g_catalogue[c.id].name << " " << c.value;
  }
}

// The software revision tells the module's software-version parameter after a read, item 419 first;
// an edit of the tag copies the block's tag into the module's tag number.
TEST_F(CheckVariables, ActionLists) {
  const Request software = request(item::id_phys_software_rev);
  ASSERT_NE(software.variable().getPostReadActions(), nullptr);
  const auto& read = software.variable().getPostReadActions()->items();
  // Exactly two post-read actions, in the order checked next.
  ASSERT_EQ(read.size(), 2U);
  EXPECT_EQ(read[0].getID(), item::PostReadId_phys_software_rev);
  EXPECT_EQ(read[1].getID(), item::PostReadId_phys_software_rev_online);
  // The post-read list is set as the second-to-last recorded call.
  EXPECT_EQ(software.calls[software.calls.size() - 2], "CDDVariable::setPostReadActions(2)");
  const Request tag = request(item::id_phys_tag_desc);
  ASSERT_NE(tag.variable().getPostEditActions(), nullptr);
  ASSERT_EQ(tag.variable().getPostEditActions()->items().size(), 1U);
  EXPECT_EQ(tag.variable().getPostEditActions()->items()[0].getID(), item::post_edit_phys_tag_desc);
  // The post-edit list is set only after write handling has been opened.
  EXPECT_GT(position(tag.calls, "CDDVariable::setPostEditActions"), position(tag.calls, "CDDVariable::putHandling(0, true)"));
  for (item::Id id : {item::id_phys_serial_num, item::id_trans_blk_class, item::id_status}) {
    // The "setP" prefix matches both setPostReadActions and setPostEditActions, so these three
    // items must have neither action list.
    EXPECT_TRUE(request(id).matching("CDDVariable::setP").empty()) << g_catalogue[id].name;
  }
}

// The read manufacturer code and the required one answer the same attributes: the manufacturer
// table under the default 17, with the maximum enumerator index 0.
TEST_F(CheckVariables, ManufacturerCodes) {
  std::vector<std::int32_t> codes;
  // Codes 1 to 113 plus 250 to 253 make 117 codes, the same count TheTable asserts for the
  // manufacturer rows.
  for (std::int32_t code = 1; code <= 113; ++code) codes.push_back(code);
  for (std::int32_t code : {250, 251, 252, 253}) codes.push_back(code);
  const std::string label = "Manufacturer  |de|Hersteller  |fr|Constructeur  |it|Costruttore  |es|Fabricante";
  // The help is read once from the read code and then expected verbatim for the required code too.
  const std::string text = help(item::id_phys_manufacturer_id,
                                "References a specific manufacturer, which is usually a company name,   that",
                                "productora del aparato de campo respectivo. ");
  for (item::Id id : {item::id_phys_manufacturer_id, item::id_phys_manufacturer_id_required}) {
    expectVariable(*this, {id, label, text, 12, DDTypeEnumerated, 2, {}, 17, 0, codes, Handling::Read});
  }
  std::vector<std::string> a = request(item::id_phys_manufacturer_id, 3).calls;
  std::vector<std::string> b = request(item::id_phys_manufacturer_id_required, 8).calls;
  // The two items must record identical call sequences, even though request is given a different
  // second argument for each.
  EXPECT_EQ(a, b);
}

TEST(Manufacturers, TheTable) {
  const auto rows = manufacturers();
  // 113 numbered rows plus four special rows.
  ASSERT_EQ(rows.size(), 117U);
  std::vector<std::int32_t> elsagBailey;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string text = rows[i].description;
    // Row i holds i + 1 up to index 112, then 250 onward: index 112 holds 113, index 113 holds 250
    // and index 116 holds 253.
    EXPECT_EQ(rows[i].value, i < 113 ? static_cast<std::int32_t>(i + 1) : static_cast<std::int32_t>(250 + i - 113));
    EXPECT_STREQ(rows[i].help, "");
    // A '|' appears in a description exactly when the value is 250 or more, so only the four
    // special rows carry language sections.
    EXPECT_EQ(text.find('|') != std::string::npos, rows[i].value >= 250) << text;
    if (text == "Elsag Bailey") elsagBailey.push_back(rows[i].value);
  }
  // Descriptions are not unique: this one appears under three codes, 5, 18 and 22.
  EXPECT_EQ(elsagBailey, (std::vector<std::int32_t>{5, 18, 22}));
  EXPECT_STREQ(rows[16].description, "Korvanel");
  // Index 16 holds value 17, the default that ManufacturerCodes expects for both manufacturer
  // items.
  EXPECT_EQ(rows[16].value, 17);
  EXPECT_STREQ(rows[0].description, "Acromag");
  EXPECT_STREQ(rows[98].description, "MTS Systems Corp., Sensors NA & GmbH");
  EXPECT_STREQ(rows[112].description, "Apparatebau Hundsbach");
  // Indices 113, 114 and 116 are special rows whose descriptions carry language sections.
  EXPECT_STREQ(rows[113].description, "Not used  |de|Nicht verwendet  |fr|Non utilisé  |it|Non utilizzato  |es|No utilizado");
  EXPECT_STREQ(rows[114].description, "None  |de|Kein  |fr|Aucun  |it|Non previsto  |es|Sin");
  EXPECT_STREQ(rows[116].description, "Special  |de|Sonder  |fr|Spécial  |it|Speciale  |es|Especial");
}

}  // namespace
