// The main window's target panel: the texts ComputeTargetPanel gives, put into their controls.
#include "controller/main/orvanel_dlg.h"
#include "controller/model/controller_data.h"
#include "controller/pages/target_panel.h"
#include "controller/resources/main_dialog.h"

namespace orv {

// The satellite's name is read from the main window's combo by index, so that list has to be
// filled for the same region before this runs.
void COrvanelDlg::ShowTargetPanel(int target, int continent, int region) {
    const RegionRecord& record = m_Data.Region(continent, region);
    // The range check comes before the table is indexed: a target outside the region passes a null
    // satellite instead of an address beyond its entries.
    const TargetPanelTexts texts = ComputeTargetPanel(
        IsRegionTarget(target, record) ? &m_Data.WorkingSatellites[target] : nullptr, record,
        m_Data.acu_status, GetItemText(main_dlg::kSatelliteCombo, target));
    // A missing text leaves the control as it was, while a present but empty one clears it.
    auto apply = [this](int id, const std::optional<std::string>& text) {
        if (text) {
            SetText(id, *text);
        }
    };
    using namespace main_dlg;
    apply(kTargetName, texts.targetName);
    apply(kFrequency, texts.frequency);
    apply(kSymbolRate, texts.symbolRate);
    apply(kNid, texts.nid);
    apply(kTransponderLine, texts.transponderLine);
    apply(kVerification, texts.verification);
    apply(kPolarisation, texts.polarisation);
    apply(kTone, texts.tone);
    apply(kDiseqc, texts.diseqc);
    apply(kLocalFrequency, texts.localFrequency);
    // These three texts are not optional, so they are rewritten on every call.
    SetText(kSignal, texts.signal);
    SetText(kReceiver, texts.receiver);
    m_AntennaInformation.SetReceiverText(texts.antennaInfoReceiver);
}

}  // namespace orv
