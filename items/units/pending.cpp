// Placeholder attribute callbacks of the engineering unit table, until they are built.
#include "frame/pending.h"

#undef DD_OWNS_units
#define DD_OWNS_units(...) __VA_ARGS__
#include "frame/catalogue.def"
