// The attribute-calculation object: tables, lifecycle, attribute requests and data categories.
#include <gtest/gtest.h>

#include <memory>

#include "frame/attr_calc.h"
#include "frame/exports.h"
#include "frame/item_ids.h"
#include "tests/attribute_operations.h"
#include "tests/fake_host.h"

namespace {

using testoperations::AttributeOperation;
using testoperations::kAttributeOperations;


// Initialize stores the host and fills the calculators slots 1 to kItemCount, leaving slot 0 null.
// A second Initialize must leave every slot's pointer as it was. Terminate clears only the host,
// so the table and IsReady outlive it.
TEST(AttrCalc, TablesAfterInitialize) {
  testhost::FakeHost host;
  CAttrCalc calc;
  EXPECT_TRUE(calc.IsReady());
  EXPECT_EQ(calc.hostContext, nullptr);
  for (auto* calculator : calc.calculators) EXPECT_EQ(calculator, nullptr);

  calc.Initialize(&host);
  EXPECT_EQ(calc.hostContext, &host);
  EXPECT_EQ(calc.calculators[0], nullptr);
  // Sized like the table so that first[id] stays in range for every id up to kItemCount; slot 0 is
  // never set and never read.
  CAttrCalc::Calculator first[kItemTableSize];
  for (int id = 1; id <= kItemCount; ++id) {
    EXPECT_NE(calc.calculators[id], nullptr) << id;
    first[id] = calc.calculators[id];
  }
  // Repeating Initialize with the same host must not rebuild or move any callback.
  calc.Initialize(&host);
  for (int id = 1; id <= kItemCount; ++id) EXPECT_EQ(calc.calculators[id], first[id]) << id;

  calc.Terminate();
  EXPECT_EQ(calc.hostContext, nullptr);
  EXPECT_TRUE(calc.IsReady());
  EXPECT_NE(calc.calculators[1], nullptr);
}

// Identifiers that no catalogue item carries come back unchanged from every attribute operation,
// without a callback or a host call; so does an object whose class is not its item's kind.
TEST(AttrCalc, ForeignObjectsComeBackUnchanged) {
  testhost::FakeHost host;
  CAttrCalc calc;
  calc.Initialize(&host);
  struct Case {
    std::int32_t id;
    enumDDObjectKind kind;
  };
  // -2147483647 - 1 keeps the minimum as an int: 2147483648 does not fit an int, so the literal
  // -2147483648 would take a wider type. 1263 is one past the last of the data-category slots 0 to
  // 1262.
  for (const Case& c : {Case{-1, DDKindVariable}, Case{-2147483647 - 1, DDKindMenu}, Case{0, DDKindVariable},
                        Case{1263, DDKindVariable}, Case{2147483647, DDKindMethod}, Case{1, DDKindMenu}}) {
    const std::unique_ptr<CDDObject> object(createObjectOfKind(CDDDefinition(c.id, "x", c.kind)));
    ddrt::CallRecorder recorder;
    const ddrt::ScopedRecorder scope(recorder);
    // Each of the eighteen member pointers is called on this object with context 7 and must return
    // the object it was given.
    for (AttributeOperation op : kAttributeOperations) {
      EXPECT_EQ((calc.*op)(7, object.get()), object.get()) << c.id;
    }
    // gtest evaluates the streamed message only when the check fails, so front() is reached only
    // when calls is not empty.
    EXPECT_TRUE(recorder.calls.empty()) << c.id << ": " << recorder.calls.front();
    EXPECT_FALSE(object->getAttributesAvailable());
  }
}

// A host's own subclass of the item's kind's class is an object of that kind: the module fills it.
TEST(AttrCalc, SubclassesOfTheKindsClassAreFilled) {
  struct HostVariable : CDDVariable {
    using CDDVariable::CDDVariable;
  };
  testhost::FakeHost host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  HostVariable object(CDDDefinition(item::isOnline, "isOnline", DDKindVariable));
  CDDVariable plain(CDDDefinition(item::isOnline, "isOnline", DDKindVariable));
  // Both calls return their argument. The checks below then require the subclass to end up with
  // the plain CDDVariable's label and type, so a class derived from the kind's class passes the
  // module's kind test.
  EXPECT_EQ(calc.CalculateAttributes05(0, &object), &object);
  EXPECT_EQ(calc.CalculateAttributes05(0, &plain), &plain);
  ASSERT_TRUE(plain.getLabel().has_value());
  EXPECT_EQ(object.getLabel(), plain.getLabel());
  ASSERT_NE(object.getTypeInfo(), nullptr);
  EXPECT_EQ(object.getTypeInfo()->getType(), plain.getTypeInfo()->getType());
}

// count is 1263, one slot per identifier 0 to 1262. Slot 557, the isOnline item, holds 4. Slots
// 1241 to 1260 and 1262 hold 3. Every other slot holds 0, including 1261, named
// _VNTGSD_channel_module_setup.
TEST(AttrCalc, DataCategories) {
  const std::uint16_t* table = nullptr;
  int count = 0;
  GetAttributeCalcDataCategory(&table, &count);
  ASSERT_EQ(count, 1263);
  // The pointer handed out must be the global table itself, not a copy.
  ASSERT_EQ(table, &g_dataCategories[0]);
  for (int id = 0; id < count; ++id) {
    std::uint16_t expected = 0;
    if (id == 557) expected = 4;
    if ((id >= 1241 && id <= 1260) || id == 1262) expected = 3;
    EXPECT_EQ(table[id], expected) << id;
  }
  EXPECT_STREQ(g_catalogue[557].name, "isOnline");
  EXPECT_STREQ(g_catalogue[1261].name, "_VNTGSD_channel_module_setup");
}

TEST(AttrCalc, EachObjectIsIndependent) {
  testhost::FakeHost host;
  // Each call creates a new object owned by the caller. Initializing and registering a must leave
  // b without a host and without definitions, so the two share no state.
  const std::unique_ptr<CAttrCalcBase> a(GetAttributeCalculation());
  const std::unique_ptr<CAttrCalcBase> b(GetAttributeCalculation());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a, b);
  a->Initialize(&host);
  a->RegisterDictionary();
  const auto& ca = static_cast<CAttrCalc&>(*a);
  const auto& cb = static_cast<CAttrCalc&>(*b);
  EXPECT_EQ(cb.hostContext, nullptr);
  EXPECT_NE(ca.definitions[1], nullptr);
  EXPECT_EQ(cb.definitions[1], nullptr);
}

