// The whole object model of the device-description runtime.
#pragma once

#include "runtime/codes.h"
#include "runtime/collection_parts.h"
#include "runtime/command_parts.h"
#include "runtime/definition.h"
#include "runtime/menu_parts.h"
#include "runtime/objects.h"
#include "runtime/recorder.h"
#include "runtime/strpp.h"
#include "runtime/variable_parts.h"
#include "runtime/variant.h"
#include "runtime/vb_collection.h"
