// The reference host: what the module relies on (copies, never null, caller-owned results),
// current values per context, call recording, values typed by a user, the describer, and a
// session over the real module.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "frame/attr_calc.h"
#include "refhost/describe.h"
#include "refhost/module_loader.h"
#include "refhost/ref_host.h"
#include "refhost/scripted_context.h"
#include "refhost/text_output.h"
#include "refhost/values.h"
#include "unlock_codes.h"

#include "tests/failing_allocation.h"
#include "tests/json_checks.h"

namespace {

using refhost::Json;
using refhost::RefHost;

std::unique_ptr<CDDVariable> variable(std::int32_t id, const char* name, enumDDVariableType type) {
  auto object = std::make_unique<CDDVariable>(CDDDefinition(id, name, DDKindVariable));
  object->setTypeInfo(new CDDType(type));
  return object;
}

// The object described as a tree, once its JSON line written straight out is checked to be that
// tree's line.
Json described(const CDDObject& object) {
  Json tree = refhost::describeObject(object);
  std::string line;
  refhost::appendObjectLine(line, object);
  EXPECT_EQ(line, refhost::jsonLine(tree) + "\n");
  return tree;
}

std::unique_ptr<CDDCommonVariant> current(RefHost& host, int context, const CDDDefinition& definition) {
  return std::unique_ptr<CDDCommonVariant>(host.getCurrentValue(context, &definition));
}

TEST(RefHost, AddObjectKeepsACopy) {
  RefHost host;
  auto original = variable(7, "Level", DDTypeFloat);
  original->getClass()->putClassInfo(DDVarClassLocal, true);
  host.addObject(*original);
  original->putLabel("changed after registration");
  original->getClass()->putClassInfo(DDVarClassLocal, false);

  const auto registered = host.registered();
  ASSERT_EQ(registered.size(), 1U);
  ASSERT_NE(registered[0], original.get());
  const auto* copy = dynamic_cast<const CDDVariable*>(registered[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->getLabel().has_value());
  EXPECT_TRUE(copy->getcClass().getClassInfo(DDVarClassLocal));
  ASSERT_NE(copy->getTypeInfo(), nullptr);
  EXPECT_NE(copy->getTypeInfo(), original->getTypeInfo());
  EXPECT_EQ(copy->getTypeInfo()->getType(), DDTypeFloat);
  original.reset();
  EXPECT_EQ(host.findRegistered("Level"), copy);
  EXPECT_EQ(host.findRegistered(7), copy);
  EXPECT_EQ(host.findRegistered("Other"), nullptr);
}

// A name or an identifier registered again finds its latest registration, the earlier one stays
// listed; forgotten registrations are found no more, new ones are.
TEST(RefHost, FindsTheLatestRegistration) {
  RefHost host;
  host.addObject(*variable(7, "Level", DDTypeFloat));
  host.addObject(*variable(8, "Level", DDTypeInteger));
  host.addObject(*variable(7, "Volume", DDTypeFloat));
  const auto registered = host.registered();
  ASSERT_EQ(registered.size(), 3U);
  EXPECT_EQ(host.findRegistered("Level"), registered[1]);
  EXPECT_EQ(host.findRegistered("Volume"), registered[2]);
  EXPECT_EQ(host.findRegistered(7), registered[2]);
  EXPECT_EQ(host.findRegistered(8), registered[1]);

  host.forgetRegistrations();
  EXPECT_TRUE(host.registered().empty());
  EXPECT_EQ(host.findRegistered("Level"), nullptr);
  EXPECT_EQ(host.findRegistered(7), nullptr);
  for (std::int32_t id = 1; id <= 3000; ++id) host.addObject(*variable(id, std::string("v").append(std::to_string(id)).c_str(), DDTypeFloat));
  EXPECT_EQ(host.findRegistered("v2999")->getcDefinition()->getID(), 2999);
  EXPECT_EQ(host.findRegistered(17)->getcDefinition()->name().str(), "v17");
}

// Objects the host returns are new, of the registered kind, owned by the caller; nothing leaks.
TEST(RefHost, ReturnedObjectsAreNewAndNeverNull) {
  const long before = ddrt::liveObjects();
  {
    RefHost host;
    const CDDDefinition block(58, "id_physical_block", DDKindBlock);
    const CDDDefinition collection(1100, "TablePoints", DDKindCollection);
    const CDDDefinition itemArray(90, "Points", DDKindItemArray);
    for (const CDDDefinition* definition : {&block, &collection, &itemArray}) {
      const std::unique_ptr<CDDObject> object(createObjectOfKind(*definition));
      host.addObject(*object);
    }

    const std::unique_ptr<CDDBlock> first(host.getBlock(1, &block));
    const std::unique_ptr<CDDBlock> second(host.getBlock(1, &block));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->getcDefinition()->getID(), 58);
    EXPECT_EQ(first->getBlockKind(), DDBlockKind0);

    struct Case {
      const CDDDefinition* asked;
      enumDDObjectKind kind;
      std::int32_t id;
    };
    // A definition the host never registered still gives an object of its own kind.
    const CDDDefinition unknown(5000, "Unregistered", DDKindMenu);
    // The registered definition decides the kind, whatever the asker's copy says.
    const CDDDefinition mislabelled(1100, "TablePoints", DDKindVariable);
    for (const Case& c : {Case{&collection, DDKindCollection, 1100}, Case{&itemArray, DDKindItemArray, 90},
                          Case{&unknown, DDKindMenu, 5000}, Case{&mislabelled, DDKindCollection, 1100}}) {
      const std::unique_ptr<CDDObject> object(host.getObject(0, c.asked));
      ASSERT_NE(object, nullptr) << c.id;
      EXPECT_EQ(object->getKind(), c.kind) << c.id;
      EXPECT_EQ(object->getcDefinition()->getID(), c.id);
    }

    const std::unique_ptr<CDDObject> holder(host.getObject(0, &collection));
    const std::unique_ptr<CDDObject> member(host.getCollectionMember(0, holder.get(), "POINT_1"));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->getKind(), DDKindVariable);
    EXPECT_EQ(member->getcDefinition()->getName(), CStrPP("POINT_1"));
    EXPECT_LT(member->getcDefinition()->getID(), 0);

    // A null argument, which the module never passes, still gives an object.
    EXPECT_NE(std::unique_ptr<CDDBlock>(host.getBlock(0, nullptr)), nullptr);
    EXPECT_NE(std::unique_ptr<CDDObject>(host.getObject(0, nullptr)), nullptr);
    EXPECT_NE(std::unique_ptr<CDDObject>(host.getCollectionMember(0, nullptr, "x")), nullptr);
    EXPECT_NE(std::unique_ptr<CDDCommonVariant>(host.getCurrentValue(0, nullptr)), nullptr);
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

TEST(RefHost, VariablesStartAtTheZeroOfTheirType) {
  struct Case {
    enumDDVariableType type;
    DDVariantKind kind;
  };
  const Case cases[] = {
      {DDTypeFloat, DDVariantKind::Float},        {DDTypeInteger, DDVariantKind::Int},
      {DDTypeUnsigned, DDVariantKind::Unsigned},  {DDTypeEnumerated, DDVariantKind::Unsigned},
      {DDTypeBitEnumerated, DDVariantKind::Unsigned}, {DDTypeString, DDVariantKind::Text},
      {DDTypeTimeStamp, DDVariantKind::Long},
  };
  RefHost host;
  std::int32_t id = 1;
  for (const Case& c : cases) {
    const std::string name = std::string("v").append(std::to_string(id));
    const auto object = variable(id++, name.c_str(), c.type);
    host.addObject(*object);
    const auto value = current(host, 0, *object->getcDefinition());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getKind(), c.kind) << c.type;
    if (c.kind == DDVariantKind::Text) {
      EXPECT_TRUE(value->getCharString().IsEmpty());
    } else {
      EXPECT_EQ(value->getDouble(), 0.0) << c.type;
    }
  }
  // A name that no variable has reads as int 0.
  const auto unknown = current(host, 0, CDDDefinition(99, "nowhere", DDKindVariable));
  EXPECT_EQ(unknown->getKind(), DDVariantKind::Int);
  EXPECT_EQ(unknown->getInt(), 0);
}

// An attribute calculation that gives variable "A" the default 5 and "B" the initial 7 over the
// default 8; while calculating, A reads its own current value and B's, and records what it read.
class StartValueCalc : public CAttrCalcBase {
 public:
  explicit StartValueCalc(RefHost& host) : host_(host) {}
  void Initialize(HostContext*) override {}
  bool IsReady() override { return true; }
  void Terminate() override {}
  void RegisterDictionary() override {}
#define DD_SLOT(NN) \
  CDDObject* CalculateAttributes##NN(int context, CDDObject* object) override { return calculate(context, object); }
  DD_SLOT(05) DD_SLOT(06) DD_SLOT(07) DD_SLOT(08) DD_SLOT(09) DD_SLOT(10) DD_SLOT(11) DD_SLOT(12) DD_SLOT(13)
  DD_SLOT(15) DD_SLOT(18) DD_SLOT(19) DD_SLOT(20) DD_SLOT(21) DD_SLOT(22) DD_SLOT(24) DD_SLOT(25) DD_SLOT(26)
#undef DD_SLOT
  bool CalculateMenuValidity(int, CDDObject*) override { return true; }
  bool CalculateMethodValidity(int, CDDObject*) override { return true; }
  int ExecuteMethod(int, CDDObject*, int, bool) override { return 0; }
  bool CalculateVariableValidity(int, CDDObject*) override { return true; }

  std::vector<std::string> reads;

