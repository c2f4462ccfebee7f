// A form's name from Pelko.kr's name table, as the messages and the
// information dialog show it.
#pragma once

#include "media/container_format.h"

struct FormName {
  char text[FORM_NAME_BYTES + 1];  // NUL-terminated
};

// Entry form (0..24; 24 is the name shown while there is no creature) as a
// NUL-terminated copy of at most FORM_NAME_BYTES bytes, so a damaged entry
// never reads past its field. Any other form names nothing: an empty text,
// never another form's name.
FormName formName(int form);
