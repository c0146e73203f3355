/*
 * Answers the host's information queries from constants, the identity statics and two key tables.
 * Every text comes back through textAnswer, so running out of memory gives the empty text instead
 * of an exception reaching the host. Look-ups scan linearly: keys in the small StandardName
 * tables, and names in the info name/value table, which ends at its first empty name.
 */
#include "frame/information.h"

#include <cstddef>

#include "frame/answer.h"
#include "frame/identity.h"
#include "frame/resources.h"
#include "frame/text.h"

namespace {

// A key and the name it stands for; each key appears once in both tables below, so the first match
// is the only one.
struct StandardName {
  int key;
  const char* name;
};

// The names under which the host finds the device's root menus and lists, by key.
constexpr StandardName kStandardMenuNames[] = {
    {0, "ReadFromDevice"},
    {1, "WriteToDevice"},
    {2, "DTM_online_root_menu"},
    {4, "DTM_offline_root_menu"},
    {6, "DTM_observe_menu"},
    {8, "DTM_Simulation_menu"},
    {9, "DTM_diagnosis_menu"},
    {14, "DTM_trend_menu"},
    {15, "__VNT__CommunicationMenu"},
    {10003, "DTM_reset"},
    {10004, "DTM_write_locking"},
    {10007, "DTM_trend_menu"},
};

// The names of a few reserved items, by key.
constexpr StandardName kStandardItemNames[] = {
    {0, "__VNT__CommunicationMenu"},
    {1, "__VNT__BusAddress"},
    {2, "phys_tag_desc"},
};

// A key that is not in the table names nothing: the empty text.
template <std::size_t N>
CStrPP lookUp(const StandardName (&table)[N], int key) {
  // For example, menu key 3 lies between 2 and 4, matches nothing and gives the empty text.
  for (const StandardName& entry : table) {
    if (entry.key == key) return CStrPP(entry.name);
  }
  return CStrPP();
}

// A text answer as make gives it; the empty text, the answer for a key or name that names nothing,
// when memory for it runs out.
template <typename Make>
CStrPP textAnswer(Make make) noexcept {
  return answerOr(CStrPP(), make);
}

// The copy is made inside textAnswer, so a failed allocation gives the empty text.
CStrPP copyOf(const CStrPP& text) noexcept {
  return textAnswer([&text] { return text; });
}

}  // namespace

int CInformation::GetInfoCode() { return 1; }
int CInformation::GetManufacturerId() { return kManufacturerId; }
int CInformation::GetResourceId101() { return kResourceId101; }
int CInformation::GetLogoBitmapId() { return kLogoBitmapId; }
CStrPP CInformation::GetManufacturerName() { return copyOf(g_manufacturerName); }
int CInformation::GetIdentNumber() { return kIdentNumber; }
int CInformation::GetIconId() { return kIconGroupId; }
int CInformation::GetDeviceBitmapId() { return kDeviceBitmapId; }
CStrPP CInformation::GetDeviceName() { return copyOf(g_deviceName); }
CStrPP CInformation::GetDeviceCategory() { return copyOf(g_deviceCategory); }
int CInformation::GetInfoCode11() { return 12; }
CStrPP CInformation::GetHelpFileName() { return copyOf(g_helpFileName); }

CStrPP CInformation::GetStandardMenuName(int key) {
  return textAnswer([key] { return lookUp(kStandardMenuNames, key); });
}

CStrPP CInformation::GetNameList() {
  return textAnswer([] {
    CStrPP list;
    // Stops at the terminating empty name and leaves out entries whose value is empty; a comma
    // goes before every name but the first, so names A, B, C with B's value empty give "A,C".
    for (int i = 0; g_infoNames[i][0] != '\0'; ++i) {
      if (g_infoValues[i][0] == '\0') continue;
      if (!list.IsEmpty()) StrPPConcat(list, list, CStrPP(","));
      StrPPConcat(list, list, CStrPP(g_infoNames[i]));
    }
    return list;
  });
}

CStrPP CInformation::GetNameValue(const CStrPP& name) {
  return textAnswer([&name] {
    for (int i = 0; g_infoNames[i][0] != '\0'; ++i) {
      // The first entry with an equal name wins; an unknown name gives the same empty text as a
      // name whose value is empty.
      if (CStrPP(g_infoNames[i]) == name) return CStrPP(g_infoValues[i]);
    }
    return CStrPP();
  });
}

CStrPP CInformation::GetStandardItemName(int key) {
  return textAnswer([key] { return lookUp(kStandardItemNames, key); });
}

CStrPP CInformation::GetModuleBasePath() { return copyOf(g_moduleBasePath); }
CStrPP CInformation::GetModulePath() { return copyOf(g_modulePath); }
CStrPP CInformation::GetVersionLabel() { return copyOf(g_versionLabel); }
CStrPP CInformation::GetModuleVersion() { return copyOf(g_moduleVersion); }
CStrPP CInformation::GetSecondVersion() { return copyOf(g_secondVersion); }
CStrPP CInformation::GetTechnicalDescription() { return copyOf(g_technicalDescription); }
CStrPP CInformation::GetBuildDate() { return copyOf(g_buildDate); }
