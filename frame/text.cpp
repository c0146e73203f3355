#include "frame/text.h"

CStrPP& StrPPConcat(CStrPP& out, const CStrPP& a, const CStrPP& b) {
  CStrPP joined(a);
  joined.AddStr(b);
  out = joined;
  return out;
}
