// The Windows headers as the window layer includes them: user32 and gdi32 (windows.h), the
// common controls, the common dialogs and the visual styles, always after windows.h, which they
// need.
#pragma once

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <uxtheme.h>
// clang-format on

// windows.h maps MessageBox to MessageBoxA or MessageBoxW by a macro, which would rename
// Prompts::MessageBox in the files that include it; the backend calls MessageBoxW by name.
#undef MessageBox
