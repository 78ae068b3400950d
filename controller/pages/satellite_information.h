// Page 132 "Set Satellite Information and Tracking Information": edits one satellite of the
// current region, the LNB settings and the DiSEqC mode, and sends them to the ACU.
#pragma once

#include <string>
#include <vector>

#include "controller/model/controller_data_fwd.h"
#include "controller/pages/page_owner.h"
#include "platform/dialog.h"

namespace orv {

class Satellite_Information : public Dialog {
  public:
    Satellite_Information(PageOwner& owner, Dialog* parent, TimerService* timers);

    // Refills the satellite list and selects entry `selected` (-1: none).
    void FillSatelliteList(const std::vector<std::string>& names, int selected);
    // Fills the page from EditSatellites[index] and takes over its radio selections.
    void ShowSatelliteForEdit(int index);
    void ShowLnbSettings();

    // The page's commands (each behind the setup-mode guard, each with its re-send timer).
    void EditSatelliteInformation();
    void SetLocalFrequency();
    void SetDiseqcMode(int mode);

  protected:
    void OnCommand(int id) override;
    void OnSelectionChange(int id) override;

  private:
    // Checks button `first + value` of a group of `count` and unchecks the others; a value
    // outside the group checks none.
    void CheckRadio(int first, int count, unsigned value);
    void EnableLnbFields(bool singleBand);

    PageOwner& m_Owner;
};

}  // namespace orv
