// Placeholder attribute callbacks of the operating menus and dialogs, until they are built.
#include "frame/pending.h"

#undef DD_OWNS_menus
#define DD_OWNS_menus(...) __VA_ARGS__
#include "frame/catalogue.def"
