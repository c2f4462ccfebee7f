#include "resources/dialog_templates.h"

// Template 105: a borderless popup without controls. Its 187 x 93 dialog
// units are 280 x 139 pixels in the template's 9-point font (6 x 12 pixel
// base units); every dialog moves and sizes itself anyway.
const portable::DialogTemplate programDialogTemplates[] = {
    {105, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 280, 139},
};
const int programDialogTemplateCount = int(sizeof programDialogTemplates / sizeof programDialogTemplates[0]);

void installDialogTemplates() {
  portable::setDialogTemplates(programDialogTemplates, programDialogTemplateCount);
}
