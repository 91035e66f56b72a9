// The link writers against the prefix's own shell link object: every written
// link is read back through IShellLinkW, every console line is captured on its
// stream. A stand-in link object, registered for the shell link's class in
// this process, shows what the real one cannot: the order of the calls, the
// class contexts, and a link object without IPersistFile.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <thread>
#include <vector>

#include "support/Files.h"
#include "foundation/KxShellLink.h"

namespace {

// The index starts at -1 and the texts empty, so a link that ReadLink could not load never equals
// Expected(), which the cases call with index 0 or 3.
struct LinkFields {
    std::wstring target, workingFolder, description, iconFile;
    int iconIndex = -1;
    bool operator==(const LinkFields& other) const {
        return target == other.target && workingFolder == other.workingFolder &&
               description == other.description && iconFile == other.iconFile &&
               iconIndex == other.iconIndex;
    }
};

// Lets gtest print both sides when a comparison fails. The narrowing keeps one byte of each wide
// character, so only ASCII reads correctly in the message; operator== compares the wide texts
// themselves.
std::ostream& operator<<(std::ostream& out, const LinkFields& f) {
    auto narrow = [](const std::wstring& s) { return std::string(s.begin(), s.end()); };
    return out << "{" << narrow(f.target) << ", " << narrow(f.workingFolder) << ", "
               << narrow(f.description) << ", " << narrow(f.iconFile) << ", " << f.iconIndex << "}";
}

// Loads the file with a fresh link object of the shell.
LinkFields ReadLink(const std::wstring& path) {
    // Returned with its defaults when the object cannot be created or the file cannot be loaded,
    // so the caller's comparison fails instead of ReadLink reporting an error itself.
    LinkFields fields;
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return fields;
    // Load runs only if the interface was obtained; a link object holds no file data until then,
    // so the getters stay inside this branch.
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
        // One buffer serves all four getters, so each text has to be copied into its field before
        // the next call overwrites it.
        wchar_t text[MAX_PATH] = {};
        link->GetPath(text, MAX_PATH, nullptr, 0);
        fields.target = text;
        link->GetWorkingDirectory(text, MAX_PATH);
        fields.workingFolder = text;
        link->GetDescription(text, MAX_PATH);
        fields.description = text;
        link->GetIconLocation(text, MAX_PATH, &fields.iconIndex);
        fields.iconFile = text;
    }
    // The file interface is still null when QueryInterface failed. Otherwise it holds a reference
    // of its own, released apart from the link's.
    if (file) file->Release();
    link->Release();
    return fields;
}

// Gives each case an initialised COM apartment, an existing target and icon file, and a working
// folder with a Chinese name. Objects declared in a case body are destroyed before TearDown, so a
// FakeLinkClass is revoked while COM is still up.
class ShellLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SUCCEEDED also accepts S_FALSE, which means COM was already initialised on this thread;
        // that result needs its CoUninitialize in TearDown just as S_OK does.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        // Wine's link object keeps the target's path in the ANSI code page
        // only, so Chinese goes into the working folder and the description.
        install_ = scratch_.Sub(L"安装");
        CreateDirectoryW(install_.c_str(), nullptr);
        target_ = scratch_.Sub(L"KXApp.exe");
        icon_ = scratch_.Sub(L"kx_shortcut.ico");
        // A few bytes are enough for both files: no case runs the target or draws the icon.
        WriteBytes(target_, "MZ");
        WriteBytes(icon_, "icon");
    }
    void TearDown() override { CoUninitialize(); }

    // The braces fill LinkFields in its declaration order, so reordering its members would
    // silently mix up the texts here. The description must stay the same as the one the read-back
    // cases pass to the writers.
    LinkFields Expected(int iconIndex) const {
        return {target_, install_, L"Tavimo 录屏", icon_, iconIndex};
    }

    ScratchFolder scratch_;
    std::wstring install_, target_, icon_;
};