 private:
  CDDObject* calculate(int context, CDDObject* object) {
    auto* variable = dynamic_cast<CDDVariable*>(object);
    if (variable == nullptr) return object;
    auto* type = new CDDType(DDTypeInteger);
    variable->setTypeInfo(type);
    const std::string name = variable->getcDefinition()->name().str();
    if (name == "A") {
      for (const char* other : {"A", "B"}) {
        const CDDDefinition* definition = host_.findRegistered(other)->getcDefinition();
        const std::unique_ptr<CDDCommonVariant> value(host_.getRegistry()->getCurrentValue(context, definition));
        reads.push_back(std::string(other) + "=" + value->toString());
      }
      type->putDefaultValue(CDDCommonVariant(5));
    } else if (name == "B") {
      type->putDefaultValue(CDDCommonVariant(8));
      type->putInitialValue(CDDCommonVariant(7));
    }
    object->putAttributesAvailable(true);
    return object;
  }

  RefHost& host_;
};

TEST(RefHost, VariablesStartAtTheirInitialElseDefaultValue) {
  RefHost host;
  for (const auto& [id, name] : {std::pair{1, "A"}, std::pair{2, "B"}, std::pair{3, "C"}}) {
    host.addObject(*variable(id, name, DDTypeInteger));
  }
  StartValueCalc calc(host);
  host.useAttributeCalculation(&calc);

  ddrt::CallRecorder recorder;
  {
    const ddrt::ScopedRecorder scope(recorder);
    EXPECT_EQ(current(host, 1, *host.findRegistered("A")->getcDefinition())->toString(), "int:5");
  }
  // A read its own value while it was being calculated, and B's start value.
  EXPECT_EQ(calc.reads, (std::vector<std::string>{"A=int:0", "B=int:7"}));
  // The host's own attribute requests stay out of the call log.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"HostRegistry::getCurrentValue(1, \"A\")"}));

  EXPECT_EQ(host.currentValue(1, "B").toString(), "int:7");
  EXPECT_EQ(host.currentValue(1, "C").toString(), "int:0");
  // The start value is kept: A is not calculated again.
  calc.reads.clear();
  EXPECT_EQ(host.currentValue(1, "A").toString(), "int:5");
  EXPECT_TRUE(calc.reads.empty());
  // A value set wins; other contexts start afresh.
  host.setValue(1, "A", CDDCommonVariant(9));
  EXPECT_EQ(host.currentValue(1, "A").toString(), "int:9");
  EXPECT_EQ(host.currentValue(2, "A").toString(), "int:5");

  host.useAttributeCalculation(nullptr);
  EXPECT_EQ(host.currentValue(3, "B").toString(), "int:0");
}

TEST(RefHost, ValuesLivePerContextAndComeBackAsCopies) {
  RefHost host;
  const auto level = variable(1, "Level", DDTypeFloat);
  host.addObject(*level);
  const CDDDefinition& definition = *level->getcDefinition();

  host.setValue(1, "Level", CDDCommonVariant(19.0));
  host.setValue(2, "Level", CDDCommonVariant(7));

  const auto one = current(host, 1, definition);
  EXPECT_EQ(one->getKind(), DDVariantKind::Double);
  EXPECT_EQ(one->getDouble(), 19.0);
  const auto two = current(host, 2, definition);
  EXPECT_EQ(two->getKind(), DDVariantKind::Int);
  EXPECT_EQ(two->getInt(), 7);
  const auto three = current(host, 3, definition);
  EXPECT_EQ(three->getKind(), DDVariantKind::Float);
  EXPECT_EQ(three->getFloat(), 0.0F);

  // Each call gives a new variant; changing one leaves the host's value alone.
  const auto again = current(host, 1, definition);
  EXPECT_NE(again.get(), one.get());
  *again = CDDCommonVariant(5.0);
  EXPECT_EQ(current(host, 1, definition)->getDouble(), 19.0);
  EXPECT_EQ(host.currentValue(1, "Level").getDouble(), 19.0);
}

TEST(RefHost, ErrorsStayTheHostsAndReportTheirText) {
  RefHost host;
  HostError* first = host.createError(":   0,  0 : first");
  HostError* second = host.createError("second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_TRUE(host.reportedErrors().empty());
  second->report();
  first->report();
  EXPECT_EQ(host.reportedErrors(), (std::vector<std::string>{"second", ":   0,  0 : first"}));
}

TEST(RefHost, GetRegistryCountsItsCalls) {
  RefHost host;
  EXPECT_EQ(host.registryFetches(), 0);
  EXPECT_EQ(host.getRegistry(), static_cast<HostRegistry*>(&host));
  host.getRegistry();
  EXPECT_EQ(host.registryFetches(), 2);
}

TEST(RefHost, CommandMapPairsEachReplyWithItsRequest) {
  RefHost host;
  const CDDDefinition read(600, "read_level", DDKindCommand);
  const CDDDefinition write(601, "write_level", DDKindCommand);
  CDDDefinitionSet none;
  CDDDefinitionSet levels;
  levels.Insert(CDDDefinition(1, "Level", DDKindVariable));
  levels.Insert(CDDDefinition(2, "Status", DDKindVariable));

  host.setRequestItems(CDDTransactionRef(0, read), none);
  host.setReplyItems(CDDTransactionRef(0, read), levels);
  host.setRequestItems(CDDTransactionRef(0, write), levels);
  host.setReplyItems(CDDTransactionRef(0, write), none);
  // A reply with no request before it stands alone.
  host.setReplyItems(CDDTransactionRef(1, write), levels);

  const auto map = host.commandMap();
  ASSERT_EQ(map.size(), 3U);
  EXPECT_EQ(refhost::describeCommandMapEntry(map[0]),
            Json::parse(R"({"command":"read_level","id":600,"transaction":0,"request":[],"reply":["Level","Status"]})"));
  EXPECT_EQ(refhost::describeCommandMapEntry(map[1]),
            Json::parse(R"({"command":"write_level","id":601,"transaction":0,"request":["Level","Status"],"reply":[]})"));
  EXPECT_EQ(refhost::describeCommandMapEntry(map[2]),
            Json::parse(R"({"command":"write_level","id":601,"transaction":1,"reply":["Level","Status"]})"));

  // Looked up by command: its transactions in order; none for a command the map does not have.
  const auto writes = host.commandTransactions("write_level");
  ASSERT_EQ(writes.size(), 2U);
  EXPECT_EQ(writes[0].transaction, 0);
  EXPECT_TRUE(writes[0].request && writes[0].reply);
  EXPECT_EQ(writes[1].transaction, 1);
  EXPECT_FALSE(writes[1].request);
  EXPECT_EQ(host.commandTransactions("read_level").size(), 1U);
  EXPECT_TRUE(host.commandTransactions("read_volume").empty());

  // Definition sets by name, as last put, for registered variables and other names alike.
  host.addObject(*variable(2, "Status", DDTypeInteger));
  host.putDefinitionSet(CDDDefinition(1, "Level", DDKindVariable), levels);
  host.putDefinitionSet(CDDDefinition(1, "Level", DDKindVariable), none);
  host.putDefinitionSet(CDDDefinition(2, "Status", DDKindVariable), none);
  host.putDefinitionSet(CDDDefinition(2, "Status", DDKindVariable), levels);
  const auto sets = host.definitionSets();
  ASSERT_EQ(sets.size(), 2U);
  EXPECT_TRUE(sets.at("Level").empty());
  ASSERT_EQ(sets.at("Status").size(), 2U);
  EXPECT_EQ(sets.at("Status")[1].name().str(), "Status");
  host.forgetRegistrations();
  EXPECT_TRUE(host.definitionSets().empty());
  EXPECT_TRUE(host.commandTransactions("write_level").empty());

  // A map registered anew after that is found as it is now.
  host.setRequestItems(CDDTransactionRef(2, write), levels);
  host.setReplyItems(CDDTransactionRef(2, write), none);
  const auto again = host.commandTransactions("write_level");
  ASSERT_EQ(again.size(), 1U);
  EXPECT_EQ(again[0].transaction, 2);
  EXPECT_EQ(host.commandMap().size(), 1U);
}

// Every host operation appends one line, in the runtime's format.
TEST(RefHost, RecordsEveryOperation) {
  RefHost host;
  const CDDDefinition level(7, "Level", DDKindVariable);
  const CDDDefinition block(58, "Blk", DDKindBlock);
  const CDDDefinition collection(9, "Coll", DDKindCollection);
  const CDDDefinition command(600, "Cmd", DDKindCommand);
  const auto object = variable(7, "Level", DDTypeFloat);
  CDDDefinitionSet items;
  items.Insert(level);
  items.Insert(level);
  const CDDTransactionRef transaction(0, command);
  const std::unique_ptr<CDDObject> holder(createObjectOfKind(collection));

  ddrt::CallRecorder recorder;
  {
    const ddrt::ScopedRecorder scope(recorder);
    host.getRegistry()->addObject(*object);
    delete host.getCurrentValue(3, &level);
    host.createError("boom")->report();
    host.setRequestItems(transaction, items);
    host.setReplyItems(transaction, CDDDefinitionSet());
    host.putDefinitionSet(level, CDDDefinitionSet());
    delete host.getBlock(2, &block);
    delete host.getObject(2, &collection);
    delete host.getCollectionMember(2, holder.get(), "m");
    std::unique_ptr<MethodContext> method(host.createMethodContext(4));
    method->begin(4, &host, &command, 1);
    method->getResult();
  }
  const std::vector<std::string> expected = {
      "HostContext::getRegistry()",
      "HostRegistry::addObject(7)",
      "HostRegistry::getCurrentValue(3, \"Level\")",
      "HostContext::createError(\"boom\")",
      "HostError::report()",
      "HostRegistry::setRequestItems(\"Cmd\", 2)",
      "HostRegistry::setReplyItems(\"Cmd\", 0)",
      "HostRegistry::putDefinitionSet(\"Level\", 0)",
      "HostRegistry::getBlock(2, \"Blk\")",
      "HostRegistry::getObject(2, \"Coll\")",
      "HostRegistry::getCollectionMember(2, \"Coll\", \"m\")",
      "HostContext::createMethodContext(4)",
      "MethodContext::begin(4, \"Cmd\", 1)",
      "MethodContext::getResult()",
      "MethodContext::~MethodContext()",
  };
  EXPECT_EQ(recorder.calls, expected);
}

TEST(RefHost, MethodContextKeepsResultAndTranscript) {
  RefHost host;
  const CDDDefinition method(40, "reset_method", DDKindMethod);
  const std::unique_ptr<MethodContext> run(host.createMethodContext(2));
  ASSERT_NE(run, nullptr);
  run->begin(2, &host, &method, 0);
  EXPECT_EQ(static_cast<refhost::ScriptedMethodContext&>(*run).method(), "reset_method");
  EXPECT_EQ(run->getResult(), 0);
  EXPECT_FALSE(run->checkAbort());
  run->showMessage("Please wait", 0);
  run->traceMessage("step 1", 0);
  run->setResult(-2);
  EXPECT_EQ(run->getResult(), -2);

  char buffer[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
  run->getActionString(buffer, 5);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(run->intToText(-12), CStrPP("-12"));

  EXPECT_EQ(host.transcript(),
            (std::vector<std::string>{"begin reset_method context 2 argument 0", "message Please wait", "trace step 1",
                                      "result -2", "action text ''"}));
}

// The context owns the locals it is handed: it keeps the latest and deletes every one.
TEST(RefHost, MethodContextOwnsItsLocals) {
  const long before = ddrt::liveObjects();
  {
    RefHost host;
    const std::unique_ptr<MethodContext> run(host.createMethodContext(0));
    auto first = std::make_unique<CVBCollection>();
    first->Add("Value", CDDCommonVariant(1));
    run->setLocals(first.release());
    auto second = std::make_unique<CVBCollection>();
    second->Add("Value", CDDCommonVariant(2));
    second->Add("Unit", CDDCommonVariant("m"));
    run->setLocals(second.release());
    run->setLocals(nullptr);
    EXPECT_EQ(static_cast<refhost::ScriptedMethodContext&>(*run).locals(), nullptr);
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// A method's put keeps the value in the kind of the variable's registered type, whatever the kind of
// the put and whatever the variable held before (its start value, a --set value, an earlier put), and
// getCurrentValue answers it in that kind. A number converts as the runtime reads it in that kind; a
// text is no number and a number no text, so each is kept as put. A name that no registered variable
// has keeps the kind of the value it holds, else takes the put's.
TEST(RefHost, PutsKeepTheKindOfTheVariablesType) {
  using Put = std::function<void(MethodContext&, RefHost&)>;
  const std::pair<const char*, Put> puts[] = {
      {"putIntValue", [](MethodContext& run, RefHost&) { run.putIntValue("v", 7); }},
      {"putLongValue", [](MethodContext& run, RefHost&) { run.putLongValue("v", 7); }},
      {"putFloatValue", [](MethodContext& run, RefHost&) { run.putFloatValue("v", 7.0F); }},
      {"assignValue", [](MethodContext& run, RefHost&) { run.assignValue("v", "double7"); }},
      {"typed answer", [](MethodContext& run, RefHost& host) {
         host.answers = {"7"};
         run.editVariable("", 0, "v");
       }},
      {"standing answer", [](MethodContext& run, RefHost& host) {
         host.editAnswer = CDDCommonVariant(7);
         run.editVariable("", 0, "v");
         host.editAnswer.reset();
       }},
  };
  const std::optional<CDDCommonVariant> helds[] = {std::nullopt,
                                                   CDDCommonVariant(3),
                                                   CDDCommonVariant(3U),
                                                   CDDCommonVariant::fromLong(3),
                                                   CDDCommonVariant(3.0F),
                                                   CDDCommonVariant(3.0)};
  const std::pair<enumDDVariableType, DDVariantKind> types[] = {
      {DDTypeFloat, DDVariantKind::Float},          {DDTypeInteger, DDVariantKind::Int},
      {DDTypeUnsigned, DDVariantKind::Unsigned},    {DDTypeEnumerated, DDVariantKind::Unsigned},
      {DDTypeBitEnumerated, DDVariantKind::Unsigned}, {DDTypeTimeStamp, DDVariantKind::Long},
  };
  int context = 0;
  for (const auto& [type, kind] : types) {
    RefHost host;
    host.addObject(*variable(1, "v", type));
    for (const std::optional<CDDCommonVariant>& held : helds) {
      for (const auto& [operation, put] : puts) {
        ++context;
        const std::string label = refhost::typeCodeWords(type) + ", held " + (held ? held->toString() : "nothing") + ", " + operation;
        if (held) host.setValue(context, "v", *held);
        host.setValue(context, "double7", CDDCommonVariant(7.0));
        const std::unique_ptr<MethodContext> run(host.createMethodContext(context));
        put(*run, host);
        const auto value = current(host, context, CDDDefinition(1, "v", DDKindVariable));
        EXPECT_EQ(value->getKind(), kind) << label;
        EXPECT_EQ(value->getDouble(), 7.0) << label;
      }
    }
  }

  // The edges: what the kind cannot hold as put, and names without a type.
  struct Case {
    const char* what;
    std::optional<enumDDVariableType> type;  // none: "v" is no registered variable
    std::optional<CDDCommonVariant> held;
    Put put;
    CDDCommonVariant kept;
  };
  const Case cases[] = {
      {"unsigned put -1", DDTypeUnsigned, CDDCommonVariant(3), [](MethodContext& run, RefHost&) { run.putIntValue("v", -1); },
       CDDCommonVariant(4294967295U)},
      {"integer put 2.75", DDTypeInteger, CDDCommonVariant(3.0), [](MethodContext& run, RefHost&) { run.putFloatValue("v", 2.75F); },
       CDDCommonVariant(2)},
      {"float held as a whole number put 2.5", DDTypeFloat, CDDCommonVariant(19),
       [](MethodContext& run, RefHost&) { run.putFloatValue("v", 2.5F); }, CDDCommonVariant(2.5F)},
      {"float held as a double put 0.1", DDTypeFloat, CDDCommonVariant(19.0),
       [](MethodContext& run, RefHost&) { run.putFloatValue("v", 0.1F); }, CDDCommonVariant(0.1F)},
      {"integer assigned a text", DDTypeInteger, std::nullopt,
       [](MethodContext& run, RefHost& host) {
         host.setValue(0, "text", CDDCommonVariant("abc"));
         run.assignValue("v", "text");
       },
       CDDCommonVariant("abc")},
      {"string put 7", DDTypeString, CDDCommonVariant("x"), [](MethodContext& run, RefHost&) { run.putIntValue("v", 7); },
       CDDCommonVariant(7)},
      {"string answered 7", DDTypeString, std::nullopt,
       [](MethodContext& run, RefHost& host) {
         host.answers = {"7"};
         run.editVariable("", 0, "v");
       },
       CDDCommonVariant("7")},
      {"no variable, holding unsigned 3, put 7", std::nullopt, CDDCommonVariant(3U),
       [](MethodContext& run, RefHost&) { run.putIntValue("v", 7); }, CDDCommonVariant(7U)},
      {"no variable, holding nothing, put 2.5", std::nullopt, std::nullopt,
       [](MethodContext& run, RefHost&) { run.putFloatValue("v", 2.5F); }, CDDCommonVariant(2.5F)},
      {"no variable, holding text, answered 7", std::nullopt, CDDCommonVariant("x"),
       [](MethodContext& run, RefHost& host) {
         host.answers = {"7"};
         run.editVariable("", 0, "v");
       },
       CDDCommonVariant("7")},
  };
  for (const Case& c : cases) {
    RefHost host;
    if (c.type) host.addObject(*variable(1, "v", *c.type));
    if (c.held) host.setValue(0, "v", *c.held);
    const std::unique_ptr<MethodContext> run(host.createMethodContext(0));
    c.put(*run, host);
    EXPECT_EQ(host.storedValue(0, "v")->toString(), c.kept.toString()) << c.what;
    // A method reads back what it put (unsigned 4294967295 as -1).
    if (c.kept.isNumeric()) {
      EXPECT_EQ(run->getIntValue("v"), c.kept.getInt()) << c.what;
    }
  }
}

// Attribute requests from several threads on one host: values set and read concurrently, objects
// registered meanwhile, nothing lost.
TEST(RefHost, SafeFromSeveralThreads) {
  RefHost host;
  constexpr int kThreads = 4;
  constexpr int kRounds = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&host, t] {
      const std::string name = "v" + std::to_string(t);
      const auto object = variable(t + 1, name.c_str(), DDTypeInteger);
      host.getRegistry()->addObject(*object);
      for (int round = 0; round < kRounds; ++round) {
        host.setValue(t, name, CDDCommonVariant(round));
        const auto value = current(host, t, *object->getcDefinition());
        if (value->getInt() != round) ADD_FAILURE() << "thread " << t << " round " << round;
        delete host.createMethodContext(t);
        host.createError("e")->report();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(host.registered().size(), static_cast<std::size_t>(kThreads));
  EXPECT_EQ(host.reportedErrors().size(), static_cast<std::size_t>(kThreads * kRounds));
  EXPECT_EQ(host.registryFetches(), kThreads);
}

// A stand-in for the module's attribute calculation: "Coll" gets two members, "unit" and
// "alias", both naming "Speed", and a member "bare" naming nothing; "Arr" gets element 5 standing
// for "Speed"; "Speed" gets the label "context N" and, like a conditional attribute, fetches the
// current value of "Unit"; "Tag" (where a test registers it) gets a string type whose size is the
// context's number, and reads "Unit" too. The requests for the items named in `unavailable` come back not available,
// as the module answers a request that memory or the host failed; those for the items named in
// `throwing` throw, as a module that broke its rule would.
class StubCalc final : public CAttrCalcBase {
 public:
  explicit StubCalc(RefHost& host) : host_(host) {}
  void Initialize(HostContext*) override {}
  bool IsReady() override { return true; }
  void Terminate() override {}
  void RegisterDictionary() override {}
#define DD_STUB_SLOT(NN) \
  CDDObject* CalculateAttributes##NN(int context, CDDObject* object) override { return fill(context, object); }
  DD_STUB_SLOT(05) DD_STUB_SLOT(06) DD_STUB_SLOT(07) DD_STUB_SLOT(08) DD_STUB_SLOT(09) DD_STUB_SLOT(10)
  DD_STUB_SLOT(11) DD_STUB_SLOT(12) DD_STUB_SLOT(13) DD_STUB_SLOT(15) DD_STUB_SLOT(18) DD_STUB_SLOT(19)
  DD_STUB_SLOT(20) DD_STUB_SLOT(21) DD_STUB_SLOT(22) DD_STUB_SLOT(24) DD_STUB_SLOT(25) DD_STUB_SLOT(26)
#undef DD_STUB_SLOT
  bool CalculateMenuValidity(int, CDDObject*) override { return true; }
  bool CalculateMethodValidity(int, CDDObject*) override { return true; }
  bool CalculateVariableValidity(int, CDDObject*) override { return true; }
  int ExecuteMethod(int, CDDObject*, int, bool) override { return 0; }

  const CDDDefinition speed{1, "Speed", DDKindVariable};
  std::set<std::string> unavailable;
  std::set<std::string> throwing;

 private:
  CDDObject* fill(int context, CDDObject* object) {
    const std::string name = object->getcDefinition()->name().str();
    if (unavailable.count(name) != 0) return object;
    if (throwing.count(name) != 0) throw std::runtime_error(name + " broke");
    if (auto* variable = dynamic_cast<CDDVariable*>(object); variable != nullptr && name == "Speed") {
      const CDDDefinition unit(2, "Unit", DDKindVariable);
      delete host_.getRegistry()->getCurrentValue(context, &unit);
      variable->putLabel(CStrPP("context " + std::to_string(context)));
    } else if (auto* tag = dynamic_cast<CDDVariable*>(object); tag != nullptr && name == "Tag") {
      const CDDDefinition unit(2, "Unit", DDKindVariable);
      delete host_.getRegistry()->getCurrentValue(context, &unit);
      auto* type = new CDDType(DDTypeString);
      type->putSize(context);
      tag->setTypeInfo(type);
    } else if (auto* collection = dynamic_cast<CDDCollection*>(object)) {
      collection->setMemberSet(new CDDMemberSet);
      for (const char* key : {"unit", "alias"}) {
        CDDMember member{CStrPP(key)};
        member.putDefinition(speed);
        collection->getMemberSet()->Add(member);
      }
      collection->getMemberSet()->Add(CDDMember(CStrPP("bare")));
    } else if (auto* array = dynamic_cast<CDDItemArray*>(object)) {
      array->setElementSet(new CDDElementSet);
      CDDElement element;
      element.putValue(5);
      element.putDefinition(speed);
      array->getElementSet()->Add(5, element);
    }
    object->putAttributesAvailable(true);
    return object;
  }

  RefHost& host_;
};

class RefHostObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    host.addObject(*variable(1, "Speed", DDTypeFloat));
    host.addObject(*variable(2, "Unit", DDTypeUnsigned));
    host.addObject(CDDCollection(collection));
    host.addObject(CDDItemArray(array));
    host.useAttributeCalculation(&calc);
  }
  std::unique_ptr<CDDObject> object(int context, const CDDDefinition& item) {
    return std::unique_ptr<CDDObject>(host.getObject(context, &item));
  }

  const CDDDefinition collection{3, "Coll", DDKindCollection};
  const CDDDefinition array{4, "Arr", DDKindItemArray};
  RefHost host;
  StubCalc calc{host};
};

// getObject answers the item's registered object as the module computes it for the context, and a
// collection member is the object of the member's item, computed the same way.
TEST_F(RefHostObjects, ObjectsAreTheModulesForTheContext) {
  const long before = ddrt::liveObjects();
  {
    for (int context : {1, 2}) {
      const auto speed = object(context, calc.speed);
      const auto* computed = dynamic_cast<const CDDVariable*>(speed.get());
      ASSERT_NE(computed, nullptr);
      EXPECT_EQ(computed->getLabel(), CStrPP("context " + std::to_string(context)));
      ASSERT_NE(computed->getTypeInfo(), nullptr);  // from the registered object
      EXPECT_EQ(computed->getTypeInfo()->getType(), DDTypeFloat);

      const auto members = object(context, collection);
      for (const char* key : {"unit", "alias"}) {
        const std::unique_ptr<CDDObject> member(host.getCollectionMember(context, members.get(), key));
        EXPECT_EQ(described(*member), described(*speed)) << key;
      }
      // A key the collection does not have, or a member naming nothing: a stand-in named after the key.
      for (const char* key : {"Unit", "bare"}) {
        const std::unique_ptr<CDDObject> standIn(host.getCollectionMember(context, members.get(), key));
        EXPECT_EQ(described(*standIn), Json({{"id", -1}, {"name", key}, {"kind", "variable"}}));
      }
    }
    // A collection object without a member set has no member at all.
    CDDCollection bare(collection);
    const std::unique_ptr<CDDObject> standIn(host.getCollectionMember(1, &bare, "unit"));
    EXPECT_EQ(described(*standIn), Json::parse(R"({"id":-1,"name":"unit","kind":"variable"})"));
  }
  EXPECT_EQ(ddrt::liveObjects() - host.heldVariants(), before);
}

// The module's calls back into the host while the host computes an object are the host's own
// business: the caller's call log and hooks see the one operation it called.
TEST_F(RefHostObjects, OwnRequestsAreNeitherRecordedNorHooked) {
  std::vector<std::string> hooked;
  host.beforeCall = [&hooked](const std::string& operation) { hooked.push_back(operation); };
  ddrt::CallRecorder recorder;
  {
    const ddrt::ScopedRecorder scope(recorder);
    const auto members = object(4, collection);
    delete host.getCollectionMember(4, members.get(), "unit");
    delete host.getBlock(4, &calc.speed);
  }
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"HostRegistry::getObject(4, \"Coll\")",
                                                      "HostRegistry::getCollectionMember(4, \"Coll\", \"unit\")",
                                                      "HostRegistry::getBlock(4, \"Speed\")"}));
  EXPECT_EQ(hooked, (std::vector<std::string>{"HostRegistry::getObject", "HostRegistry::getCollectionMember",
                                              "HostRegistry::getBlock"}));
  EXPECT_EQ(ddrt::currentRecorder(), nullptr);
}

// A method's array write goes to the item the element stands for, in the kind of its type. An element
// the host cannot resolve takes the value under no name: the call fails, which ends the run, and the
// host keeps the failure for whoever ran the method.
TEST_F(RefHostObjects, ArrayElementsAreTheirItems) {
  const std::unique_ptr<MethodContext> run(host.createMethodContext(6));
  run->putArrayValue("Arr", 5, CDDCommonVariant(7));
  EXPECT_EQ(host.storedValue(6, "Speed")->toString(), CDDCommonVariant(7.0F).toString());
  EXPECT_FALSE(host.takeRunException());

  struct Case {
    const char* array;
    int element;
    bool unavailable;  // the module answers the array's attributes as not available
    const char* reason;
  };
  const Case cases[] = {
      {"Arr", 6, false, "element 6 of the item array Arr: the array has no such element"},
      {"Nothing", 5, false, "element 5 of the item array Nothing: no item array has that name"},
      {"Speed", 5, false, "element 5 of the item array Speed: no item array has that name"},
      {"Arr", 5, true, "element 5 of the item array Arr: the module answered the array's attributes as not available"},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.array) + "[" + std::to_string(c.element) + "]";
    calc.unavailable = c.unavailable ? std::set<std::string>{"Arr"} : std::set<std::string>{};
    try {
      run->putArrayValue(c.array, c.element, CDDCommonVariant(8));
      ADD_FAILURE() << label << " was taken";
    } catch (const refhost::HostFailure& failure) {
      EXPECT_EQ(std::string(failure.what()), std::string("the host cannot resolve ") + c.reason) << label;
    }
    const std::exception_ptr kept = host.takeRunException();
    EXPECT_TRUE(kept) << label;
    EXPECT_FALSE(host.storedValue(6, label)) << label;
  }
  EXPECT_EQ(host.storedValue(6, "Speed")->toString(), CDDCommonVariant(7.0F).toString());
  EXPECT_EQ(host.transcript(), std::vector<std::string>{"set Speed = float 7.0"});
}

