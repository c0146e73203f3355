// Placeholder attribute callbacks of the block tabs and transfer lists, until they are built.
#include "frame/pending.h"

#undef DD_OWNS_tabs
#define DD_OWNS_tabs(...) __VA_ARGS__
#include "frame/catalogue.def"
