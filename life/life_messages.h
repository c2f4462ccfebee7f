// The game messages the life events show in the skinned message dialog.
#pragma once
// Formats the message into a 256-byte buffer (cut there if longer) and shows
// it with the application title. Returns the dialog's result.
int tellPlayer(const char* format, ...) __attribute__((format(printf, 1, 2)));
