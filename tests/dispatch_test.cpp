// Validity and method requests: dispatch by identifier and the reports of foreign identifiers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <thread>

#include "frame/attr_calc.h"
#include "tests/fake_host.h"

namespace {

// Fixture: each test gets a fresh FakeHost and a CAttrCalc bound to it with its dictionary
// registered. host.added is cleared after registration, so a test sees only what its own requests
// add.
class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The calculator is bound to the host before its dictionary is registered, and every test in
    // this file keeps that order.
    calc.Initialize(&host);
    calc.RegisterDictionary();
    host.added.clear();
  }

  // Builds an object of any kind from an arbitrary id and name, so a test can pair an id with a
  // kind or name the catalogue does not give it. The caller owns the result.
  std::unique_ptr<CDDObject> objectOf(std::int32_t id, enumDDObjectKind kind, const char* name) {
    return std::unique_ptr<CDDObject>(createObjectOfKind(CDDDefinition(id, name, kind)));
  }

  testhost::FakeHost host;
  CAttrCalc calc;
};

// A negative id answers false, or -1 for a run, without touching the host: no call is recorded and
// nothing is reported.
TEST_F(Dispatch, NegativeIdentifiersAreSilent) {
  const auto object = objectOf(-5, DDKindVariable, "neg");
  ddrt::CallRecorder recorder;
  const ddrt::ScopedRecorder scope(recorder);
  EXPECT_FALSE(calc.CalculateVariableValidity(1, object.get()));
  EXPECT_FALSE(calc.CalculateMethodValidity(1, object.get()));
  EXPECT_FALSE(calc.CalculateMenuValidity(1, object.get()));
  EXPECT_EQ(calc.ExecuteMethod(1, object.get(), 0, false), -1);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_TRUE(host.reports.empty());
}

using Validity = bool (CAttrCalc::*)(int, CDDObject*);

// The ids are 0, ids the module serves as another kind (447 is served as a variable but asked as a
// menu, 30 is served as a menu but asked as a method), and the largest int32.
TEST_F(Dispatch, ForeignIdentifiersAreReportedOnce) {
  struct Case {
    Validity operation;
    std::int32_t id;
    const char* name;
    const char* text;
  };
  // Each expected text is a fixed prefix, the operation's wording and the object's name. With the
  // empty name it ends in "for object ".
  const Case cases[] = {
      {&CAttrCalc::CalculateVariableValidity, 0, "nothing",
       ":   0,  0 : illegal object ID (calculate Variable validity) for object nothing"},
      {&CAttrCalc::CalculateMenuValidity, 447, "parDistanceUnit",
       ":   0,  0 : illegal object ID (calculate Menu validity) for object parDistanceUnit"},
      {&CAttrCalc::CalculateVariableValidity, 440, "write_parDielectricConstant",
       ":   0,  0 : illegal object ID (calculate Variable validity) for object write_parDielectricConstant"},
      {&CAttrCalc::CalculateMethodValidity, 1263, "beyond",
       ":   0,  0 : illegal object ID (calculate Method validity) for object beyond"},
      {&CAttrCalc::CalculateVariableValidity, 2147483647, "",
       ":   0,  0 : illegal object ID (calculate Variable validity) for object "},
      {&CAttrCalc::CalculateMethodValidity, 30, "Menu_CommError",
       ":   0,  0 : illegal object ID (calculate Method validity) for object Menu_CommError"},
  };
  for (const Case& c : cases) {
    // Reports are cleared every round so the comparison sees only this case's report.
    host.reports.clear();
    const auto object = objectOf(c.id, DDKindVariable, c.name);
    ddrt::CallRecorder recorder;
    {
      const ddrt::ScopedRecorder scope(recorder);
      EXPECT_FALSE((calc.*c.operation)(3, object.get()));
    }
    EXPECT_EQ(host.reports, std::vector<std::string>{c.text});
    EXPECT_EQ(recorder.count("HostContext::createError"), 1U);
    EXPECT_EQ(recorder.count("HostError::report"), 1U);
    EXPECT_EQ(recorder.calls.size(), 2U);
  }
}

// For a menu-kind object, ExecuteMethod answers -1 with a message that names no object. This holds
// for id 0 and for served ids alike.
TEST_F(Dispatch, ExecuteReportsNonMethods) {
  for (std::int32_t id : {0, 30, 447, 1263}) {
    host.reports.clear();
    const auto object = objectOf(id, DDKindMenu, "Menu_CommError");
    EXPECT_EQ(calc.ExecuteMethod(2, object.get(), 0, false), -1);
    EXPECT_EQ(host.reports, std::vector<std::string>{":   0,  0 : illegal method ID (execute)"});
  }
}

