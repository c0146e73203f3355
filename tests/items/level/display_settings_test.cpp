// The display language, the back-to-home time and the separation character: whole attribute
// requests under each unlock code, and their six commands.
#include <gtest/gtest.h>

#include "tests/items/item_fixture.h"
#include "tests/items/level/expected_calls.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Fixture with no setup; each test sets `parOperationCode` itself before the request.
class DisplaySettings : public ::testing::Test, public ItemFixture {};

// Code 1234 matches no unlock list, so every loop also covers the read-only branch.
constexpr int kCodes[] = {U1, U2, U3, U4, U5, U6, 1234};

// U5 opens the language too; its codes are compared in the order U5, U2, U3, U1.
TEST_F(DisplaySettings, Language) {
  // Because U5 is listed first, U1 costs four code fetches before the write grant. U5 needs one
  // fetch, and 1234 needs four fetches and then gets read only.
  for (int code : kCodes) {
    set(item::parOperationCode, code);
    ExpectedCalls expected;
    expected.label(compact("language")).classBit(DDVarClassContained).unlockHandling(code, {U5, U2, U3, U1});
    expected.enumerated(1, 0).defaultValue(0);
    // These enumerator texts have no '|', so markersOnly leaves them whole and the full wording is
    // compared.
    expected.enumerator(0, "English").enumerator(1, "Deutsch").enumerator(2, "Français").enumerator(3, "Japanese").done();
    EXPECT_EQ(markersOnly(request(item::parLanguage).calls), expected.calls()) << code;
  }
}

// Integer item in seconds, with size 2, range 3 to 9999 and default 900.
TEST_F(DisplaySettings, BackToHome) {
  for (int code : kCodes) {
    set(item::parOperationCode, code);
    ExpectedCalls expected;
    // With the list U1, U2, U3, U1 costs one fetch and U4 costs three, then it stays read-only.
    expected.label(compact("back to home")).classBit(DDVarClassContained).unlockHandling(code, {U1, U2, U3}).unit("s");
    // Here the display format is put before the edit format. That is the reverse of the other
    // items, and the order is compared.
    expected.arithmetic(DDTypeInteger, 2, "%d", 0).displayFormat("4.1i").editFormat("4.1i");
    expected.minimum(3).maximum(9999).defaultValue(900).done();
    EXPECT_EQ(markersOnly(request(item::parBackToHome).calls), expected.calls()) << code;
  }
}

// Two enumerators, "." and ",", with default 0; the unlock rule is the same as for the
// back-to-home time.
TEST_F(DisplaySettings, SeparationCharacter) {
  for (int code : kCodes) {
    set(item::parOperationCode, code);
    ExpectedCalls expected;
    expected.label(compact("sep. character")).classBit(DDVarClassContained).unlockHandling(code, {U1, U2, U3});
    expected.enumerated(1, 0).defaultValue(0).enumerator(0, ".").enumerator(1, ",").done();
    EXPECT_EQ(markersOnly(request(item::parSeparationCharacter).calls), expected.calls()) << code;
  }
}

// Three pairs of read and write commands, at relative indices 70, 71 and 74.
TEST_F(DisplaySettings, Commands) {
  expectBlockCommands(*this, {
                                  {item::read_parLanguage, 70, true, "parLanguage"},
                                  {item::write_parLanguage, 70, false, "parLanguage"},
                                  {item::read_parBackToHome, 71, true, "parBackToHome"},
                                  {item::write_parBackToHome, 71, false, "parBackToHome"},
                                  {item::read_parSeparationCharacter, 74, true, "parSeparationCharacter"},
                                  {item::write_parSeparationCharacter, 74, false, "parSeparationCharacter"},
                              });
}

}  // namespace