// A text answered to an input holds no more characters (not bytes) than the size the module gives its
// variable under the run's context; a longer one ends the run at the input. The look-up of the size
// keeps none of the start values the module reads meanwhile, and finds none for a name that is no
// text variable or whose attributes the module answers as not available.
TEST_F(RefHostObjects, TextAnswerHoldsNoMoreThanTheVariablesSize) {
  host.addObject(*variable(5, "Tag", DDTypeString));
  EXPECT_EQ(host.textSize(4, "Tag"), std::optional<int>(4));
  EXPECT_EQ(host.textSize(2, "Tag"), std::optional<int>(2));
  EXPECT_FALSE(host.storedValue(4, "Unit"));
  EXPECT_EQ(host.textSize(4, "Speed"), std::nullopt);
  EXPECT_EQ(host.textSize(4, "Nothing"), std::nullopt);
  calc.unavailable = {"Tag"};
  EXPECT_EQ(host.textSize(4, "Tag"), std::nullopt);
  calc.unavailable.clear();

  const std::string twoBytes = "\xC3\xA4";
  struct Case {
    int context;  // the size
    std::string answer;
    bool taken;
  };
  const Case cases[] = {
      {4, "abcd", true},
      {4, twoBytes + twoBytes + twoBytes + twoBytes, true},
      {4, "abcde", false},
      {4, twoBytes + twoBytes + twoBytes + twoBytes + "a", false},
      {3, "abcd", false},
      {0, "", true},
  };
  for (const Case& c : cases) {
    host.answers = {c.answer};
    const std::unique_ptr<MethodContext> run(host.createMethodContext(c.context));
    try {
      run->editVariable("Tag", 0, "Tag");
      EXPECT_TRUE(c.taken) << c.answer << " was taken under " << c.context;
      EXPECT_EQ(host.storedValue(c.context, "Tag")->toString(), CDDCommonVariant(c.answer.c_str()).toString());
    } catch (const refhost::RefusedAnswer& refused) {
      EXPECT_FALSE(c.taken) << c.answer << " was refused under " << c.context;
      EXPECT_EQ(std::string(refused.what()), "'" + c.answer + "' is not a value of Tag, which takes a text of at most " +
                                                 std::to_string(c.context) + " characters");
      EXPECT_TRUE(host.takeRunException());
    }
  }
}

