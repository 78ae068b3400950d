/*
 * Resets the step count, takes the total from the loaded data and marks the exchange as running,
 * all before the first request goes out, so that an answer finds the state ready.
 */
#include "controller/defaults/default_data_update.h"

#include "controller/defaults/sif_reader.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/guarded_send.h"

namespace orv {

void BeginDefaultDataUpdate(ControllerData& data, ControllerActions& actions) {
    TransferState& t = data.transfer;
    t.progress_count = 0;
    t.progress_total = ProgressTotal(data.default_data);
    data.busy = true;
    t.exchange = Exchange::OperatorUpload;
    SendGuarded(actions, DATA_UPDATE_BEGIN, kUpdateBeginPeriodMs);
}

}  // namespace orv
