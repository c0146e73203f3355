// The functions the module exports to its host, with C linkage, each of the type under which a host
// finds it (host/module.h says what each does).
#pragma once

#include <type_traits>

#include "host/module.h"

#define DD_EXPORT extern "C" __attribute__((visibility("default")))

DD_EXPORT std::remove_pointer_t<GetAttributeCalculationFunction> GetAttributeCalculation;
DD_EXPORT std::remove_pointer_t<GetAttributeCalcDataCategoryFunction> GetAttributeCalcDataCategory;
DD_EXPORT std::remove_pointer_t<GetInformationFunction> GetInformation;
DD_EXPORT std::remove_pointer_t<RegistrationFunction> DllRegisterServer;
DD_EXPORT std::remove_pointer_t<RegistrationFunction> DllUnregisterServer;
