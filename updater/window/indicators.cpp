#include "updater/window/indicators.h"

#include "updater/hex/flash_image.h"
#include "updater/resources/main_dialog.h"
#include "updater/resources/software_update_page.h"
#include "updater/window/tembrik_dlg.h"

namespace orv {

std::array<Lamp, 2> TargetIndicatorLamps(const Rect& acu, const Rect& antenna, uint8_t targetUnit) {
    auto circle = [targetUnit](const Rect& rect, uint8_t unit) {
        return Lamp{.rect = rect,
                    .shape = LampShape::Ellipse,
                    .fill = targetUnit == unit ? kBlue : kIdleGrey};
    };
    return {circle(acu, FlashImage::kUnitAcu), circle(antenna, FlashImage::kUnitAntenna)};
}

void CTembrikDlg::DrawTargetIndicators() {
    const auto lamps = TargetIndicatorLamps(
        m_Page.ControlLayoutRect(software_update::kAcuIndicator),
        m_Page.ControlLayoutRect(software_update::kAntennaIndicator), m_Image->targetUnit);
    m_Page.SetLamp(kAcuTargetLampSlot, lamps[0]);
    m_Page.SetLamp(kAntennaTargetLampSlot, lamps[1]);
}

}  // namespace orv
