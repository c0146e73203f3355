// Placeholder attribute callbacks of the communication-error settings, identification and bus configuration items, until they are built.
#include "frame/pending.h"

#undef DD_OWNS_identification
#define DD_OWNS_identification(...) __VA_ARGS__
#include "frame/catalogue.def"
