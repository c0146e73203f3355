// The module's identity and path strings. Built when the module is loaded, in the order declared
// here (module_statics.cpp), and never changed afterwards; the two paths stay empty until the
// application object's start-up has filled them.
#pragma once

#include "runtime/strpp.h"

// The device type: its manufacturer number, its ident number (0x152C) and its device text.
inline constexpr int kManufacturerId = 17;
inline constexpr int kIdentNumber = 5420;
inline constexpr const char* kDeviceText = "Ardimo M / QZW4x / PA / V2.04";

// The module's version, four numbers. DD_VERSION_TEXT(separator) is the version as a string
// literal, its numbers in decimal joined by the separator.
#define DD_MODULE_VERSION 1, 5, 155, 349
#define DD_VERSION_TEXT(separator) DD_VERSION_JOIN_(separator, DD_MODULE_VERSION)
#define DD_VERSION_JOIN_(separator, ...) DD_VERSION_JOIN_I_(separator, __VA_ARGS__)
#define DD_VERSION_JOIN_I_(separator, a, b, c, d) #a separator #b separator #c separator #d

extern const CStrPP g_manufacturerName;
extern const CStrPP g_deviceName;
extern const CStrPP g_deviceCategory;
extern const CStrPP g_helpFileName;
extern const CStrPP g_versionLabel;
extern const CStrPP g_moduleVersion;
extern const CStrPP g_secondVersion;
extern const CStrPP g_technicalDescription;
extern const CStrPP g_buildDate;
extern CStrPP g_moduleBasePath;
extern CStrPP g_modulePath;

// The name/value table that the information object hands out: entry i of g_infoValues is the value
// of entry i of g_infoNames; both end at the first entry whose name is empty.
extern const char* const g_infoNames[];
extern const char* const g_infoValues[];
