// A fresh folder under /tmp for one test's links, logs and files, removed with all it holds.
#pragma once

#include <string>

namespace orv {

class TempFolder {
  public:
    // "/tmp/PREFIX-" and six random characters; Made() tells whether it could be made.
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool Made() const { return !m_Path.empty(); }
    const std::string& Path() const { return m_Path; }
    // The path of `name` inside the folder.
    std::string File(const std::string& name) const { return m_Path + "/" + name; }

  private:
    std::string m_Path;
};

}  // namespace orv