// Served ids of the matching kind answer true and report nothing.
TEST_F(Dispatch, ServedIdentifiersReachTheirItem) {
  // Variables, methods and menus: the item's predicate answers (everything is valid so far).
  EXPECT_TRUE(calc.CalculateVariableValidity(1, objectOf(447, DDKindVariable, "parDistanceUnit").get()));
  EXPECT_TRUE(calc.CalculateMethodValidity(1, objectOf(40, DDKindMethod, "m").get()));
  EXPECT_TRUE(calc.CalculateMenuValidity(1, objectOf(30, DDKindMenu, "Menu_CommError").get()));
  EXPECT_TRUE(host.reports.empty());
}

// A method run opens one method context with the method's definition and argument, and deletes it.
TEST_F(Dispatch, ExecuteRunsTheMethodOnANewContext) {
  // The recorded begin call shows the context (9), the catalogue name of item 413 and the argument
  // (4) passed through unchanged.
  const auto method = objectOf(413, DDKindMethod, g_catalogue[413].name);
  ddrt::CallRecorder recorder;
  {
    const ddrt::ScopedRecorder scope(recorder);
    EXPECT_EQ(calc.ExecuteMethod(9, method.get(), 4, true), 0);
  }
  // Creation and begin come first and the destructor comes last. liveMethodContexts back at 0
  // shows the context was deleted.
  ASSERT_GE(recorder.calls.size(), 3U);
  EXPECT_EQ(recorder.calls[0], "HostContext::createMethodContext(9)");
  EXPECT_EQ(recorder.calls[1], "MethodContext::begin(9, \"setAbsMax\", 4)");
  EXPECT_EQ(recorder.calls.back(), "MethodContext::~MethodContext()");
  EXPECT_EQ(host.liveMethodContexts, 0);
  EXPECT_TRUE(host.reports.empty());
}

// A host that breaks its promise and answers no method context: the run fails as an unknown method
// does, and nothing else is asked of the host.
TEST(DispatchWithoutMethodContext, RunAnswersMinusOne) {
  // The override records nothing itself, so an empty recorder means ExecuteMethod made no further
  // host call after the null answer.
  struct NoContextHost : testhost::FakeHost {
    MethodContext* createMethodContext(int) override { return nullptr; }
  } host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  const std::unique_ptr<CDDObject> method(createObjectOfKind(CDDDefinition(413, g_catalogue[413].name, DDKindMethod)));
  ddrt::CallRecorder recorder;
  {
    const ddrt::ScopedRecorder scope(recorder);
    EXPECT_EQ(calc.ExecuteMethod(9, method.get(), 4, true), -1);
  }
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_TRUE(host.reports.empty());
}

// After registration the module keeps no shared mutable state: requests from several threads at once
// give the same answers as one after another.
TEST_F(Dispatch, ConcurrentRequests) {
  // A method run's result as one run alone gives it (a method may stop itself on the host's values).
  std::map<int, int> runResult;
  // Likewise a validity, which follows the host's values (every context here holds the same).
  std::map<int, bool> validResult;
  // Reference answers are taken one request at a time in context 0 before any thread starts. Kinds
  // other than variables, menus and methods are skipped. Ids run from 1 to kItemCount.
  for (int id = 1; id <= kItemCount; ++id) {
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
    switch (g_catalogue[id].kind) {
      case DDKindVariable: validResult[id] = calc.CalculateVariableValidity(0, object.get()); break;
      case DDKindMenu: validResult[id] = calc.CalculateMenuValidity(0, object.get()); break;
      case DDKindMethod:
        validResult[id] = calc.CalculateMethodValidity(0, object.get());
        runResult[id] = calc.ExecuteMethod(0, object.get(), 0, false);
        break;
      default: break;
    }
  }
  // Four threads run three rounds each, thread t using context t. The maps are only read with
  // at(), and mismatches are counted in an atomic.
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this, t, &wrong, &runResult, &validResult] {
      for (int round = 0; round < 3; ++round) {
        for (int id = 1; id <= kItemCount; ++id) {
          const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
          // CalculateAttributes05 must hand back the very object it was given.
          if (calc.CalculateAttributes05(t, object.get()) != object.get()) ++wrong;
          switch (g_catalogue[id].kind) {
            case DDKindVariable:
              wrong += calc.CalculateVariableValidity(t, object.get()) == validResult.at(id) ? 0 : 1;
              break;
            case DDKindMenu: wrong += calc.CalculateMenuValidity(t, object.get()) == validResult.at(id) ? 0 : 1; break;
            case DDKindMethod:
              wrong += calc.CalculateMethodValidity(t, object.get()) == validResult.at(id) ? 0 : 1;
              wrong += calc.ExecuteMethod(t, object.get(), 0, false) == runResult.at(id) ? 0 : 1;
              break;
            default: break;
          }
        }
      }
    });
  }
  // Threads are joined before the checks so every mismatch is counted and every method context has
  // been released.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(host.reports.empty());
  EXPECT_EQ(host.liveMethodContexts, 0);
}

}  // namespace
