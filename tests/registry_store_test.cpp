// The registry settings store on real Win32 registry and mutex behaviour (Wine here), each test
// under a registry key and a mutex of its own, with other running copies played by a probe.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/windows_text.h"
#include "settings/map_catalogue.h"
#include "settings/registry_store.h"
#include "settings/setup_catalogue.h"
#include "support/catalogue_checked_add.h"
#include "support/win32_process_start.h"

namespace obrisk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kInUse = "the settings are in use by another program";

// A path of the machine the tests were built on, as Wine shows it on drive Z:.
std::wstring hostPath(std::string unix) {
    for (char& c : unix) {
        if (c == '/') c = '\\';
    }
    return wide("z:" + unix);
}

std::string systemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring w(text, n);
    ::LocalFree(text);
    while (!w.empty() && (w.back() == L'\n' || w.back() == L'\r' || w.back() == L' ')) w.pop_back();
    return narrow(w);
}

class Handle {
  public:
    explicit Handle(HANDLE h = nullptr) : h_(h) {}
    ~Handle() {
        if (h_) ::CloseHandle(h_);
    }
    Handle(Handle&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }

  private:
    HANDLE h_;
};

Handle event(const std::string& name) {
    return Handle(::CreateEventW(nullptr, TRUE, FALSE, wide(name).c_str()));
}

// The probe, started with `args`; the process handle.
Handle startProbe(const std::string& args) {
    std::wstring line = L"\"" + hostPath(REGISTRY_PROBE_EXE) + L"\" " + wide(args);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!test::CreateProcessUnderLoad(line.data(), FALSE, startup, started)) {
        ADD_FAILURE() << "the probe did not start: " << systemReason(::GetLastError());
        return Handle();
    }
    ::CloseHandle(started.hThread);
    return Handle(started.hProcess);
}

DWORD exitCodeOf(const Handle& process) {
    if (::WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(process.get(), &code);
    return code;
}

class RegistryStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root_ = "Software\\Obrisk tests\\" + test;
        mutexName_ = "Local\\Obrisk2.tests." + test;
        ::RegDeleteTreeW(HKEY_CURRENT_USER, wide(root_).c_str());
    }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, wide(root_).c_str()); }

    RegistryStore store(std::chrono::milliseconds wait = kSettingsWait) const {
        return RegistryStore(root_, mutexName_, wait);
    }
    std::string keyPath(std::string_view section) const {
        return "HKEY_CURRENT_USER\\" + root_ + "\\Obrisk2\\" + std::string(section);
    }
    std::wstring subkey(std::string_view section) const {
        return wide(root_ + "\\Obrisk2\\" + std::string(section));
    }

    // Stores a value as another program would, bypassing the store.
    void putRaw(std::string_view section, std::string_view key, DWORD type,
                const std::vector<BYTE>& data) const {
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, subkey(section).c_str(), wide(key).c_str(),
                                    type, data.data(), static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
    }
    void putText(std::string_view section, std::string_view key, std::string_view text) const {
        const std::wstring w = wide(text);
        const auto* bytes = reinterpret_cast<const BYTE*>(w.c_str());
        putRaw(section, key, REG_SZ,
               std::vector<BYTE>(bytes, bytes + (w.size() + 1) * sizeof(wchar_t)));
    }
    // The value's type and bytes as they stand, or REG_NONE when it is absent.
    std::pair<DWORD, std::vector<BYTE>> raw(std::string_view section, std::string_view key) const {
        DWORD type = REG_NONE, size = 0;
        const std::wstring k = subkey(section), v = wide(key);
        if (::RegGetValueW(HKEY_CURRENT_USER, k.c_str(), v.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                           &type, nullptr, &size) != ERROR_SUCCESS) {
            return {REG_NONE, {}};
        }
        std::vector<BYTE> data(size);
        ::RegGetValueW(HKEY_CURRENT_USER, k.c_str(), v.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type,
                       data.data(), &size);
        data.resize(size);
        return {type, data};
    }
    std::string rawText(std::string_view section, std::string_view key) const {
        const auto [type, data] = raw(section, key);
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        std::wstring w(data.size() / sizeof(wchar_t), L'\0');
        std::memcpy(w.data(), data.data(), w.size() * sizeof(wchar_t));
        if (!w.empty() && w.back() == L'\0') w.pop_back();
        return narrow(w);
    }

    std::string root_, mutexName_;
};

