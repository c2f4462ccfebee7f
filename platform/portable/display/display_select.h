// Choosing the display the portable layer draws on. The player's program
// calls openDisplay(); tests call headless::use() instead.
#pragma once

#include <cstdint>
#include <string>

namespace portable {

// Opens the display for players: the one KERULINO_DISPLAY names ("x11"),
// else the first that answers. False, with the reason in `why`, when none
// can be opened; the program then cannot show anything.
bool openDisplay(std::string* why);

// Gives the windows of the display this icon: row-major 0xAARRGGBB pixels,
// copied. Windows already shown take it at once. Without it the system's
// default icon shows.
void setWindowIcon(const uint32_t* pixels, int width, int height);

// The largest window the program will show (its own pixels): a scale factor
// at which it would not fit on a monitor is lowered until it does. Call
// before openDisplay().
void setLargestWindow(int width, int height);

namespace detail {

struct Display;

// The display named `wanted` (null or empty: the first of the player's
// displays that answers), opened; null with the reason in `why` otherwise.
const Display* chooseDisplay(const char* wanted, std::string* why);

// The player's displays, each opened on first use: null with the reason in
// `why` when it cannot be.
const Display* x11Display(std::string* why);

}  // namespace detail
}  // namespace portable
