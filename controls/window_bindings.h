// A list of (window, object) pairs: how a skinned window class finds the
// object behind each of its windows. The object comes in as the creation
// parameter; the pair is appended at creation, looked up linearly for every
// other message and removed when the window goes, without touching the object.
#pragma once

#include <new>

#include "platform/win32.h"

template <typename T>
class WindowBindings {
 public:
  constexpr WindowBindings() = default;
  WindowBindings(const WindowBindings&) = delete;
  WindowBindings& operator=(const WindowBindings&) = delete;
  ~WindowBindings() {
    while (head_) {
      Binding* next = head_->next;
      delete head_;
      head_ = next;
    }
  }

  // Appends the pair at the tail. Returns 1, or 0 when no memory is left
  // (the window then stays without an object).
  int bind(HWND window, T* object) {
    Binding* binding = new (std::nothrow) Binding{window, object, nullptr};
    if (!binding) return 0;
    Binding** tail = &head_;
    while (*tail) tail = &(*tail)->next;
    *tail = binding;
    return 1;
  }

  // The object of the first pair holding the window, or null.
  T* find(HWND window) const {
    for (Binding* b = head_; b; b = b->next)
      if (b->window == window) return b->object;
    return nullptr;
  }

  // Unlinks and frees the window's first pair; the object is left alone.
  void unbind(HWND window) {
    for (Binding** link = &head_; *link; link = &(*link)->next) {
      if ((*link)->window == window) {
        Binding* gone = *link;
        *link = gone->next;
        delete gone;
        return;
      }
    }
  }

  // Number of pairs held.
  int size() const {
    int n = 0;
    for (Binding* b = head_; b; b = b->next) ++n;
    return n;
  }

 private:
  struct Binding {
    HWND window;
    T* object;
    Binding* next;
  };
  Binding* head_ = nullptr;
};