// A start value whose attributes the module answers as not available is no value: the host keeps
// none, and the call that wanted it fails, the module's request as well as a method's, whose run it
// ends (the host keeps the failure for whoever ran the method). Once the module answers, the value
// is there.
TEST_F(RefHostObjects, UnavailableStartValueIsNoValue) {
  calc.unavailable = {"Unit"};
  const CDDDefinition unit(2, "Unit", DDKindVariable);
  EXPECT_THROW(delete host.getCurrentValue(3, &unit), refhost::HostFailure);
  const std::unique_ptr<MethodContext> run(host.createMethodContext(3));
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"getFloatValue", [&] { run->getFloatValue("Unit"); }},
      {"getIntValue", [&] { run->getIntValue("Unit"); }},
      {"getLongValue", [&] { run->getLongValue("Unit"); }},
      {"assignValue", [&] { run->assignValue("Speed", "Unit"); }},
      {"write", [&] { run->putIntValue("Speed", 4); }},  // Speed's attributes read Unit
  };
  for (const auto& [what, call] : calls) {
    try {
      call();
      ADD_FAILURE() << what << " took a value";
    } catch (const refhost::HostFailure& failure) {
      EXPECT_EQ(std::string(failure.what()),
                "the module answered the attributes of Unit as not available, so the host has no value of it")
          << what;
    }
    EXPECT_TRUE(host.takeRunException()) << what;
  }
  EXPECT_FALSE(host.storedValue(3, "Unit"));
  EXPECT_FALSE(host.storedValue(3, "Speed"));
  EXPECT_TRUE(host.transcript().empty());

  calc.unavailable.clear();
  EXPECT_EQ(run->getIntValue("Unit"), 0);
  EXPECT_EQ(host.storedValue(3, "Unit")->toString(), CDDCommonVariant(0U).toString());
}

