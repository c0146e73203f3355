// Placeholder attribute callbacks of the level measurement parameters, until they are built.
#include "frame/pending.h"

#undef DD_OWNS_level
#define DD_OWNS_level(...) __VA_ARGS__
#include "frame/catalogue.def"
