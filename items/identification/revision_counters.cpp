// The static revision counters of the blocks, which the device changes each time a static parameter
// of the block is written: the counters as last read from the physical, a transducer and a function
// block, the copy the identification check keeps of the physical block's, and the counters it loads
// for up to 20 transducer and 20 function blocks, one per block number, with the two item arrays
// that index them by block number.
#include "frame/attr_calc.h"
#include "items/blocks/texts.h"
#include "items/item_array_model.h"
#include "items/variable_model.h"

using namespace block_texts;

namespace {

// Read only, unsigned 2 bytes, unscaled, without range, default 0.
CDDObject* revisionCounter(CAttrCalc& calc, int context, CDDVariable* object, const char* label) {
  VariableCall v(calc, context, object);
  v.label(label);
  v.help(kStaticRevisionHelp);
  v.classBits({DDVarClassLocal});
  v.unsignedType(2, Ranges::None);
  v.defaultValue(0);
  v.handlingRead();
  return v.done();
}

}  // namespace

#define DD_COUNTER(name, label)                                           \
  CDDObject* CAttrCalc::calc_##name(int context, CDDVariable* object) { \
    return revisionCounter(*this, context, object, label);                \
  }
DD_COUNTER(id_phys_st_rev_online, kStaticRevisionLabel)
DD_COUNTER(id_phys_st_rev, "PB")
DD_COUNTER(id_trans_st_rev_online, kStaticRevisionLabel)
DD_COUNTER(id_trans01_st_rev, "TB 1")
DD_COUNTER(id_trans02_st_rev, "TB 2")
DD_COUNTER(id_trans03_st_rev, "TB 3")
DD_COUNTER(id_trans04_st_rev, "TB 4")
DD_COUNTER(id_trans05_st_rev, "TB 5")
DD_COUNTER(id_trans06_st_rev, "TB 6")
DD_COUNTER(id_trans07_st_rev, "TB 7")
DD_COUNTER(id_trans08_st_rev, "TB 8")
DD_COUNTER(id_trans09_st_rev, "TB 9")
DD_COUNTER(id_trans10_st_rev, "TB 10")
DD_COUNTER(id_trans11_st_rev, "TB 11")
DD_COUNTER(id_trans12_st_rev, "TB 12")
DD_COUNTER(id_trans13_st_rev, "TB 13")
DD_COUNTER(id_trans14_st_rev, "TB 14")
DD_COUNTER(id_trans15_st_rev, "TB 15")
DD_COUNTER(id_trans16_st_rev, "TB 16")
DD_COUNTER(id_trans17_st_rev, "TB 17")
DD_COUNTER(id_trans18_st_rev, "TB 18")
DD_COUNTER(id_trans19_st_rev, "TB 19")
DD_COUNTER(id_trans20_st_rev, "TB 20")
DD_COUNTER(id_func_st_rev_online, kStaticRevisionLabel)
DD_COUNTER(id_func01_st_rev, "FB 1")
DD_COUNTER(id_func02_st_rev, "FB 2")
DD_COUNTER(id_func03_st_rev, "FB 3")
DD_COUNTER(id_func04_st_rev, "FB 4")
DD_COUNTER(id_func05_st_rev, "FB 5")
DD_COUNTER(id_func06_st_rev, "FB 6")
DD_COUNTER(id_func07_st_rev, "FB 7")
DD_COUNTER(id_func08_st_rev, "FB 8")
DD_COUNTER(id_func09_st_rev, "FB 9")
DD_COUNTER(id_func10_st_rev, "FB 10")
DD_COUNTER(id_func11_st_rev, "FB 11")
DD_COUNTER(id_func12_st_rev, "FB 12")
DD_COUNTER(id_func13_st_rev, "FB 13")
DD_COUNTER(id_func14_st_rev, "FB 14")
DD_COUNTER(id_func15_st_rev, "FB 15")
DD_COUNTER(id_func16_st_rev, "FB 16")
DD_COUNTER(id_func17_st_rev, "FB 17")
DD_COUNTER(id_func18_st_rev, "FB 18")
DD_COUNTER(id_func19_st_rev, "FB 19")
DD_COUNTER(id_func20_st_rev, "FB 20")
#undef DD_COUNTER

// The counters of one block kind by block number: element n, kept under key n, stands for the
// counter of block n.
constexpr std::int32_t kBlocksPerKind = 20;

CDDObject* CAttrCalc::calc_id_trans_st_rev(int, CDDItemArray* object) {
  return answerItemArray(*this, object, {1, item::id_trans01_st_rev, kBlocksPerKind});
}

CDDObject* CAttrCalc::calc_id_func_st_rev(int, CDDItemArray* object) {
  return answerItemArray(*this, object, {1, item::id_func01_st_rev, kBlocksPerKind});
}
