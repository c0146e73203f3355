/*
 * These tests check that OwnerList takes objects through hold, which returns the pointer it was
 * given and accepts null. The list deletes its objects newest first, whether by release, by going
 * out of scope or by exception unwinding. Noted records its name as it is deleted, so the log
 * shows the deletion order. Release can be repeated without deleting anything twice, and the list
 * takes new objects afterwards. StrPPConcat is also checked for joining, for its return value and
 * for aliasing.
 */
#include "frame/owner_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/text.h"

namespace {

// A runtime object that notes its deletion.
class Noted : public CDDDefinition {
 public:
  Noted(std::vector<std::string>& log, const char* name) : CDDDefinition(1, name, DDKindVariable), log_(log) {}
  // Appends the name on deletion, so the order of log entries is the order of deletion.
  ~Noted() override { log_.push_back(getName().str()); }

 private:
  std::vector<std::string>& log_;
};

TEST(OwnerList, DeletesMostRecentFirst) {
  std::vector<std::string> log;
  {
    OwnerList owner;
    EXPECT_EQ(owner.hold(static_cast<CDDDefinition*>(nullptr)), nullptr);
    auto* a = new Noted(log, "a");
    EXPECT_EQ(owner.hold(a), a);
    owner.hold(new Noted(log, "b"));
    owner.hold(static_cast<CDDDefinition*>(nullptr));
    owner.hold(new Noted(log, "c"));
    owner.hold(new Noted(log, "d"));  // the newest is a real object, so it must go first
  }
  EXPECT_EQ(log, (std::vector<std::string>{"d", "c", "b", "a"}));
}

TEST(OwnerList, EmptyAndNullDeleteNothing) {
  const long before = ddrt::liveObjects();
  {
    OwnerList empty;
  }
  std::vector<std::string> log;
  {
    OwnerList owner;
    owner.hold(static_cast<CDDDefinition*>(nullptr));
    owner.hold(new Noted(log, "x"));
  }
  EXPECT_EQ(log, std::vector<std::string>{"x"});
  // The runtime's live-object count returns to where it was, so neither the empty list nor the
  // held null leaves an object behind.
  EXPECT_EQ(ddrt::liveObjects(), before);
}

TEST(OwnerList, ReleasesWhenAnExceptionPasses) {
  std::vector<std::string> log;
  // The throw leaves the block, so the list's destructor deletes both objects during unwinding,
  // newest first.
  EXPECT_THROW(
      {
        OwnerList owner;
        owner.hold(new Noted(log, "first"));
        owner.hold(new Noted(log, "second"));
        throw std::runtime_error("host failed");
      },
      std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
}

TEST(OwnerList, ReleaseCanRunTwice) {
  std::vector<std::string> log;
  OwnerList owner;
  owner.hold(new Noted(log, "only"));
  owner.release();
  // The second release finds nothing left to delete, so "only" is logged once.
  owner.release();
  EXPECT_EQ(log, std::vector<std::string>{"only"});
}

TEST(OwnerList, ManyObjectsGoMostRecentFirstAndTheListCanBeUsedAgain) {
  std::vector<std::string> log;
  std::vector<std::string> expected;
  {
    OwnerList owner;
    for (int i = 0; i < 20; ++i) {
      const std::string name = std::string("o").append(std::to_string(i));
      owner.hold(new Noted(log, name.c_str()));
      // Each new name goes to the front, which builds the expected newest-first order.
      expected.insert(expected.begin(), name);
    }
    owner.release();
    EXPECT_EQ(log, expected);
    log.clear();
    owner.hold(new Noted(log, "again"));
    owner.hold(new Noted(log, "after"));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"after", "again"}));
}

TEST(StrPPConcat, JoinsWithNothingBetween) {
  struct Case {
    const char* a;
    const char* b;
    const char* joined;
  };
  for (const Case& c : {Case{":   0,  0 : ", "illegal method ID (execute)", ":   0,  0 : illegal method ID (execute)"},
                        Case{"", "b", "b"}, Case{"a", "", "a"}, Case{"", "", ""}}) {
    const CStrPP a(c.a);
    const CStrPP b(c.b);
    CStrPP out("old");
    // The result is written into out, replacing "old", and out is returned by reference; the
    // inputs stay unchanged.
    EXPECT_EQ(&StrPPConcat(out, a, b), &out);
    EXPECT_EQ(out.str(), c.joined);
    EXPECT_EQ(a.str(), c.a);
    EXPECT_EQ(b.str(), c.b);
  }
  CStrPP self("ab");
  // Even when the output is also both inputs, the join reads the original "ab" twice.
  StrPPConcat(self, self, self);
  EXPECT_EQ(self.str(), "abab");
}

}  // namespace
