// Placeholders of the relations and of the command map, until they are built: the relation
// callbacks answer as for an unknown identifier, and the two last registration steps register
// nothing.
#include "frame/pending.h"

#undef DD_OWNS_relations
#define DD_OWNS_relations(...) __VA_ARGS__
#include "frame/catalogue.def"

void CAttrCalc::RegisterCommandMap() {}

void CAttrCalc::RegisterVariableDefinitionSets() {}
