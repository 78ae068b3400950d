/*
 * Checks the one-line note built from a port's maker, product and serial number, where empty parts
 * vanish together with their separators.
 */
#include "serial/adapter_note.h"

#include <gtest/gtest.h>

#include <string>

namespace orv {
namespace {

TEST(AdapterNote, NamesTheKnownPartsOnOneLine) {
    const struct {
        const char* maker;
        const char* product;
        const char* serial;
        // Each control byte becomes its own question mark: CR LF gives two, and ESC gives one
        // while the printable "[2J" after it stays.
        const char* note;
    } cases[] = {
        {"", "", "", ""},
        {"FTDI", "FT232R USB UART", "A50285BI", "adapter FTDI, FT232R USB UART, serial A50285BI"},
        {"", "CP2102 USB to UART Bridge Controller", "",
         "adapter CP2102 USB to UART Bridge Controller"},
        {"", "", "0001", "adapter serial 0001"},
        {"Evil\nCorp", "two\r\nlines\x1b[2J", "\x7f",
         "adapter Evil?Corp, two??lines?[2J, serial ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        PortDetails details;
        // Set for every row but expected in no note, so empty parts must give an empty note.
        details.path = "/dev/ttyUSB0";
        details.maker = c.maker;
        details.product = c.product;
        details.serialNumber = c.serial;
        EXPECT_EQ(AdapterNote(details), c.note);
    }
}

}  // namespace
}  // namespace orv
