// Text helpers shared by the frame and the items.
#pragma once

#include "runtime/strpp.h"

// Fills `out` with a followed by b and returns it; a and b stay unchanged.
CStrPP& StrPPConcat(CStrPP& out, const CStrPP& a, const CStrPP& b);

// Fills `out` with a followed by the plain text b and returns it; a and b stay unchanged.
CStrPP& StrPPConcatText(CStrPP& out, const CStrPP& a, const char* b);
// Fills `out` with the plain text a followed by b and returns it; a and b stay unchanged.
CStrPP& TextConcatStrPP(CStrPP& out, const char* a, const CStrPP& b);
