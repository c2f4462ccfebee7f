// Counts of the portable layer's live objects, so that tests can show that
// an operation leaks nothing: take a snapshot before, compare after.
#pragma once

namespace portable {

struct LiveObjects {
  int bitmaps = 0;
  int deviceContexts = 0;
  int fonts = 0;
  int brushes = 0;  // stock objects are not counted
  int pens = 0;
  int regions = 0;
  int imageLists = 0;
  int windows = 0;
  int mutexes = 0;
  int files = 0;

  bool operator==(const LiveObjects& o) const {
    return bitmaps == o.bitmaps && deviceContexts == o.deviceContexts && fonts == o.fonts &&
           brushes == o.brushes && pens == o.pens && regions == o.regions && imageLists == o.imageLists &&
           windows == o.windows && mutexes == o.mutexes && files == o.files;
  }
  bool operator!=(const LiveObjects& o) const { return !(*this == o); }
};

// The counts now.
LiveObjects liveObjects();

}  // namespace portable
