// Modal message boxes (OK, or Yes/No answered as a bool) over SDL, with a
// seam so tests can answer them and see what was asked.
#include "platform/message_box.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/platform_internal.h"

namespace platform {
namespace {

MessageBoxHook hook;

Uint32 IconFlags(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Stop: return SDL_MESSAGEBOX_ERROR;
    case BoxIcon::Information: return SDL_MESSAGEBOX_INFORMATION;
    case BoxIcon::Exclamation: break;
  }
  return SDL_MESSAGEBOX_WARNING;
}

enum : int { AnswerNo = 0, AnswerYes = 1 };

}  // namespace

void SetMessageBoxHook(MessageBoxHook newHook) { hook = std::move(newHook); }

bool ShowMessageBox(const char* text, const char* caption, BoxButtons buttons, BoxIcon icon) {
  const char* shownText = text ? text : "";
  const char* shownCaption = caption ? caption : "";
  if (hook) {
    const bool answer = hook(shownText, shownCaption, buttons, icon);
    return buttons == BoxButtons::Ok ? true : answer;
  }

  // Return answers the default button (OK, or Yes); Escape answers No.
  SDL_MessageBoxButtonData okButton[1] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
       AnswerYes, "OK"}};
  SDL_MessageBoxButtonData yesNoButtons[2] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, AnswerYes, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, AnswerNo, "No"}};
  const bool yesNo = buttons == BoxButtons::YesNo;

  SDL_MessageBoxData box{};
  box.flags = IconFlags(icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  box.window = GameWindow();
  box.title = shownCaption;
  box.message = shownText;
  box.numbuttons = yesNo ? 2 : 1;
  box.buttons = yesNo ? yesNoButtons : okButton;

  // The game hides the system pointer; the player needs it to click a button.
  const bool videoUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  const int pointerWas = videoUp ? SDL_ShowCursor(SDL_QUERY) : SDL_ENABLE;
  if (videoUp) SDL_ShowCursor(SDL_ENABLE);
  int answer = AnswerYes;
  const int shown = SDL_ShowMessageBox(&box, &answer);
  if (shown != 0) {
    // No box could be shown: take the default button, as Return would.
    answer = AnswerYes;
  } else if (answer < 0) {
    // Closed from its title bar: the same as Escape.
    answer = AnswerNo;
  }
  if (videoUp) SDL_ShowCursor(pointerWas);
  return yesNo ? answer == AnswerYes : true;
}

}  // namespace platform
