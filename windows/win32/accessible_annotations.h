// What the launcher tells screen readers about its controls beyond what the system finds by
// itself: the names and labels of its description, through the system's annotation service.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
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
    // An accessibility client asks one of the launcher's windows for its object
    // (WM_GETOBJECT): what was said must stand before the system answers.
    virtual void clientAsks() {}
};

// The system's service, on the calling thread, which joins COM's single-threaded apartment for
// it. Annotations are best-effort: without COM, without the service or where it refuses one, the
// controls keep what the system finds.
// They are kept until an accessibility client first asks for an object and only then made,
// since reaching the service loads UI Automation, a cost to every start without one.
std::unique_ptr<AccessibleAnnotations> systemAnnotations();

// Annotations kept until a client first asks, then said to the annotations `makeService`
// makes, and from then on to those directly.
std::unique_ptr<AccessibleAnnotations> deferredAnnotations(
    std::function<std::unique_ptr<AccessibleAnnotations>()> makeService);

}  // namespace obrisk::win32
