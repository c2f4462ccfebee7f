// The program's dialog templates for the portable layer, which reads no
// resource files: the same template 105 the Windows program carries in its
// resources (resources/dialog105.rc), given in pixels.
#pragma once

#include "platform/portable/dialog_template.h"

extern const portable::DialogTemplate programDialogTemplates[];
extern const int programDialogTemplateCount;

// Hands the templates to the portable layer; call once before the first
// dialog (the portable program's entry and the dialog tests do).
void installDialogTemplates();
