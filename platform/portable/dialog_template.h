// Dialog templates for DialogBoxParamA on the portable layer. The Windows
// program takes its templates from its resources; the portable layer reads no
// resource files, so the program hands the same templates over once at
// start-up, in pixels.
#pragma once

#include "platform/win32.h"

namespace portable {

struct DialogTemplate {
  int id = 0;       // the resource number, as in MAKEINTRESOURCE(id)
  DWORD style = 0;  // WS_POPUP | WS_VISIBLE | DS_SETFONT ...
  DWORD exStyle = 0;
  int x = 0;  // relative to the owner's client area
  int y = 0;
  int width = 0;  // outer size in pixels
  int height = 0;
};

// Replaces the known templates with a copy of these `count` entries.
void setDialogTemplates(const DialogTemplate* templates, int count);

}  // namespace portable
