// Factory resets through the physical block's reset parameter: restart with default values, warm
// start, bus address back to 126, and a code the user enters.
#include "methods/method_run.h"

namespace {

using methods::MethodRun;

constexpr int kResetParameters = 1;
constexpr int kWarmStart = 2506;
constexpr int kResetAddress = 2712;

void resetParameters(MethodRun& run) {
  run.message(CStrPP("Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  "
                     "|it|Reset allo stato d fornitura  |es|Reposición al estado original de suministro"),
              {});
  run.putInt(item::phys_factory_reset, kResetParameters);
  run.write(item::write_phys_factory_reset);
  run.commit();
  run.commit();
}

void resetWarm(MethodRun& run) {
  methods::TextBuffer sz;
  const int iLen = 512;
  sz.assign("Warm start|de|Warmstart|fr|Démarrage à chaud|it|Avvio a caldo|sp|Arranque en caliente");
  run.message(CStrPP(sz.str()), {{"sz", sz.c_str()}, {"iLen", iLen}});
  run.putInt(item::phys_factory_reset, kWarmStart);
  run.write(item::write_phys_factory_reset);
  run.commit();
  run.commit();
}

void resetAddress(MethodRun& run) {
  run.putInt(item::phys_factory_reset, kResetAddress);
  run.write(item::write_phys_factory_reset);
  run.commit();
  run.commit();
}

void resetDeviceSpecific(MethodRun& run) {
  // The method never assigns its text buffer; the dialog receives it empty.
  const methods::TextBuffer sz;
  run.edit(CStrPP("Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset  |es|Reset"), item::phys_factory_reset,
           {{"sz", sz.c_str()}});
  run.write(item::write_phys_factory_reset);
  run.commit();
  run.commit();
}

}  // namespace

DD_METHOD_BODY(method_phys_factory_reset_params, resetParameters)
DD_METHOD_BODY(method_phys_factory_reset_warm, resetWarm)
DD_METHOD_BODY(method_phys_factory_reset_address, resetAddress)
DD_METHOD_BODY(method_phys_factory_reset_device_specific, resetDeviceSpecific)
