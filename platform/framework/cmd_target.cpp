/*
 * Finds the entry for a message by walking from the object's own map to those of its bases, so a
 * derived class's entry wins. An entry with a null call ends each list.
 */
#include "framework/cmd_target.h"

const MessageMap* CCmdTarget::GetThisMessageMap() {
  static const MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const MessageMap map = {nullptr, entries};
  return &map;
}

const MessageMapEntry* CCmdTarget::FindEntry(UINT message, UINT code, UINT id) const {
  const bool command = message == WM_COMMAND || message == kReflectBase + WM_COMMAND;
  for (const MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
    for (const MessageMapEntry* e = map->entries; e->call; ++e) {
      // A registered message's number is read through the pointer; 0 never matches.
      if (e->registered) {
        if (*e->registered != 0 && *e->registered == message) return e;
        continue;
      }
      if (e->message != message) continue;
      if (!command) return e;
      if (e->code != code) continue;
      if (message == kReflectBase + WM_COMMAND || (id >= e->firstId && id <= e->lastId)) return e;
    }
  }
  return nullptr;
}
