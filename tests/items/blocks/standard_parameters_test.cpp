// The standard block parameters of the physical and the transducer block: one row of expected
// attributes per member for both blocks, the exact call order of the fill function, the texts, and the
// two block items.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "items/blocks/standard_parameters.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

// Expected attributes of one member in one block. A default, where present, must arrive as an int
// variant, and maxIndex is compared only with the enumeration or bit-enumeration index that the
// type selects; for unsigned and string members it is ignored, and both indices must then be
// absent.
struct BlockAnswer {
  enumDDVariableType type;
  std::optional<int> defaultValue;  // always an int variant
  std::int32_t maxIndex;            // of the enumeration or bit enumeration
};

// One row per standard parameter. The suffix is joined with "phys_" and with "trans1_" to find the
// two items by catalogue name, and size, the dynamic class bit and write access must match in both
// blocks.
struct MemberCase {
  const char* suffix;
  int size;
  bool dynamic;
  bool writable;
  // Also the exact list that the variable's enumerators or bit enumerators must yield;
  // non-enumerated rows keep it empty, because the collected list stays empty for them.
  std::vector<std::int32_t> values;  // enumerator values or bit masks, in the order added
  BlockAnswer physical;
  BlockAnswer transducer;
  // An empty list means "same as values", so a transducer member can differ only by naming a
  // non-empty list.
  std::vector<std::int32_t> transducerValues;  // where they differ from the physical block's
};

// Short aliases that keep each row of kMemberCases on one line.
constexpr auto U = DDTypeUnsigned;
constexpr auto E = DDTypeEnumerated;
constexpr auto B = DDTypeBitEnumerated;
constexpr auto S = DDTypeString;

// Shared by all four mode members, so their enumerators or bits must appear in this ascending
// order.
const std::vector<std::int32_t> kModeValues = {2, 8, 16, 32, 128};
const std::vector<std::int32_t> kProfileRevisionValues = {602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 768};
// The two bits of every alarm sum; 0x8000 shows up in the call log as
// "CDDBitEnumeratorSet::Add(32768)".
const std::vector<std::int32_t> kAlarmBits = {0, 0x8000};

// Twenty-four rows, each checked for both blocks. Positions in a values list are positions in the
// enumerator set, which EnumeratorTexts relies on: trans1_blk_class adds 1, 2, 250, 251, 252, 253,
// so its position 4 is the value 252. The mode rows show how blocks may differ in type:
// actual_mode is enumerated with default 8 in the physical block, but bit-enumerated with index
// 128 and no default in the transducer block.
const MemberCase kMemberCases[] = {
    {"blk_reserve", 1, false, false, {}, {U, std::nullopt, 0}, {U, std::nullopt, 0}, {}},
    {"blk_object", 1, false, false, {1}, {E, std::nullopt, 1}, {E, std::nullopt, 3}, {3}},
    {"blk_parent_class", 1, false, false, {1}, {E, std::nullopt, 1}, {E, 240, 0}, {240}},
    {"blk_class", 1, false, false, {250}, {E, 250, 0}, {E, 252, 0}, {1, 2, 250, 251, 252, 253}},
    {"blk_dd_reference", 4, false, false, {}, {U, std::nullopt, 0}, {U, std::nullopt, 0}, {}},
    {"blk_dd_rev", 2, false, false, {}, {U, std::nullopt, 0}, {U, std::nullopt, 0}, {}},
    {"blk_profile", 2, false, false, {16385, 16386, 16513, 16514}, {E, std::nullopt, 16514}, {E, std::nullopt, 16514}, {}},
    {"blk_profile_rev", 2, false, false, kProfileRevisionValues, {E, 768, 0}, {E, 607, 0}, {}},
    {"blk_execution_time", 1, false, false, {}, {U, std::nullopt, 0}, {U, std::nullopt, 0}, {}},
    {"blk_num_parameters", 2, false, false, {}, {U, std::nullopt, 0}, {U, std::nullopt, 0}, {}},
    {"blk_index_view_1", 2, false, false, {}, {U, std::nullopt, 0}, {U, std::nullopt, 0}, {}},
    {"blk_num_view_lists", 1, false, false, {}, {U, std::nullopt, 0}, {U, std::nullopt, 0}, {}},
    {"st_rev", 2, false, false, {}, {U, 0, 0}, {U, 0, 0}, {}},
    {"tag_desc", 32, false, true, {}, {S, std::nullopt, 0}, {S, std::nullopt, 0}, {}},
    {"strategy", 2, false, true, {}, {U, 0, 0}, {U, 0, 0}, {}},
    {"alert_key", 1, false, true, {}, {U, 0, 0}, {U, 0, 0}, {}},
    {"target_mode", 1, false, true, kModeValues, {E, 8, 0}, {E, std::nullopt, 128}, {}},
    {"actual_mode", 1, true, false, kModeValues, {E, 8, 0}, {B, std::nullopt, 128}, {}},
    {"permitted_mode", 1, false, false, kModeValues, {B, 8, 0}, {B, std::nullopt, 128}, {}},
    {"normal_mode", 1, false, false, kModeValues, {E, 8, 0}, {E, std::nullopt, 128}, {}},
    {"current_state_alarm_sum", 2, true, false, kAlarmBits, {B, 0, 0}, {B, 0, 0}, {}},
    {"unacknowledged_state_alarm_sum", 2, true, false, kAlarmBits, {B, 0, 0}, {B, 0, 0}, {}},
    {"unreported_state_alarm_sum", 2, true, false, kAlarmBits, {B, 0, 0}, {B, 0, 0}, {}},
    {"disabled_state_alarm_sum", 2, true, false, kAlarmBits, {B, 0, 0}, {B, 0, 0}, {}},
};

