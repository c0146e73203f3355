// Attributes of the method items: class, label, access, help, validity and availability.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/catalogue.h"
#include "tests/method_test_support.h"

namespace {

using methodtest::kContext;
using methodtest::MethodTest;

// Builds a fresh CDDMethod from the item's definition and records only the calls made while its
// attributes are calculated.
class MethodAttributes : public MethodTest {
 protected:
  std::unique_ptr<CDDMethod> describe(item::Id method) {
    std::unique_ptr<CDDMethod> object(new CDDMethod(*calc.definitions[method]));
    recorder.clear();
    // The scope ends at return, so recording stops before the caller's getters run.
    // CalculateAttributes05 must hand back the very object it was given.
    const ddrt::ScopedRecorder scope(recorder);
    EXPECT_EQ(calc.CalculateAttributes05(kContext, object.get()), object.get());
    return object;
  }
};

struct AttributeCase {
  item::Id method;
  enumDDAccessType access;
  // The one class bit expected; the class word must equal 1 << bit.
  int bit;
  const char* label;
};

// Samples of the table, among them the twins that share a label and the odd ones out.
const AttributeCase kCases[] = {
    {item::pre_edit_CommErrorSetting, DDAccessOffline, 14, "pre_edit_CommErrorSetting"},
    {item::std_LoadRevisionCounters, DDAccessOffline, 2, "std_LoadRevisionCounters"},
    {item::method_check_func1_AI_alarm_hys, DDAccessOffline, 2, ""},
    {item::method_check_func1_AI_alarm_hys_online, DDAccessOnline, 2, ""},
    {item::method_set_status_limit_1, DDAccessOnline, 2, ""},
    {item::method_set_status_limit_1_offline, DDAccessOffline, 2, ""},
    {item::ReadFromDevicePostReadActions, DDAccessOnline, 14, "downloadVariablesPreReadActions"},
    {item::ReadFromDevicePreReadActions, DDAccessOnline, 14, "downloadVariablesPreReadActions"},
    {item::abort_WriteTableToDevice_StdLin, DDAccessOnline, 14, "WriteTableToDevice_00"},
    {item::set_unit_to_bus_offline_post_edit, DDAccessOffline, 14, "Set unit to bus  |de|Setze Einheit"},
    {item::set_unit_to_bus_online_post_edit, DDAccessOffline, 14, "Set unit to bus  |de|Setze Einheit"},
    {item::PostReadId_phys_software_rev_online, DDAccessOnline, 14, "PostReadId_phys_software_rev"},
    {item::std_Update, DDAccessOnline, 14,
     "&Update\tF5  |de|A&ktualisieren\tF5  |fr|A&ctualiser\tF5  |it|&Aggiorna\tF5  |es|A&ctualizar\tF5"},
    {item::post_edit_phys_tag_desc, DDAccessOffline, 14, ""},
    {item::set_isOnline, DDAccessOnline, 14, "set_isOnline"},
};

TEST_F(MethodAttributes, ClassLabelAccessValidity) {
  for (const AttributeCase& c : kCases) {
    const auto method = describe(c.method);
    EXPECT_EQ(method->getLabel(), CStrPP(c.label)) << name(c.method);
    EXPECT_EQ(method->getAccess(), c.access) << name(c.method);
    // Comparing the whole word, not one bit, shows that no other class bit is left set.
    EXPECT_EQ(method->getcClass().word(), 1U << c.bit) << name(c.method);
    EXPECT_EQ(method->getValidity(), true) << name(c.method);
    EXPECT_TRUE(method->getAttributesAvailable());
    EXPECT_FALSE(method->getHelp().has_value()) << name(c.method);
    // The label is put once, the class cleared before its bit, validity and availability last.
    EXPECT_EQ(recorder.count("CDDMethod::putLabel"), 1U);
    const auto& calls = recorder.calls;
    // At least 14 calls, so that indices 9 and 10 and the last two exist. Bit 12 is cleared at
    // call 9 before the case's own bit is set at call 10.
    ASSERT_GE(calls.size(), 14U);
    EXPECT_EQ(calls[9], "CDDMethodClass::putClassInfo(12, false)");
    EXPECT_EQ(calls[10], "CDDMethodClass::putClassInfo(" + std::to_string(c.bit) + ", true)");
    EXPECT_EQ(calls[calls.size() - 2], "CDDMethod::putValidity(true)");
    EXPECT_EQ(calls.back(), "CDDObject::putAttributesAvailable(true)");
  }
}

// Across all 55: 33 online and 22 offline, 5 with class bit 2, 19 empty labels, help on method_set only.
TEST_F(MethodAttributes, CountsOverAllMethods) {
  int online = 0, offline = 0, bit2 = 0, emptyLabels = 0, helps = 0, methods = 0;
  for (int id = 1; id <= kItemCount; ++id) {
    if (g_catalogue[id].kind != DDKindMethod) continue;
    ++methods;
    const auto method = describe(static_cast<item::Id>(id));
    online += method->getAccess() == DDAccessOnline ? 1 : 0;
    offline += method->getAccess() == DDAccessOffline ? 1 : 0;
    bit2 += method->getcClass().getClassInfo(2) ? 1 : 0;
    emptyLabels += method->getLabel()->IsEmpty() ? 1 : 0;
    helps += method->getHelp().has_value() ? 1 : 0;
    // Every method has exactly one of bits 2 and 14, never both and never neither.
    EXPECT_TRUE(method->getcClass().getClassInfo(2) != method->getcClass().getClassInfo(14)) << id;
  }
  // 33 online plus 22 offline make all 55, so every method has one of the two access types.
  EXPECT_EQ(methods, 55);
  EXPECT_EQ(online, 33);
  EXPECT_EQ(offline, 22);
  EXPECT_EQ(bit2, 5);
  EXPECT_EQ(emptyLabels, 19);
  EXPECT_EQ(helps, 1);
  // method_set is the only method with help, and this is its text.
  EXPECT_EQ(describe(item::method_set)->getHelp(),
            CStrPP("Transfer: Transfers the inputs to the field device  |de|Übertragen: Überträgt Eingaben zum "
                   "Feldgerät.  |fr|Transférer : transfère les entrées à l'appareil de terrain.  |it|Trasferisci: "
                   "Trasferisce dati all'apparecchio di campo.  |es|Transferir: transfiere entradas al aparato de "
                   "campo."));
}

// The validity put is the answer of the method validity rule for the same context and object.
TEST_F(MethodAttributes, ValidityIsTheRuleAnswer) {
  // 7 tries an online value that is neither 0 nor 1.
  for (const int online : {0, 1, 7}) {
    host.setValue(kContext, "isOnline", online);
    const auto method = describe(item::post_edit_phys_tag_desc);
    // A fresh object, untouched by describe, is put to the validity rule with the same context;
    // its answer must be what describe stored.
    CDDMethod fresh(*calc.definitions[item::post_edit_phys_tag_desc]);
    EXPECT_EQ(method->getValidity(), calc.CalculateMethodValidity(kContext, &fresh)) << online;
  }
}

}  // namespace
