// Whole-catalogue checks of the tables: every reference names an item of the right kind, the
// dispatch answers from the tables, and every variable's callback sets the type and class that the
// catalogue registers it with.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/attr_calc.h"
#include "frame/item_ids.h"
#include "menus/menu_model.h"
#include "tests/fake_host.h"
#include "validity/rules.h"

namespace {

bool isKind(std::int32_t id, enumDDObjectKind kind) { return isCatalogueId(id) && g_catalogue[id].kind == kind; }

std::string nameOf(std::int32_t id) { return isCatalogueId(id) ? g_catalogue[id].name : std::to_string(id); }

// The variables a condition reads, each atom once.
std::vector<std::int32_t> atomVariables(const Condition& condition) {
  std::vector<std::int32_t> variables;
  for (std::size_t node = 0; node < condition.size(); ++node) {
    if (Condition::isAtom(condition[node].test)) variables.push_back(condition[node].variable);
  }
  return variables;
}

TEST(ValidityTable, RulesGovernVariablesMethodsAndMenusAndReadVariables) {
  for (const ValidityRule& rule : validityRules()) {
    const std::int32_t id = rule.item;
    EXPECT_TRUE(isKind(id, DDKindVariable) || isKind(id, DDKindMethod) || isKind(id, DDKindMenu)) << nameOf(id);
    EXPECT_EQ(validityRuleOf(id), &rule.condition) << nameOf(id);
    for (std::int32_t variable : atomVariables(rule.condition)) {
      EXPECT_TRUE(isKind(variable, DDKindVariable)) << nameOf(id) << " reads " << nameOf(variable);
    }
  }
}

// The shape of a rule: its combination and the comparisons of its atoms, in order ("=", ">", "<=").
std::string shapeOf(const Condition& condition, std::size_t node = 0) {
  using Test = Condition::Test;
  switch (condition[node].test) {
    case Test::Equal: return "=";
    case Test::NotEqual: return "!=";
    case Test::Less: return "<";
    case Test::AtMost: return "x<=";
    case Test::Greater: return ">";
    case Test::ConstantAtMost: return "<=";
    case Test::Not: return "not(" + shapeOf(condition, node + 1) + ")";
    case Test::All:
    case Test::Any: {
      std::string parts;
      for (std::size_t part = node + 1; part < condition.end(node); part = condition.nextPart(part)) {
        parts += (parts.empty() ? "" : condition[node].test == Test::All ? " and " : " or ") + shapeOf(condition, part);
      }
      return "(" + parts + ")";
    }
  }
  return "?";
}

// 828 predicates: 121 with a rule, by the shapes below, and 707 constant-true ones (623 of items
// without a rule and 84 of items whose rule is the constant true; the latter need no row, since both
// answer alike). The items with a rule, by identifier range: 39, 14, 59 and 9.
TEST(ValidityTable, RulesPerShapeAndPerRange) {
  const std::map<std::string, int> expectedShapes = {
      {"<=", 38},
      {"=", 10},
      {"(= or =)", 3},
      {"(= or = or =)", 6},
      {"(= or = or = or =)", 1},
      {"(= or = or = or = or >)", 59},
      {"not((= or = or =))", 3},
      {"((= or =) and (= or = or =))", 1},
  };
  std::map<std::string, int> shapes;
  for (const ValidityRule& rule : validityRules()) ++shapes[shapeOf(rule.condition)];
  EXPECT_EQ(shapes, expectedShapes);
  EXPECT_EQ(validityRules().size(), 121U);

  int predicates = 0;
  int withoutRow = 0;
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    const enumDDObjectKind kind = g_catalogue[id].kind;
    if (kind != DDKindVariable && kind != DDKindMethod && kind != DDKindMenu) continue;
    ++predicates;
    if (validityRuleOf(id) == nullptr) ++withoutRow;
  }
  EXPECT_EQ(predicates, 828);
  EXPECT_EQ(withoutRow, 623 + 84);

  auto rulesIn = [](std::vector<std::pair<std::int32_t, std::int32_t>> ranges) {
    int count = 0;
    for (const auto& [first, last] : ranges) {
      for (std::int32_t id = first; id <= last; ++id) count += validityRuleOf(id) != nullptr ? 1 : 0;
    }
    return count;
  };
  EXPECT_EQ(rulesIn({{1, 420}}), 39);
  EXPECT_EQ(rulesIn({{422, 608}, {771, 836}}), 14);
  EXPECT_EQ(rulesIn({{610, 768}}), 59);
  EXPECT_EQ(rulesIn({{837, 1262}}), 9);
}

