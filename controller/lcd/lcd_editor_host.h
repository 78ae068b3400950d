// What the LCD font page and the LCD view start in the main window that owns them.
#pragma once

namespace orv {

class LcdEditorHost {
  public:
    // "Read" and the view's "Write": the five-block exchanges with the ACU.
    virtual void ReadLcdTexts() = 0;
    virtual void WriteLcdTexts() = 0;
    // "Font Load": a .lcd file into the texts.
    virtual void LoadLcdFile() = 0;
    // "View ＆ Write": the page's texts into the data, previewed in the view.
    virtual void ViewLcdTexts() = 0;
    // The view's "Close": back to the font page.
    virtual void CloseLcdView() = 0;
    // The page's "BACK": back to the Administrator page.
    virtual void LeaveLcdFontPage() = 0;

  protected:
    ~LcdEditorHost() = default;
};

}  // namespace orv
