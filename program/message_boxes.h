// System message boxes for problems the player must hear about outside the
// game's own dialogs: start-up failures and file problems.
#pragma once

// Formats a printf-style text (at most 511 bytes are kept) and shows it in a
// modal system message box without owner, titled "<title> 警告" with the
// exclamation icon and an OK button. Returns when the player has closed it.
void showWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same with the title "<title> エラー" and the stop icon.
void showError(const char* format, ...) __attribute__((format(printf, 1, 2)));
