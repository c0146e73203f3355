// Text helpers shared by the frame and the items.
#pragma once

#include "runtime/strpp.h"

// Fills `out` with a followed by b and returns it; a and b stay unchanged.
CStrPP& StrPPConcat(CStrPP& out, const CStrPP& a, const CStrPP& b);
