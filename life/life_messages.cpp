#include "life/life_messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dialogs/message_dialogs.h"
#include "media/containers.h"
#include "program/program_state.h"

namespace {
constexpr int NAME_ENTRIES = FORM_NAME_COUNT;
constexpr int NAME_BYTES = FORM_NAME_BYTES;
constexpr int MESSAGE_BYTES = 256;
}  // namespace

FormName formName(int form) {
  if (form < 0 || form >= NAME_ENTRIES) form = NAME_ENTRIES - 1;
  FormName name = {};
  std::memcpy(name.text, FormNames[form], NAME_BYTES);
  name.text[NAME_BYTES] = 0;
  return name;
}

int tellPlayer(const char* format, ...) {
  char text[MESSAGE_BYTES];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return showMessage(text, APP_TITLE);
}
