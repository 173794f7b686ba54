// Not built yet: the AI step is empty until the computer pilots land.
#include "sim/ai.h"

void ShipAi(int32_t) {}
void AiSteer(int32_t) {}
bool AiAvoid(int32_t) { return true; }
void AiFire(int32_t) {}
