// CXTPMarkupContext: the toolkit's markup host. Nothing is attached to it and it draws nothing.
#pragma once

class CXTPMarkupContext {
 public:
  virtual ~CXTPMarkupContext() = default;
};