// CreateShortcut takes no icon index, and the link reads back with index 0. The line on stdout is
// the result of creating the link object, 0 for S_OK.
TEST_F(ShellLinkTest, CreateShortcutWritesTheFourPropertiesAndItsResultLine) {
    std::wstring linkPath = scratch_.Sub(L"Tavimo.lnk");
    StreamCapture out(stdout), err(stderr);
    EXPECT_EQ(CreateShortcut(target_.c_str(), install_.c_str(), L"Tavimo 录屏", icon_.c_str(),
                             linkPath.c_str()),
              1);
    EXPECT_EQ(out.Take(), "0\r\n");
    EXPECT_EQ(err.Take(), "");
    EXPECT_EQ(ReadLink(linkPath), Expected(0));
}

// Index 3 differs from the 0 that CreateShortcut leaves, so the case shows that the argument
// really reaches the file.
TEST_F(ShellLinkTest, CreateLinkFileWritesTheIconIndexAndNoLine) {
    std::wstring linkPath = scratch_.Sub(L"pin.lnk");
    StreamCapture out(stdout), err(stderr);
    EXPECT_EQ(CreateLinkFile(target_.c_str(), install_.c_str(), L"Tavimo 录屏", icon_.c_str(), 3,
                             linkPath.c_str()),
              1);
    EXPECT_EQ(out.Take(), "");
    EXPECT_EQ(err.Take(), "");
    EXPECT_EQ(ReadLink(linkPath), Expected(3));
}

// The link object can be created here and only saving fails. Both writers then return 0 without a
// failure line of their own, and neither creates the missing folder.
TEST_F(ShellLinkTest, ALinkInAMissingFolderFailsAndLeavesNoFile) {
    std::wstring linkPath = scratch_.Sub(L"missing\\Tavimo.lnk");
    StreamCapture out(stdout), err(stderr);
    EXPECT_EQ(
        CreateShortcut(target_.c_str(), install_.c_str(), L"d", icon_.c_str(), linkPath.c_str()),
        0);
    EXPECT_EQ(out.Take(), "0\r\n");  // the creation's line only
    // The first capture has been taken by now, so this one holds only what CreateLinkFile writes.
    // The stderr capture spans both calls, and its single Take below judges them together.
    StreamCapture out2(stdout);
    EXPECT_EQ(
        CreateLinkFile(target_.c_str(), install_.c_str(), L"d", icon_.c_str(), 0, linkPath.c_str()),
        0);
    EXPECT_EQ(out2.Take(), "");
    EXPECT_EQ(err.Take(), "");
    EXPECT_FALSE(Exists(scratch_.Sub(L"missing")));
}

// A thread that never initialised COM cannot create the link object.
TEST_F(ShellLinkTest, WithoutComBothWritersFailWithTheirLines) {
    std::wstring linkPath = scratch_.Sub(L"Tavimo.lnk");
    // Neither writer returns -1 in these cases, so a 0 afterwards proves that the call was made
    // and failed.
    int shortcut = -1, linkFile = -1;
    StreamCapture out(stdout), err(stderr);
    // COM is initialised per thread: the fixture's single-threaded apartment gives a new thread
    // nothing. The join comes before the results are read, which also keeps the variables captured
    // by reference alive for the thread's whole run.
    std::thread([&] {
        shortcut = CreateShortcut(target_.c_str(), install_.c_str(), L"d", icon_.c_str(),
                                  linkPath.c_str());
        linkFile = CreateLinkFile(target_.c_str(), install_.c_str(), L"d", icon_.c_str(), 0,
                                  linkPath.c_str());
    }).join();
    EXPECT_EQ(shortcut, 0);
    EXPECT_EQ(linkFile, 0);
    // 800401f0 is CO_E_NOTINITIALIZED in hexadecimal. The same failure shows differently per
    // writer: CreateShortcut reports on stdout, CreateLinkFile on stderr.
    EXPECT_EQ(out.Take(), "800401f0\r\nERRO 1\r\n");
    // "无法创建IShellLink实例！" in code page 936.
    EXPECT_EQ(err.Take(), "\xCE\xDE\xB7\xA8\xB4\xB4\xBD\xA8IShellLink\xCA\xB5\xC0\xFD\xA3\xA1\r\n");
    EXPECT_FALSE(Exists(linkPath));
}

// ----- the stand-in link object -----

std::string Narrow(const wchar_t* text) {
    // A wstring cannot be built from a null pointer, so a null argument is logged as "(null)" and
    // shows up in the comparison.
    std::wstring wide = text ? text : L"(null)";
    return std::string(wide.begin(), wide.end());
}