// The host keeps, for whoever called the module, an exception of its own making that ended one of
// the operations the module called: memory that ran out in it. Not its own are what a test's hook
// throws, what the module throws from a request the host made to it, and HostFailure and
// RefusedAnswer, which end a method run and are kept for the run. Each passes on to the module.
TEST_F(RefHostObjects, KeepsOnlyItsOwnFailure) {
  const std::unique_ptr<MethodContext> run(host.createMethodContext(7));
  const CStrPP longText(std::string(1000, 'x'));
  const CDDDefinition unit(2, "Unit", DDKindVariable);
  const auto hook = [](const std::string& operation) { throw std::runtime_error(operation + " hooked"); };
  enum class Kept { none, memory, hostFailure, moduleOutOfMemory };
  struct Case {
    const char* what;
    std::function<void()> call;
    Kept kept;
  };
  const Case cases[] = {
      {"memory in a registry operation",
       [&] { failingallocation::runWithin(500, [&] { host.createError(longText); }); }, Kept::memory},
      {"memory in a method-context operation",
       [&] { failingallocation::runWithin(500, [&] { run->showMessage(longText, 0); }); }, Kept::memory},
      {"beforeCall",
       [&] {
         host.beforeCall = hook;
         delete host.getObject(7, &calc.speed);
       },
       Kept::none},
      {"beforeMethodCall",
       [&] {
         host.beforeMethodCall = hook;
         run->showMessage("m", 0);
       },
       Kept::none},
      {"onCommand",
       [&] {
         host.onCommand = [](int, const std::string& command) { throw std::runtime_error(command + " hooked"); };
         run->sendReadCommand("read_speed");
       },
       Kept::none},
      {"the module's answer to the host's request",
       [&] {
         calc.throwing = {"Speed"};
         delete host.getObject(7, &calc.speed);
       },
       Kept::none},
      {"the module's answer while the host computes a start value",
       [&] {
         calc.throwing = {"Unit"};
         delete host.getCurrentValue(7, &unit);
       },
       Kept::none},
      // A start value the host has not got ends the module's request short.
      {"HostFailure in a registry operation",
       [&] {
         calc.unavailable = {"Unit"};
         delete host.getCurrentValue(7, &unit);
       },
       Kept::hostFailure},
      // ... but at a method-context operation it ends the run, which has its own way out.
      {"HostFailure in a method-context operation",
       [&] {
         calc.unavailable = {"Unit"};
         run->getFloatValue("Unit");
       },
       Kept::none},
      {"RefusedAnswer",
       [&] {
         host.answers = {"abc"};
         run->editVariable("Unit?", 0, "Unit");
       },
       Kept::none},
      // The module's report that memory ran out; the call ends as the module answers, without an
      // exception.
      {"the module's report",
       [&] {
         host.createError(CStrPP(kOutOfMemoryReport))->report();
         throw std::runtime_error("reported");
       },
       Kept::moduleOutOfMemory},
  };
  for (const Case& c : cases) {
    EXPECT_ANY_THROW(c.call()) << c.what;
    const std::exception_ptr kept = host.takeOwnFailure();
    EXPECT_EQ(kept != nullptr, c.kept != Kept::none) << c.what;
    if (c.kept == Kept::memory) {
      EXPECT_THROW(std::rethrow_exception(kept), std::bad_alloc) << c.what;
    } else if (c.kept == Kept::hostFailure) {
      EXPECT_THROW(std::rethrow_exception(kept), refhost::HostFailure) << c.what;
    } else if (c.kept == Kept::moduleOutOfMemory) {
      EXPECT_THROW(std::rethrow_exception(kept), refhost::ModuleRanOutOfMemory) << c.what;
    }
    EXPECT_EQ(host.takeOwnFailure(), nullptr) << c.what << ": taken once";
    host.beforeCall = nullptr;
    host.beforeMethodCall = nullptr;
    host.onCommand = nullptr;
    host.answers.clear();
    calc.throwing.clear();
    calc.unavailable.clear();
    host.takeRunException();
  }
}

// What the host keeps is the first own failure of the calling thread, and only the host that failed
// gives it; a failure on another thread is that thread's.
TEST(RefHost, KeepsTheFirstOwnFailureOfTheThread) {
  RefHost host;
  RefHost other;
  const CStrPP longText(std::string(1000, 'x'));
  const auto fail = [&longText](RefHost& failing) -> std::exception_ptr {
    try {
      failingallocation::runWithin(500, [&] { failing.createError(longText); });
    } catch (...) {
      return std::current_exception();
    }
    ADD_FAILURE() << "the operation did not fail";
    return nullptr;
  };
  const std::exception_ptr first = fail(host);
  const std::exception_ptr second = fail(host);
  EXPECT_NE(first, second);
  EXPECT_EQ(other.takeOwnFailure(), nullptr);
  std::exception_ptr elsewhere;
  std::thread([&] { elsewhere = host.takeOwnFailure(); }).join();
  EXPECT_EQ(elsewhere, nullptr);
  EXPECT_EQ(host.takeOwnFailure(), first);
  EXPECT_EQ(host.takeOwnFailure(), nullptr);

  std::exception_ptr there;
  std::thread([&] {
    there = fail(host);
    elsewhere = host.takeOwnFailure();
  }).join();
  EXPECT_NE(there, nullptr);
  EXPECT_EQ(elsewhere, there);
  EXPECT_EQ(host.takeOwnFailure(), nullptr);

  // Another host's failure that was never taken does not keep this host's from being kept.
  fail(other);
  const std::exception_ptr own = fail(host);
  EXPECT_EQ(host.takeOwnFailure(), own);
  EXPECT_EQ(other.takeOwnFailure(), nullptr);
}

