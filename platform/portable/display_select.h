// Chooses the display the portable layer draws on. The player's program uses
// "sdl" (the default); tests call headless::use() instead.
#pragma once

namespace portable {

// Selects the SDL2 display. Returns false with a message on standard error
// when no display can be opened.
bool useSdlDisplay();

}  // namespace portable
