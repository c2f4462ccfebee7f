/*
 * Both public calls differ only in title and icon: each collects its variable arguments into a
 * va_list and hands it to one helper, which builds text and title in stack buffers.
 */
#include "program/message_boxes.h"

#include <cstdarg>
#include <cstdio>

#include "platform/win32.h"
#include "program/program_state.h"

namespace {

const size_t MESSAGE_BYTES = 512;
const size_t TITLE_BYTES = 256;

void showBox(const char* titleFormat, UINT icon, const char* format, va_list arguments) {
  char text[MESSAGE_BYTES];
  char title[TITLE_BYTES];
  // vsnprintf cuts an over-long text at the buffer's end instead of overrunning it.
  vsnprintf(text, sizeof text, format, arguments);
  // The title format must hold exactly one %s, since APP_TITLE is the only argument.
  snprintf(title, sizeof title, titleFormat, APP_TITLE);
  MessageBoxA(nullptr, text, title, MB_OK | icon);
}

}  // namespace

void showWarning(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  showBox("%s 警告", MB_ICONEXCLAMATION, format, arguments);
  va_end(arguments);
}

void showError(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  showBox("%s エラー", MB_ICONHAND, format, arguments);
  va_end(arguments);
}