// The validity operations answer from the table: an item without a row is valid and asks the host
// nothing; an item with a row answers as its rule does.
TEST(ValidityTable, TheDispatchAnswersFromTheTable) {
  testhost::FakeHost host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  for (std::int32_t id = 0; id <= kItemCount + 1; ++id) {
    EXPECT_EQ(validityRuleOf(id) != nullptr,
              std::any_of(validityRules().begin(), validityRules().end(),
                          [id](const ValidityRule& rule) { return rule.item == id; }))
        << nameOf(id);
  }
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    const enumDDObjectKind kind = g_catalogue[id].kind;
    if (kind != DDKindVariable && kind != DDKindMethod && kind != DDKindMenu) continue;
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
    const Condition* rule = validityRuleOf(id);
    const bool expected = answerValidity(calc, 0, rule);
    ddrt::CallRecorder recorder;
    bool answer = false;
    {
      const ddrt::ScopedRecorder scope(recorder);
      answer = kind == DDKindVariable ? calc.CalculateVariableValidity(0, object.get())
               : kind == DDKindMethod ? calc.CalculateMethodValidity(0, object.get())
                                      : calc.CalculateMenuValidity(0, object.get());
    }
    EXPECT_EQ(answer, expected) << nameOf(id);
    if (rule == nullptr) {
      EXPECT_TRUE(recorder.calls.empty()) << nameOf(id);
    }
  }
  EXPECT_TRUE(host.reports.empty());
}

bool isEntryItem(std::int32_t id) {
  return isKind(id, DDKindVariable) || isKind(id, DDKindMenu) || isKind(id, DDKindMethod);
}

TEST(MenuTable, RowsAndEntriesNameItemsOfTheRightKind) {
  std::set<std::int32_t> menus;
  for (const MenuRow& row : menuRows()) {
    const std::string menu = nameOf(row.menu);
    EXPECT_TRUE(isKind(row.menu, DDKindMenu)) << menu;
    EXPECT_TRUE(menus.insert(row.menu).second) << menu << " has two rows";
    EXPECT_TRUE(row.access == DDAccessOnline || row.access == DDAccessOffline) << menu;
    EXPECT_TRUE(wellFormed(row.entries)) << menu;
    for (const MenuEntry& entry : row.entries) {
      const std::string entryName = menu + " / " + nameOf(entry.item);
      switch (entry.kind) {
        case MenuEntry::Kind::Plain: EXPECT_TRUE(isEntryItem(entry.item)) << entryName; break;
        case MenuEntry::Kind::Qualified:
          EXPECT_TRUE(isEntryItem(entry.item)) << entryName;
          EXPECT_TRUE(entry.qualification == DDQualReadOnly || entry.qualification == DDQual3) << entryName;
          break;
        case MenuEntry::Kind::Member:
          EXPECT_TRUE(isKind(entry.item, DDKindCollection)) << entryName;
          EXPECT_TRUE(entry.key != nullptr && *entry.key != '\0') << entryName;
          break;
        case MenuEntry::Kind::When:
          EXPECT_FALSE(entry.condition.empty()) << menu;
          for (std::int32_t variable : atomVariables(entry.condition)) {
            EXPECT_TRUE(isKind(variable, DDKindVariable)) << menu << " tests " << nameOf(variable);
          }
          break;
        case MenuEntry::Kind::PreWrite:
        case MenuEntry::Kind::PostWrite:
        case MenuEntry::Kind::PreRead:
        case MenuEntry::Kind::PostRead: EXPECT_TRUE(isKind(entry.item, DDKindMethod)) << entryName; break;
      }
    }
  }
}