// Linear search by name over ids 1 to kItemTableSize - 1; id 0 is never matched. A miss records a
// non-fatal failure and returns physical_block, so the caller goes on against that item.
item::Id idOf(const std::string& name) {
  for (int id = 1; id < kItemTableSize; ++id) {
    if (name == g_catalogue[id].name) return static_cast<item::Id>(id);
  }
  ADD_FAILURE() << "no item " << name;
  return item::physical_block;
}

// The rfind with position 0 can match only at the start, which makes it a prefix test. A miss
// gives -1, and callers compare these indices with <, where -1 comes before any index that was
// found.
std::ptrdiff_t firstAt(const std::vector<std::string>& calls, const std::string& prefix) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].rfind(prefix, 0) == 0) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// Fixture whose expectMember checks one member of one block against one column of a row, using the
// call log and the final object of a single request.
class StandardParameters : public ::testing::Test, public ItemFixture {
 protected:
  // Physical members are called with handlingBeforeType false and transducer members with true,
  // because the two blocks put the handling and the type in opposite order.
  void expectMember(const std::string& name, const MemberCase& c, const BlockAnswer& answer,
                    const std::vector<std::int32_t>& values, bool handlingBeforeType) {
    SCOPED_TRACE(name);
    const item::Id id = idOf(name);
    const Request r = request(id);
    const CDDVariable& v = r.variable();
    const CDDType& type = r.type();

    EXPECT_EQ(type.getType(), answer.type);
    // The type registered in the catalogue must equal the type the fill function computes for
    // every row here.
    EXPECT_EQ(g_catalogue[id].type, answer.type);
    EXPECT_EQ(type.getSize(), c.size);
    // The contained bit is always expected; the dynamic bit is added only for rows marked dynamic,
    // such as the actual mode and the alarm sums.
    const unsigned classWord = (c.dynamic ? 1U << DDVarClassDynamic : 0U) | 1U << DDVarClassContained;
    EXPECT_EQ(v.getcClass().word(), classWord);
    EXPECT_EQ(g_catalogue[id].classWord, classWord);

    ASSERT_EQ(type.getDefaultValue().has_value(), answer.defaultValue.has_value());
    if (answer.defaultValue) {
      EXPECT_EQ(type.getDefaultValue()->getKind(), DDVariantKind::Int);
      EXPECT_EQ(type.getDefaultValue()->getInt(), *answer.defaultValue);
    }
    EXPECT_FALSE(type.getInitialValue());
    EXPECT_TRUE(type.getMinValues().empty() && type.getMaxValues().empty());

    // Unsigned members are checked against the "%u" base format; every other type passes nullptr.
    itemtest::expectBaseFormat(type, answer.type == DDTypeUnsigned ? "%u" : nullptr);

    std::vector<std::int32_t> added;
    if (answer.type == DDTypeEnumerated) {
      EXPECT_EQ(type.getMaxEnumIndex(), answer.maxIndex);
      EXPECT_FALSE(type.getMaxBitEnumIndex());
      for (const CDDEnumerator& e : type.getcEnumeratorSet().items()) {
        added.push_back(*e.getValue());
        EXPECT_EQ(e.getHelp()->str(), "");
      }
      EXPECT_EQ(type.getcBitEnumeratorSet().size(), 0U);
    } else if (answer.type == DDTypeBitEnumerated) {
      EXPECT_EQ(type.getMaxBitEnumIndex(), answer.maxIndex);
      EXPECT_FALSE(type.getMaxEnumIndex());
      for (const CDDBitEnumerator& e : type.getcBitEnumeratorSet().items()) {
        added.push_back(e.getBit());
        EXPECT_EQ(e.getHelp()->str(), "");
        // Every bit enumerator must carry a method definition whose name is empty. The number of
        // putMethod calls must equal the number of bits, so there is one definition per bit.
        ASSERT_TRUE(e.getMethod().has_value());
        EXPECT_EQ(e.getMethod()->getName().str(), "");
      }
      EXPECT_EQ(type.getcEnumeratorSet().size(), 0U);
      EXPECT_EQ(r.matching("CDDBitEnumerator::putMethod").size(), values.size());
    } else {
      EXPECT_FALSE(type.getMaxEnumIndex());
      EXPECT_FALSE(type.getMaxBitEnumIndex());
    }
    // For unsigned and string members, nothing is collected, so their rows must list no values.
    EXPECT_EQ(added, values);
    // The index and the default come before the first enumerator.
    if (!values.empty()) {
      const auto first = firstAt(r.calls, answer.type == DDTypeEnumerated ? "CDDEnumerator::putValue" : "CDDBitEnumerator::putDescription");
      EXPECT_LT(firstAt(r.calls, "CDDType::putMax"), first);
      if (answer.defaultValue) {
        EXPECT_LT(firstAt(r.calls, "CDDType::putDefaultValue"), first);
      }
    }

    // Every member first revokes write (0) and read (1), then grants read. Writable rows grant
    // write last, so tag_desc, strategy, alert_key and target_mode end with four handling calls.
    std::vector<std::string> handling = {"CDDVariable::putHandling(0, false)", "CDDVariable::putHandling(1, false)",
                                         "CDDVariable::putHandling(1, true)"};
    if (c.writable) handling.push_back("CDDVariable::putHandling(0, true)");
    EXPECT_EQ(r.matching("CDDVariable::putHandling"), handling);
    // Compares first occurrences only. On the physical block the type info precedes the handling,
    // and on the transducer block it follows it.
    EXPECT_EQ(firstAt(r.calls, "CDDVariable::putHandling") < firstAt(r.calls, "CDDVariable::setTypeInfo"), handlingBeforeType);

    EXPECT_TRUE(r.matching("CDDVariable::putConstantUnit").empty());
    // Only the physical tag_desc has a post-edit list; the transducer's tag_desc must have none.
    EXPECT_EQ(r.matching("CDDVariable::setPostEditActions").size(), name == "phys_tag_desc" ? 1U : 0U);
    EXPECT_TRUE(r.matching("CDDVariable::setP").size() == r.matching("CDDVariable::setPostEditActions").size());
    EXPECT_TRUE(r.matching("Host").empty());
    // Every member ends by marking its attributes available, whatever steps came before.
    EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)");
  }
};

