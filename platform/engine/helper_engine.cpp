/*
 * Picks the source of an engine reference: the factory while one is set, hgeCreate otherwise. One
 * load serves both test and call, so a concurrent change cannot slip between them.
 */
#include "engine/helper_engine.h"

#include <atomic>

#include "engine/helper_testing.h"

namespace {

std::atomic<engine_testing::EngineFactory> g_factory{nullptr};

}  // namespace

namespace engine_testing {

void SetHelperEngineFactory(EngineFactory factory) { g_factory.store(factory); }

}  // namespace engine_testing

namespace engine_helpers {

HGE* TakeEngine() {
  if (const engine_testing::EngineFactory factory = g_factory.load()) return factory(HGE_VERSION);
  return hgeCreate(HGE_VERSION);
}

}  // namespace engine_helpers