TEST(Values, ParseValueText) {
  struct Case {
    const char* text;
    DDVariantKind kind;
    double number;
  };
  const Case cases[] = {
      {"0", DDVariantKind::Int, 0},
      {"-17", DDVariantKind::Int, -17},
      {"+5", DDVariantKind::Int, 5},
      {"2147483647", DDVariantKind::Int, 2147483647.0},
      {"-2147483648", DDVariantKind::Int, -2147483648.0},
      {"4294967295", DDVariantKind::Unsigned, 4294967295.0},
      {"99999999999", DDVariantKind::Double, 99999999999.0},
      {"19.0", DDVariantKind::Double, 19.0},
      {".5", DDVariantKind::Double, 0.5},
      {"1e3", DDVariantKind::Double, 1000.0},
      {"-2.5E-1", DDVariantKind::Double, -0.25},
  };
  for (const Case& c : cases) {
    const CDDCommonVariant value = refhost::parseValueText(c.text);
    EXPECT_EQ(value.getKind(), c.kind) << c.text;
    EXPECT_EQ(value.getDouble(), c.number) << c.text;
  }
  for (const char* text : {"abc", "", "-", "1.2.3", "e5", "0x10", "inf", "nan", "12 ", "1,5"}) {
    const CDDCommonVariant value = refhost::parseValueText(text);
    EXPECT_EQ(value.getKind(), DDVariantKind::Text) << text;
    EXPECT_EQ(value.getCharString().str(), text);
  }
}

TEST(Values, StartValueIsInitialElseDefaultElseZero) {
  struct Case {
    std::optional<CDDCommonVariant> initial;
    std::optional<CDDCommonVariant> defaultValue;
    const char* start;
  };
  const Case cases[] = {
      {CDDCommonVariant(7U), CDDCommonVariant(8U), "unsigned:7"},
      {std::nullopt, CDDCommonVariant(8U), "unsigned:8"},
      {CDDCommonVariant(7), std::nullopt, "int:7"},
      {std::nullopt, std::nullopt, "unsigned:0"},
  };
  for (const Case& c : cases) {
    CDDVariable attributes(CDDDefinition(1, "v", DDKindVariable));
    auto* type = new CDDType(DDTypeEnumerated);
    attributes.setTypeInfo(type);
    if (c.initial) type->putInitialValue(*c.initial);
    if (c.defaultValue) type->putDefaultValue(*c.defaultValue);
    EXPECT_EQ(refhost::startValue(attributes).toString(), c.start);
  }
  EXPECT_EQ(refhost::startValue(CDDVariable(CDDDefinition(1, "v", DDKindVariable))).toString(), "int:0");
}

TEST(Values, InKindOfFollowsTheModelWhenBothAreNumbers) {
  struct Case {
    CDDCommonVariant model;
    CDDCommonVariant given;
    DDVariantKind kind;
    double number;
  };
  const Case cases[] = {
      {CDDCommonVariant(0.0F), CDDCommonVariant(19), DDVariantKind::Float, 19.0},
      {CDDCommonVariant(0U), CDDCommonVariant(3), DDVariantKind::Unsigned, 3.0},
      {CDDCommonVariant(0), CDDCommonVariant(2.75), DDVariantKind::Int, 2.0},
      {CDDCommonVariant::fromLong(0), CDDCommonVariant(12), DDVariantKind::Long, 12.0},
      {CDDCommonVariant(""), CDDCommonVariant(12), DDVariantKind::Int, 12.0},
      {CDDCommonVariant(0.0F), CDDCommonVariant("abc"), DDVariantKind::Text, 0.0},
  };
  for (const Case& c : cases) {
    const CDDCommonVariant value = refhost::inKindOf(c.model, c.given);
    EXPECT_EQ(value.getKind(), c.kind) << c.model.toString() << " " << c.given.toString();
    EXPECT_EQ(value.getDouble(), c.number) << c.model.toString() << " " << c.given.toString();
  }
}

TEST(Describe, ValuesCarryTheirKind) {
  EXPECT_EQ(refhost::describeValue(CDDCommonVariant(19.0)), Json::parse(R"({"double":19.0})"));
  EXPECT_EQ(refhost::describeValue(CDDCommonVariant(0.5F)), Json::parse(R"({"float":0.5})"));
  EXPECT_EQ(refhost::describeValue(CDDCommonVariant(2)), Json::parse(R"({"int":2})"));
  EXPECT_EQ(refhost::describeValue(CDDCommonVariant::fromLong(-3)), Json::parse(R"({"long":-3})"));
  EXPECT_EQ(refhost::describeValue(CDDCommonVariant(4000000000U)), Json::parse(R"({"unsigned":4000000000})"));
  EXPECT_EQ(refhost::describeValue(CDDCommonVariant(true)), Json::parse(R"({"bool":true})"));
  EXPECT_EQ(refhost::describeValue(CDDCommonVariant("abc")), Json::parse(R"({"text":"abc"})"));
}

// Attributes never put are absent; what was put shows as put.
TEST(Describe, ObjectsShowWhatWasPut) {
  CDDVariable bare(CDDDefinition(1, "Level", DDKindVariable));
  EXPECT_EQ(described(bare), Json::parse(R"({"id":1,"name":"Level","kind":"variable"})"));

  CDDVariable filled(CDDDefinition(1, "Level", DDKindVariable));
  filled.putLabel("Level");
  filled.putConstantUnit("m");
  filled.putHandling(DDHandlingRead, true);
  filled.getClass()->putClassInfo(DDVarClassDynamic, true);
  filled.getClass()->putClassInfo(DDVarClassContained, true);
  filled.getClass()->putClassInfo(DDVarClassLocal, false);
  filled.setTypeInfo(new CDDType(DDTypeFloat));
  filled.putAttributesAvailable(false);
  EXPECT_EQ(described(filled),
            Json::parse(R"({"id":1,"name":"Level","kind":"variable","label":"Level","unit":"m","class":[9,14],)"
                        R"("handling":{"read":true},"type":{"code":0},"available":false})"));

  CDDMethod method(CDDDefinition(40, "reset", DDKindMethod));
  method.putHelp("Resets");
  method.putValidity(false);
  method.putAttributesAvailable(true);
  EXPECT_EQ(described(method),
            Json::parse(R"({"id":40,"name":"reset","kind":"method","help":"Resets","validity":false,"available":true})"));

  CDDBlock block(CDDDefinition(58, "id_physical_block", DDKindBlock), DDBlockKind0);
  EXPECT_EQ(described(block), Json::parse(R"({"id":58,"name":"id_physical_block","kind":"block","blockKind":0})"));
}

TEST(Describe, TypeDescriptionAndActions) {
  CDDVariable variable(CDDDefinition(447, "parDistanceUnit", DDKindVariable));
  auto* type = new CDDType(DDTypeEnumerated);
  variable.setTypeInfo(type);
  type->putSize(2);
  type->putScalingFactor(0.5);
  type->putDisplayFormat("5.1f");
  type->putEditFormat("6.2f");
  type->putMaxRangeNo(1);
  type->putMinValues(1, CDDCommonVariant(2.0F));
  type->putMaxValues(0, CDDCommonVariant(10));
  type->putMinValues(0, CDDCommonVariant(0));
  type->putDefaultValue(CDDCommonVariant(1010U));
  type->putMaxEnumIndex(1);
  CDDEnumerator metre;
  metre.putValue(1010);
  metre.putDescription("m");
  type->getEnumeratorSet()->Add(metre);
  CDDEnumerator bare;
  type->getEnumeratorSet()->Add(bare);
  CDDBitEnumerator bit(4);
  bit.putHelp("h");
  bit.putMethod(CDDDefinition(40, "reset", DDKindMethod));
  type->getBitEnumeratorSet()->Add(bit);
  CDDDedicatedValue off(CDDCommonVariant(-1));
  off.putDescription("off");
  type->getDedicatedValues()->Add(off);
  auto* postEdit = new CDDDefinitionList;
  postEdit->Add(CDDDefinition(41, "assignDistanceUnit", DDKindMethod));
  variable.setPostEditActions(postEdit);
  variable.setPostReadActions(new CDDDefinitionList);

  EXPECT_EQ(described(variable),
            Json::parse(R"({"id":447,"name":"parDistanceUnit","kind":"variable","type":{"code":4,"size":2,)"
                        R"("scaling":0.5,"display":"5.1f","edit":"6.2f","maxRange":1,)"
                        R"("ranges":[{"index":0,"min":{"int":0},"max":{"int":10}},{"index":1,"min":{"float":2.0}}],)"
                        R"("default":{"unsigned":1010},"maxEnumIndex":1,)"
                        R"("enumerators":[{"value":1010,"description":"m"},{}],)"
                        R"("bitEnumerators":[{"bit":4,"help":"h","method":"reset"}],)"
                        R"("dedicated":[{"value":{"int":-1},"description":"off"}]},)"
                        R"("actions":{"postEdit":["assignDistanceUnit"],"postRead":[]}})"));
}

