// The game messages the life events show in the skinned message dialog.
#pragma once

// A form's name as a NUL-terminated copy; forms outside 0..24 name entry 24
// (no creature), so a damaged record never reads past the table.
struct FormName {
  char text[26];
};
FormName formName(int form);

// Formats the message into a 256-byte buffer (cut there if longer) and shows
// it with the application title. Returns the dialog's result.
int tellPlayer(const char* format, ...) __attribute__((format(printf, 1, 2)));