TEST_F(RegistryStoreTest, StoresUtf16TextUnderTheClassicKeyNames) {
    ASSERT_TRUE(store().WriteSetting(kAppName, kPathSection, kPathKey, "c:\\quake2\\").ok());
    ASSERT_TRUE(store().WriteSetting(kAppName, kMapListSection, "List3", "caf\xc3\xa9").ok());

    const auto [type, data] = raw("MapList", "List3");
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    const std::vector<BYTE> utf16z = {'c', 0, 'a', 0, 'f', 0, 0xe9, 0, 0, 0};
    EXPECT_EQ(data, utf16z);
    EXPECT_EQ(rawText("Path", "pth"), "c:\\quake2\\");
}

TEST_F(RegistryStoreTest, HalfASurrogatePairSurvivesAStartUnchanged) {
    // What a start does with the directory: read, shown in an edit box, read back from it,
    // written back.
    const std::wstring stored = L"c:\\q\xD800x\xDC01\\";
    const auto* bytes = reinterpret_cast<const BYTE*>(stored.c_str());
    putRaw(kPathSection, kPathKey, REG_SZ,
           std::vector<BYTE>(bytes, bytes + (stored.size() + 1) * sizeof(wchar_t)));
    const auto before = raw(kPathSection, kPathKey);
    RegistryStore s = store();
    const std::string read = s.ReadSetting(kAppName, kPathSection, kPathKey);
    EXPECT_EQ(read.find("\xEF\xBF\xBD"), std::string::npos) << "turned into U+FFFD";
    const HWND box =
        ::CreateWindowW(L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    ::SetWindowTextW(box, wide(read).c_str());
    wchar_t shown[64] = {};
    ::GetWindowTextW(box, shown, 64);
    ::DestroyWindow(box);
    EXPECT_EQ(narrow(shown), read);
    ASSERT_TRUE(s.WriteSetting(kAppName, kPathSection, kPathKey, narrow(shown)).ok());
    EXPECT_EQ(raw(kPathSection, kPathKey), before);
}

TEST_F(RegistryStoreTest, AKeyAnotherCopyDeletesOrMakesAgainIsReadAsItStandsNow) {
    // This store keeps the key it read from open; another copy takes the key away.
    RegistryStore s = store();
    ASSERT_TRUE(s.WriteSetting(kAppName, kMapListSection, "List1", "first").ok());
    ASSERT_EQ(s.ReadSetting(kAppName, kMapListSection, "List1"), "first");
    ASSERT_EQ(::RegDeleteTreeW(HKEY_CURRENT_USER, subkey(kMapListSection).c_str()), ERROR_SUCCESS);
    EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, "List1", "<absent>"), "<absent>");
    const std::wstring again = L"made again";
    const auto* bytes = reinterpret_cast<const BYTE*>(again.c_str());
    putRaw(kMapListSection, "List1", REG_SZ,
           std::vector<BYTE>(bytes, bytes + (again.size() + 1) * sizeof(wchar_t)));
    EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, "List1"), "made again");
    // Taken away and made again between two reads: the key in its place is the one read.
    ASSERT_EQ(::RegDeleteTreeW(HKEY_CURRENT_USER, subkey(kMapListSection).c_str()), ERROR_SUCCESS);
    ASSERT_TRUE(store().WriteSetting(kAppName, kMapListSection, "List1", "third").ok());
    EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, "List1"), "third");
}

// A long value is fetched once while its key stays unchanged; a change by another program is
// what the next read and write go by.
TEST_F(RegistryStoreTest, AValueReadBeforeIsReadAgainOnceAnotherProgramChangesItsKey) {
    const std::string dir = "c:\\" + std::string(300000, 'a') + "\\";
    putText(kPathSection, kPathKey, dir);
    putText(kPathSection, "Other", "x");
    std::this_thread::sleep_for(2100ms);  // long enough unchanged for the key's time to be trusted
    RegistryStore s = store();
    ASSERT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey), dir);
    ASSERT_TRUE(s.WriteSetting(kAppName, kPathSection, kPathKey, dir).ok());
    ASSERT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey), dir);

    putText(kPathSection, kPathKey, "d:\\q2\\");
    EXPECT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey), "d:\\q2\\");
    putText(kPathSection, kPathKey, dir);
    EXPECT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey), dir);
    // Written back over another program's change: stored, not taken as already there.
    putText(kPathSection, kPathKey, "e:\\");
    ASSERT_TRUE(s.WriteSetting(kAppName, kPathSection, kPathKey, dir).ok());
    EXPECT_EQ(rawText(kPathSection, kPathKey), dir);
    // Taken away by another program after a long while unchanged: absent.
    std::this_thread::sleep_for(2100ms);
    ASSERT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey), dir);
    ASSERT_EQ(::RegDeleteKeyValueW(HKEY_CURRENT_USER, subkey(kPathSection).c_str(),
                                   wide(kPathKey).c_str()),
              ERROR_SUCCESS);
    EXPECT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey, "<absent>"), "<absent>");
}

