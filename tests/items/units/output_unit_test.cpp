// The analog-input output unit: the whole unit code table as its enumeration, the text unit named
// by the unit text the host holds for the request's context.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "items/units/unit_table.h"
#include "tests/items/host_without_answers.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

class OutputUnit : public ::testing::Test, public ItemFixture {};

TEST_F(OutputUnit, OffersTheTableInItsOrderWithTheTextUnitLast) {
  set(item::func1_AI_out_unit_text, "Tonnen/Tag");
  const Request r = request(item::func1_AI_out_unit);
  const CDDType& type = r.type();
  EXPECT_EQ(type.getType(), DDTypeEnumerated);
  // The enumeration is two bytes wide and declares range 0.
  EXPECT_EQ(type.getSize(), 2);
  EXPECT_EQ(type.getMaxEnumIndex(), 0);
  ASSERT_TRUE(type.getDefaultValue());
  // The default is the percent code 1342, compared in its toString form.
  EXPECT_EQ(type.getDefaultValue()->toString(), CDDCommonVariant(1342).toString());

  const auto& enumerators = type.getcEnumeratorSet().items();
  const auto table = unitTable();
  // 542 enumerators, one for each row of the unit table: 521 codes from 1000 to 1520, 16 from 1551
  // to 1566, and 5 more at the end.
  ASSERT_EQ(enumerators.size(), 542U);
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(enumerators[i].getValue(), table[i].code) << i;
    EXPECT_EQ(enumerators[i].getHelp()->str(), table[i].help) << table[i].code;
    // Only the last row, code 1995, has no description in the table; it takes the host's text,
    // checked below.
    if (table[i].description != nullptr) {
      EXPECT_EQ(enumerators[i].getDescription()->str(), table[i].description) << table[i].code;
    }
  }
  // The last row is the text unit: its description is the host's text and its help is empty.
  EXPECT_EQ(enumerators.back().getValue(), 1995);
  EXPECT_EQ(enumerators.back().getDescription()->str(), "Tonnen/Tag");
  EXPECT_EQ(enumerators.back().getHelp()->str(), "");
  // The index 1342 - 1000 = 342 holds only because codes 1000 to 1520 fill the first rows without
  // gaps.
  EXPECT_EQ(enumerators[1342 - 1000].getValue(), 1342);  // the default is a row of its own

  // The default comes before the first enumerator, the one fetch after the 541st, and the handling
  // after the last.
  const auto& calls = r.calls;
  // Gives the index of the first matching call, or the call count if the call is absent.
  const auto at = [&calls](const std::string& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
  EXPECT_LT(at("CDDType::putDefaultValue(int:1342)"), at("CDDEnumerator::putValue(1000)"));
  EXPECT_EQ(r.fetches(), (std::vector<std::string>{"func1_AI_out_unit_text"}));
  // The unit text is fetched once, after 1997 is added and after 1995 gets its value, so just
  // before the text unit's description is put.
  EXPECT_GT(at(R"(HostRegistry::getCurrentValue(0, "func1_AI_out_unit_text"))"), at("CDDEnumeratorSet::Add(1997)"));
  EXPECT_GT(at(R"(HostRegistry::getCurrentValue(0, "func1_AI_out_unit_text"))"), at("CDDEnumerator::putValue(1995)"));
  // Handling is put only after the last enumerator, 1995, is added.
  EXPECT_GT(at("CDDVariable::putHandling(1, false)"), at("CDDEnumeratorSet::Add(1995)"));
}

TEST_F(OutputUnit, TextsClassAndHandling) {
  const Request r = request(item::func1_AI_out_unit);
  // The label is put twice: empty first, then the five-language text.
  EXPECT_EQ(r.matching("CDDVariable::putLabel"),
            (std::vector<std::string>{R"(CDDVariable::putLabel(""))",
                                      R"(CDDVariable::putLabel("Unit  |de|Einheit  |fr|Unité  |it|Unità  |es|Unidad"))"}));
  const auto helps = r.matching("CDDVariable::putHelp");
  ASSERT_EQ(helps.size(), 2U);
  EXPECT_EQ(helps[0], R"(CDDVariable::putHelp(""))");
  const std::string help = r.variable().getHelp()->str();
  // rfind from 0 returning 0 means that the help begins with this text.
  EXPECT_EQ(help.rfind("Engineering unit to be displayed with the Digital Value representation,   Minimum Span,", 0), 0U);
  EXPECT_NE(help.find("  |es|Unidad física que se visualiza con el valor digital del alcance mínimo,   inicio"), std::string::npos);
  // The help must end with these 18 characters, including the three blanks.
  EXPECT_EQ(help.substr(help.size() - 18), "rango   de medida.");
  EXPECT_EQ(r.variable().getcClass().word(), 18432U);  // bits 11 and 14, as registered
  // The last class call sets bit 14.
  EXPECT_EQ(r.matching("CDDVariableClass::putClassInfo").back(), "CDDVariableClass::putClassInfo(14, true)");
  EXPECT_EQ(r.variable().getHandling(DDHandlingRead), true);
  EXPECT_EQ(r.variable().getHandling(DDHandlingWrite), true);
  EXPECT_FALSE(r.variable().getConstantUnit());
  EXPECT_FALSE(r.type().getScalingFactor());
  EXPECT_FALSE(r.type().getInitialValue());
  EXPECT_EQ(r.variable().getPostEditActions(), nullptr);
  EXPECT_TRUE(r.variable().getAttributesAvailable());
}

