// Page 136 "Antenna Antenna_Diagnosis and Antenna Move": the self-test with its lamps, the
// current position and the manual move.
#pragma once

#include <cstdint>
#include <string>

#include "controller/model/controller_data_fwd.h"
#include "controller/pages/page_owner.h"
#include "platform/dialog.h"

namespace orv {

class Antenna_Diagnosis : public Dialog {
  public:
    Antenna_Diagnosis(PageOwner& owner, Dialog* parent, TimerService* timers);

    // The rectangle of item 1's lamp; the others follow 25 pixels apart, the legend below.
    void SetLampRect(const Rect& rect) { m_LampRect = rect; }

    // Ten item lamps by their 2-bit states in the low 20 bits of `word` (item 1 highest).
    void DrawDiagnosisLamps(uint32_t word);
    // The legend lamps "Test", "PASS" and "FAIL".
    void DrawDiagnosisLegend();
    void ShowCurrentPosition(const AcuStatus& status);
    void SetStartStopText(const std::string& text);
    // No unit: every item lamp grey, no current position, and the button ready to start a new
    // diagnosis (its state back to 1), as before the first connect.
    void ShowIdle();

    // The page's commands (each behind the setup-mode guard, each with its re-send timer).
    void ToggleDiagnosis();
    void GoToPosition();
    // `direction` -1 or +1: a step from the last reported position.
    void StepAzimuth(int direction);
    void StepElevation(int direction);
    void StepSkew(int direction);

    static constexpr int kItemCount = 10;
    static constexpr int kFirstItemLampSlot = 0;     // slots 0..9
    static constexpr int kFirstLegendLampSlot = 10;  // slots 10..12

  protected:
    void OnCommand(int id) override;
    void OnTimer(int id) override;

  private:
    void Step(double MoveTargets::*target, double AcuStatus::*current, int stepEdit,
              const char* field, uint8_t code, int direction);

    PageOwner& m_Owner;
    Rect m_LampRect;
};

}  // namespace orv
