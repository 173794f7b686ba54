/*
 * Saves the game to one fixed file and loads it back, and starts a game from a save named on the
 * command line. Every load goes through RestoreOver. RestoreOver restores into a fresh Game and
 * only then moves it over the running one, copying in the session, the current presentation
 * settings and each shared seat's input state, so a failed load leaves the game as it was. A
 * successful quick load is also handed to the recorder, and the clock restarts from the loaded
 * time. Quick-save and quick-load failures go both to stderr and to a note on screen.
 */
#include "app/save/quick.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include "app/replay/recorder.h"
#include "app/save/save_file.h"
#include "core/files.h"
#include "core/clock.h"
#include "core/paths.h"
#include "render/screenshot.h"

std::string QuickSavePath() {
  const std::string& folder = UserWriteFolders().saves;
  // The folder "." gives the bare file name, so a game played from its own folder saves beside it.
  return folder == "." ? std::string(kQuickSaveName) : folder + "/" + kQuickSaveName;
}

bool QuickSave(const Game& game, ScreenNote& note) {
  const std::string& folder = UserWriteFolders().saves;
  // Only the last level of the folder is created. A folder that already exists counts as success;
  // any other mkdir failure ends the save with the reason.
  if (folder != "." && mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    const std::string why = "Save failed: " + folder + ": " + std::strerror(errno);
    std::fprintf(stderr, "ironveil: %s\n", why.c_str());
    ShowScreenNote(note, why);
    return false;
  }
  const std::string path = QuickSavePath();
  std::string error;
  if (!WriteSaveFile(path, game, &error)) {
    std::fprintf(stderr, "ironveil: %s\n", error.c_str());
    ShowScreenNote(note, "Save failed: " + error);
    return false;
  }
  std::fprintf(stderr, "ironveil: saved the game to %s\n", path.c_str());
  ShowScreenNote(note, "Saved: " + path);
  return true;
}

// The view size and the mission are left as saved, and everything named here comes from the
// settings in use.
void KeepPresentation(const Settings& current, Settings* loaded) {
  loaded->fullscreen = current.fullscreen;
  loaded->bumpMaps = current.bumpMaps;
  loaded->debugOverlay = current.debugOverlay;
  loaded->soundsEnabled = current.soundsEnabled;
  loaded->vsync = current.vsync;
  loaded->maxFps = current.maxFps;
  loaded->keyBindings = current.keyBindings;
}

void KeepHands(const Player& now, Player* loaded) {
  // The whole keys array is copied. Fields not named here, such as the pointer's world point, keep
  // their saved values.
  std::copy(std::begin(now.keys), std::end(now.keys), std::begin(loaded->keys));
  loaded->wheelDelta = now.wheelDelta;
  loaded->cursorX = now.cursorX;
  loaded->cursorY = now.cursorY;
  loaded->leftClicked = now.leftClicked;
  loaded->turretFireHeld = now.turretFireHeld;
  loaded->leftLatch = now.leftLatch;
  loaded->rightLatch = now.rightLatch;
  loaded->nextShipLatch = now.nextShipLatch;
  loaded->previousShipLatch = now.previousShipLatch;
  loaded->turretToggleLatch = now.turretToggleLatch;
  loaded->screenshotWanted = now.screenshotWanted;
  loaded->screenshotLatch = now.screenshotLatch;
  loaded->quickSaveWanted = now.quickSaveWanted;
  loaded->quickSaveLatch = now.quickSaveLatch;
  loaded->quickLoadWanted = now.quickLoadWanted;
  loaded->quickLoadLatch = now.quickLoadLatch;
}

namespace {

// Restores a checked save over the game. The program's result and the
// restart seeds are the session's own, and the players' hands (each seat's
// that both games have) and how the game is shown stay as they are.
SaveError RestoreOver(SavedGame&& saved, Game& game, const std::vector<Player>& hands,
                      std::string* problem) {
  // The save is restored into a separate Game, so the running game is untouched whenever
  // RestoreSave fails.
  auto loaded = std::make_unique<Game>();
  const SaveError error = RestoreSave(std::move(saved), loaded.get(), problem);
  if (error != SaveError::None) return error;
  loaded->session = game.session;
  KeepPresentation(game.settings, &loaded->settings);
  // Seats are matched by index up to the smaller of the two counts. A seat only the loaded game
  // has keeps its saved hands.
  for (size_t i = 0; i < hands.size() && i < loaded->players.size(); ++i)
    KeepHands(hands[i], &loaded->players[i]);
  game = std::move(*loaded);
  return SaveError::None;
}

}  // namespace

SaveError LoadSaveBytes(const std::vector<uint8_t>& bytes, Game& game, std::string* problem) {
  auto saved = std::make_unique<SavedGame>();
  const SaveError error = ParseSaveHere(bytes, saved.get(), problem);
  if (error != SaveError::None) return error;
  // The current hands are copied out before the restore replaces the players.
  const std::vector<Player> hands = game.players;
  return RestoreOver(std::move(*saved), game, hands, problem);
}

bool QuickLoad(Game& game, ScreenNote& note) {
  const std::string path = QuickSavePath();
  std::vector<uint8_t> bytes;
  std::string problem;
  // Starts as Unreadable, so a missing or unreadable file gets the short note. Any parse or
  // restore error shows its own text instead.
  SaveError error = SaveError::Unreadable;
  if (ReadWholeFile(path, &bytes) == FileRead::Ok) error = LoadSaveBytes(bytes, game, &problem);
  if (error != SaveError::None) {
    const std::string why = SaveErrorText(error, path, problem);
    std::fprintf(stderr, "ironveil: %s\n", why.c_str());
    ShowScreenNote(note, error == SaveError::Unreadable ? "No quick save to load yet" : why);
    return false;
  }
  // A recording keeps the loaded game itself: it plays back without the file.
  RecordLoad(bytes);
  // Runs after the restore, so the clock restarts from the loaded clock's held seconds plus its
  // game time, not the old clock's.
  StartClockAt(game.clock.heldSeconds + game.clock.gameTime);
  std::fprintf(stderr, "ironveil: loaded the game from %s\n", path.c_str());
  ShowScreenNote(note, "Loaded: " + path);
  return true;
}

bool ReadSaveForStart(const std::string& path, const Settings& current, SavedGame* saved,
                      std::string* error, int* exitCode) {
  std::string problem;
  const SaveError e = ReadSaveFile(path, saved, &problem);
  if (e != SaveError::None) {
    *error = SaveErrorText(e, path, problem);
    *exitCode = SaveExitCode(e);
    return false;
  }
  // Done before the window opens, so the window takes the current presentation together with the
  // saved view size.
  KeepPresentation(current, &saved->game.settings);
  return true;
}

bool StartFromSave(SavedGame&& saved, Game& game, const std::string& path, std::string* error,
                   int* exitCode) {
  std::string problem;
  // No key is held yet when the program starts.
  const std::vector<Player> emptyHands(saved.game.players.size());
  const SaveError e = RestoreOver(std::move(saved), game, emptyHands, &problem);
  if (e == SaveError::None) return true;
  *error = SaveErrorText(e, path, problem);
  *exitCode = SaveExitCode(e);
  return false;
}
