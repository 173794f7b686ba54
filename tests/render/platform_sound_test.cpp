// A sound that loads opens the audio device; a new sound replaces whatever
// was still queued, and a loaded sound is kept after its file is gone.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "../sound_files.h"
#include "platform/sound.h"

namespace {

// An 8-bit mono 11025 Hz WAV of the given number of samples (a square wave).
void WriteWav(const std::string& path, uint32_t samples) {
  std::vector<uint8_t> bytes;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
  tag("RIFF");
  put32(36 + samples);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);      // PCM
  put16(1);      // mono
  put32(11025);  // rate
  put32(11025);  // bytes per second
  put16(1);      // block align
  put16(8);      // bits
  tag("data");
  put32(samples);
  for (uint32_t i = 0; i < samples; ++i) bytes.push_back((i / 25) % 2 ? 200 : 56);
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

using PlatformSoundDevice = SoundFilesTest;

TEST_F(PlatformSoundDevice, NewSoundCutsTheOnePlaying) {
  // The dummy device plays in real time, so it cannot drain a second of
  // sound between two calls.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string longSound = File("long.wav");
  const std::string shortSound = File("short.wav");
  WriteWav(longSound, 11025);  // one second
  WriteWav(shortSound, 2205);  // a fifth of a second

  platform::PlaySound(longSound.c_str());
  const uint32_t afterLong = platform::QueuedSoundBytes();
  // The tests run with SDL's dummy audio driver, which always opens.
  ASSERT_GT(afterLong, 0u) << "no audio device: run with SDL_AUDIODRIVER=dummy";
  platform::PlaySound(shortSound.c_str());
  const uint32_t afterShort = platform::QueuedSoundBytes();
  EXPECT_GT(afterShort, 0u);
  // Converted to the device format the short sound is a fifth of the long
  // one; anything more means the long one was left in the queue.
  EXPECT_LE(afterShort, afterLong / 4);
  // Cached: playing it again queues the same amount, with the file gone.
  std::remove(shortSound.c_str());
  platform::PlaySound(shortSound.c_str());
  EXPECT_GT(platform::QueuedSoundBytes(), afterLong / 8);
  EXPECT_LE(platform::QueuedSoundBytes(), afterLong / 4);
}

}  // namespace
