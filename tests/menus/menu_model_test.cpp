// The menu callback, driven by rows of a test table: the order of the settings, the label and help
// texts, the entry kinds, guarded runs and their fetches, collection members, action lists, and a
// host that throws at any call.
#include "menus/menu_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/items/item_fixture.h"
#include "tests/menus/menu_host.h"

namespace {

using namespace itemtest;
using namespace unlock;
using Calls = std::vector<std::string>;

using menutest::MenuHost;

// Each test builds a fresh host and calculator. The host is declared before the calculator, so it
// already exists when the constructor hands its address to the calculator and outlives it at
// teardown.
class MenuCallback : public ::testing::Test {
 protected:
  // Order matters here. RegisterDictionary fills calc.definitions, the host needs that array, and
  // addCollection dereferences definitions[record.item] for each record, so addCollection must run
  // last.
  MenuCallback() {
    calc.Initialize(&host);
    calc.RegisterDictionary();
    host.definitions = calc.definitions;
    // Key "parTagMPM" yields an entry for phys_tag_desc with a description and an empty help text.
    // Key "other" yields parTagNumber with both texts, so the tests can tell the member's item
    // apart from the collection's texts.
    host.addCollection(*calc.definitions[item::collectionTag],
                       {{"parTagMPM", item::phys_tag_desc, "tag no.|de|Messstelle", ""},
                        {"other", item::parTagNumber, "other", "other help"}});
  }

  // The menu is owned here so it outlives answerMenu. `returned` is compared against it, and
  // `calls` holds only what was recorded during the answer.
  struct Answer {
    std::unique_ptr<CDDMenu> menu;
    CDDObject* returned = nullptr;
    Calls calls;

    // The names of the entries, read-only ones marked "ro:", DDQual3 ones "q3:".
    std::vector<std::string> entries() const {
      std::vector<std::string> names;
      for (const CDDMenuItem& entry : menu->getMenuItems()->items()) {
        std::string prefix;
        if (entry.hasQualification(DDQualReadOnly)) prefix += "ro:";
        if (entry.hasQualification(DDQual3)) prefix += "q3:";
        // "?" stands for an entry that got no definition, as a member entry does when the host
        // gives no member object.
        names.push_back(prefix + (entry.getDefinition() ? entry.getDefinition()->name().str() : "?"));
      }
      return names;
    }
    // The recorded calls are copied into a Request so its fetches() filter can pick out the names
    // of the variables that were read.
    std::vector<std::string> fetches() const {
      Request request;
      request.calls = calls;
      return request.fetches();
    }
  };

  // The recorder scope is closed before the calls are copied. Only calls made inside answerMenu,
  // including the deletions it performs, are kept. Deletions after it, such as the menu's own when
  // the Answer goes away, stay out of the record.
  Answer answer(const MenuRow& row, int context = 0) {
    Answer result;
    result.menu = std::make_unique<CDDMenu>(*calc.definitions[row.menu]);
    ddrt::CallRecorder recorder;
    {
      const ddrt::ScopedRecorder scope(recorder);
      result.returned = answerMenu(calc, context, result.menu.get(), row);
    }
    result.calls = recorder.calls;
    return result;
  }

  // Values are stored at context 0 under the catalogue name, which is the context most tests
  // answer with. A guard therefore reads these values back as getCurrentValue(0, name).
  void set(item::Id variable, const CDDCommonVariant& value) { host.setValue(0, g_catalogue[variable].name, value); }