// Each row yields two member checks. For example, blk_object expects enumerator 1 with index 1 in
// the physical block and enumerator 3 with index 3 in the transducer block.
TEST_F(StandardParameters, EveryMemberOfBothBlocks) {
  for (const MemberCase& c : kMemberCases) {
    expectMember(std::string("phys_") + c.suffix, c, c.physical, c.values, false);
    expectMember(std::string("trans1_") + c.suffix, c, c.transducer, c.transducerValues.empty() ? c.values : c.transducerValues,
                 true);
  }
}

// The labels and helps of the transducer block are the physical block's but for the parent class and
// class helps; every help carries the four language sections in order.
TEST_F(StandardParameters, TextsOfBothBlocks) {
  // Label and help are read back from the physical variable, so the expected put sequence (empty
  // text first, then the real text) is built from the stored strings rather than spelled out.
  for (const MemberCase& c : kMemberCases) {
    const Request physical = request(idOf(std::string("phys_") + c.suffix));
    const Request transducer = request(idOf(std::string("trans1_") + c.suffix));
    const std::string label = physical.variable().getLabel()->str();
    const std::string help = physical.variable().getHelp()->str();
    EXPECT_EQ(physical.matching("CDDVariable::putLabel"),
              (std::vector<std::string>{R"(CDDVariable::putLabel(""))", "CDDVariable::putLabel(\"" + label + "\")"}));
    EXPECT_EQ(physical.matching("CDDVariable::putHelp"),
              (std::vector<std::string>{R"(CDDVariable::putHelp(""))", "CDDVariable::putHelp(\"" + help + "\")"}));
    EXPECT_EQ(transducer.variable().getLabel()->str(), label) << c.suffix;
    const std::string suffix = c.suffix;
    // These two helps name the block kind ("physical" versus "transducer") and are pinned
    // separately in the table below.
    if (suffix != "blk_parent_class" && suffix != "blk_class") {
      EXPECT_EQ(transducer.variable().getHelp()->str(), help) << c.suffix;
    }
    // Checks the physical help and the transducer help: the four language markers, each preceded
    // by two blanks, must appear in the order de, fr, it, es.
    for (const std::string& text : {help, transducer.variable().getHelp()->str()}) {
      const auto de = text.find("  |de|");
      const auto fr = text.find("  |fr|");
      const auto it = text.find("  |it|");
      const auto es = text.find("  |es|");
      EXPECT_TRUE(de != std::string::npos && de < fr && fr < it && it < es && es != std::string::npos) << c.suffix;
      EXPECT_EQ(text.find("|nl|"), std::string::npos) << c.suffix;
    }
  }
  struct TextCase {
    item::Id id;
    const char* label;
    const char* english;  // the help's English section
  };
  // Labels are pinned whole and helps by their English section only; phys_tag_desc's label has no
  // German section, unlike the rest.
  const TextCase cases[] = {
      {item::phys_blk_reserve, "Reserved Profile Parameter  |de|Reservierter Profilparameter  |fr|Paramètre de profil réservé  |it|Parametro di profilo riservato  |es|Parámetro de perfil reservado", "Parameter is reserved and contains no relevant data."},
      {item::phys_blk_parent_class, "Parent Class  |de|Hauptklasse  |fr|Catégorie principale  |it|Classe principale  |es|Clase principal", "Parent Class: Defines the physical block parent class (Transmitter,   Actuator, Controller etc.)."},
      {item::trans1_blk_parent_class, "Parent Class  |de|Hauptklasse  |fr|Catégorie principale  |it|Classe principale  |es|Clase principal", "Parent Class: Defines the transducer block parent class (Pressure,   Temperature, Flow etc.)."},
      {item::trans1_blk_class, "Class  |de|Klasse  |fr|Catégorie  |it|Classe  |es|Clase", "Class: Defines the transducer block class (Differential, Absolute, Gage)."},
      {item::phys_blk_class, "Class  |de|Klasse  |fr|Catégorie  |it|Classe  |es|Clase", "Class: Defines the physical block class (Device type)."},
      {item::phys_blk_dd_rev, "DD Revision  |de|DD-Revision  |fr|Révision DD  |it|Revisione DD  |es|Revisión DD ", "Revision of the Device Description (e.g. modified menu structure,   this is not the Device Revision). There is only one DD Revision per   Device Type and per Device Revision in a Host."},
      {item::phys_blk_index_view_1, "Index of View_1  |de|Index of View_1  |fr|Index de visualisation_1  |it|Indice di visualizzazione_1  |es|Índice de View_1", "The index of the View 1."},
      {item::phys_st_rev, "Static Revision No.  |de|Statische Rev.-Nr.  |fr|N° de révision statique  |it|N° di revisione statica  |es|Revisión estática n°", "The revision level of the static data associated with the block.   The Static Revision No. is changed by the device each time data are   written to the static parameter."},
      {item::phys_tag_desc, "TAG  |fr|Repère de l'appareil  |it|TAG  |es|TAG", "Text; can be used in any way. A recommended use is as a unique label   for a field device in the plant."},
      {item::phys_alert_key, "Alert Key  |de|Alarmschlüssel  |fr|Clé d'alarme  |it|Chiave di allarme  |es|Clave de alarma", "The alert parameter (0 - 255) has a user-assigned value which may   be used in sorting alarms or events generated by a block."},
      {item::phys_normal_mode, "Normal Mode  |de|Normalmodus  |fr|Mode normal  |it|Modo normale  |es|Modo normal", "To help an operator select the normal mode of operation from those   available, a normal mode attribute is provided in the mode parameter.   This attribute may be used by a human interface application to help   guide the operator in setting the operation mode of a block. The   normal mode is the desired operating mode of the block."},
      {item::phys_unreported_state_alarm_sum, "Unreported State Alarm Sum  |de|Ungemeldeter Summenalarm  |fr|Alarme groupée non signalée  |it|Allarme cumulativo non segnalato  |es|Alarma agrupada no declarada", "The alarm sum of the unreported alarm state."},
  };
  for (const TextCase& c : cases) {
    const Request r = request(c.id);
    EXPECT_EQ(r.variable().getLabel()->str(), c.label) << g_catalogue[c.id].name;
    const std::string help = r.variable().getHelp()->str();
    // The English section is everything before the first "  |de|", so the two blanks before the
    // marker are not part of it.
    EXPECT_EQ(help.substr(0, help.find("  |de|")), c.english) << g_catalogue[c.id].name;
  }
}

