// The variables the linearisation tool works with: transfer status and progress, the customer-unit
// copies, the table description, the tool identity and the table-modified variables.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/items/identification/expected_variable.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

class InterfaceVariables : public ::testing::Test, public ItemFixture {};

// Returns 0 through last inclusive. upTo(21) has 22 values, one for each StatusCallback_StdLin
// text, and upTo(4) has five, one for each tank.
std::vector<std::int32_t> upTo(std::int32_t last) {
  std::vector<std::int32_t> values;
  for (std::int32_t v = 0; v <= last; ++v) values.push_back(v);
  return values;
}

// The variables of fixed attributes that the shared row check covers; every one is module-local.
TEST_F(InterfaceVariables, ConstantVariables) {
  // Each row is checked by expectVariable. The enumerated rows list their values;
  // DifferentialUnitMap gives two, 45 then 44, for its two texts. RuxChannelID_StdLin's label
  // holds several languages separated by '|' and language tags.
  const ExpectedVariable rows[] = {
      {item::StatusCallback_StdLin, "Status Callback", {}, 12, DDTypeEnumerated, 1, {}, {}, 21, upTo(21), Handling::None},
      {item::ProgressCallback_StdLin, "Progress Callback", {}, 12, DDTypeInteger, 1, "%d", {}, {}, {}, Handling::None},
      {item::RuxDeviceType, "ARDIMO M", {}, 12, DDTypeUnsigned, 1, "%u", {}, {}, {}, Handling::None},
      {item::RuxDeviceVersion, "01.02.04", {}, 12, DDTypeUnsigned, 1, "%u", {}, {}, {}, Handling::None},
      {item::RuxDeviceNameShort, "QZW 4x", {}, 12, DDTypeUnsigned, 1, "%u", {}, {}, {}, Handling::None},
      {item::RuxDeviceNameLong, "Ardimo M", {}, 12, DDTypeUnsigned, 1, "%u", {}, {}, {}, Handling::None},
      {item::LinTable, " ", {}, 12, DDTypeUnsigned, 1, "%u", {}, {}, {}, Handling::None},
      {item::RuxChannelID_StdLin,
       "Linearization Table|de|Linearisierungstabelle|it|Tabelle di linearizzazione|fr|Table de linéarisation|es|Tabla de "
       "linearización",
       {}, 12, DDTypeUnsigned, 1, "%u", {}, {}, {}, Handling::None},
      {item::parLocalTableModified, "Trigger table modified", {}, 12, DDTypeInteger, 2, "%d", CDDCommonVariant(0), {}, {},
       Handling::ReadWrite, true},
      {item::StatusControl_00, "Status Control", {}, 12, DDTypeInteger, 1, "%d", {}, {}, {}, Handling::None},
      {item::LinFeatures_00, {}, {}, 12, DDTypeInteger, 2, "%d", {}, {}, {}, Handling::None},
      {item::LinTankList_StdLin, {}, {}, 12, DDTypeEnumerated, 1, {}, {}, 4, upTo(4), Handling::None},
      {item::DifferentialUnitMap, {}, {}, 12, DDTypeEnumerated, 1, {}, {}, 45, {45, 44}, Handling::None},
  };
  for (const ExpectedVariable& row : rows) expectVariable(*this, row);
  // The counter's default comes last, after the range.
  const Request counter = request(item::parLocalTableModified);
  // The default is the call just before the last, so it follows every range call. The index
  // assumes the request made at least two calls.
  EXPECT_EQ(counter.calls[counter.calls.size() - 2], "CDDType::putDefaultValue(int:0)");
}

