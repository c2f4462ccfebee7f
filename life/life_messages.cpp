/*
 * Formats the text on the stack and passes it with the title to the message dialog.
 */
#include "life/life_messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dialogs/message_dialogs.h"
#include "media/containers.h"
#include "program/program_state.h"

namespace {
// Includes the terminating zero, so 255 bytes of text fit.
constexpr int MESSAGE_BYTES = 256;
}  // namespace

int tellPlayer(const char* format, ...) {
  char text[MESSAGE_BYTES];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return showMessage(text, APP_TITLE);
}
