/*
 * Each helper builds the joined text in a local copy and assigns it to out last, so out may be the
 * same object as a or b.
 */
#include "frame/text.h"

CStrPP& StrPPConcat(CStrPP& out, const CStrPP& a, const CStrPP& b) {
  CStrPP joined(a);
  joined.AddStr(b);
  out = joined;
  return out;
}

CStrPP& StrPPConcatText(CStrPP& out, const CStrPP& a, const char* b) {
  CStrPP joined(a);
  joined.AddStr(CStrPP(b));
  out = joined;
  return out;
}

CStrPP& TextConcatStrPP(CStrPP& out, const char* a, const CStrPP& b) {
  CStrPP joined(a);
  joined.AddStr(b);
  out = joined;
  return out;
}