// A Qt-based build doubles every leading "@"; here only a text that it would otherwise read
// as one of its typed forms, or that begins with "@@", so that every other one reads the same
// to a program that reads the registry as it stands.
TEST_F(RegistryStoreTest, LeadingAtSignsAsAQtBuildStoresAndReadsThem) {
    struct Case {
        std::string value, stored;
    };
    const std::vector<Case> cases = {
        {"@map", "@map"},
        {"@", "@"},
        {"@@map", "@@@map"},
        {"@ByteArray(x)", "@@ByteArray(x)"},
        {"@Variant(x)", "@@Variant(x)"},
        {"@x)", "@@x)"},
        {"map@", "map@"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(store().WriteSetting(kAppName, kMapListSection, "List1", c.value).ok());
        EXPECT_EQ(rawText("MapList", "List1"), c.stored) << c.value;
    }

    // As a Qt-based build leaves them, and read by it the same way.
    const std::vector<Case> written = {
        {"@@map", "@map"},
        {"@@@map", "@@map"},
        {"@map", "@map"},
        {"@@", "@"},
    };
    for (const Case& c : written) {
        putText("MapList", "List2", c.value);
        EXPECT_EQ(store().ReadSetting(kAppName, kMapListSection, "List2"), c.stored) << c.value;
    }

    // Reading one and writing it back changes nothing stored.
    putText("Path", "pth", "@@d:\\q2\\");
    RegistryStore s = store();
    ASSERT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey, kDefaultQuakeDir), "@d:\\q2\\");
    ASSERT_TRUE(s.WriteSetting(kAppName, kPathSection, kPathKey, "@d:\\q2\\").ok());
    EXPECT_EQ(rawText("Path", "pth"), "@@d:\\q2\\");
}

// Values of other types, as another program may have left under these names.
TEST_F(RegistryStoreTest, AValueThatIsNotTextReadsAsAbsentAndStaysUnlessReplacedOnPurpose) {
    struct Case {
        const char* what;
        DWORD type;
        std::vector<BYTE> data;
    };
    const std::vector<Case> cases = {
        {"dword", REG_DWORD, {7, 0, 0, 0}},
        {"binary", REG_BINARY, {'m', 0, 'a', 0, 'p', 0}},
        {"expandable", REG_EXPAND_SZ, {'%', 0, 'x', 0, '%', 0, 0, 0}},
        {"multi", REG_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putRaw("MapList", "List4", c.type, c.data);
        putRaw("Path", "pth", c.type, c.data);
        RegistryStore s = store();

        EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, "List4", ""), "");
        MapManager manager(s);
        manager.Form_Load();
        EXPECT_EQ(manager.mapSlots()[4], "");
        // The catalogue's add does not take it for a free slot, nor its remove for a name.
        const Result<bool> added = s.WriteSettingIfFree(kAppName, kMapListSection, "List4", "new");
        ASSERT_TRUE(added.ok());
        EXPECT_FALSE(added.value());
        const Result<bool> removed = s.RemoveSettingIfHolds(kAppName, kMapListSection, "List4", "");
        ASSERT_TRUE(removed.ok());
        EXPECT_FALSE(removed.value());
        EXPECT_EQ(raw("MapList", "List4"), std::make_pair(c.type, c.data));

        // The load writes back the directory it read in its place, and each composition the
        // text its read-back gave: neither is the user's, so the value stays.
        EXPECT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey, kDefaultQuakeDir),
                  "c:\\quake2\\");
        EXPECT_TRUE(s.WriteSetting(kAppName, kPathSection, kPathKey, "c:\\quake2\\").ok());
        EXPECT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey), "");
        EXPECT_TRUE(s.WriteSetting(kAppName, kPathSection, kPathKey, "c:\\quake2\\").ok());
        EXPECT_EQ(raw("Path", "pth"), std::make_pair(c.type, c.data));

        // A directory the user typed is asked for.
        EXPECT_TRUE(s.WriteSetting(kAppName, kPathSection, kPathKey, "e:\\q2\\").ok());
        EXPECT_EQ(rawText("Path", "pth"), "e:\\q2\\");
        EXPECT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey), "e:\\q2\\");
    }
}

