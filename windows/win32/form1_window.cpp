// The main window: its native window wired to the shared procedures, and the map manager made
// when first asked for and again after it was closed.
#include "windows/win32/form1_window.h"

#include "windows/win32/message_loop.h"

namespace obrisk::win32 {

Form1Window::Form1Window(SettingsStore& store, System& system, MessageFunction message,
                         AccessibleAnnotations& annotations, std::function<void()> allClosed,
                         QuestionFunction question, RegistryValues* registry)
    : NativeControls(form_),
      store_(store),
      system_(system),
      registry_(registry),
      message_(message),
      question_(std::move(question)),
      annotations_(annotations),
      allClosed_(std::move(allClosed)),
      form_(forms::form1(), annotations,
            {.raise = [this](forms::Form1Control id,
                             forms::Event event) { procedures_.raise(id, event); },
             .message = std::move(message),
             .question = question_,
             .inOtherForm = [this](HWND w) { return mapManagerOpen() && form2_->form().holds(w); },
             .destroyed = [this] { closedOne(); },
             .closeAsked = [this] { procedures_.Form_Unload(); },
             .sessionEnding = [this] { procedures_.sessionEnding(); }}),
      procedures_(*this, store, system) {}

Form1Window::~Form1Window() {
    setFollowed({});
    // Windows going away move the focus; nothing of that may reach procedures half destroyed.
    allClosed_ = [] {};
    saveSetup_.reset();
    setups_.reset();
    installedMaps_.reset();
    find_.reset();
    form2_.reset();
    form_.close();
}

void Form1Window::createAndLoad() {
    form_.create();
    procedures_.Form_Load();
    setFollowed({.waits = [this] { return procedures_.waitSet(); },
                 .ready = [this] { procedures_.startNews(); }});
}

void Form1Window::hideWindows() {
    ::ShowWindow(form_.window(), SW_HIDE);
    if (mapManagerOpen()) ::ShowWindow(form2_->form().window(), SW_HIDE);
}

void Form1Window::showWindows() {
    if (mapManagerOpen()) ::ShowWindow(form2_->form().window(), SW_SHOW);
    ::ShowWindow(form_.window(), SW_SHOW);
    ::SetForegroundWindow(form_.window());
}

void Form1Window::raiseMapManager() {
    HWND w = form2_->form().window();
    if (::IsIconic(w)) ::ShowWindow(w, SW_RESTORE);
    ::SetForegroundWindow(w);
}

void Form1Window::openMapManager(std::function<void(std::string_view)> append) {
    form2_ = std::make_unique<Form2Window>(
        store_, annotations_,
        Form2Window::Links{.message = message_,
                           .appendToMapList = std::move(append),
                           .inOtherForm = [this](HWND w) { return form_.holds(w); },
                           .closed = [this] { closedOne(); }});
    form2_->open();
}

DialogLinks Form1Window::dialogLinks() const {
    return {.owner = form_.window(), .message = message_, .question = question_};
}

void Form1Window::openSaveSetup(std::string optionsText) {
    if (modalOpen()) return;
    saveSetup_ = std::make_unique<SaveSetupWindow>(store_, annotations_, dialogLinks(),
                                                   std::move(optionsText));
    saveSetup_->run();
    saveSetup_.reset();
}

void Form1Window::openSetups(std::function<void(std::string_view)> load) {
    if (modalOpen()) return;
    setups_ = std::make_unique<SetupsWindow>(store_, annotations_, dialogLinks(), std::move(load));
    setups_->run();
    setups_.reset();
}

void Form1Window::openInstalledMaps(forms::InstalledMapsLinks links) {
    if (modalOpen()) return;
    installedMaps_ = std::make_unique<InstalledMapsWindow>(store_, system_, annotations_,
                                                           dialogLinks(), std::move(links));
    installedMaps_->run();
    installedMaps_.reset();
}

void Form1Window::reloadMapManager() {
    if (mapManagerOpen()) form2_->procedures().Form_Load();
}

void Form1Window::openFindQuake2(std::function<void(std::string_view, const WineChoice&)> use) {
    if (modalOpen()) return;
    if (!registry_) {
        // Made when first asked for: the start reads no registry for it.
        if (!nativeRegistry_) nativeRegistry_ = makeNativeRegistryValues();
        registry_ = nativeRegistry_.get();
    }
    find_ = std::make_unique<FindWindow>(forms::MakeWindowsFindSearch(system_.files(), *registry_),
                                         annotations_, dialogLinks(), std::move(use));
    find_->run();
    find_.reset();
}

void Form1Window::closedOne() {
    if (!form_.open() && !mapManagerOpen()) allClosed_();
}

}  // namespace obrisk::win32