// Enumerator texts as stored, trailing blanks included.
TEST_F(StandardParameters, EnumeratorTexts) {
  // Chooses the bit-enumerator set for bit-enumerated types and the enumerator set otherwise. at()
  // throws on a position past the end, which fails the test. For example, position 2 of
  // trans1_actual_mode is its third bit, 16, with the text "MAN".
  const auto description = [this](item::Id id, std::size_t n) {
    const Request r = request(id);
    const CDDType& type = r.type();
    if (type.getType() == DDTypeBitEnumerated) return type.getcBitEnumeratorSet().items().at(n).getDescription()->str();
    return type.getcEnumeratorSet().items().at(n).getDescription()->str();
  };
  struct Case {
    item::Id id;
    std::size_t position;
    const char* text;
  };
  // Positions follow the added order: phys_blk_profile_rev position 5 is 607 and position 10 is
  // 768 from kProfileRevisionValues, and phys_permitted_mode position 1 is the mask 8.
  const Case cases[] = {
      {item::phys_blk_object, 0, "Physical Block  |de|Physical Block  |fr|Bloc physique  |it|Blocco fisico  |es|Bloque físico"},
      {item::trans1_blk_object, 0, "Transducer Block  |de|Transducer Block  |fr|Bloc transducteur  |it|Blocco trasduttore  |es|Bloque transductor"},
      {item::phys_blk_parent_class, 0, "Transmitter  |de|Meßumformer  |fr|Transmetteur  |it|Trasduttore di misura  |es|Transductor de medida"},
      {item::trans1_blk_parent_class, 0, "Level  |de|Füllstand  |fr|Niveau  |it|Livello di riempimento  |es|Nivel"},
      {item::phys_blk_class, 0, "Not used  |de|Nicht verwendet  |fr|Non utilisé  |it|Non utilizzato  |es|No utilizado"},
      {item::trans1_blk_class, 0, "Hydrostatic Level Meter  |de|Hydrostatische Füllstandsmessung  |fr|Mesure de débit hydrostatique  |it|Misurazione di portata idrostatica  |es|Medición hidróstatica de nivel"},
      {item::trans1_blk_class, 4, "Unknown  |de|Unbekannt  |fr|Inconnu  |it|Sconosciuto  |es|Desconocido"},
      {item::trans1_blk_class, 5, "Special  |de|Sonder  |fr|Spécial  |it|Speciale  |es|Especial"},
      {item::phys_blk_profile, 2, "PROFIBUS PA, Simple Class A  |fr|PROFIBUS PA, Simple Classe A  |it|PROFIBUS PA, Simple ClassA  |es|PROFIBUS PA, Simple Class A"},
      {item::phys_blk_profile_rev, 5, "2.95"},
      {item::phys_blk_profile_rev, 10, "3.0"},
      {item::phys_target_mode, 0, "Remote Cascade (RCAS)  |de|Fernkaskade  |fr|Cascade déportée  |it|Cascata remota  |es|Cascada remota "},
      {item::phys_permitted_mode, 1, "AUTO"},
      {item::trans1_actual_mode, 2, "MAN"},
      {item::phys_normal_mode, 3, "Local Override (LO)  |de|Lokale Überlagerung  |fr|Commande de hevauchement locale prioritaire  |it|Comando locale (il comando locale ha priorità sul comando automatico)  |es|Superposición local"},
      {item::trans1_normal_mode, 4, "Out of Service (O/S)  |de|Außer Betrieb  |fr|Hors service  |it|Fuori servizio  |es|Fuera de servicio"},
      {item::phys_current_state_alarm_sum, 0, "No Alarm  |de|Kein Alarm  |fr|Pas d'alarme  |it|Nessun allarme  |es|No alarma"},
      {item::trans1_disabled_state_alarm_sum, 1, "Parameter modification  |de|Parametersatz-Änderung  |fr|Modification du jeu de paramètres  |it|Modifica set di parametri  |es|Modificación de los parámetros"},
  };
  for (const Case& c : cases) EXPECT_EQ(description(c.id, c.position), c.text) << g_catalogue[c.id].name << " #" << c.position;
}

