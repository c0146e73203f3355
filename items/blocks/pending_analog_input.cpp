// Placeholder attribute callbacks of the analog-input function block, until they are built.
#include "frame/pending.h"

#undef DD_OWNS_analog_input
#define DD_OWNS_analog_input(...) __VA_ARGS__
#include "frame/catalogue.def"