// Records every call the writers make, in order.
struct CallLog {
    std::vector<std::string> calls;
    // When false, FakeShellLink still logs the request for IPersistFile and then refuses it, which
    // leads a writer into its second failure path.
    bool offersPersistFile = true;
};

// A separate object with its own count, so that the log can tell the release of the file interface
// from that of the link. It starts with one reference, which belongs to whoever asked for it, and
// deletes itself on the last Release. The log is held by reference and must outlive it.
class FakePersistFile : public IPersistFile {
public:
    explicit FakePersistFile(CallLog& log) : log_(log) {}
    virtual ~FakePersistFile() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // Only the last release is logged, so "release file" in the log means that no reference
        // was leaked. After the delete no member may be read, hence the literal 0.
        if (--refs_ == 0) {
            log_.calls.push_back("release file");
            delete this;
            return 0;
        }
        return refs_;
    }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Load(LPCOLESTR, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Save(LPCOLESTR path, BOOL remember) override {
        // Nothing is written to disk, so the cases can pass a bare "L" as the link path. The flag
        // is logged because the expected sequences require TRUE.
        log_.calls.push_back("Save " + Narrow(path) + (remember ? " TRUE" : " FALSE"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR*) override { return E_NOTIMPL; }

private:
    CallLog& log_;
    ULONG refs_ = 1;
};

// Setters log their call and succeed, getters return E_NOTIMPL and log nothing. Setters the
// writers are not expected to use are logged too, so an extra call breaks the exact comparison of
// the sequence.
class FakeShellLink : public IShellLinkW {
public:
    explicit FakeShellLink(CallLog& log) : log_(log) {}
    virtual ~FakeShellLink() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        *out = nullptr;
        // These requests are part of creating the object, starting with
        // FakeLinkClass::CreateInstance, so they stay out of a log meant for the writers' own
        // calls.
        if (id == IID_IUnknown || id == IID_IShellLinkW) {
            AddRef();
            *out = static_cast<IShellLinkW*>(this);
            return S_OK;
        }
        if (id != IID_IPersistFile) return E_NOINTERFACE;
        // Logged before the refusal, so the position of the request is visible whether or not it
        // succeeds. The new file object already carries the caller's reference and needs no
        // AddRef.
        log_.calls.push_back("ask IPersistFile");
        if (!log_.offersPersistFile) return E_NOINTERFACE;
        *out = new FakePersistFile(log_);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        if (--refs_ == 0) {
            // Reached only at count zero. The cases look for this as the last entry to see that
            // the link is let go after everything else.
            log_.calls.push_back("release link");
            delete this;
            return 0;
        }
        return refs_;
    }
    HRESULT STDMETHODCALLTYPE GetPath(LPWSTR, int, WIN32_FIND_DATAW*, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDList(PIDLIST_ABSOLUTE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetIDList(PCIDLIST_ABSOLUTE) override { return Record("SetIDList"); }
    HRESULT STDMETHODCALLTYPE GetDescription(LPWSTR, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDescription(LPCWSTR text) override {
        return Record("SetDescription " + Narrow(text));
    }
    HRESULT STDMETHODCALLTYPE GetWorkingDirectory(LPWSTR, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetWorkingDirectory(LPCWSTR text) override {
        return Record("SetWorkingDirectory " + Narrow(text));
    }
    HRESULT STDMETHODCALLTYPE GetArguments(LPWSTR, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetArguments(LPCWSTR) override { return Record("SetArguments"); }
    HRESULT STDMETHODCALLTYPE GetHotkey(WORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHotkey(WORD) override { return Record("SetHotkey"); }
    HRESULT STDMETHODCALLTYPE GetShowCmd(int*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetShowCmd(int) override { return Record("SetShowCmd"); }
    HRESULT STDMETHODCALLTYPE GetIconLocation(LPWSTR, int, int*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetIconLocation(LPCWSTR file, int index) override {
        return Record("SetIconLocation " + Narrow(file) + " " + std::to_string(index));
    }
    HRESULT STDMETHODCALLTYPE SetRelativePath(LPCWSTR, DWORD) override {
        return Record("SetRelativePath");
    }
    HRESULT STDMETHODCALLTYPE Resolve(HWND, DWORD) override { return Record("Resolve"); }
    HRESULT STDMETHODCALLTYPE SetPath(LPCWSTR text) override {
        return Record("SetPath " + Narrow(text));
    }

private:
    // Returns S_OK for each setter, so a writer under test goes through its whole sequence.
    HRESULT Record(const std::string& call) {
        log_.calls.push_back(call);
        return S_OK;
    }
    CallLog& log_;
    ULONG refs_ = 1;
};

// Stands in for the shell link's class in this process while it lives.
// (Wine hands a registered class object to every class context, so the two
// writers' contexts cannot be told apart this way.)
class FakeLinkClass : public IClassFactory {
public:
    // Needs COM initialised on this thread, which the fixture has done. REGCLS_MULTIPLEUSE lets
    // one registration serve several creations, as when a case calls both writers.
    explicit FakeLinkClass(CallLog& log) : log_(log) {
        CoRegisterClassObject(CLSID_ShellLink, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                              &cookie_);
    }
    // From here on COM no longer hands out this object, which must happen before its storage on
    // the stack goes away.
    ~FakeLinkClass() { CoRevokeClassObject(cookie_); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        *out = (id == IID_IUnknown || id == IID_IClassFactory) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives on the stack
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID id, void** out) override {
        // The link starts with one reference, QueryInterface adds the caller's, and Release drops
        // the first: 1, 2, 1. If the interface is refused, the count goes from 1 to 0 and the
        // object deletes itself.
        auto* link = new FakeShellLink(log_);
        HRESULT result = link->QueryInterface(id, out);
        link->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    CallLog& log_;
    DWORD cookie_ = 0;
};

using Calls = std::vector<std::string>;

// CreateShortcut sets the properties before it asks for IPersistFile, CreateLinkFile asks first.
// The whole vectors are compared, so a missing, extra or moved call fails, and distinct letters
// reveal swapped arguments. Both release the file before the link.
TEST_F(ShellLinkTest, TheWritersSetTheFourPropertiesInTheirOwnOrder) {
    CallLog log;
    FakeLinkClass fake(log);
    StreamCapture out(stdout);
    EXPECT_EQ(CreateShortcut(L"T", L"W", L"D", L"I", L"L"), 1);
    EXPECT_EQ(log.calls, (Calls{"SetPath T", "SetDescription D", "SetIconLocation I 0",
                                "SetWorkingDirectory W", "ask IPersistFile", "Save L TRUE",
                                "release file", "release link"}));
    // Without this the second comparison would still contain the first writer's calls.
    log.calls.clear();
    EXPECT_EQ(CreateLinkFile(L"T", L"W", L"D", L"I", 7, L"L"), 1);
    EXPECT_EQ(log.calls,
              (Calls{"ask IPersistFile", "SetPath T", "SetWorkingDirectory W", "SetDescription D",
                     "SetIconLocation I 7", "Save L TRUE", "release file", "release link"}));
    // One line for two calls: only CreateShortcut prints the result of the creation.
    EXPECT_EQ(out.Take(), "0\r\n");
}

// The link object is created, hence the 0 in the first line, but cannot be saved. Both writers
// must still release it on this early way out.
TEST_F(ShellLinkTest, ALinkObjectWithoutPersistFileGivesTheSecondFailureLines) {
    CallLog log;
    log.offersPersistFile = false;
    FakeLinkClass fake(log);
    StreamCapture out(stdout), err(stderr);
    EXPECT_EQ(CreateShortcut(L"T", L"W", L"D", L"I", L"L"), 0);
    EXPECT_EQ(out.Take(), "0\r\nERRO 2\r\n");
    EXPECT_EQ(log.calls.back(), "release link");
    EXPECT_EQ(CreateLinkFile(L"T", L"W", L"D", L"I", 0, L"L"), 0);
    EXPECT_EQ(err.Take(), Cp936Line(L"无法获取IPersistFile接口！"));
    // The log was not cleared, yet this is no leftover of the first call: the second one has
    // logged its own request for IPersistFile since, which would be last if the release were
    // missing.
    EXPECT_EQ(log.calls.back(), "release link");
}

}  // namespace
