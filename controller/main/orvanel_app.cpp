#include "controller/main/orvanel_app.h"

#include <cctype>
#include <memory>
#include <utility>

#include "controller/main/serial_comm_port.h"
#include "serial/port_details.h"
#include "serial/port_list.h"

namespace orv {

namespace {

// Message boxes owned by the main window, which exists only after the window is built: until
// then (the window asks nothing while it is built) there is nobody to ask.
class MainWindowPrompts : public Prompts {
  public:
    void SetOwner(Dialog& owner) { m_Prompts = MakeQtPrompts(owner); }

    Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) override {
        return m_Prompts ? m_Prompts->MessageBox(text, buttons, icon) : Answer::Cancel;
    }
    std::optional<std::string> OpenFile(const std::string& filter) override {
        return m_Prompts ? m_Prompts->OpenFile(filter) : std::nullopt;
    }

  private:
    std::unique_ptr<Prompts> m_Prompts;
};

// A file manager opens .lcd files with the program as well as .sif files.
bool IsLcdFile(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == "lcd";
}

}  // namespace

int COrvanelApp::Run(Application& application, const std::function<void(COrvanelDlg&)>& decorate,
                     const std::string& path) {
    MainWindowPrompts prompts;
    OrvanelServices services{
        .prompts = &prompts,
        .timers = nullptr,
        .listPorts = ListSerialPorts,
        .describePort = [](const std::string& name) { return DescribePort(name); },
        .deviceIdentity = DeviceIdentity,
        .makePort = MakeSerialCommPort,
    };
    auto window = std::make_unique<COrvanelDlg>(services);
    prompts.SetOwner(*window);
    decorate(*window);
    if (IsLcdFile(path)) {
        window->OpenLcdFile(path);
    } else if (!path.empty()) {
        window->LoadDefaultDataFileAfterConnect(path);
    }
    return application.Run(*window);
}

}  // namespace orv
