/*
 * Fills a host menu from one MenuRow. answerMenu builds a MenuCall over the row, calls its setters
 * in the order the row's MenuOrder names, and ends with done(), which marks the menu's attributes
 * available and returns the same menu it was given. Access, label and help come straight from the
 * row. The action lists and the item list are both built by walking the row's entries, and When
 * guards consult CurrentValues to skip the entries they guard. Objects fetched from the host
 * registry for member entries are held in an OwnerList that lives as long as the call.
 */
#include "menus/menu_model.h"

#include <algorithm>
#include <memory>

#include "frame/attr_calc.h"
#include "frame/owner_list.h"
#include "items/conditions.h"

namespace {

// One MenuCall serves one callback. It keeps references to the calc and the row, so it must not
// outlive either.
class MenuCall {
 public:
  MenuCall(CAttrCalc& calc, int context, CDDMenu* menu, const MenuRow& row)
      : calc_(calc), context_(context), menu_(menu), row_(row), values_(calc, context, owned_) {}

  void access() { menu_->putAccess(row_.access); }

  void label() {
    menu_->putLabel(CStrPP(""));
    if (row_.label != nullptr) menu_->putLabel(CStrPP(row_.label));
  }

  // Unlike label(), a null help returns before any put, so the menu receives no help call at all.
  void help() {
    if (row_.help == nullptr) return;
    menu_->putHelp(CStrPP(""));
    menu_->putHelp(CStrPP(row_.help));
  }

  // The action lists, before the transfer first, each set only where the row names its methods.
  void actions() {
    // Most menus name no method: they are looked through once, not once per list.
    const auto isAction = [](const MenuEntry& entry) { return entry.isAction(); };
    if (std::none_of(row_.entries.begin(), row_.entries.end(), isAction)) return;
    // The lists are set in this order. A kind with no entry leaves that list of the menu
    // untouched, because actionList calls its setter only once it has created a list.
    actionList(MenuEntry::Kind::PreWrite, &CDDMenu::setPreWriteActions);
    actionList(MenuEntry::Kind::PostWrite, &CDDMenu::setPostWriteActions);
    actionList(MenuEntry::Kind::PreRead, &CDDMenu::setPreReadActions);
    actionList(MenuEntry::Kind::PostRead, &CDDMenu::setPostReadActions);
  }

  // The list is set before the first entry; a guard that fails skips the entries it guards.
  void entries() {
    // This runs even when every entry is skipped, so such a menu still ends with an empty list.
    menu_->setMenuItems(new CDDMenuItemList);
    const std::span<const MenuEntry> entries = row_.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const MenuEntry& entry = entries[i];
      if (entry.kind == MenuEntry::Kind::When) {
        // If the condition holds, the guard adds nothing and the loop goes on to the guarded
        // entries. If it fails, i moves past them: with 5 entries and a guard at i=1 with run 2, i
        // becomes 1+min(2,3)=3, and the loop's ++i lands on 4. The min keeps i on the last index
        // when run exceeds what remains.
        if (!values_.holds(entry.condition)) i += std::min<std::size_t>(entry.run, entries.size() - i - 1);
      } else if (entry.kind == MenuEntry::Kind::Member) {
        addMember(entry);
      } else if (entry.isEntry()) {
        addItem(entry);
      }
    }
  }

  CDDMenu* done() {
    menu_->putAttributesAvailable(true);
    return menu_;
  }

 private:
  const CDDDefinition& definitionOf(item::Id id) const { return *calc_.definitions[id]; }
  // Asked anew before every registry call.
  HostRegistry* registry() const { return calc_.hostContext->getRegistry(); }

  // The -1, -1 arguments are passed for every entry, plain, qualified or member alike.
  void append(const CDDMenuItem& entry) { menu_->getMenuItems()->Add(entry, -1, -1); }

  void addItem(const MenuEntry& row) {
    CDDMenuItem entry(definitionOf(row.item));
    // Plain entries keep the default qualification of a freshly built CDDMenuItem; only Qualified
    // rows put theirs, with true.
    if (row.kind == MenuEntry::Kind::Qualified) entry.putQualification(row.qualification, true);
    append(entry);
  }

  // The member object gives the entry its item; the collection, fetched a second time and deleted at
  // once, gives the member's description and help. What the host does not give is left out.
  void addMember(const MenuEntry& row) {
    CDDMenuItem entry;
    const CStrPP key(row.key);
    const CDDDefinition* collectionItem = calc_.definitions[row.item];
    CDDObject* collection = owned_.hold(registry()->getObject(context_, collectionItem));
    // A null member leaves the entry without a definition, but the entry is still given
    // description and help if the collection has them, and it is appended either way.
    CDDObject* member = owned_.hold(registry()->getCollectionMember(context_, collection, key));
    if (member != nullptr) entry.putDefinition(*member->getDefinition());
    std::unique_ptr<CDDObject> again(registry()->getObject(context_, collectionItem));
    const auto* texts = dynamic_cast<const CDDCollection*>(again.get());
    // Each step tolerates null: no collection type, no member set or no record for the key leaves
    // description and help unset.
    const CDDMemberSet* members = texts != nullptr ? texts->getMemberSet() : nullptr;
    const CDDMember* record = members != nullptr ? members->getItem(key) : nullptr;
    if (record != nullptr) {
      entry.putDescription(record->getDescription());
      entry.putHelp(record->getHelp());
    }
    // The second copy is freed before the entry is appended, while the entry keeps the texts
    // already put into it.
    again.reset();
    append(entry);
  }

  // Collects, in row order, the definition of every entry of one kind. The list is created at the
  // first match and handed to the menu through release(), so the menu receives it only when the
  // row has at least one such method.
  void actionList(MenuEntry::Kind kind, void (CDDMenu::*set)(CDDDefinitionList*)) {
    std::unique_ptr<CDDDefinitionList> list;
    for (const MenuEntry& entry : row_.entries) {
      if (entry.kind != kind) continue;
      if (!list) list = std::make_unique<CDDDefinitionList>();
      list->Add(definitionOf(entry.item), -1, -1);
    }
    if (list) (menu_->*set)(list.release());
  }

  CAttrCalc& calc_;
  int context_;
  CDDMenu* menu_;
  const MenuRow& row_;
  OwnerList owned_;
  // values_ is built from owned_, and fields are constructed in declaration order, so owned_ must
  // stay declared before values_.
  CurrentValues values_;
};

}  // namespace

CDDMenu* answerMenu(CAttrCalc& calc, int context, CDDMenu* menu, const MenuRow& row) {
  MenuCall call(calc, context, menu, row);
  // The four orders differ only in where access and help fall. Actions always come right before
  // entries, and done() always runs last.
  switch (row.order) {
    case MenuOrder::AccessLabelEntries:
      call.access();
      call.label();
      call.help();
      call.actions();
      call.entries();
      break;
    case MenuOrder::LabelAccessEntries:
      call.label();
      call.help();
      call.access();
      call.actions();
      call.entries();
      break;
    case MenuOrder::LabelEntriesAccess:
      call.label();
      call.help();
      call.actions();
      call.entries();
      call.access();
      break;
    case MenuOrder::LabelAccessHelpEntries:
      call.label();
      call.access();
      call.help();
      call.actions();
      call.entries();
      break;
  }
  return call.done();
}
