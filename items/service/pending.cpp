// Placeholder attribute callbacks of the echo processing and service parameters, until they are built.
#include "frame/pending.h"

#undef DD_OWNS_service
#define DD_OWNS_service(...) __VA_ARGS__
#include "frame/catalogue.def"
