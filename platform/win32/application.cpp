#include "platform/application.h"

#include <clocale>
#include <utility>

#include "base/win32_text.h"
#include "platform/win32/menu_entry_painter.h"
#include "platform/win32/win32_prompts.h"
#include "platform/win32/window_menu_popup.h"
#include "platform/win32/windows_headers.h"

namespace orv {

namespace {

// The program's file name without folder and extension.
std::string ProgramName() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::string name = NarrowToUtf8(path, length);
    if (const size_t slash = name.find_last_of("\\/"); slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

// Window menu commands take ids below the system's own, in steps of 16: the system uses the low
// four bits.
constexpr UINT kMenuCommandStep = 0x10;

struct MenuCommand {
    UINT id;
    std::wstring text;
    std::function<void()> run;
};

// Sees the window's system menu command and the F1 key (WM_HELP) before the dialog does.
LRESULT CALLBACK MenuCommandProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR subclass, DWORD_PTR data) {
    auto* command = reinterpret_cast<MenuCommand*>(data);
    switch (message) {
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == command->id) {
                command->run();
                return 0;
            }
            break;
        case WM_HELP:
            command->run();
            return TRUE;
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (item->CtlType == ODT_MENU && item->itemID == command->id) {
                MeasureMenuEntry(hwnd, *item, command->text);
                return TRUE;
            }
            break;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlType == ODT_MENU && item->itemID == command->id) {
                DrawMenuEntry(hwnd, *item, command->text);
                return TRUE;
            }
            break;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, MenuCommandProc, subclass);
            delete command;
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

struct Application::Impl {};

Application::Application(int& /*argc*/, char** /*argv*/, const std::string& displayName)
    : m_Impl(std::make_unique<Impl>()) {
    std::setlocale(LC_NUMERIC, "C");
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES;
    InitCommonControlsEx(&controls);
    SetPromptCaption(displayName.empty() ? ProgramName() : displayName);
}

Application::~Application() = default;

std::unique_ptr<Prompts> MakePrompts(Dialog& owner) {
    return std::make_unique<Win32Prompts>(static_cast<HWND>(owner.NativeHandle()));
}

// An entry of the system menu of the window's top-level window, which a right click in the window
// opens too.
void AddWindowMenuCommand(Dialog& window, const std::string& text, std::function<void()> run) {
    static UINT nextId = kFirstWindowMenuCommand;
    HWND hwnd = static_cast<HWND>(window.NativeHandle());
    HWND root = hwnd != nullptr ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    HMENU menu = root != nullptr ? GetSystemMenu(root, FALSE) : nullptr;
    if (menu == nullptr) {
        return;
    }
    auto* command = new MenuCommand{nextId, WidenUtf8(text), std::move(run)};
    nextId += kMenuCommandStep;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuEntry(root, menu, command->id, command->text);
    SetWindowSubclass(root, MenuCommandProc, command->id, reinterpret_cast<DWORD_PTR>(command));
    OpenWindowMenuOnRightClick(root);
}

}  // namespace orv
