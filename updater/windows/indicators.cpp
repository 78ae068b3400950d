/*
 * Turns the connection state and the image's target unit into coloured lamps. Two free functions
 * build the lamps from plain values; the window's methods supply rectangles and state and place
 * the results, the connection lamp on the window itself and the target lamps on the update page.
 * The connection rectangle is cached, so it has to be computed before the first draw.
 */
#include "updater/windows/indicators.h"

#include "updater/hex/flash_image.h"
#include "updater/resources/main_dialog.h"
#include "updater/resources/software_update_page.h"
#include "updater/windows/tembrik_dlg.h"

namespace orv {

Lamp ConnectionIndicatorLamp(const Rect& rect, bool connected, const std::string& portName) {
    return {.rect = rect,
            .shape = LampShape::Rectangle,
            .fill = connected ? kBlue : kIdleGrey,
            .text = connected ? portName : "COM",
            .textColor = kWhite};
}

// A unit matching neither constant leaves both circles grey.
std::array<Lamp, 2> TargetIndicatorLamps(const Rect& acu, const Rect& antenna, uint8_t targetUnit) {
    auto circle = [targetUnit](const Rect& rect, uint8_t unit) {
        return Lamp{.rect = rect,
                    .shape = LampShape::Ellipse,
                    .fill = targetUnit == unit ? kBlue : kIdleGrey};
    };
    return {circle(acu, FlashImage::kUnitAcu), circle(antenna, FlashImage::kUnitAntenna)};
}

void CTembrikDlg::ComputeIndicatorRects() {
    m_ConnectionIndicatorRect = ControlRect(tembrik_dlg::kConnectionIndicator);
}

void CTembrikDlg::DrawConnectionIndicator(bool connected) {
    Lamp lamp =
        ConnectionIndicatorLamp(m_ConnectionIndicatorRect, connected, ShortPortName(m_PortName));
    // The tooltip also depends on the return watch, so a change there needs a redraw even when
    // `connected` stays the same.
    lamp.toolTip = m_ReturnWatch.IndicatorToolTip(
        connected, connected ? PortToolTip(Describe(m_PortName)) : std::string());
    SetLamp(kConnectionLampSlot, lamp);
}

void CTembrikDlg::DrawTargetIndicators() {
    const auto lamps = TargetIndicatorLamps(m_Page.ControlRect(software_update::kAcuIndicator),
                                            m_Page.ControlRect(software_update::kAntennaIndicator),
                                            m_Image->targetUnit);
    m_Page.SetLamp(kAcuTargetLampSlot, lamps[0]);
    m_Page.SetLamp(kAntennaTargetLampSlot, lamps[1]);
}

}  // namespace orv
