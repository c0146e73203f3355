// Codes of the device-description runtime.
#pragma once

enum enumDDObjectKind {
  DDKindVariable = 0,
  DDKindCommand = 1,
  DDKindMenu = 2,
  DDKindEditDisplay = 3,
  DDKindMethod = 4,
  DDKindRefresh = 5,
  DDKindUnit = 6,
  DDKindWriteAsOne = 7,
  DDKindArray = 8,
  DDKindCollection = 9,
  DDKindItemArray = 10,
  DDKindConnection = 11,
  DDKindBlock = 12,
  DDKindRecord = 13,
  DDKindVariableList = 15,
  DDKindResponseCodes = 18,
};

enum enumDDVariableType {
  DDTypeFloat = 0,
  DDTypeInteger = 2,
  DDTypeUnsigned = 3,
  DDTypeEnumerated = 4,
  DDTypeBitEnumerated = 5,
  DDTypeString = 7,
  DDTypeTimeStamp = 18,
};

// Class bits 0 to 18 of a variable or method.
enum enumDDVariableClassType {
  DDVarClassBit0 = 0,
  DDVarClassBit1 = 1,
  DDVarClassService = 2,
  DDVarClassBit3 = 3,
  DDVarClassBit4 = 4,
  DDVarClassBit5 = 5,
  DDVarClassBit6 = 6,
  DDVarClassBit7 = 7,
  DDVarClassBit8 = 8,
  DDVarClassDynamic = 9,
  DDVarClassBit10 = 10,
  DDVarClassBit11 = 11,
  DDVarClassLocal = 12,
  DDVarClassBit13 = 13,
  DDVarClassContained = 14,
  DDVarClassOutput = 15,
  DDVarClassBit16 = 16,
  DDVarClassBit17 = 17,
  DDVarClassBit18 = 18,
};

enum enumDDHandling {
  DDHandlingWrite = 0,
  DDHandlingRead = 1,
};

// Access of a method or menu: used online with the device, or offline.
enum enumDDAccessType {
  DDAccessOnline = 0,
  DDAccessOffline = 1,
};

// Class bits of a method that the module sets.
enum enumDDMethodClass {
  DDMethodClassBit2 = 2,
  DDMethodClassBit14 = 14,
};

enum enumDDBlockKind {
  DDBlockKind0 = 0,
};

// The profile block a block item stands for.
enum enumDDBlockType {
  DDBlockPhysical = 0,
  DDBlockTransducer = 1,
  DDBlockFunction = 2,
};

// How a menu entry shows its item: read-only, or qualified with code 3, which the host interprets.
enum enumDDMenuItemQualificationType {
  DDQualReadOnly = 1,
  DDQual3 = 3,
};

// Readable name of an object kind ("variable", "command", ...).
const char* objectKindName(enumDDObjectKind kind) noexcept;
