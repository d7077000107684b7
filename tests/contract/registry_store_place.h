// The store contract's place for RegistryStore: a registry key and a mutex of the test's own,
// where a later run is a store made afresh on them, and running copies are the registry probe.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>
#include <sddl.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/windows_text.h"
#include "settings/registry_store.h"
#include "support/win32_process_start.h"

namespace obrisk::test {

class RegistryStorePlace {
  public:
    using Store = RegistryStore;
    static constexpr const char* kName = "RegistryStore";
    static constexpr bool kRunningCopiesShareIt = true;

    RegistryStorePlace() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name) {
            if (c == '/') c = '.';
        }
        root_ = "Software\\Obrisk tests\\" + name;
        mutexName_ = "Local\\Obrisk2.tests." + name;
        ::RegDeleteTreeW(HKEY_CURRENT_USER, wide(root_).c_str());
        store_.emplace(root_, mutexName_);
    }
    ~RegistryStorePlace() {
        store_.reset();
        grant(L"D:(A;;KA;;;WD)");
        ::RegDeleteTreeW(HKEY_CURRENT_USER, wide(root_).c_str());
    }
    RegistryStorePlace(const RegistryStorePlace&) = delete;
    RegistryStorePlace& operator=(const RegistryStorePlace&) = delete;

    RegistryStore& store() { return *store_; }
    // Another copy in this process, on the same keys; also what a later run reads.
    RegistryStore copy() const { return RegistryStore(root_, mutexName_); }
    std::string readLater(std::string_view section, std::string_view key,
                          std::string_view fallback) const {
        return copy().ReadSetting(kAppName, section, key, fallback);
    }
    void writeElsewhere(std::string_view section, std::string_view key, std::string_view value) {
        const Outcome w = copy().WriteSetting(kAppName, section, key, value);
        EXPECT_TRUE(w.ok()) << w.failure().reason;
    }
    // The settings become this one section, stored by another program.
    void replaceAll(std::string_view section, const std::vector<Setting>& entries) const {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, wide(root_).c_str());
        const std::wstring at =
            wide(root_ + "\\" + std::string(kAppName) + "\\" + std::string(section));
        for (const Setting& e : entries) {
            const std::wstring w = wide(e.value);
            ::RegSetKeyValueW(HKEY_CURRENT_USER, at.c_str(), wide(e.key).c_str(), REG_SZ, w.c_str(),
                              static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t)));
        }
    }
    // Every key under the test's own, with each value's name, type and bytes.
    std::string state() const {
        std::string out;
        dump(wide(root_), out);
        return out;
    }
    // Every key of the application's refuses changes, as one another program locked would.
    void refuseChanges() { grant(L"D:(D;;0x0006;;;WD)(A;;KA;;;WD)"); }
    void makeUnreadable() { grant(L"D:(D;;0x0009;;;WD)(A;;KA;;;WD)"); }

    struct Ended {
        int code;
        std::string said;
    };
    void startAdding(const std::vector<std::string>& names) {
        std::string args;
        for (const std::string& n : names) args += " \"" + n + "\"";
        start("add", args);
    }
    void startSaving(const std::string& name) { start("save", " \"" + name + "\""); }
    std::vector<Ended> goTogether() {
        const std::string go = mutexName_ + ".go" + std::to_string(++rounds_);
        const Handle start(::CreateEventW(nullptr, TRUE, FALSE, wide(go).c_str()));
        for (const Copy& c : copies_)
            EXPECT_EQ(::WaitForSingleObject(c.loaded.get(), 60000), WAIT_OBJECT_0);
        ::SetEvent(start.get());
        std::vector<Ended> ended;
        for (Copy& c : copies_) {
            DWORD code = STILL_ACTIVE;
            if (::WaitForSingleObject(c.process.get(), 60000) == WAIT_OBJECT_0)
                ::GetExitCodeProcess(c.process.get(), &code);
            std::string said;
            char buffer[4096];
            DWORD n = 0;
            while (::ReadFile(c.output.get(), buffer, sizeof buffer, &n, nullptr) && n > 0)
                said.append(buffer, n);
            ended.push_back({static_cast<int>(code), said});
        }
        copies_.clear();
        return ended;
    }

  private:
    class Handle {
      public:
        explicit Handle(HANDLE h = nullptr) : h_(h) {}
        ~Handle() {
            if (h_ && h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
        }
        Handle(Handle&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
        Handle& operator=(Handle&& o) noexcept {
            std::swap(h_, o.h_);
            return *this;
        }
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        HANDLE get() const { return h_; }

      private:
        HANDLE h_;
    };
    struct Copy {
        Handle process, loaded, output;
    };

    // Gives the application's key and each key under it this security (SDDL), made when absent:
    // first all access again, so that a key refusing reads can be gone through.
    void grant(const wchar_t* sddl) const {
        const std::wstring app = wide(root_ + "\\" + std::string(kAppName));
        const auto secure = [](HKEY key, const wchar_t* with) {
            PSECURITY_DESCRIPTOR sd = nullptr;
            if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(with, SDDL_REVISION_1, &sd,
                                                                        nullptr)) {
                ADD_FAILURE() << "no security descriptor";
                return;
            }
            EXPECT_EQ(::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, sd), ERROR_SUCCESS);
            ::LocalFree(sd);
        };
        HKEY key = nullptr;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, app.c_str(), 0, nullptr, 0, WRITE_DAC, nullptr,
                              &key, nullptr) != ERROR_SUCCESS) {
            ADD_FAILURE() << "the application's key cannot be made";
            return;
        }
        secure(key, L"D:(A;;KA;;;WD)");
        ::RegCloseKey(key);
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, app.c_str(), 0, WRITE_DAC | KEY_ENUMERATE_SUB_KEYS,
                            &key) != ERROR_SUCCESS) {
            ADD_FAILURE() << "the application's key cannot be opened";
            return;
        }
        wchar_t name[256];
        for (DWORD i = 0;; ++i) {
            DWORD size = 256;
            if (::RegEnumKeyExW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            HKEY section = nullptr;
            if (::RegOpenKeyExW(key, name, 0, WRITE_DAC, &section) == ERROR_SUCCESS) {
                secure(section, sddl);
                ::RegCloseKey(section);
            }
        }
        secure(key, sddl);
        ::RegCloseKey(key);
    }
    static void dump(const std::wstring& path, std::string& out) {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return;
        out += narrow(path) + "\n";
        std::vector<wchar_t> name(16384);
        std::vector<BYTE> data(1 << 20);
        for (DWORD i = 0;; ++i) {
            DWORD nameSize = static_cast<DWORD>(name.size()),
                  size = static_cast<DWORD>(data.size());
            DWORD type = REG_NONE;
            if (::RegEnumValueW(key, i, name.data(), &nameSize, nullptr, &type, data.data(),
                                &size) != ERROR_SUCCESS)
                break;
            out += " " + narrow(std::wstring_view(name.data(), nameSize)) + " " +
                   std::to_string(type) + " " +
                   std::string(reinterpret_cast<const char*>(data.data()), size) + "\n";
        }
        std::vector<std::wstring> subkeys;
        for (DWORD i = 0;; ++i) {
            DWORD nameSize = static_cast<DWORD>(name.size());
            if (::RegEnumKeyExW(key, i, name.data(), &nameSize, nullptr, nullptr, nullptr,
                                nullptr) != ERROR_SUCCESS)
                break;
            subkeys.emplace_back(name.data(), nameSize);
        }
        ::RegCloseKey(key);
        for (const std::wstring& k : subkeys) dump(path + L"\\" + k, out);
    }
    void start(const std::string& verb, const std::string& names) {
        const std::string n = std::to_string(rounds_ + 1) + "." + std::to_string(copies_.size());
        const std::string loaded = mutexName_ + ".loaded" + n;
        const std::string go = mutexName_ + ".go" + std::to_string(rounds_ + 1);
        Copy c{Handle(), Handle(::CreateEventW(nullptr, TRUE, FALSE, wide(loaded).c_str())),
               Handle()};
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE readEnd = nullptr, writeEnd = nullptr;
        if (!::CreatePipe(&readEnd, &writeEnd, &inherited, 0)) {
            ADD_FAILURE() << "no pipe for the probe's output";
            return;
        }
        ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        c.output = Handle(readEnd);
        std::wstring line =
            L"\"" + hostPath(REGISTRY_PROBE_EXE) + L"\" " +
            wide(verb + " \"" + root_ + "\" " + mutexName_ + " " + loaded + " " + go + names);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
        PROCESS_INFORMATION started{};
        const BOOL ok = test::CreateProcessUnderLoad(line.data(), TRUE, startup, started);
        ::CloseHandle(writeEnd);
        if (!ok) {
            ADD_FAILURE() << "the probe did not start: " << ::GetLastError();
            return;
        }
        ::CloseHandle(started.hThread);
        c.process = Handle(started.hProcess);
        copies_.push_back(std::move(c));
    }
    // A path of the machine the tests were built on, as Wine shows it on drive Z:.
    static std::wstring hostPath(std::string unix) {
        for (char& ch : unix) {
            if (ch == '/') ch = '\\';
        }
        return wide("z:" + unix);
    }

    std::string root_, mutexName_;
    std::optional<RegistryStore> store_;
    std::vector<Copy> copies_;
    int rounds_ = 0;
};

}  // namespace obrisk::test