TEST_F(RegistryStoreTest, ListsTheTextValuesOfASection) {
    RegistryStore s = store();
    EXPECT_TRUE(s.ListSettings(kAppName, "Setups").empty());  // no section yet
    EXPECT_FALSE(s.readFailure());
    const std::string nonAscii = "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xae";
    for (const std::string key : {"b key", "Case", nonAscii.c_str(), "x\\y/z"})
        ASSERT_TRUE(s.WriteSetting(kAppName, "Setups", key, "of " + key).ok());
    // Value names ignore case: this is the value of "Case", under its first name.
    ASSERT_TRUE(s.WriteSetting(kAppName, "Setups", "CASE", "@@of CASE").ok());
    putRaw("Setups", "number", REG_DWORD, {7, 0, 0, 0});
    putText("Setups", "long", std::string(20000, 'l'));
    putText("Setups\\more", "elsewhere", "a key under it, not a value");

    std::vector<Setting> listed = store().ReadSection(kAppName, "Setups");
    std::sort(listed.begin(), listed.end(),
              [](const Setting& a, const Setting& b) { return a.key < b.key; });
    const std::vector<Setting> expected = {
        {"Case", "@@of CASE"},        {"b key", "of b key"},
        {nonAscii, "of " + nonAscii}, {"long", std::string(20000, 'l')},
        {"x\\y/z", "of x\\y/z"},
    };
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(store().ListSettings(kAppName, "Setups").size(), expected.size());
}

// Value names ignore case and "\" divides key paths: the setups' keys hold neither.
TEST_F(RegistryStoreTest, SetupsWhoseNamesDifferInCaseOrHoldSlashesStayApart) {
    const std::vector<std::string> names = {
        "a/b", "a\\\\b", "a\\b", "CTF", "Ctf", "ctf", "\xc3\x89t\xc3\xa9", "\xc3\xa9t\xc3\xa9",
    };
    RegistryStore s = store();
    SetupCatalogue setups(s);
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_TRUE(setups.Save(names[i], "v=1\nrow=" + std::to_string(i)).ok()) << names[i];
    ASSERT_TRUE(setups.Remember("v=1\nmap=q2dm1").ok());

    RegistryStore laterStore = store();
    const SetupCatalogue later(laterStore);
    EXPECT_EQ(later.Names(), names);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(later.OptionsOf(names[i]), "v=1\nrow=" + std::to_string(i)) << names[i];
    EXPECT_FALSE(later.Holds("cTF"));
    EXPECT_EQ(later.Remembered(), "v=1\nmap=q2dm1");
    EXPECT_EQ(laterStore.ListSettings(kAppName, "Setups").size(), names.size());
    EXPECT_EQ(rawText("Setups", "s435446"), "name=CTF\nv=1\nrow=3");

    ASSERT_TRUE(setups.Delete("CTF").ok());
    ASSERT_TRUE(setups.Delete("a\\b").ok());
    EXPECT_EQ(later.Names(), (std::vector<std::string>{"a/b", "a\\\\b", "Ctf", "ctf",
                                                       "\xc3\x89t\xc3\xa9", "\xc3\xa9t\xc3\xa9"}));
}

// A stable key cannot be made under a volatile one: a write that the registry refuses.
TEST_F(RegistryStoreTest, AFailedChangeNamesTheKeyAndTheSystemsReason) {
    HKEY volatileRoot = nullptr;
    ASSERT_EQ(
        ::RegCreateKeyExW(HKEY_CURRENT_USER, wide(root_).c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &volatileRoot, nullptr),
        ERROR_SUCCESS);
    ::RegCloseKey(volatileRoot);
    const std::string reason = systemReason(ERROR_CHILD_MUST_BE_VOLATILE);
    RegistryStore s = store();

    const Outcome written = s.WriteSetting(kAppName, kPathSection, kPathKey, "c:\\quake2\\");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.failure().subject, keyPath("Path"));
    EXPECT_EQ(written.failure().reason, reason);

    const Result<bool> added = s.WriteSettingIfFree(kAppName, kMapListSection, "List1", "m");
    ASSERT_FALSE(added.ok());
    EXPECT_EQ(added.failure().subject, keyPath("MapList"));
    EXPECT_EQ(added.failure().reason, reason);
    EXPECT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey, "absent"), "absent");
}