// The fill function's order, step by step, on three members that between them take every step.
TEST_F(StandardParameters, CallOrder) {
  // Ten class bits are cleared in this fixed order before any bit is set; every full call log here
  // contains this block right after the four text calls.
  const std::vector<std::string> classReset = {
      "CDDVariableClass::putClassInfo(2, false)",  "CDDVariableClass::putClassInfo(15, false)",
      "CDDVariableClass::putClassInfo(14, false)", "CDDVariableClass::putClassInfo(9, false)",
      "CDDVariableClass::putClassInfo(10, false)", "CDDVariableClass::putClassInfo(11, false)",
      "CDDVariableClass::putClassInfo(16, false)", "CDDVariableClass::putClassInfo(13, false)",
      "CDDVariableClass::putClassInfo(18, false)", "CDDVariableClass::putClassInfo(12, false)"};
  // Each text is put twice, empty first and then the stored value; reading the stored value back
  // pins the order of the calls, not the wording.
  const auto texts = [](const Request& r) {
    return std::vector<std::string>{R"(CDDVariable::putLabel(""))", "CDDVariable::putLabel(\"" + r.variable().getLabel()->str() + "\")",
                                    R"(CDDVariable::putHelp(""))", "CDDVariable::putHelp(\"" + r.variable().getHelp()->str() + "\")"};
  };
  // The common read-only handling: revoke write, revoke read, grant read.
  const std::vector<std::string> read = {"CDDVariable::putHandling(0, false)", "CDDVariable::putHandling(1, false)",
                                         "CDDVariable::putHandling(1, true)"};
  const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };

  // A physical bit-enumerated member: the type block (type 5, size, max bit index 0, default)
  // comes before the bits, each bit takes four calls ending in Add with its mask, and only then
  // comes the handling.
  const Request permitted = request(item::phys_permitted_mode);
  std::vector<std::string> bits;
  for (const auto& [mask, text] : {std::pair{2, "Remote Cascade (RCAS)  |de|Fernkaskade  |fr|Cascade déportée  |it|Cascata remota  |es|Cascada remota "},
                                   std::pair{8, "AUTO"}, std::pair{16, "MAN"},
                                   std::pair{32, "Local Override (LO)  |de|Lokale Überlagerung  |fr|Commande de hevauchement locale prioritaire  |it|Comando locale (il comando locale ha priorità sul comando automatico)  |es|Superposición local"},
                                   std::pair{128, "Out of Service (O/S)  |de|Außer Betrieb  |fr|Hors service  |it|Fuori servizio  |es|Fuera de servicio"}}) {
    bits.insert(bits.end(), {"CDDBitEnumerator::putDescription(\"" + std::string(text) + "\")", R"(CDDBitEnumerator::putHelp(""))",
                             R"(CDDBitEnumerator::putMethod(""))", "CDDBitEnumeratorSet::Add(" + std::to_string(mask) + ")"});
  }
  EXPECT_EQ(permitted.calls,
            join({texts(permitted), classReset, {"CDDVariableClass::putClassInfo(14, true)", "CDDVariable::setTypeInfo(5)",
                                                 "CDDType::putSize(1)", "CDDType::putMaxBitEnumIndex(0)", "CDDType::putDefaultValue(int:8)"},
                  bits, read, {"CDDObject::putAttributesAvailable(true)"}}));

  // A string member has only type 7 and size 32 in its type block; the post-edit definition is
  // added with -1, -1 before the list is set with one entry.
  const Request physicalTag = request(item::phys_tag_desc);
  EXPECT_EQ(physicalTag.calls,
            join({texts(physicalTag), classReset, {"CDDVariableClass::putClassInfo(14, true)", "CDDVariable::setTypeInfo(7)", "CDDType::putSize(32)"},
                  read, {"CDDVariable::putHandling(0, true)", "CDDDefinitionList::Add(\"post_edit_phys_tag_desc\", -1, -1)",
                         "CDDVariable::setPostEditActions(1)", "CDDObject::putAttributesAvailable(true)"}}));

  // On the transducer block, the dynamic bit 9 is set before the contained bit 14, and the read
  // handling precedes setTypeInfo.
  const Request transducerAlarm = request(item::trans1_current_state_alarm_sum);
  EXPECT_EQ(transducerAlarm.calls,
            join({texts(transducerAlarm), classReset,
                  {"CDDVariableClass::putClassInfo(9, true)", "CDDVariableClass::putClassInfo(14, true)"}, read,
                  {"CDDVariable::setTypeInfo(5)", "CDDType::putSize(2)", "CDDType::putMaxBitEnumIndex(0)", "CDDType::putDefaultValue(int:0)",
                   R"(CDDBitEnumerator::putDescription("No Alarm  |de|Kein Alarm  |fr|Pas d'alarme  |it|Nessun allarme  |es|No alarma"))",
                   R"(CDDBitEnumerator::putHelp(""))", R"(CDDBitEnumerator::putMethod(""))", "CDDBitEnumeratorSet::Add(0)",
                   R"(CDDBitEnumerator::putDescription("Parameter modification  |de|Parametersatz-Änderung  |fr|Modification du jeu de paramètres  |it|Modifica set di parametri  |es|Modificación de los parámetros"))",
                   R"(CDDBitEnumerator::putHelp(""))", R"(CDDBitEnumerator::putMethod(""))", "CDDBitEnumeratorSet::Add(32768)",
                   "CDDObject::putAttributesAvailable(true)"}}));

  // An unsigned member also puts scaling 1.0, the "%u" display and edit formats, range number -1
  // and the default; here write is granted before the type, after the read block.
  const Request unsignedMember = request(item::trans1_strategy);
  EXPECT_EQ(unsignedMember.calls,
            join({texts(unsignedMember), classReset, {"CDDVariableClass::putClassInfo(14, true)"}, read,
                  {"CDDVariable::putHandling(0, true)", "CDDVariable::setTypeInfo(3)", "CDDType::putSize(2)", "CDDType::putScalingFactor(1.0)",
                   R"(CDDType::putDisplayFormat("%u"))", R"(CDDType::putEditFormat("%u"))", "CDDType::putMaxRangeNo(-1)",
                   "CDDType::putDefaultValue(int:0)", "CDDObject::putAttributesAvailable(true)"}}));
}

