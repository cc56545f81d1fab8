// CCmdTarget: the root of the classes with message maps.
#pragma once

#include "framework/message_map.h"

class CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  virtual const MessageMap* GetMessageMap() const { return GetThisMessageMap(); }
  static const MessageMap* GetThisMessageMap();

  // The first entry of the maps (this class's first, then its bases') that takes the message;
  // null when none does.
  const MessageMapEntry* FindEntry(UINT message, UINT code, UINT id) const;
};