TEST_F(RegistryStoreTest, AnotherCopyHoldingTheSettingsMakesACheckedChangeFailAfterABoundedWait) {
    const Handle ready = event(mutexName_ + ".ready"), release = event(mutexName_ + ".release");
    const Handle holder =
        startProbe("hold " + mutexName_ + " " + mutexName_ + ".ready " + mutexName_ + ".release");
    ASSERT_EQ(::WaitForSingleObject(ready.get(), 10000), WAIT_OBJECT_0);
    RegistryStore s = store();

    auto start = Clock::now();
    const Result<bool> waited = s.WriteSettingIfFree(kAppName, kMapListSection, "List1", "m");
    const auto waitedFor = Clock::now() - start;
    ASSERT_FALSE(waited.ok());
    EXPECT_EQ(waited.failure().subject, keyPath("MapList"));
    EXPECT_EQ(waited.failure().reason, kInUse);
    EXPECT_GE(waitedFor, 1900ms);
    EXPECT_LT(waitedFor, 4s);

    // The next ones do not wait again while the other copy keeps it.
    start = Clock::now();
    const Result<bool> again = s.RemoveSettingIfHolds(kAppName, kMapListSection, "List1", "m");
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.failure().reason, kInUse);
    EXPECT_LT(Clock::now() - start, kSettingsWait / 2);  // far less than the patience
    EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, "List1", "absent"), "absent");

    ::SetEvent(release.get());
    EXPECT_EQ(exitCodeOf(holder), 0u);
    const Result<bool> after = s.WriteSettingIfFree(kAppName, kMapListSection, "List1", "m");
    ASSERT_TRUE(after.ok()) << after.failure().reason;
    EXPECT_TRUE(after.value());
}

TEST_F(RegistryStoreTest, AfterAChangeGetsThroughTheNextOneWaitsAgain) {
    RegistryStore s = store(300ms);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::string tag = mutexName_ + "." + std::to_string(round);
        const Handle ready = event(tag + ".ready"), release = event(tag + ".release");
        const Handle holder =
            startProbe("hold " + mutexName_ + " " + tag + ".ready " + tag + ".release");
        ASSERT_EQ(::WaitForSingleObject(ready.get(), 10000), WAIT_OBJECT_0);
        const auto start = Clock::now();
        EXPECT_FALSE(s.WriteSettingIfFree(kAppName, kMapListSection, "List1", "m").ok());
        EXPECT_GE(Clock::now() - start, 250ms);
        ::SetEvent(release.get());
        EXPECT_EQ(exitCodeOf(holder), 0u);
        EXPECT_TRUE(s.RemoveSettingIfHolds(kAppName, kMapListSection, "List1", "m").ok());
    }
}

TEST_F(RegistryStoreTest, ASettingsMutexLeftByACopyThatDiedCountsAsFree) {
    ASSERT_EQ(exitCodeOf(startProbe("abandon " + mutexName_)), 0u);
    RegistryStore s = store();
    const auto start = Clock::now();
    const Result<bool> r = s.WriteSettingIfFree(kAppName, kMapListSection, "List1", "m");
    ASSERT_TRUE(r.ok()) << r.failure().reason;
    EXPECT_TRUE(r.value());
    EXPECT_LT(Clock::now() - start, 1s);
}

TEST_F(RegistryStoreTest, AnAddPassesOverASlotHoldingAValueThatIsNotText) {
    ASSERT_TRUE(test::MapCatalogueAddsThroughTheCheckedWrite())
        << "an add passes over a slot that is not free only through the store's checked write";
    putRaw("MapList", "List1", REG_DWORD, {1, 0, 0, 0});
    RegistryStore s = store();
    MapManager manager(s);
    manager.Form_Load();
    std::string told;
    manager.AddMap(
        "q2dm9", [](std::string_view) {}, [&](std::string_view t) { told = t; });

    EXPECT_EQ(raw("MapList", "List1"),
              std::make_pair(DWORD{REG_DWORD}, std::vector<BYTE>{1, 0, 0, 0}));
    EXPECT_EQ(rawText("MapList", "List2"), "q2dm9");
    EXPECT_EQ(told, "q2dm9 has been added  to the Map drop down list2 is what n is");
}

}  // namespace
}  // namespace obrisk
