/*
 * Builds a collection's attributes from its row, looking up each member's item definition in the
 * calculator's table by the member's identifier.
 */
#include "items/collection_model.h"

#include "frame/attr_calc.h"

CDDObject* answerCollection(CAttrCalc& calc, CDDCollection* collection, const CollectionRow& row) {
  collection->putLabel(CStrPP(""));
  if (row.label != nullptr) collection->putLabel(CStrPP(row.label));
  collection->setMemberSet(new CDDMemberSet);
  for (std::size_t i = 0; i < row.memberCount; ++i) {
    const MemberRow& member = row.members[i];
    CDDMember entry{CStrPP(member.key)};
    // The definition table must hold an entry for every item a row names, because the lookup is
    // dereferenced without a check.
    entry.putDefinition(*calc.definitions[member.item]);
    entry.putDescription(CStrPP(member.description));
    entry.putHelp(CStrPP(""));
    collection->getMemberSet()->Add(entry);
  }
  collection->putAttributesAvailable(true);
  return collection;
}
