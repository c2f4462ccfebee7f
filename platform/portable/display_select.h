// Chooses the display the portable layer draws on. The player's program uses
// "sdl" (the default); tests call headless::use() instead.
#pragma once

#include <cstdint>

namespace portable {

// Selects the SDL2 display. Returns false with a message on standard error
// when no display can be opened.
bool useSdlDisplay();

// Gives the windows of the sdl display this icon: row-major 0xAARRGGBB
// pixels, copied. Windows already shown take it at once. Without it the
// system's default icon shows.
void setWindowIcon(const uint32_t* pixels, int width, int height);

}  // namespace portable
