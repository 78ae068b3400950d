// The pages inside a main window under test (see controller/main/tests/main_window_fixture.h):
// connected to the in-process ACU with the handshake done, a page shown, setup mode at will.
#pragma once

#include <cstdint>
#include <vector>

#include "controller/main/page_host.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"

namespace orv::test {

class PageTest : public MainWindowTest {
  protected:
    // Connected, the ACU's data read; the written bytes and the prompts start afresh.
    void Connected() {
        ConnectWithHandshake();
        ForgetWritten();
        prompts.ClearRecords();
    }
    void SetSetupMode(bool on) {
        window->Data().acu_status.setup_mode = on;
        window->Data().acu_status.antenna_state = on ? 6 : 4;
    }
    void ConnectedInSetupMode() {
        Connected();
        SetSetupMode(true);
    }
    Dialog& Show(int pageIndex) {
        window->ShowPage(pageIndex);
        return *window->Page(pageIndex);
    }
    // The payload of the last request written, or an empty one.
    std::vector<uint8_t> LastRequest() const {
        const auto requests = Requests();
        return requests.empty() ? std::vector<uint8_t>{} : requests.back();
    }
};

// A 16-bit number as the requests carry it, high byte first.
inline void Be16(std::vector<uint8_t>& out, unsigned value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

}  // namespace orv::test