TEST_F(InterfaceVariables, EnumeratorTexts) {
  // Texts are listed in the order the enumerator set holds them; both display-type items share one
  // list.
  const std::vector<std::pair<item::Id, std::vector<std::string>>> cases = {
      {item::StatusCallback_StdLin,
       {"IDLE", "UPLOAD_STARTED", "UPLOAD_ENDED", "UPLOAD_CANCELED", "DOWNLOAD_STARTED", "DOWNLOAD_ENDED",
        "DOWNLOAD_CANCELED", "ENTRY_READ_TABLE", "EXIT_READ_TABLE", "ENTRY_WRITE_TABLE", "EXIT_WRITE_TABLE",
        "ENTRY_PRE_UPLOAD", "EXIT_PRE_UPLOAD", "ENTRY_POST_UPLOAD", "EXIT_POST_UPLOAD", "ENTRY_PRE_DOWNLOAD",
        "EXIT_PRE_DOWNLOAD", "ENTRY_POST_DOWNLOAD", "EXIT_POST_DOWNLOAD", "PRE_ACTIVATE", "POST_ACTIVATE", "INVALID"}},
      {item::LinTankList_StdLin,
       {"StandardCircularModules", "StandardCylinder", "StandardCylinder90", "StandardRectangularModules", "StandardSphere"}},
      {item::TableDisplayType_StdLin, {"Undefined", "Standard", "DipTable"}},
      {item::TableDisplayType, {"Undefined", "Standard", "DipTable"}},
      {item::DeviceKind, {"Undefined", "Level", "Pressure"}},
      {item::DifferentialUnitMap, {"mm", "inch"}},
  };
  for (const auto& [id, texts] : cases) {
    std::vector<std::string> got;
    const Request r = request(id);
    // Collects the descriptions in set order, so the comparison checks order as well as content.
    for (const CDDEnumerator& enumerator : r.type().getcEnumeratorSet().items()) {
      got.push_back(enumerator.getDescription()->str());
    }
    EXPECT_EQ(got, texts) << g_catalogue[id].name;
  }
}

// The display type twins answer alike, and with the device kind put their default "1" after the
// enumerators, with the largest value as the maximum enumerator index.
TEST_F(InterfaceVariables, DefaultAfterTheEnumerators) {
  const Request twin = request(item::TableDisplayType_StdLin);
  // The twin is requested with the extra argument 9 and must still give exactly the same call
  // list.
  EXPECT_EQ(twin.calls, request(item::TableDisplayType, 9).calls);
  for (const item::Id id : {item::TableDisplayType_StdLin, item::DeviceKind}) {
    const Request r = request(id);
    EXPECT_EQ(r.calls[r.calls.size() - 2], "CDDType::putDefaultValue(int:1)") << g_catalogue[id].name;
    EXPECT_EQ(r.type().getMaxEnumIndex(), 2) << g_catalogue[id].name;
    // Only the empty label is put, no handling is put and the host is never asked, so these items
    // cannot depend on an unlock code.
    EXPECT_EQ(r.matching("CDDVariable::putLabel"), (std::vector<std::string>{R"(CDDVariable::putLabel(""))"}));
    EXPECT_TRUE(r.matching("CDDVariable::putHandling").empty());
    EXPECT_TRUE(r.matching("Host").empty());
  }
}

