// The GL calls of the frames a benchmark drew, per frame and by kind, beside
// its times (built with IV_COUNT_GL; nothing otherwise).
#pragma once
#include <benchmark/benchmark.h>

#include "render/gl_calls.h"

// Counts gathered by `gl` over `frames` drawn frames since ResetGlCallCounts.
inline void ReportGlCalls(benchmark::State& state, const GlState& gl, double frames) {
  if (!kCountingGl || frames <= 0) return;
  const GlCallCounts& c = gl.callCounts;
  auto per = [frames](int64_t n) { return static_cast<double>(n) / frames; };
  state.counters["gl_bind"] = per(c.bind);
  state.counters["gl_texenv"] = per(c.texEnv);
  state.counters["gl_enable"] = per(c.enable);
  state.counters["gl_blend"] = per(c.blend);
  state.counters["gl_colour"] = per(c.colour);
  state.counters["gl_matrix"] = per(c.matrix);
  state.counters["gl_attrib"] = per(c.attrib);
  state.counters["gl_begin"] = per(c.begin);
  state.counters["gl_vertex"] = per(c.vertex);
  const double quads = per(c.vertex) / 4;
  state.counters["quads"] = quads;
  // Binds, tex-env, enables, blend, matrix and attribute calls per drawn quad.
  state.counters["state_per_quad"] = quads > 0 ? per(GlStateCalls(c)) / quads : 0;
}