// The totals of the catalogue's menus, counted over the rows of the menu table: every menu has its
// row, and each total holds exactly.
TEST(MenuTable, TheCatalogueTotalsHold) {
  struct Totals {
    int menus = 0, online = 0, offline = 0;
    int variables = 0, submenus = 0, methods = 0, members = 0, readOnly = 0, qual3 = 0;
  };
  Totals got;
  for (const MenuRow& row : menuRows()) {
    ++got.menus;
    ++(row.access == DDAccessOnline ? got.online : got.offline);
    for (const MenuEntry& entry : row.entries) {
      if (entry.kind == MenuEntry::Kind::Member) ++got.members;
      if (entry.kind != MenuEntry::Kind::Plain && entry.kind != MenuEntry::Kind::Qualified) continue;
      if (isKind(entry.item, DDKindVariable)) ++got.variables;
      if (isKind(entry.item, DDKindMenu)) ++got.submenus;
      if (isKind(entry.item, DDKindMethod)) ++got.methods;
      if (entry.kind == MenuEntry::Kind::Qualified) ++(entry.qualification == DDQual3 ? got.qual3 : got.readOnly);
    }
  }
  const Totals catalogue{244, 133, 111, 1215, 247, 12, 12, 228, 6};
  const std::vector<std::pair<const char*, std::pair<int, int>>> totals = {
      {"menus", {got.menus, catalogue.menus}},
      {"online menus", {got.online, catalogue.online}},
      {"offline menus", {got.offline, catalogue.offline}},
      {"variable entries", {got.variables, catalogue.variables}},
      {"menu entries", {got.submenus, catalogue.submenus}},
      {"method entries", {got.methods, catalogue.methods}},
      {"collection-member entries", {got.members, catalogue.members}},
      {"read-only entries", {got.readOnly, catalogue.readOnly}},
      {"DDQual3 entries", {got.qual3, catalogue.qual3}},
  };
  for (const auto& [what, counts] : totals) EXPECT_EQ(counts.first, counts.second) << what;
}

// Every menu has its row, and the menu callback answers it from that row.
TEST(MenuTable, EveryMenuIsAnsweredFromItsRow) {
  testhost::FakeHost host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  std::set<std::int32_t> rows;
  for (const MenuRow& row : menuRows()) rows.insert(row.menu);
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    if (g_catalogue[id].kind != DDKindMenu) continue;
    EXPECT_EQ(rows.count(id), 1U) << nameOf(id);
    CDDMenu menu(*calc.definitions[id]);
    EXPECT_EQ(calc.CalculateAttributes05(0, &menu), &menu) << nameOf(id);
    EXPECT_TRUE(menu.getAttributesAvailable()) << nameOf(id);
    EXPECT_TRUE(menu.getAccess().has_value()) << nameOf(id);
    EXPECT_NE(menu.getMenuItems(), nullptr) << nameOf(id);
  }
}

// The type code and class word that registration hands the host come from the catalogue's columns;
// each variable's callback sets its type and class bits again, in its own code. Both must agree, but
// for the three listed below.
//
// The three are header fields of the analog-input block. Its callbacks answer from the rows that
// every block shares (items/blocks/standard_parameters.h), so they set the physical block's types:
// the profile and the profile revision are enumerations of two bytes, the reserved field an unsigned
// byte. Registration gives these three fields other codes, which the catalogue keeps as the device's
// description has them: unsigned for the profile and its revision, a signed integer for the reserved
// field (the transducer block's copies of the three are registered with the shared types). So a host
// sees the registered code until it asks for the attributes, and the callback's code from then on.
// Their class words agree, as every other variable's type and class do.
TEST(CatalogueColumns, EveryVariableCallbackSetsTheRegisteredTypeAndClass) {
  struct Exception {
    item::Id id;
    enumDDVariableType registered;
    enumDDVariableType callback;
  };
  const Exception exceptions[] = {
      {item::func1_AI_blk_profile, DDTypeUnsigned, DDTypeEnumerated},
      {item::func1_AI_blk_profile_rev, DDTypeUnsigned, DDTypeEnumerated},
      {item::func1_AI_blk_reserve, DDTypeInteger, DDTypeUnsigned},
  };
  testhost::FakeHost host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  int variables = 0;
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    const CatalogueItem& row = g_catalogue[id];
    if (row.kind != DDKindVariable) continue;
    ++variables;
    CDDVariable variable(*calc.definitions[id]);
    ASSERT_EQ(calc.CalculateAttributes05(0, &variable), &variable) << nameOf(id);
    ASSERT_NE(variable.getTypeInfo(), nullptr) << nameOf(id);
    EXPECT_EQ(variable.getcClass().word(), row.classWord) << nameOf(id);
    const auto exception = std::find_if(std::begin(exceptions), std::end(exceptions),
                                        [id](const Exception& e) { return e.id == id; });
    if (exception == std::end(exceptions)) {
      EXPECT_EQ(variable.getTypeInfo()->getType(), row.type) << nameOf(id);
    } else {
      EXPECT_EQ(row.type, exception->registered) << nameOf(id);
      EXPECT_EQ(variable.getTypeInfo()->getType(), exception->callback) << nameOf(id);
    }
  }
  EXPECT_EQ(variables, 529);
}

}  // namespace