// Each context names the text unit with its own unit text, whole and unchanged; nothing else differs.
TEST_F(OutputUnit, TheTextUnitFollowsEachContext) {
  // Leading and trailing blanks and more than sixteen characters: the description must keep all of
  // them.
  const std::string longText = "  a unit text well beyond sixteen characters  ";
  set(item::func1_AI_out_unit_text, "", 1);
  set(item::func1_AI_out_unit_text, longText.c_str(), 2);
  set(item::func1_AI_out_unit_text, 7, 3);
  const Request one = request(item::func1_AI_out_unit, 1);
  const Request two = request(item::func1_AI_out_unit, 2);
  const Request three = request(item::func1_AI_out_unit, 3);
  EXPECT_EQ(one.type().getcEnumeratorSet().items().back().getDescription()->str(), "");
  EXPECT_EQ(two.type().getcEnumeratorSet().items().back().getDescription()->str(), longText);
  EXPECT_EQ(three.type().getcEnumeratorSet().items().back().getDescription()->str(), "7");
  std::vector<std::string> a = one.calls;
  std::vector<std::string> b = two.calls;
  // An ASSERT, so that the paired walk below stays within both call lists.
  ASSERT_EQ(a.size(), b.size());
  std::size_t differences = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    ++differences;
    // The fetch may differ only by its context number.
    const bool fetch = a[i] == R"(HostRegistry::getCurrentValue(1, "func1_AI_out_unit_text"))" &&
                       b[i] == R"(HostRegistry::getCurrentValue(2, "func1_AI_out_unit_text"))";
    const bool description = a[i] == R"(CDDEnumerator::putDescription(""))" &&
                             b[i] == "CDDEnumerator::putDescription(\"" + longText + "\")";
    EXPECT_TRUE(fetch || description) << a[i] << " / " << b[i];
  }
  // Exactly two calls differ between the contexts: the fetch and the description.
  EXPECT_EQ(differences, 2U);
}

// A host without the unit text leaves the text unit with the empty description, and nothing leaks.
TEST(OutputUnitWithoutValues, TheTextUnitHasTheEmptyDescription) {
  // A host that answers nothing, with the calculator set up by hand around it.
  HostWithoutAnswers host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  // The count is taken after setup, so only objects made by the calculation are weighed.
  const long before = ddrt::liveObjects();
  {
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[item::func1_AI_out_unit]));
    calc.CalculateAttributes05(0, object.get());
    const auto& enumerators = dynamic_cast<CDDVariable&>(*object).getTypeInfo()->getcEnumeratorSet().items();
    ASSERT_EQ(enumerators.size(), 542U);
    EXPECT_EQ(enumerators.back().getDescription()->str(), "");
    EXPECT_TRUE(object->getAttributesAvailable());
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// A host that throws at either of its calls gets the object back as it was handed over, not marked
// complete, with nothing leaked.
TEST_F(OutputUnit, AFailingHost) {
  const long before = ddrt::liveObjects();
  // The host throws at its first call, and then, in the second pass, at its second call.
  for (int failing = 1; failing <= 2; ++failing) {
    int calls = 0;
    // Counts host calls and throws when the count reaches the failing one.
    host.beforeCall = [&calls, failing](const std::string&) {
      if (++calls == failing) throw std::runtime_error("host");
    };
    {
      const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[item::func1_AI_out_unit]));
      // The calculation still returns the pointer it was given rather than throwing.
      EXPECT_EQ(calc.CalculateAttributes05(0, object.get()), object.get());
      // No host call happens after the throw.
      EXPECT_EQ(calls, failing);
      EXPECT_FALSE(object->wasAttributesAvailablePut());
    }
    // The hook is cleared before the leak check and before the next pass.
    host.beforeCall = nullptr;
    EXPECT_EQ(ddrt::liveObjects(), before) << failing;
  }
}

}  // namespace
