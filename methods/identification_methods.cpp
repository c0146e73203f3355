// Identification and revision methods: loading the static revision counters of every block, the
// numeric software revision, the software-version class of a revision text, and the tag copy.
#include <cstring>

#include "methods/method_run.h"

namespace {

using methods::MethodRun;

// Bounds both block-count checks and the number of array slots cleared, which are numbered 1 to
// 20.
constexpr int kMaxBlocks = 20;

const CStrPP kTooManyTransducerBlocks(
    "The device has more than 20 TRANSDUCER BLOCKs  |de|Das Gerät hat mehr als 20 TRANSDUCER-Blocks.  "
    "|fr|L'appareil comporte plus de 20 blocs TRANSDUCTEURS.  |it|Il dispositivo ha più di 20 blocchi "
    "TRANSDUCER.  |es|El aparato tiene más de 20 bloques TRANSDUCER.");
const CStrPP kTooManyFunctionBlocks(
    "The device has more than 20 FUNCTION BLOCKs  |de|Das Gerät hat mehr als 20 FUNCTION-Blocks.  "
    "|fr|L'appareil comporte plus de 20 blocs FONCTIONNELS.  |it|Il dispositivo ha più di 20 blocchi "
    "FUNCTION.  |es|El aparato tiene más de 20 bloques FUNCTION.");

// Sets the return value to 0, id_status to 1 and the block number to 1, then reads the directory.
// Either count above 20 sets status 0, and both checks run, so both messages may appear unless
// silent mode is non-zero. Only with status still 1 are the revisions read. The return value ends
// equal to id_status.
void loadRevisionCounters(MethodRun& run) {
  // None of the three is assigned before the messages, whose locals carry them: they start at 0.
  int n = 0;
  int nDefault = 0;
  int nStRevOnline = 0;

  run.putInt(item::ret_CheckDeviceIdentification, 0);
  run.putInt(item::id_status, 1);
  run.putInt(item::id_block_num, 1);
  run.read(item::read_id_directory);

  if (run.getInt(item::id_num_of_trans_blocks) > kMaxBlocks) {
    run.putInt(item::id_status, 0);
    if (run.getInt(item::id_Method_In_SilentMode) == 0) {
      run.message(kTooManyTransducerBlocks, {{"n", n}, {"nDefault", nDefault}, {"nStRevOnline", nStRevOnline}});
    }
  }
  if (run.getInt(item::id_num_of_func_blocks) > kMaxBlocks) {
    run.putInt(item::id_status, 0);
    if (run.getInt(item::id_Method_In_SilentMode) == 0) {
      run.message(kTooManyFunctionBlocks, {{"n", n}, {"nDefault", nDefault}, {"nStRevOnline", nStRevOnline}});
    }
  }

  if (run.getInt(item::id_status) == 1) {
    run.read(item::read_id_phys_st_rev);
    run.putLong(item::id_phys_st_rev, run.getLong(item::id_phys_st_rev_online));
    nDefault = 0;

    // For example, with 3 transducer blocks all 20 slots are set to 0, then slots 1 to 3 get the
    // revisions read from the device, and slots 4 to 20 stay 0.
    for (n = 1; n <= kMaxBlocks; ++n) run.putArray(item::id_trans_st_rev, n, nDefault);
    for (n = 1; n <= run.getInt(item::id_num_of_trans_blocks); ++n) {
      // The block number is written before each read so that the read addresses block n.
      run.putInt(item::id_block_num, n);
      run.read(item::read_id_trans_st_rev);
      nStRevOnline = run.getLong(item::id_trans_st_rev_online);
      run.putArray(item::id_trans_st_rev, n, nStRevOnline);
    }

    for (n = 1; n <= kMaxBlocks; ++n) run.putArray(item::id_func_st_rev, n, nDefault);
    for (n = 1; n <= run.getInt(item::id_num_of_func_blocks); ++n) {
      run.putInt(item::id_block_num, n);
      run.read(item::read_id_func_st_rev);
      nStRevOnline = run.getLong(item::id_func_st_rev_online);
      run.putArray(item::id_func_st_rev, n, nStRevOnline);
    }
  }

  run.putInt(item::ret_CheckDeviceIdentification, run.getInt(item::id_status));
}

// Digits are kept and any other character is skipped: '0','1','.','0','2' gives 0, 1, then 10,
// then 102. Five digits at most, so the number stays within 99999.
void getNumericSoftwareRevision(MethodRun& run) {
  int number = 0;
  run.read(item::read_phys_software_rev_numeric);
  for (item::Id character : {item::phys_software_rev_001, item::phys_software_rev_002, item::phys_software_rev_003,
                             item::phys_software_rev_004, item::phys_software_rev_005}) {
    const int code = run.getInt(character);
    if (code >= '0' && code <= '9') number = number * 10 + (code - '0');
  }
  run.putInt(item::phys_software_rev_numeric, number);
  run.commit();
}

void postReadSoftwareRevision(MethodRun& run) {
  constexpr int kLength = 5;
  // Zero-filled with room for a terminator, so the text stays terminated even if fewer than five
  // characters are written.
  char revision[kLength + 1] = {};
  revision[kLength] = '\0';
  run.actionString(revision, kLength);
  int version = 0;
  // Only an exact "01.01" or "01.02" gives version 1 or 2; any other text leaves 0.
  if (std::strcmp(revision, "01.01") == 0) {
    version = 1;
  } else if (std::strcmp(revision, "01.02") == 0) {
    version = 2;
  }
  run.putInt(item::parSoftwareVersion, version);
  run.commit();
}

void postEditTagDescription(MethodRun& run) {
  run.assign(item::parTagNumber, item::phys_tag_desc);
  run.commit();
}

}  // namespace

// Each DD_METHOD_BODY binds a method item to its body; both the plain and the _online read methods
// share the same body.
DD_METHOD_BODY(std_LoadRevisionCounters, loadRevisionCounters)
DD_METHOD_BODY(GetNumericSoftwareRevision, getNumericSoftwareRevision)
DD_METHOD_BODY(PostReadId_phys_software_rev, postReadSoftwareRevision)
DD_METHOD_BODY(PostReadId_phys_software_rev_online, postReadSoftwareRevision)
DD_METHOD_BODY(post_edit_phys_tag_desc, postEditTagDescription)
