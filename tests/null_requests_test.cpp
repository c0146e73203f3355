// Requests a host can make with a null object, without a host context, before the catalogue is
// registered, or outside the attribute-calculation object's initialised life: each is answered as an unknown identifier is
// (the object comes back unchanged, nothing is valid, a method run gives -1), and none reaches the
// runtime or the host. And a host's null answer to a request of the module's own.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/attr_calc.h"
#include "frame/catalogue.h"
#include "frame/exports.h"
#include "frame/item_ids.h"
#include "tests/attribute_operations.h"
#include "tests/fake_host.h"

namespace {

using testoperations::AttributeOperation;
using testoperations::kAttributeOperations;
using ValidityOperation = bool (CAttrCalcBase::*)(int, CDDObject*);


const ValidityOperation kValidityOperations[] = {
    &CAttrCalcBase::CalculateVariableValidity, &CAttrCalcBase::CalculateMethodValidity,
    &CAttrCalcBase::CalculateMenuValidity};

enum class Life { Live, NeverInitialised, InitialisedWithoutHost, NotRegistered, Terminated };

// An attribute-calculation object from the module's export, brought to the given point of its life.
std::unique_ptr<CAttrCalcBase> objectIn(Life life, testhost::FakeHost& host) {
  std::unique_ptr<CAttrCalcBase> calc(GetAttributeCalculation());
  switch (life) {
    case Life::Live:
      calc->Initialize(&host);
      calc->RegisterDictionary();
      break;
    case Life::NeverInitialised: break;
    case Life::InitialisedWithoutHost: calc->Initialize(nullptr); break;
    case Life::NotRegistered: calc->Initialize(&host); break;
    case Life::Terminated:
      calc->Initialize(&host);
      calc->RegisterDictionary();
      calc->Terminate();
      break;
  }
  return calc;
}

// One object of every catalogue item's kind, carrying the item's identifier.
std::vector<std::unique_ptr<CDDObject>> catalogueObjects() {
  std::vector<std::unique_ptr<CDDObject>> objects;
  for (int id = 1; id <= kItemCount; ++id) {
    objects.emplace_back(createObjectOfKind(CDDDefinition(id, g_catalogue[id].name, g_catalogue[id].kind)));
  }
  return objects;
}

TEST(RequestsWithoutObjectOrHost, AreAnsweredAsAnUnknownIdentifier) {
  struct Case {
    const char* what;
    Life life;
    bool nullObject;  // else every catalogue item's object
  };
  const Case cases[] = {
      {"null object", Life::Live, true},
      {"null object before Initialize", Life::NeverInitialised, true},
      {"before Initialize", Life::NeverInitialised, false},
      {"after Initialize without a host context", Life::InitialisedWithoutHost, false},
      {"null object without a host context", Life::InitialisedWithoutHost, true},
      {"after Initialize, before the catalogue is registered", Life::NotRegistered, false},
      {"after Terminate", Life::Terminated, false},
  };
  const std::vector<std::unique_ptr<CDDObject>> items = catalogueObjects();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testhost::FakeHost host;
    const std::unique_ptr<CAttrCalcBase> calc = objectIn(c.life, host);
    host.added.clear();
    std::vector<CDDObject*> objects;
    if (c.nullObject) {
      objects.push_back(nullptr);
    } else {
      for (const auto& item : items) objects.push_back(item.get());
    }
    ddrt::CallRecorder recorder;
    {
      const ddrt::ScopedRecorder scope(recorder);
      if (c.life != Life::Live && c.life != Life::NotRegistered) calc->RegisterDictionary();
      for (CDDObject* object : objects) {
        for (AttributeOperation operation : kAttributeOperations) EXPECT_EQ((calc.get()->*operation)(2, object), object);
        for (ValidityOperation operation : kValidityOperations) EXPECT_FALSE((calc.get()->*operation)(2, object));
        EXPECT_EQ(calc->ExecuteMethod(2, object, 0, false), -1);
        EXPECT_EQ(calc->ExecuteMethod(2, object, 1, true), -1);
      }
      calc->Terminate();
      calc->Terminate();
    }
    EXPECT_TRUE(recorder.calls.empty()) << recorder.calls.front();
    EXPECT_TRUE(host.added.empty());
    EXPECT_TRUE(host.reports.empty());
  }
}

// A host whose getBlock answers null gets a block-addressed command answered as not available: it
// comes back without its block, index, operation or transactions. Answered with the block item's
// object, the command holds that block, its type, number and block kind, and its address.
TEST(NullAnswersOfTheHost, GetBlockLeavesTheCommandNotAvailable) {
  for (const bool answersNull : {false, true}) {
    SCOPED_TRACE(answersNull ? "getBlock answers null" : "getBlock answers the block");
    testhost::FakeHost host;
    const std::unique_ptr<CAttrCalcBase> calc = objectIn(Life::Live, host);
    host.useAttributeCalculation(calc.get());
    if (answersNull) host.missing.insert("id_physical_block");
    const CDDDefinition definition(item::read_id_phys_blk, g_catalogue[item::read_id_phys_blk].name, DDKindCommand);
    const long before = ddrt::liveObjects();
    for (AttributeOperation operation : kAttributeOperations) {
      CDDCommand command(definition);
      EXPECT_EQ((calc.get()->*operation)(0, &command), &command);
      const CDDBlock* block = command.getBlock();
      if (answersNull) {
        EXPECT_EQ(block, nullptr);
        EXPECT_EQ(command.getIndex(), nullptr);
        EXPECT_FALSE(command.getOperation().has_value());
        EXPECT_EQ(command.getTransactionSet(), nullptr);
        EXPECT_FALSE(command.getAttributesAvailable());
        continue;
      }
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(block->getcDefinition()->name(), CStrPP("id_physical_block"));
      EXPECT_EQ(block->getType(), DDBlockPhysical);
      EXPECT_EQ(block->getNumber(), 1);
      EXPECT_EQ(block->getBlockKind(), DDBlockKind0);
      ASSERT_NE(command.getIndex(), nullptr);
      EXPECT_EQ(command.getIndex()->getIndex(), 0);
      EXPECT_EQ(command.getOperation(), DDOperationRead);
      EXPECT_NE(command.getTransactionSet(), nullptr);
      EXPECT_TRUE(command.getAttributesAvailable());
    }
    EXPECT_EQ(ddrt::liveObjects(), before);
    host.useAttributeCalculation(nullptr);
  }
}

// The data-category export writes only where it is given somewhere to write.
TEST(RequestsWithoutObjectOrHost, DataCategoriesWithNullOutputs) {
  GetAttributeCalcDataCategory(nullptr, nullptr);
  int count = 0;
  GetAttributeCalcDataCategory(nullptr, &count);
  EXPECT_EQ(count, kItemTableSize);
  const std::uint16_t* table = nullptr;
  GetAttributeCalcDataCategory(&table, nullptr);
  EXPECT_NE(table, nullptr);
}

}  // namespace
