// The "Network Port" window: what the operator enters becomes a network port's name, and an entry
// that is not host:port keeps the window open with a hint.
#include "connection/network_port_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/testing/window_driver.h"

namespace orv {
namespace {

using namespace window_test;
using namespace network_port_dlg;

TEST(NetworkPortDialog, TheEntryAndTheKindMakeThePortName) {
    struct Case {
        const char* typed;
        bool raw;
        std::optional<std::string> name;
    };
    // Ports 0 and 65536 lie just outside the valid 1 to 65535. The brackets around fe80::1 tell
    // the colons of the address from the one before the port.
    const Case cases[] = {
        {"vessel:7000", false, "rfc2217://vessel:7000"},
        {"vessel:7000", true, "socket://vessel:7000"},
        {"192.0.2.4:2001", true, "socket://192.0.2.4:2001"},
        {"[fe80::1]:7000", false, "rfc2217://[fe80::1]:7000"},
        {"vessel", false, std::nullopt},
        {"vessel:", false, std::nullopt},
        {":7000", false, std::nullopt},
        {"vessel:0", true, std::nullopt},
        {"vessel:65536", true, std::nullopt},
        {"vessel:7000/x", false, std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh window for each case, so neither the hint of a refused entry nor a chosen kind
        // carries over to the next.
        NetworkPortDialog dialog(nullptr);
        dialog.ShowWindow(true);
        ASSERT_TRUE(Type(dialog, kAddressEdit, c.typed));
        if (c.raw) {
            ASSERT_TRUE(Click(dialog, kRawRadio));
        }
        ASSERT_TRUE(Click(dialog, kOkButton));
        EXPECT_EQ(dialog.PortName(), c.name) << c.typed;
        // Still visible exactly when the entry was refused: vessel:0 gives no name and stays open,
        // vessel:7000 gives one and closes.
        EXPECT_EQ(dialog.IsWindowVisible(), !c.name) << c.typed;
        EXPECT_EQ(dialog.GetText(kHintText),
                  c.name ? "" : "Enter the server as host:port, e.g. vessel:7000.")
            << c.typed;
    }
}

TEST(NetworkPortDialog, CancelGivesNothing) {
    NetworkPortDialog dialog(nullptr);
    dialog.ShowWindow(true);
    // A valid entry, so that the missing name can come only from Cancel and not from a refusal.
    ASSERT_TRUE(Type(dialog, kAddressEdit, "vessel:7000"));
    ASSERT_TRUE(Click(dialog, kCancelButton));
    EXPECT_EQ(dialog.PortName(), std::nullopt);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

}  // namespace
}  // namespace orv
