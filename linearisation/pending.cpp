// Placeholder attribute callbacks of the linearisation items, until they are built.
#include "frame/pending.h"

#undef DD_OWNS_linearisation
#define DD_OWNS_linearisation(...) __VA_ARGS__
#include "frame/catalogue.def"
