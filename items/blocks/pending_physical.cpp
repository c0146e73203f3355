// Placeholder attribute callbacks of the physical block and transducer-block standard parameters, until they are built.
#include "frame/pending.h"

#undef DD_OWNS_physical
#define DD_OWNS_physical(...) __VA_ARGS__
#include "frame/catalogue.def"