TEST(Describe, CommandsRelationsAndMethodAccess) {
  CDDCommand command(CDDDefinition(425, "read_parMeasuredValue", DDKindCommand));
  CDDBlock block(CDDDefinition(66, "transducer_block_1", DDKindBlock), DDBlockKind0);
  block.putType(DDBlockTransducer);
  block.putNumber(2);
  command.putBlock(block);
  command.setIndex(new CDDIndex(8));
  command.putOperation(DDOperationRead);
  CDDDataItem reference;
  reference.putKind(DDDataItemReference);
  reference.getReference()->putDefinition(CDDDefinition(1, "parMeasuredValue", DDKindVariable));
  reference.putMask(0xFF);
  CDDDataItem constant;
  constant.putKind(DDDataItemConstant);
  constant.putConstantValue(CDDCommonVariant(3));
  auto* reply = new CDDDataItemList;
  reply->Add(reference, -1, -1);
  reply->Add(constant, -1, -1);
  CDDTransaction transaction(0);
  transaction.setRequest(new CDDDataItemList);
  transaction.setReply(reply);
  auto* transactions = new CDDTransactionSet;
  transactions->Insert(transaction);
  command.setTransactionSet(transactions);
  EXPECT_EQ(described(command),
            Json::parse(R"({"id":425,"name":"read_parMeasuredValue","kind":"command","block":"transducer_block_1",)"
                        R"("blockType":"transducer","blockNumber":2,"blockKind":0,)"
                        R"("index":8,"operation":"read","transactions":[{"number":0,"request":[],)"
                        R"("reply":[{"variable":"parMeasuredValue","mask":255},{"constant":{"int":3}}]}]})"));

  // A bare block: what it does not hold the command does not show.
  CDDCommand bare(CDDDefinition(427, "read_y", DDKindCommand));
  bare.putBlock(CDDBlock(CDDDefinition(66, "transducer_block_1", DDKindBlock), DDBlockKind0));
  EXPECT_EQ(described(bare),
            Json::parse(R"({"id":427,"name":"read_y","kind":"command","block":"transducer_block_1","blockKind":0})"));

  CDDCommand slotted(CDDDefinition(426, "write_x", DDKindCommand));
  slotted.setSlot(new CDDSlot(1));
  slotted.putOperation(DDOperationWrite);
  EXPECT_EQ(described(slotted),
            Json::parse(R"({"id":426,"name":"write_x","kind":"command","slot":1,"operation":"write"})"));

  CDDUnit unit(CDDDefinition(307, "unit_relation", DDKindUnit));
  unit.putUnit(CDDDefinition(447, "parDistanceUnit", DDKindVariable));
  auto* reread = new CDDVariableDefinitionSet;
  reread->Insert(CDDDefinition(1, "parMeasuredValue", DDKindVariable));
  unit.setReread(reread);
  EXPECT_EQ(described(unit),
            Json::parse(R"({"id":307,"name":"unit_relation","kind":"unit relation","unit":"parDistanceUnit",)"
                        R"("reread":["parMeasuredValue"]})"));

  CDDRefresh refresh(CDDDefinition(1030, "refresh", DDKindRefresh));
  refresh.setChanged(new CDDVariableDefinitionSet);
  EXPECT_EQ(described(refresh),
            Json::parse(R"({"id":1030,"name":"refresh","kind":"refresh relation","changed":[]})"));

  CDDMethod method(CDDDefinition(40, "reset", DDKindMethod));
  method.putAccess(DDAccessOffline);
  EXPECT_EQ(described(method), Json::parse(R"({"id":40,"name":"reset","kind":"method","access":"offline"})"));
}

// A menu's access, entries and action lists, a collection's members, an item array's elements and
// a block's settings, as a filled object holds them.
TEST(Describe, MenusCollectionsItemArraysAndBlocks) {
  const CDDDefinition level(1, "parLevel", DDKindVariable);
  CDDMenu menu(CDDDefinition(422, "WriteToDevice", DDKindMenu));
  menu.putLabel("Download");
  menu.putAccess(DDAccessOnline);
  auto* preWrite = new CDDDefinitionList;
  preWrite->Add(CDDDefinition(393, "WriteToDevicePreWriteActions", DDKindMethod), -1, -1);
  menu.setPreWriteActions(preWrite);
  menu.setPostWriteActions(new CDDDefinitionList);
  menu.setMenuItems(new CDDMenuItemList);
  menu.getMenuItems()->Add(CDDMenuItem(level), -1, -1);
  CDDMenuItem readOnly(CDDDefinition(2, "Tab", DDKindMenu));
  readOnly.putQualification(DDQualReadOnly, true);
  menu.getMenuItems()->Add(readOnly, -1, -1);
  CDDMenuItem qualified(CDDDefinition(827, "phys_software_rev", DDKindVariable));
  qualified.putQualification(DDQual3, true);
  qualified.putQualification(DDQualReadOnly, false);
  menu.getMenuItems()->Add(qualified, -1, -1);
  CDDMenuItem member;
  member.putDefinition(CDDDefinition(20, "phys_tag_desc", DDKindVariable));
  member.putDescription("tag no.");
  member.putHelp("");
  menu.getMenuItems()->Add(member, -1, -1);
  EXPECT_EQ(described(menu),
            Json::parse(R"({"id":422,"name":"WriteToDevice","kind":"menu","label":"Download",)"
                        R"("actions":{"preWrite":["WriteToDevicePreWriteActions"],"postWrite":[]},"access":"online",)"
                        R"("items":[{"item":"parLevel"},{"item":"Tab","qualification":"read-only"},)"
                        R"({"item":"phys_software_rev","qualification":"qual3"},)"
                        R"({"item":"phys_tag_desc","description":"tag no.","help":""}]})"));

  CDDMenu empty(CDDDefinition(3, "Page_SetUnitToBus_1_1", DDKindMenu));
  empty.putAccess(DDAccessOffline);
  empty.setMenuItems(new CDDMenuItemList);
  auto* upload = new CDDDefinitionList;
  upload->Add(CDDDefinition(396, "ReadFromDevicePreReadActions", DDKindMethod), -1, -1);
  empty.setPreReadActions(upload);
  empty.setPostReadActions(new CDDDefinitionList);
  EXPECT_EQ(described(empty),
            Json::parse(R"({"id":3,"name":"Page_SetUnitToBus_1_1","kind":"menu",)"
                        R"("actions":{"preRead":["ReadFromDevicePreReadActions"],"postRead":[]},"access":"offline","items":[]})"));

  CDDCollection collection(CDDDefinition(391, "collectionTag", DDKindCollection));
  collection.putLabel("");
  collection.setMemberSet(new CDDMemberSet);
  CDDMember tag(CStrPP("parTagMPM"));
  tag.putDefinition(CDDDefinition(20, "phys_tag_desc", DDKindVariable));
  tag.putDescription("tag no.");
  tag.putHelp("");
  collection.getMemberSet()->Add(tag);
  collection.getMemberSet()->Add(CDDMember(CStrPP("bare")));
  EXPECT_EQ(described(collection),
            Json::parse(R"({"id":391,"name":"collectionTag","kind":"collection","label":"",)"
                        R"("members":[{"key":"parTagMPM","item":"phys_tag_desc","description":"tag no.","help":""},)"
                        R"({"key":"bare","description":"","help":""}]})"));

  CDDItemArray array(CDDDefinition(1111, "XValue_00_00_com", DDKindItemArray));
  array.setElementSet(new CDDElementSet);
  CDDElement point;
  point.putValue(212);
  point.putDefinition(CDDDefinition(600, "LEInputLevelManual_1_0", DDKindVariable));
  point.putDescription("first");
  point.putHelp("h");
  array.getElementSet()->Add(212, point);
  EXPECT_EQ(described(array),
            Json::parse(R"({"id":1111,"name":"XValue_00_00_com","kind":"item array",)"
                        R"("elements":[{"index":212,"item":"LEInputLevelManual_1_0","description":"first","help":"h"}]})"));

  for (const auto& [type, shown] : {std::pair{DDBlockPhysical, "physical"}, std::pair{DDBlockTransducer, "transducer"},
                                    std::pair{DDBlockFunction, "function"}}) {
    CDDBlock block(CDDDefinition(421, "transducer_block_1", DDKindBlock), DDBlockKind0);
    block.putType(type);
    block.putNumber(1);
    block.putBlockKind(DDBlockKind0);
    block.putAttributesAvailable(true);
    Json expected = Json::parse(R"({"id":421,"name":"transducer_block_1","kind":"block","blockType":"","blockNumber":1,)"
                                R"("blockKind":0,"available":true})");
    expected["blockType"] = shown;
    EXPECT_EQ(described(block), expected);
  }
}

// An object whose class is not its kind's shows what its class holds, a subclass what its base
// holds; texts of any bytes come out as the tree has them, ill-formed UTF-8 as U+FFFD in the line.
TEST(Describe, ObjectsOfAnotherClassAndTextsOfAnyBytes) {
  CDDVariable asMenu(CDDDefinition(5, "notAMenu", DDKindMenu));
  asMenu.putLabel("Level");
  asMenu.setTypeInfo(new CDDType(DDTypeInteger));
  EXPECT_EQ(described(asMenu), Json::parse(R"({"id":5,"name":"notAMenu","kind":"menu","label":"Level","type":{"code":2}})"));

  struct HostBlock : CDDBlock {
    using CDDBlock::CDDBlock;
  };
  HostBlock block(CDDDefinition(6, "own", DDKindBlock), DDBlockKind0);
  block.putNumber(3);
  EXPECT_EQ(described(block), Json::parse(R"({"id":6,"name":"own","kind":"block","blockNumber":3,"blockKind":0})"));

  CDDMethod texts(CDDDefinition(7, "quote\"and\\", DDKindMethod));
  const std::string label = "tab\there\nline \x01 \x7f caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 and \"more\"";
  texts.putLabel(label.c_str());
  texts.putHelp("bad \xC3 \xED\xA0\x80 \xF5 \x80 end\xE2\x82");
  const Json tree = described(texts);
  EXPECT_EQ(tree["label"], label);
  EXPECT_EQ(tree["name"], "quote\"and\\");
  std::string line;
  refhost::appendObjectLine(line, texts);
  EXPECT_EQ(refhost::validUtf8(line), line);
}

