// The registry of drawing objects, their counters, the stock objects, and
// the object operations every kind shares.
#include <cstddef>
#include <cstdint>

#include "platform/portable/gdi/drawing_record.h"
#include "platform/portable/gdi/gdi_objects.h"
#include "platform/portable/gdi/handle_set.h"

namespace portable {

namespace detail {

// Keeps the set of live drawing objects and turns the handles callers pass, which are object
// addresses, back into objects. A lookup tries a small table of recent handles before the
// registry, so whatever retires an object must clear its slot there too. Registration and removal
// keep a count per kind, from which stock objects are left out. Selecting raises an object's
// selection count, and a delete asked for while a brush, pen, font or region is selected waits
// until the last selection is released.
LiveObjects& liveCounters() {
  static LiveObjects counters;
  return counters;
}

namespace {

// Allocated once and never deleted, so lookups made while static objects are being destroyed still
// find a working set.
HandleSet& registry() {
  static HandleSet* live = new HandleSet();
  return *live;
}

size_t slotOf(const void* handle) { return recentSlotOf(handle); }
const void** const recent = recentHandles;

// Callers dereference the result unchecked, so a new object kind needs a case here before it can
// be registered.
int* counterFor(ObjectKind kind) {
  LiveObjects& c = liveCounters();
  switch (kind) {
    case ObjectKind::Bitmap:
      return &c.bitmaps;
    case ObjectKind::DeviceContext:
      return &c.deviceContexts;
    case ObjectKind::Font:
      return &c.fonts;
    case ObjectKind::Brush:
      return &c.brushes;
    case ObjectKind::Pen:
      return &c.pens;
    case ObjectKind::Region:
      return &c.regions;
    case ObjectKind::ImageList:
      return &c.imageLists;
  }
  return nullptr;
}

// Deletes through the concrete type, so that type's own destructor runs. The object must already
// be out of the registry, as its address is invalid as a handle afterwards.
void freeObject(GdiObject* o) {
  switch (o->kind) {
    case ObjectKind::Bitmap:
      // Must come before the delete, while the bitmap pointer is still valid.
      forgetDrawing(static_cast<BitmapObject*>(o));
      delete static_cast<BitmapObject*>(o);
      break;
    case ObjectKind::DeviceContext:
      delete static_cast<DcObject*>(o);
      break;
    case ObjectKind::Font:
      delete static_cast<FontObject*>(o);
      break;
    case ObjectKind::Brush:
      delete static_cast<BrushObject*>(o);
      break;
    case ObjectKind::Pen:
      delete static_cast<PenObject*>(o);
      break;
    case ObjectKind::Region:
      delete static_cast<RegionObject*>(o);
      break;
    case ObjectKind::ImageList:
      delete static_cast<ImageListObject*>(o);
      break;
  }
}

template <class T>
T* makeStock(T* o) {
  // Set before registering, because registerObject reads the flag to leave stock objects
  // uncounted.
  o->stock = true;
  registerObject(o);
  return o;
}

}  // namespace

GdiObject* registerObject(GdiObject* object) {
  registry().insert(object);
  if (!object->stock) ++*counterFor(object->kind);
  return object;
}

const void* recentHandles[RECENT_HANDLE_SLOTS] = {};
const GdiObject* setAside = nullptr;

GdiObject* findObjectInRegistry(const void* handle) {
  if (!handle) return nullptr;
  // A reference, so a successful registry search below overwrites whichever handle held this slot
  // before.
  const void*& slot = recent[slotOf(handle)];
  if (slot != handle) {
    // An object set aside is still in the registry, so it has to be turned away by name here.
    if (handle == setAside || !registry().contains(handle)) return nullptr;
    slot = handle;
  }
  return static_cast<GdiObject*>(const_cast<void*>(handle));
}

void unregisterObject(GdiObject* object) {
  const void*& slot = recent[slotOf(object)];
  // Without this, a later lookup of the freed address would hit the table and return a dangling
  // pointer.
  if (slot == object) slot = nullptr;
  registry().erase(object);
  --*counterFor(object->kind);
}

// Hides an object from lookups and from the counts without freeing it or taking it out of the
// registry. There is one place for such an object, so a second call before takeObjectBack would
// make the first one visible again, still uncounted.
void setObjectAside(GdiObject* object) {
  const void*& slot = recent[slotOf(object)];
  // A hit in the recent table skips the setAside test, so the slot has to be emptied.
  if (slot == object) slot = nullptr;
  --*counterFor(object->kind);
  setAside = object;
}

void takeObjectBack(GdiObject* object) {
  ++*counterFor(object->kind);
  setAside = nullptr;
}

// Stock objects are left alone, which lets releaseSelection pass them through here freely.
void destroyObject(GdiObject* object) {
  if (!object || object->stock) return;
  unregisterObject(object);
  freeObject(object);
}

void releaseSelection(GdiObject* object) {
  // Null is accepted because a DC may have had nothing selected in that place.
  if (!object) return;
  if (object->selections > 0) --object->selections;
  // Carries out a deletion that DeleteObject put off. A pen deleted while selected in one DC has
  // selections 1; selecting another pen there brings it to 0 and frees it here.
  if (object->selections == 0 && object->deletePending) destroyObject(object);
}

BitmapObject* stockBitmap() {
  static BitmapObject* bitmap = [] {
    auto* b = new BitmapObject();
    b->pixels.width = 1;
    b->pixels.height = 1;
    b->pixels.pixels.assign(1, 0);
    return makeStock(b);
  }();
  return bitmap;
}

BrushObject* stockBrush(int index) {
  static BrushObject* brushes[6] = {};
  // The last entry is never painted with: index 5 is NULL_BRUSH, which is marked hollow below.
  static const COLORREF colours[6] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000, 0};
  if (index < WHITE_BRUSH || index > NULL_BRUSH) return nullptr;
  if (!brushes[index]) {
    auto* b = new BrushObject();
    b->colour = colours[index];
    b->hollow = index == NULL_BRUSH;
    brushes[index] = makeStock(b);
  }
  return brushes[index];
}

PenObject* stockPen(int index) {
  static PenObject* pens[3] = {};
  if (index < WHITE_PEN || index > NULL_PEN) return nullptr;
  // Pen indices follow the brushes, so they are shifted to start at 0: BLACK_PEN is 7, giving slot
  // 1.
  int i = index - WHITE_PEN;
  if (!pens[i]) {
    auto* p = new PenObject();
    p->colour = index == WHITE_PEN ? 0xFFFFFF : 0x000000;
    p->hollow = index == NULL_PEN;
    pens[i] = makeStock(p);
  }
  return pens[i];
}

FontObject* stockFont() {
  static FontObject* font = [] {
    auto* f = new FontObject();
    f->cellHeight = 16;
    f->bold = true;
    return makeStock(f);
  }();
  return font;
}

}  // namespace detail

