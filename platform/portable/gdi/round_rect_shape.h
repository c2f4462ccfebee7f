// The pixels of a rectangle with elliptic corners, as CreateRoundRectRgn
// gives them.
#pragma once

#include "platform/portable/gdi/gdi_internal.h"

namespace portable {
namespace detail {

// The rectangle left..right-1, top..bottom-1 (corners put in order; right
// and bottom are outside and, as on Windows, so are the last column and row
// before them) with corners cut by an ellipse of ellipseWidth x
// ellipseHeight (absolute values, at most the rectangle's size). Matches
// the system for even ellipse sizes such as the window's 32 x 32; odd and
// very flat ellipses may differ by a pixel in some corner rows.
RegionShape roundRectShape(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

}  // namespace detail
}  // namespace portable
