// Every part's table of command rows. A part that builds commands adds its table here.
#include "items/command_model.h"

extern const CommandTable g_levelCommands;
extern const CommandTable g_echoParameterCommands;

namespace {
const CommandTable* const kTables[] = {&g_levelCommands, &g_echoParameterCommands};
}  // namespace

std::span<const CommandTable* const> commandTables() { return kTables; }

const CommandRow* findCommandRow(std::int32_t id) {
  for (const CommandTable* table : kTables) {
    for (std::size_t r = 0; r < table->count; ++r) {
      if (table->rows[r].command == id) return &table->rows[r];
    }
  }
  return nullptr;
}
