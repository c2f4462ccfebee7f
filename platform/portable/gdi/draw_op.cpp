// Comparing two recorded operations: equal ones draw the same pixels.
#include "platform/portable/gdi/draw_op.h"

namespace portable {
namespace detail {

bool DrawOp::operator==(const DrawOp& o) const {
  if (kind != o.kind || x != o.x || y != o.y) return false;
  switch (kind) {
    case Kind::Fill:
      return right == o.right && bottom == o.bottom && pixel == o.pixel;
    case Kind::Copy:
      return right == o.right && bottom == o.bottom && source == o.source &&
             sourceVersion == o.sourceVersion && sourceX == o.sourceX && sourceY == o.sourceY;
    case Kind::Picture:
      return picture == o.picture && shows == o.shows && masked == o.masked && drawMask == o.drawMask;
  }
  return false;
}

}  // namespace detail
}  // namespace portable
