// Enter and Escape, pressed or released anywhere in a window whose dialog (or a page of it) asks
// for it, are swallowed before any control or the dialog sees them: they neither close the
// window nor press a default button. One filter on the application serves every window.
#pragma once

namespace orv {

void InstallEnterEscapeFilter();  // once per application; later calls do nothing

}  // namespace orv