TEST(AttrCalc, DestructorDeletesEachDefinitionOnce) {
  // liveObjects is a process-wide count, so the test compares differences. An object that is never
  // initialized must free exactly what it made. After registration, the object alone accounts for
  // 1262 live objects, and its destructor must bring the count back to the host-only baseline.
  const long before = ddrt::liveObjects();
  {
    CAttrCalc never;
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
  testhost::FakeHost host;
  const long withHost = ddrt::liveObjects();
  {
    CAttrCalc calc;
    calc.Initialize(&host);
    calc.RegisterDictionary();
    // Drops what the host kept from registration, so the difference below counts only objects the
    // calc still holds.
    host.added.clear();
    EXPECT_EQ(ddrt::liveObjects() - withHost, 1262);  // the definitions only
  }
  EXPECT_EQ(ddrt::liveObjects(), withHost);
}

TEST(AttrCalc, ResetsClearTheTenServiceBits) {
  CDDVariable variable(CDDDefinition(1, "v", DDKindVariable));
  // All nineteen bits, 0 to 18, are set before the recorder opens, so only the reset calls are
  // captured.
  for (int bit = 0; bit <= 18; ++bit) variable.getClass()->putClassInfo(static_cast<enumDDVariableClassType>(bit), true);
  ddrt::CallRecorder recorder;
  {
    const ddrt::ScopedRecorder scope(recorder);
    CAttrCalc::ResetVariableClass(variable.getClass());
    CAttrCalc::ResetVariableHandling(&variable);
  }
  // ResetVariableClass clears ten bits in this fixed order. ResetVariableHandling then clears read
  // (0) and then write (1).
  const std::vector<std::string> expected = {
      "CDDVariableClass::putClassInfo(2, false)",  "CDDVariableClass::putClassInfo(15, false)",
      "CDDVariableClass::putClassInfo(14, false)", "CDDVariableClass::putClassInfo(9, false)",
      "CDDVariableClass::putClassInfo(10, false)", "CDDVariableClass::putClassInfo(11, false)",
      "CDDVariableClass::putClassInfo(16, false)", "CDDVariableClass::putClassInfo(13, false)",
      "CDDVariableClass::putClassInfo(18, false)", "CDDVariableClass::putClassInfo(12, false)",
      "CDDVariable::putHandling(0, false)",        "CDDVariable::putHandling(1, false)",
  };
  EXPECT_EQ(recorder.calls, expected);
  // Bits 0, 1, 3 to 8 and 17 stay set.
  EXPECT_EQ(variable.getcClass().word(), 0x3U | 0x1F8U | (1U << 17));
  EXPECT_EQ(variable.getHandling(DDHandlingRead), false);
  EXPECT_EQ(variable.getHandling(DDHandlingWrite), false);

  // ResetMethodClass starts from the same nineteen set bits and must leave the same word, so it
  // clears the same ten bits. 0x7FFFF less bits 2, 9 to 16 and 18 gives 0x201FB.
  CDDMethod method(CDDDefinition(40, "m", DDKindMethod));
  for (int bit = 0; bit <= 18; ++bit) method.getClass()->putClassInfo(static_cast<enumDDVariableClassType>(bit), true);
  CAttrCalc::ResetMethodClass(method.getClass());
  EXPECT_EQ(method.getcClass().word(), variable.getcClass().word());
}

}  // namespace
