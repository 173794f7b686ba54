// The scripted defence mission.
#pragma once

void RunScenario();
