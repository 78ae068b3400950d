// Page 147 "View Region Satellite Information": one satellite of the current region, read-only,
// with the region's DiSEqC and LNB settings; the continent and region lists that choose the
// current region of the whole controller.
#pragma once

#include <string>

#include "controller/model/controller_data_fwd.h"
#include "controller/pages/page_owner.h"
#include "controller/protocol/request_builder.h"
#include "platform/dialog.h"

namespace orv {

class Administrator : public Dialog {
  public:
    Administrator(PageOwner& owner, Dialog* parent, TimerService* timers);

    // Both lists hold only continent `continent` and its region record `region`, disabled.
    void ShowAdminRegionCombos(int continent, const RegionRecord& region);
    // One entry " %2d " per satellite of the region.
    void FillAdminSatelliteList(int satelliteCount);
    void SelectAdminSatellite(int index);
    // The view of the working satellite selected in the list; nothing when none is selected.
    void ShowRegionSatellite(const ControllerData& data);
    void SetLnbLine(const std::string& text);
    // The continent and region list selections that DATA_UPDATE_BEGIN carries.
    AdminListSelection ListSelection() const;

    // The continent list's pick: its regions fill the region list and the first becomes current.
    void ContinentSelected();
    // The region list's pick becomes the current region.
    void RegionSelected();

  protected:
    void OnCommand(int id) override;
    void OnSelectionChange(int id) override;

  private:
    PageOwner& m_Owner;
};

// The view's texts of a satellite's settings and of a region's DiSEqC mode; a value without a
// name shows its number.
std::string VerificationViewText(uint8_t verification);
std::string PolarisationViewText(uint8_t polarisation);
std::string ToneViewText(uint8_t tone);
std::string DiseqcViewText(uint8_t mode);

}  // namespace orv