// Every member answers the same under every context, asks the host nothing, and leaves nothing alive
// but the object it filled.
TEST_F(StandardParameters, SameForEveryContextAndNothingLeftBehind) {
  // Contexts 0, 11 and -3 must give identical call logs.
  for (const MemberCase& c : kMemberCases) {
    for (const std::string prefix : {"phys_", "trans1_"}) {
      const item::Id id = idOf(prefix + c.suffix);
      // The inner scope destroys all three Requests before the live count is compared, so any
      // object still alive after a request would raise the count above this value.
      const long before = ddrt::liveObjects();
      {
        const Request first = request(id, 0);
        EXPECT_EQ(first.calls, request(id, 11).calls) << g_catalogue[id].name;
        EXPECT_EQ(first.calls, request(id, -3).calls) << g_catalogue[id].name;
      }
      EXPECT_EQ(ddrt::liveObjects(), before) << g_catalogue[id].name;
    }
  }
}

// A row may open with the empty label and the contained class before its steps in the family's order;
// the end state is the row's.
TEST_F(StandardParameters, StepsOfARowInItsOwnOrder) {
  // The family's step order with EmptyLabel and ContainedClass put in front.
  static constexpr blocks::Step kOpening[] = {blocks::Step::EmptyLabel, blocks::Step::ContainedClass, blocks::Step::Label,
                                              blocks::Step::Help, blocks::Step::Class, blocks::Step::Type,
                                              blocks::Step::Handling, blocks::Step::PostEdit};
  // A copy of the physical alarm-sum row; only its step sequence is replaced, so the table entry
  // itself is untouched.
  blocks::StandardParameter row = blocks::kStandardParameters[blocks::Member::current_state_alarm_sum];
  row.steps = kOpening;
  CDDVariable variable(*calc.definitions[item::phys_current_state_alarm_sum]);
  ddrt::CallRecorder recorder;
  {
    const ddrt::ScopedRecorder scope(recorder);
    // The fill function must return the same variable pointer it was given.
    EXPECT_EQ(blocks::answerStandardParameter(calc, 0, &variable, row), &variable);
  }
  const Request plain = request(item::phys_current_state_alarm_sum);
  std::vector<std::string> expected = {R"(CDDVariable::putLabel(""))"};
  // In the plain log, the first four calls are the label and help puts (see texts in CallOrder),
  // so positions 4 to 13 are exactly the ten class-reset calls.
  expected.insert(expected.end(), plain.calls.begin() + 4, plain.calls.begin() + 14);  // the class reset
  expected.push_back("CDDVariableClass::putClassInfo(14, true)");
  expected.insert(expected.end(), plain.calls.begin(), plain.calls.end());
  EXPECT_EQ(recorder.calls, expected);
  EXPECT_EQ(variable.getcClass().word(), plain.variable().getcClass().word());
  EXPECT_EQ(variable.getLabel()->str(), plain.variable().getLabel()->str());
}

TEST_F(StandardParameters, BlockItems) {
  struct Case {
    item::Id block;
    enumDDBlockType type;
  };
  // Both block items must give the same four calls under context 5, differing only in the block
  // type passed to putType.
  for (const Case& c : {Case{item::physical_block, DDBlockPhysical}, Case{item::transducer_block_1, DDBlockTransducer}}) {
    const Request r = request(c.block, 5);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"CDDBlock::putType(" + std::to_string(c.type) + ")", "CDDBlock::putNumber(1)",
                                                  "CDDBlock::putBlockKind(0)", "CDDObject::putAttributesAvailable(true)"}))
        << g_catalogue[c.block].name;
    // A reference dynamic_cast throws if the object is not a CDDBlock, which fails the test.
    const auto& block = dynamic_cast<const CDDBlock&>(*r.object);
    EXPECT_EQ(block.getType(), c.type);
    EXPECT_EQ(block.getNumber(), 1);
    EXPECT_EQ(block.getBlockKind(), DDBlockKind0);
  }
}

}  // namespace
