// Page 136 "Antenna Antenna_Diagnosis and Antenna Move": the self-test lamps and the manual move.
#pragma once

#include <cstdint>
#include <string>

#include "controller/model/controller_data.h"
#include "platform/dialog.h"

namespace orv {

class Antenna_Diagnosis : public Dialog {
  public:
    Antenna_Diagnosis(Dialog* parent, TimerService* timers);

    // The rectangle of item 1's lamp; the others follow 25 pixels apart, the legend below.
    void SetLampRect(const Rect& rect) { m_LampRect = rect; }

    // Ten item lamps by their 2-bit states in the low 20 bits of `word` (item 1 highest).
    void DrawDiagnosisLamps(uint32_t word);
    // The legend lamps "Test", "PASS" and "FAIL".
    void DrawDiagnosisLegend();
    void ShowCurrentPosition(const AcuStatus& status);
    void SetStartStopText(const std::string& text);

    static constexpr int kItemCount = 10;
    static constexpr int kFirstItemLampSlot = 0;     // slots 0..9
    static constexpr int kFirstLegendLampSlot = 10;  // slots 10..12

  protected:
    void OnTimer(int id) override;

  private:
    Rect m_LampRect;
};

}  // namespace orv
