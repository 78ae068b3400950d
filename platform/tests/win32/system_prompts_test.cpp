// Message boxes and the save-file dialog of the system through the prompt gate: the text and
// buttons asked for, the button pressed as the answer, one box at a time, the name offered and the
// name entered, the question before a file is replaced; and the window menu command in the system
// menu.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/tests/window/test_dialog.h"
#include "platform/win32/windows_headers.h"

namespace orv::test {
namespace {

// The dialog windows (class #32770) of this thread that are visible and that `wanted` accepts.
std::vector<HWND> ShownDialogs(bool (*wanted)(HWND)) {
    struct Search {
        bool (*wanted)(HWND);
        std::vector<HWND> found;
    } search{wanted, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t name[16] = {};
            GetClassNameW(hwnd, name, 16);
            if (std::wstring(name) == L"#32770" && IsWindowVisible(hwnd) && s->wanted(hwnd)) {
                s->found.push_back(hwnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// An operator of this thread's dialogs: while it lives, Derived::Look() runs every 50 ms from the
// thread's message loop (that of the box or dialog being waited for).
template <typename Derived>
class DialogOperator {
  public:
    DialogOperator() {
        s_Current = static_cast<Derived*>(this);
        m_Timer = ::SetTimer(nullptr, 0, 50, &DialogOperator::Tick);
    }
    ~DialogOperator() {
        ::KillTimer(nullptr, m_Timer);
        s_Current = nullptr;
    }
    DialogOperator(const DialogOperator&) = delete;
    DialogOperator& operator=(const DialogOperator&) = delete;

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (s_Current != nullptr) {
            s_Current->Look();
        }
    }

    static inline Derived* s_Current = nullptr;
    UINT_PTR m_Timer = 0;
};

// An operator who answers each message box of this thread with `button`, noting its text.
class BoxAnswerer : public DialogOperator<BoxAnswerer> {
  public:
    explicit BoxAnswerer(int button) : m_Button(button) {}

    std::vector<std::string> texts;
    std::vector<int> openAtOnce;  // boxes open each time one was answered
    std::function<void()> onFirstBox;

    void Look() {
        const std::vector<HWND> boxes =
            ShownDialogs([](HWND hwnd) { return GetDlgItem(hwnd, 0xFFFF) != nullptr; });
        if (boxes.empty()) {
            return;
        }
        char text[256] = {};
        GetDlgItemTextA(boxes.front(), 0xFFFF, text, sizeof text);
        texts.emplace_back(text);
        openAtOnce.push_back(static_cast<int>(boxes.size()));
        if (onFirstBox) {
            auto raise = std::move(onFirstBox);
            onFirstBox = nullptr;
            raise();  // runs inside the open box's message loop
        }
        PostMessageW(boxes.front(), WM_COMMAND, MAKEWPARAM(m_Button, BN_CLICKED), 0);
    }

  private:
    int m_Button;
};

// An operator who answers the save-file dialog of this thread: notes the name it offers, enters
// `name` and saves (cancels when `name` is empty). A message box on the way (the question whether
// to replace a file) is answered Yes, its text noted.
class SaveDialogAnswerer : public DialogOperator<SaveDialogAnswerer> {
  public:
    explicit SaveDialogAnswerer(std::wstring name) : m_Name(std::move(name)) {}

    std::wstring offered;
    std::vector<std::string> boxes;

    void Look() {
        const std::vector<HWND> dialogs =
            ShownDialogs([](HWND hwnd) { return IsWindowEnabled(hwnd) != FALSE; });
        if (dialogs.empty()) {
            return;
        }
        HWND dialog = dialogs.front();
        HWND field = NameField(dialog);
        if (field == nullptr) {
            char text[256] = {};
            GetDlgItemTextA(dialog, 0xFFFF, text, sizeof text);
            boxes.emplace_back(text);
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
            return;
        }
        if (m_Answered) {
            return;
        }
        m_Answered = true;
        wchar_t name[MAX_PATH] = {};
        GetWindowTextW(field, name, MAX_PATH);
        offered = name;
        if (m_Name.empty()) {
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return;
        }
        SetWindowTextW(field, m_Name.c_str());
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    }

  private:
    // The file name field of a file dialog: a combo box (cmb13) or an edit (edt1).
    static HWND NameField(HWND dialog) {
        HWND field = GetDlgItem(dialog, 0x047C);
        return field != nullptr ? field : GetDlgItem(dialog, 0x0480);
    }

    std::wstring m_Name;
    bool m_Answered = false;
};

// A file in the temporary folder, removed before and after.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::wstring& name) {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        path = folder + name;
        DeleteFileW(path.c_str());
    }
    ~TemporaryFile() { DeleteFileW(path.c_str()); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    std::string Utf8() const {
        const int length =
            WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<size_t>(length), '\0');
        WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, text.data(), length, nullptr, nullptr);
        text.resize(text.size() - 1);
        return text;
    }

    std::wstring path;
};

constexpr const char* kLogFilter = "Traffic Log (*.log)|*.log|All Files (*.*)|*.*||";

TEST(SystemPrompts, TheSaveDialogOffersTheSuggestedNameAndCanBeCancelled) {
    RecordingDialog owner;
    owner.ShowWindow(true);
    const std::unique_ptr<Prompts> prompts = MakePrompts(owner);
    SaveDialogAnswerer answerer(L"");
    EXPECT_EQ(prompts->SaveFile(kLogFilter, "traffic.log"), std::nullopt);
    EXPECT_EQ(answerer.offered, L"traffic.log");
}

TEST(SystemPrompts, TheSaveDialogGivesTheNameEnteredWithTheFiltersExtension) {
    RecordingDialog owner;
    owner.ShowWindow(true);
    const std::unique_ptr<Prompts> prompts = MakePrompts(owner);
    const TemporaryFile file(L"orv-save-prompt-test.log");
    const std::wstring typed = file.path.substr(0, file.path.size() - 4);  // without ".log"
    SaveDialogAnswerer answerer(typed);
    EXPECT_EQ(prompts->SaveFile(kLogFilter, "traffic.log"), file.Utf8());
    EXPECT_TRUE(answerer.boxes.empty());
}

TEST(SystemPrompts, TheSaveDialogAsksBeforeReplacingAFile) {
    RecordingDialog owner;
    owner.ShowWindow(true);
    const std::unique_ptr<Prompts> prompts = MakePrompts(owner);
    const TemporaryFile file(L"orv-save-prompt-existing.log");
    HANDLE existing = CreateFileW(file.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(existing, INVALID_HANDLE_VALUE);
    CloseHandle(existing);
    SaveDialogAnswerer answerer(file.path);
    EXPECT_EQ(prompts->SaveFile(kLogFilter, "traffic.log"), file.Utf8());
    EXPECT_EQ(answerer.boxes.size(), 1u);  // answered Yes
}

TEST(SystemPrompts, TheButtonPressedIsTheAnswer) {
    RecordingDialog owner;
    owner.ShowWindow(true);
    const std::unique_ptr<Prompts> prompts = MakePrompts(owner);
    struct Case {
        Buttons buttons;
        int pressed;
        Answer answer;
    };
    for (const Case c :
         {Case{Buttons::YesNo, IDNO, Answer::No}, Case{Buttons::YesNo, IDYES, Answer::Yes},
          Case{Buttons::OkCancel, IDCANCEL, Answer::Cancel}, Case{Buttons::Ok, IDOK, Answer::Ok}}) {
        BoxAnswerer answerer(c.pressed);
        EXPECT_EQ(prompts->MessageBox("Line 1\r\nLine 2", c.buttons, Icon::Question), c.answer);
        EXPECT_EQ(answerer.texts, std::vector<std::string>{"Line 1\r\nLine 2"});
    }
}

TEST(SystemPrompts, ABoxRaisedWhileOneIsOpenWaitsItsTurn) {
    RecordingDialog owner;
    owner.ShowWindow(true);
    const std::unique_ptr<Prompts> prompts = MakePrompts(owner);
    BoxAnswerer answerer(IDOK);
    Answer queued = Answer::Cancel;
    answerer.onFirstBox = [&] { queued = prompts->MessageBox("second", Buttons::Ok, Icon::None); };
    EXPECT_EQ(prompts->MessageBox("first", Buttons::Ok, Icon::Exclamation), Answer::Ok);
    EXPECT_EQ(queued, Answer::Ok);
    EXPECT_EQ(answerer.texts, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(answerer.openAtOnce, (std::vector<int>{1, 1}));
}

TEST(SystemPrompts, TheWindowMenuCommandIsAnEntryOfTheSystemMenu) {
    RecordingDialog dialog;
    int runs = 0;
    AddWindowMenuCommand(dialog, "About TEST(&A)...", [&runs] { ++runs; });
    HWND window = static_cast<HWND>(dialog.NativeHandle());
    HMENU menu = GetSystemMenu(window, FALSE);
    ASSERT_NE(menu, nullptr);
    const int last = GetMenuItemCount(menu) - 1;
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(last), text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"About TEST(&A)...");
    SendMessageW(window, WM_SYSCOMMAND, GetMenuItemID(menu, last), 0);
    SendMessageW(window, WM_HELP, 0, 0);  // the F1 key
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace orv::test
