// The main window, Form1, in native controls; it also keeps the one map manager window and the
// modal setups windows while they are open.
#pragma once

#include <functional>
#include <memory>

#include "platform/registry_values.h"
#include "windows/forms/form1_procedures.h"
#include "windows/win32/find_window.h"
#include "windows/win32/form2_window.h"
#include "windows/win32/installed_maps_window.h"
#include "windows/win32/native_controls.h"
#include "windows/win32/save_setup_window.h"
#include "windows/win32/setups_window.h"

namespace obrisk::win32 {

class Form1Window final : public NativeControls<forms::Form1Control, forms::Form1Host> {
  public:
    // `allClosed` runs once neither window is open any more; `annotations` outlives both. The
    // Find window searches the registry through `registry` (none: the system's), and the system's
    // files.
    Form1Window(SettingsStore& store, System& system, MessageFunction message,
                AccessibleAnnotations& annotations, std::function<void()> allClosed,
                QuestionFunction question = systemQuestionBox, RegistryValues* registry = nullptr);
    ~Form1Window() override;
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    // The controls in their initial state, then the load; the window stays hidden.
    void createAndLoad();
    void show() { form_.show(); }

    bool isMapManagerOpen() const override { return mapManagerOpen(); }
    void openMapManager(std::function<void(std::string_view)> append) override;
    void raiseMapManager() override;
    bool isOpen() const override { return form_.open(); }
    void hideWindows() override;
    void showWindows() override;
    // The message loop asks the procedures before each wait.
    void followStarts() override {}
    bool askYesNo(std::string_view text) override { return form_.askYesNo(text); }
    void openSaveSetup(std::string optionsText) override;
    void openSetups(std::function<void(std::string_view)> load) override;
    void openFindQuake2(std::function<void(std::string_view, const WineChoice&)> use) override;
    void openInstalledMaps(forms::InstalledMapsLinks links) override;
    void reloadMapManager() override;

    NativeForm<forms::Form1Control>& form() { return form_; }
    forms::Form1Procedures& procedures() { return procedures_; }
    // The map manager, once it has been opened; its window may be closed since.
    Form2Window* mapManager() { return form2_.get(); }
    // The modal windows, while they are open.
    SaveSetupWindow* saveSetup() { return saveSetup_.get(); }
    SetupsWindow* setups() { return setups_.get(); }
    InstalledMapsWindow* installedMaps() { return installedMaps_.get(); }
    FindWindow* findQuake2() { return find_.get(); }

  private:
    bool mapManagerOpen() const { return form2_ && form2_->form().open(); }
    bool modalOpen() const { return saveSetup_ || setups_ || installedMaps_ || find_; }
    void closedOne();
    DialogLinks dialogLinks() const;

    SettingsStore& store_;
    System& system_;
    RegistryValues* registry_;
    std::unique_ptr<RegistryValues> nativeRegistry_;
    MessageFunction message_;
    QuestionFunction question_;
    AccessibleAnnotations& annotations_;
    std::function<void()> allClosed_;
    NativeForm<forms::Form1Control> form_;
    forms::Form1Procedures procedures_;
    std::unique_ptr<Form2Window> form2_;
    std::unique_ptr<SaveSetupWindow> saveSetup_;
    std::unique_ptr<SetupsWindow> setups_;
    std::unique_ptr<InstalledMapsWindow> installedMaps_;
    std::unique_ptr<FindWindow> find_;
};

}  // namespace obrisk::win32
