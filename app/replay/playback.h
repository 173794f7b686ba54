// Playing a recording back (--replay FILE [--headless]): in a window at the
// speed it was played, or headless as fast as it goes, running only the state
// half of each frame. Playback checks every checkpoint and stops where the
// game went its own way.
#pragma once
#include <string>

// The whole program for a replay. Returns the exit code: 0 when it played to
// its end (or the viewer quit), non-zero for a bad file or a desync.
int PlayReplay(const std::string& path, bool headless);
