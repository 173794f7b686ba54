// Asynchronous WAV playback: one voice, a new sound cuts the one playing.
// The device opens on the first sound that loads; sounds are converted to
// the device's format once and kept by name.
#include "platform/sound.h"

#include <SDL.h>

#include <cstring>
#include <functional>
#include <map>

namespace platform {
namespace {

bool recording = false;
bool output = true;
std::vector<std::string> played;

struct CachedSound {
  bool loaded = false;
  std::vector<Uint8> samples;  // already in the device's format
};
// Looked up by the caller's text as it is, with no string made per sound.
std::map<std::string, CachedSound, std::less<>> cache;

SDL_AudioDeviceID device = 0;
SDL_AudioSpec deviceSpec{};
bool deviceFailed = false;
bool audioStartedHere = false;

bool OpenDevice() {
  if (device) return true;
  if (deviceFailed) return false;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      deviceFailed = true;
      return false;
    }
    audioStartedHere = true;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 2048;
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &deviceSpec, 0);
  if (!device) {
    deviceFailed = true;
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

// Reads the file and converts it to the device's format. False when the
// file is missing or unreadable, or when there is no device.
bool LoadSound(const char* path, CachedSound* sound) {
  SDL_AudioSpec fileSpec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path, &fileSpec, &data, &length)) return false;
  if (!OpenDevice()) {
    SDL_FreeWAV(data);
    return false;
  }
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, fileSpec.format, fileSpec.channels, fileSpec.freq,
                                      deviceSpec.format, deviceSpec.channels, deviceSpec.freq);
  if (built < 0) {
    SDL_FreeWAV(data);
    return false;
  }
  // Whole sample frames only.
  const Uint32 frameBytes = SDL_AUDIO_BITSIZE(fileSpec.format) / 8 * fileSpec.channels;
  if (frameBytes > 0) length -= length % frameBytes;
  if (built == 0) {
    sound->samples.assign(data, data + length);
  } else {
    cvt.len = static_cast<int>(length);
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      SDL_FreeWAV(data);
      return false;
    }
    buffer.resize(static_cast<size_t>(cvt.len_cvt));
    sound->samples = std::move(buffer);
  }
  SDL_FreeWAV(data);
  return true;
}

}  // namespace

void PlaySound(const char* path) {
  if (recording) played.emplace_back(path ? path : "");
  if (!path || !output) return;
  auto found = cache.find(path);
  if (found == cache.end()) {
    CachedSound sound;
    sound.loaded = LoadSound(path, &sound);
    found = cache.emplace(path, std::move(sound)).first;
  }
  const CachedSound& sound = found->second;
  if (!sound.loaded || !device) return;
  SDL_ClearQueuedAudio(device);
  if (!sound.samples.empty()) {
    SDL_QueueAudio(device, sound.samples.data(), static_cast<Uint32>(sound.samples.size()));
  }
}

const std::vector<std::string>& PlayedSounds() { return played; }

void ClearPlayedSounds() { played.clear(); }

void RecordPlayedSounds(bool on) { recording = on; }

void SetSoundOutput(bool on) { output = on; }

void CloseSound() {
  if (device) SDL_CloseAudioDevice(device);
  device = 0;
  deviceFailed = false;
  cache.clear();
  if (audioStartedHere) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Audio alone (no window, as in the unit tests): let SDL release the
    // rest of what it set up for it.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  audioStartedHere = false;
}

uint32_t QueuedSoundBytes() { return device ? SDL_GetQueuedAudioSize(device) : 0; }

}  // namespace platform
