// Dynamic annotation: the system's proxies for its own controls read what is annotated on a
// control's window in place of what they would find. MSAA knows no labelled-by relation; UI
// Automation's LabeledBy, which takes the label's element, is annotated where the system takes
// it, and the names carry the labels for the rest (see native_form.cpp).
#include "windows/win32/accessible_annotations.h"

// after windows.h, which they need; initguid.h so that the service's ids are defined here
#include <initguid.h>
#include <oleacc.h>
#include <uiautomationcore.h>

#include <string>
#include <utility>
#include <vector>

namespace obrisk::win32 {
namespace {

// UI Automation's LabeledBy property, which the headers at hand may lack.
constexpr GUID kLabeledBy = {
    0xe5b8924b, 0xfc8a, 0x4a35, {0x80, 0x31, 0xcf, 0x78, 0xac, 0x43, 0xe5, 0x5e}};
constexpr auto kClient = static_cast<DWORD>(OBJID_CLIENT);

struct Release {
    void operator()(IUnknown* p) const { p->Release(); }
};
template <class T>
using Com = std::unique_ptr<T, Release>;

using HostProvider = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);

// The element UI Automation takes for a window; looked up, not linked, since a system without
// UI Automation still runs the launcher.
HostProvider hostProvider() {
    static const HostProvider found = [] {
        HMODULE uia =
            ::LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!uia) return HostProvider{};
        return reinterpret_cast<HostProvider>(
            reinterpret_cast<void*>(::GetProcAddress(uia, "UiaHostProviderFromHwnd")));
    }();
    return found;
}

// COM on the window thread, joined as the service is first needed: a start without an
// accessibility client pays none of it, 1 ms under Wine. Without it the windows still open.
class ComApartment {
  public:
    ComApartment() : joined_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (joined_) ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

  private:
    bool joined_;
};

Com<IAccPropServices> accPropServices() {
    IAccPropServices* service = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IAccPropServices, reinterpret_cast<void**>(&service)))) {
        service = nullptr;
    }
    return Com<IAccPropServices>(service);
}

class SystemAnnotations final : public AccessibleAnnotations {
  public:
    SystemAnnotations() : service_(accPropServices()) {}

    void annotateName(HWND control, std::wstring_view name) override {
        if (!service_) return;
        const std::wstring text(name);
        // Refused (Wine answers E_NOTIMPL): the system's own name stands.
        (void)service_->SetHwndPropStr(control, kClient, CHILDID_SELF, PROPID_ACC_NAME,
                                       text.c_str());
    }

    void annotateLabelledBy(HWND control, HWND label) override {
        const HostProvider provider = hostProvider();
        IRawElementProviderSimple* element = nullptr;
        if (!service_ || !provider || FAILED(provider(label, &element)) || !element) return;
        const Com<IRawElementProviderSimple> held(element);
        VARIANT value{};  // VariantInit's empty value, without loading OLE Automation for it
        value.vt = VT_UNKNOWN;
        value.punkVal = element;
        // The service keeps a reference of its own where it takes the annotation.
        (void)service_->SetHwndProp(control, kClient, CHILDID_SELF, kLabeledBy, value);
    }

    void forget(HWND control) override {
        if (!service_) return;
        // One at a time: a call that names a property the system does not take is refused whole.
        for (const MSAAPROPID& property : {PROPID_ACC_NAME, kLabeledBy}) {
            (void)service_->ClearHwndProps(control, kClient, CHILDID_SELF, &property, 1);
        }
    }

  private:
    ComApartment apartment_;  // made first and left last, around the service
    Com<IAccPropServices> service_;
};

std::unique_ptr<AccessibleAnnotations> serviceAnnotations() {
    return std::make_unique<SystemAnnotations>();
}

// What is said before a client asks, kept in order, then said to the service.
class DeferredAnnotations final : public AccessibleAnnotations {
  public:
    explicit DeferredAnnotations(std::function<std::unique_ptr<AccessibleAnnotations>()> make)
        : make_(std::move(make)) {}

    void annotateName(HWND control, std::wstring_view name) override {
        if (service_) return service_->annotateName(control, name);
        said_.push_back({control, nullptr, std::wstring(name)});
    }

    void annotateLabelledBy(HWND control, HWND label) override {
        if (service_) return service_->annotateLabelledBy(control, label);
        said_.push_back({control, label, {}});
    }

    void forget(HWND control) override {
        if (service_) return service_->forget(control);
        std::erase_if(
            said_, [control](const Said& s) { return s.control == control || s.label == control; });
    }

    void clientAsks() override {
        if (service_) return;
        service_ = make_();
        for (const Said& s : said_) {
            if (s.label) {
                service_->annotateLabelledBy(s.control, s.label);
            } else {
                service_->annotateName(s.control, s.name);
            }
        }
        said_.clear();
    }

  private:
    struct Said {
        HWND control;
        HWND label;  // for a labelled-by, else null
        std::wstring name;
    };
    std::function<std::unique_ptr<AccessibleAnnotations>()> make_;
    std::vector<Said> said_;
    std::unique_ptr<AccessibleAnnotations> service_;
};

}  // namespace

std::unique_ptr<AccessibleAnnotations> systemAnnotations() {
    return deferredAnnotations(serviceAnnotations);
}

std::unique_ptr<AccessibleAnnotations> deferredAnnotations(
    std::function<std::unique_ptr<AccessibleAnnotations>()> makeService) {
    return std::make_unique<DeferredAnnotations>(std::move(makeService));
}

}  // namespace obrisk::win32
