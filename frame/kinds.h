// Catalogue kind letters: V variable, C command, M menu, X method, R refresh relation, U unit relation,
// L collection, A item array, B block. Each letter names the runtime class of the item's object and
// its kind code.
#pragma once

#include "runtime/codes.h"

#define DD_KIND_CLASS_V CDDVariable
#define DD_KIND_CLASS_C CDDCommand
#define DD_KIND_CLASS_M CDDMenu
#define DD_KIND_CLASS_X CDDMethod
#define DD_KIND_CLASS_R CDDRefresh
#define DD_KIND_CLASS_U CDDUnit
#define DD_KIND_CLASS_L CDDCollection
#define DD_KIND_CLASS_A CDDItemArray
#define DD_KIND_CLASS_B CDDBlock

#define DD_KIND_CODE_V DDKindVariable
#define DD_KIND_CODE_C DDKindCommand
#define DD_KIND_CODE_M DDKindMenu
#define DD_KIND_CODE_X DDKindMethod
#define DD_KIND_CODE_R DDKindRefresh
#define DD_KIND_CODE_U DDKindUnit
#define DD_KIND_CODE_L DDKindCollection
#define DD_KIND_CODE_A DDKindItemArray
#define DD_KIND_CODE_B DDKindBlock
