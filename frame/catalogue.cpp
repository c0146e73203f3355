#include "frame/catalogue.h"

#include "frame/kinds.h"

const CatalogueItem g_catalogue[kItemTableSize] = {
    {0, "", DDKindVariable, DDTypeFloat, 0},
#define DD_ITEM(id, name, kind, type, classWord, owner) \
  {id, #name, DD_KIND_CODE_##kind, static_cast<enumDDVariableType>(type), classWord},
#include "frame/catalogue.def"
#undef DD_ITEM
};
