// What the launcher tells screen readers about its controls beyond what the system finds by
// itself: the names and labels of its description, through the system's annotation service.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <string_view>

namespace obrisk::win32 {

class AccessibleAnnotations {
  public:
    virtual ~AccessibleAnnotations() = default;

    // The name read for `control`, in place of the one the system would find.
    virtual void annotateName(HWND control, std::wstring_view name) = 0;
    // That `label` names `control` to the user.
    virtual void annotateLabelledBy(HWND control, HWND label) = 0;
    // All that was said of `control`, before it goes.
    virtual void forget(HWND control) = 0;
};

// The system's service, on a thread with COM initialised. Annotations are best-effort: without
// COM, without the service or where it refuses one, the controls keep what the system finds.
std::unique_ptr<AccessibleAnnotations> systemAnnotations();

}  // namespace obrisk::win32
