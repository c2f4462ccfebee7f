/*
 * Copies a name into a zeroed buffer one byte longer than the stored field, which keeps it
 * terminated.
 */
#include "media/form_name.h"

#include <cstring>

#include "media/containers.h"

FormName formName(int form) {
  FormName name = {};
  if (form < 0 || form >= FORM_NAME_COUNT) return name;
  std::memcpy(name.text, FormNames[form], FORM_NAME_BYTES);
  return name;
}