TEST(Describe, TextLists) {
  const Json described = Json::parse(
      R"({"id":1,"name":"Level","kind":"variable","class":[9,14],"handling":{"read":true},"default":{"double":19.0}})");
  EXPECT_EQ(refhost::describeAsText(described, 100),
            "Level (1, variable)\n"
            "  class    9 14\n"
            "  handling\n"
            "    read  true\n"
            "  default  double 19.0\n");
}

TEST(ModuleLoader, ClearErrorsForAMissingModuleOrExport) {
  try {
    refhost::ModuleLoader loader("/nonexistent/VNTKVPB152C0102.so");
    FAIL() << "loaded a module that does not exist";
  } catch (const refhost::ModuleError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/VNTKVPB152C0102.so"), std::string::npos) << error.what();
  }
  // A shared library that is not a module lacks the exports.
  const std::string runtime = (std::filesystem::path(DD_MODULE_DEFAULT_PATH).parent_path() / "libddruntime.so").string();
  try {
    refhost::ModuleLoader loader(runtime);
    FAIL() << "accepted a library without the module's exports";
  } catch (const refhost::ModuleError& error) {
    EXPECT_NE(std::string(error.what()).find("GetAttributeCalculation"), std::string::npos) << error.what();
    EXPECT_EQ(error.path(), runtime);
  }
  // A name without a slash names a file in the working directory, not a library the loader finds on
  // its search path.
  try {
    refhost::ModuleLoader loader("libm.so.6");
    FAIL() << "loaded a library from the search path";
  } catch (const refhost::ModuleError& error) {
    EXPECT_EQ(error.path(), "libm.so.6");
    EXPECT_EQ(error.reason(),
              "it cannot be loaded from the working directory, as ./libm.so.6: cannot open shared object file: No such "
              "file or directory");
  }
  // An empty path names no module (to the loader it would name the running program).
  try {
    refhost::ModuleLoader loader("");
    FAIL() << "loaded a module from an empty path";
  } catch (const refhost::ModuleError& error) {
    EXPECT_EQ(error.path(), "");
    EXPECT_EQ(error.reason(), "no path given");
  }
}

TEST(ModuleLoader, ResolvesTheExports) {
  refhost::ModuleLoader loader;
  ASSERT_NE(loader.getAttributeCalculation, nullptr);
  ASSERT_NE(loader.getAttributeCalcDataCategory, nullptr);
  const std::uint16_t* table = nullptr;
  int count = 0;
  loader.getAttributeCalcDataCategory(&table, &count);
  EXPECT_NE(table, nullptr);
  EXPECT_EQ(count, 1263);
}

// The whole catalogue arrives, each item after its own registry fetch; at the end everything the
// session made is gone.
TEST(Session, RegistersTheWholeCatalogue) {
  const long before = ddrt::liveObjects();
  ddrt::CallRecorder recorder;
  {
    const ddrt::ScopedRecorder scope(recorder);
    refhost::Session session;
    const auto registered = session.host().registered();
    ASSERT_EQ(registered.size(), 1262U);
    EXPECT_EQ(registered.front()->getcDefinition()->getID(), 58);
    EXPECT_EQ(registered.front()->getKind(), DDKindBlock);

    std::vector<bool> seen(1263, false);
    for (const CDDObject* object : registered) {
      const std::int32_t id = object->getcDefinition()->getID();
      ASSERT_TRUE(id >= 1 && id <= 1262) << id;
      EXPECT_FALSE(seen[id]) << id;
      seen[id] = true;
    }
    const auto* first = dynamic_cast<const CDDVariable*>(session.host().findRegistered(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getTypeInfo(), nullptr);
  }
  EXPECT_EQ(ddrt::liveObjects(), before);

  std::size_t adds = 0;
  std::size_t fetchesBeforeLastAdd = 0;
  std::size_t fetches = 0;
  for (std::size_t i = 0; i < recorder.calls.size(); ++i) {
    const std::string& call = recorder.calls[i];
    if (call == "HostContext::getRegistry()") ++fetches;
    if (call.rfind("HostRegistry::addObject(", 0) == 0) {
      ++adds;
      fetchesBeforeLastAdd = fetches;
      ASSERT_GT(i, 0U);
      EXPECT_EQ(recorder.calls[i - 1], "HostContext::getRegistry()") << call;
    }
  }
  EXPECT_EQ(adds, 1262U);
  EXPECT_EQ(fetchesBeforeLastAdd, 1262U);
}

// Every item described through the module: no null anywhere, "valid" exactly for the kinds that
// have a validity operation; the same answers from several threads at once.
TEST(Session, DescribesEveryItem) {
  refhost::Session session;
  const auto registered = session.host().registered();
  std::vector<Json> described;
  for (const CDDObject* object : registered) {
    const refhost::CalculatedItem calculated(session.calc(), *object->getcDefinition(), 0);
    const Json item = refhost::describeItem(calculated);
    // The line show writes without a tree is the tree's, with a trace after the rest.
    std::string line;
    refhost::appendItemLine(line, calculated);
    EXPECT_EQ(line, refhost::jsonLine(item) + "\n");
    const std::vector<std::string> trace = {"getCurrentValue parOperationCode", "CDDVariable::putLabel \"a\\\"b\""};
    Json traced = item;
    traced["trace"] = trace;
    line.clear();
    refhost::appendItemLine(line, calculated, &trace);
    EXPECT_EQ(line, refhost::jsonLine(traced) + "\n");
    EXPECT_TRUE(jsoncheck::hasNoNull(item)) << item.dump();
    EXPECT_EQ(item["id"], object->getcDefinition()->getID());
    EXPECT_EQ(item["name"], object->getcDefinition()->name().str());
    const enumDDObjectKind kind = object->getKind();
    const bool validated = kind == DDKindVariable || kind == DDKindMethod || kind == DDKindMenu;
    EXPECT_EQ(item.contains("valid"), validated) << item.dump();
    if (validated) {
      EXPECT_TRUE(item["valid"].is_boolean());
    }
    described.push_back(item);
  }

  constexpr int kThreads = 4;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::size_t n = registered.size();
      for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (k + t * n / kThreads) % n;
        const Json item = refhost::describeItem(session.calc(), *registered[i]->getcDefinition(), 0);
        if (item != described[i]) ADD_FAILURE() << item.dump() << " != " << described[i].dump();
      }
    });
  }
  for (auto& thread : threads) thread.join();
}

// Every menu, collection, item array and block answers with all of its kind's attributes.
TEST(Session, MenusCollectionsItemArraysAndBlocksCarryTheirKindsAttributes) {
  refhost::Session session;
  const std::map<enumDDObjectKind, std::vector<std::string>> keysOfKind = {
      {DDKindMenu, {"access", "items"}},
      {DDKindCollection, {"members"}},
      {DDKindItemArray, {"elements"}},
      {DDKindBlock, {"blockType", "blockNumber"}},
  };
  for (const CDDObject* object : session.host().registered()) {
    const auto keys = keysOfKind.find(object->getKind());
    if (keys == keysOfKind.end()) continue;
    const Json item = refhost::describeItem(session.calc(), *object->getcDefinition(), 0);
    EXPECT_TRUE(item.contains("available")) << item.dump();
    for (const std::string& key : keys->second) EXPECT_TRUE(item.contains(key)) << key << " " << item.dump();
  }
}

// Through a session, the object getObject returns is the one the module computes for the context:
// for every item the same attributes that `show` gives under that context.
TEST(Session, ObjectsFollowTheContextsValues) {
  refhost::Session session;
  RefHost& host = session.host();
  host.setValue(1, "parOperationCode", CDDCommonVariant(0U));
  for (const CDDObject* registered : host.registered()) {
    const CDDDefinition& item = *registered->getcDefinition();
    for (int context : {0, 1}) {
      Json shown = refhost::describeItem(session.calc(), item, context);
      shown.erase("valid");
      const std::unique_ptr<CDDObject> object(host.getObject(context, &item));
      EXPECT_EQ(described(*object), shown) << item.name().str() << " context " << context;
    }
  }
  const CDDObject* distanceUnit = host.findRegistered("parDistanceUnit");
  ASSERT_NE(distanceUnit, nullptr);
  const std::unique_ptr<CDDObject> unlocked(host.getObject(0, distanceUnit->getcDefinition()));
  const std::unique_ptr<CDDObject> locked(host.getObject(1, distanceUnit->getcDefinition()));
  EXPECT_EQ(dynamic_cast<CDDVariable&>(*unlocked).getHandling(DDHandlingWrite), true);
  EXPECT_EQ(dynamic_cast<CDDVariable&>(*locked).getHandling(DDHandlingWrite), false);
}

// Through a session every variable starts at the initial or default value that the module gives
// it, else at the zero of its type; the unlock parameter starts unlocked.
TEST(Session, VariablesStartAtTheModulesValues) {
  refhost::Session session;
  RefHost& host = session.host();
  constexpr int kContext = 5;
  EXPECT_EQ(host.currentValue(kContext, "parOperationCode").getInt(), unlock::U1);
  for (const CDDObject* object : host.registered()) {
    if (object->getKind() != DDKindVariable) continue;
    const std::string name = object->getcDefinition()->name().str();
    const CDDCommonVariant start = host.currentValue(kContext, name);
    CDDVariable attributes(*object->getcDefinition());
    session.calc().CalculateAttributes05(kContext, &attributes);
    const auto expected = refhost::initialOrDefaultValue(attributes);
    const CDDCommonVariant zero = refhost::startValue(*dynamic_cast<const CDDVariable*>(object));
    EXPECT_EQ(start.toString(), expected ? expected->toString() : zero.toString()) << name;
  }
}

TEST(Session, FailsClearlyWithoutAModule) {
  EXPECT_THROW(refhost::Session("/nonexistent/module.so"), refhost::ModuleError);
}

}  // namespace
