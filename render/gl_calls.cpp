#include "render/gl_calls.h"

GlCallCounts glCallCounts;

void ResetGlCallCounts() { glCallCounts = GlCallCounts{}; }

int64_t GlStateCalls(const GlCallCounts& c) {
  return c.bind + c.texEnv + c.enable + c.blend + c.matrix + c.attrib;
}
