// The clearing of the last error, the measured distance and level, and the application state.
#include <gtest/gtest.h>

#include "tests/items/service/profile.h"

namespace {

using namespace itemtest;
using namespace unlock;

class DiagnosticValues : public ::testing::Test, public ItemFixture {};

// Under U1 the clear-last-error item is expected to be read write, while the other three stay
// read-only.
TEST_F(DiagnosticValues, Profiles) {
  set(item::parOperationCode, U1);
  // Shared base for the two measured floats; the copies below change only the label.
  const Profile measured = {.classWord = kDynamic, .handling = "read", .type = DDTypeFloat, .scaling = 1.0,
                            .display = "6.3f", .edit = "6.3f", .maxRange = -1};
  Profile distance = measured;
  // A label holds the default text followed by pipe-separated language tags, each with its text.
  distance.label = "measured dist.|de|gemessene Dist.|fr|distance mesuree|es|gemessene Dist.|it|Distanza mis.|nl|meetafstand";
  Profile level = measured;
  level.label = "measured level|de|gemess. Fuellst.|fr|niveau mesure|es|gemess. Fuellst.|it|Livello mis.|nl|gemeten niveau";
  // Each pair names an item and the profile its request must produce. Fields not named take
  // Profile's default member values. The application parameter ORs both class flags.
  expectProfiles(
      *this,
      {{item::parClearLastError,
        {.label = "clear last error|de|Loesche let.Fehl.|fr|eff. der. defaut|es|Loesche let.Fehl.|it|canc.ult. err.|nl|wis laatste fout",
         .classWord = kContained,
         .handling = "read write",
         .type = DDTypeEnumerated,
         .size = 1,
         .defaultValue = "int:0",
         .maxEnumIndex = 0,
         .enumerators = {"0 keep|de|beibehalten|fr|garder|es|mantener|it|mantieni|nl|houden",
                         "1 erase|de|loeschen|fr|effacer|es|borrar|it|cancella|nl|wissen"}}},
       {item::parMeasuredDistance, distance},
       {item::parMeasuredLevel, level},
       {item::parApplicationParameter,
        {.label = "application par.|de|Anwendungsparam.|fr|par. d'applicat.|es|Anwendungsparam.|it|par. applicaz.|nl|toepassing par.",
         .classWord = kDynamic | kContained,
         .handling = "read",
         .type = DDTypeEnumerated,
         .size = 1,
         .defaultValue = "int:0",
         .maxEnumIndex = 0,
         .enumerators = {"0 not modified|de|nicht geaendert|fr|non modifie|es|non modificato|it|non modificato|nl|niet verander.",
                         "1 modified|de|geaendert|fr|modifie|es|modificato|it|modificato|nl|veranderet"}}}});
}

}  // namespace