  MenuHost host;
  CAttrCalc calc;
};

// Every row answers the same menu item. Only the order, access, texts and entries differ between
// cases.
MenuRow rowOf(MenuOrder order, enumDDAccessType access, const char* label, const char* help,
              std::span<const MenuEntry> entries) {
  return MenuRow{item::Table_Main_Specialist, order, access, label, help, entries};
}

constexpr MenuEntry kOneEntry[] = {DD_ENTRY(KV_S_Matrix)};
constexpr MenuEntry kTransfer[] = {DD_PRE_WRITE(WriteToDevicePreWriteActions), DD_ENTRY(parLinearisation),
                                   DD_POST_WRITE(WriteToDevicePostWriteActions)};
// The post-read action is listed first on purpose. The expected calls show both pre-read actions
// being set before it, regardless of where the row places them.
constexpr MenuEntry kUpload[] = {DD_POST_READ(ReadFromDevicePostReadActions), DD_PRE_READ(ReadFromDevicePreReadActions),
                                 DD_PRE_READ(std_LoadinPC)};

// These are the exact recorded call strings. Each label or help text is preceded by a reset to the
// empty text, so a label costs two putLabel calls.
const std::string kLabel = "CDDMenu::putLabel(\"L  |de|B\")";
const std::string kEmptyLabel = "CDDMenu::putLabel(\"\")";
const std::string kEmptyHelp = "CDDMenu::putHelp(\"\")";
const std::string kHelp = "CDDMenu::putHelp(\"H\")";
const std::string kList = "CDDMenu::setMenuItems(0)";
// Every entry is expected to be added with -1 and -1.
const std::string kAdd = "CDDMenuItemList::Add(\"KV_S_Matrix\", -1, -1)";
const std::string kDone = "CDDObject::putAttributesAvailable(true)";

// The settings in the order of the row; help after the label (or after the access in its own
// order), action lists before the entries; the list set before the first entry; every entry added
// with -1 and -1; the same menu returned with its attributes available.
TEST_F(MenuCallback, SettingsComeInTheOrderOfTheRow) {
  struct Case {
    const char* name;
    MenuRow row;
    Calls calls;
  };
  // Worked cases: DD_OFFLINE records putAccess(1) and DD_ONLINE records putAccess(0). DD_NO_LABEL
  // leaves only the empty-text reset, while a label of "" records that reset twice. Each action
  // list is filled first and then set with its count: two pre-read actions give
  // setPreReadActions(2).
  const std::vector<Case> cases = {
      {"access, label, entries", rowOf(MenuOrder::AccessLabelEntries, DD_OFFLINE, "L  |de|B", DD_NO_HELP, kOneEntry),
       {"CDDMenu::putAccess(1)", kEmptyLabel, kLabel, kList, kAdd, kDone}},
      {"access, label with help, entries",
       rowOf(MenuOrder::AccessLabelEntries, DD_OFFLINE, "L  |de|B", "H", kOneEntry),
       {"CDDMenu::putAccess(1)", kEmptyLabel, kLabel, kEmptyHelp, kHelp, kList, kAdd, kDone}},
      {"label, access, entries", rowOf(MenuOrder::LabelAccessEntries, DD_ONLINE, "L  |de|B", "H", kOneEntry),
       {kEmptyLabel, kLabel, kEmptyHelp, kHelp, "CDDMenu::putAccess(0)", kList, kAdd, kDone}},
      {"label, entries, access", rowOf(MenuOrder::LabelEntriesAccess, DD_OFFLINE, "L  |de|B", DD_NO_HELP, kOneEntry),
       {kEmptyLabel, kLabel, kList, kAdd, "CDDMenu::putAccess(1)", kDone}},
      {"label, access, help, entries",
       rowOf(MenuOrder::LabelAccessHelpEntries, DD_ONLINE, "L  |de|B", "H", kOneEntry),
       {kEmptyLabel, kLabel, "CDDMenu::putAccess(0)", kEmptyHelp, kHelp, kList, kAdd, kDone}},
      {"label, access, help without a help text",
       rowOf(MenuOrder::LabelAccessHelpEntries, DD_ONLINE, "L  |de|B", DD_NO_HELP, {}),
       {kEmptyLabel, kLabel, "CDDMenu::putAccess(0)", kList, kDone}},
      {"no label text", rowOf(MenuOrder::LabelAccessEntries, DD_ONLINE, DD_NO_LABEL, DD_NO_HELP, {}),
       {kEmptyLabel, "CDDMenu::putAccess(0)", kList, kDone}},
      {"the empty text as label", rowOf(MenuOrder::AccessLabelEntries, DD_ONLINE, "", DD_NO_HELP, {}),
       {"CDDMenu::putAccess(0)", kEmptyLabel, kEmptyLabel, kList, kDone}},
      {"one blank as label", rowOf(MenuOrder::AccessLabelEntries, DD_OFFLINE, " ", DD_NO_HELP, {}),
       {"CDDMenu::putAccess(1)", kEmptyLabel, "CDDMenu::putLabel(\" \")", kList, kDone}},
      {"write actions", rowOf(MenuOrder::LabelAccessEntries, DD_ONLINE, "L  |de|B", DD_NO_HELP, kTransfer),
       {kEmptyLabel, kLabel, "CDDMenu::putAccess(0)",
        "CDDDefinitionList::Add(\"WriteToDevicePreWriteActions\", -1, -1)", "CDDMenu::setPreWriteActions(1)",
        "CDDDefinitionList::Add(\"WriteToDevicePostWriteActions\", -1, -1)", "CDDMenu::setPostWriteActions(1)", kList,
        "CDDMenuItemList::Add(\"parLinearisation\", -1, -1)", kDone}},
      {"read actions", rowOf(MenuOrder::LabelAccessEntries, DD_ONLINE, "L  |de|B", DD_NO_HELP, kUpload),
       {kEmptyLabel, kLabel, "CDDMenu::putAccess(0)",
        "CDDDefinitionList::Add(\"ReadFromDevicePreReadActions\", -1, -1)",
        "CDDDefinitionList::Add(\"std_LoadinPC\", -1, -1)", "CDDMenu::setPreReadActions(2)",
        "CDDDefinitionList::Add(\"ReadFromDevicePostReadActions\", -1, -1)", "CDDMenu::setPostReadActions(1)", kList,
        kDone}},
  };
  // Even rows without entries must hand over a non-null item list, return the same menu and mark
  // its attributes available.
  for (const Case& c : cases) {
    const Answer got = answer(c.row);
    EXPECT_EQ(got.calls, c.calls) << c.name;
    EXPECT_EQ(got.returned, got.menu.get()) << c.name;
    EXPECT_TRUE(got.menu->getAttributesAvailable()) << c.name;
    ASSERT_NE(got.menu->getMenuItems(), nullptr) << c.name;
  }
}

TEST_F(MenuCallback, EntriesKeepTheirKindsOrderAndDuplicates) {
  static constexpr MenuEntry entries[] = {
      DD_ENTRY(parDistanceUnit), DD_READ_ONLY(parLinearisation), DD_QUAL3(phys_software_rev),
      DD_ENTRY(KV_S_Matrix),     DD_ENTRY(std_LoadinDevice),     DD_ENTRY(parDistanceUnit),
      DD_READ_ONLY(phys_software_rev)};
  // With this order and no help, the answer makes four calls before the first Add (putAccess, the
  // label reset, the label, setMenuItems) and ends with kDone. That is why the comparison below
  // skips four calls at the front and one at the back.
  const Answer got = answer(rowOf(MenuOrder::AccessLabelEntries, DD_OFFLINE, "L", DD_NO_HELP, entries));
  EXPECT_EQ(got.entries(), (std::vector<std::string>{"parDistanceUnit", "ro:parLinearisation", "q3:phys_software_rev",
                                                     "KV_S_Matrix", "std_LoadinDevice", "parDistanceUnit",
                                                     "ro:phys_software_rev"}));
  // Each qualification is put true on its own entry before that entry is added.
  const Calls expected = {"CDDMenuItemList::Add(\"parDistanceUnit\", -1, -1)",
                          "CDDMenuItem::putQualification(1, true)",
                          "CDDMenuItemList::Add(\"parLinearisation\", -1, -1)",
                          "CDDMenuItem::putQualification(3, true)",
                          "CDDMenuItemList::Add(\"phys_software_rev\", -1, -1)",
                          "CDDMenuItemList::Add(\"KV_S_Matrix\", -1, -1)",
                          "CDDMenuItemList::Add(\"std_LoadinDevice\", -1, -1)",
                          "CDDMenuItemList::Add(\"parDistanceUnit\", -1, -1)",
                          "CDDMenuItem::putQualification(1, true)",
                          "CDDMenuItemList::Add(\"phys_software_rev\", -1, -1)"};
  EXPECT_EQ(Calls(got.calls.begin() + 4, got.calls.end() - 1), expected);
  // The -1, -1 arguments are checked on the list itself as well, not only in the recorded call
  // strings.
  for (const auto& arguments : got.menu->getMenuItems()->addArguments()) {
    EXPECT_EQ(arguments, (std::array<std::int32_t, 2>{-1, -1}));
  }
  // A row without guards or members reads no values.
  EXPECT_TRUE(got.fetches().empty());
}

// Guards are evaluated at their place, each atom fetching anew; a guard that fails leaves out exactly
// the entries it guards.
TEST_F(MenuCallback, GuardedRunsFollowTheirConditions) {
  using item::parOperationCode;
  using item::PrintActivate;
  // The alternatives are tried left to right and stop at the first that holds. For U2, each of the
  // two guards fetches once, 2 in all. For U3 it is 2+2=4. For U1 or a code outside the three, it
  // is 3+3=6.
  static constexpr Condition kCodes =
      current(parOperationCode) == U2 || current(parOperationCode) == U3 || current(parOperationCode) == U1;
  // The number in DD_WHEN is how many following entries the guard covers. The third guard covers
  // the read-only entry, the member and the DDQual3 entry, so all three come or go together.
  static constexpr MenuEntry entries[] = {
      DD_ENTRY(KV_S_Matrix),
      DD_WHEN(kCodes, 1), DD_ENTRY(Tab_s_PA_Profil),
      DD_WHEN(NOT(kCodes), 1), DD_ENTRY(Tab_s_PA_Profil_RO),
      DD_WHEN(current(PrintActivate) > 0, 3), DD_READ_ONLY(parLinearisation), DD_MEMBER(collectionTag, "parTagMPM"),
      DD_QUAL3(phys_software_rev),
      DD_ENTRY(parDistanceUnit)};
  const std::string code = "parOperationCode";
  struct Case {
    int operationCode;
    int print;
    std::vector<std::string> entries;
    std::vector<std::string> fetches;
  };
  // The member entry appears as "phys_tag_desc" because the member object, not the collection,
  // supplies its item. PrintActivate is fetched once per answer, since its guard has a single
  // atom.
  const std::vector<Case> cases = {
      {U1, 0, {"KV_S_Matrix", "Tab_s_PA_Profil", "parDistanceUnit"}, times(6, code) + times(1, "PrintActivate")},
      {U2, 0, {"KV_S_Matrix", "Tab_s_PA_Profil", "parDistanceUnit"}, times(2, code) + times(1, "PrintActivate")},
      {U4, 0, {"KV_S_Matrix", "Tab_s_PA_Profil_RO", "parDistanceUnit"}, times(6, code) + times(1, "PrintActivate")},
      {U3, 1,
       {"KV_S_Matrix", "Tab_s_PA_Profil", "ro:parLinearisation", "phys_tag_desc", "q3:phys_software_rev",
        "parDistanceUnit"},
       times(4, code) + times(1, "PrintActivate")},
      {U6, 2,
       {"KV_S_Matrix", "Tab_s_PA_Profil_RO", "ro:parLinearisation", "phys_tag_desc", "q3:phys_software_rev",
        "parDistanceUnit"},
       times(6, code) + times(1, "PrintActivate")},
  };
  for (const Case& c : cases) {
    set(parOperationCode, c.operationCode);
    set(PrintActivate, c.print);
    // The Answer lives in an inner block, so the menu is destroyed before the count is compared.
    // Every value, collection and member the answer fetched must be gone by then.
    const long before = ddrt::liveObjects();
    {
      const Answer got = answer(rowOf(MenuOrder::AccessLabelEntries, DD_OFFLINE, "L", DD_NO_HELP, entries));
      EXPECT_EQ(got.entries(), c.entries) << c.operationCode << "/" << c.print;
      EXPECT_EQ(got.fetches(), c.fetches) << c.operationCode << "/" << c.print;
    }
    EXPECT_EQ(ddrt::liveObjects(), before) << c.operationCode << "/" << c.print;
  }
}

// A guard's fetches come after the entries before it and before those after it.
TEST_F(MenuCallback, AGuardIsEvaluatedAtItsPlace) {
  // The value is set to 1, so both guards fail. parNoOfDecimals and parSeparationCharacter are
  // left out, while the unguarded entries on either side stay.
  static constexpr Condition kDecimal = current(item::parFormatDisplay_ft) == 0;
  static constexpr MenuEntry entries[] = {
      DD_ENTRY(parDistanceUnit), DD_WHEN(kDecimal, 1), DD_ENTRY(parNoOfDecimals),
      DD_ENTRY(parTankShape),    DD_WHEN(kDecimal, 1), DD_ENTRY(parSeparationCharacter)};
  set(item::parFormatDisplay_ft, 1);
  const Answer got = answer(rowOf(MenuOrder::LabelAccessEntries, DD_ONLINE, "L", DD_NO_HELP, entries));
  const Calls expected = {"CDDMenuItemList::Add(\"parDistanceUnit\", -1, -1)",
                          "HostContext::getRegistry()",
                          "HostRegistry::getCurrentValue(0, \"parFormatDisplay_ft\")",
                          "CDDMenuItemList::Add(\"parTankShape\", -1, -1)",
                          "HostContext::getRegistry()",
                          "HostRegistry::getCurrentValue(0, \"parFormatDisplay_ft\")",
                          kDone};
  // Each failed guard costs one getRegistry and one getCurrentValue, recorded between the Adds
  // that surround it. kDone is kept in the comparison here.
  EXPECT_EQ(Calls(got.calls.begin() + 4, got.calls.end()), expected);
}

// The member object gives the entry its item; the collection, fetched again and deleted at once,
// gives the description and help; the first collection and the member stay held until the end.
TEST_F(MenuCallback, CollectionMembersFetchTheCollectionTwice) {
  static constexpr MenuEntry entries[] = {DD_ENTRY(parTagNumber), DD_MEMBER(collectionTag, "parTagMPM"),
                                          DD_MEMBER(collectionTag, "other")};
  // Context 5 is passed so the host calls can be checked for it. The collection and member numbers
  // come from the host's counters: the first member holds collection 1 and member 1, and the texts
  // come from collection 2, deleted at once. The second member uses collection 3, member 2 and
  // collection 4. The held objects are deleted after kDone, newest first.
  const Answer got = answer(rowOf(MenuOrder::LabelAccessEntries, DD_ONLINE, "L", DD_NO_HELP, entries), 5);
  const Calls expected = {
      "CDDMenuItemList::Add(\"parTagNumber\", -1, -1)",
      "HostContext::getRegistry()",
      "HostRegistry::getObject(5, \"collectionTag\")",
      "HostContext::getRegistry()",
      "HostRegistry::getCollectionMember(5, \"collectionTag\", \"parTagMPM\")",
      "CDDMenuItem::putDefinition(\"phys_tag_desc\")",
      "HostContext::getRegistry()",
      "HostRegistry::getObject(5, \"collectionTag\")",
      "CDDMenuItem::putDescription(\"tag no.|de|Messstelle\")",
      "CDDMenuItem::putHelp(\"\")",
      "~collection(2)",
      "CDDMenuItemList::Add(\"phys_tag_desc\", -1, -1)",
      "HostContext::getRegistry()",
      "HostRegistry::getObject(5, \"collectionTag\")",
      "HostContext::getRegistry()",
      "HostRegistry::getCollectionMember(5, \"collectionTag\", \"other\")",
      "CDDMenuItem::putDefinition(\"parTagNumber\")",
      "HostContext::getRegistry()",
      "HostRegistry::getObject(5, \"collectionTag\")",
      "CDDMenuItem::putDescription(\"other\")",
      "CDDMenuItem::putHelp(\"other help\")",
      "~collection(4)",
      "CDDMenuItemList::Add(\"parTagNumber\", -1, -1)",
      kDone,
      "~member(2)",
      "~collection(3)",
      "~member(1)",
      "~collection(1)",
  };
  EXPECT_EQ(Calls(got.calls.begin() + 4, got.calls.end()), expected);
  const auto& items = got.menu->getMenuItems()->items();
  ASSERT_EQ(items.size(), 3U);
  // A plain entry gets no description. A member whose record has an empty help still gets that
  // empty help set, and no qualification.
  EXPECT_FALSE(items[0].getDescription().has_value());
  EXPECT_EQ(items[1].getDescription(), CStrPP("tag no.|de|Messstelle"));
  EXPECT_EQ(items[1].getHelp(), CStrPP(""));
  EXPECT_TRUE(items[1].getQualifications().empty());
}

// Where the host gives no member, no collection or no record of the key, the entry is still added
// with what the host did give, and nothing is left behind.
TEST_F(MenuCallback, MissingMembersLeaveTheirPartsOut) {
  static constexpr MenuEntry known[] = {DD_MEMBER(collectionTag, "parTagMPM")};
  static constexpr MenuEntry unknown[] = {DD_MEMBER(collectionTag, "absent")};
  struct Case {
    const char* name;
    std::span<const MenuEntry> entries;
    bool noMember;
    bool notACollection;
    bool definition;
    bool texts;
  };
  // "no member object": the description and help still come from the collection, but no item. "no
  // collection": the host answers a variable, the cast to a collection fails, and neither the
  // member nor the texts are found. "no such key": the record lookup finds nothing, with the same
  // result.
  for (const Case& c : {Case{"no member object", known, true, false, false, true},
                        Case{"no collection", known, false, true, false, false},
                        Case{"no such key", unknown, false, false, false, false}}) {
    host.noMember = c.noMember;
    host.notACollection = c.notACollection;
    const long before = ddrt::liveObjects();
    {
      const Answer got = answer(rowOf(MenuOrder::LabelAccessEntries, DD_ONLINE, "L", DD_NO_HELP, c.entries));
      const auto& items = got.menu->getMenuItems()->items();
      ASSERT_EQ(items.size(), 1U) << c.name;
      EXPECT_EQ(items[0].getDefinition().has_value(), c.definition) << c.name;
      EXPECT_EQ(items[0].getDescription().has_value(), c.texts) << c.name;
      EXPECT_EQ(items[0].getHelp().has_value(), c.texts) << c.name;
    }
    EXPECT_EQ(ddrt::liveObjects(), before) << c.name;
  }
}

TEST_F(MenuCallback, TheContextReachesEveryHostCallUnchanged) {
  // The member entry costs three registry calls (object, member, object again). Five calls in
  // total means both of the guard's atoms are fetched, and the one added item shows the guard
  // held.
  static constexpr MenuEntry entries[] = {DD_WHEN(current(item::PrintActivate) > 0 || current(item::isOnline) == 0, 1),
                                          DD_MEMBER(collectionTag, "parTagMPM")};
  // The extreme and negative contexts check that the value is forwarded as given into every
  // registry call.
  for (int context : {0, 9, -1, INT_MAX, INT_MIN}) {
    const Answer got = answer(rowOf(MenuOrder::AccessLabelEntries, DD_ONLINE, "L", DD_NO_HELP, entries), context);
    const std::string with = "(" + std::to_string(context) + ", ";
    std::size_t registryCalls = 0;
    for (const std::string& call : got.calls) {
      if (call.rfind("HostRegistry::", 0) == 0) {
        EXPECT_NE(call.find(with), std::string::npos) << call;
        ++registryCalls;
      }
    }
    EXPECT_EQ(registryCalls, 5U) << context;
    EXPECT_EQ(got.menu->getMenuItems()->size(), 1U) << context;
  }
}

// Every host call may throw: the exception reaches the caller, and every value, collection and member
// fetched by then is deleted.
TEST_F(MenuCallback, AHostThatThrowsAtAnyCallLeavesNothingBehind) {
  static constexpr MenuEntry entries[] = {
      DD_PRE_WRITE(WriteToDevicePreWriteActions), DD_ENTRY(parDistanceUnit),
      DD_WHEN(current(item::parLevelUllageMode) == 0 || current(item::parLevelUllageMode) == 2, 2),
      DD_MEMBER(collectionTag, "parTagMPM"), DD_READ_ONLY(parLinearisation), DD_MEMBER(collectionTag, "other")};
  set(item::parLevelUllageMode, 2);
  int calls = 0;
  // The first run only counts host calls with a hook that never throws. That count sets how many
  // failure points the loop below tries.
  host.beforeCall = [&calls](const std::string&) { ++calls; };
  answer(rowOf(MenuOrder::LabelEntriesAccess, DD_ONLINE, "L", "H", entries));
  host.beforeCall = nullptr;
  ASSERT_EQ(calls, 16);  // the mode fetched twice (2 calls each), each member 6 calls
  const MenuRow row = rowOf(MenuOrder::LabelEntriesAccess, DD_ONLINE, "L", "H", entries);
  // For each k, the host throws at exactly the k-th call, so a failure is tried at every point the
  // answer reaches: value fetches, collection fetches and member fetches.
  for (int k = 1; k <= calls; ++k) {
    const long before = ddrt::liveObjects();
    {
      // The menu lives inside the block, so it is destroyed before the live-object count is
      // compared.
      CDDMenu menu(*calc.definitions[item::Table_Main_Specialist]);
      int seen = 0;
      host.beforeCall = [&seen, k](const std::string&) {
        if (++seen == k) throw std::runtime_error("host failed");
      };
      EXPECT_THROW(answerMenu(calc, 0, &menu, row), std::runtime_error) << k;
      // The hook is cleared while `seen`, which it captures by reference, still exists. Otherwise
      // the host would keep a lambda referring to a variable that has gone out of scope.
      host.beforeCall = nullptr;
    }
    EXPECT_EQ(ddrt::liveObjects(), before) << k;
  }
}

}  // namespace
