// Catalogue kind letters: V variable, C command, M menu, X method, R refresh relation, U unit relation,
// L collection, A item array, B block. Each letter names its kind code, from which the runtime gives
// the class of the item's object, and says once whether the items of that kind have, besides their
// attribute callback calc_<item>, an execute entry execute_<item> and a body run_<item>: methods
// alone have them. Validity has no per-item operation: itemValidity answers it for variables, menus
// and methods.
#pragma once

#include "runtime/objects.h"

#define DD_KIND_CODE_V DDKindVariable
#define DD_KIND_CODE_C DDKindCommand
#define DD_KIND_CODE_M DDKindMenu
#define DD_KIND_CODE_X DDKindMethod
#define DD_KIND_CODE_R DDKindRefresh
#define DD_KIND_CODE_U DDKindUnit
#define DD_KIND_CODE_L DDKindCollection
#define DD_KIND_CODE_A DDKindItemArray
#define DD_KIND_CODE_B DDKindBlock

// The runtime class of each letter's kind, as the runtime pairs kinds and classes.
#define DD_KIND_CLASS_V DDObjectClass<DD_KIND_CODE_V>
#define DD_KIND_CLASS_C DDObjectClass<DD_KIND_CODE_C>
#define DD_KIND_CLASS_M DDObjectClass<DD_KIND_CODE_M>
#define DD_KIND_CLASS_X DDObjectClass<DD_KIND_CODE_X>
#define DD_KIND_CLASS_R DDObjectClass<DD_KIND_CODE_R>
#define DD_KIND_CLASS_U DDObjectClass<DD_KIND_CODE_U>
#define DD_KIND_CLASS_L DDObjectClass<DD_KIND_CODE_L>
#define DD_KIND_CLASS_A DDObjectClass<DD_KIND_CODE_A>
#define DD_KIND_CLASS_B DDObjectClass<DD_KIND_CODE_B>

#define DD_KIND_HAS_EXECUTE_V 0
#define DD_KIND_HAS_EXECUTE_C 0
#define DD_KIND_HAS_EXECUTE_M 0
#define DD_KIND_HAS_EXECUTE_X 1
#define DD_KIND_HAS_EXECUTE_R 0
#define DD_KIND_HAS_EXECUTE_U 0
#define DD_KIND_HAS_EXECUTE_L 0
#define DD_KIND_HAS_EXECUTE_A 0
#define DD_KIND_HAS_EXECUTE_B 0

// DD_IF_EXECUTE(kind)(text) gives the text for the kinds with an execute entry and nothing for the
// others; DD_UNLESS_EXECUTE(kind)(text) the reverse.
#define DD_IF_EXECUTE(kind) DD_KIND_IF_(DD_KIND_HAS_EXECUTE_##kind)
#define DD_UNLESS_EXECUTE(kind) DD_KIND_UNLESS_(DD_KIND_HAS_EXECUTE_##kind)

#define DD_KIND_IF_(flag) DD_KIND_IF_I_(flag)
#define DD_KIND_IF_I_(flag) DD_KIND_IF_##flag
#define DD_KIND_IF_1(...) __VA_ARGS__
#define DD_KIND_IF_0(...)
#define DD_KIND_UNLESS_(flag) DD_KIND_UNLESS_I_(flag)
#define DD_KIND_UNLESS_I_(flag) DD_KIND_UNLESS_##flag
#define DD_KIND_UNLESS_1(...)
#define DD_KIND_UNLESS_0(...) __VA_ARGS__
