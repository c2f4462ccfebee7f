// The stage: the four off-screen surfaces of the main window's client area,
// the background and motion pictures, and the two drawing paths. paintStage
// recomposes the whole 200 x 200 area; drawTick only the creature area and
// the two gauges.
#pragma once

#include <cstdint>

#include "media/picture.h"
#include "media/surface.h"
#include "platform/win32.h"

// Program-wide, constructed in this order right after the shared picture reader.
extern Surface stageSurface;     // 0, 0, the client rectangle; font 8 bold
extern Surface creatureSurface;  // 15, 42, 112 x 112; font 8 bold
extern Surface staminaSurface;   // 16, 5, 48 x 11; no font
extern Surface fullnessSurface;  // 136, 5, 48 x 11; no font

constexpr int32_t BACKGROUND_MAX_SIZE = 112;

extern Picture BackgroundPicture;  // from Back.bmp, refused above 112 x 112

// Binds the four surfaces to window in the order above. True when all four
// were made, false as soon as one could not be (no message: the caller warns).
bool bindStageSurfaces(HWND window);
// Decodes Back.bmp into BackgroundPicture. True decoded, false when there is
// no readable file or it is wider or higher than 112 (the stage is then drawn
// without it, and nothing is said).
bool loadBackgroundPicture(HWND window);
// Releases BackgroundPicture and the four motion pictures.
void releaseStagePictures();

// Composes the whole client area on stageSurface and presents it.
void paintStage();
// Redraws the creature area and both gauges; moves the balloon's time on.
// A surface whose pictures and texts are those it showed at the last tick
// is not composed again, and nothing is while the window is hidden or
// minimised (it is painted when it shows).
void drawTick();
// Some picture the stage shows was replaced or released: the next drawTick
// composes every surface.
void forgetComposedStage();
// Queues the level-rise effect or the woken mark when one is due, on surface,
// shifted by dx, dy from the creature area's corner.
void queueEffects(Surface& surface, int32_t dx, int32_t dy);
