// The link trail: the emitter visits every cell of each matched path, one cell at a time.
#include "engine/hge_particle.h"
#include "game/link_game.h"

namespace {

constexpr float kStoppedAge = -2.0f;

TrailPoint PointAt(int col, int row) {
  TrailPoint point;
  point.fAge = 0.0f;
  point.fLife = 0.1f;
  point.fX = static_cast<float>(g_nBoardX + 60 * col + 26);
  point.fY = static_cast<float>(g_nBoardY + 60 * row + 30);
  return point;
}

int StepTowards(int from, int to) { return from < to ? from + 1 : from > to ? from - 1 : from; }

}  // namespace

// Walks each leg up to, but not including, its end, so a corner is queued once, by the next leg.
// For (2,3), (5,3), (5,1) it queues (3,3), (4,3), (5,3), (5,2); TryMatch adds both ends around
// this call.
void CLinkGame::AddTrailPoints(LinkPath path) {
  if (path.nCount <= 1) return;
  const int count = path.nCount > 4 ? 4 : path.nCount;
  for (int i = 1; i < count; ++i) {
    const BlockPos& to = path.pts[i];
    int col = path.pts[i - 1].x;
    int row = path.pts[i - 1].y;
    while (col != to.x || row != to.y) {
      if (i > 1 || col != path.pts[0].x || row != path.pts[0].y) m_lstTrail.push_back(PointAt(col, row));
      col = StepTowards(col, to.x);
      row = StepTowards(row, to.y);
    }
  }
}

void CLinkGame::UpdateTrail(float dt) {
  hgeParticleSystem* trail = m_pParTrail;
  if (!m_lstTrail.empty()) {
    TrailPoint& p = m_lstTrail.front();
    p.fAge += dt;
    // At most one point is used up per call, so a long frame delays the trail but skips no cell.
    if (p.fAge > p.fLife) {
      if (trail != nullptr) {
        trail->info.nEmission = 500;
        // A running emitter is moved; a stopped one has to be fired again.
        if (trail->fAge > kStoppedAge) {
          trail->MoveTo(p.fX, p.fY, false);
        } else {
          trail->FireAt(p.fX, p.fY);
        }
      }
      m_lstTrail.pop_front();
    }
  } else if (trail != nullptr) {
    trail->Stop(false);
  }
  // Runs after a stop too, so particles already emitted can fade out.
  if (trail != nullptr) trail->Update(dt);
}
