#include "controller/main/orvanel_app.h"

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

}  // namespace

int COrvanelApp::Run(Application& application, const std::function<void(COrvanelDlg&)>& decorate,
                     const std::string& sifPath) {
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
    if (!sifPath.empty()) {
        window->LoadDefaultDataFileAfterConnect(sifPath);
    }
    return application.Run(*window);
}

}  // namespace orv