// Returns a copy, so the caller holds a snapshot that later changes do not touch.
LiveObjects liveObjects() { return detail::liveCounters(); }

}  // namespace portable

using namespace portable::detail;

HGDIOBJ WINAPI GetStockObject(int index) {
  if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return stockBrush(index);
  if (index >= WHITE_PEN && index <= NULL_PEN) return stockPen(index);
  if (index == SYSTEM_FONT || index == DEFAULT_GUI_FONT) return stockFont();
  return nullptr;
}

BOOL WINAPI DeleteObject(HGDIOBJ handle) {
  GdiObject* o = findObject(handle);
  if (!o || o->kind == ObjectKind::DeviceContext || o->kind == ObjectKind::ImageList) return FALSE;
  if (o->stock) return TRUE;
  if (o->selections > 0) {
    // A bitmap in use stays; other objects leave once their slot is refilled.
    if (o->kind == ObjectKind::Bitmap) return FALSE;
    o->deletePending = true;
    return TRUE;
  }
  destroyObject(o);
  return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC dcHandle, HGDIOBJ handle) {
  auto* dc = findAs<DcObject>(dcHandle, ObjectKind::DeviceContext);
  GdiObject* o = findObject(handle);
  // An object waiting for deletion can't be selected again, so its selection count can only fall.
  if (!dc || !o || o->deletePending) return nullptr;
  GdiObject* previous = nullptr;
  switch (o->kind) {
    case ObjectKind::Bitmap:
      if (dc->external) return nullptr;
      // Returning early for the object already selected leaves its count unchanged, here and in
      // the cases below.
      if (o == dc->bitmap) return o;
      // A bitmap can be in one memory DC at a time (the stock one anywhere).
      if (!o->stock && o->selections > 0) return nullptr;
      previous = dc->bitmap;
      dc->bitmap = static_cast<BitmapObject*>(o);
      ++dc->bitmap->selectedTimes;
      break;
    case ObjectKind::Brush:
      if (o == dc->brush) return o;
      previous = dc->brush;
      dc->brush = static_cast<BrushObject*>(o);
      break;
    case ObjectKind::Pen:
      if (o == dc->pen) return o;
      previous = dc->pen;
      dc->pen = static_cast<PenObject*>(o);
      break;
    case ObjectKind::Font:
      if (o == dc->font) return o;
      previous = dc->font;
      dc->font = static_cast<FontObject*>(o);
      break;
    case ObjectKind::Region:
      return HGDI_ERROR;
    default:
      return nullptr;
  }
  // Raised for stock objects too; the count never leads to their deletion.
  ++o->selections;
  // The previous object goes back to its maker, unless its deletion waited.
  bool survives = previous && !(previous->deletePending && previous->selections == 1);
  // May free the previous object, which is why survives is worked out first. A pending object with
  // selections 1 dies here and null is returned; with 2 it lives on in another DC.
  releaseSelection(previous);
  return survives ? previous : nullptr;
}