// The column types: writable under U1, U2 or U3, each code fetched anew until one matches; the
// handling after the whole type block; range -99999.9 .. 99999.9, maximum first; "5.3f".
TEST_F(InterfaceVariables, ColumnTypes) {
  const std::vector<std::pair<item::Id, std::string>> columns = {
      {item::LinTypeX_StdLin, "|en|input level|de|Eingabe Füllst.|fr|entrée niveau|it|Dato livello|es|introducir nivel"},
      {item::LinTypeY_StdLin, "|en|input volume|de|Eingabe Volumen|fr|entrée volume|it|Dato volume|es|introducir vol."}};
  struct Case {
    int code;
    bool writable;
    int fetches;
  };
  for (const auto& [id, label] : columns) {
    // Code 0 is one more unmatched code; like U4 to U6, it costs three fetches.
    for (const Case c : {Case{U1, true, 1}, Case{U2, true, 2}, Case{U3, true, 3}, Case{U4, false, 3}, Case{U5, false, 3},
                         Case{U6, false, 3}, Case{0, false, 3}}) {
      SCOPED_TRACE(g_catalogue[id].name + std::string(" under ") + std::to_string(c.code));
      set(item::parOperationCode, CDDCommonVariant(static_cast<unsigned>(c.code)));
      const Request r = request(id);
      EXPECT_EQ(r.variable().getLabel()->str(), label);
      EXPECT_EQ(r.fetches(), times(c.fetches, "parOperationCode"));
      // Handling is first reset to false for write (0) and read (1). Write is granted only when a
      // code matched, and read is granted last in every case.
      std::vector<std::string> handling = {"CDDVariable::putHandling(0, false)", "CDDVariable::putHandling(1, false)"};
      if (c.writable) handling.push_back("CDDVariable::putHandling(0, true)");
      handling.push_back("CDDVariable::putHandling(1, true)");
      EXPECT_EQ(r.matching("CDDVariable::putHandling"), handling);
      // Handling comes after the minimum, the later of the two range calls, as the check at the
      // end of this loop confirms.
      EXPECT_GT(position(r.calls, "CDDVariable::putHandling"), position(r.calls, "CDDType::putMinValues"));
      // The read grant is the call before the last, so nothing but the final call follows the
      // handling.
      EXPECT_EQ(r.calls[r.calls.size() - 2], handling.back());
      const CDDType& type = r.type();
      EXPECT_EQ(type.getDisplayFormat(), CStrPP("5.3f"));
      EXPECT_EQ(type.getEditFormat(), CStrPP("5.3f"));
      // A single range at index 0 holds doubles, and 99999.9 and -99999.9 must compare exactly.
      EXPECT_EQ(type.getMaxRangeNo(), 0);
      EXPECT_EQ(type.getMaxValues().at(0).getKind(), DDVariantKind::Double);
      EXPECT_EQ(type.getMinValues().at(0).getKind(), DDVariantKind::Double);
      EXPECT_EQ(type.getMaxValues().at(0).getDouble(), 99999.9);
      EXPECT_EQ(type.getMinValues().at(0).getDouble(), -99999.9);
      EXPECT_LT(position(r.calls, "CDDType::putMaxValues"), position(r.calls, "CDDType::putMinValues"));
      // Only bit 12 is set in the class word.
      EXPECT_EQ(r.variable().getcClass().word(), 1U << 12);
    }
  }
}

