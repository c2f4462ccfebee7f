// Drawing on a memory bitmap, kept as a record of operations so that a
// bitmap drawn again exactly as before is not drawn again. Internal to the
// drawing half.
//
// A drawing that covers the whole bitmap (a fill, or a copy of another
// bitmap) starts a record. It and what follows are only noted, not drawn,
// until something reads the bitmap or draws on it another way. Then, when
// the record equals the one that made the pixels as they are (the same
// operations, from the same sources unchanged), nothing is drawn; when it
// begins as that one did, it is drawn only in the box where the operations
// after the common start (of either record) reach, and the bitmap notes that
// box so that a window holding the last content is copied only there;
// otherwise the record is drawn from its start. The result is the pixels
// drawing each operation at once gives.
#pragma once

#include "platform/portable/gdi/draw_op.h"

namespace portable {
namespace detail {

struct BitmapObject;
struct Canvas;

// Draws one operation onto a canvas now. A copy onto a canvas that notes what
// it touched (a window's pixels) writes and notes only the pixels that change.
void runDrawOp(const DrawOp& op, const Canvas& canvas);
// The same per kind, each beside the call that makes it.
void runCopy(const DrawOp& op, const Canvas& canvas);
void runPicture(const DrawOp& op, const Canvas& canvas);

// Draws through a memory bitmap's record: notes or draws the operation.
void drawOnBitmap(BitmapObject* bitmap, DrawOp&& op);
// Before reading a bitmap's pixels: draws what is only noted.
void settleDrawing(BitmapObject* bitmap);
// Before drawing on a bitmap outside its record (or changing it otherwise):
// draws what is noted, forgets the record, and marks the content changed.
void drawingDirectly(BitmapObject* bitmap);
// Before a bitmap goes: settles every bitmap that noted a copy from it.
void forgetDrawing(BitmapObject* bitmap);

}  // namespace detail
}  // namespace portable
