// Message boxes of the system through the prompt gate: the text and buttons asked for, the
// button pressed as the answer, one box at a time, and the window menu command in the system
// menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/tests/window/test_dialog.h"
#include "platform/win32/windows_headers.h"

namespace orv::test {
namespace {

// An operator who answers each message box of this thread with `button`, noting its text.
class BoxAnswerer {
  public:
    explicit BoxAnswerer(int button) : m_Button(button) {
        s_Current = this;
        m_Timer = ::SetTimer(nullptr, 0, 50, &BoxAnswerer::Tick);
    }
    ~BoxAnswerer() {
        ::KillTimer(nullptr, m_Timer);
        s_Current = nullptr;
    }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    std::vector<std::string> texts;
    std::vector<int> openAtOnce;  // boxes open each time one was answered
    std::function<void()> onFirstBox;

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        BoxAnswerer* self = s_Current;
        std::vector<HWND> boxes;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hwnd, LPARAM found) -> BOOL {
                wchar_t name[16] = {};
                GetClassNameW(hwnd, name, 16);
                if (std::wstring(name) == L"#32770" && IsWindowVisible(hwnd) &&
                    GetDlgItem(hwnd, 0xFFFF) != nullptr) {
                    reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&boxes));
        if (self == nullptr || boxes.empty()) {
            return;
        }
        char text[256] = {};
        GetDlgItemTextA(boxes.front(), 0xFFFF, text, sizeof text);
        self->texts.emplace_back(text);
        self->openAtOnce.push_back(static_cast<int>(boxes.size()));
        if (self->onFirstBox) {
            auto raise = std::move(self->onFirstBox);
            self->onFirstBox = nullptr;
            raise();  // runs inside the open box's message loop
        }
        PostMessageW(boxes.front(), WM_COMMAND, MAKEWPARAM(self->m_Button, BN_CLICKED), 0);
    }

    static inline BoxAnswerer* s_Current = nullptr;
    int m_Button;
    UINT_PTR m_Timer = 0;
};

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
