// The runtime's menu, collection, item-array and block parts: what is put is kept and reads back,
// every change is recorded, clone() copies the owned parts deeply, and nothing outlives its owner.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "runtime/runtime.h"

namespace {

// Four fixed definitions used as entries and action methods across the cases; their names are what
// `keptOf` and the recorded calls print.
const CDDDefinition kA(11, "A", DDKindVariable);
const CDDDefinition kB(12, "B", DDKindMenu);
const CDDDefinition kC(13, "C", DDKindVariable);
const CDDDefinition kM(14, "M", DDKindMethod);

// An absent definition reads as "-", so an entry built with no definition, such as
// `CDDMenuItem()`, shows "-" where a name would be.
std::string name(const std::optional<CDDDefinition>& definition) {
  return definition ? definition->name().str() : "-";
}
// Quoting keeps a value put as an empty string ("\"\"") apart from one never put ("-"), as the
// `putHelp("")` entry shows.
std::string text(const std::optional<CStrPP>& value) { return value ? "\"" + value->str() + "\"" : "-"; }
// Overload for getters that hand back a plain `CStrPP`: a never-put member description reads
// "\"\"" rather than "-", as member k2 shows.
std::string text(const CStrPP& value) { return "\"" + value.str() + "\""; }

// An unset list adds nothing to the line; a set but empty list still prints as `what[]`, as
// postWrite[] does in the action-list case.
std::string actions(const char* what, const CDDDefinitionList* list) {
  if (list == nullptr) return "";
  std::string out = std::string(" ") + what + "[";
  for (const CDDDefinition& definition : list->items()) out += definition.name().str() + ";";
  return out + "]";
}

// Everything the runtime keeps of a menu, collection, item array or block, as one line.
std::string keptOf(const CDDObject& object) {
  // Each `dynamic_cast` adds the part one type keeps; a menu passes both the `CDDTexts` and the
  // `CDDMenu` test, so label and help come before access.
  std::string out;
  if (const auto* texts = dynamic_cast<const CDDTexts*>(&object)) {
    out += "label=" + text(texts->getLabel()) + " help=" + text(texts->getHelp());
  }
  if (const auto* menu = dynamic_cast<const CDDMenu*>(&object)) {
    // Access is optional: "-" until it is put, else the last value put as a number.
    out += " access=" + (menu->getAccess() ? std::to_string(*menu->getAccess()) : "-");
    if (const CDDMenuItemList* list = menu->getMenuItems()) {
      out += " items[";
      for (std::size_t i = 0; i < list->size(); ++i) {
        const CDDMenuItem& item = list->items()[i];
        out += name(item.getDefinition());
        // Every stored qualification prints, including one put false, as "q<code>=0".
        for (const auto& [code, value] : item.getQualifications()) out += " q" + std::to_string(code) + "=" + (value ? "1" : "0");
        out.append(" ").append(text(item.getDescription())).append(" ").append(text(item.getHelp()));
        // `addArguments()[i]` holds the two numbers given to `Add` for the i-th entry:
        // `Add(qualified, 7, 8)` prints "(7,8)".
        out += " (" + std::to_string(list->addArguments()[i][0]) + "," + std::to_string(list->addArguments()[i][1]) + ");";
      }
      out += "]";
    }
    out += actions("preRead", menu->getPreReadActions()) + actions("postRead", menu->getPostReadActions()) +
           actions("preWrite", menu->getPreWriteActions()) + actions("postWrite", menu->getPostWriteActions());
  }
  if (const auto* collection = dynamic_cast<const CDDCollection*>(&object)) {
    if (const CDDMemberSet* set = collection->getMemberSet()) {
      out += " members[";
      for (const CDDMember& member : set->items()) {
        out += member.getKey().str() + ":" + name(member.getDefinition()) + " " + text(member.getDescription()) + " " +
               text(member.getHelp()) + ";";
      }
      out += "]";
    }
  }
  if (const auto* array = dynamic_cast<const CDDItemArray*>(&object)) {
    if (const CDDElementSet* set = array->getElementSet()) {
      out += " elements[";
      // The expected lines require the elements in the order they were added, not sorted by key:
      // key -1, added last, prints after 212 and 213.
      for (const auto& [key, element] : set->items()) {
        out += std::to_string(key) + ":" + (element.getValue() ? std::to_string(*element.getValue()) : "-") + " " +
               name(element.getDefinition()) + " " + text(element.getDescription()) + " " + text(element.getHelp()) + ";";
      }
      out += "]";
    }
  }
  if (const auto* block = dynamic_cast<const CDDBlock*>(&object)) {
    out += "type=" + (block->getType() ? std::to_string(*block->getType()) : "-") +
           " number=" + (block->getNumber() ? std::to_string(*block->getNumber()) : "-") +
           " kind=" + std::to_string(block->getBlockKind());
  }
  return out;
}

// Returns a new heap list holding one entry; a `set...Actions` call takes it over, and the
// live-object count in the tests requires that it is deleted with its menu.
CDDDefinitionList* listOf(const CDDDefinition& method) {
  auto* list = new CDDDefinitionList;
  list->Add(method, -1, -1);
  return list;
}

// `build` runs with a recorder installed; `calls` is every line it must record, in order, and
// `kept` is what `keptOf` must give for the result and for its clone.
struct PartCase {
  const char* what;
  std::function<std::unique_ptr<CDDObject>()> build;
  std::vector<std::string> calls;
  std::string kept;
};

const PartCase kCases[] = {
    {"menu access and texts",
     [] {
       auto menu = std::make_unique<CDDMenu>(CDDDefinition(1, "Menu", DDKindMenu));
       // Access put twice: both calls are recorded, as 0 and 1, but only the last is kept.
       menu->putAccess(DDAccessOnline);
       menu->putAccess(DDAccessOffline);
       menu->putLabel("L");
       menu->putHelp("H");
       return menu;
     },
     {"CDDMenu::putAccess(0)", "CDDMenu::putAccess(1)", "CDDMenu::putLabel(\"L\")", "CDDMenu::putHelp(\"H\")"},
     "label=\"L\" help=\"H\" access=1"},
    {"menu entries: plain, qualified, from a member, duplicated",
     [] {
       auto menu = std::make_unique<CDDMenu>(CDDDefinition(1, "Menu", DDKindMenu));
       // A `set` call records the list's size when it is handed over: 0 here, 1 for a list from
       // `listOf`.
       menu->setMenuItems(new CDDMenuItemList);
       menu->getMenuItems()->Add(CDDMenuItem(kA), -1, -1);
       // Constructing an item records nothing; the qualification is recorded when put, and the
       // list's `Add` records the item's definition name and both numbers.
       CDDMenuItem readOnly(kB);
       readOnly.putQualification(DDQualReadOnly, true);
       menu->getMenuItems()->Add(readOnly, -1, -1);
       CDDMenuItem qualified(kA);
       qualified.putQualification(DDQual3, true);
       menu->getMenuItems()->Add(qualified, 7, 8);
       CDDMenuItem member;
       member.putDefinition(kC);
       member.putDescription("d");
       // Help put as an empty string is kept as "\"\"", unlike the description-less entries that
       // read "-".
       member.putHelp("");
       menu->getMenuItems()->Add(member, -1, -1);
       // An entry with no definition is recorded as `Add("", -1, -1)` and kept as "-".
       menu->getMenuItems()->Add(CDDMenuItem(), -1, -1);
       return menu;
     },
     {"CDDMenu::setMenuItems(0)", "CDDMenuItemList::Add(\"A\", -1, -1)", "CDDMenuItem::putQualification(1, true)",
      "CDDMenuItemList::Add(\"B\", -1, -1)", "CDDMenuItem::putQualification(3, true)",
      "CDDMenuItemList::Add(\"A\", 7, 8)", "CDDMenuItem::putDefinition(\"C\")", "CDDMenuItem::putDescription(\"d\")",
      "CDDMenuItem::putHelp(\"\")", "CDDMenuItemList::Add(\"C\", -1, -1)", "CDDMenuItemList::Add(\"\", -1, -1)"},
     "label=- help=- access=- items[A - - (-1,-1);B q1=1 - - (-1,-1);A q3=1 - - (7,8);C \"d\" \"\" (-1,-1);- - - (-1,-1);]"},
    {"menu action lists",
     [] {
       auto menu = std::make_unique<CDDMenu>(CDDDefinition(422, "WriteToDevice", DDKindMenu));
       // `listOf` runs before the setter, so its `Add` is recorded before `setPreWriteActions(1)`.
       menu->setPreWriteActions(listOf(kM));
       menu->setPostWriteActions(new CDDDefinitionList);
       menu->setPreReadActions(listOf(kA));
       menu->setPostReadActions(listOf(kC));
       return menu;
     },
     {"CDDDefinitionList::Add(\"M\", -1, -1)", "CDDMenu::setPreWriteActions(1)", "CDDMenu::setPostWriteActions(0)",
      "CDDDefinitionList::Add(\"A\", -1, -1)", "CDDMenu::setPreReadActions(1)", "CDDDefinitionList::Add(\"C\", -1, -1)",
      "CDDMenu::setPostReadActions(1)"},
     "label=- help=- access=- preRead[A;] postRead[C;] preWrite[M;] postWrite[]"},
    {"collection label and members, two naming one item",
     [] {
       auto collection = std::make_unique<CDDCollection>(CDDDefinition(2, "Coll", DDKindCollection));
       // An empty label then "Lin": the later put replaces the earlier.
       collection->putLabel("");
       collection->putLabel("Lin");
       collection->setMemberSet(new CDDMemberSet);
       CDDMember first(CStrPP("k1"));
       first.putDefinition(kA);
       first.putDescription("one");
       first.putHelp("h");
       collection->getMemberSet()->Add(first);
       // A second member naming the same definition under a different key is kept as its own
       // entry.
       CDDMember second(CStrPP("k2"));
       second.putDefinition(kA);
       collection->getMemberSet()->Add(second);
       return collection;
     },
     {"CDDCollection::putLabel(\"\")", "CDDCollection::putLabel(\"Lin\")", "CDDCollection::setMemberSet(0)",
      "CDDMember::putDefinition(\"A\")", "CDDMember::putDescription(\"one\")", "CDDMember::putHelp(\"h\")",
      "CDDMemberSet::Add(\"k1\", \"A\")", "CDDMember::putDefinition(\"A\")", "CDDMemberSet::Add(\"k2\", \"A\")"},
     "label=\"Lin\" help=- members[k1:A \"one\" \"h\";k2:A \"\" \"\";]"},
    {"item array label and elements under their keys",
     [] {
       auto array = std::make_unique<CDDItemArray>(CDDDefinition(3, "Arr", DDKindItemArray));
       array->putLabel("");
       array->setElementSet(new CDDElementSet);
       // Each element's value equals its key, so the expected line reads 212:212 and 213:213.
       for (std::int32_t n : {212, 213}) {
         CDDElement element;
         element.putValue(n);
         element.putDefinition(n == 212 ? kA : kC);
         element.putDescription("");
         element.putHelp("");
         array->getElementSet()->Add(n, element);
       }
       // An element with nothing put keeps key -1, value "-", no definition and empty texts.
       array->getElementSet()->Add(-1, CDDElement());
       return array;
     },
     {"CDDItemArray::putLabel(\"\")", "CDDItemArray::setElementSet(0)", "CDDElement::putValue(212)",
      "CDDElement::putDefinition(\"A\")", "CDDElement::putDescription(\"\")", "CDDElement::putHelp(\"\")",
      "CDDElementSet::Add(212, \"A\")", "CDDElement::putValue(213)", "CDDElement::putDefinition(\"C\")",
      "CDDElement::putDescription(\"\")", "CDDElement::putHelp(\"\")", "CDDElementSet::Add(213, \"C\")",
      "CDDElementSet::Add(-1, \"\")"},
     "label=\"\" help=- elements[212:212 A \"\" \"\";213:213 C \"\" \"\";-1:- - \"\" \"\";]"},
    {"block type, number and kind",
     [] {
       // The kind given to the constructor is not recorded; only the later puts are.
       auto block = std::make_unique<CDDBlock>(CDDDefinition(421, "transducer_block_1", DDKindBlock), DDBlockKind0);
       block->putType(DDBlockTransducer);
       // Written as `-2147483647 - 1` because the literal 2147483648 does not fit an `int`; the
       // record shows the 32-bit minimum, and the following put of 1 replaces it.
       block->putNumber(-2147483647 - 1);
       block->putNumber(1);
       block->putBlockKind(DDBlockKind0);
       return block;
     },
     {"CDDBlock::putType(1)", "CDDBlock::putNumber(-2147483648)", "CDDBlock::putNumber(1)", "CDDBlock::putBlockKind(0)"},
     "type=1 number=1 kind=0"},
    {"nothing put",
     [] { return std::unique_ptr<CDDObject>(createObjectOfKind(CDDDefinition(5, "Menu", DDKindMenu))); },
     {},
     "label=- help=- access=-"},
};

// Each operation records one line, its effect reads back, a clone carries it after the original is
// gone, and no object outlives the last owner.
TEST(RuntimeParts, KeptRecordedCopiedAndCounted) {
  for (const PartCase& c : kCases) {
    // The count of live runtime objects before the case; it must be back to this once the original
    // and the clone are gone.
    const long before = ddrt::liveObjects();
    {
      ddrt::CallRecorder recorder;
      std::unique_ptr<CDDObject> original;
      {
        // The recorder is installed only while `build` runs, so reading back and cloning add no
        // lines.
        const ddrt::ScopedRecorder scope(recorder);
        original = c.build();
      }
      EXPECT_EQ(recorder.calls, c.calls) << c.what;
      EXPECT_EQ(keptOf(*original), c.kept) << c.what;

      // The clone must have the original's dynamic type, not just the base.
      const std::unique_ptr<CDDObject> copy(original->clone());
      EXPECT_EQ(typeid(*copy), typeid(*original)) << c.what;
      // The original is destroyed before the copy is read, so a copy sharing the original's parts
      // would read freed memory.
      original.reset();
      EXPECT_EQ(keptOf(*copy), c.kept) << c.what;
    }
    // Equal counts mean the original, the clone and every part each owned were all released.
    EXPECT_EQ(ddrt::liveObjects(), before) << c.what;
  }
}

// A clone owns parts of its own: changing the original's parts afterwards leaves the clone alone.
TEST(RuntimeParts, CloneOwnsItsParts) {
  // Parts are set while empty and cloned before anything is added to them.
  CDDMenu menu(kB);
  menu.setMenuItems(new CDDMenuItemList);
  menu.setPreReadActions(new CDDDefinitionList);
  CDDCollection collection(CDDDefinition(2, "Coll", DDKindCollection));
  collection.setMemberSet(new CDDMemberSet);
  CDDItemArray array(CDDDefinition(3, "Arr", DDKindItemArray));
  array.setElementSet(new CDDElementSet);

  const std::unique_ptr<CDDObject> menuCopy(menu.clone());
  const std::unique_ptr<CDDObject> collectionCopy(collection.clone());
  const std::unique_ptr<CDDObject> arrayCopy(array.clone());
  // Changes made to the originals after cloning; each clone must still report size 0.
  menu.getMenuItems()->Add(CDDMenuItem(kA), -1, -1);
  menu.getPreReadActions()->Add(kM);
  collection.getMemberSet()->Add(CDDMember(CStrPP("k")));
  array.getElementSet()->Add(1, CDDElement());

  EXPECT_EQ(dynamic_cast<CDDMenu&>(*menuCopy).getMenuItems()->size(), 0U);
  EXPECT_EQ(dynamic_cast<CDDMenu&>(*menuCopy).getPreReadActions()->size(), 0U);
  EXPECT_EQ(dynamic_cast<CDDCollection&>(*collectionCopy).getMemberSet()->size(), 0U);
  EXPECT_EQ(dynamic_cast<CDDItemArray&>(*arrayCopy).getElementSet()->size(), 0U);
}

// A second set replaces the first, which is deleted with it.
TEST(RuntimeParts, SettingAgainReplacesAndDeletes) {
  // Every list set below must be freed by the time the scope ends, including the replaced ones.
  const long before = ddrt::liveObjects();
  {
    CDDMenu menu(kB);
    auto* first = new CDDMenuItemList;
    first->Add(CDDMenuItem(kA), -1, -1);
    menu.setMenuItems(first);
    // Replacing a list that holds one item; the count check at the end shows the first was
    // deleted.
    menu.setMenuItems(new CDDMenuItemList);
    EXPECT_EQ(menu.getMenuItems()->size(), 0U);
    menu.setPostWriteActions(listOf(kM));
    // Setting null removes the list, deletes it and leaves the getter returning null.
    menu.setPostWriteActions(nullptr);
    EXPECT_EQ(menu.getPostWriteActions(), nullptr);

    CDDCollection collection(CDDDefinition(2, "Coll", DDKindCollection));
    collection.setMemberSet(new CDDMemberSet);
    collection.setMemberSet(new CDDMemberSet);
    CDDItemArray array(CDDDefinition(3, "Arr", DDKindItemArray));
    array.setElementSet(new CDDElementSet);
    array.setElementSet(new CDDElementSet);
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// Members are found by their exact key, the first of equal keys; elements by their key.
TEST(RuntimeParts, LookUpByKey) {
  CDDMemberSet members;
  // "DD_Tag" is added twice, first with B and then with C.
  for (const auto& [key, item] : {std::pair{"DDLin_00", kA}, std::pair{"DD_Tag", kB}, std::pair{"DD_Tag", kC}}) {
    CDDMember member{CStrPP(key)};
    member.putDefinition(item);
    members.Add(member);
  }
  const struct {
    const char* key;
    const char* item;  // null: no member
  } lookups[] = {{"DDLin_00", "A"}, {"DD_Tag", "B"}, {"dd_tag", nullptr}, {"DD_", nullptr}, {"", nullptr}};
  for (const auto& lookup : lookups) {
    const CDDMember* found = members.getItem(CStrPP(lookup.key));
    // The const and non-const `getItem` must return the same pointer for each key.
    const CDDMember* foundConst = static_cast<const CDDMemberSet&>(members).getItem(CStrPP(lookup.key));
    EXPECT_EQ(found, foundConst) << lookup.key;
    if (lookup.item == nullptr) {
      EXPECT_EQ(found, nullptr) << lookup.key;
    } else {
      ASSERT_NE(found, nullptr) << lookup.key;
      EXPECT_EQ(name(found->getDefinition()), lookup.item);
    }
  }
  // A member whose description was never put reads back as an empty `CStrPP`.
  EXPECT_EQ(members.getItem("DDLin_00")->getDescription(), CStrPP(""));

  CDDElementSet elements;
  CDDElement element;
  element.putDefinition(kC);
  elements.Add(243, element);
  ASSERT_NE(elements.getItem(243), nullptr);
  EXPECT_EQ(name(elements.getItem(243)->getDefinition()), "C");
  // Element lookup matches the key exactly: 242 finds nothing next to 243.
  EXPECT_EQ(elements.getItem(242), nullptr);
}

// A qualification reads as held only while last put true.
TEST(RuntimeParts, QualificationAsLastPut) {
  CDDMenuItem item(kA);
  EXPECT_FALSE(item.hasQualification(DDQualReadOnly));
  item.putQualification(DDQualReadOnly, true);
  EXPECT_TRUE(item.hasQualification(DDQualReadOnly));
  EXPECT_FALSE(item.hasQualification(DDQual3));
  item.putQualification(DDQualReadOnly, false);
  EXPECT_FALSE(item.hasQualification(DDQualReadOnly));
  // Putting false keeps the entry (one in total) but reads as not held.
  EXPECT_EQ(item.getQualifications().size(), 1U);
}

}  // namespace

// A recorder sees only its own thread's operations, and only while it is installed; nested scopes
// and a thread that pauses its recorder (installs none, then its own again) leave nothing
// recording once they end.
TEST(RuntimeParts, RecordingFollowsTheInstalledRecorders) {
  // Only `putLabel` is recorded; building the method adds no line.
  const auto put = [](const char* label) {
    CDDMethod method(kM);
    method.putLabel(label);
  };
  EXPECT_FALSE(ddrt::anyRecorder());
  ddrt::CallRecorder outer;
  ddrt::CallRecorder inner;
  ddrt::CallRecorder other;
  {
    const ddrt::ScopedRecorder scope(outer);
    put("a");
    // A new thread has no recorder: its first put is lost, and `other` sees only what runs on that
    // thread.
    std::thread([&] {
      put("not recorded");
      const ddrt::ScopedRecorder own(other);
      put("b");
    }).join();
    {
      // The nested scope takes over from `outer` on this thread and hands back to it when it ends.
      const ddrt::ScopedRecorder nested(inner);
      put("c");
      // Pausing: the current recorder is saved, none is installed (installing none twice changes
      // nothing), and the saved one is installed again, so "paused" reaches no recorder and "d"
      // reaches `inner`.
      ddrt::CallRecorder* paused = ddrt::currentRecorder();
      ddrt::installRecorder(nullptr);
      put("paused");
      ddrt::installRecorder(nullptr);
      ddrt::installRecorder(paused);
      put("d");
    }
    put("e");
  }
  // With every scope ended, nothing records: "after" appears in none of the lists.
  EXPECT_FALSE(ddrt::anyRecorder());
  put("after");
  EXPECT_EQ(outer.calls, (std::vector<std::string>{R"(CDDMethod::putLabel("a"))", R"(CDDMethod::putLabel("e"))"}));
  EXPECT_EQ(inner.calls, (std::vector<std::string>{R"(CDDMethod::putLabel("c"))", R"(CDDMethod::putLabel("d"))"}));
  EXPECT_EQ(other.calls, (std::vector<std::string>{R"(CDDMethod::putLabel("b"))"}));
}
