// The test host of the menu tests: the fake host, with collections that hold member records and
// objects that write their deletion into the call log.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/item_ids.h"
#include "tests/fake_host.h"

namespace menutest {

// A collection or member object that writes its deletion into the call log.
class TrackedCollection : public CDDCollection {
 public:
  TrackedCollection(const CDDCollection& prototype, int number) : CDDCollection(prototype), number_(number) {}
  ~TrackedCollection() override { ddrt::record("~collection", number_); }

 private:
  int number_;
};

class TrackedMember : public CDDVariable {
 public:
  TrackedMember(const CDDDefinition& definition, int number) : CDDVariable(definition), number_(number) {}
  ~TrackedMember() override { ddrt::record("~member", number_); }

 private:
  int number_;
};

// getObject answers a copy of the collection's prototype (any other item: a variable),
// getCollectionMember an object of the item the member names. `noMember` and `notACollection` make
// the host answer no member object, or a variable in place of the collection.
class MenuHost : public testhost::FakeHost {
 public:
  struct Member {
    const char* key;
    item::Id item;
    const char* description;
    const char* help;
  };

  void addCollection(const CDDDefinition& collection, const std::vector<Member>& records) {
    auto prototype = std::make_unique<CDDCollection>(collection);
    auto* set = new CDDMemberSet;
    prototype->setMemberSet(set);
    for (const Member& record : records) {
      CDDMember member{CStrPP(record.key)};
      member.putDefinition(*definitions[record.item]);
      member.putDescription(CStrPP(record.description));
      member.putHelp(CStrPP(record.help));
      set->Add(member);
    }
    prototypes[collection.name().str()] = std::move(prototype);
  }

  CDDObject* getObject(int context, const CDDDefinition* item) override {
    delete FakeHost::getObject(context, item);
    const auto found = prototypes.find(item->name().str());
    if (notACollection || found == prototypes.end()) return new CDDVariable(*item);
    return new TrackedCollection(*found->second, ++collections);
  }

  CDDObject* getCollectionMember(int context, CDDObject* collection, CStrPP key) override {
    delete FakeHost::getCollectionMember(context, collection, key);
    if (noMember) return nullptr;
    const auto* typed = dynamic_cast<const CDDCollection*>(collection);
    const CDDMember* member = typed != nullptr ? typed->getMemberSet()->getItem(key) : nullptr;
    if (member == nullptr) return nullptr;
    return new TrackedMember(*member->getDefinition(), ++members);
  }

  CDDDefinition** definitions = nullptr;
  std::map<std::string, std::unique_ptr<CDDCollection>> prototypes;
  int collections = 0;
  int members = 0;
  bool noMember = false;
  bool notACollection = false;
};

}  // namespace menutest