// The buffer follows the device's customer unit: writable with U1, U2 or U3 in a customer-unit mode
// (0 or 2), the mode fetched only once a code has matched. The interface's copy is always writable
// and asks for nothing.
TEST_F(InterfaceVariables, CustomerUnitCopies) {
  // codeFetches and modeFetches count parOperationCode and then parLevelUllageMode fetches, in
  // that order.
  struct Case {
    int code;
    int mode;
    bool writable;
    int codeFetches;
    int modeFetches;
  };
  // U1 in mode 0 costs one code fetch and one mode fetch and opens writing. U2 in mode 2 costs two
  // of each. U1 in mode 3 compares the mode twice and stays closed. U4 to U6 and 0 fail all three
  // comparisons, so the mode is never fetched.
  const Case cases[] = {{U1, 0, true, 1, 1},  {U2, 2, true, 2, 2},  {U3, 0, true, 3, 1},  {U2, 1, false, 2, 2},
                        {U1, 3, false, 1, 2}, {U4, 0, false, 3, 0}, {U5, 2, false, 3, 0}, {U6, 0, false, 3, 0},
                        {0, 2, false, 3, 0}};
  const std::string label = "customer unit|de|Kundeneinheit|fr|Unite utilisat.|es|Kundeneinheit|it|Unità di misura|nl|klanteenheid";
  // Both copies first reset write (0) and read (1) to false.
  const std::vector<std::string> reset = {"CDDVariable::putHandling(0, false)", "CDDVariable::putHandling(1, false)"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " in mode " + std::to_string(c.mode));
    set(item::parOperationCode, CDDCommonVariant(static_cast<unsigned>(c.code)));
    set(item::parLevelUllageMode, c.mode);
    const Request buffer = request(item::parCustomerUnit_BUFFER);
    EXPECT_EQ(buffer.fetches(), times(c.codeFetches, "parOperationCode") + times(c.modeFetches, "parLevelUllageMode"));
    EXPECT_EQ(buffer.matching("CDDVariable::putHandling"),
              (reset + (c.writable ? std::vector<std::string>{"CDDVariable::putHandling(0, true)", "CDDVariable::putHandling(1, true)"}
                                   : std::vector<std::string>{"CDDVariable::putHandling(1, true)"})));
    const Request local = request(item::parLocalCustomerUnit_StdLin);
    EXPECT_TRUE(local.matching("Host").empty());
    // The local copy grants read before write, the reverse of the buffer's order. It asks the host
    // nothing, so its access is the same in every case.
    EXPECT_EQ(local.matching("CDDVariable::putHandling"),
              (reset + std::vector<std::string>{"CDDVariable::putHandling(1, true)", "CDDVariable::putHandling(0, true)"}));
  }

  // Apart from class, handling and post-edit action, both copies are the device's customer unit.
  const Request device = request(item::parCustomerUnit);
  for (const auto& [id, postEdit] : {std::pair{item::parCustomerUnit_BUFFER, "m_CustomerUnit_CopyLocalToDevice"},
                                     std::pair{item::parLocalCustomerUnit_StdLin, "m_CopyLocalToDevice_CustomerUnit"}}) {
    SCOPED_TRACE(g_catalogue[id].name);
    const Request r = request(id);
    EXPECT_EQ(r.matching("CDDVariable::putLabel"),
              (std::vector<std::string>{R"(CDDVariable::putLabel(""))", "CDDVariable::putLabel(\"" + label + "\")"}));
    // Label, type and enumerator calls must equal those of the device's own parCustomerUnit, so a
    // change there has to reach both copies.
    EXPECT_EQ(r.matching("CDDVariable::putLabel"), device.matching("CDDVariable::putLabel"));
    EXPECT_EQ(r.variable().getcClass().word(), 1U << 12);
    EXPECT_EQ(r.matching("CDDType::"), device.matching("CDDType::"));
    EXPECT_EQ(r.matching("CDDEnumerator"), device.matching("CDDEnumerator"));
    // There are 32 enumerators, from 1342 ("%") to 1997 (" "). The default int:1342 is the first
    // enumerator's value, and the maximum enum index stays 0.
    const auto& enumerators = r.type().getcEnumeratorSet().items();
    ASSERT_EQ(enumerators.size(), 32U);
    EXPECT_EQ(*enumerators.front().getValue(), 1342);
    EXPECT_EQ(enumerators.front().getDescription()->str(), "%");
    EXPECT_EQ(*enumerators.back().getValue(), 1997);
    EXPECT_EQ(enumerators.back().getDescription()->str(), " ");
    EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:1342");
    EXPECT_EQ(r.type().getMaxEnumIndex(), 0);
    // Each copy's post-edit list starts with its own action and ends with
    // m_CustomerUnit_CopyLocalToDevice, so the buffer lists that name twice.
    EXPECT_EQ(r.matching("CDDDefinitionList::Add"),
              (std::vector<std::string>{"CDDDefinitionList::Add(\"" + std::string(postEdit) + "\", -1, -1)",
                                        "CDDDefinitionList::Add(\"m_CustomerUnit_CopyLocalToDevice\", -1, -1)"}));
    // Post-edit actions are set before post-read actions.
    EXPECT_LT(position(r.calls, "CDDVariable::setPostEditActions"), position(r.calls, "CDDVariable::setPostReadActions"));
  }
}

}  // namespace
